#include "mainwindow/StaffView.h"

#include "booking/PatronLookup.h"
#include "clientlib/ServerRequest.h"
#include "core/ServerError.h"
#include "core/Staff.h"
#include "core/WaitState.h"
#include "core/Wiring.h"
#include "desk/DeskRequests.h"

namespace {

constexpr int kStaffHelp = 1093;

} // namespace

StaffView::StaffView(Picker pickStaff) : m_pickStaff(std::move(pickStaff)) {
    Column{
        Grow(faStaff),
        Buttons{cmdStaffAdd, cmdStaffDelete, cmdActivate, cmdDeactivate, Stretch()},
        Group(fraStaffDetails,
              Row{cmdStaff, txtStaff, cmdStaffCheck, chkStaffActive, Stretch(), cmdOK, cmdCancel}),
    }
        .attachTo(this);
    setHelpContext(*this, kStaffHelp);
    faStaff.setAccessibleName("Staff");
    txtStaff.setAccessibleName("Staff name or barcode");
    txtStaff.setButtonAction("Patron counters");
    cmdStaffCheck.setToolTip("Check Barcode");
    faStaff.setMultiSelect(true);
    fillStaffGrid(faStaff);
    fraStaffDetails.hide();
    enableCommands();

    faStaff.onSelectionChange(this, &StaffView::enableCommands);
    cmdStaffAdd.onClick([this] { showDetails(true); });
    cmdStaffDelete.onClick(this, &StaffView::deleteSelected);
    cmdActivate.onClick([this] { setActive(true); });
    cmdDeactivate.onClick([this] { setActive(false); });

    cmdStaff.onClick(this, &StaffView::pickPatron);
    txtStaff.onChange([this] {
        m_chosenId = 0;
        enableCommands();
    });
    txtStaff.onEnter(this, &StaffView::checkBarcode);
    txtStaff.onButton([this] { ShowPatronCounters(m_chosenId); });
    cmdStaffCheck.onClick(this, &StaffView::checkBarcode);
    cmdOK.onClick(this, &StaffView::addChosen);
    cmdCancel.onClick([this] { showDetails(false); });
}

void StaffView::focusInput() {
    if (fraStaffDetails.isHidden())
        faStaff.setFocus();
    else
        txtStaff.setFocus();
}

void StaffView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && !fraStaffDetails.isHidden())
        cmdCancel.click();
    else
        View::keyPressEvent(event);
}

void StaffView::enableCommands() {
    const bool listing = fraStaffDetails.isHidden();
    enableAll(listing, faStaff, cmdStaffAdd);
    enableAll(listing && !faStaff.selectedRows().isEmpty(), cmdStaffDelete, cmdActivate, cmdDeactivate);
    cmdStaffCheck.setEnabled(!txtStaff.isBlank());
    txtStaff.enableButton(m_chosenId != 0);
    cmdOK.setEnabled(m_chosenId != 0);
}

void StaffView::showDetails(bool shown) {
    fraStaffDetails.setVisible(shown);
    txtStaff.clear();
    m_chosenId = 0;
    enableCommands();
    focusInput();
}

void StaffView::choosePatron(int id, const QString& name) {
    // Writing the name forgets the patron chosen before.
    txtStaff.setText(name);
    m_chosenId = id;
    enableCommands();
    cmdOK.setFocus();
}

void StaffView::pickPatron() {
    if (const std::optional<IdNameBean> patron = m_pickStaff())
        choosePatron(patron->Id, patron->Name);
}

void StaffView::checkBarcode() {
    if (txtStaff.isBlank())
        return;
    if (const PatronResult found = findPatronByBarcode(txtStaff.trimmed(), PatronRole::Staff))
        choosePatron(found.patron.id, found.patron.name);
}

void StaffView::addChosen() {
    if (faStaff.findRow(0, QString::number(m_chosenId)) == 0) {
        gRequest.SetField("PID", m_chosenId);
        gRequest.SetField("PSTS", chkStaffActive.isChecked());
        sendChange("ADDOP");
    }
    showDetails(false);
}

void StaffView::setActive(bool active) {
    if (!active && !ConfirmStaffChange(faStaff, StaffChange::Deactivate))
        return;
    WriteSelectedStaffTags(faStaff);
    gRequest.SetField("PSTS", active);
    sendChange("UPDOPS");
}

void StaffView::deleteSelected() {
    if (!askYesNo("Are you sure you wish to delete the selected staff?") ||
        !ConfirmStaffChange(faStaff, StaffChange::Delete))
        return;
    WriteSelectedStaffTags(faStaff);
    sendChange("DELOPS");
}

void StaffView::sendChange(std::string_view code) {
    const WaitAll wait;
    sendOrShowError(code, kMainWindowName);
    // Done all the same, once the server says so, the list shows it; where it can no longer say, the
    // list is read again all the same.
    const auto showStored = [this] {
        LoadStaffList();
        fillStaffGrid(faStaff);
        enableCommands();
    };
    gRequest.whenDoneAfterAll(
        this, [showStored](const Reply&) { showStored(); }, showStored);
    LoadStaffList();
    fillStaffGrid(faStaff);
    focusInput();
    enableCommands();
}
