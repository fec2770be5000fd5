// The records of pieces and groups, their barcodes, and their moves between rooms.

#include "protocol/BookingCodes.h"
#include "server/frame/Routes.h"
#include "server/inventory/EquipmentRecord.h"
#include "server/inventory/PoolReliance.h"
#include "server/inventory/Stamps.h"

#include <cmath>

namespace server {
namespace {

constexpr double kLargestAmount = 1e12;

/// An amount of money in hundredths; 0 for an empty field.
qint64 hundredths(const Call& call, Tag tag) {
    bool isNumber = false;
    const double amount = call.textOr(tag, QStringLiteral("0")).toDouble(&isNumber);
    if (!isNumber || !(std::abs(amount) <= kLargestAmount))
        refuseField(tag);
    return std::llround(amount * 100);
}

void readTypeOfEquipment(Call& call) {
    call.replyFields("SELECT equipment_type_id ETI, type_name ETY FROM equipment_listing WHERE id = ?",
                     call.number("EID"));
}

/// What was charged for pick-up is with its patron, and so in no room.
void replyCommonFields(Call& call, int id) {
    call.replyFields(R"(
        SELECT number ENO, barcode BNO, status_name STY, location_id LOC, room_id RID,
               ifnull((SELECT label FROM room_listing WHERE id = e.current_room_id),
                      IIF(?2, '', room_label)) TRNM,
               (SELECT count(DISTINCT b.id) FROM booking_equipment l JOIN booking b ON b.id = l.booking_id
                 WHERE l.equipment_id = e.id AND b.status NOT IN (0, 99)) EHB
          FROM equipment_listing e WHERE id = ?1)",
                     id, hasStatus(call.db, id, EquipmentStatus::Charged));
    replyStamps(call, "equipment", id);
}

void readPiece(Call& call) {
    const int id = pieceOf(call).id;
    replyCommonFields(call, id);
    call.replyFields(R"(
        SELECT manufacturer EMA, format EFO, model EMO, serial_number ESN, dealer ESU,
               printf('%.2f', purchase_value / 100.0) EQVP, printf('%.2f', replacement_value / 100.0) EQVR,
               acquired_on EDP, next_maintenance_on ENM, group_number GRPNO, group_id GRPID,
               (SELECT count(*) FROM maintenance WHERE equipment_id = e.id) EHM
          FROM equipment_listing e WHERE id = ?)",
                     id);
}

void readGroup(Call& call) {
    const int id = groupOf(call).id;
    replyCommonFields(call, id);
    call.reply.add("EQVR", groupValue(call.db, id));
}

/// The columns that a record of this kind takes from the request. It may keep the type it has.
Columns equipmentColumns(const Call& call, const EquipmentRecord& stored) {
    const int typeId = call.id("ETI", "equipment_type");
    if (typeId != stored.typeId &&
        call.db.one<bool>("SELECT is_group FROM equipment_type WHERE id = ?", typeId) != stored.isGroup)
        refuseField("ETI");

    Columns columns{{"equipment_type_id", typeId}, {"number", call.name("ENO")}};
    if (!stored.isGroup) {
        columns.append({{"manufacturer", call.textOr("EMA")},
                        {"format", call.textOr("EFO")},
                        {"model", call.textOr("EMO")},
                        {"serial_number", call.textOr("ESN")},
                        {"dealer", call.textOr("ESU")},
                        {"purchase_value", hundredths(call, "EQVP")},
                        {"replacement_value", hundredths(call, "EQVR")},
                        {"acquired_on", call.timeOr("EDP").date()},
                        {"next_maintenance_on", call.timeOr("ENM").date()}});
    }
    return columns;
}

void storeBarcode(Store& db, int equipmentId, const QString& barcode, bool isActive) {
    if (isActive)
        db.run("UPDATE equipment_barcode SET is_active = 0 WHERE equipment_id = ?", equipmentId);
    db.run("REPLACE INTO equipment_barcode (equipment_id, barcode, is_active) VALUES (?, ?, ?)", equipmentId,
           barcode, isActive);
}

void createEquipment(Call& call, bool isGroup) {
    Columns columns = equipmentColumns(call, {.isGroup = isGroup});
    columns.append({{"is_group", isGroup}, {"room_id", call.id("RID", "room")}});
    const int id = insertStamped(call, "equipment", columns);
    call.db.insert(
        "equipment_status",
        {{"equipment_id", id}, {"status_type_id", EquipmentStatus::NotCharged}, {"applied_at", call.now}});
    if (call.has("BNO"))
        storeBarcode(call.db, id, call.name("BNO"), true);
    call.reply.add("EID", id);
}

/// Puts it into a room, a group with its members. Refuses while it is charged or booked.
void moveEquipment(Store& db, const EquipmentRecord& equipment, int roomId) {
    if (roomId == equipment.roomId)
        return;
    if (hasStatus(db, equipment.id, EquipmentStatus::Charged) || isHeld(db, equipment))
        refuse(Status::ScheduledInBookings);
    db.run("UPDATE equipment SET room_id = ?2 WHERE id = ?1 OR group_id = ?1", equipment.id, roomId);
}

/// Neither its new room nor its new type may take it from the bookings that count on any of its type.
void changeEquipment(Call& call, const EquipmentRecord& stored, int roomId, const Columns& columns = {}) {
    const PoolReliance reliance(call.db, ResourceKind::Equipment, stored.id);
    moveEquipment(call.db, stored, roomId);
    updateStamped(call, "equipment", stored.id, columns);
    if (reliance.isBroken())
        refuse(Status::ScheduledInBookings);
}

void updateEquipment(Call& call, const EquipmentRecord& stored) {
    const Columns columns = equipmentColumns(call, stored);
    changeEquipment(call, stored, call.id("RID", "room"), columns);
    if (stored.groupId != 0)
        call.reply.add("MVL", groupValue(call.db, stored.groupId)).add("GRPID", stored.groupId);
}

/// Naming the room in which it stands only asks whether bookings use it, which anyone may do.
void placeInRoom(Call& call) {
    const EquipmentRecord equipment = equipmentOf(call);
    const int roomId = call.id("RID", "room");
    if (roomId == equipment.roomId) {
        if (isHeld(call.db, equipment))
            refuse(Status::ScheduledInBookings);
        return;
    }
    call.require(Right::UpdateRoom);
    changeEquipment(call, equipment, roomId);
}

/// The equipment window asks whether bookings hold a piece by naming the room in which it stands. That
/// is answered without the write lock.
bool asksWhetherBooked(Call& call) {
    const EquipmentRecord equipment = equipmentOf(call);
    if (call.id("RID", "room") != equipment.roomId)
        return false;
    if (isHeld(call.db, equipment))
        refuse(Status::ScheduledInBookings);
    return true;
}

/// A room can be had without a piece that stood in it. What is to be picked up or brought is promised,
/// and so is every member of a booked group.
void releaseFromRoomBookings(Call& call) {
    const EquipmentRecord equipment = equipmentOf(call);
    const auto lines = call.db.all<int, int, bool, bool>(R"(
        SELECT l.id, b.id, l.is_generic,
               b.type = ?2 AND l.is_in_room AND l.state = 0 AND l.equipment_id <> ?3
          FROM booking_equipment l JOIN booking b ON b.id = l.booking_id
         WHERE l.equipment_id IN (SELECT value FROM json_each(?1)) AND l.state < 2)",
                                                         holdersOf(call.db, equipment),
                                                         BookingType::ScheduledRoom, equipment.groupId);
    for (const auto& [lineId, bookingId, isGeneric, isReleasable] : lines) {
        if (!isReleasable)
            refuse(Status::BookingsExist);
        if (isGeneric)
            call.db.update("booking_equipment", lineId, {{"equipment_id", nullptr}, {"is_in_room", false}});
        else
            call.db.remove("booking_equipment", lineId);
        touchBooking(call.db, bookingId);
    }
}

void listBarcodeStatuses(Call& call) {
    call.replyRows("BSI", "SELECT id BSI, name BST FROM barcode_status WHERE id IN (?, ?) ORDER BY id",
                   BarcodeStatus::Active, BarcodeStatus::Inactive);
}

void listBarcodes(Call& call) {
    call.replyRows(
        "BNO", "SELECT barcode BNO, IIF(is_active, ?, ?) BSI FROM equipment_barcode WHERE equipment_id = ?",
        BarcodeStatus::Active, BarcodeStatus::Inactive, call.id("EID", "equipment"));
}

void addBarcode(Call& call) {
    const auto status = call.choice("BSI", BarcodeStatus::Active, BarcodeStatus::Inactive);
    storeBarcode(call.db, call.id("EID", "equipment"), call.name("BNO"), status == BarcodeStatus::Active);
}

void removeBarcode(Call& call) {
    call.db.run("DELETE FROM equipment_barcode WHERE equipment_id = ? AND barcode = ?",
                call.id("EID", "equipment"), call.name("BNO"));
}

} // namespace

void addEquipmentRoutes(Routes& routes) {
    routes.read("GETEGTN", readTypeOfEquipment);
    routes.read("GETEDTL", readPiece);
    routes.read("GETGDTL", readGroup);
    routes.write("NEWEQIPD", Right::AddEquipment, [](Call& call) { createEquipment(call, false); });
    routes.write("NEWGRPD", Right::AddEquipment, [](Call& call) { createEquipment(call, true); });
    routes.write("UPDEQIPD", Right::UpdateEquipment,
                 [](Call& call) { updateEquipment(call, pieceOf(call)); });
    routes.write("UPDGRPD", Right::UpdateEquipment, [](Call& call) { updateEquipment(call, groupOf(call)); });
    routes.write("ADDREQP", kAnyOperator, placeInRoom, asksWhetherBooked);
    routes.write("DLTEBFR", Right::RemoveBookedEquipment, releaseFromRoomBookings);
    routes.read("GETEGBTY", listBarcodeStatuses);
    routes.read("GETEGBAR", listBarcodes);
    routes.write("NEWEGBAR", Right::UpdateEquipment, addBarcode);
    routes.write("REMEGBAR", Right::UpdateEquipment, removeBarcode);
}

} // namespace server
