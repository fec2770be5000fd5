#pragma once

#include "booking/BookingForm.h"
#include "bookingwindows/EquipmentPage.h"
#include "bookingwindows/MediaPage.h"
#include "bookingwindows/RequesterPage.h"
#include "bookingwindows/RoomPage.h"
#include "bookingwindows/SchedulePage.h"
#include "core/RecordWindow.h"

/// What the booking window and the wizard have alike: the pages on which a booking is composed. Each of
/// the two lays them out in its own way.
class BookingEditor : public RecordWindow, public BookingForm {
public:
    PatronControls& patrons() final { return requesterPage; }
    ScheduleControls& schedule() final { return schedulePage; }
    MediaControls& media() final { return mediaPage; }
    RoomControls& rooms() final { return roomPage; }
    EquipmentControls& equipment() final { return equipmentPage; }
    bool IsNewBooking() const final { return !isSaved(); }
    void markChanged() final;
    std::vector<Transaction> roomChoiceReads(int roomId) final { return roomPage.roomChoiceReads(roomId); }

    /// Code is filling the pages: what changes is no edit, and asks the operator nothing.
    bool isLoading() const { return m_isLoading; }
    /// Whether there is a room, a generic room or a pick-up location.
    bool hasPlace() const;

    /// Brings whatever the window shows about its pages up to date.
    virtual void followPages() = 0;
    /// A save of the window that had no answer has turned out done: the window stands for what it
    /// saved. It sends nothing, as it may be told in the middle of another request.
    virtual void takeSettledSave(const Rows& saved) = 0;

    bool BookingChanged = false;

    RequesterPage& requesterPage = control("requesterPage", *this);
    SchedulePage& schedulePage = control("schedulePage", *this);
    MediaPage& mediaPage = control("mediaPage", *this);
    RoomPage& roomPage = control("roomPage", *this);
    EquipmentPage& equipmentPage = control("equipmentPage", *this);
    MemoEdit& txtBookingNote = control("txtBookingNote", MemoOptions{.maxLength = 2000});

protected:
    BookingEditor(const QString& name, const QString& title);

    /// Gives the pages their columns, lists and looks, and the times of a new booking.
    void setUpPages();
    /// Runs code that fills the pages.
    void whileLoading(const std::function<void()>& fill);

private:
    void setToolTips();

    bool m_isLoading = false;
};
