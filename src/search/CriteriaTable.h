#pragma once

#include "protocol/SearchCodes.h"
#include "search/SearchLists.h"

#include <QList>

/// One line of a criteria tab: its controls, and the criterion that they write.
struct CriteriaLine {
    enum Kind {
        Text,      ///< Takes the truncation mark when the preference asks for it.
        ExactText, ///< Never does.
        List,
        Place, ///< A list of locations and, below it, the `second` list of the chosen one's rooms.
        Date,
        DateRange, ///< From the named edit to the `second`.
        Media,     ///< A barcode or, in the `second` edit, the ids that the catalogue search has given.
        Capacity,  ///< A comparison with the `second` edit.
        Available, ///< A date and, in the `second` edit, a time.
    };

    Kind kind;
    const char* label;
    const char* name;
    Criterion criterion;
    SearchList list = SearchList::None;
    const char* second = nullptr;
    bool outlastsNewSearch = false;
    bool writtenWhenEmpty = false;
};

struct CriteriaTab {
    const char* caption;
    QList<CriteriaLine> lines;
    /// With this name, each line's label is an option, and only the chosen line is written.
    const char* options = nullptr;
};

/// An entry of Look for.
struct SearchKind {
    SearchFor searchFor;
    const char* caption;
    const char* pageName;
    const bool* right; ///< What the operator needs to browse these records.
    QList<CriteriaTab> tabs;
    /// The tab that AND and OR terms write before the others.
    int leadingTab = 0;
};

/// In the order of Look for.
const QList<SearchKind>& searchKinds();
