#pragma once

#include "printing/RecordSheet.h"
#include "records/RecordTab.h"

/// The notes of a room, a piece or a group: at most one of each note type.
class NotesTab : public RecordTab {
public:
    explicit NotesTab(const ShownRecord& record);

    bool isChanged() const { return m_changed; }
    /// False when the server refused, and the typed text is then still there.
    bool save();
    /// Lists the note types again, unless that would throw typed text away.
    void refresh();
    /// The stored notes, in the order of their types.
    QList<RecordNote> storedNotes();

    void updateCommands() override;

    ComboBox& cboType = control(m_record.kind == KindRoom ? "cboROOM_NOTE_TYPE" : "cboEQUIP_NOTE_TYPE",
                                ListOptions{.chars = 28});
    MemoEdit& txtNote =
        control(m_record.kind == KindRoom ? "txtROOM_NOTE" : "txtEQUIP_NOTE", MemoOptions{.maxLength = 2000});
    TextEdit& dtNOTE_UP_DATE = control("dtNOTE_UP_DATE", EditOptions{.chars = 12, .readOnly = true});
    TextEdit& txtOPNAME = control("txtOPNAME", EditOptions{.chars = 16, .readOnly = true});
    Button& cmdSaveNote = control("cmdSaveNote", "&Save");
    Button& cmdUndoNote = control("cmdUndoNote", "&Undo");
    Button& cmdRemoveNote = control("cmdRemoveNote", "&Remove");

private:
    void load() override { buildTypes(); }
    /// Selects the type with this id or, without one, the first that has a note.
    void buildTypes(int typeId = 0);
    void showNote();
    void textChanged();
    void remove();
    Message requestFor(int typeId) const;

    QMap<int, QString> m_typeNames;
    bool m_changed = false;
    bool m_isStored = false;
};
