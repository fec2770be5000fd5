#pragma once

#include "protocol/CatalogueSearch.h"

#include <QColor>
#include <QList>

class ServerRequest;
class SessionContext;

/// What the operator chose in the bibliographic search.
enum class BibSearchResult { Nothing = 0, Bibliographic = 1, Holdings = 4 };

/// Searches the catalogue by title, author, call number or keyword, and lets the operator choose records.
class BibSearch {
public:
    /// Takes the session's display font and forgets the last search. The options stay as they are.
    void Initialize(const SessionContext& session);

    /// Shows the search window modally. The request object keeps its last reply.
    BibSearchResult ShowSearch(ServerRequest& request);

    int SelectedCount() const { return static_cast<int>(m_selected.size()); }
    const QList<int>& selectedRecords() const { return m_selected; }

    /// A search that is not by keyword also finds what merely begins with the text, as after a "?".
    bool AutoTruncate = false;
    /// The window opens with the last search and its results.
    bool RetainLastSearch = false;
    /// The colours of records that the public catalogue does not show.
    QColor SuppressedBackColor = Qt::white;
    QColor SuppressedForeColor = Qt::black;

private:
    QString m_fontName;
    CatalogueSearch m_lastSearch;
    QList<int> m_selected;
};

inline BibSearch gBibSearch;
