#pragma once

#include <QDateTime>
#include <QList>

class BookingForm;
class TimeEdit;
struct ScheduleControls;
struct TimeSlots;

/// One stretch of a booking, in wall-clock time. An end that is no date or no time is invalid.
struct TimeRange {
    bool operator==(const TimeRange&) const = default;

    QDateTime start;
    QDateTime end;
};

/// Whether the list of ranges counts, which it does while it is shown and has a row.
bool usesRangeList(BookingForm& form);

/// The ranges of the list where it counts, else the one of the four edits.
QList<TimeRange> bookingTimes(BookingForm& form);

/// Names the first of the four edits that holds no date or no time; empty when all do.
QString invalidTimeEdit(const ScheduleControls& schedule);
/// What is wrong with those ranges, in words for the operator; empty when nothing is.
QString bookingTimesProblem(BookingForm& form);
/// Says what is wrong with them, if anything, in place of a request that the server could not read.
bool checkBookingTimes(BookingForm& form);

enum class Weekdays { Without, With };

/// Adds "STIME" and "ETIME" to the request, each followed by its "SDOW" or "EDOW" when asked.
void writeTimeTags(const TimeRange& range, Weekdays weekdays = Weekdays::Without);
void WriteBookingTimeTags(BookingForm& form, Weekdays weekdays = Weekdays::Without);
/// Adds the minutes of set-up and clean-up, for which a booking holds its room and material too.
void writeHandlingTags(BookingForm& form);

/// Opens the time picker on two times and their slots, and takes its answer into them. False for Cancel.
bool ShowTimeLine(TimeEdit& needTime, TimeEdit& finishTime, int& startSlot, int& endSlot,
                  const TimeSlots& timeSlots);
