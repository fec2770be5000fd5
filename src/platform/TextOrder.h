#pragma once

#include <QList>
#include <QStringList>

/// How the texts of a list are compared.
enum class Compare {
    /// Numbers, dates and times by what they stand for; other texts after them, alphabetically.
    ByValue,
    /// As text, upper and lower case kept distinct.
    AsText,
    /// Alphabetically, whatever the case.
    IgnoringCase,
};

/// The indexes of the rows in sorted order. Each key holds one text per row; a later key decides
/// between rows that the earlier ones leave equal, and rows that stay equal keep their order.
QList<int> sortedOrder(const QList<QStringList>& keys, Qt::SortOrder order, Compare compare);
