#pragma once

#include "monitor/MonitorView.h"

/// What is overdue, and what stands in the way of the bookings that fall due.
class ConflictView : public BookingMonitorView {
public:
    ConflictView();

    void refresh() override;

private:
    QString cell(const Message& row, const QString& tag) const override;
};

/// A row's problem in words, with the thing that it is about; empty for a code that has no words.
QString GetBookingErrorText(const Message& problem);
