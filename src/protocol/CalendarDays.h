#pragma once

#include "protocol/Message.h"

#include <array>

constexpr int kMinutesPerDay = 24 * 60;

/// An opening or closing time, given in minutes after midnight, as it travels: 810 is 1330.
constexpr int clockDigits(int minutes) {
    return minutes / 60 * 100 + minutes % 60;
}

/// The fields that give one day's opening hours: "Y" or "N", and two times as digits, such as "830".
struct HoursTags {
    Tag isOpen;
    Tag opens;
    Tag closes;
};

struct CalendarDay {
    Qt::DayOfWeek weekday;
    HoursTags tags;
};

/// The week of "GCDTL".
inline constexpr auto kCalendarDays = std::to_array<CalendarDay>({
    {Qt::Sunday, {"SOP", "SHBE", "SHEE"}},
    {Qt::Monday, {"MOP", "MHBE", "MHEE"}},
    {Qt::Tuesday, {"TOP", "THBE", "THEE"}},
    {Qt::Wednesday, {"WOP", "WHBE", "WHEE"}},
    {Qt::Thursday, {"THOP", "THHBE", "THHEE"}},
    {Qt::Friday, {"FOP", "FHBE", "FHEE"}},
    {Qt::Saturday, {"SASOP", "SAHBE", "SAHEE"}},
});

/// A row of "GCALEX".
inline constexpr HoursTags kExceptionHours{"EXOP", "EXOPH", "EXCLH"};
