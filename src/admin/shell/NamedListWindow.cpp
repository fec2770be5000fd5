#include "admin/shell/NamedListWindow.h"

namespace admin {

NamedListWindow::NamedListWindow(const Design& design)
    : ListWindow(design.name, design.title, design.frameCaption),
      txtName(makeControl<TextEdit>(this, design.nameBox, EditOptions{.readOnly = true})),
      related(makeControl<RecordGrid>(this, design.relatedGrid, design.relatedColumns, 4)) {
    cmdSetting.onClick([this] { editSettings(); });
    cmdClose.onClick(this, &NamedListWindow::closeRecord);
    setCancelButton(cmdClose);
}

void NamedListWindow::newRecord() {
    m_openId = 0;
    openFrameFor("New");
    txtName.setFocus();
    if (!editSettings())
        return closeFrame();
    recordCreated();
    // A save whose answer was lost, taken by the dialog once it proved done, has had the list read again.
    if (list().findRowWithData(m_openId) == 0)
        list().addRow({txtName.text()}, m_openId);
    list().sortAndReveal(m_openId);
}

void NamedListWindow::editRecord() {
    {
        const WaitMain wait;
        m_openId = list().currentId();
        txtName.setText(list().currentText());
        loadRelated();
    }
    openFrameFor("Edit");
    cmdSetting.setFocus();
}

bool NamedListWindow::editSettings() {
    const std::unique_ptr<SettingsDialog> dialog = settingsDialog();
    dialog->SettingsID = m_openId;
    dialog->SettingsName = txtName.text();
    dialog->showModal();
    if (dialog->Cancel)
        return false;
    m_openId = dialog->SettingsID;
    txtName.setText(dialog->SettingsName);
    return true;
}

void NamedListWindow::showOpenAsStored(const Settlement& /*write*/, bool /*sentIt*/) {
    // A new record that is not yet saved has nothing related to it, and nothing to read.
    if (m_openId != 0)
        loadRelated();
}

void NamedListWindow::closeRecord() {
    list().setText(list().findRowWithData(m_openId), 0, txtName.text());
    list().sortAndReveal(m_openId);
    txtName.clear();
    related.clearRows();
    closeFrame();
}

} // namespace admin
