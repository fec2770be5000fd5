#include "platform/TextOrder.h"

#include "platform/Formats.h"

#include <QCollator>
#include <QHash>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>

namespace {

constexpr int kSecondsPerDay = 24 * 60 * 60;

/// What a text is compared by. Texts of different kinds stand in the order of the kinds.
struct SortValue {
    enum Kind { Empty, Number, Moment, Text } kind = Empty;
    double number = 0;
    QString text;
    /// Where the text stands in the alphabet, whatever its case: "Özdemir" among the O's.
    std::optional<QCollatorSortKey> alphabetical;
};

int compareValues(const SortValue& left, const SortValue& right) {
    if (left.kind != right.kind)
        return left.kind - right.kind;
    if (left.alphabetical && right.alphabetical)
        return left.alphabetical->compare(*right.alphabetical);
    if (left.kind == SortValue::Text)
        return left.text.compare(right.text);
    return (left.number > right.number) - (left.number < right.number);
}

QCollatorSortKey alphabeticalKey(const QString& text) {
    static const QCollator collator = [] {
        QCollator english(QLocale(QLocale::English, QLocale::UnitedStates));
        english.setCaseSensitivity(Qt::CaseInsensitive);
        return english;
    }();
    return collator.sortKey(text);
}

/// The seconds that a date, a time or a date followed by a time stands for.
std::optional<double> momentOf(const QString& text) {
    const QDate date = parseDate(text.section(u' ', 0, 0));
    const QString rest = date.isValid() ? text.section(u' ', 1) : text;
    const QTime time = rest.isEmpty() ? QTime(0, 0) : parseTime(rest);
    if (!time.isValid())
        return {};
    return (date.isValid() ? double(date.toJulianDay()) * kSecondsPerDay : 0) + QTime(0, 0).secsTo(time);
}

SortValue valueOf(const QString& text, Compare compare) {
    if (compare == Compare::AsText)
        return {.kind = SortValue::Text, .text = text};
    if (compare == Compare::ByValue) {
        const QString bare = text.trimmed();
        if (bare.isEmpty())
            return {};
        bool isNumber = false;
        if (const double number = bare.toDouble(&isNumber); isNumber && std::isfinite(number))
            return {SortValue::Number, number};
        if (const auto moment = bare[0].isDigit() ? momentOf(bare) : std::nullopt)
            return {SortValue::Moment, *moment};
    }
    return {.kind = SortValue::Text, .alphabetical = alphabeticalKey(text)};
}

} // namespace

QList<int> sortedOrder(const QList<QStringList>& keys, Qt::SortOrder order, Compare compare) {
    std::vector<std::vector<SortValue>> values;
    for (const QStringList& texts : keys) {
        auto& key = values.emplace_back();
        key.reserve(texts.size());
        // Reading a date is slow, and a list repeats few of them many times.
        QHash<QString, SortValue> known;
        for (const QString& text : texts) {
            auto found = known.constFind(text);
            if (found == known.cend())
                found = known.insert(text, valueOf(text, compare));
            key.push_back(*found);
        }
    }

    std::vector<int> rows(keys.value(0).size());
    std::iota(rows.begin(), rows.end(), 0);
    std::ranges::stable_sort(rows, [&](int left, int right) {
        for (const auto& key : values)
            if (const int difference = compareValues(key[left], key[right]))
                return (difference < 0) == (order == Qt::AscendingOrder);
        return false;
    });
    return {rows.begin(), rows.end()};
}
