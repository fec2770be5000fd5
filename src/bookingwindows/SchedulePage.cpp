#include "bookingwindows/SchedulePage.h"

#include "booking/Requester.h"
#include "bookingwindows/BookingEditor.h"
#include "bookingwindows/LeftField.h"
#include "bookingwindows/WindowHelp.h"
#include "core/Privileges.h"
#include "core/Wiring.h"
#include "protocol/ServerTime.h"

SchedulePage::SchedulePage(BookingEditor& form) : m_form(form) {
    Column{
        Group{fraSingleBooking,
              Cells{
                  {"Date Needed:", fpdNeedDate, Space{}, "Time Needed:", txtNeedTime},
                  {"Date Finished:", fpdFinishDate, Space{}, "Time Finished:", txtFinishTime},
              },
              schTimeLine, Row{cmdMultipleBookings, Stretch{}, cmdSchedTimes}},
        Group{fraMultiBooking, Row{faDatesTimes, ButtonColumn{cmdAddDate, cmdEditDate, cmdDeleteDate}}},
    }
        .attachTo(this);
    faDatesTimes.setAccessibleName("Dates and times");
    setHelpContext(*this, HelpBookingTimes);
    fraSingleBooking.setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    schTimeLine.setScale(scaleOf(timeSlots));
    cmdSchedTimes.setAccessibleName("Booking calendars");
    cmdSchedTimes.onClick(showBookingCalendars);

    connectDate(fpdNeedDate, "Date Needed");
    connectDate(fpdFinishDate, "Date Finished");
    connectTimes();
    connectList();
}

void SchedulePage::connectDate(DateEdit& edit, const QString& label) {
    edit.onChange(this, &SchedulePage::timesChanged);
    edit.onDateChange([&, this] { dateChanged(edit); });
    checkWhenLeft(edit, [&, this, label] {
        if (edit.hasDate())
            return keepDatesInOrder(edit);
        messageBox("Please enter a valid date for " + label + ".");
        onAttention.raise();
        edit.setFocus();
    });
}

void SchedulePage::connectTimes() {
    for (TimeEdit* edit : {&txtNeedTime, &txtFinishTime}) {
        edit->onChange(this, &SchedulePage::timesChanged);
        edit->onButton(this, &SchedulePage::pickTimes);
        edit->onKey(Qt::Key_F4, [this] { pickTimes(); });
    }
    txtNeedTime.onSpin([this](int direction) {
        showSlots(m_slots.spinStart(direction, timeSlots.count, isOneDay()));
        txtNeedTime.setText(timeSlots.label(m_slots.start));
    });
    txtFinishTime.onSpin([this](int direction) {
        showSlots(m_slots.spinEnd(direction, timeSlots.count, isOneDay()));
        txtFinishTime.setText(timeSlots.label(m_slots.end));
    });
    schTimeLine.onSelect([this](int start, int end) {
        m_slots = {start, end};
        txtNeedTime.setText(timeSlots.label(start));
        txtFinishTime.setText(timeSlots.label(end));
    });
}

void SchedulePage::connectList() {
    // Each further range becomes a new booking.
    cmdMultipleBookings.setEnabled(gCanAddBooking);
    cmdMultipleBookings.onClick([this] {
        ToggleMultipleBookings(m_form);
        // A list with a row takes the place of the single range, or gives it back.
        if (!faDatesTimes.isEmpty())
            m_form.markChanged();
    });
    cmdAddDate.onClick(this, &SchedulePage::addRow);
    cmdEditDate.onClick(this, &SchedulePage::editRow);
    cmdDeleteDate.onClick(this, &SchedulePage::deleteRow);
    faDatesTimes.onDoubleClick(this, &SchedulePage::editRow);
    faDatesTimes.onRowChange(this, &SchedulePage::enableListButtons);
    enableListButtons();
}

// The single range

void SchedulePage::showFirstSlot() {
    showSingleRange(
        {wallClock(libraryToday(), timeSlots.time(0)), wallClock(libraryToday(), timeSlots.time(1))});
}

void SchedulePage::showPresentSlot() {
    const QDateTime now = libraryNow();
    const int minute = now.time().minute() / timeSlots.minutes * timeSlots.minutes;
    const QDateTime start = wallClock(now.date(), QTime(now.time().hour(), minute));
    showSingleRange({start, start.addSecs(timeSlots.minutes * 60)});
}

void SchedulePage::showSingleRange(const TimeRange& range) {
    faDatesTimes.clearRows();
    setEditedRow(0);
    cmdMultipleBookings.show();
    if (isMultiple)
        ToggleMultipleBookings(m_form);

    fpdNeedDate.setDate(range.start.date());
    fpdFinishDate.setDate(range.end.date());
    showTime(txtNeedTime, range.start.time());
    showTime(txtFinishTime, range.end.time());
    setSlots({nearestBoundary(timeSlots, range.start.time()), nearestBoundary(timeSlots, range.end.time())});
}

/// A time on a boundary reads as it did when it was chosen.
void SchedulePage::showTime(TimeEdit& edit, QTime time) {
    const int boundary = timeSlots.boundaryAt(time);
    if (useIntervals && timeSlots.time(boundary) == time)
        edit.setText(timeSlots.label(boundary));
    else
        edit.setTime(time);
}

/// An end that stays on its slot keeps its exact time.
void SchedulePage::showSlots(SlotRange range) {
    if (range.start != m_slots.start)
        txtNeedTime.setText(timeSlots.label(range.start));
    if (range.end != m_slots.end)
        txtFinishTime.setText(timeSlots.label(range.end));
    setSlots(range);
}

void SchedulePage::setSlots(SlotRange range) {
    m_slots = range;
    schTimeLine.setSelection(range.start, range.end);
}

void SchedulePage::pickTimes() {
    if (m_isLocked)
        return;
    SlotRange range = m_slots;
    if (!useIntervals && txtNeedTime.hasTime() && txtFinishTime.hasTime())
        range = {nearestBoundary(timeSlots, txtNeedTime.time()),
                 nearestBoundary(timeSlots, txtFinishTime.time())};
    if (ShowTimeLine(txtNeedTime, txtFinishTime, range.start, range.end, timeSlots))
        setSlots(range);
}

void SchedulePage::timesChanged() {
    ClearOverrideAcceptances(m_form.state);
    m_form.markChanged();
}

void SchedulePage::dateChanged(DateEdit& edit) {
    const BookingState& state = m_form.state;
    if (m_form.isLoading())
        return;
    const QDate expiry = state.RequesterExpireDate;
    if (state.RequesterId != 0 && expiry.isValid() && edit.date() > expiry) {
        messageBox("Booking date cannot be past requester's expiration date of " + shortDate(expiry) + ".");
        edit.setDate(expiry);
    }
    if (state.WizardBooking)
        keepDatesInOrder(edit);
}

void SchedulePage::keepDatesInOrder(const DateEdit& leader) {
    DateEdit& follower = &leader == &fpdNeedDate ? fpdFinishDate : fpdNeedDate;
    if (leader.hasDate() && follower.hasDate() && fpdNeedDate.date() > fpdFinishDate.date())
        follower.setDate(leader.date());
}

bool SchedulePage::checkRanges() {
    const QString problem = bookingTimesProblem(m_form);
    if (problem.isEmpty())
        return true;
    onAttention.raise();
    const bool hasDates = fpdNeedDate.hasDate() && fpdFinishDate.hasDate();
    if (hasDates)
        txtNeedTime.setFocus();
    const bool isReversed = !usesRangeList(m_form) && invalidTimeEdit(*this).isEmpty();
    messageBox(problem, {.icon = isReversed ? BoxIcon::Critical : BoxIcon::None});
    return false;
}

// The list of ranges

void SchedulePage::addRow() {
    if (const QString problem = invalidTimeEdit(*this); !problem.isEmpty()) {
        messageBox(problem);
        return;
    }
    if (!confirmCount(faDatesTimes.rowCount() + (EditDateRow == 0)))
        return;

    const int row = EditDateRow != 0 ? EditDateRow : faDatesTimes.addRow({});
    faDatesTimes.setTexts(row, {shortDate(fpdNeedDate.date()), shortDate(fpdFinishDate.date()),
                                txtNeedTime.text(), txtFinishTime.text(), QString::number(m_slots.start),
                                QString::number(m_slots.end)});
    faDatesTimes.setCurrentRow(row);
    setEditedRow(0);
    if (faDatesTimes.rowCount() > 1)
        cmdMultipleBookings.hide();
    m_form.markChanged();
}

/// The state counts this booking once. Every row beyond the first is one more.
bool SchedulePage::confirmCount(int rowCount) const {
    BookingState counted = m_form.state;
    counted.BookingCount += rowCount - 1;
    return counted.RequesterId == 0 || confirmBookingCount(counted);
}

void SchedulePage::editRow() {
    const int row = faDatesTimes.currentRow();
    if (row == 0 || m_isLocked)
        return;
    fpdNeedDate.setText(faDatesTimes.text(row, ColumnNeedDate));
    fpdFinishDate.setText(faDatesTimes.text(row, ColumnFinishDate));
    txtNeedTime.setText(faDatesTimes.text(row, ColumnNeedTime));
    txtFinishTime.setText(faDatesTimes.text(row, ColumnFinishTime));
    setSlots({faDatesTimes.number(row, ColumnStartSlot), faDatesTimes.number(row, ColumnEndSlot)});
    setEditedRow(row);
}

void SchedulePage::deleteRow() {
    faDatesTimes.removeRow(faDatesTimes.currentRow());
    setEditedRow(0);
    if (faDatesTimes.isEmpty())
        cmdMultipleBookings.show();
    m_form.markChanged();
}

void SchedulePage::setEditedRow(int row) {
    EditDateRow = row;
    cmdAddDate.setText(row != 0 && !m_form.state.WizardBooking ? "&Update" : "&Add");
}

void SchedulePage::enableListButtons() {
    enableAll(faDatesTimes.hasCurrentRow() && !m_isLocked, cmdEditDate, cmdDeleteDate);
}

void SchedulePage::lock() {
    m_isLocked = true;
    for (TextEdit* edit :
         std::initializer_list<TextEdit*>{&fpdNeedDate, &fpdFinishDate, &txtNeedTime, &txtFinishTime}) {
        edit->setReadOnly(true);
        edit->enableButton(false);
        edit->showSpinButtons(false);
    }
    schTimeLine.hide();
    enableAll(false, cmdMultipleBookings, cmdAddDate, cmdEditDate, cmdDeleteDate);
}
