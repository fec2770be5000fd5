#pragma once

#include "booking/PatronLookup.h"
#include "bookingwindows/BookingEditor.h"
#include "bookingwindows/BookingMenus.h"
#include "bookingwindows/ColoredTabs.h"
#include "desk/NamedBooking.h"

/// The booking window: one booking, new or saved, on seven tabs. Its layout and state are in frmBooking.cpp,
/// its load in frmBookingLoad.cpp and its commands in frmBookingCommands.cpp.
class frmBooking : public BookingEditor {
public:
    enum Tab { TabSchedule, TabMedia, TabRoom, TabEquipment, TabNotes, TabStaff, TabProperties };

    frmBooking();

    void printDetail() override { PrintBookingDetail(); }

    BookingMenus menus{*this};
    ColoredTabs& tabBooking = control("tabBooking");
    Label& lblStatus = control("lblStatus");
    ComboBox& cboSetupStaff = control("cboSetupStaff", ListOptions{.chars = 36});
    ComboBox& cboCleanupStaff = control("cboCleanupStaff", ListOptions{.chars = 36});
    TextEdit& txtCreateOperator = shownOnly("txtCreateOperator");
    TextEdit& fpdCreateDate = shownOnly("fpdCreateDate");
    TextEdit& txtCreateLocation = shownOnly("txtCreateLocation");
    TextEdit& txtUpdateOperator = shownOnly("txtUpdateOperator");
    TextEdit& fpdUpdateDate = shownOnly("fpdUpdateDate");
    TextEdit& txtUpdateLocation = shownOnly("txtUpdateLocation");

private:
    TextEdit& shownOnly(const QString& name) { return control(name, EditOptions{.readOnly = true}); }

    void layOut();
    void connectPages();
    void connectCommands();
    void showTab(Tab tab);
    void showPatronFields() override { tabBooking.setIndex(TabSchedule); }
    void followPages() override;
    void HighlightTabs();
    void SetFormSecurity();
    void LockBooking();
    void showStatus(BookingStatus status);

    void loadEvent() override;
    void opened() override;
    void stepAside();
    void fillStaffLists();
    void startNewBooking();
    std::optional<Reply> readBooking(int id, bool asRequested = false);
    void showReadBooking(const Reply& booking);
    void showBooking(const Reply& booking);
    void showPatrons(const Message& booking);
    void showLines(const Reply& booking);
    void showIdentity(const Message& booking);
    void reloadLines();

    bool mayClose() override;
    bool SaveBooking();
    bool storeBooking();
    /// What the save asks before it saves, in its order, which may be asked ahead.
    std::vector<Transaction> checksBeforeSave();
    Transaction upToDateCheck() const;
    bool isUpToDate();
    bool isFilledIn();
    void takeSaved(const Rows& saved);
    void takeSettledSave(const Rows& saved) override;
    void showAsStored() override;
    void saveAndNew();
    void CopyBooking();
    void DeleteBooking();
    void CancelBooking();
    void ChargeOpenBooking();
    bool charge();
    void DischargeOpenBooking();
    void PrintBookingDetail();
    void refreshMainWindow() const;
    /// The booking that the window shows, by its id and its number.
    NamedBooking named() const;

    /// Whom a copy is for, told before it loads. Without one it is administrative.
    std::optional<PatronChoice> m_copyRequester;
    int m_stamp = 0; ///< By which the server tells whether another desk has changed the booking.
    bool m_isLocked = false;
    /// The window took a save that had no answer, and has not been saved since.
    bool m_tookSettledSave = false;
};
