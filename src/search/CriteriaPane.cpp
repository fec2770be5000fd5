#include "search/CriteriaPane.h"

#include "clientlib/ServerRequest.h"
#include "core/Preferences.h"
#include "core/Privileges.h"

CriteriaPane::CriteriaPane(QWidget* waitingWindow) {
    for (const SearchKind& kind : searchKinds())
        addStrip(kind, waitingWindow);
    Column{Grow(fraSearch), Row{optSingleTerm, Space(), optAndTerms, Space(), optOrTerms}}.attachTo(this);
}

void CriteriaPane::addStrip(const SearchKind& kind, QWidget* waitingWindow) {
    const int index = int(m_strips.size());
    Tabs& tabs = control(indexedName("tabSearch", index));
    tabs.setUsesScrollButtons(false);
    Strip& strip = m_strips.emplace_back(Strip{&tabs});
    for (const CriteriaTab& tab : kind.tabs) {
        CriteriaPage& page = control(indexedName(kind.pageName, tabs.count() + 1), tab, waitingWindow);
        page.onRecordsChosen([this] { onRecordsChosen.raise(); });
        tabs.addTab(&page, tab.caption);
        strip.pages << &page;
    }

    Pane& frame = control(indexedName("fraSearch", index));
    (kind.searchFor == SearchFor::Bookings ? Column{tabs, chkHistBookings} : Column{tabs}).attachTo(frame);
    fraSearch.add({frame});
}

void CriteriaPane::load() {
    chkHistBookings.setVisible(gCanViewBookingHistory);
    chkHistBookings.setChecked(gCanViewBookingHistory && gPrefHistorical);
    const SearchLists lists = loadSearchLists();
    for (const Strip& strip : m_strips)
        for (CriteriaPage* page : strip.pages)
            page->fillLists(lists);
}

void CriteriaPane::focusPage() {
    controlsInPictureOrder(*m_strips[fraSearch.index()].tabs->currentWidget()).first()->setFocus();
}

void CriteriaPane::reset() {
    optSingleTerm.setChecked(true);
    for (const Strip& strip : m_strips)
        for (CriteriaPage* page : strip.pages)
            page->reset();
}

void CriteriaPane::writeCriteria() const {
    if (searchKinds()[fraSearch.index()].searchFor == SearchFor::Bookings && chkHistBookings.isChecked())
        gRequest.SetField("SRCHTAG", Criterion::Historical);
    for (const CriteriaPage* page : pagesToWrite()) {
        for (const SearchTerm& term : page->terms()) {
            gRequest.SetField("SRCHTAG", term.criterion);
            gRequest.SetField("SRCHVAL", term.value);
        }
    }
}

QString CriteriaPane::joint() const {
    return optAndTerms.isChecked() ? "AND" : optOrTerms.isChecked() ? "OR" : "";
}

QList<CriteriaPage*> CriteriaPane::pagesToWrite() const {
    const Strip& strip = m_strips[fraSearch.index()];
    if (optSingleTerm.isChecked())
        return {strip.pages[strip.tabs->index()]};
    QList<CriteriaPage*> pages = strip.pages;
    pages.move(searchKinds()[fraSearch.index()].leadingTab, 0);
    return pages;
}
