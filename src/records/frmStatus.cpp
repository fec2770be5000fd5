#include "records/frmStatus.h"

#include "clientlib/ClientUtility.h"
#include "core/Login.h"
#include "protocol/InventoryCodes.h"
#include "protocol/ServerTime.h"
#include "records/RecordGrids.h"
#include "records/RecordHelp.h"
#include "records/frmNotes.h"

namespace {

enum StatusColumn { IdColumn, PriorityColumn, NameColumn };

struct StatusCodes {
    std::string_view types, applied, add, remove;
};

StatusCodes codesOf(const ShownRecord& record) {
    if (record.kind == KindRoom)
        return {"GETRSTY", "GETRSTS", "NEWRMSTS", "REMRMSTS"};
    return {"GETEGSTY", "GETEGSTS", "NEWEGSTS", "REMEGSTS"};
}

QString titleOf(RecordKind kind) {
    return kind == KindRoom ? "Room Status" : kind == KindGroup ? "Group Status" : "Equipment Status";
}

bool isChargeStatus(const QString& name) {
    return name == kStatusCharged || name == kStatusNotCharged;
}

} // namespace

frmStatus::frmStatus(const ShownRecord& record)
    : Dialog("frmStatus", titleOf(record.kind)), m_record(record) {
    setTitleButtons({});
    m_record.window = objectName();
    Column{faApplied, Row{Stretch{}, cmdAddStatus, cmdRemoveStatus, Stretch{}}, faAvailable, Buttons{cmdOK}}
        .attachTo(this);
    setHelpContext(*this, HelpStatuses);
    faApplied.setAccessibleName("Applied statuses");
    faAvailable.setAccessibleName("Available statuses");
    setStartSize({500, 420});
    setDefaultButton(cmdOK);

    const GridColumns keys{{"Id", kHiddenColumn}, {"Priority", kHiddenColumn}};
    faAvailable.setColumns(keys + GridColumns{{.heading = "Status", .align = Qt::AlignHCenter}});
    faApplied.setColumns(keys + GridColumns{{"Status", 2000}, {"Applied Date"}, {"Notes"}});
    cmdAddStatus.setAccessibleName("Add Status");
    cmdRemoveStatus.setAccessibleName("Remove Status");
    setToolTipIfWanted(cmdAddStatus, "Add a status to this equipment.");
    setToolTipIfWanted(cmdRemoveStatus, "Remove a status from this equipment.");
    setToolTipIfWanted(faAvailable, "Add a status for this equipment.");
    setToolTipIfWanted(faApplied, "Remove a status from this equipment.");
    setToolTipIfWanted(cmdOK, "Accept the status and close.");

    faAvailable.onRowChange([this] { rowChanged(faAvailable, faApplied, cmdAddStatus); });
    faApplied.onRowChange([this] { rowChanged(faApplied, faAvailable, cmdRemoveStatus); });
    cmdAddStatus.onClick(this, &frmStatus::addStatus);
    cmdRemoveStatus.onClick(this, &frmStatus::removeStatus);
    cmdOK.onClick(this, &frmStatus::accept);
}

void frmStatus::loadEvent() {
    const StatusCodes codes = codesOf(m_record);
    const Rows types = m_record.askRows(codes.types, "SID");
    QMap<QString, QString> names;
    for (const Message& type : types)
        names[type.text("SID")] = type.text("STY");

    if (m_record.isSaved()) {
        for (const Message& status : m_record.askRows(codes.applied, "SID", m_record.request())) {
            faApplied.addRow({status.text("SID"), status.text("SPR"), names.value(status.text("SID")),
                              ClientUtility::FormatDate(status.text("SDT")), status.text("SNO")});
        }
    } else {
        faApplied.addRow({names.key(kStatusNotCharged), "", kStatusNotCharged, shortDate(libraryToday())});
    }
    for (const Message& type : types)
        if (faApplied.findRow(IdColumn, type.text("SID")) == 0)
            faAvailable.addRow({type.text("SID"), type.text("SPR"), type.text("STY")});
    RefreshStatusGrids();
}

std::optional<QString> frmStatus::pickedStatus() const {
    const QString first = faApplied.isEmpty() ? QString() : faApplied.text(1, NameColumn);
    return m_record.isSaved() && !first.isEmpty() ? std::optional(first) : std::nullopt;
}

void frmStatus::RefreshStatusGrids() {
    faAvailable.sort(faAvailable.columnsFrom(IdColumn));
    faApplied.sort(faApplied.columnsFrom(PriorityColumn));
    for (Grid* grid : {&faAvailable, &faApplied}) {
        for (const int row : grid->rows()) {
            const QString name = grid->text(row, NameColumn);
            grid->setCellBold(row, NameColumn,
                              m_record.kind == KindRoom ? name == kStatusAvailable : isChargeStatus(name));
        }
        applyGridBackColor(*grid);
        AutoSizeGrid(*grid);
        grid->setCurrentRow(0);
    }
    enableAll(false, cmdAddStatus, cmdRemoveStatus);
}

void frmStatus::rowChanged(Grid& grid, Grid& other, Button& command) {
    if (grid.hasCurrentRow())
        other.setCurrentRow(0);
    const QString name = grid.currentText(NameColumn);
    command.setEnabled(m_record.isSaved() && grid.hasCurrentRow() && name != kStatusAvailable &&
                       !isChargeStatus(name));
}

void frmStatus::addStatus() {
    if (frmNotes().showModal()) {
        const Message status{
            {"SID", faAvailable.currentText(IdColumn)}, {"SNO", gStatusNote}, {"ULI", gLocationCode}};
        if (const auto reply = m_record.ask(codesOf(m_record).add, m_record.request(status)))
            moveCurrentRow(faAvailable, faApplied,
                           {ClientUtility::FormatDate(reply->fields.text("UDT")), gStatusNote});
    }
    RefreshStatusGrids();
}

void frmStatus::removeStatus() {
    const Message status{{"SID", faApplied.currentText(IdColumn)}, {"ULI", gLocationCode}};
    if (m_record.ask(codesOf(m_record).remove, m_record.request(status)))
        moveCurrentRow(faApplied, faAvailable);
    RefreshStatusGrids();
}

void frmStatus::moveCurrentRow(Grid& from, Grid& to, const QStringList& furtherTexts) {
    to.addRow(from.texts(from.currentRow()).first(NameColumn + 1) + furtherTexts);
    from.removeRow(from.currentRow());
    m_changed = true;
}
