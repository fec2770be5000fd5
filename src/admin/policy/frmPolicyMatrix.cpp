#include "admin/policy/frmPolicyMatrix.h"

#include "clientlib/ServerRequest.h"
#include "common/FormWait.h"

namespace admin {
namespace {

enum EntryColumn { TypeColumn, PatronGroupColumn, SettingsColumn };

constexpr char kAll[] = "{All}";
constexpr int kAllId = 0;
constexpr int kKeyColumns = 2;

/// Empty where the list could not be read.
bool fillAfterAll(RecordGrid& choices, std::string_view code, const Message& request = {}) {
    choices.clearRows();
    choices.addRecord({}, kAllId);
    if (choices.appendList(code, request))
        return true;
    choices.clearRows();
    return false;
}

/// As a list reply has it: empty for all.
QString chosenName(const RecordGrid& choices) {
    return choices.currentId() == kAllId ? QString() : choices.currentText();
}

bool confirmChange(const QString& verb) {
    return askYesNo(verb + " a matrix will not change future bookings that have been made.\n"
                           "Do you want to continue?",
                    BoxIcon::None);
}

} // namespace

frmPolicyMatrix::frmPolicyMatrix() : GroupDialog("frmPolicyMatrix", "Policy Group Matrix Assignments", 77) {
    setTitleButtons({});
    for (const MatrixKind& each : kMatrixKinds) {
        const GridColumns columns{{.heading = each.typeHeading, .tag = "TR"},
                                  {.heading = "Patron Group", .tag = "PG"},
                                  {.heading = "Settings Name", .tag = "SR"}};
        auto& entries = makeControl<RecordGrid>(this, indexedName("vsf", tabMatrix.count()), columns, 6);
        entries.setWordForAll(kAll);
        entries.onRowChange(this, &frmPolicyMatrix::SetDelete);
        entries.onDoubleClick([this] { cmdEdit.click(); });
        m_lists.append(&entries);
        tabMatrix.add({{each.name, entries}});
    }
    vsfType.setWordForAll(kAll);
    vsfPatronGroup.setWordForAll(kAll);

    Column{
        groupNameLine("Group Name:"),
        Row{Grow(tabMatrix), ButtonColumn{cmdNew, cmdEdit, cmdDelete, cmdClose}},
        Group{fra,
              Row{Grow(Column{lblType, txtType, vsfType}),
                  Grow(Column{lblPatGroup, txtPatGroup, vsfPatronGroup}),
                  Grow(Column{"Settings:", vsfSettings})},
              Buttons{cmdSave, cmdCancel}},
    }
        .attachTo(this);
    txtType.setAccessibleName("Type");
    vsfType.setAccessibleName("Type");
    keepWidthWithout(fra);

    tabMatrix.onChange(this, &frmPolicyMatrix::SetDelete);
    cmdNew.onClick(this, &frmPolicyMatrix::newEntry);
    cmdEdit.onClick(this, &frmPolicyMatrix::editEntry);
    cmdDelete.onClick(this, &frmPolicyMatrix::deleteEntry);
    vsfSettings.onRowChange([this] { cmdSave.setEnabled(vsfSettings.hasCurrentRow()); });
    cmdSave.setEnabled(false);
    cmdSave.onClick([this] {
        m_state == State::Adding ? addEntry() : updateEntry();
        enter(State::Browsing);
    });
    cmdCancel.onClick([this] { enter(State::Browsing); });
    setDefaultButton(cmdSave);
}

void frmPolicyMatrix::loadGroup() {
    readGroup();
    for (RecordGrid* entries : std::as_const(m_lists))
        entries->reveal(1);
    enter(State::Browsing);
}

bool frmPolicyMatrix::readGroup() {
    // Once one list cannot be read, the rest are not asked for, so that the clerk is told once.
    bool read = true;
    for (int tab = 0; tab < m_lists.size(); ++tab) {
        RecordGrid& entries = *m_lists[tab];
        entries.clearRows();
        read = read && entries.appendList(kMatrixKinds.at(tab).listEntries, {{"ID", GroupID}});
        entries.fitColumns();
        entries.sortByName();
    }
    SetDelete();
    return read;
}

void frmPolicyMatrix::enter(State state) {
    using enum State;
    m_state = state;
    fra.setTitle(
        QStringLiteral("%1 %2 Matrix Assignments").arg(state == Adding ? "New" : "Edit", kind().name));
    showAll(state == Adding, vsfType, vsfPatronGroup);
    showAll(state == Editing, txtType, txtPatGroup);
    fra.setVisible(state != Browsing);
    enableAll(state == Browsing, tabMatrix, cmdNew, cmdClose);
    SetDelete();
    setCancelButton(state == Browsing ? cmdClose : cmdCancel);
    (state == Browsing ? vsf() : state == Adding ? vsfType : vsfSettings).setFocus();
}

void frmPolicyMatrix::SetDelete() {
    const bool hasEntry = m_state == State::Browsing && vsf().hasCurrentRow();
    cmdEdit.setEnabled(hasEntry);
    cmdDelete.setEnabled(hasEntry && vsf().currentId() != kFallbackId);
}

bool frmPolicyMatrix::SetupMatrixChoices(State state) {
    const WaitForm wait(this);
    vsfType.setHeading(0, kind().typeHeading);
    lblType.setText(kind().typeHeading + QString(":"));
    // A list that could not be read is read again next time; the first that fails ends the step.
    if (state == State::Adding && m_typesOf != &kind()) {
        m_typesOf = fillAfterAll(vsfType, kind().listTypes) ? &kind() : nullptr;
        if (m_typesOf == nullptr)
            return false;
    }
    if (m_settingsOf != &kind()) {
        m_settingsOf = vsfSettings.showList(kind().listSettings) ? &kind() : nullptr;
        if (m_settingsOf == nullptr)
            return false;
    }
    return state != State::Adding || !vsfPatronGroup.isEmpty() ||
           fillAfterAll(vsfPatronGroup, "LstPatGp", {{"CID", 0}});
}

void frmPolicyMatrix::newEntry() {
    if (!SetupMatrixChoices(State::Adding))
        return;
    for (RecordGrid* choices : {&vsfType, &vsfPatronGroup, &vsfSettings})
        choices->reveal(1);
    enter(State::Adding);
}

void frmPolicyMatrix::editEntry() {
    if (!SetupMatrixChoices(State::Editing))
        return;
    txtType.setText(vsf().currentText(TypeColumn));
    txtPatGroup.setText(vsf().currentText(PatronGroupColumn));
    enter(State::Editing);
    vsfSettings.reveal(vsfSettings.findRow(0, vsf().currentText(SettingsColumn)), 1);
}

void frmPolicyMatrix::addEntry() {
    const Message request{{"SR", vsfSettings.currentId()},
                          {"PR", GroupID},
                          {"TR", vsfType.currentId()},
                          {"PG", vsfPatronGroup.currentId()}};
    if (!send(kind().addEntry, request))
        return;
    const int id = gRequest.GetFieldLong("ID");
    vsf().addRecord(
        {{"TR", chosenName(vsfType)}, {"PG", chosenName(vsfPatronGroup)}, {"SR", vsfSettings.currentText()}},
        id);
    showSaved(id);
}

void frmPolicyMatrix::updateEntry() {
    const int id = vsf().currentId();
    if (!confirmChange("Changing") ||
        !send(kind().updateEntry, {{"SR", vsfSettings.currentId()}, {"ID", id}}))
        return;
    vsf().setText(vsf().currentRow(), SettingsColumn, vsfSettings.currentText());
    showSaved(id);
}

bool frmPolicyMatrix::send(std::string_view code, const Message& request) {
    const Status status = sendInWait(*this, code, request);
    if (status != Status::Ok)
        showSaveError(status, "A record already exists for that matrix entry.");
    return status == Status::Ok;
}

void frmPolicyMatrix::showSaved(int id) {
    vsf().fitColumns();
    vsf().sortAndReveal(id, kKeyColumns);
}

void frmPolicyMatrix::deleteEntry() {
    if (!confirmChange("Removing"))
        return;
    if (const Status status = sendInWait(*this, kind().removeEntry, {{"ID", vsf().currentId()}});
        status == Status::Ok)
        vsf().removeRow(vsf().currentRow());
    else
        tellFailure(status);
    enter(State::Browsing);
}

} // namespace admin
