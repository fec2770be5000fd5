#include "monitor/MonitorLists.h"

#include "core/BookingDesks.h"

namespace {

GridColumn shown(const char* heading, const char* tag = "") {
    return {heading, kUnsizedColumn, tag};
}

GridColumn hidden(const char* heading, const char* tag) {
    return {heading, kHiddenColumn, tag};
}

QList<MonitorList> BuildDaemonFlexArray() {
    const GridColumns id{hidden("ID", "BOOKID")};
    const GridColumns times{
        shown("Start Date", "STIME"), hidden("Start Time24", "Start Time24"), shown("Start Time", "STIME2"),
        shown("End Date", "ETIME"),   hidden("End Time24", "End Time24"),     shown("End Time", "ETIME2"),
    };
    const GridColumn requester = shown("Patron Name", "REQ");
    const GridColumn confirmation = shown("Confirmation #", "CNUM");
    const GridColumn comment = shown("Booking Comment", "SCHCOM");
    const GridColumns borrower =
        id + GridColumns{confirmation, shown("First Name", "PFN"), shown("Last Name", "PLN")};
    const GridColumn staffStart = shown("Staff start date & time", "UTIME");
    const GridColumn bookingType = shown("Booking type", "BTYP");
    const QStringList byName{"First Name", "Last Name"};

    // clang-format off
    return {
        {.view = ViewConflict, .index = 0, .code = "GECN", .rowTag = "BKERR", .sound = SoundConflict,
         .help = HelpConflicts,
         .columns = id + times + GridColumns{shown("Staff", "ODE"), shown("Booking Error", "BKERR"), requester,
                                             shown("Pick-Up Patron Name", "PPATNM"), confirmation}},

        {.view = ViewDelivery, .index = 1, .code = "DELD", .sound = SoundDelivery, .help = HelpDeliveries,
         .columns = id + GridColumns{hidden("Booking Status", "BKRES"), shown("Date", "STIME"),
                                     hidden("Time24", "Start Time24"), shown("Time", "STIME2"), shown("Type", "DOCL"),
                                     shown("Staff", "ODE"), requester, shown("Location", "RNM"), confirmation, comment},
         .order = {"Date", "Time24"}, .sortStyle = SortStyle::Delivery},

        {.view = ViewPickupSlips, .index = 2, .code = "PICKD", .sound = SoundPickupSlips,
         .columns = id + times + GridColumns{requester, shown("Pick-Up Location", "RNM"), confirmation, comment}},

        {.view = ViewRoomSchedules, .index = 3, .code = "GRS", .sound = SoundRoomSchedule,
         .columns = id + times + GridColumns{requester, shown("Pickup Patron Name", "PPATNM"), confirmation, comment},
         .countsEachRow = false},

        {.view = ViewLibraryRooms, .index = 4, .code = "LIBSD", .sound = SoundLibraryRooms,
         .columns = id + GridColumns{hidden("Item Count", "ICNT"), hidden("Equip Count", "ECNT")} + times +
                    GridColumns{shown("Patron Name", "PATNM"), shown("Location", "RNM"), confirmation, comment}},

        {.view = ViewEquipmentPickList, .index = 5, .gridIndex = 6, .code = "GEPL", .rowTag = "CNUM",
         .sound = SoundPickupSlips, .help = HelpPickUpLists,
         .columns = borrower + GridColumns{shown("Equipment number", "ENO"), shown("Equipment barcode", "EQBAR"),
                                           shown("Equipment location", "LNA"), shown("Equipment room", "EQIR"),
                                           staffStart, shown("Equipment type", "ETY"), bookingType},
         .order = byName},

        {.view = ViewItemPickList, .index = 6, .gridIndex = 7, .code = "GIPL", .rowTag = "CNUM",
         .sound = SoundPickupSlips, .help = HelpPickUpLists,
         .columns = borrower + GridColumns{staffStart, hidden("Normalized Title", "NTTL"), shown("Title", "MBIBT"),
                                           hidden("Normalized Call Number", "NCN"), shown("Call Number", "CN"),
                                           shown("Enumeration"), shown("Chronology"), shown("location", "LNA"),
                                           shown("Barcode", "BNO"), shown("Item type", "ETY"), bookingType,
                                           hidden("Bib ID", "BI"), hidden("MFHD ID", "MI"), hidden("Item ID", "IM")},
         .order = byName},
    };
    // clang-format on
}

} // namespace

const MonitorList& monitorListOf(ViewNumber view) {
    static const QList<MonitorList> lists = BuildDaemonFlexArray();
    return *std::ranges::find(lists, view, &MonitorList::view);
}

Message deskFields() {
    Message fields;
    for (const int desk : monitoredDesks())
        fields.add("LOC", desk);
    return fields;
}

Message conflictRequest(const QString& pickUpHours) {
    return deskFields().append(
        {{"DHRS", gPrefDeliveryHours}, {"RHRS", gPrefRoomHours}, {"PHRS", pickUpHours}});
}
