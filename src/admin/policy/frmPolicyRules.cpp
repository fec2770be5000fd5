#include "admin/policy/frmPolicyRules.h"

#include "clientlib/ServerRequest.h"

namespace admin {
namespace {

constexpr int kListTwips = 5895;
constexpr int kDefaultRule = 0;
constexpr int kRowsAboveNewRule = 2;

} // namespace

frmPolicyRules::frmPolicyRules() : GroupDialog("frmPolicyRules", "Policy Group Rules", 78) {
    QList<LayoutItem> parts{Row{Grow(tabMatrix), ButtonColumn{cmdNew, cmdEdit, cmdDelete, cmdClose}}};
    for (int tab = 0; tab < std::ssize(kRuleKinds); ++tab) {
        const RulePage& added = m_pages.emplace_back(this, tab);
        tabMatrix.add({{added.kind.tab, added.vsf}});
        parts << added.chooser() << added.editor();
        addHandlers(added);
    }
    Column(parts).attachTo(this);
    tabMatrix.setMinimumWidth(fromTwips(kListTwips));
    // Choosing a patron group is as wide as the step that follows it.
    m_pages.front().fraNew.setMinimumWidth(m_pages.front().fraRules.sizeHint().width());
    for (const RulePage& each : m_pages)
        showAll(false, each.fraNew, each.fraRules);
    // The tallest frame, for which room is left below the dialog.
    m_pages.front().fraRules.show();

    tabMatrix.onChange(this, &frmPolicyRules::enableListButtons);
    cmdNew.onClick(this, &frmPolicyRules::newRule);
    cmdEdit.onClick(this, &frmPolicyRules::editRule);
    cmdDelete.onClick(this, &frmPolicyRules::deleteRule);
}

void frmPolicyRules::addHandlers(const RulePage& page) {
    page.vsf.onRowChange(this, &frmPolicyRules::enableListButtons);
    page.vsf.onDoubleClick([this] { cmdEdit.click(); });
    page.vsfAdd.onDoubleClick(this, &frmPolicyRules::next);
    page.cmdNext.onClick(this, &frmPolicyRules::next);
    page.cmdBack.onClick([this] { enter(State::Choosing); });
    page.cmdFinish.onClick(this, &frmPolicyRules::finish);
    page.cmdSave.onClick(this, &frmPolicyRules::save);
    for (Button* cancel : {&page.cmdAddCancel, &page.cmdCancel})
        cancel->onClick([this] { enter(State::Browsing); });
}

void frmPolicyRules::CreateDefaultRules(int NewPolicyGroupId) {
    GroupID = NewPolicyGroupId;
    for (const RulePage& each : m_pages) {
        each.fields.ResetRuleFields();
        sendOrWarn(each.kind.add, each.fields.values(key(kDefaultRule)), "add", each.kind.defaultRowText());
    }
}

void frmPolicyRules::loadGroup() {
    setWindowTitle(windowTitle() + " - " + GroupName);
    readGroup();
    for (const RulePage& each : m_pages)
        each.vsf.reveal(1);
    enter(State::Browsing);
}

bool frmPolicyRules::readGroup() {
    // Once one list cannot be read, the rest are not asked for, so that the clerk is told once.
    bool read = true;
    for (const RulePage& each : m_pages) {
        each.vsf.clearRows();
        read = read && each.vsf.appendList(each.kind.list, {{"ID", GroupID}});
        if (const int row = each.vsf.findRowWithData(kDefaultRule)) {
            each.vsf.setText(row, 0, each.kind.defaultRowText());
            each.vsf.moveRow(row, 1);
        }
    }
    enableListButtons();
    return read;
}

void frmPolicyRules::enter(State state) {
    using enum State;
    m_state = state;
    enableAll(state == Browsing, tabMatrix, cmdNew, cmdClose);
    enableListButtons();

    const RulePage& shown = page();
    shown.fraNew.setVisible(state == Choosing);
    shown.fraRules.setVisible(state == Adding || state == Editing);
    showAll(state == Adding, shown.cmdBack, shown.cmdFinish);
    shown.cmdSave.setVisible(state == Editing);

    if (state == Browsing) {
        setDefaultButton(nullptr);
        setCancelButton(cmdClose);
        shown.vsf.setFocus();
    } else if (state == Choosing) {
        setDefaultButton(shown.cmdNext);
        setCancelButton(shown.cmdAddCancel);
        shown.vsfAdd.setFocus();
    } else {
        setDefaultButton(state == Adding ? shown.cmdFinish : shown.cmdSave);
        setCancelButton(shown.cmdCancel);
        shown.fields.FocusFirstRuleField();
    }
}

void frmPolicyRules::enableListButtons() {
    const bool hasRule = m_state == State::Browsing && page().vsf.hasCurrentRow();
    cmdEdit.setEnabled(hasRule);
    cmdDelete.setEnabled(hasRule && page().vsf.currentId() != kDefaultRule);
}

void frmPolicyRules::newRule() {
    if (!showList(page().vsfAdd, page().kind.available, {{"PI", GroupID}}))
        return;
    page().cmdNext.setEnabled(!page().vsfAdd.isEmpty());
    enter(State::Choosing);
}

void frmPolicyRules::next() {
    page().txtAdd.setText(page().vsfAdd.currentText());
    page().fields.ResetRuleFields();
    enter(State::Adding);
}

void frmPolicyRules::editRule() {
    if (!getRecord(page().kind.get, key(page().vsf.currentId())))
        return;
    page().txtAdd.setText(page().vsf.currentText());
    page().fields.showRule(gRequest.reply().fields);
    enter(State::Editing);
}

void frmPolicyRules::finish() {
    const int id = page().vsfAdd.currentId();
    const QString name = page().vsfAdd.currentText();
    if (sendOrWarn(page().kind.add, page().fields.values(key(id)), "add", name)) {
        page().vsf.addRow({name}, id);
        page().vsf.sortAndReveal(id, 1, kRowsAboveNewRule);
    }
    enter(State::Browsing);
}

void frmPolicyRules::save() {
    const RecordGrid& rules = page().vsf;
    sendOrWarn(page().kind.update, page().fields.values(key(rules.currentId())), "update",
               rules.currentText());
    enter(State::Browsing);
}

void frmPolicyRules::deleteRule() {
    RecordGrid& rules = page().vsf;
    if (!ConfirmDelete(page().kind.tab, rules.currentText()))
        return;
    if (sendOrWarn(page().kind.remove, key(rules.currentId()), "delete", rules.currentText()))
        rules.removeRow(rules.currentRow());
    enter(State::Browsing);
}

bool frmPolicyRules::sendOrWarn(std::string_view code, const Message& request, const QString& verb,
                                const QString& name) {
    const Status status = sendInWait(*this, code, request);
    if (status != Status::Ok)
        tellFailure(status, "Could not " + verb + " \"" + name + "\"");
    return status == Status::Ok;
}

} // namespace admin
