#pragma once

#include "platform/TextEdit.h"

#include <QDateTime>

#include <limits>

/// A date, which can be empty or half-typed. Its field button drops a calendar down.
class DateEdit : public TextEdit {
public:
    explicit DateEdit(const EditOptions& options = {.button = true});

    /// Invalid while the edit is empty or half-typed.
    QDate date() const;
    bool hasDate() const { return date().isValid(); }
    /// An invalid date empties the edit.
    void setDate(QDate date);

    void finishTyping() override;

    /// The edit has come to hold another whole date. `onChange` also reports the keystrokes between.
    Event<QDate> onDateChange;
    /// A day was picked from the calendar.
    Event<> onCommit;

protected:
    void step(int days) override;

private:
    void dropCalendar();

    QDate m_knownDate;
};

/// A time of day, which can be empty or half-typed. A text set by code, such as "13:00 PM", stays as it is.
class TimeEdit : public TextEdit {
public:
    explicit TimeEdit(const EditOptions& options = {});

    /// Invalid while the edit is empty or half-typed.
    QTime time() const;
    bool hasTime() const { return time().isValid(); }
    /// An invalid time empties the edit.
    void setTime(QTime time);

    void finishTyping() override;

protected:
    void step(int minutes) override;
};

struct NumberOptions {
    int min = 0;
    int max = std::numeric_limits<int>::max();
    bool spin = false;
    bool readOnly = false;
};

/// A whole number within a range. It starts empty.
class NumberEdit : public TextEdit {
public:
    explicit NumberEdit(const NumberOptions& options = {});

    /// The number; while the edit is empty, the one within the range that is nearest to 0.
    int value() const;
    void setValue(int value);
    void setRange(int min, int max);

    void finishTyping() override;

protected:
    void step(int by) override;

private:
    int m_min = 0;
    int m_max = 0;
};

/// An amount of money that is not negative. It starts empty, which is 0.
class MoneyEdit : public TextEdit {
public:
    explicit MoneyEdit(int decimals = 2);

    /// The amount in the currency's smallest unit: 1250 for "12.50".
    qint64 minorUnits() const;
    void setMinorUnits(qint64 amount);
    /// The greatest amount that can be typed.
    void setMaximum(qint64 minorUnits) { m_maximum = minorUnits; }

    void finishTyping() override;

private:
    int m_decimals;
    qint64 m_maximum = std::numeric_limits<int>::max();
};
