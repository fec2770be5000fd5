#include "admin/shell/frmSecurityLocations.h"

#include "clientlib/ServerRequest.h"

namespace admin {
namespace {

enum LocationColumn { NameColumn, CodeColumn, CountColumn };

} // namespace

frmSecurityLocations::frmSecurityLocations()
    : ChildWindow("frmSecurityLocations", "Locations", "Change Location Assignments") {
    arrange(vsf, ButtonColumn{cmdEdit},
            Column{
                Fields{{"Location Name:", txtName}},
                Row{Grow(vsfProfiles), ButtonColumn{cmdClose}},
            });
    watch(vsf);
    vsfProfiles.onCheckRequest(this, &frmSecurityLocations::toggleProfile);
    cmdClose.onClick([this] { closeFrame(); });
    setDefaultButton(cmdClose);
    setCancelButton(cmdClose);
}

void frmSecurityLocations::loadLists() {
    vsf.showList("LstMSLoc");
    vsf.fitColumn(CodeColumn);
    vsfProfiles.appendList("LstMSSecPro");
}

void frmSecurityLocations::editRecord() {
    txtName.setText(vsf.currentText(NameColumn));
    tickAssigned();
    vsfProfiles.reveal(1);
    openFrame();
    vsfProfiles.setFocus();
}

void frmSecurityLocations::tickAssigned() {
    for (const int row : vsfProfiles.checkedRows())
        vsfProfiles.setChecked(row, false);
    gRequest.Send("LstMSLocA", {{"ID", vsf.currentId()}});
    for (const Message& profile : gRequest.Rows("ID"))
        vsfProfiles.setChecked(vsfProfiles.findRowWithData(profile.number("ID")), true);
}

void frmSecurityLocations::showOpenAsStored(const Settlement& /*write*/, bool /*sentIt*/) {
    tickAssigned();
}

void frmSecurityLocations::toggleProfile(int row) {
    vsfProfiles.setCurrentRow(row);
    const bool assign = !vsfProfiles.isChecked(row);
    const Message request{{"LI", vsf.currentId()}, {"PI", vsfProfiles.rowId(row)}};
    if (const Status status = sendInWait(*this, assign ? "AddMSLoc" : "DelMSLoc", request);
        status != Status::Ok)
        return tellFailure(status);
    vsfProfiles.setChecked(row, assign);
    const int count = vsf.currentNumber(CountColumn) + (assign ? 1 : -1);
    vsf.setText(vsf.currentRow(), CountColumn, QString::number(count));
}

} // namespace admin
