#pragma once

#include "booking/PatronNote.h"
#include "platform/Forms.h"

class Reply;

/// Shows a patron's notes, or the one pop-up note. Initialise it either way, then show it modally.
class frmPatronNotes : public Dialog {
public:
    frmPatronNotes();

    void Initialize(int patronId, const QString& patronName);
    void InitializePopup(const QString& patronName, const QString& popupNote);

private:
    void loadEvent() override;
    void LoadPatronNotes();
    void showChosenNote();

    std::optional<int> m_patronId; ///< None for a pop-up note.
    QList<PatronNote> m_notes;
    TextEdit& txtPatronName = control("txtPatronName", EditOptions{.readOnly = true});
    ComboBox& cboNoteType = control("cboNoteType");
    TextEdit& txtLastModified = control("txtLastModified", EditOptions{.readOnly = true});
    MemoEdit& txtNote = control("txtNote", MemoOptions{.lines = 8, .readOnly = true});
    Button& cmdClose = control("cmdClose", "&Close");
};

/// What `gWiring.showPatronNotes` does.
void showPatronNotesWindow(int patronId, const QString& patronName);

/// Shows the pop-up note that `reply` carries as "PPN", and answers whether there was one. With `toggleBusy`
/// the caller's wait state is left meanwhile.
bool ShowPatronPopupNote(const Reply& reply, const QString& patronName, bool toggleBusy = false);
