#include "records/NotesTab.h"

#include "clientlib/ClientUtility.h"
#include "clientlib/ServerRequest.h"
#include "core/FormUtilities.h"
#include "core/WaitState.h"

namespace {

struct NoteCodes {
    std::string_view list, read, save, remove;
    Tag typeId, typeName;
};

const NoteCodes& codesOf(const ShownRecord& record) {
    static constexpr NoteCodes kRoom{"GETRNS", "GETRN", "AURNOTE", "REMRN", "RNID", "RNTY"};
    static constexpr NoteCodes kEquipment{"GETEGNS", "GETEGN", "AUEGNOTE", "REMEGN", "ENID", "ENTY"};
    return record.kind == KindRoom ? kRoom : kEquipment;
}

} // namespace

NotesTab::NotesTab(const ShownRecord& record) : RecordTab(record) {
    Column{
        Row{"Note Type:", cboType, Stretch{}},
        Grow{txtNote},
        Row{"Updated:", dtNOTE_UP_DATE, "Name:", txtOPNAME, Stretch{}, cmdSaveNote, cmdUndoNote,
            cmdRemoveNote},
    }
        .attachTo(this);
    txtNote.setAccessibleName("Note");
    cboType.setIndex(cboType.add(kNoneText, 0));

    cboType.onChange(this, &NotesTab::showNote);
    txtNote.onChange(this, &NotesTab::textChanged);
    cmdSaveNote.onClick(this, &NotesTab::save);
    cmdUndoNote.onClick(this, &NotesTab::showNote);
    cmdRemoveNote.onClick(this, &NotesTab::remove);
}

void NotesTab::updateCommands() {
    const bool hasType = cboType.id() != 0;
    cboType.setEnabled(m_record.isSaved());
    txtNote.setEnabled(hasType && m_record.isSaved() &&
                       (m_record.mayUpdate() || m_record.kind == KindEquipment));
    txtNote.setReadOnly(!m_record.mayChange());
    enableAll(m_changed, cmdSaveNote, cmdUndoNote);
    cmdRemoveNote.setEnabled(m_isStored && m_record.mayChange());
}

Message NotesTab::requestFor(int typeId) const {
    return m_record.request({{codesOf(m_record).typeId, typeId}});
}

void NotesTab::buildTypes(int typeId) {
    const WaitAll wait;
    const NoteCodes& codes = codesOf(m_record);
    cboType.clear();
    cboType.add(kNoneText, 0);
    for (const Message& type : m_record.askRows(codes.list, codes.typeId, m_record.request())) {
        const int id = type.number(codes.typeId);
        m_typeNames[id] = type.text(codes.typeName);
        cboType.add(m_typeNames[id] + (type.flag("NX") ? " +" : ""), id);
        if (typeId == 0 && type.flag("NX"))
            typeId = id;
    }
    if (!cboType.selectId(typeId))
        cboType.setIndex(0);
}

void NotesTab::refresh() {
    if (isLoaded() && !m_changed)
        buildTypes();
}

void NotesTab::showNote() {
    std::optional<Reply> stored;
    if (cboType.id() != 0) {
        const WaitAll wait;
        stored = m_record.ask(codesOf(m_record).read, requestFor(cboType.id()));
    }
    const Message note = stored ? stored->fields : Message();
    txtNote.setText(note.text("MNO"));
    dtNOTE_UP_DATE.setText(ClientUtility::FormatDate(note.text("UDT")));
    txtOPNAME.setText(note.text("ON"));
    m_isStored = stored.has_value();
    m_changed = false;
    updateCommands();
}

void NotesTab::textChanged() {
    m_changed = cboType.id() != 0 && m_record.mayChange();
    updateCommands();
}

bool NotesTab::save() {
    const int typeId = cboType.id();
    const WaitAll wait;
    if (typeId == 0 || !m_record.ask(codesOf(m_record).save, requestFor(typeId).add("MNO", txtNote.text())))
        return false;
    buildTypes(typeId);
    return true;
}

void NotesTab::remove() {
    if (!askYesNo("Are you sure you want to DELETE this note?"))
        return;
    const WaitAll wait;
    m_record.ask(codesOf(m_record).remove, requestFor(cboType.id()));
    buildTypes();
}

QList<RecordNote> NotesTab::storedNotes() {
    loadOnce();
    QList<RecordNote> notes;
    for (int index = 1; index < cboType.count(); ++index) {
        const int typeId = cboType.idAt(index);
        m_record.ask(codesOf(m_record).read, requestFor(typeId));
        if (gRequest.reply().status != Status::NothingFound)
            notes.append({m_typeNames[typeId], gRequest.GetField("MNO")});
    }
    return notes;
}
