#pragma once

#include "platform/Forms.h"

/// The note last given to a status, which the next one starts from.
inline QString gStatusNote;

/// Asks for the note of a status that is being applied. OK leaves it in `gStatusNote`.
class frmNotes : public Dialog {
public:
    frmNotes();

    MemoEdit& txtNote = control("txtNote", MemoOptions{.maxLength = 100});
    Button& cmdOK = control("cmdOK", "&OK");
    Button& cmdClear = control("cmdClear", "C&lear");
    Button& cmdCancel = control("cmdCancel", "&Cancel");
};
