#include "core/InventoryDelete.h"

#include "clientlib/ServerRequest.h"
#include "core/InventoryView.h"
#include "core/RecordWindow.h"
#include "core/ServerError.h"
#include "core/WaitState.h"
#include "platform/Boxes.h"

namespace {

struct Removal {
    std::string_view code;
    Tag idTag;
};

/// By RecordKind.
constexpr std::array<Removal, 4> kRemovals{
    {{"REMEQIP", "EID"}, {"REMGRP", "EID"}, {"REMROOM", "RID"}, {"REMMAINT", "MID"}}};
constexpr std::array kDeletableKinds{DeletableKind::Equipment, DeletableKind::Group, DeletableKind::Room};
static_assert(kRemovals[KindEquipment].code == "REMEQIP" && kRemovals[KindGroup].code == "REMGRP" &&
              kRemovals[KindRoom].code == "REMROOM" && kRemovals[KindMaintenance].code == "REMMAINT");
static_assert(kDeletableKinds[KindEquipment] == DeletableKind::Equipment &&
              kDeletableKinds[KindGroup] == DeletableKind::Group &&
              kDeletableKinds[KindRoom] == DeletableKind::Room);

void showDeleted(RecordKind kind, int id) {
    if (InventoryView* view = loadedInventoryView(kind))
        view->recordDeleted(id);
    // A piece may also stand among a group's members.
    if (InventoryView* groups = kind == KindEquipment ? loadedInventoryView(KindGroup) : nullptr)
        groups->recordDeleted(id);
}

} // namespace

Status VerifyDelete(RecordKind kind, int id) {
    return gRequest.Send("VERDELE", {{"VID", id}, {"VTY", kDeletableKinds.at(kind)}});
}

bool ConfirmDelete() {
    return askYesNo("Are you sure you want to DELETE this record?");
}

bool DeleteInventoryRecord(RecordKind kind, int id, const QString& caller) {
    if (!ConfirmDelete())
        return false;

    const WaitAll wait;
    const Removal& removal = kRemovals.at(kind);
    gRequest.SetField(removal.idTag, id);
    const bool deleted = sendOrShowError(removal.code, caller);
    // Deleted all the same, once the server says so, the lists and the record's window follow.
    gRequest.whenDoneAfterAll(nullptr, [kind, id](const Reply&) {
        showDeleted(kind, id);
        if (RecordWindow* window = findEntityWindow(kind, id))
            window->discard();
    });
    if (deleted)
        showDeleted(kind, id);
    return deleted;
}
