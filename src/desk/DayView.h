#pragma once

#include "desk/BookingGridCommands.h"
#include "desk/ScheduleView.h"
#include "platform/Grid.h"
#include "protocol/BookingCodes.h"

class Message;

/// The bookings of one day.
class DayView : public ScheduleView {
public:
    DayView();

    /// The day that it shows, or will show next.
    QDate dtTempDate;

    void shown() override;
    void focusInput() override { faDayBookings.setFocus(); }
    void preferencesApplied() override;
    Grid* currentGrid() const override { return &faDayBookings; }
    void printListing() override;

private:
    void reload() override { GetBookingsForDate(); }
    LayoutItem makeLegend();
    void BuildBookingFlexArray();
    void changeDay(QDate day);
    void UpdateCalendars();
    void GetBookingsForDate();
    void fill(const QList<Message>& bookings);
    bool isDisplayed(BookingStatus status) const;

    DateEdit& dtViewBookings = control("dtViewBookings");
    Label& lblDay = control("lblDay");
    Label& lblBookingCount = control("lblBookingCount");
    Grid& faDayBookings = control("faDayBookings");
    Button& cmdPrintDayView = control("cmdPrintDayView", "&Print");
    std::map<ColorSlot, CheckBox*> chkLegend;
    BookingGridCommands m_commands{*this, faDayBookings};
};

/// Shows the day view on this day.
void ShowDayView(QDate day);
