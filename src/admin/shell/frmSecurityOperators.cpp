#include "admin/shell/frmSecurityOperators.h"

namespace admin {
namespace {

enum OperatorColumn { IdColumn, NameColumn, ProfileColumn };

constexpr int kNoProfile = 0;

} // namespace

frmSecurityOperators::frmSecurityOperators()
    : ChildWindow("frmSecurityOperators", "Operators", "Change Operator Assignment") {
    arrange(vsf, ButtonColumn{cmdEdit},
            Column{
                Fields{{"Operator ID:", txtID}, {"Operator Name:", txtName}},
                Row{Grow(vsfProfiles), ButtonColumn{cmdSave, cmdCancel}},
            });
    watch(vsf);
    vsfProfiles.onRowChange(this, &frmSecurityOperators::enableSave);
    cmdSave.onClick(this, &frmSecurityOperators::save);
    cmdCancel.onClick([this] { closeFrame(); });
    setDefaultButton(cmdSave);
    setCancelButton(cmdCancel);
}

bool frmSecurityOperators::loadLists() {
    // Without the profiles, the operators' would have no names.
    vsfProfiles.addRow({"<none>"}, kNoProfile);
    if (!vsfProfiles.appendList("LstMSSecPro") || !vsf.appendList("LstMSOper", {}, "OI", "PI"))
        return false;
    for (const int row : vsf.rows()) {
        if (const int profile = vsfProfiles.findRowWithData(vsf.rowId(row)))
            vsf.setText(row, ProfileColumn, vsfProfiles.text(profile));
    }
    vsf.sortByName();
    vsf.reveal(1);
    vsf.fitColumn(IdColumn);
    vsf.fitColumn(NameColumn);
    return true;
}

void frmSecurityOperators::editRecord() {
    txtID.setText(vsf.currentText(IdColumn));
    txtName.setText(vsf.currentText(NameColumn));
    vsfProfiles.setCurrentRow(vsfProfiles.findRowWithData(vsf.currentId()));
    enableSave();
    openFrame();
    vsfProfiles.setFocus();
}

void frmSecurityOperators::enableSave() {
    cmdSave.setEnabled(vsfProfiles.hasCurrentRow() && vsfProfiles.currentId() != vsf.currentId());
}

std::pair<std::string_view, Message> frmSecurityOperators::request() const {
    const int held = vsf.currentId();
    const int chosen = vsfProfiles.currentId();
    Message request{{"OI", txtID.text()}};
    if (chosen != kNoProfile)
        request.add("ID", chosen);
    return {held == kNoProfile ? "AddMSOper" : chosen == kNoProfile ? "DelMSOper" : "UpdMSOper", request};
}

void frmSecurityOperators::save() {
    const auto [code, request] = this->request();
    const Status status = sendInWait(*this, code, request);
    if (status == Status::Ok) {
        vsf.setText(vsf.currentRow(), ProfileColumn, vsfProfiles.currentText());
        vsf.setRowData(vsf.currentRow(), vsfProfiles.currentId());
        closeFrame();
    } else {
        showSaveError(status, "A record already exists for that Operator.");
        vsfProfiles.setFocus();
    }
}

void frmSecurityOperators::showOpenAsStored(const Settlement& write, bool sentIt) {
    // The list now holds the operator's stored profile, so the same choice would be saved again.
    if (sentIt && write.fields.text("OI") == txtID.text())
        return closeFrame();
    enableSave();
}

} // namespace admin
