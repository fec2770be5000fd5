#include "search/CriteriaTable.h"

#include "core/Privileges.h"

namespace {

using enum SearchList;

CriteriaLine text(const char* label, const char* name, Criterion criterion) {
    return {CriteriaLine::Text, label, name, criterion};
}

CriteriaLine list(const char* label, const char* name, Criterion criterion, SearchList entries) {
    return {CriteriaLine::List, label, name, criterion, entries};
}

CriteriaLine pair(CriteriaLine::Kind kind, const char* label, const char* name, Criterion criterion,
                  const char* second) {
    return {kind, label, name, criterion, None, second};
}

CriteriaLine place(const char* label, const char* locations, const char* rooms) {
    return {CriteriaLine::Place, label, locations, Criterion::Location, Locations, rooms};
}

QList<CriteriaLine> dates(const char* day, const char* first, const char* last, bool CriteriaLine::*trait) {
    QList<CriteriaLine> lines{
        {CriteriaLine::Date, "Date:", day, Criterion::Date},
        pair(CriteriaLine::DateRange, "Date Range:", first, Criterion::FirstDate, last)};
    for (CriteriaLine& line : lines)
        line.*trait = true;
    return lines;
}

QList<CriteriaLine> names(const char* last, const char* first, const char* middle) {
    return {text("Last:", last, Criterion::LastName), text("First:", first, Criterion::FirstName),
            text("Middle:", middle, Criterion::MiddleName)};
}

// clang-format off

QList<CriteriaTab> bookingTabs() {
    return {
        {"Date", dates("dtBookingDate", "dtDateStart", "dtDateEnd", &CriteriaLine::writtenWhenEmpty), "optDate"},
        {"Confirmation Number", {text("Confirmation Number:", "txtConfirmationNumber", Criterion::ConfirmationNumber)}},
        {"Location", {place("Location", "cboBookingLocation", "cboBookingRoom")}},
        {"Media", {pair(CriteriaLine::Media, "Media Barcode:", "txtBookingMediaBarcode", Criterion::MediaBarcode,
                        "txtBibIDs")}},
        {"Equipment", {list("Type:", "cboBookingEquip", Criterion::EquipmentType, EquipmentTypes),
                       list("Group Type:", "cboBookingGroup", Criterion::GroupType, GroupTypes),
                       {.kind = CriteriaLine::ExactText, .label = "Barcode:", .name = "txtEquipBarcode",
                        .criterion = Criterion::Barcode, .outlastsNewSearch = true}},
         "optBookingEquipType"},
        {"Staff", {list("Staff:", "cboBookingStaff", Criterion::Staff, Staff)}},
        {"Patron Name", names("txtBLast", "txtBFirst", "txtBMiddle")},
        {"Patron Barcode", {text("Barcode:", "txtBBarcode", Criterion::PatronBarcode)}},
    };
}

QList<CriteriaTab> equipmentTabs() {
    return {
        {"Type", {list("Type:", "cboEquipmentType", Criterion::EquipmentType, EquipmentTypes)}},
        {"Number", {text("Number", "txtEquipNumber(0)", Criterion::Number),
                    text("Barcode", "txtEquipNumber(1)", Criterion::Barcode)}, "optEquipNumber"},
        {"Manufacturer", {text("Manufacturer:", "txtEquipManufacturer", Criterion::Manufacturer)}},
        {"Serial No", {text("Serial No:", "txtEquipSerialNo", Criterion::SerialNumber)}},
        {"Location", {place("Location:", "cboEquipmentLocation", "cboEquipRoom")}},
        {"Model", {text("Model:", "txtEquipModel", Criterion::Model)}},
        {"Status", {list("Status:", "cboEquipStatus", Criterion::Status, EquipmentStatuses)}},
        {"Next Maintenance", dates("dtNextMaintDate", "dtNextMaintStartDate", "dtNextMaintEndDate",
                                   &CriteriaLine::outlastsNewSearch), "optNextMaintDate"},
    };
}

QList<CriteriaTab> groupTabs() {
    return {
        {"Type", {list("Type:", "cboGroupType", Criterion::GroupType, GroupTypes)}},
        {"Number", {text("Number", "txtGroupNumber(0)", Criterion::Number),
                    text("Barcode", "txtGroupNumber(1)", Criterion::Barcode)}, "optGroupNumber"},
        {"Equipment", {list("Type:", "cboGroupEquipment", Criterion::EquipmentType, EquipmentTypes)}},
        {"Location", {place("Location:", "cboGroupLocation", "cboGroupRoom")}},
        {"Status", {list("Status:", "cboGroupStatus", Criterion::Status, EquipmentStatuses)}},
    };
}

QList<CriteriaTab> roomTabs() {
    return {
        {"Type", {list("Type:", "cboRoomType", Criterion::RoomType, RoomTypes)}},
        {"Name", {text("Name:", "txtRoomName", Criterion::RoomName)}},
        {"Number", {text("Number:", "txtRoomNumber", Criterion::Number)}},
        {"Location", {list("Location:", "cboRoomLocation", Criterion::Location, Locations)}},
        {"Equipment", {list("Type:", "cboRoomEquip", Criterion::EquipmentType, EquipmentTypes),
                       list("Group Type:", "cboRoomGroup", Criterion::GroupType, GroupTypes)}, "optRoomEquipType"},
        {"Capacity", {pair(CriteriaLine::Capacity, "Capacity:", "cboCompare", Criterion::Capacity, "txtRoomCapacity")}},
        {"Status", {list("Status:", "cboRoomStatus", Criterion::Status, RoomStatuses)}},
        {"Available Date", {pair(CriteriaLine::Available, "Available Date:", "dtRoomDate", Criterion::Date,
                                 "txtRoomTime")}},
        {"Details", {list("Detail:", "cboRoomDetail", Criterion::DetailType, RoomDetails)}},
    };
}

QList<CriteriaTab> maintenanceTabs() {
    return {
        {"Date", dates("dtMaintDate", "dtMaintStart", "dtMaintEnd", &CriteriaLine::writtenWhenEmpty), "optMaintDate"},
        {"Equipment", {list("Type:", "cboMaintEquip", Criterion::EquipmentType, EquipmentTypes),
                       text("Number:", "txtMaintEquipNumber", Criterion::Number)}, "optMaintEquip"},
        {"Details", {list("Detail:", "cboMaintDetails", Criterion::DetailType, MaintenanceDetails)}},
        {"Staff", {list("Staff:", "cboMaintStaff", Criterion::Staff, Staff)}},
    };
}

QList<CriteriaTab> patronTabs() {
    return {
        {"Name", names("txtLast", "txtFirst", "txtMiddle")},
        {"Barcode", {text("Barcode:", "txtBarcode", Criterion::Barcode)}},
        {"Institution ID", {text("Institution ID:", "txtInstitutionID", Criterion::InstitutionId)}},
    };
}

// clang-format on

} // namespace

const QList<SearchKind>& searchKinds() {
    static const QList<SearchKind> kinds{
        {SearchFor::Bookings, "Bookings", "fraBooking", &gHasBookingAccess, bookingTabs()},
        {SearchFor::Equipment, "Equipment", "fraEquipment", &gHasEquipmentAccess, equipmentTabs()},
        {SearchFor::Groups, "Equipment Groups", "fraGroup", &gHasEquipmentAccess, groupTabs()},
        {SearchFor::Rooms, "Rooms", "fraRoom", &gHasRoomAccess, roomTabs()},
        {SearchFor::Maintenance, "Maintenance", "fraMaint", &gHasMaintenanceAccess, maintenanceTabs()},
        {SearchFor::Patrons, "Patrons", "fraPatron", &gCanViewPatron, patronTabs(), 1},
    };
    return kinds;
}
