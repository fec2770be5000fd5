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

void frmSecurityOperators::loadLists() {
    vsfProfiles.addRow({"<none>"}, kNoProfile);
    vsfProfiles.appendList("LstMSSecPro");

    vsf.appendList("LstMSOper", {}, "OI", "PI");
    for (const int row : vsf.rows()) {
        if (const int profile = vsfProfiles.findRowWithData(vsf.rowId(row)))
            vsf.setText(row, ProfileColumn, vsfProfiles.text(profile));
    }
    vsf.sortByName();
    vsf.reveal(1);
    vsf.fitColumn(IdColumn);
    vsf.fitColumn(NameColumn);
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

void frmSecurityOperators::save() {
    const int held = vsf.currentId();
    const int chosen = vsfProfiles.currentId();
    Message request{{"OI", txtID.text()}};
    if (chosen != kNoProfile)
        request.add("ID", chosen);
    const char* code = held == kNoProfile ? "AddMSOper" : chosen == kNoProfile ? "DelMSOper" : "UpdMSOper";

    const Status status = sendInWait(code, request);
    if (status == Status::Ok) {
        vsf.setText(vsf.currentRow(), ProfileColumn, vsfProfiles.currentText());
        vsf.setRowData(vsf.currentRow(), chosen);
        closeFrame();
    } else if (status == Status::DatabaseError || status == Status::DuplicateName) {
        showSaveError(status, "A record already exists for that Operator.");
        vsfProfiles.setFocus();
    }
}

} // namespace admin
