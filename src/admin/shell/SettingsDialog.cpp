#include "admin/shell/SettingsDialog.h"

#include "admin/shell/Utility.h"
#include "clientlib/ServerRequest.h"

namespace admin {

SettingsDialog::SettingsDialog(const Design& design)
    : Dialog(design.name, design.title),
      txtName(makeControl<TextEdit>(this, design.nameBox, EditOptions{.maxLength = design.longestName})),
      m_design(design) {
    setHelpContext(*this, design.helpContext);
    txtName.onChange([this] { cmdSave.setEnabled(!txtName.isBlank()); });
    txtName.onGotFocus([this] { txtName.selectAll(); });
    cmdSave.setEnabled(false);
    cmdSave.onClick(this, &SettingsDialog::save);
    cmdCancel.onClick(this, &SettingsDialog::cancel);
    setDefaultButton(cmdSave);
    setCancelButton(cmdCancel);
}

void SettingsDialog::arrange(const LayoutItem& body, FieldTable fields) {
    m_fields = std::move(fields);
    Column{
        Fields{{m_design.nameLabel, txtName}},
        body,
        Buttons{cmdSave, cmdCancel},
    }
        .attachTo(this);
}

void SettingsDialog::loadEvent() {
    placeDialog(*this);
    Cancel = false;
    const bool exists = SettingsID != 0;
    if (exists || m_design.getsNewRecord) {
        if (const Status status = sendInWait(*this, m_design.get, {{"ID", SettingsID}});
            status != Status::Ok) {
            // Empty fields must not pass for the record's own, or Save would store them.
            tellFailure(status);
            return cancel();
        }
    }
    if (exists)
        txtName.setText(SettingsName);
    showRecord(exists ? gRequest.reply().fields : Message());
}

Message SettingsDialog::request() const {
    Message request = m_fields.values({{m_design.nameTag, txtName.trimmed()}});
    addToRequest(request);
    if (SettingsID != 0)
        request.add("ID", SettingsID);
    return request;
}

void SettingsDialog::save() {
    const bool exists = SettingsID != 0;
    const Status status = sendInWait(*this, exists ? m_design.update : m_design.add, request());
    if (status != Status::Ok) {
        showSaveError(status, "A record already exists with that " + m_design.nameInWarning + ".");
        return txtName.setFocus();
    }
    if (!exists)
        SettingsID = gRequest.GetFieldLong("ID");
    SettingsName = txtName.trimmed();
    accept();
}

void SettingsDialog::takeStored(const Settlement& write) {
    const bool holdsWhatWasSent = write.fields == request();
    if (SettingsID == 0)
        SettingsID = write.reply.fields.number("ID");
    SettingsName = write.fields.text(m_design.nameTag);
    m_stored = true;
    if (holdsWhatWasSent)
        accept();
}

void SettingsDialog::cancel() {
    Cancel = !m_stored;
    unload();
}

} // namespace admin
