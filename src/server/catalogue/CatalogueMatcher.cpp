#include "server/catalogue/CatalogueMatcher.h"

#include <algorithm>

namespace server {
namespace {

/// The text's words, plain and small, each between blanks: " les miserables ".
QString wordsOf(const QString& text) {
    QString words(u' ');
    words.reserve(text.size() + 2);
    for (const QChar c : text.normalized(QString::NormalizationForm_KD)) {
        if (c.isLetterOrNumber() || c.isSurrogate())
            words += c.toCaseFolded();
        else if (!c.isMark() && c != u'\'' && c != u'’' && !words.endsWith(u' '))
            words += u' ';
    }
    return words.endsWith(u' ') ? words : words + u' ';
}

QStringView withoutArticle(QStringView words) {
    for (const QStringView article : {u" the ", u" a ", u" an "}) {
        if (words.startsWith(article) && words.size() > article.size())
            return words.mid(article.size() - 1);
    }
    return words;
}

} // namespace

CatalogueMatcher::CatalogueMatcher(const CatalogueSearch& search) : m_index(search.index) {
    const QString text = search.text.simplified();
    for (const QString& typed : m_index == CatalogueIndex::Keyword ? text.split(u' ') : QStringList{text}) {
        const QString words = wordsOf(typed);
        if (words.size() > 1)
            m_terms << (typed.endsWith(CatalogueSearch::kTruncation) ? words.chopped(1) : words);
    }
}

bool CatalogueMatcher::matches(const QString& text) const {
    const QString words = wordsOf(text);
    const auto isFound = [&](const QString& term) {
        if (m_index == CatalogueIndex::Keyword || m_index == CatalogueIndex::CallNumber)
            return words.contains(term);
        return words.startsWith(term) ||
               (m_index == CatalogueIndex::Title && withoutArticle(words).startsWith(withoutArticle(term)));
    };
    return !m_terms.isEmpty() && std::all_of(m_terms.begin(), m_terms.end(), isFound);
}

} // namespace server
