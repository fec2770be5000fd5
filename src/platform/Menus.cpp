#include "platform/Menus.h"

#include "platform/Appearance.h"
#include "platform/TextEdit.h"

#include <QToolButton>

Action::Action(const QString& caption, const ActionOptions& options) {
    setText(caption);
    setShortcut(QKeySequence(options.shortcut));
    setAutoRepeat(false);
    setIcon(themeIcon(options.icon));
    setIconText(options.tool);
    setToolTip(options.toolTip);
    connect(this, &QAction::triggered, this, [this] {
        if (isCheckable())
            toggle();
        finishTypingInFocus();
        onClick.raise();
    });
}

void Action::setChecked(bool checked) {
    setCheckable(true);
    QAction::setChecked(checked);
}

Menu::Menu(const QString& caption, const ActionOptions& options) : Action(caption, options) {
    setMenu(m_menu.get());
    connect(this, &QObject::objectNameChanged, m_menu.get(),
            [this](const QString& name) { m_menu->setObjectName(name); });
    connect(m_menu.get(), &QMenu::aboutToShow, this, [this] { onOpen.raise(); });
}

Menu& Menu::add(std::initializer_list<MenuEntry> entries) {
    for (const MenuEntry& entry : entries) {
        if (entry.action)
            m_menu->addAction(entry.action);
        else
            m_menu->addSeparator();
    }
    return *this;
}

void Menu::popup() {
    popupAt(QCursor::pos());
}

void Menu::popupUnder(const QWidget& control) {
    popupAt(control.mapToGlobal(QPoint(0, control.height())));
}

void Menu::popupAt(QPoint position) {
    m_menu->exec(position);
}

ToolBar::ToolBar() {
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setIconSize({22, 22});
}

ToolBar& ToolBar::add(std::initializer_list<MenuEntry> entries) {
    for (const MenuEntry& entry : entries) {
        if (entry.widget)
            addWidget(entry.widget);
        else if (entry.action)
            addAction(entry.action);
        else
            addSeparator();

        if (auto* menu = dynamic_cast<Menu*>(entry.action); menu && !menu->onClick.isHandled())
            static_cast<QToolButton*>(widgetForAction(menu))->setPopupMode(QToolButton::InstantPopup);
    }
    return *this;
}
