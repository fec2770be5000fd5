#include "platform/Formats.h"

#include <QRegularExpression>

namespace {

constexpr int kNoon = 12;

int fullYear(const QString& digits) {
    constexpr int kFirstYearOfLastCentury = 70;
    const int year = digits.toInt();
    if (digits.size() > 2)
        return year;
    return year + (year < kFirstYearOfLastCentury ? 2000 : 1900);
}

} // namespace

QString shortDate(QDate date) {
    return date.toString(u"M/d/yyyy");
}

QString longDate(QDate date) {
    return date.toString(u"dddd, MMMM d, yyyy");
}

QString shortTime(QTime time) {
    return time.toString(u"HH:mm");
}

QString clockTime(QTime time) {
    return time.toString(u"h:mm AP");
}

QString mediumTime(QTime time) {
    return time.toString(u"hh:mm AP");
}

QString longTime(QTime time) {
    return time.toString(u"h:mm:ss AP");
}

QDate parseDate(const QString& text) {
    static const QRegularExpression monthFirst(R"(^\s*(\d\d?)[/.-](\d\d?)[/.-]([1-9]\d{3}|\d\d)\s*$)");
    static const QRegularExpression yearFirst(R"(^\s*([1-9]\d{3})-(\d\d?)-(\d\d?)\s*$)");
    if (const auto parts = monthFirst.match(text); parts.hasMatch())
        return {fullYear(parts.captured(3)), parts.captured(1).toInt(), parts.captured(2).toInt()};
    if (const auto parts = yearFirst.match(text); parts.hasMatch())
        return {parts.captured(1).toInt(), parts.captured(2).toInt(), parts.captured(3).toInt()};
    return {};
}

QTime parseTime(const QString& text) {
    static const QRegularExpression pattern(R"(^(\d\d?)(?::(\d\d)(?::(\d\d))?)?\s*(?:([AP])M?)?$)");
    const auto parts = pattern.match(text.trimmed().toUpper());
    const QString half = parts.captured(4);
    if (!parts.hasMatch() || (half.isEmpty() && parts.captured(2).isEmpty()))
        return {};

    int hour = parts.captured(1).toInt();
    if (half == u"A" && hour > kNoon)
        return {};
    if (half == u"A" && hour == kNoon)
        hour = 0;
    else if (half == u"P" && hour < kNoon)
        hour += kNoon;
    return {hour, parts.captured(2).toInt(), parts.captured(3).toInt()};
}

QString moneyText(qint64 minorUnits, int decimals) {
    QString text = QString::number(qAbs(minorUnits)).rightJustified(decimals + 1, u'0');
    if (decimals > 0)
        text.insert(text.size() - decimals, u'.');
    return minorUnits < 0 ? u'-' + text : text;
}

std::optional<qint64> parseMoney(const QString& text, int decimals) {
    static const QRegularExpression pattern(R"(^(-?)\$?(?=\.?\d)([\d,]*)(?:\.(\d*))?$)");
    const auto parts = pattern.match(text.trimmed());
    const QString fraction = parts.captured(3);
    if (!parts.hasMatch() || fraction.size() > decimals)
        return std::nullopt;

    const QString digits = u'0' + parts.captured(2).remove(u',') + fraction.leftJustified(decimals, u'0');
    bool fits = false;
    const qint64 amount = (parts.captured(1) + digits).toLongLong(&fits);
    return fits ? std::optional(amount) : std::nullopt;
}
