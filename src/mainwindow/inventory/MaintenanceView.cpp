#include "mainwindow/inventory/MaintenanceView.h"

#include "core/Categories.h"
#include "core/MainWindowServices.h"
#include "protocol/ServerTime.h"

namespace {

/// A month's node is keyed by its first day, as the server is asked for it.
QString keyOf(QDate month) {
    return month.toString(Qt::ISODate);
}

/// This year, else the first after it that has records, else the last.
int startYear() {
    const int thisYear = libraryToday().year();
    const auto found = std::ranges::find_if(gMediaYears, [&](int year) { return year >= thisYear; });
    return found != gMediaYears.end() ? *found : gMediaYears.value(gMediaYears.size() - 1, thisYear);
}

} // namespace

void MaintenanceView::shown() {
    InventoryBrowser::shown();
    const QDate month(startYear(), libraryToday().month(), 1);
    tvwDB.select(tvwDB.node(keyOf(month)));
    listMonth(month);
}

void MaintenanceView::addNodes() {
    for (const int year : gMediaYears) {
        TreeNode* node = tvwDB.add(QString("YEAR|%1").arg(year), QString::number(year));
        for (int month = 1; node && month <= gMonthNames.size(); ++month)
            node->add(keyOf(QDate(year, month, 1)), gMonthNames[month - 1]);
    }
}

void MaintenanceView::LoadInventoryList(TreeNode& node) {
    if (node.parent())
        return listMonth(QDate::fromString(node.key(), Qt::ISODate));
    mainWindow().setStatus({});
    clearList();
    if (!tvwDB.isStepping())
        node.setExpanded(!node.isExpanded());
}

void MaintenanceView::listMonth(QDate month) {
    m_listedMonth = month;
    fillList(keyOf(month), listedSubject() + " Maintenance List");
}

void MaintenanceView::refresh() {
    if (m_listedMonth.isValid())
        listMonth(m_listedMonth);
}

void MaintenanceView::clearList() {
    m_listedMonth = {};
    InventoryBrowser::clearList();
}

QString MaintenanceView::listedSubject() const {
    return QString("%1 %2").arg(gMonthNames.value(m_listedMonth.month() - 1)).arg(m_listedMonth.year());
}
