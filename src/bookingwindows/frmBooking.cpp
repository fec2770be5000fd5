#include "bookingwindows/frmBooking.h"

#include "bookingwindows/WindowHelp.h"
#include "core/Privileges.h"
#include "core/TabColor.h"

namespace {

QString statusText(BookingStatus status) {
    switch (status) {
    case BookingStatus::Complete: return "Complete";
    case BookingStatus::Unclaimed: return "Unclaimed";
    case BookingStatus::SystemCanceled: return "System Canceled";
    case BookingStatus::OperatorCanceled: return "Operator Canceled";
    case BookingStatus::Charged: return "Charged";
    case BookingStatus::Overdue: return "Overdue";
    default: return {};
    }
}

LayoutItem stampFields(const QString& title, TextEdit& who, TextEdit& when, TextEdit& where) {
    return Group{title, Fields{{"Operator:", who}, {"Date:", when}, {"Location:", where}}};
}

} // namespace

frmBooking::frmBooking() : BookingEditor("frmBooking", "Booking - (New)") {
    layOut();
    connectPages();
    connectCommands();
}

void frmBooking::layOut() {
    Column{
        tabBooking.add({
            {"Schedule", Column{lblStatus, requesterPage, Grow{schedulePage}}},
            {"Media", mediaPage},
            {"Room", roomPage},
            {"Equipment", equipmentPage},
            {"Notes", txtBookingNote},
            {"Staff", Column{Group{"Staff", Cells{{"Setup Staff:", cboSetupStaff},
                                                  {"Clean-up Staff:", cboCleanupStaff}}}}},
            {"Properties",
             Column{Row{stampFields("Created", txtCreateOperator, fpdCreateDate, txtCreateLocation),
                        stampFields("Last Updated", txtUpdateOperator, fpdUpdateDate, txtUpdateLocation)}}},
        })}
        .attachTo(this);
    setStartSize({900, 550});
    setHelpContext(*this, HelpBookingWindow);

    QFont font = lblStatus.font();
    font.setPointSize(12);
    font.setBold(true);
    font.setItalic(true);
    lblStatus.setFont(font);
    setForeColor(lblStatus, toColor(SystemColor::Highlight));
    lblStatus.hide();
}

void frmBooking::connectPages() {
    schedulePage.onAttention([this] { tabBooking.setIndex(TabSchedule); });
    for (DateEdit* edit : {&schedulePage.fpdNeedDate, &schedulePage.fpdFinishDate})
        edit->onCommit([this] { requesterPage.txtConfirmationNumber.setFocus(); });
    schedulePage.cmdMultipleBookings.onClick(this, &frmBooking::HighlightTabs);
    roomPage.onRoomChange(&equipmentPage, &EquipmentPage::BuildEquipmentTab);
    roomPage.readsOnRoomChange = &EquipmentPage::roomEquipmentReads;
    for (ComboBox* staff : {&cboSetupStaff, &cboCleanupStaff}) {
        staff->onChange([this] {
            state.SetupStaffId = cboSetupStaff.id();
            state.CleanupStaffId = cboCleanupStaff.id();
            markChanged();
        });
    }
    for (int tab = TabSchedule; tab <= TabProperties; ++tab)
        menus.mnuViewTab[tab]->onClick([this, tab] { showTab(static_cast<Tab>(tab)); });
}

/// The caret goes where the operator types or scans next.
void frmBooking::showTab(Tab tab) {
    const bool needsRequester = state.RequesterId == 0 && !state.AdminBooking;
    const std::array<QWidget*, TabProperties + 1> first{
        needsRequester ? &requesterPage.txtRequester : &schedulePage.fpdNeedDate,
        &mediaPage.txtItemBarcode,
        &roomPage.currentList(),
        &equipmentPage.txtEquipBarcode,
        &txtBookingNote,
        &cboSetupStaff,
        &txtCreateOperator,
    };
    tabBooking.setIndex(tab);
    (m_isLocked ? &tabBooking : first[tab])->setFocus();
}

void frmBooking::followPages() {
    HighlightTabs();
    menus.mnuViewRequesterNotes.setEnabled(gCanViewPatron && state.RequesterId != 0);
    menus.mnuViewPickupNotes.setEnabled(gCanViewPatron && state.OnBehalfOfId != 0);
}

void frmBooking::HighlightTabs() {
    const std::array<bool, TabProperties + 1> holdsData{
        !requesterPage.txtRequester.isBlank() || !requesterPage.txtOnBehalfOf.isBlank() ||
            usesRangeList(*this),
        !mediaPage.faMedia.isEmpty(),
        hasPlace(),
        equipmentPage.hasNodes(),
        !txtBookingNote.text().isEmpty(),
        cboSetupStaff.index() > 0 || cboCleanupStaff.index() > 0,
        !txtCreateOperator.isBlank() || !txtUpdateOperator.isBlank() || !txtCreateLocation.isBlank() ||
            !txtUpdateLocation.isBlank(),
    };
    const QColor color = toColor(filledTabColor());
    for (int tab = TabSchedule; tab <= TabProperties; ++tab)
        tabBooking.setTabColor(tab, holdsData[tab] ? color : QColor());
}

void frmBooking::SetFormSecurity() {
    const bool isActive = isSaved() && state.BookingStatusCode == BookingStatus::Open;
    enableAll(!m_isLocked && (isSaved() ? gCanUpdateBooking : gCanAddBooking), menus.mnuFileSave,
              menus.abSaveAndClose, menus.abSaveAndNew);
    menus.mnuFileCopy.setEnabled(isSaved() && gCanAddBooking);
    menus.mnuFilePrint.setEnabled(isSaved());
    menus.mnuFileDeleteBooking.setEnabled(isSaved() && gCanCancelBooking);
    menus.mnuBookingCancel.setEnabled(isActive && gCanCancelBooking);
    menus.mnuBookingCharge.setEnabled(isActive && gCanChargeBooking);
    menus.mnuBookingDischarge.setEnabled(isCharged(state.BookingStatusCode) && gCanDischargeBooking);
    schedulePage.faDatesTimes.setEnabled(gCanUpdateBooking);
}

void frmBooking::LockBooking() {
    m_isLocked = true;
    requesterPage.lock();
    schedulePage.lock();
    mediaPage.lock();
    roomPage.lock();
    equipmentPage.lock();
    txtBookingNote.setReadOnly(true);
    cboSetupStaff.setLocked(true);
    cboCleanupStaff.setLocked(true);
}

/// Shows a saved booking's status, with the caption, the lock and the commands that go with it.
void frmBooking::showStatus(BookingStatus status) {
    state.BookingStatusCode = status;
    const QString text = statusText(status);
    setWindowTitle("Booking - Confirmation Number:  " + requesterPage.txtConfirmationNumber.text() +
                   (text.isEmpty() ? "" : "  <" + text + ">"));
    lblStatus.setText(text);
    lblStatus.setVisible(!text.isEmpty());
    if (!text.isEmpty() || gBookingViewOnly)
        LockBooking();
    SetFormSecurity();
}
