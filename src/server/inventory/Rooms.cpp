// Room records, and the lists of rooms.

#include "protocol/InventoryCodes.h"
#include "server/frame/Routes.h"
#include "server/inventory/InventoryRights.h"
#include "server/inventory/Stamps.h"

namespace server {
namespace {

void listRoomTypes(Call& call) {
    call.replyRows("RTI", R"(
        SELECT id RTI, name RTY, (SELECT count(*) FROM room WHERE room_type_id = t.id) MIC, yn(is_storage) RST
          FROM room_type t ORDER BY name)");
}

void listRoomDetailTypes(Call& call) {
    call.replyRows("RDI", "SELECT id RDI, name RDTY FROM room_detail_type ORDER BY name");
}

void listRoomsOfType(Call& call) {
    call.replyRows("RID", R"(
        SELECT id RID, number RNO, name RNM, location_name LNA, status_name STY, capacity RCA
          FROM room_listing WHERE room_type_id = ? ORDER BY number, id)",
                   call.id("RTI", "room_type"));
}

void listRoomsAtLocation(Call& call) {
    call.replyRows("RID",
                   "SELECT id RID, number RNO, name RNM FROM room WHERE location_id = ? ORDER BY number, id",
                   call.id("LOC", "location"));
}

void readTypeOfRoom(Call& call) {
    call.replyFields("SELECT room_type_id RTI, type_name RTY FROM room_listing WHERE id = ?",
                     call.number("RID"));
}

void readRoom(Call& call) {
    const int id = call.id("RID", "room");
    call.replyFields(R"(
        SELECT number RNO, name RNM, location_id LOC, capacity RCA, status_name STY, yn(is_storage) RST,
               (SELECT count(*) FROM booking WHERE room_id = r.id AND status NOT IN (0, 99)) EHB
          FROM room_listing r WHERE id = ?)",
                     id);
    replyStamps(call, "room", id);
    call.replyRows("RDI", R"(
        SELECT t.id RDI, t.name RDTY, d.text RDTL
          FROM room_detail d JOIN room_detail_type t ON t.id = d.room_detail_type_id
         WHERE d.room_id = ? ORDER BY d.id)",
                   id);
}

Columns roomColumns(const Call& call) {
    return {{"room_type_id", call.id("RTI", "room_type")},
            {"number", call.name("RNO")},
            {"name", call.textOr("RNM")},
            {"location_id", call.id("LOC", "location")},
            {"capacity", call.has("RCA") ? call.number("RCA", 0) : 0}};
}

void storeDetails(Call& call, int roomId) {
    call.db.run("DELETE FROM room_detail WHERE room_id = ?", roomId);
    for (const RequestFields& detail : call.records({"RDI", "RDTL"})) {
        call.db.insert("room_detail", {{"room_id", roomId},
                                       {"room_detail_type_id", detail.number("RDI")},
                                       {"text", detail.text("RDTL")}});
    }
}

void createRoom(Call& call) {
    const int id = insertStamped(call, "room", roomColumns(call));
    call.db.insert("room_status",
                   {{"room_id", id}, {"status_type_id", RoomStatus::Available}, {"applied_at", call.now}});
    storeDetails(call, id);
    call.reply.add("RID", id);
}

void updateRoom(Call& call) {
    const int id = call.id("RID", "room");
    updateStamped(call, "room", id, roomColumns(call));
    storeDetails(call, id);
}

} // namespace

void addRoomRoutes(Routes& routes) {
    routes.read("GETRCAT", listRoomTypes);
    routes.read("GETRDTLTY", listRoomDetailTypes);
    routes.read("GETRITM", kRoomAccess, listRoomsOfType);
    routes.read("GETARLOC", listRoomsAtLocation);
    routes.read("GETRTN", readTypeOfRoom);
    routes.read("GETRDTL", readRoom);
    routes.write("NEWROOMD", Right::AddRoom, createRoom);
    routes.write("UPDROOMD", Right::UpdateRoom, updateRoom);
}

} // namespace server
