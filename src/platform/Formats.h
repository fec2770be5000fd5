#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// Dates, times and money as the operator reads and types them. An invalid date or time is empty text.

QString shortDate(QDate date);  ///< "3/9/2027"
QString longDate(QDate date);   ///< "Tuesday, March 9, 2027"
QString shortTime(QTime time);  ///< "14:05"
QString clockTime(QTime time);  ///< "2:05 PM"
QString mediumTime(QTime time); ///< "02:05 PM"
QString longTime(QTime time);   ///< "2:05:00 PM"

/// Reads month, day and year (of two or four digits), or "2027-03-09". Invalid when it is no date.
QDate parseDate(const QString& text);

/// Reads "2:05 PM", "2 pm", "14:05", "14:05:30" and the slot labels' "14:05 PM". Invalid when it is no time.
QTime parseTime(const QString& text);

/// An amount in the currency's smallest unit as plain decimal text: 1250 is "12.50".
QString moneyText(qint64 minorUnits, int decimals = 2);

/// Reads an amount, with or without "$" and commas, into the currency's smallest unit.
std::optional<qint64> parseMoney(const QString& text, int decimals = 2);
