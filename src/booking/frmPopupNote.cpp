#include "booking/frmPopupNote.h"

#include "booking/BookingHelp.h"
#include "booking/DialogIcon.h"
#include "booking/SendWaiting.h"

frmPopupNote::frmPopupNote(const QString& title, const QString& note) : Dialog("frmPopupNote", title) {
    Column{Row{dialogIcon("view-pim-notes"), txtNote}, Buttons{cmdOK}}.attachTo(this);
    setHelpContext(*this, HelpPatronNotes);
    txtNote.setAccessibleName("Note");
    setStartSize(fromTwips(7800, 3300));
    setDefaultButton(cmdOK);
    setCancelButton(cmdOK);
    txtNote.setText(note);
    cmdOK.setFocus();
}

void showPopupNote(const QString& title, const QString& note) {
    if (!note.trimmed().isEmpty())
        frmPopupNote(title, note).showModal();
}

bool fetchPopupNote(NoteOwner owner, int id, NoteOccasion occasion, const QString& title) {
    const Transaction read = popupNoteRead(owner, id, occasion);
    if (sendWaiting(read.code, read.fields) != Status::Ok)
        return false;
    showPopupNote(title, gRequest.GetField("PMSG"));
    return true;
}

Transaction popupNoteRead(NoteOwner owner, int id, NoteOccasion occasion) {
    return {"GETPMSG", {{"PWHI", owner}, {"PTYP", occasion}, {"PWID", id}}};
}

void showScheduleNote(NoteOwner owner, int id, const QString& name) {
    if (!fetchPopupNote(owner, id, NoteOccasion::Schedule, "Schedule Popup Note:  " + name))
        showInformation(QString("An error occurred while retreiving the booking note for the selected %1.")
                            .arg(owner == NoteOwner::Room ? "room" : "equipment"));
}
