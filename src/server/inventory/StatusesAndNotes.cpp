// The statuses and the notes of rooms, pieces and groups.

#include "protocol/InventoryCodes.h"
#include "server/frame/Routes.h"

namespace server {
namespace {

/// Rooms and equipment keep both alike, in tables named after their own.
struct Owner {
    /// The statement with every "@" replaced by the owner's table.
    std::string sql(Sql text) const {
        std::string result;
        for (const char character : text)
            result += character == '@' ? table : Sql(&character, 1);
        return result;
    }
    int id(const Call& call) const { return call.id(idTag, table); }

    Sql table;
    Tag idTag;
    Tag noteIdTag;
    Tag noteNameTag;
    std::array<int, 2> automaticStatuses; ///< Never applied or removed by hand.
};

constexpr Owner kRoom{"room", "RID", "RNID", "RNTY", {static_cast<int>(RoomStatus::Available)}};
constexpr Owner kEquipment{
    "equipment",
    "EID",
    "ENID",
    "ENTY",
    {static_cast<int>(EquipmentStatus::Charged), static_cast<int>(EquipmentStatus::NotCharged)}};

template <const Owner& owner>
void listStatusTypes(Call& call) {
    call.replyRows(
        "SID", owner.sql("SELECT id SID, name STY, priority SPR FROM @_status_type ORDER BY priority, id"));
}

template <const Owner& owner>
void listStatuses(Call& call) {
    call.replyRows("SID", owner.sql(R"(
        SELECT t.id SID, t.name STY, t.priority SPR, s.applied_at SDT, s.note SNO
          FROM @_status s JOIN @_status_type t ON t.id = s.status_type_id
         WHERE s.@_id = ? ORDER BY t.priority, t.id)"),
                   owner.id(call));
}

int manualStatus(const Call& call, const Owner& owner) {
    const int typeId = call.id("SID", owner.sql("@_status_type"));
    if (std::ranges::count(owner.automaticStatuses, typeId) != 0)
        fail(QStringLiteral("status %1 is not changed by hand").arg(typeId));
    return typeId;
}

/// A status that is applied already keeps its date and its note.
template <const Owner& owner>
void applyStatus(Call& call) {
    const int id = owner.id(call);
    const int typeId = manualStatus(call, owner);
    call.db.run(owner.sql("INSERT INTO @_status (@_id, status_type_id, applied_at, note) VALUES (?, ?, ?, ?) "
                          "ON CONFLICT DO NOTHING"),
                id, typeId, call.now, call.textOr("SNO"));
    call.replyFields(owner.sql("SELECT applied_at UDT FROM @_status WHERE @_id = ? AND status_type_id = ?"),
                     id, typeId);
}

template <const Owner& owner>
void removeStatus(Call& call) {
    const int id = owner.id(call);
    call.db.run(owner.sql("DELETE FROM @_status WHERE @_id = ? AND status_type_id = ?"), id,
                manualStatus(call, owner));
}

template <const Owner& owner>
void listNoteTypes(Call& call) {
    const auto types = call.db.all<int, QString, bool>(owner.sql(R"(
        SELECT id, name, EXISTS (SELECT 1 FROM @_note WHERE @_id = ? AND note_type_id = t.id)
          FROM @_note_type t ORDER BY id)"),
                                                       owner.id(call));
    for (const auto& [id, name, hasNote] : types)
        call.reply.addRow(owner.noteIdTag,
                          {{owner.noteIdTag, id}, {owner.noteNameTag, name}, {"NX", hasNote}});
}

template <const Owner& owner>
void readNote(Call& call) {
    const int id = owner.id(call);
    constexpr Sql kNote = R"(
        SELECT text MNO, updated_at UDT, ifnull(o.name, updated_by) "ON"
          FROM @_note LEFT JOIN operator o ON o.code = updated_by
         WHERE @_id = ? AND note_type_id = ?)";
    const auto note = call.db.maybe(owner.sql(kNote), id, call.number(owner.noteIdTag));
    if (!note)
        refuse(Status::NothingFound);
    call.reply.fields = *note;
}

template <const Owner& owner>
void storeNote(Call& call) {
    const int id = owner.id(call);
    const int typeId = call.id(owner.noteIdTag, owner.sql("@_note_type"));
    call.db.run(
        owner.sql(
            "REPLACE INTO @_note (@_id, note_type_id, text, updated_at, updated_by) VALUES (?, ?, ?, ?, ?)"),
        id, typeId, call.text("MNO"), call.now, call.session.operatorCode);
}

template <const Owner& owner>
void removeNote(Call& call) {
    const int id = owner.id(call);
    call.db.run(owner.sql("DELETE FROM @_note WHERE @_id = ? AND note_type_id = ?"), id,
                call.number(owner.noteIdTag));
}

} // namespace

void addStatusAndNoteRoutes(Routes& routes) {
    routes.read("GETRSTY", listStatusTypes<kRoom>);
    routes.read("GETRSTS", listStatuses<kRoom>);
    routes.write("NEWRMSTS", Right::UpdateRoom, applyStatus<kRoom>);
    routes.write("REMRMSTS", Right::UpdateRoom, removeStatus<kRoom>);
    routes.read("GETRNS", listNoteTypes<kRoom>);
    routes.read("GETRN", readNote<kRoom>);
    routes.write("AURNOTE", Right::UpdateRoom, storeNote<kRoom>);
    routes.write("REMRN", Right::UpdateRoom, removeNote<kRoom>);

    routes.read("GETEGSTY", listStatusTypes<kEquipment>);
    routes.read("GETEGSTS", listStatuses<kEquipment>);
    routes.write("NEWEGSTS", Right::UpdateEquipment, applyStatus<kEquipment>);
    routes.write("REMEGSTS", Right::UpdateEquipment, removeStatus<kEquipment>);
    routes.read("GETEGNS", listNoteTypes<kEquipment>);
    routes.read("GETEGN", readNote<kEquipment>);
    routes.write("AUEGNOTE", Right::UpdateEquipment, storeNote<kEquipment>);
    routes.write("REMEGN", Right::UpdateEquipment, removeNote<kEquipment>);
}

} // namespace server
