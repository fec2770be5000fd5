#pragma once

#include "platform/Pane.h"

#include <QList>

#include <optional>

class Grid;
class Button;
class Menu;

/// The print commands that a view offers at the moment.
struct PrintOffer {
    bool detail = false; ///< Item Detail (selected)
    bool detailAll = false;
    bool listing = false;
};

struct ViewRequester {
    int patronId = 0;
    QString name;
};

/// One of the main window's views. The frame takes care of title, menus, list bar and view box.
///
/// A view is made when it is first needed and destroyed at log-off, so the operator's rights are fixed
/// for its life and nothing of it reaches the next operator. After its construction the frame calls
/// preferencesApplied, and then shown each time the view is chosen.
class View : public Pane {
public:
    /// The view has been chosen, perhaps again. It offers no print and merges cells by the preference.
    virtual void shown() {}
    /// Another view takes its place.
    virtual void hidden() {}
    /// Puts the caret where the operator types or scans next.
    virtual void focusInput() {}
    /// Fetches the list again in place: the monitor's timer, Get Requests, RefreshDayView.
    virtual void refresh() {}
    /// Called for every loaded view, shown or not. Every grid has just taken the list bar's colour.
    virtual void preferencesApplied() {}

    /// The list that Merge Cells and the detail prints act on. Its column 0 holds the records' ids.
    virtual Grid* currentGrid() const { return nullptr; }
    /// View > Merge Cells.
    virtual void applyMergeCells(bool merge);
    /// The requester of the current booking, for View > Requester Notes.
    virtual std::optional<ViewRequester> currentRequester() const { return {}; }
    /// Summary Listing. The frame holds the wait state.
    virtual void printListing() {}

    /// The id in the current data row; 0 when there is none.
    int currentRecordId() const;
    /// The ids of all rows, as they stand.
    QList<int> recordIds() const;

    /// Enables File > Print's items and the view's own print items and buttons alike.
    void offerPrints(PrintOffer offer);
    void DisablePrintCommands() { offerPrints({}); }
    PrintOffer printOffer() const { return m_offer; }

    /// Adds Print with its three items to a popup, and answers that submenu. Their names are the popup's
    /// followed by "Print", "PrintDetail", "PrintDetailAll" and "PrintListing".
    Menu& addPrintMenu(Menu& popup, const QString& detailAllCaption = "Item Detail (all)");
    /// Makes the button print the summary listing.
    void addPrintButton(Button& button);

    /// Keeps a grid's empty area in its own colour when the preferences are applied.
    void keepOwnBackground(Grid& grid);
    /// Gives the view's grids the list bar's colour.
    void ApplyGridBackColors();

private:
    PrintOffer m_offer;
    Event<> m_onOffer;
    QList<Grid*> m_plainGrids;
};
