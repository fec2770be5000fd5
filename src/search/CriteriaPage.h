#pragma once

#include "clientlib/BibSearch.h"
#include "platform/Forms.h"
#include "search/CriteriaTable.h"

/// A criterion with its value, as "FIND" carries it.
struct SearchTerm {
    Criterion criterion;
    QString value;
};

using SearchTerms = QList<SearchTerm>;

/// The page of one criteria tab, built from its row of the criteria table.
class CriteriaPage : public Pane {
public:
    /// While a list of rooms is fetched, `waitingWindow` waits or, without one, every window.
    CriteriaPage(const CriteriaTab& tab, QWidget* waitingWindow);

    void fillLists(const SearchLists& lists);
    /// What New Search does to the page.
    void reset();
    /// What the page asks for, by ascending code.
    SearchTerms terms() const;

    /// The catalogue search has given the page new record ids.
    Event<> onRecordsChosen;

private:
    /// What the page does with one line's controls.
    struct Input {
        LayoutItem field;
        std::function<SearchTerms()> terms;
        std::function<void()> reset;
        /// The label and the field of a second row.
        QList<LayoutItem> below;
    };

    Input makeInput(const CriteriaLine& line);
    Input makeText(const CriteriaLine& line);
    Input makeList(const CriteriaLine& line);
    Input makePlace(const CriteriaLine& line);
    Input makeDate(const CriteriaLine& line);
    Input makeDateRange(const CriteriaLine& line);
    Input makeMedia(const CriteriaLine& line);
    Input makeCapacity(const CriteriaLine& line);
    Input makeAvailable(const CriteriaLine& line);
    ComboBox& addList(const char* name, SearchList entries);
    void searchCatalogue(TextEdit& ids);

    const CriteriaTab& m_tab;
    QWidget* m_waitingWindow;
    std::vector<Input> m_inputs;
    QList<std::pair<ComboBox*, SearchList>> m_lists;
    OptionGroup m_options;
    /// What the record ids of the Media page are ids of.
    BibSearchResult iBibSearchResult = BibSearchResult::Nothing;
};
