#pragma once

#include "search/CriteriaPage.h"

/// The criteria of the search window: a strip of tabs for each entry of Look for, and how they are joined.
class CriteriaPane : public Pane {
public:
    /// While a list of rooms is fetched, `waitingWindow` waits or, without one, every window.
    explicit CriteriaPane(QWidget* waitingWindow);

    /// Fills the lists, and sets the historical box by the operator's right and preference.
    void load();
    /// Shows the tabs of the entry of Look for with this index.
    void showKind(int kind) { fraSearch.setIndex(kind); }
    /// Puts the focus into the first control of the tab in front.
    void focusPage();
    /// What New Search does to the criteria.
    void reset();

    /// Adds "SRCHTAG" and "SRCHVAL" of the kind that is shown to the next request.
    void writeCriteria() const;
    /// "SRCHOP": "AND" or "OR", and empty for a single term.
    QString joint() const;

    /// The catalogue search has given the Media page new record ids.
    Event<> onRecordsChosen;

    Pages& fraSearch = control("fraSearch");
    CheckBox& chkHistBookings = control("chkHistBookings", "Include Historical Bookings");
    OptionButton& optSingleTerm = control("optTerms(0)", "Single Term");
    OptionButton& optAndTerms = control("optTerms(1)", "AND terms");
    OptionButton& optOrTerms = control("optTerms(2)", "OR terms");

private:
    struct Strip {
        Tabs* tabs;
        QList<CriteriaPage*> pages;
    };

    void addStrip(const SearchKind& kind, QWidget* waitingWindow);
    QList<CriteriaPage*> pagesToWrite() const;

    QList<Strip> m_strips;
};
