#include "clientlib/RecordViewer.h"

#include "clientlib/ProblemLabel.h"
#include "clientlib/ReplyRows.h"
#include "clientlib/ServerRequest.h"
#include "platform/Forms.h"
#include "platform/Grid.h"

namespace {

constexpr QSize kStartSize(640, 400);

/// How one kind of record is fetched and shown.
struct RecordLayout {
    QString title;
    std::string_view code;
    Tag idTag;
    QList<std::pair<QString, Tag>> fields;
    QString listTitle;
    Tag listTag;
    GridColumns columns;
};

RecordLayout layoutOf(CatalogueRecord kind) {
    if (kind == CatalogueRecord::Bibliographic) {
        return {"Bibliographic Record",
                "BIBREC",
                "BI",
                {{"Title:", "TITL"}, {"Author:", "AUTH"}, {"Publisher:", "PUB"}, {"Year:", "YEAR"}},
                "&Holdings",
                "MI",
                {{"Location", 3300, "LNA"}, {"Call Number", 3600, "CALL"}, {"Copies", 900, "CNT"}}};
    }
    return {"Holdings Record",
            "HOLDREC",
            "MI",
            {{"Title:", "TITL"}, {"Location:", "LNA"}, {"Call Number:", "CALL"}},
            "&Copies",
            "IM",
            {{"Copy", 800, "COPY"},
             {"Barcode", 1900, "BNO"},
             {"Volume", 1700, "VOL"},
             {"Media Type", 1800, "MTY"},
             {"Location", 2000, "LNA"}}};
}

class frmRecordViewer : public Dialog {
public:
    frmRecordViewer(const RecordLayout& layout, int id, const Reply& record)
        : Dialog("frmRecordViewer", layout.title + ' ' + QString::number(id)) {
        QList<QList<LayoutItem>> lines;
        for (const auto& [caption, tag] : layout.fields)
            lines.append({caption, value(QString::fromUtf8(tag), record.fields.text(tag))});
        lines.append({"Public Catalogue:", value("SUP", record.fields.flag("SUP") ? "Suppressed" : "Shown")});

        faList.setColumns(layout.columns);
        for (const Message& row : record.rows(layout.listTag))
            addReplyRow(faList, row);

        Column{Fields(lines), Group{layout.listTitle, faList}, Buttons{cmdClose}}.attachTo(this);
        setSizable(true);
        setStartSize(kStartSize);
        setDefaultButton(cmdClose);
        setCancelButton(cmdClose);
    }

private:
    Paragraph& value(const QString& tag, const QString& text) {
        auto& label = makeControl<Paragraph>(this, "lbl" + tag, text);
        label.setTextInteractionFlags(Qt::TextSelectableByMouse);
        return label;
    }

    Grid& faList = control("faList");
    Button& cmdClose = control("cmdClose", "Close");
};

} // namespace

void RecordViewer::ShowRecord(int id, CatalogueRecord kind, ServerRequest& request) {
    const RecordLayout layout = layoutOf(kind);
    const Reply record = request.exchange(layout.code, {{layout.idTag, id}});
    if (record.ok())
        frmRecordViewer(layout, id, record).showModal();
    else
        showWarning("The record cannot be shown.\n\n" +
                    serverFailureText(record.status, request.lastProblem()));
}
