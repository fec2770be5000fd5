#include "admin/shell/frmMain.h"

#include "admin/policy/frmMatrixSettings.h"
#include "admin/policy/frmPolicyGroups.h"
#include "admin/shell/Prefs.h"
#include "admin/shell/TypeListWindow.h"
#include "admin/shell/frmPrefs.h"
#include "admin/shell/frmSecurityLocations.h"
#include "admin/shell/frmSecurityOperators.h"
#include "admin/shell/frmSecurityProfiles.h"
#include "clientlib/LoginInfoDialog.h"
#include "common/Commands.h"
#include "common/Startup.h"
#include "platform/Application.h"

namespace admin {

/// One of the things that can be administered, as the list bar and the Functions menu offer it.
struct frmMain::Function {
    const char* text;
    const char* icon;
    const char* menuItem;
    const char* menuCaption;
    int helpContext;
    ChildWindow* (*makeWindow)();
};

namespace {

/// Room for the list bar to show all of its longest group without scrolling.
constexpr QSize kLeastSize(680, 540);
constexpr int kListBarChars = 23;
constexpr char kSecurityGroup[] = "Operator Security";
constexpr char kPolicyGroup[] = "Media Scheduling";

template <typename Window, const auto&... Arguments>
ChildWindow* make() {
    return new Window(Arguments...);
}

constexpr frmMain::Function kSecurityFunctions[] = {
    {"Security Profiles", "preferences-security", "mnuFunctionOperatorSecurity", "&Security Profiles", 65,
     make<frmSecurityProfiles>},
    {"Locations", "applications-internet", "mnuFunctionOperatorLocations", "&Locations", 66,
     make<frmSecurityLocations>},
    {"Operators", "preferences-system-users", "mnuFunctionOperatorOperators", "&Operators", 67,
     make<frmSecurityOperators>},
};

constexpr frmMain::Function kPolicyFunctions[] = {
    {"Equipment Types", "camera-video", "mnuFunctionMediaEquipment", "&Equipment Types", 2,
     make<TypeListWindow, kEquipmentTypes>},
    {"Media Types", "media-optical", "mnuFunctionMediaType", "&Media Types", 7,
     make<TypeListWindow, kMediaTypes>},
    {"Maintenance Types", "applications-engineering", "mnuFunctionMediaMaint", "Maintenance &Types", 3,
     make<TypeListWindow, kMaintenanceTypes>},
    {"Media Room Types", "applications-education", "mnuFunctionMediaRoom", "Media &Room Types", 5,
     make<TypeListWindow, kRoomTypes>},
    {"Media Room Detail Types", "preferences-desktop-display", "mnuFunctionMediaDetail",
     "Media Room &Detail Types", 4, make<TypeListWindow, kRoomDetailTypes>},
    {"Policy Settings", "preferences-system", "mnuFunctionMediaSettings", "Policy &Settings", 80,
     make<frmMatrixSettings>},
    {"Policy Groups", "applications-office", "mnuFunctionMediaPolicy", "Policy &Groups", 82,
     make<frmPolicyGroups>},
};

} // namespace

frmMain::frmMain() : Form("frmMain") {
    setHelpContext(*this, 1);
    setHelpContext(mnuFileLogin, 9);
    setHelpContext(mnuFunctionOperator, 8);
    setHelpContext(mnuFunctionMedia, 6);
    addMenus();

    auto& workspace = makeControl<QWidget>(this, "workspace");
    setBackColor(workspace, toColor(SystemColor::Workspace));
    area.addWidget(&workspace);

    albMain.setFixedWidth(widthOfChars(albMain, kListBarChars));
    albMain.setGroups({addFunctions(kSecurityGroup, mnuFunctionOperator, kSecurityFunctions),
                       addFunctions(kPolicyGroup, mnuFunctionMedia, kPolicyFunctions)});
    albMain.onPopup([this](QPoint position) { mnuPopup.popupAt(position); });
    useLargeIcons(true);

    Row{albMain, Grow(area)}.spacing(0).margins(0).attachTo(this);
    setStartSize(kLeastSize);
    setSizable(false);
    setTitleButtons(TitleButton::Minimize | TitleButton::Close);
}

void frmMain::addMenus() {
    setMenus({
        mnuFile.add(
            {mnuFileLogin, mnuFileChangePassword, Separator, mnuFilePreferences, Separator, mnuFileExit}),
        mnuFunction.add({mnuFunctionOperator, mnuFunctionMedia}),
        mnuHelp.add(
            {mnuHelpTopics, mnuHelpWeb.add({mnuHelpHomePage, mnuHelpSupport}), Separator, mnuHelpAbout}),
    });
    mnuPopup.add({mnuPopupLarge, mnuPopupSmall});

    mnuFileLogin.onClick([] { LoginInfoDialog::Show(gSession, "All"); });
    mnuFileChangePassword.onClick([] { changePassword(); });
    mnuFilePreferences.onClick([] { frmPrefs().showModal(); });
    mnuFileExit.onClick([this] { unload(); });
    mnuHelpTopics.onClick([] { showHelpTopics(); });
    mnuHelpHomePage.onClick([] { showWebSite(WebSite::Home); });
    mnuHelpSupport.onClick([] { showWebSite(WebSite::Support); });
    mnuHelpAbout.onClick([] { showAbout(); });
    mnuPopupLarge.onClick([this] { useLargeIcons(true); });
    mnuPopupSmall.onClick([this] { useLargeIcons(false); });
}

/// The children are made at once, though not loaded, so that the window has room for the largest.
ListBarGroup frmMain::addFunctions(const QString& caption, Menu& menu, std::span<const Function> functions) {
    ListBarGroup group{.caption = caption};
    for (const Function& function : functions) {
        ChildWindow* child = function.makeWindow();
        area.addWidget(child);
        area.setMinimumSize(area.minimumSize().expandedTo(child->sizeHint()));

        group.items.append(
            {function.text, function.icon, [=, this] { openFunction(*child, caption, function); }});
        Action& menuItem = makeControl<Action>(this, function.menuItem, function.menuCaption);
        menuItem.onClick([this, &function] { albMain.clickItem(function.text); });
        setHelpContext(menuItem, function.helpContext);
        menu.add({menuItem});
    }
    return group;
}

void frmMain::openFunction(ChildWindow& child, const QString& group, const Function& function) {
    if (!child.PreviouslyLoaded) {
        child.setWindowTitle({});
        child.lblFormID.setText(" " + group + " - " + function.text);
        setHelpContext(child, function.helpContext);
    }
    albMain.setMarkedItem(function.text);
    const bool loaded = child.isLoaded();
    child.showIn(area);
    if (loaded)
        child.readListsNotRead();
}

void frmMain::useLargeIcons(bool large) {
    albMain.setLargeIcons(large);
    mnuPopupLarge.setChecked(large);
    mnuPopupSmall.setChecked(!large);
}

void frmMain::applyRights(bool security, bool policies) {
    mnuFunctionOperator.setVisible(security);
    mnuFunctionMedia.setVisible(policies);
    if (!security)
        albMain.removeGroup(kSecurityGroup);
    if (policies)
        albMain.setCurrentGroup(kPolicyGroup);
    else
        albMain.removeGroup(kPolicyGroup);
}

void frmMain::Abort() {
    abortProgram(*this);
}

void frmMain::loadEvent() {
    if (!gSupportMenuCaption.isEmpty())
        mnuHelpSupport.setText(gSupportMenuCaption);
    ClientUtility::CenterForm(this);
}

bool frmMain::queryUnloadEvent(UnloadReason reason) {
    return reason != UnloadReason::CloseBox || !gPrefs.WarnOnClose ||
           askOkCancel("You are about to close the Media Tolvane module.", BoxIcon::Information);
}

void frmMain::unloadEvent() {
    endProgram();
}

} // namespace admin
