#pragma once

#include "platform/Control.h"

#include <QDate>
#include <QHash>

class QLabel;
class QToolButton;

/// What a calendar shows of a day besides its number.
struct DayMark {
    QColor back;
    QColor text;
    /// Says in words what the colour means, such as "3 bookings": in the day's box where there is room,
    /// as its tool tip, and to a screen reader.
    QString note;
};

/// A page of whole months on which one day is current. The arrow keys move by days and weeks, Page Up
/// and Page Down by pages, and Enter does what a double click does.
class Calendar : public Control<QWidget> {
public:
    QDate date() const { return m_date; }
    /// Makes the day current and turns to its page. An invalid date changes nothing.
    void setDate(QDate date);
    /// The ends of the page.
    QDate firstDay() const;
    QDate lastDay() const;

    /// Replaces the marks of all days.
    void setMarks(const QHash<QDate, DayMark>& marks);
    DayMark mark(QDate date) const { return m_marks.value(date); }

    /// Where a day of the page lies in the widget.
    QRect dayRect(QDate date) const;
    QSize sizeHint() const override { return minimumSizeHint(); }
    QSize minimumSizeHint() const override;

    /// Another page is shown, by the operator's doing or by code.
    Event<> onPageChange;
    /// A double click or Enter on a day.
    Event<QDate> onActivate;

protected:
    /// A page of so many months across and down, which together are one month or one year.
    explicit Calendar(QSize months);

    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int monthCount() const { return m_months.width() * m_months.height(); }
    bool isOneMonth() const { return monthCount() == 1; }
    QToolButton* makeTurnButton(int pages);
    void turn(int pages);
    void describe();
    QRect sheetRect() const;
    QRect monthRect(QDate month) const;
    QRect weeksRect(QDate month) const;
    int weekCount(QDate month) const;
    QDate dayUnder(const QPoint& point) const;
    void paintMonth(QPainter& painter, QDate month) const;
    void paintDay(QPainter& painter, QDate date) const;

    QSize m_months;
    QDate m_date;
    QHash<QDate, DayMark> m_marks;
    QWidget* m_header;
    QLabel* m_title;
};

class MonthCalendar : public Calendar {
public:
    MonthCalendar() : Calendar({1, 1}) {}
};

class YearCalendar : public Calendar {
public:
    YearCalendar() : Calendar({4, 3}) {}
};
