#include "search/CriteriaPage.h"

#include "clientlib/ClientUtility.h"
#include "clientlib/ServerRequest.h"
#include "core/FormUtilities.h"
#include "core/Preferences.h"
#include "platform/EventWatcher.h"
#include "records/RoomLists.h"

#include <QEvent>

namespace {

constexpr int kPageMargin = 12;

SearchTerms textTerm(Criterion criterion, const QString& text) {
    return text.isEmpty() ? SearchTerms() : SearchTerms{{criterion, text}};
}

SearchTerms listTerm(Criterion criterion, const ComboBox& list) {
    return list.index() > 0 ? SearchTerms{{criterion, QString::number(list.id())}} : SearchTerms();
}

SearchTerm dateTerm(Criterion criterion, const DateEdit& date, const TimeEdit* time = nullptr) {
    return {criterion, ClientUtility::ControlsToServerDateTime(&date, time)};
}

/// The text with the truncation mark, when the preference asks for it.
QString WriteSearchValue(const QString& text) {
    return gPrefAutoTruncate && !text.isEmpty() && !text.endsWith(kTruncationMark) ? text + kTruncationMark
                                                                                   : text;
}

void startWithNone(ComboBox& list) {
    list.insertAt(0, kNoneText);
    list.setIndex(0);
}

} // namespace

CriteriaPage::CriteriaPage(const CriteriaTab& tab, QWidget* waitingWindow)
    : m_tab(tab), m_waitingWindow(waitingWindow) {
    QList<QList<LayoutItem>> rows;
    for (const CriteriaLine& line : tab.lines) {
        const Input& input = m_inputs.emplace_back(makeInput(line));
        if (tab.options) {
            OptionButton& option = control(indexedName(tab.options, int(rows.size())), line.label);
            m_options.add(option);
            rows.append({option, input.field});
        } else {
            rows.append({line.label, input.field});
        }
        if (!input.below.isEmpty())
            rows.append(input.below);
    }
    m_options.setIndex(0);
    Fields(rows).margins(kPageMargin).attachTo(this);
}

void CriteriaPage::fillLists(const SearchLists& lists) {
    for (const auto& [list, source] : m_lists) {
        list->clear();
        for (const IdNameBean& entry : lists.at(source))
            list->add(entry.Name, entry.Id);
        startWithNone(*list);
    }
}

void CriteriaPage::reset() {
    if (!m_tab.lines.first().outlastsNewSearch)
        m_options.setIndex(0);
    for (int line = 0; line < m_tab.lines.size(); ++line)
        if (!m_tab.lines[line].outlastsNewSearch)
            m_inputs[line].reset();
}

SearchTerms CriteriaPage::terms() const {
    if (m_tab.options)
        return m_inputs[m_options.index()].terms();
    SearchTerms terms;
    for (const Input& input : m_inputs)
        terms << input.terms();
    std::ranges::sort(terms, {}, &SearchTerm::criterion);
    return terms;
}

CriteriaPage::Input CriteriaPage::makeInput(const CriteriaLine& line) {
    switch (line.kind) {
    case CriteriaLine::List: return makeList(line);
    case CriteriaLine::Place: return makePlace(line);
    case CriteriaLine::Date: return makeDate(line);
    case CriteriaLine::DateRange: return makeDateRange(line);
    case CriteriaLine::Media: return makeMedia(line);
    case CriteriaLine::Capacity: return makeCapacity(line);
    case CriteriaLine::Available: return makeAvailable(line);
    case CriteriaLine::Text:
    case CriteriaLine::ExactText: break;
    }
    return makeText(line);
}

CriteriaPage::Input CriteriaPage::makeText(const CriteriaLine& line) {
    TextEdit& edit = control(line.name);
    const auto terms = [&] {
        return textTerm(line.criterion,
                        line.kind == CriteriaLine::Text ? WriteSearchValue(edit.trimmed()) : edit.trimmed());
    };
    return {edit, terms, [&] { edit.clear(); }};
}

CriteriaPage::Input CriteriaPage::makeList(const CriteriaLine& line) {
    ComboBox& list = addList(line.name, line.list);
    return {list, [&] { return listTerm(line.criterion, list); }, [&] { list.setIndex(0); }};
}

CriteriaPage::Input CriteriaPage::makePlace(const CriteriaLine& line) {
    ComboBox& locations = addList(line.name, line.list);
    ComboBox& rooms = addList(line.second, SearchList::None);
    locations.onChange([&, this] {
        rooms.clear();
        if (locations.index() > 0)
            FillRoomCombo(locations, rooms, m_waitingWindow);
        startWithNone(rooms);
    });
    return {locations,
            [&] { return listTerm(line.criterion, locations) + listTerm(Criterion::Room, rooms); },
            [&] { locations.setIndex(0); },
            {"Room:", rooms}};
}

CriteriaPage::Input CriteriaPage::makeDate(const CriteriaLine& line) {
    DateEdit& date = control(line.name);
    const auto terms = [&] {
        return line.writtenWhenEmpty || date.hasDate() ? SearchTerms{dateTerm(line.criterion, date)}
                                                       : SearchTerms();
    };
    return {Row{date}, terms, [&] { date.clear(); }};
}

CriteriaPage::Input CriteriaPage::makeDateRange(const CriteriaLine& line) {
    DateEdit& first = control(line.name);
    DateEdit& last = control(line.second);
    const auto terms = [&] {
        if (!line.writtenWhenEmpty && !(first.hasDate() && last.hasDate()))
            return SearchTerms();
        return SearchTerms{dateTerm(line.criterion, first), dateTerm(Criterion::LastDate, last)};
    };
    const auto reset = [&] {
        first.clear();
        last.clear();
    };
    last.setAccessibleName("Last date");
    // Raised to the middle of the line, the caption reads as a dash.
    auto* dash = new Label("__");
    dash->setContentsMargins(0, 0, 0, fontMetrics().ascent());
    return {Row{first, dash, last}, terms, reset};
}

CriteriaPage::Input CriteriaPage::makeMedia(const CriteriaLine& line) {
    TextEdit& barcode = control(line.name);
    Button& cmdSearchMedia = control("cmdSearchMedia", "Staff Search...");
    TextEdit& ids = control(line.second);
    ids.setAccessibleName("Record ids");

    // The page holds either a barcode or record ids.
    barcode.onChange([&] { ids.clear(); });
    new EventWatcher(ids, this, [&](QObject&, QEvent& event) {
        if (event.type() == QEvent::MouseButtonPress)
            barcode.clear();
        return false;
    });
    cmdSearchMedia.onClick([&, this] { searchCatalogue(ids); });

    const auto terms = [&, this] {
        if (!barcode.isBlank())
            return textTerm(line.criterion, barcode.trimmed());
        const bool areTitles = iBibSearchResult == BibSearchResult::Bibliographic;
        return textTerm(areTitles ? Criterion::BibIds : Criterion::HoldingIds, ids.trimmed());
    };
    return {barcode, terms, [&] { barcode.clear(); }, {cmdSearchMedia, ids}};
}

CriteriaPage::Input CriteriaPage::makeCapacity(const CriteriaLine& line) {
    ComboBox& comparison = control(line.name, ListOptions{.chars = 3});
    NumberEdit& seats = control(line.second);
    comparison.setItems({">=", "<="});
    const auto terms = [&] {
        return textTerm(line.criterion, seats.value() > 0 ? comparison.text() + seats.trimmed() : QString());
    };
    const auto reset = [&] {
        comparison.setIndex(0);
        seats.setValue(0);
    };
    return {Row{comparison, seats, Stretch()}, terms, reset};
}

CriteriaPage::Input CriteriaPage::makeAvailable(const CriteriaLine& line) {
    DateEdit& date = control(line.name);
    Label& lblRoomTime = control("lblRoomTime", "Available Time:");
    TimeEdit& time = control(line.second);
    const auto followDate = [&] { enableAll(date.hasDate(), lblRoomTime, time); };
    date.onChange(followDate);
    followDate();

    const auto terms = [&] {
        if (!date.hasDate())
            return SearchTerms();
        return SearchTerms{time.hasTime() ? dateTerm(Criterion::AvailableAt, date, &time)
                                          : dateTerm(line.criterion, date)};
    };
    const auto reset = [&] {
        date.clear();
        time.clear();
    };
    return {Row{date}, terms, reset, {lblRoomTime, Row{time}}};
}

ComboBox& CriteriaPage::addList(const char* name, SearchList entries) {
    ComboBox& list = control(name);
    m_lists.append({&list, entries});
    return list;
}

void CriteriaPage::searchCatalogue(TextEdit& ids) {
    const BibSearchResult chosen = gBibSearch.ShowSearch(gRequest);
    if (chosen == BibSearchResult::Nothing || gBibSearch.SelectedCount() == 0)
        return;

    QStringList texts;
    for (const int id : gBibSearch.selectedRecords())
        texts << QString::number(id);
    ids.setText(texts.join(", "));
    iBibSearchResult = chosen;
    onRecordsChosen.raise();
}
