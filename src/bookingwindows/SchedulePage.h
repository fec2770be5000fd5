#pragma once

#include "booking/BookingControls.h"
#include "booking/BookingTimes.h"
#include "bookingwindows/SlotRange.h"

class BookingEditor;

/// When a booking takes place: one range, or a list of ranges of which each becomes a booking.
class SchedulePage : public ScheduleControls {
public:
    explicit SchedulePage(BookingEditor& form);

    /// Today's first slot, and the slot that holds the present time.
    void showFirstSlot();
    void showPresentSlot();
    /// Shows one range, with its exact times, and drops the list.
    void showSingleRange(const TimeRange& range);

    /// Whether every range is whole and ends no earlier than it starts. If not, it tells the operator.
    bool checkRanges();
    void lock();

    /// The page has a mistake to show, and another may be covering it.
    Event<> onAttention;

    Frame& fraSingleBooking = control("fraSingleBooking", "Single Booking");
    Button& cmdSchedTimes = control("cmdSchedTimes", "", "view-calendar-week");
    Button& cmdAddDate = control("cmdAddDate", "&Add");
    Button& cmdEditDate = control("cmdEditDate", "&Edit");
    Button& cmdDeleteDate = control("cmdDeleteDate", "&Delete");

private:
    void connectDate(DateEdit& edit, const QString& label);
    void connectTimes();
    void connectList();

    void dateChanged(DateEdit& edit);
    void keepDatesInOrder(const DateEdit& leader);
    void timesChanged();
    bool isOneDay() const { return fpdFinishDate.date() <= fpdNeedDate.date(); }
    void showTime(TimeEdit& edit, QTime time);
    void showSlots(SlotRange range);
    void setSlots(SlotRange range);
    void pickTimes();

    void addRow();
    bool confirmCount(int rowCount) const;
    void editRow();
    void deleteRow();
    void setEditedRow(int row);
    void enableListButtons();

    BookingEditor& m_form;
    SlotRange m_slots;
    int EditDateRow = 0; ///< The row that Add writes back; 0 while it appends.
    bool m_isLocked = false;
};
