#include "monitor/CalendarPage.h"

#include "clientlib/ServerRequest.h"
#include "core/MilitaryTime.h"
#include "core/ServerError.h"
#include "core/WaitState.h"
#include "protocol/CalendarDays.h"
#include "protocol/ServerTime.h"

#include <QLocale>

namespace {

/// The widest texts of a day's hours and of an exception.
constexpr char kWidestHours[] = "00:00 AM to 00:00 AM";
constexpr char kWidestException[] = "00/00/0000:  00:00 AM to 00:00 AM";
constexpr int kListMargin = 32;

QString hoursText(const Message& fields, const HoursTags& tags) {
    const auto time = [&](Tag tag) { return mediumTime(parseTime(FormatMilitaryTime(fields.text(tag)))); };
    return fields.flag(tags.isOpen) ? time(tags.opens) + " to " + time(tags.closes)
                                    : QStringLiteral("Unavailable");
}

QDate dateOf(const Message& fields, Tag tag) {
    return fromServerText(fields.text(tag)).date();
}

} // namespace

CalendarPage::CalendarPage(std::string_view code, int index) : m_code(code), m_index(index) {
    Column{
        Fields{
            {"Calendar:", cboCalendar},
            {"Start Date:", Row{dtCalStartDate, Space(), "End Date:", dtCalEndDate, Stretch()}},
        },
        Space(),
        Grow(Row{makeWeek(), Space(), Grow(Column{"Exceptions:", lstExceptions})}),
    }
        .attachTo(this);
    lstExceptions.setMinimumWidth(fontMetrics().horizontalAdvance(kWidestException) + kListMargin);
    cboCalendar.onChange(this, &CalendarPage::ShowCalendarDetail);
}

LayoutItem CalendarPage::makeWeek() {
    QList<QList<LayoutItem>> lines;
    for (const CalendarDay& day : kCalendarDays) {
        const QString name = QLocale::c().dayName(day.weekday);
        Label& hours = control(indexedName("lbl" + name.left(3) + "Hours", m_index), "Not Available");
        hours.setMinimumWidth(fontMetrics().horizontalAdvance(kWidestHours));
        lblHours[day.weekday] = &hours;
        lines.append({name + ':', hours});
    }
    return Fields(lines);
}

void CalendarPage::LoadCalendarList() {
    const WaitAll wait;
    if (!sendOrShowError(m_code))
        return showWarning("Could not retrieve calendars.");
    for (const Message& calendar : gRequest.Rows("MCID")) {
        const int position = cboCalendar.add(calendar.text("MCDESC"), calendar.number("MCID"));
        if (calendar.flag("MCCAL"))
            m_currentCalendar = position;
    }
}

void CalendarPage::ShowCalendarDetail() {
    const WaitAll wait;
    gRequest.SetField("MCID", cboCalendar.id());
    if (!sendOrShowError("GCDTL"))
        return showWarning("Calendar not found!");

    const Message calendar = gRequest.reply().fields;
    dtCalStartDate.setDate(dateOf(calendar, "STIME"));
    dtCalEndDate.setDate(dateOf(calendar, "ETIME"));
    for (const CalendarDay& day : kCalendarDays)
        lblHours.at(day.weekday)->setText(hoursText(calendar, day.tags));
    listExceptions(calendar.number("MCID"));
}

void CalendarPage::listExceptions(int calendarId) {
    lstExceptions.clear();
    gRequest.SetField("MCID", calendarId);
    if (!sendOrShowError("GCALEX"))
        return;
    for (const Message& exception : gRequest.Rows("EXDT"))
        lstExceptions.add(shortDate(dateOf(exception, "EXDT")) + ":  " +
                          hoursText(exception, kExceptionHours));
}
