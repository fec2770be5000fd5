#include "platform/Formats.h"

#include <QRegularExpression>

#include <array>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

constexpr int kNoon = 12;

int fullYear(const QString& digits) {
    constexpr int kFirstYearOfLastCentury = 70;
    const int year = digits.toInt();
    if (digits.size() > 2)
        return year;
    return year + (year < kFirstYearOfLastCentury ? 2000 : 1900);
}

/// The hour on a 12-hour clock.
int hourOfClock(QTime time) {
    return time.hour() % kNoon == 0 ? kNoon : time.hour() % kNoon;
}

std::u16string_view halfOfDay(QTime time) {
    return time.hour() < kNoon ? u" AM" : u" PM";
}

/// A date or a time written digit by digit. Long lists write thousands of them, and the toolkit's format
/// strings cost a third of filling one.
class Written {
public:
    Written& number(int value, int width = 1) {
        std::array<char16_t, kMostDigits> digits{};
        int count = 0;
        for (int rest = std::abs(value); rest > 0 || count < width; rest /= kBase)
            digits.at(count++) = static_cast<char16_t>(u'0' + rest % kBase);
        if (value < 0)
            m_text += u'-';
        while (count > 0)
            m_text += digits.at(--count);
        return *this;
    }
    Written& text(std::u16string_view part) {
        m_text.append(part);
        return *this;
    }
    operator QString() const { return QString(reinterpret_cast<const QChar*>(m_text.data()), m_text.size()); }

private:
    static constexpr int kBase = 10;
    static constexpr int kMostDigits = 10;
    std::u16string m_text;
};

} // namespace

QString shortDate(QDate date) {
    if (!date.isValid())
        return {};
    return Written().number(date.month()).text(u"/").number(date.day()).text(u"/").number(date.year(), 4);
}

QString longDate(QDate date) {
    return date.toString(u"dddd, MMMM d, yyyy");
}

QString shortTime(QTime time) {
    if (!time.isValid())
        return {};
    return Written().number(time.hour(), 2).text(u":").number(time.minute(), 2);
}

QString clockTime(QTime time) {
    if (!time.isValid())
        return {};
    return Written().number(hourOfClock(time)).text(u":").number(time.minute(), 2).text(halfOfDay(time));
}

QString mediumTime(QTime time) {
    if (!time.isValid())
        return {};
    return Written().number(hourOfClock(time), 2).text(u":").number(time.minute(), 2).text(halfOfDay(time));
}

QString longTime(QTime time) {
    if (!time.isValid())
        return {};
    return Written()
        .number(hourOfClock(time))
        .text(u":")
        .number(time.minute(), 2)
        .text(u":")
        .number(time.second(), 2)
        .text(halfOfDay(time));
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
