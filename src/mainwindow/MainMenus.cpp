#include "mainwindow/MainMenus.h"

#include "clientlib/LoginInfoDialog.h"
#include "common/Commands.h"
#include "common/Startup.h"
#include "core/Login.h"
#include "core/NewRecords.h"
#include "core/Privileges.h"
#include "mainwindow/ViewTable.h"

namespace {

struct Item {
    const char* name = nullptr;
    const char* caption = nullptr;
};

/// A command that makes a record, as it stands in File > New, under the New tool and in its popup.
struct NewCommand {
    RecordKind kind;
    Item menu;
    Item tool;
    const char* toolTip;
    Item popup = {};
    void (*open)() = nullptr; ///< Bookings have their own; the rest is inventory.
};

// clang-format off
constexpr NewCommand kNewCommands[] = {
    {KindEquipment, {"mnuFileNewInvEquip", "&Equipment"}, {"abNewEquipment", "&Equipment"}, "New Equipment"},
    {KindGroup, {"mnuFileNewInvGroup", "&Group"}, {"abNewEquipmentGroup", "Equipment &Group"}, "New Equipment Group"},
    {KindRoom, {"mnuFileNewInvRoom", "&Room"}, {"abNewRoom", "&Room"}, "New Room"},
    {KindMaintenance, {"mnuFileNewInvMaint", "&Maintenance"}, {"abNewMaintenance", "&Maintenance"}, "New Maintenance"},
    {KindBooking, {"mnuFileNewBooking", "&Booking"}, {"abNewBooking", "&Booking"}, "New Booking",
     {"mnuPopupNewFreeForm", "&Free form"}, OpenNewBookingWindow},
    {KindBookingWizard, {"mnuFileNewBookingWiz", "Booking &Wizard"}, {"abBookingWizard", "Booking &Wizard"},
     "Booking Wizard", {"mnuPopupNewWizard", "&Wizard"}, OpenBookingWizard},
    {KindBooking, {"mnuFileNewPickup", "&Pick-Up"}, {"abNewPickup", "&Pick Up"}, "New Pickup Booking",
     {"mnuPopupNewPickup", "&Pick-up"}, OpenNewPickupBooking},
};
// clang-format on

bool hasInventoryAccess() {
    return gHasRoomAccess || gHasEquipmentAccess || gHasMaintenanceAccess;
}

} // namespace

MainMenus::MainMenus(Form& window) : m_window(window) {
    addNewCommands();
    addViews();

    mnuFilePrint.add({mnuFilePrintDetail, mnuFilePrintDetailAll, mnuFilePrintListing});
    mnuFile.add({mnuFileGetRequests, mnuFileNew, mnuFilePrint, Separator, mnuFileLoginInfo,
                 mnuFileChangePassword, mnuFileLogoff, Separator, mnuFileExit});
    mnuView.add({Separator, mnuViewMergeCells, Separator, mnuViewPatronNotes});
    Action& mnuHelpTopics = window.control("mnuHelpTopics", "&Help Topics",
                                           ActionOptions{.icon = "help-contents", .toolTip = "Help"});
    window.setMenus({mnuFile, mnuView, mnuTools.add({mnuToolsSearch, mnuToolsOptions}),
                     mnuMode.add({mnuModeStandard, mnuModeDaemon}), helpMenu(mnuHelpTopics)});

    abNew.onClick([this] { onNew.raise(); });
    abView.setToolTip("Select view for Media Scheduling");
    abView.setAccessibleName("View");
    abView.setMaxVisibleItems(static_cast<int>(viewTable().size()));
    abView.onPick([this] { mainWindow().showView(static_cast<ViewNumber>(abView.id())); });
    window.setToolBar(
        barMain.add({abNew, Separator, abView, Separator, mnuToolsSearch, mnuToolsOptions, mnuHelpTopics}));

    mnuFileLoginInfo.onClick([] { LoginInfoDialog::Show(gSession, gLocationName); });
    mnuFileChangePassword.onClick(changePassword);
    mnuViewPatronNotes.setEnabled(false);
    SetModeMenus(ModeStandard);
    abView.clear();
}

void MainMenus::addNewCommands() {
    mnuFileNew.add({mnuFileNewInv, Separator});
    for (const NewCommand& command : kNewCommands) {
        const auto addTo = [&](Menu& menu, const Item& item) {
            Action& action =
                m_window.control(item.name, item.caption, ActionOptions{.toolTip = command.toolTip});
            action.onClick(
                [&command] { command.open ? command.open() : openNewInventoryRecord(command.kind); });
            menu.add({action});
            m_newCommands.append({&action, command.kind});
        };
        addTo(command.open ? mnuFileNew : mnuFileNewInv, command.menu);
        addTo(command.open ? abNew : abInventory, command.tool);
        if (command.open)
            addTo(mnuPopupNewBooking, command.popup);
    }
    abNew.add({Separator, abInventory});
}

void MainMenus::addViews() {
    mnuView.add({mnuViewInventory, mnuViewSchedule});
    for (const ViewEntry& entry : viewTable()) {
        Action& item = m_window.control(entry.menuItem, entry.caption);
        item.onClick([&entry] { mainWindow().showView(entry.number); });
        Menu& menu = entry.group == ViewGroup::Inventory  ? mnuViewInventory
                     : entry.group == ViewGroup::Schedule ? mnuViewSchedule
                                                          : mnuView;
        menu.add({item});
        m_viewItems.append({&item, entry.number});
    }
}

Menu& MainMenus::helpMenu(Action& topics) {
    Menu& mnuHelp = m_window.control("mnuHelp", "&Help");
    Menu& mnuHelpWeb = m_window.control("mnuHelpWeb", "&Palvent on the Web");
    Action& home = m_window.control(indexedName("mnuHelpWebSite", 0), "Palvent &Home Page");
    Action& support = m_window.control(indexedName("mnuHelpWebSite", 1), gSupportMenuCaption);
    Action& about = m_window.control("mnuHelpAbout", "&About Media Scheduling...");

    topics.onClick(showHelpTopics);
    home.onClick([] { showWebSite(WebSite::Home); });
    support.onClick([] { showWebSite(WebSite::Support); });
    about.onClick(showAbout);
    return mnuHelp.add({topics, mnuHelpWeb.add({home, support}), Separator, about});
}

void MainMenus::SetModeMenus(Mode mode) {
    const bool standard = mode == ModeStandard;
    mnuModeStandard.setChecked(standard);
    mnuModeDaemon.setChecked(!standard);
    mnuFileNew.setVisible(standard);
    mnuFileGetRequests.setVisible(!standard);
    mnuToolsSearch.setEnabled(standard);
    mnuViewInventory.setVisible(standard && hasInventoryAccess());
    mnuViewSchedule.setVisible(standard && gHasBookingAccess);

    abView.clear();
    for (const auto& [item, number] : m_viewItems) {
        const ViewEntry& entry = viewEntry(number);
        const bool offered = entry.mode() == mode && entry.isPermitted();
        item->setVisible(offered);
        if (offered)
            abView.add(entry.viewBoxText(), static_cast<int>(number));
    }
}

void MainMenus::SetFormSecurity() {
    for (const auto& [action, kind] : m_newCommands)
        action->setEnabled(canAddRecord(kind));
    abInventory.setEnabled(hasInventoryAccess());
}
