#include "booking/BookingTimes.h"

#include "booking/BookingForm.h"
#include "booking/Pickers.h"
#include "clientlib/ServerRequest.h"
#include "protocol/ServerTime.h"

namespace {

QDateTime momentOf(const QString& dateText, const QString& timeText) {
    const QDate date = parseDate(dateText);
    const QTime time = parseTime(timeText);
    return date.isValid() && time.isValid() ? wallClock(date, time) : QDateTime();
}

void writeMoment(Tag tag, Tag weekdayTag, const QDateTime& moment, Weekdays weekdays) {
    gRequest.SetField(tag, toServerText(moment));
    // The server's week starts with 1 on Sunday.
    if (weekdays == Weekdays::With)
        gRequest.SetField(weekdayTag, moment.date().dayOfWeek() % Qt::Sunday + 1);
}

} // namespace

QString invalidTimeEdit(const ScheduleControls& schedule) {
    return !schedule.fpdNeedDate.hasDate()     ? "Date Needed is invalid!"
           : !schedule.txtNeedTime.hasTime()   ? "Time Needed is invalid!"
           : !schedule.fpdFinishDate.hasDate() ? "Date Finished is invalid!"
           : !schedule.txtFinishTime.hasTime() ? "Time Finished is invalid!"
                                               : "";
}

bool usesRangeList(BookingForm& form) {
    return form.schedule().isMultiple && !form.schedule().faDatesTimes.isEmpty();
}

QList<TimeRange> bookingTimes(BookingForm& form) {
    const ScheduleControls& schedule = form.schedule();
    if (!usesRangeList(form))
        return {{momentOf(schedule.fpdNeedDate.text(), schedule.txtNeedTime.text()),
                 momentOf(schedule.fpdFinishDate.text(), schedule.txtFinishTime.text())}};

    QList<TimeRange> ranges;
    for (const int row : schedule.faDatesTimes.rows()) {
        const QStringList cells = schedule.faDatesTimes.texts(row);
        ranges.append({momentOf(cells[ColumnNeedDate], cells[ColumnNeedTime]),
                       momentOf(cells[ColumnFinishDate], cells[ColumnFinishTime])});
    }
    return ranges;
}

QString bookingTimesProblem(BookingForm& form) {
    if (QString problem = invalidTimeEdit(form.schedule()); !problem.isEmpty() && !usesRangeList(form))
        return problem;
    const auto isReversed = [](const TimeRange& range) { return range.start > range.end; };
    return std::ranges::any_of(bookingTimes(form), isReversed)
               ? "Booking start date/time is later than booking end date/time!"
               : "";
}

bool checkBookingTimes(BookingForm& form) {
    const QString problem = bookingTimesProblem(form);
    if (!problem.isEmpty())
        showCritical(problem);
    return problem.isEmpty();
}

void writeTimeTags(const TimeRange& range, Weekdays weekdays) {
    writeMoment("STIME", "SDOW", range.start, weekdays);
    writeMoment("ETIME", "EDOW", range.end, weekdays);
}

void WriteBookingTimeTags(BookingForm& form, Weekdays weekdays) {
    for (const TimeRange& range : bookingTimes(form))
        writeTimeTags(range, weekdays);
}

void writeHandlingTags(BookingForm& form) {
    gRequest.SetField("UTIME", form.equipment().txtSetupTime.value());
    gRequest.SetField("CTIME", form.equipment().txtCleanupTime.value());
}

bool ShowTimeLine(TimeEdit& needTime, TimeEdit& finishTime, int& startSlot, int& endSlot,
                  const TimeSlots& timeSlots) {
    const SlotChoice present{needTime.text(), finishTime.text(), startSlot, endSlot};
    const auto choice = gPickers.times ? gPickers.times(timeSlots, present) : std::nullopt;
    if (!choice)
        return false;
    needTime.setText(choice->needTime);
    finishTime.setText(choice->finishTime);
    startSlot = choice->startSlot;
    endSlot = choice->endSlot;
    return true;
}
