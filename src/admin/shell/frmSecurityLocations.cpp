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

bool frmSecurityLocations::loadLists() {
    const bool read = vsf.showList("LstMSLoc") && vsfProfiles.appendList("LstMSSecPro");
    vsf.fitColumn(CodeColumn);
    return read;
}

void frmSecurityLocations::editRecord() {
    if (!tickAssigned())
        return;
    txtName.setText(vsf.currentText(NameColumn));
    vsfProfiles.reveal(1);
    openFrame();
    vsfProfiles.setFocus();
}

bool frmSecurityLocations::tickAssigned() {
    // A failed read leaves the ticks as they were, and the caller shows no frame on them.
    if (!readList("LstMSLocA", {{"ID", vsf.currentId()}}))
        return false;
    for (const int row : vsfProfiles.checkedRows())
        vsfProfiles.setChecked(row, false);
    for (const Message& profile : gRequest.Rows("ID"))
        vsfProfiles.setChecked(vsfProfiles.findRowWithData(profile.number("ID")), true);
    return true;
}

void frmSecurityLocations::showOpenAsStored(const Settlement& /*write*/, bool /*sentIt*/) {
    if (!tickAssigned())
        closeFrame();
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
