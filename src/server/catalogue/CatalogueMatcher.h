#pragma once

#include "protocol/CatalogueSearch.h"

#include <QStringList>

namespace server {

/// Decides which of the catalogue's texts a search finds. Capitals, accents and punctuation make no
/// difference. Keywords and the words of a call number may stand anywhere; a title or an author is
/// found by its first words, with or without a title's leading article.
class CatalogueMatcher {
public:
    explicit CatalogueMatcher(const CatalogueSearch& search);

    /// A search without a single letter or digit finds nothing.
    bool matches(const QString& text) const;

private:
    CatalogueIndex m_index;
    /// Each begins with a blank, and ends with one unless it is truncated.
    QStringList m_terms;
};

} // namespace server
