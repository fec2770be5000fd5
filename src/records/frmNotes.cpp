#include "records/frmNotes.h"

#include "records/RecordHelp.h"

frmNotes::frmNotes() : Dialog("frmNotes", "Status Note") {
    Column{"Enter a note for this status.", txtNote, Buttons{cmdOK, cmdClear, cmdCancel}}.attachTo(this);
    setHelpContext(*this, HelpStatuses);
    txtNote.setAccessibleName("Note");
    setCancelButton(cmdCancel);
    txtNote.setText(gStatusNote);
    txtNote.selectAll();

    cmdClear.onClick([this] {
        txtNote.clear();
        txtNote.setFocus();
    });
    cmdOK.onClick([this] {
        gStatusNote = txtNote.text();
        accept();
    });
}
