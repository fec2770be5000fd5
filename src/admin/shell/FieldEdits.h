#pragma once

#include "platform/Lists.h"
#include "platform/ValueEdits.h"

namespace admin {

/// A whole number from 0 to 999, which starts at 0.
class CountEdit : public NumberEdit {
public:
    CountEdit();
};

/// An amount with the library's decimals and no currency sign, which starts at 0.
class AmountEdit : public MoneyEdit {
public:
    /// `most` is in whole units of the currency.
    explicit AmountEdit(int most = 999);

    /// The server's whole number of minor units.
    QString MoneyToServer() const;
    void ServerToMoney(const QString& serverAmount);
};

/// The units of a span of time, which travel as one letter of "MHDTU". It starts at "Minutes".
class IntervalList : public ComboBox {
public:
    enum Units { UpToDays, WithTermAndUnlimited };

    explicit IntervalList(Units units = UpToDays);

    /// A code that the list does not offer shows "Minutes".
    void showCode(const QString& code);
};

} // namespace admin
