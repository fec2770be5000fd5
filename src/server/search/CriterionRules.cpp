#include "server/search/CriterionRules.h"

namespace server {
namespace {

using enum Criterion;

/// A piece takes part in the bookings of its group.
constexpr Sql kBookedType = R"(
    b.id IN (SELECT booking_id FROM booking_equipment
              WHERE equipment_type_id = {}
                 OR equipment_id IN (SELECT id FROM equipment WHERE equipment_type_id = {}
                                     UNION SELECT group_id FROM equipment WHERE equipment_type_id = {})))";

constexpr Sql kBookedBarcode = R"(
    b.id IN (SELECT l.booking_id
               FROM equipment_barcode c
               JOIN equipment e ON e.id = c.equipment_id
               JOIN booking_equipment l ON l.equipment_id IN (e.id, e.group_id)
              WHERE c.barcode {}))";

/// A copy is booked under one of its titles, and is found under all of them.
constexpr Sql kBookedTitles = R"(
    b.id IN (SELECT booking_id FROM booking_item
              WHERE bib_id IN {}
                 OR item_id IN (SELECT i.id FROM bib_holding JOIN item i USING (holding_id) WHERE bib_id IN {})))";

constexpr Sql kBookedHoldings = R"(
    b.id IN (SELECT l.booking_id
               FROM bib_holding h
               JOIN booking_item l USING (bib_id)
               LEFT JOIN item i ON i.id = l.item_id
              WHERE h.holding_id IN {} AND h.holding_id = ifnull(i.holding_id, l.holding_id)))";

constexpr CriterionRule kBookingRules[] = {
    {Date, Operand::Day, "b.end_day >= {} AND b.start_day <= {}"},
    {FirstDate, Operand::Day, "b.end_day >= {}"},
    {LastDate, Operand::Day, "b.start_day <= {}"},
    {ConfirmationNumber, Operand::Text, "b.confirmation_number {}"},
    {Location, Operand::Id,
     "ifnull((SELECT location_id FROM room WHERE id = b.room_id), b.location_id) = {}"},
    {Room, Operand::Id, "b.room_id = {}"},
    {MediaBarcode, Operand::Text,
     "b.id IN (SELECT l.booking_id FROM item i JOIN booking_item l ON l.item_id = i.id WHERE i.barcode {})"},
    {BibIds, Operand::Ids, kBookedTitles},
    {HoldingIds, Operand::Ids, kBookedHoldings},
    {EquipmentType, Operand::Id, kBookedType},
    {GroupType, Operand::Id, kBookedType},
    {Barcode, Operand::Text, kBookedBarcode},
    {Staff, Operand::Id, "b.setup_staff_id = {} OR b.cleanup_staff_id = {}"},
    {LastName, Operand::Text, "b.patron_id IN (SELECT id FROM patron WHERE last_name {})"},
    {MiddleName, Operand::Text, "b.patron_id IN (SELECT id FROM patron WHERE middle_name {})"},
    {FirstName, Operand::Text, "b.patron_id IN (SELECT id FROM patron WHERE first_name {})"},
    {PatronBarcode, Operand::Text, "b.patron_id IN (SELECT patron_id FROM patron_barcode WHERE barcode {})"},
};

/// Of pieces and groups alike. A group has the equipment types of its members.
constexpr CriterionRule kEquipmentRules[] = {
    {EquipmentType, Operand::Id,
     "e.equipment_type_id = {} OR e.id IN (SELECT group_id FROM equipment WHERE equipment_type_id = {})"},
    {GroupType, Operand::Id, "e.equipment_type_id = {}"},
    {Number, Operand::Text, "e.number {}"},
    {Barcode, Operand::Text, "e.id IN (SELECT equipment_id FROM equipment_barcode WHERE barcode {})"},
    {Manufacturer, Operand::Text, "e.manufacturer COLLATE FOLD {}"},
    {SerialNumber, Operand::Text, "e.serial_number COLLATE FOLD {}"},
    {Model, Operand::Text, "e.model COLLATE FOLD {}"},
    {Location, Operand::Id, "e.location_id = {}"},
    {Room, Operand::Id, "e.room_id = {}"},
    {Criterion::Status, Operand::Id,
     "e.id IN (SELECT equipment_id FROM equipment_status WHERE status_type_id = {})"},
    {Date, Operand::Day, "e.next_maintenance_on = {}"},
    {FirstDate, Operand::Day, "e.next_maintenance_on >= {}"},
    {LastDate, Operand::Day, "e.next_maintenance_on <= {}"},
};

constexpr Sql kHoldsType = "r.id IN (SELECT room_id FROM equipment WHERE equipment_type_id = {})";

/// Every room is "Available" (1) underneath, so that status counts only where there is no other.
constexpr Sql kHasRoomStatus = R"(
    r.id IN (SELECT room_id FROM room_status WHERE status_type_id = {})
    AND ({} <> 1 OR r.id NOT IN (SELECT room_id FROM room_status WHERE status_type_id <> 1)))";

constexpr CriterionRule kRoomRules[] = {
    {RoomType, Operand::Id, "r.room_type_id = {}"},
    {RoomName, Operand::Text, "r.name COLLATE FOLD {}"},
    {Number, Operand::Text, "r.number {}"},
    {Location, Operand::Id, "r.location_id = {}"},
    {EquipmentType, Operand::Id, kHoldsType},
    {GroupType, Operand::Id, kHoldsType},
    {Capacity, Operand::Capacity, "r.capacity {}"},
    {Criterion::Status, Operand::Id, kHasRoomStatus},
    {Date, Operand::FreeOnDay, "r.id IN {}"},
    {AvailableAt, Operand::FreeAt, "r.id IN {}"},
    {DetailType, Operand::Id, "r.id IN (SELECT room_id FROM room_detail WHERE room_detail_type_id = {})"},
};

/// The record stores the name under which it was entered, and the staff are patrons. It is a member's
/// when that name, or the full name of the operator who signs on with it, is the member's.
constexpr Sql kEnteredByStaff = R"(
    EXISTS (SELECT 1 FROM patron_listing s LEFT JOIN operator o ON o.code = m.created_by
             WHERE s.id = {}
               AND (s.last_name = m.created_by OR o.name IN (s.full_name, s.first_name || ' ' || s.last_name))))";

constexpr CriterionRule kMaintenanceRules[] = {
    {Date, Operand::Day, "m.date_in = {}"},
    {FirstDate, Operand::Day, "m.date_in >= {}"},
    {LastDate, Operand::Day, "m.date_in <= {}"},
    {EquipmentType, Operand::Id, "e.equipment_type_id = {}"},
    {Number, Operand::Text, "e.number {}"},
    {DetailType, Operand::Id,
     "m.id IN (SELECT maintenance_id FROM maintenance_detail WHERE maintenance_type_id = {})"},
    {Staff, Operand::Id, kEnteredByStaff},
};

constexpr CriterionRule kPatronRules[] = {
    {LastName, Operand::Text, "p.last_name {}"},
    {MiddleName, Operand::Text, "p.middle_name {}"},
    {FirstName, Operand::Text, "p.first_name {}"},
    {Barcode, Operand::Text, "p.id IN (SELECT patron_id FROM patron_barcode WHERE barcode {})"},
    {InstitutionId, Operand::Text, "p.institution_id {}"},
};

} // namespace

std::span<const CriterionRule> criterionRules(SearchFor kind) {
    switch (kind) {
    case SearchFor::Bookings: return kBookingRules;
    case SearchFor::Equipment:
    case SearchFor::Groups: return kEquipmentRules;
    case SearchFor::Rooms: return kRoomRules;
    case SearchFor::Maintenance: return kMaintenanceRules;
    case SearchFor::Patrons: return kPatronRules;
    }
    return {};
}

} // namespace server
