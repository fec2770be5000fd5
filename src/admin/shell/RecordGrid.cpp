#include "admin/shell/RecordGrid.h"

#include "admin/shell/Utility.h"
#include "clientlib/ReplyRows.h"
#include "clientlib/ServerRequest.h"
#include "platform/Appearance.h"

#include <QHeaderView>

namespace admin {
namespace {

constexpr int kCharsOfFirstColumn = 24;
constexpr int kCharsOfOtherColumns = 12;

} // namespace

RecordGrid::RecordGrid(const GridColumns& columns, int rowsShown) : m_rowsShown(rowsShown) {
    setColumns(columns);
    setColumnsResizable(false);
    if (!columns.isEmpty())
        setAccessibleName(columns.first().heading);
}

bool RecordGrid::appendList(std::string_view code, const Message& request, Tag groupTag, Tag idTag) {
    if (!readList(code, request))
        return false;
    for (const Message& record : gRequest.Rows(groupTag))
        addRecord(record, record.number(idTag));
    return true;
}

bool RecordGrid::showList(std::string_view code, const Message& request) {
    clearRows();
    const bool read = appendList(code, request);
    reveal(1);
    return read;
}

int RecordGrid::addRecord(const Message& record, int id) {
    const int row = addReplyRow(*this, record, id);
    for (int column = 0; column < columnCount() && !m_wordForAll.isEmpty(); ++column) {
        if (text(row, column).isEmpty()) {
            setText(row, column, m_wordForAll);
            setCellBold(row, column);
        }
    }
    return row;
}

void RecordGrid::reveal(int row, int rowsAbove) {
    setCurrentRow(row);
    setTopRow(std::max(1, row - rowsAbove));
}

void RecordGrid::sortAndReveal(int id, int columns, int rowsAbove) {
    sortByColumns(columns);
    reveal(findRowWithData(id), rowsAbove);
}

void RecordGrid::sortByColumns(int columns) {
    sort(columnsFrom(0, columns), Qt::AscendingOrder, Compare::IgnoringCase);
}

void RecordGrid::sizeColumnTo(int column, const QString& sample) {
    // Never narrower than its heading.
    fitColumn(column);
    setColumnTwips(column, std::max(columnTwips(column), toTwips(fontMetrics().horizontalAdvance(sample))));
}

QSize RecordGrid::sizeHint() const {
    const int chars = kCharsOfFirstColumn + (columnCount() - 1) * kCharsOfOtherColumns;
    const int rows = m_rowsShown * verticalHeader()->defaultSectionSize();
    return {widthOfChars(*this, chars), horizontalHeader()->sizeHint().height() + rows + 2 * frameWidth()};
}

GridColumns nameColumn(const QString& heading, const QString& tag, CheckBy check) {
    return {{.heading = heading, .tag = tag, .stretch = true, .check = check}};
}

void keepingCurrent(const QList<RecordGrid*>& grids, const std::function<void()>& read) {
    QList<int> current;
    for (const RecordGrid* grid : grids)
        current << grid->currentId();
    read();
    for (qsizetype at = 0; at < grids.size(); ++at)
        if (const int row = grids[at]->findRowWithData(current[at]))
            grids[at]->reveal(row);
}

} // namespace admin
