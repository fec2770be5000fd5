#include "records/ShownRecord.h"

#include "clientlib/ServerRequest.h"
#include "core/Privileges.h"
#include "core/RecordWindow.h"
#include "core/ServerError.h"

namespace {

template <typename T>
T byKind(RecordKind kind, T room, T maintenance, T equipment) {
    return kind == KindRoom ? room : kind == KindMaintenance ? maintenance : equipment;
}

} // namespace

bool ShownRecord::mayAdd() const {
    return byKind(kind, gCanAddRoom, gCanAddMaintenance, gCanAddEquipment);
}

bool ShownRecord::mayUpdate() const {
    return byKind(kind, gCanUpdateRoom, gCanUpdateMaintenance, gCanUpdateEquipment);
}

bool ShownRecord::mayDelete() const {
    return byKind(kind, gCanDeleteRoom, gCanDeleteMaintenance, gCanDeleteEquipment);
}

Tag ShownRecord::idTag() const {
    return byKind<Tag>(kind, "RID", "MID", "EID");
}

Message ShownRecord::request(const Message& fields) const {
    return Message{{idTag(), id}}.append(fields);
}

std::optional<Reply> ShownRecord::ask(std::string_view code, const Message& fields) const {
    const Status status = gRequest.Send(code, fields);
    if (status == Status::Ok)
        return gRequest.reply();
    // A status, note or barcode whose answer was lost may have been stored all the same; the record's
    // window then shows it as it now stands.
    showWhenStored();
    ShowServerError(status, code, window);
    return {};
}

void ShownRecord::showWhenStored() const {
    // Where the server can no longer say, the window reads the record all the same.
    const auto showAsStored = [kind = kind, id = id] {
        if (RecordWindow* shown = findEntityWindow(kind, id))
            shown->showAsStored();
    };
    gRequest.whenDoneAfterAll(
        nullptr, [showAsStored](const Reply&) { showAsStored(); }, showAsStored);
}

Rows ShownRecord::askRows(std::string_view code, Tag idTag, const Message& fields) const {
    const std::optional<Reply> reply = ask(code, fields);
    return reply ? reply->rows(idTag) : Rows();
}
