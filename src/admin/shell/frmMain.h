#pragma once

#include "platform/Forms.h"
#include "platform/ListBar.h"
#include "platform/Menus.h"

#include <span>

namespace admin {

class ChildWindow;

/// The main window: the list bar and the menus, and beside them the function that is in front.
class frmMain : public Form {
public:
    frmMain();

    /// Takes away the functions to which the operator has no right.
    void applyRights(bool security, bool policies);
    /// Ends the program without a question.
    [[noreturn]] void Abort();

    ListBar& albMain = control("albMain");
    Pages& area = control("area");

    Menu& mnuFile = control("mnuFile", "&File");
    Action& mnuFileLogin = control("mnuFileLogin", "Login &Information...");
    Action& mnuFileChangePassword = control("mnuFileChangePassword", "Change Pass&word...");
    Action& mnuFilePreferences = control("mnuFilePreferences", "&Prererences...");
    Action& mnuFileExit = control("mnuFileExit", "E&xit");

    Menu& mnuFunction = control("mnuFunction", "F&unctions");
    Menu& mnuFunctionOperator = control("mnuFunctionOperator", "&Operator Security");
    Menu& mnuFunctionMedia = control("mnuFunctionMedia", "&Media Scheduling");

    Menu& mnuHelp = control("mnuHelp", "&Help");
    Action& mnuHelpTopics = control("mnuHelpTopics", "&Help Topics");
    Menu& mnuHelpWeb = control("mnuHelpWeb", "&Palvent on the Web");
    Action& mnuHelpHomePage = control("mnuHelpWebSite(0)", "Palvent &Home Page");
    Action& mnuHelpSupport = control("mnuHelpWebSite(1)", "Quorvel &Support Web");
    Action& mnuHelpAbout = control("mnuHelpAbout", "&About System Administration");

    Menu& mnuPopup = control("mnuPopup", "PopUp");
    Action& mnuPopupLarge = control("mnuPopupLarge", "Lar&ge Icons");
    Action& mnuPopupSmall = control("mnuPopupSmall", "S&mall Icons");

    struct Function;

private:
    void loadEvent() override;
    bool queryUnloadEvent(UnloadReason reason) override;
    void unloadEvent() override;

    void addMenus();
    ListBarGroup addFunctions(const QString& caption, Menu& menu, std::span<const Function> functions);
    void openFunction(ChildWindow& child, const QString& group, const Function& function);
    void useLargeIcons(bool large);
};

} // namespace admin
