#include "clientlib/BibSearch.h"

#include "clientlib/SessionContext.h"
#include "clientlib/frmBibSearch.h"

void BibSearch::Initialize(const SessionContext& session) {
    m_fontName = session.DisplayFontName();
    m_lastSearch = {};
    m_selected.clear();
}

BibSearchResult BibSearch::ShowSearch(ServerRequest& request) {
    frmBibSearch window(*this, request, RetainLastSearch ? m_lastSearch : CatalogueSearch());
    if (!m_fontName.isEmpty())
        window.faResults.setFont(namedFont(m_fontName, window.font().pointSizeF()));

    m_selected = window.showModal() ? window.selectedIds() : QList<int>();
    m_lastSearch = window.lastSearch();
    if (m_selected.isEmpty())
        return BibSearchResult::Nothing;
    return window.listsHoldings() ? BibSearchResult::Holdings : BibSearchResult::Bibliographic;
}
