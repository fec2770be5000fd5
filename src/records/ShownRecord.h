#pragma once

#include "core/RecordKind.h"
#include "protocol/Reply.h"

#include <optional>

/// The record that an inventory window shows, as its tabs and dialogs know it, and what the operator
/// may do with it.
struct ShownRecord {
    enum State { New, Copy, Saved };

    bool isSaved() const { return state == Saved; }

    // The operator's rights to records of this kind.
    bool mayAdd() const;
    bool mayUpdate() const;
    bool mayDelete() const;

    /// Whether the fields of the Details tab take input.
    bool isEditable() const { return state == New || mayUpdate(); }
    /// Whether what is stored at once may be changed: statuses, barcodes, notes and members. In a copy
    /// these are still its source's.
    bool mayChange() const { return isSaved() && mayUpdate(); }

    /// "RID", "EID" or "MID".
    Tag idTag() const;
    /// A request that names the record and goes on with `fields`.
    Message request(const Message& fields = {}) const;

    /// Sends a request on behalf of the window. A refusal is shown, and answers nothing.
    std::optional<Reply> ask(std::string_view code, const Message& fields = {}) const;
    /// Once the server says that the write that `gRequest` has just left without an answer was done, or
    /// can no longer say, the record's window shows the record as it now stands. `ask` does this for
    /// every write.
    void showWhenStored() const;
    /// The rows of the reply's group `idTag`; none after a refusal, which is shown.
    Rows askRows(std::string_view code, Tag idTag, const Message& fields = {}) const;

    RecordKind kind = KindEquipment;
    QString window; ///< The name under which errors are reported.
    State state = New;
    int id = 0; ///< For a copy, its source's.
};
