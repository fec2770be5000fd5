#include "protocol/ServerTime.h"

#include <array>
#include <cstdio>

namespace {
QDateTime gStoppedClock;
} // namespace

QDateTime wallClock(QDate date, QTime time) {
    return date.isValid() && time.isValid() ? QDateTime(date, time, Qt::UTC) : QDateTime();
}

QDateTime libraryNow() {
    if (gStoppedClock.isValid())
        return gStoppedClock;
    const QDateTime local = QDateTime::currentDateTime();
    return wallClock(local.date(), local.time().addMSecs(-local.time().msec()));
}

QDate libraryToday() {
    return libraryNow().date();
}

void setLibraryNow(const QDateTime& now) {
    gStoppedClock = wallClock(now.date(), now.time());
}

QString toServerText(const QDateTime& time) {
    if (!time.isValid())
        return {};
    const QDate day = time.date();
    const QTime clock = time.time();
    std::array<char, 80> text{};
    std::snprintf(text.data(), text.size(), "%04d-%02d-%02d %02d:%02d:%02d", day.year(), day.month(),
                  day.day(), clock.hour(), clock.minute(), clock.second());
    return QString::fromLatin1(text.data());
}

// Read by hand: lists parse thousands of these, and QDateTime::fromString is some fifty times slower.
QDateTime fromServerText(QStringView text) {
    enum Part { Year, Month, Day, Hour, Minute, Second };
    constexpr std::u16string_view kSeparatorAfter = u"-- ::";

    std::array<int, 6> parts{};
    std::size_t part = Year;
    int digits = 0;
    const auto partIsWhole = [&] { return part == Year ? digits == 4 : digits == 1 || digits == 2; };

    for (const QChar c : text.trimmed()) {
        if (c >= u'0' && c <= u'9' && digits < 4) {
            parts[part] = parts[part] * 10 + c.digitValue();
            ++digits;
        } else if (part < Second && c == kSeparatorAfter[part] && partIsWhole()) {
            ++part;
            digits = 0;
        } else {
            return {};
        }
    }
    if (!partIsWhole() || part < Day || part == Hour)
        return {};
    return wallClock(QDate(parts[Year], parts[Month], parts[Day]),
                     QTime(parts[Hour], parts[Minute], parts[Second]));
}
