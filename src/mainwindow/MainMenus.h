#pragma once

#include "core/MainWindowServices.h"
#include "core/RecordKind.h"
#include "platform/Form.h"
#include "platform/Lists.h"
#include "platform/Menus.h"

/// The main window's menus and toolbar. They follow the mode and the operator's rights, and run the
/// commands that need nothing of the window; the window handles the others.
class MainMenus {
    Form& m_window;

public:
    explicit MainMenus(Form& window);

    /// Shows the mode's menus and views, and of those what the operator's rights allow.
    void SetModeMenus(Mode mode);
    /// Enables each New command by the operator's rights.
    void SetFormSecurity();

    Menu& mnuFile = m_window.control("mnuFile", "&File");
    Action& mnuFileGetRequests = m_window.control("mnuFileGetRequests", "&Get Requests");
    Menu& mnuFileNew = m_window.control("mnuFileNew", "&New");
    Menu& mnuFileNewInv = m_window.control("mnuFileNewInv", "&Inventory");
    Menu& mnuFilePrint = m_window.control("mnuFilePrint", "&Print");
    Action& mnuFilePrintDetail = m_window.control("mnuFilePrintDetail", "Item &Detail (selected)");
    Action& mnuFilePrintDetailAll = m_window.control("mnuFilePrintDetailAll", "Item Detail (&all)");
    Action& mnuFilePrintListing = m_window.control("mnuFilePrintListing", "Summary &Listing");
    Action& mnuFileLoginInfo = m_window.control("mnuFileLoginInfo", "&Login Information...");
    Action& mnuFileChangePassword = m_window.control("mnuFileChangePassword", "Change Pass&word...");
    Action& mnuFileLogoff = m_window.control("mnuFileLogoff", "Log&off");
    Action& mnuFileExit = m_window.control("mnuFileExit", "E&xit");

    Menu& mnuView = m_window.control("mnuView", "&View");
    Menu& mnuViewInventory = m_window.control("mnuViewInventory", "&Inventory");
    Menu& mnuViewSchedule = m_window.control("mnuViewSchedule", "&Schedule");
    Action& mnuViewMergeCells = m_window.control("mnuViewMergeCells", "&Merge Cells");
    Action& mnuViewPatronNotes = m_window.control("mnuViewPatronNotes", "Re&quester Notes...");

    Menu& mnuTools = m_window.control("mnuTools", "&Tools");
    Action& mnuToolsSearch =
        m_window.control("mnuToolsSearch", "&Search",
                         ActionOptions{.icon = "edit-find", .tool = "Search...", .toolTip = "Search"});
    Action& mnuToolsOptions = m_window.control("mnuToolsOptions", "&Options...",
                                               ActionOptions{.icon = "configure", .toolTip = "Set Options"});

    Menu& mnuMode = m_window.control("mnuMode", "&Mode");
    Action& mnuModeStandard = m_window.control("mnuModeStandard", "&Standard");
    Action& mnuModeDaemon = m_window.control("mnuModeDaemon", "Schedule &Monitor");

    Menu& mnuPopupNewBooking = m_window.control("mnuPopupNewBooking");

    ToolBar& barMain = m_window.control("barMain");
    Menu& abNew = m_window.control("abNew", "&New", ActionOptions{.icon = "document-new", .toolTip = "New"});
    Menu& abInventory =
        m_window.control("abInventory", "Inventory", ActionOptions{.toolTip = "New Inventory Item"});
    ComboBox& abView = m_window.control("abView", ListOptions{.chars = 50});

    /// The face of the New tool was clicked.
    Event<> onNew;

private:
    void addNewCommands();
    void addViews();
    Menu& helpMenu(Action& topics);

    QList<std::pair<Action*, RecordKind>> m_newCommands;
    QList<std::pair<Action*, ViewNumber>> m_viewItems;
};
