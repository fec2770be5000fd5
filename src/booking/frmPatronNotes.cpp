#include "booking/frmPatronNotes.h"

#include "booking/BookingHelp.h"
#include "booking/DialogIcon.h"
#include "clientlib/ServerRequest.h"
#include "common/FormWait.h"
#include "core/ServerError.h"
#include "core/WaitState.h"

frmPatronNotes::frmPatronNotes() : Dialog("frmPatronNotes", "Notes") {
    setTitleButtons({});
    Column{
        Row{dialogIcon("view-pim-notes"), Grow(Fields{{"Patron Name:", txtPatronName},
                                                      {"Note &Type:", cboNoteType},
                                                      {"Last Modified:", txtLastModified}})},
        txtNote,
        Buttons{cmdClose},
    }
        .attachTo(this);
    txtNote.setAccessibleName("Note");
    setStartSize(fromTwips(6600, 4500));
    setDefaultButton(cmdClose);
    setCancelButton(cmdClose);
    setHelpContext(*this, HelpPatronNotes);
    cboNoteType.onChange(this, &frmPatronNotes::showChosenNote);
}

void frmPatronNotes::Initialize(int patronId, const QString& patronName) {
    m_patronId = patronId;
    txtPatronName.setText(patronName);
}

void frmPatronNotes::InitializePopup(const QString& patronName, const QString& popupNote) {
    txtPatronName.setText(patronName);
    txtNote.setText(popupNote);
}

void frmPatronNotes::loadEvent() {
    showAll(m_patronId.has_value(), cboNoteType, txtLastModified);
    if (!m_patronId)
        return cmdClose.setFocus();
    LoadPatronNotes();
    cboNoteType.setFocus();
}

void frmPatronNotes::LoadPatronNotes() {
    const WaitForm wait(this);
    gRequest.SetField("PI", *m_patronId);
    if (!sendOrShowError("PATNOTES", objectName()))
        return;
    for (const Message& row : gRequest.Rows("NI")) {
        const PatronNote& note = m_notes.emplaceBack(PatronNote::LoadFromResponse(row));
        cboNoteType.add(note.typeDescription, note.id);
    }
    cboNoteType.setIndex(0);
}

void frmPatronNotes::showChosenNote() {
    if (!cboNoteType.hasSelection())
        return;
    const PatronNote& note = m_notes[cboNoteType.index()];
    txtLastModified.setText(note.lastModified());
    txtNote.setText(note.text);
}

void showPatronNotesWindow(int patronId, const QString& patronName) {
    frmPatronNotes window;
    window.Initialize(patronId, patronName);
    window.showModal();
}

bool ShowPatronPopupNote(const Reply& reply, const QString& patronName, bool toggleBusy) {
    const QString note = reply.fields.text("PPN");
    if (note.trimmed().isEmpty())
        return false;
    if (toggleBusy)
        EndWaitAll();
    frmPatronNotes window;
    window.InitializePopup(patronName, note);
    window.showModal();
    if (toggleBusy)
        BeginWaitAll();
    return true;
}
