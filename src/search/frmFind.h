#pragma once

#include "platform/Grid.h"
#include "platform/Menus.h"
#include "platform/StatusBar.h"
#include "search/CriteriaPane.h"
#include "search/SearchResults.h"

#include <optional>
#include <utility>

/// How the search window serves: as a browser that starts on a kind of record, or as a picker.
enum class FindMode {
    FindBookings = 0,
    FindEquipment = 1,
    FindEquipmentGroups = 2,
    FindRooms = 3,
    FindMaintenance = 4,
    FindPatronForBooking = 6,
    FindRoomForBooking = 7,
    FindStaffForBooking = 8,
    FindStaff = 9,
};

/// The search window. As a browser it opens the record that the operator chooses and stays; as a picker it
/// closes, and its caller reads the choice.
class frmFind : public Dialog {
public:
    explicit frmFind(FindMode mode = FindMode::FindBookings);

    /// Loads the window and selects the mode's entry of Look for. Another entry than before starts afresh.
    void lookFor(FindMode mode);
    /// What a picker was given: a patron's id and name, or a room's id and its text for a booking.
    IdNameBean choice() const;

    const FindMode iPickerMode;
    const bool bPicker = iPickerMode >= FindMode::FindPatronForBooking;

    Label& lblLookFor = control("lblLookFor", "&Look for:");
    ComboBox& cboSearchFor = control("cboSearchFor");
    Label& lblSearchWhere = control("lblSearchWhere", "&In:");
    ComboBox& cboSearchWhere = control("cboSearchWhere");
    CriteriaPane& criteria = control("fraCriteria", bPicker ? this : nullptr);
    Button& cmdFindNow = control("cmdFindNow", "Fin&d Now");
    Button& cmdNewSearch = control("cmdNewSearch", "&New Search");
    Button& cmdClose = control("cmdClose", bPicker ? "&Cancel" : "&Close");
    Grid& faResults = control("faResults");
    Button& cmdOK = control("cmdOK", "&OK");
    StatusBar& sbFind = control("sbFind", QList<StatusPanel>{{.share = 1}});

    Menu& mnuFile = control("mnuFile", "&File");
    Action& mnuFileClose = control("mnuFileClose", "&Close");
    Menu& mnuTools = control("mnuTools", "&Tools");
    Action& mnuOptions = control("mnuOptions", "&Options...");
    Menu& mnuHelp = control("mnuHelp", "&Help");
    Action& mnuHelpAbout = control("mnuHelpAbout", "&About Media Scheduling...");
    Menu& mnuPopupTools = control("mnuPopupTools", "&Popup Tools");
    Action& mnuPopupSortAscending = control("mnuPopupSortAscending", "Sort &Ascending");
    Action& mnuPopupSortDescending = control("mnuPopupSortDescending", "Sort &Descending");
    Action& mnuPopupNewSearch = control("mnuPopupNewSearch", "&New Search");

private:
    void loadEvent() override;
    void layOut();
    void addHandlers();

    const SearchKind& kind() const { return searchKinds()[cboSearchFor.index()]; }
    void showKind();
    void newSearch();
    void findNow();
    Reply sendSearch();
    void showResults(const Reply& found, int count);
    void setExpanded(bool expanded);
    void sortResults(Qt::SortOrder order);
    void takeCurrentRow();
    void setStatus(const QString& text) { sbFind.setText(1, text); }

    Pane& fraResults = control("fraResults");
    /// The two places of the Close button.
    Pane& fraCloseAbove = control("fraCloseAbove");
    Pane& fraCloseBelow = control("fraCloseBelow");
    /// Of the last search.
    const SearchScope* m_scope = nullptr;
    /// Where the collapsed window stood before its results made it rise, and where that put it.
    std::optional<std::pair<int, int>> m_raisedFrom;
};
