#pragma once

#include <QString>

/// What a search of the catalogue looks at. It travels as "IDX" of "BIBSRCH".
enum class CatalogueIndex { Title, Author, CallNumber, Keyword };

/// A search of the catalogue, as the operator states it.
struct CatalogueSearch {
    /// At the end of a text or a keyword, stands for any ending.
    static constexpr QChar kTruncation = u'?';

    CatalogueIndex index = CatalogueIndex::Title;
    QString text;
};
