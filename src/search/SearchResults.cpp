#include "search/SearchResults.h"

#include "booking/BookingList.h"
#include "clientlib/ClientUtility.h"
#include "core/FormUtilities.h"
#include "core/GridLook.h"
#include "platform/Grid.h"

#include <QSet>

namespace {

// clang-format off

QList<SearchScope> allScopes() {
    const GridColumns bookings = GridColumns{
        {"ID", kHiddenColumn, "BOOKID"},
        {"Start Date", 900, "STIME"}, {"Start Time", 900, "STIME2"}, {"Start Time24", kHiddenColumn, "Start Time24"},
        {"End Date", 900, "ETIME"}, {"End Time", 900, "ETIME2"}, {"End Time24", kHiddenColumn, "End Time24"},
    } + bookingDetailColumns();

    const GridColumn equipmentId{"ID", kHiddenColumn, "EID"};
    const GridColumn number{"Number", 900, "ENO"};
    const GridColumn room{"Room", 1400, "RNM"};
    const GridColumn status{"Status", 1100, "STY"};
    const GridColumn groupName{"Group Name", 1400, "GRPNA"};
    const GridColumn format{"Format", 1000, "EFO"};
    const GridColumn notes{"Notes", 600, "MNC"};
    const GridColumns make{{"Manufacturer", 1100, "EMA"}, {"Model", 1000, "EMO"}, {"Serial #", 1200, "ESN"}};

    const GridColumns pieces =
        GridColumns{equipmentId, number, {"Location", 2200, "LNA"}, {"Room", 2200, "RNM"}, status} + make +
        GridColumns{{"Group Number", 1400, "GRPNO"}, format};
    const GridColumns piecesInGroups =
        GridColumns{equipmentId, groupName, number, {"Location", 1400, "LNA"}, room, status} + make +
        GridColumns{format};
    const GridColumns piecesInRooms =
        GridColumns{equipmentId, room, number, {"Location", 1400, "LNA"}, status} + make +
        GridColumns{groupName, format};
    const GridColumns groups{equipmentId, number, {"Location", 2400, "LNA"}, room, status, notes};
    const GridColumns groupsInRooms{equipmentId, room, number, {"Location", 2400, "LNA"}, status, notes};

    const GridColumns rooms{
        {"ID", kHiddenColumn, "RID"}, {"Number", 900, "RNO"}, {"Room Name", 2100, "RNM"},
        {"Room Location", 2100, "LNA"}, status, {"Capacity", 700, "RCA"}, notes};
    const GridColumns maintenance{
        {"ID", kHiddenColumn, "MID"}, {"Date", 900, "MDYI"}, {"Equipment Type", 2000, "ETY"},
        {"Number", 1400, "ENO"}, {"Name", 1400, "ON"}};
    const GridColumns patrons{
        {"ID", kHiddenColumn, "PID"}, {"Patron Name", 3400, "PLN"}, {"Institution ID", 3000, "PIID"}};
    const GridColumns requesters{
        {"ID", kHiddenColumn, "PID"}, {"Patron Name", 2900, "PLN"}, {"Institution ID", 2500, "PIID"},
        {"Patron Group", 2500, "PGNM"}, {"Barcode", 2000, "BNO"}, {"Barcode Status", 1500, "BST"}};

    return {
        {SearchFor::Bookings,    "",                    SearchIn::Bookings,     bookings,       KindBooking},
        {SearchFor::Equipment,   "Inventory",           SearchIn::Inventory,    pieces,         KindEquipment},
        {SearchFor::Equipment,   "Equipment Groups",    SearchIn::Groups,       piecesInGroups, KindEquipment},
        {SearchFor::Equipment,   "Rooms - Non Storage", SearchIn::Rooms,        piecesInRooms,  KindEquipment},
        {SearchFor::Equipment,   "Rooms - Storage",     SearchIn::StorageRooms, piecesInRooms,  KindEquipment},
        {SearchFor::Equipment,   "Bookings",            SearchIn::Bookings,     pieces,         KindEquipment},
        {SearchFor::Groups,      "Inventory",           SearchIn::Inventory,    groups,         KindGroup},
        {SearchFor::Groups,      "Rooms - Non Storage", SearchIn::Rooms,        groupsInRooms,  KindGroup},
        {SearchFor::Groups,      "Rooms - Storage",     SearchIn::StorageRooms, groupsInRooms,  KindGroup},
        {SearchFor::Groups,      "Bookings",            SearchIn::Bookings,     groups,         KindGroup},
        {SearchFor::Rooms,       "Inventory",           SearchIn::Inventory,    rooms,          KindRoom},
        {SearchFor::Rooms,       "Bookings",            SearchIn::Rooms,        rooms,          KindRoom},
        {SearchFor::Maintenance, "",                    SearchIn::Nowhere,      maintenance,    KindMaintenance},
        {SearchFor::Patrons,     "Patron File",         SearchIn::PatronFile,   patrons,        std::nullopt},
        {SearchFor::Patrons,     "Bookings",            SearchIn::Bookings,     requesters,     std::nullopt},
    };
}

// clang-format on

QString resultCell(const Message& hit, const QString& tag) {
    if (tag == u"PLN")
        return FormatPatronName(hit);
    if (tag == u"MDYI")
        return ClientUtility::FormatDate(hit.text("MDYI"));
    return bookingCell(hit, tag);
}

} // namespace

QList<const SearchScope*> searchScopes(SearchFor kind) {
    static const QList<SearchScope> all = allScopes();
    QList<const SearchScope*> scopes;
    for (const SearchScope& scope : all)
        if (scope.searchFor == kind)
            scopes << &scope;
    return scopes;
}

void FormatSearchResultsGrid(Grid& grid, const GridColumns& columns, const Reply& reply,
                             const std::function<void(int, int)>& progress) {
    grid.setColumns(columns);
    const std::string idTag = columns.first().tag.toStdString();
    const Rows hits = reply.rows(idTag);
    QSet<QString> listed;
    for (const Message& hit : hits) {
        const QString id = hit.text(idTag);
        if (listed.contains(id))
            continue;
        listed.insert(id);
        progress(grid.addTaggedRow([&](const QString& tag) { return resultCell(hit, tag); }),
                 int(hits.size()));
    }
    grid.setCurrentRow(grid.isEmpty() ? 0 : 1);
    AutoSizeGrid(grid);
}
