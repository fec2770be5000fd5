#include "monitor/PeriodPane.h"

#include "booking/BookingTimes.h"
#include "core/Preferences.h"
#include "core/TimeSlots.h"
#include "protocol/ServerTime.h"

namespace {

constexpr int kMostDaysAhead = 2;
constexpr char kTooFarAhead[] = "No pick up list can be made after next 2 days, please reselect date.";

bool isTooFarAhead(const DateEdit& edit) {
    return libraryToday().daysTo(edit.date()) > kMostDaysAhead;
}

/// By whole minutes.
double hoursUntil(const QDateTime& moment) {
    const qint64 minutes = moment.toSecsSinceEpoch() / 60 - libraryNow().toSecsSinceEpoch() / 60;
    return double(minutes) / 60;
}

} // namespace

PeriodPane::PeriodPane(const QString& optionName, int index)
    : m_index(index), optSpecificDate(control(indexedName(optionName, 0), "Specific Date")),
      optRange(control(indexedName(optionName, 1), "Range:")) {
    Column{Group{
               "Set Time Range",
               Row{Cells{
                       {optSpecificDate, {}, Row{fpdSpecificDate, cmdEqpPLToday, Stretch()}},
                       {optRange, "From",
                        Row{fpdNeedDate, "at", fpNeedTime, Space(), "To", fpdFinishDate, "at", fpFinishTime}},
                   },
                   Stretch()},
           }}
        .attachTo(this);
    fpdSpecificDate.setAccessibleName("Specific date");
    fpdNeedDate.setAccessibleName("Start date");
    fpNeedTime.setAccessibleName("Start time");
    fpdFinishDate.setAccessibleName("End date");
    fpFinishTime.setAccessibleName("End time");

    for (DateEdit* edit : {&fpdSpecificDate, &fpdNeedDate, &fpdFinishDate})
        edit->setDate(libraryToday());
    for (OptionButton* option : {&optSpecificDate, &optRange})
        option->onSelect(this, &PeriodPane::followOption);
    optSpecificDate.setChecked(true);

    const auto leaveDate = [this] { cmdEqpPLToday.setFocus(); };
    fpdSpecificDate.onCommit(leaveDate);
    fpdSpecificDate.onKey(Qt::Key_Return, leaveDate);
    cmdEqpPLToday.onClick([this] { fpdSpecificDate.setDate(libraryToday()); });
    fpNeedTime.onButton(this, &PeriodPane::pickTimes);
    fpFinishTime.onButton(this, &PeriodPane::pickTimes);
}

void PeriodPane::followPreferences() {
    if (std::exchange(m_usesIntervals, gPrefUseIntervals) == gPrefUseIntervals)
        return;
    m_startSlot = 0;
    m_endSlot = 1;
    for (const auto& [edit, slot] :
         {std::pair{&fpNeedTime, m_startSlot}, std::pair{&fpFinishTime, m_endSlot}}) {
        edit->setReadOnly(gPrefUseIntervals);
        edit->showButton(gPrefUseIntervals);
        if (gPrefUseIntervals)
            edit->setText(gIntervalLabels.value(slot));
        else
            edit->setTime(libraryNow().time());
    }
}

void PeriodPane::focusInput() {
    (optRange.isChecked() ? fpdNeedDate : fpdSpecificDate).setFocus();
}

void PeriodPane::followOption() {
    enableAll(!optRange.isChecked(), fpdSpecificDate, cmdEqpPLToday);
    enableAll(optRange.isChecked(), fpdNeedDate, fpNeedTime, fpdFinishDate, fpFinishTime);
}

void PeriodPane::pickTimes() {
    ShowTimeLine(fpNeedTime, fpFinishTime, m_startSlot, m_endSlot, gTimeSlots);
}

std::optional<PickUpPeriod> PeriodPane::checkedPeriod() {
    return optRange.isChecked() ? checkedRange() : checkedDay();
}

bool PeriodPane::passes(std::initializer_list<Check> checks) {
    const auto failed = std::ranges::find_if(checks, &Check::fails);
    if (failed == checks.end())
        return true;
    messageBox(failed->message);
    failed->field.setFocus();
    return false;
}

std::optional<PickUpPeriod> PeriodPane::checkedDay() {
    if (!passes({
            {!fpdSpecificDate.hasDate(), "Please enter a valid date for Specific Date.", fpdSpecificDate},
            {isTooFarAhead(fpdSpecificDate), kTooFarAhead, fpdSpecificDate},
        }))
        return {};
    const QDate day = fpdSpecificDate.date();
    const QDateTime midnight = wallClock(day.addDays(1));
    return PickUpPeriod{wallClock(day), midnight.addSecs(-1), hoursUntil(midnight),
                        day.toString(Qt::ISODate)};
}

std::optional<PickUpPeriod> PeriodPane::checkedRange() {
    const QDateTime start = wallClock(fpdNeedDate.date(), fpNeedTime.time());
    const QDateTime end = wallClock(fpdFinishDate.date(), fpFinishTime.time());
    if (!passes({
            {!fpdNeedDate.hasDate(), "Please enter a valid date for start date.", fpdNeedDate},
            {!fpdFinishDate.hasDate(), "Please enter a valid date for end date.", fpdFinishDate},
            {!fpNeedTime.hasTime(), "Start Time is invalid!", fpNeedTime},
            {!fpFinishTime.hasTime(), "End Time is invalid!", fpFinishTime},
            {isTooFarAhead(fpdNeedDate), kTooFarAhead, fpdNeedDate},
            {isTooFarAhead(fpdFinishDate), kTooFarAhead, fpdFinishDate},
            {end.date() < start.date(), "Start Date should not be later than End Date.", fpdNeedDate},
            {end < start, "Start time should not be later than End time.", fpNeedTime},
        }))
        return {};
    return PickUpPeriod{start, end, hoursUntil(end), toServerText(start) + " to " + toServerText(end)};
}
