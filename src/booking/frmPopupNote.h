#pragma once

#include "platform/Forms.h"
#include "protocol/PopupNotes.h"
#include "protocol/Transport.h"

/// Shows the note that a room or a piece of equipment keeps for an occasion.
class frmPopupNote : public Dialog {
public:
    frmPopupNote(const QString& title, const QString& note);

private:
    MemoEdit& txtNote = control("txtNote", MemoOptions{.lines = 8, .readOnly = true});
    Button& cmdOK = control("cmdOK", "&OK");
};

/// Shows the note modally, unless it is blank.
void showPopupNote(const QString& title, const QString& note);

/// Fetches a room's, piece's or group's note and shows it. False when the server fails, which the caller
/// then reports in its own words.
bool fetchPopupNote(NoteOwner owner, int id, NoteOccasion occasion, const QString& title);

/// The "Schedule Popup Note" of what has just been put into a booking. A failure is reported.
void showScheduleNote(NoteOwner owner, int id, const QString& name);
/// What `fetchPopupNote` reads, which may be asked ahead.
Transaction popupNoteRead(NoteOwner owner, int id, NoteOccasion occasion);
