#include "admin/shell/FieldEdits.h"

#include "admin/shell/Utility.h"

#include <cmath>

namespace admin {
namespace {

constexpr int kLargestCount = 999;
/// Counts and amounts stand below one another, so they are of one width.
constexpr int kNumberChars = 9;
/// With more, not even one unit of the currency fits the server's whole number.
constexpr int kMostDecimals = 9;

int moneyDecimals() {
    return std::clamp(gDecimalPlaces, 0, kMostDecimals);
}

} // namespace

CountEdit::CountEdit() : NumberEdit({.max = kLargestCount}) {
    setWidthInChars(kNumberChars);
    setValue(0);
}

AmountEdit::AmountEdit(int most) : MoneyEdit(moneyDecimals()) {
    const qint64 minorUnits = std::llround(most * std::pow(10.0, moneyDecimals()));
    setMaximum(std::min<qint64>(minorUnits, std::numeric_limits<int>::max()));
    setWidthInChars(kNumberChars);
    setMinorUnits(0);
}

QString AmountEdit::MoneyToServer() const {
    return QString::number(minorUnits());
}

void AmountEdit::ServerToMoney(const QString& serverAmount) {
    setMinorUnits(serverAmount.toInt());
}

IntervalList::IntervalList(Units units) {
    add("Minutes", "M");
    add("Hours", "H");
    add("Days", "D");
    if (units == WithTermAndUnlimited) {
        add("Term", "T");
        add("Unlimited", "U");
    }
    setIndex(0);
}

void IntervalList::showCode(const QString& code) {
    setIndex(std::max(indexOfCode(code), 0));
}

} // namespace admin
