// The rooms that a booking can have, the time that it takes to serve them, and pop-up notes.

#include "protocol/PopupNotes.h"
#include "server/availability/Resources.h"
#include "server/booking/BookingDraft.h"
#include "server/frame/Routes.h"
#include "server/policy/DeskPolicy.h"

namespace server {
namespace {

/// The rooms of the desk's policy group that the patron group may use in this way, the desk's own first.
void listRooms(Call& call, BookingType use) {
    const DeskPolicy policy(call.db, call.desk());
    const int patronGroupId = readPatronGroup(call);
    QSet<int> usableTypes;
    for (const int typeId : call.db.all<int>("SELECT id FROM room_type WHERE NOT is_storage")) {
        if (policy.mayUseRoomType(typeId, patronGroupId, use))
            usableTypes << typeId;
    }
    for (const auto& [id, label, typeId] : call.db.all<int, QString, int>(R"(
             SELECT id, label, room_type_id FROM room_listing JOIN policy_location USING (location_id)
              WHERE policy_group_id = ? ORDER BY location_id <> ?, number, id)",
                                                                          policy.groupId, call.desk())) {
        if (usableTypes.contains(typeId))
            call.reply.addRow("RID", {{"RID", id}, {"RNM", label}});
    }
}

/// The way to the room's location, and the handling of each piece of equipment, one after the other.
void suggestTimes(Call& call) {
    const DeskPolicy policy(call.db, call.desk());
    HandlingTimes total;
    if (const auto roomId = call.optionalId("RID"))
        total = policy.locationTimes(describe(call.db, ResourceKind::Room, *roomId).locationId);

    QList<int> typeIds = call.numbers("ETI");
    for (const int equipmentId : call.numbers("EID"))
        typeIds << describe(call.db, ResourceKind::Equipment, equipmentId).typeId;
    for (const int typeId : typeIds) {
        const HandlingTimes times = policy.equipmentTimes(typeId);
        total.setup += times.setup;
        total.cleanup += times.cleanup;
    }
    call.reply.add("UTIME", total.setup).add("CTIME", total.cleanup);
}

/// "PTYP" is the id of a note type.
void popupNote(Call& call) {
    const bool ofRoom = call.choice("PWHI", NoteOwner::Room, NoteOwner::Equipment) == NoteOwner::Room;
    const auto note = call.db.maybe<QString>(
        ofRoom ? "SELECT text FROM room_note WHERE room_id = ? AND note_type_id = ?"
               : "SELECT text FROM equipment_note WHERE equipment_id = ? AND note_type_id = ?",
        call.id("PWID", ofRoom ? "room" : "equipment"), call.number("PTYP"));
    call.reply.add("PMSG", note.value_or(""));
}

} // namespace

void addPlaceLookupRoutes(Routes& routes) {
    routes.read("GDRM", [](Call& call) { listRooms(call, BookingType::Delivery); });
    routes.read("GLSRM", [](Call& call) { listRooms(call, BookingType::ScheduledRoom); });
    routes.read("SUG", suggestTimes);
    routes.read("GETPMSG", popupNote);
}

} // namespace server
