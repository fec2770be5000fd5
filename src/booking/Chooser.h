#pragma once

#include "platform/GridColumn.h"

#include <optional>

/// A question that is answered by picking one row of a list.
struct Choice {
    /// What the question is about, shown above the list.
    struct Subject {
        QString label;
        QString controlName;
        QString text;
    };

    struct Option {
        QStringList cells;
        bool allowed = true;
    };

    QString windowName;
    QString title;
    std::optional<Subject> subject;
    QString listName;
    GridColumns columns; ///< Without any, a plain list of one column.
    QList<Option> options;
    bool selectsFirst = false; ///< The first allowed option is current at the start.
    bool mergesCells = false;
    bool canCancel = true;
    QString fontName;
};

/// Asks modally, and answers the index of the option; nothing for Cancel.
std::optional<int> choose(const Choice& choice);
