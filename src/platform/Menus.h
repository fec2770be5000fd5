#pragma once

#include "platform/Event.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>

#include <memory>

struct ActionOptions {
    QString shortcut; ///< Such as "Ctrl+S".
    QString icon;     ///< A name of the icon theme.
    QString tool;     ///< Its caption on a toolbar, where that differs.
    QString toolTip;
};

/// A command. It can stand in several menus and on a toolbar, and is enabled or hidden in all at once.
class Action : public QAction {
public:
    explicit Action(const QString& caption = {}, const ActionOptions& options = {});

    /// Shows or clears the check mark. Only code does this: choosing the item leaves the mark alone.
    void setChecked(bool checked);

    Event<> onClick;
};

constexpr struct SeparatorMark {
} Separator;

/// An entry of a menu or a toolbar: a command, a submenu, `Separator` or, on a toolbar, a control.
struct MenuEntry {
    MenuEntry(QAction& action) : action(&action) {}
    MenuEntry(QWidget& widget) : widget(&widget) {}
    MenuEntry(SeparatorMark) {}

    QAction* action = nullptr;
    QWidget* widget = nullptr;
};

/// A menu of the menu bar, a submenu, a tool's drop-down or a popup. It is shown, enabled and captioned
/// like any command.
///
///     setMenus({mnuFile.add({mnuFileSave, Separator, mnuFileClose}), mnuHelp.add({mnuHelpAbout})});
class Menu : public Action {
public:
    explicit Menu(const QString& caption = {}, const ActionOptions& options = {});

    Menu& add(std::initializer_list<MenuEntry> entries);
    QList<QAction*> entries() const { return m_menu->actions(); }

    /// Opens the menu at the mouse, or under a control, and returns when it has closed.
    void popup();
    void popupUnder(const QWidget& control);
    /// At a place on the screen: `grid.onPopup(&mnuPopup, &Menu::popupAt)`.
    void popupAt(QPoint position);

    /// The menu is about to open.
    Event<> onOpen;

private:
    std::unique_ptr<QMenu> m_menu = std::make_unique<QMenu>();
};

/// A row of tools, each of which follows its command. A menu becomes a tool with a drop-down; where it
/// has an `onClick` handler when it is added, the tool's face runs that.
class ToolBar : public QToolBar {
public:
    ToolBar();

    ToolBar& add(std::initializer_list<MenuEntry> entries);
};
