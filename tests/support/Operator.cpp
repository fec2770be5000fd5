#include "support/Operator.h"

#include "platform/Appearance.h"
#include "platform/Layout.h"
#include "platform/Lists.h"
#include "platform/WaitGate.h"

#include <QApplication>
#include <QMenu>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

bool refuse(const QObject& control, const char* why) {
    ADD_FAILURE() << qPrintable(control.objectName()) << " cannot be used: " << why;
    return false;
}

void activate(QWidget& window) {
    if (window.windowType() == Qt::Popup)
        return;
    // What was asked for earlier must not take the activation away again.
    runPending();
    if (QApplication::activeWindow() != &window) {
        window.activateWindow();
        runPending();
    }
}

/// Brings the control's window to the front, as the operator would.
bool reach(QWidget& control) {
    if (!control.isVisible())
        return refuse(control, control.window()->isVisible() ? "it is hidden" : "its window is not shown");
    if (!control.isEnabled())
        return refuse(control, "it is disabled");
    activate(*control.window());
    return true;
}

bool isOffered(const QAction& action) {
    if (!action.isVisible() || !action.isEnabled())
        return false;
    // A submenu's items are offered only while it is; a popup is offered wherever it opens.
    const QList<QObject*> places = action.associatedObjects();
    return places.isEmpty() || std::ranges::any_of(places, [](QObject* place) {
               const auto* menu = qobject_cast<QMenu*>(place);
               return !menu || menu->menuAction()->associatedObjects().isEmpty() ||
                      isOffered(*menu->menuAction());
           });
}

QWidget& keyReceiver(QWidget& target) {
    QWidget* focused = target.window()->focusWidget();
    return focused ? *focused : target;
}

/// Gives a control the focus. A window or a pane keeps its own.
bool aimAt(QWidget& target) {
    if (!reach(target))
        return false;
    if (target.focusPolicy() != Qt::NoFocus && !target.isWindow() && !isGated(target))
        target.setFocus(Qt::MouseFocusReason);
    return true;
}

void sendText(QWidget& target, const QString& text) {
    for (const QChar character : text) {
        const bool isEnter = character == u'\n';
        const auto key = isEnter ? Qt::Key_Return : Qt::Key(character.toUpper().unicode());
        QTest::sendKeyEvent(QTest::Click, &keyReceiver(target), key, QString(isEnter ? u'\r' : character),
                            Qt::NoModifier);
    }
}

QPoint clickPoint(const QWidget& control) {
    // Only the box and the caption of a check box or option take a click.
    const bool isChoice = control.inherits("QCheckBox") || control.inherits("QRadioButton");
    const int box = control.isRightToLeft() ? control.width() - 6 : 6;
    return isChoice ? QPoint(box, control.height() / 2) : control.rect().center();
}

int tabWithCaption(const QTabWidget& tabs, const QString& caption) {
    for (int tab = 0; tab < tabs.count(); ++tab)
        if (withoutMarks(tabs.tabText(tab)) == withoutMarks(caption) && tabs.isTabEnabled(tab) &&
            tabs.isTabVisible(tab))
            return tab;
    return -1;
}

} // namespace

void runPending() {
    // What the first round posts runs in the second.
    QApplication::processEvents();
    QApplication::processEvents();
}

void showWindow(QWidget& window) {
    if (auto* form = dynamic_cast<Form*>(&window)) {
        form->showModeless();
    } else {
        orderTabs(window);
        window.show();
    }
    activate(window);
}

void focus(QWidget& control) {
    aimAt(control);
    runPending();
}

void click(QWidget& control) {
    if (reach(control))
        QTest::mouseClick(&control, Qt::LeftButton, {}, clickPoint(control));
    runPending();
}

void click(QAction& menuItem) {
    const auto* owner = qobject_cast<QWidget*>(menuItem.parent());
    if (!isOffered(menuItem))
        refuse(menuItem, "it is hidden or disabled, or its menu is");
    else if (owner && isGated(*owner))
        refuse(menuItem, "its window was left in the wait state");
    else
        menuItem.trigger();
    runPending();
}

void click(QWidget& window, const QString& name) {
    if (auto* action = window.findChild<QAction*>(name))
        click(*action);
    else
        click(find(window, name));
}

void type(QWidget& field, const QString& text) {
    if (!aimAt(field))
        return;
    QTest::keyClick(&keyReceiver(field), Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(&keyReceiver(field), Qt::Key_Backspace);
    sendText(field, text);
    runPending();
}

void scan(QWidget& target, const QString& barcode) {
    if (aimAt(target))
        sendText(target, barcode + u'\n');
    runPending();
}

void press(QWidget& target, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    if (aimAt(target))
        QTest::keyClick(&keyReceiver(target), key, modifiers);
    runPending();
}

void choose(QWidget& control, const QString& text) {
    if (!aimAt(control))
        return;
    auto* list = dynamic_cast<ItemList*>(&control);
    auto* tabs = qobject_cast<QTabWidget*>(&control);
    const int index = list ? list->indexOfText(text) : tabs ? tabWithCaption(*tabs, text) : -1;
    if (index < 0)
        refuse(control, qPrintable("it does not offer " + text));
    else if (isGated(control))
        refuse(control, "its window was left in the wait state");
    else if (tabs)
        tabs->setCurrentIndex(index);
    else
        list->setIndex(index);
    if (auto* combo = qobject_cast<QComboBox*>(&control); combo && index >= 0)
        emit combo->activated(index);
    runPending();
}

void clickCloseBox(QWidget& window) {
    const auto* form = dynamic_cast<const Form*>(&window);
    const Qt::WindowFlags flags = window.windowFlags();
    const bool hasCloseBox = form ? form->titleButtons().testFlag(TitleButton::Close)
                                  : !(flags & Qt::CustomizeWindowHint) || flags & Qt::WindowCloseButtonHint;
    if (!hasCloseBox)
        refuse(window, "it has no close box");
    else if (reach(window))
        window.close();
    runPending();
}

QWidget* shownWindow(const QString& name) {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == name && window->isVisible())
            return window;
    return nullptr;
}

QString textOf(const QWidget& window, const QString& name) {
    const QObject& control = find<QObject>(window, name);
    for (const char* property : {"currentText", "plainText", "text", "title"})
        if (const QVariant text = control.property(property); text.isValid())
            return text.toString();
    return {};
}
