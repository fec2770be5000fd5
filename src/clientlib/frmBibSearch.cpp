#include "clientlib/frmBibSearch.h"

#include "clientlib/ProblemLabel.h"
#include "clientlib/RecordViewer.h"
#include "clientlib/ReplyRows.h"
#include "clientlib/ServerRequest.h"

namespace {

constexpr int kHelpContext = 1004;
constexpr QSize kStartSize(820, 480);

const GridColumns kTitleColumns{
    {.heading = "Title", .twips = 4200, .tag = "TITL", .stretch = true},
    {"Author", 3000, "AUTH"},
    {"Year", 800, "YEAR"},
    {"Call Number", 3000, "CALL"},
};

const GridColumns kHoldingsColumns{
    {"Call Number", 3000, "CALL"},
    {.heading = "Title", .twips = 4200, .tag = "TITL", .stretch = true},
    {"Year", 800, "YEAR"},
    {"Location", 3000, "LNA"},
};

QString foundText(int count, bool more) {
    if (more)
        return QStringLiteral("Only %1 of the records found are listed. Narrow the search.").arg(count);
    if (count == 0)
        return "No records found.";
    return count == 1 ? QStringLiteral("1 record found.") : QStringLiteral("%1 records found.").arg(count);
}

} // namespace

frmBibSearch::frmBibSearch(const BibSearch& options, ServerRequest& request, const CatalogueSearch& start)
    : Dialog("frmBibSearch", "Bibliographic Search"), m_options(options), m_request(request) {
    Column{
        Row{"Search &By:", cboSearchBy, "&For:", Grow(txtSearchFor), cmdSearch},
        faResults,
        lblFound,
        Buttons{cmdView, Stretch(), cmdOK, cmdCancel},
    }
        .attachTo(this);
    faResults.setAccessibleName("Records found");
    setSizable(true);
    setStartSize(kStartSize);
    setDefaultButton(cmdOK);
    setCancelButton(cmdCancel);
    setHelpContext(*this, kHelpContext);

    cboSearchBy.setItems({"Title", "Author", "Call Number", "Keyword"});
    cboSearchBy.setIndex(static_cast<int>(start.index));
    txtSearchFor.setText(start.text);
    txtSearchFor.setPlaceholderText("A question mark stands for any ending: hist?");
    faResults.setColumns(kTitleColumns);
    faResults.setMultiSelect(true);

    txtSearchFor.onChange(this, &frmBibSearch::enableButtons);
    txtSearchFor.onEnter(this, &frmBibSearch::searchAndChoose);
    cmdSearch.onClick(this, &frmBibSearch::searchAndChoose);
    cmdView.onClick(this, &frmBibSearch::viewRecord);
    cmdOK.onClick(this, &frmBibSearch::accept);
    faResults.onSelectionChange(this, &frmBibSearch::enableButtons);
    faResults.onHeadingClick(this, &frmBibSearch::sortBy);
    faResults.onActivate([this] { cmdOK.click(); });
}

QList<int> frmBibSearch::selectedIds() const {
    QList<int> ids;
    for (const int row : faResults.selectedRows()) {
        if (!ids.contains(faResults.rowId(row)))
            ids << faResults.rowId(row);
    }
    return ids;
}

void frmBibSearch::loadEvent() {
    search();
    enableButtons();
    txtSearchFor.setFocus();
    txtSearchFor.selectAll();
}

void frmBibSearch::search() {
    if (txtSearchFor.isBlank())
        return;
    m_lastSearch = {static_cast<CatalogueIndex>(cboSearchBy.index()), txtSearchFor.trimmed()};
    const bool truncates = m_options.AutoTruncate && m_lastSearch.index != CatalogueIndex::Keyword;
    const QString text = truncates ? m_lastSearch.text + CatalogueSearch::kTruncation : m_lastSearch.text;
    const Reply reply = m_request.exchange("BIBSRCH", {{"IDX", m_lastSearch.index}, {"TXT", text}});

    faResults.setColumns(listsHoldings() ? kHoldingsColumns : kTitleColumns);
    for (const Message& record : reply.rows("BI")) {
        const int row = addReplyRow(faResults, record, record.number(listsHoldings() ? "MI" : "BI"));
        if (record.flag("SUP"))
            faResults.setRowColors(row, m_options.SuppressedBackColor, m_options.SuppressedForeColor);
    }
    faResults.setCurrentRow(faResults.isEmpty() ? 0 : 1);
    lblFound.setText(reply.ok() ? foundText(faResults.rowCount(), reply.fields.flag("MORE"))
                                : serverFailureText(reply.status, m_request.lastProblem()));
}

void frmBibSearch::searchAndChoose() {
    search();
    enableButtons();
    if (faResults.isEmpty())
        txtSearchFor.setFocus();
    else
        faResults.setFocus();
}

void frmBibSearch::sortBy(int column) {
    const auto last = faResults.lastSort();
    const bool turnsRound = last && last->column == column && last->order == Qt::AscendingOrder;
    faResults.sort({column}, turnsRound ? Qt::DescendingOrder : Qt::AscendingOrder, Compare::IgnoringCase);
}

void frmBibSearch::viewRecord() {
    const CatalogueRecord kind = listsHoldings() ? CatalogueRecord::Holdings : CatalogueRecord::Bibliographic;
    RecordViewer::ShowRecord(faResults.currentId(), kind, m_request);
}

void frmBibSearch::enableButtons() {
    cmdSearch.setEnabled(!txtSearchFor.isBlank());
    enableAll(!faResults.selectedRows().isEmpty(), cmdView, cmdOK);
}
