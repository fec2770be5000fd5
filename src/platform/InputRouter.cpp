#include "platform/InputRouter.h"

#include "platform/EventWatcher.h"
#include "platform/Form.h"
#include "platform/Help.h"
#include "platform/TextEdit.h"
#include "platform/WaitGate.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QWindow>

namespace {

constexpr char kLastFocus[] = "lastFocus";
constexpr char kReportingFocus[] = "reportingFocus";

QPointer<QWidget> s_lastWindow;
bool s_dropsNextPress = false;

FocusEvents* focusEventsOf(QWidget* widget) {
    for (; widget && !widget->isWindow(); widget = widget->parentWidget())
        if (auto* events = dynamic_cast<FocusEvents*>(widget))
            return events;
    return nullptr;
}

void rememberFocus(QWidget& window) {
    window.setProperty(kLastFocus, QVariant::fromValue(QPointer(window.focusWidget())));
}

/// A box that comes up between a press and its release takes the release, which would leave a button stuck
/// down.
void dropInterruptedPress() {
    s_dropsNextPress = true;
    QTimer::singleShot(0, qApp, [] { s_dropsNextPress = false; });
}

void reportMove(QWidget* from, const QPointer<QWidget>& to) {
    const bool byMouse = QApplication::mouseButtons() != Qt::NoButton;
    const int modalsBefore = ModalScope::count();
    if (auto* left = focusEventsOf(from); left && from->isEnabled() && left != focusEventsOf(to))
        left->onLostFocus.raise();
    if (auto* entered = focusEventsOf(to); entered && to->window()->focusWidget() == to)
        entered->onGotFocus.raise();
    if (byMouse && ModalScope::count() != modalsBefore)
        dropInterruptedPress();
}

/// Each window remembers its own focus, so that a visit to another window or a menu is no move.
void focusArrived(QWidget* control) {
    if (!control || control->window()->windowType() == Qt::Popup || qobject_cast<QMenuBar*>(control))
        return;
    const QPointer<QWidget> window = control->window();
    if (!window->isModal())
        s_lastWindow = window;
    const auto previous = window->property(kLastFocus).value<QPointer<QWidget>>();
    if (previous == control)
        return;

    rememberFocus(*window);
    // What is typed or scanned next replaces the text and is not joined to it.
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->selectAll();
    // A handler that sends the focus back must not set off the handler of the field that it passed.
    if (isGated(*control) || !window->isVisible() || window->property(kReportingFocus).toBool())
        return;

    window->setProperty(kReportingFocus, true);
    if (auto* edit = dynamic_cast<TextEdit*>(previous.data()))
        edit->finishTyping();
    reportMove(previous, control);
    if (window) {
        window->setProperty(kReportingFocus, false);
        rememberFocus(*window);
    }
}

bool previewKey(QWidget& receiver, const QKeyEvent& key) {
    // A key that a control ignores comes by again for each widget around it.
    const QWidget* focus = receiver.window()->focusWidget();
    if (focus && focus != &receiver)
        return false;
    bool discarded = false;
    for (QWidget* widget = &receiver; widget && !discarded; widget = widget->parentWidget()) {
        if (auto* form = dynamic_cast<Form*>(widget))
            runHandler([&] { discarded = form->previewKey(key); });
        if (widget->isWindow())
            break;
    }
    return discarded;
}

bool showMenuHelp(QWidget& receiver, const QKeyEvent& key) {
    const auto* menu = qobject_cast<QMenu*>(&receiver);
    if (!menu || key.key() != Qt::Key_F1 || !menu->activeAction())
        return false;
    const int context = helpContextOf(menu->activeAction());
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    showHelpTopic(context);
    return true;
}

/// A click moves the focus before its widget hears of it, so a gated one is stopped at the native window.
bool isGatedClick(const QObject& receiver, const QEvent& event) {
    if (!receiver.isWindowType() || !event.isPointerEvent() || !isWaiting())
        return false;
    return std::ranges::any_of(QApplication::topLevelWidgets(), [&](const QWidget* window) {
        return window->windowHandle() == &receiver && isGated(*window);
    });
}

bool isMenuKey(const QWidget& window, const QKeySequence& key) {
    const auto* bar = window.findChild<QMenuBar*>();
    return bar && std::ranges::any_of(bar->actions(), [&](const QAction* title) {
               return title->isVisible() && QKeySequence::mnemonic(title->text()) == key;
           });
}

/// An access key that a button shares with a menu belongs to the button while that can be pressed. The
/// menu is then an arrow key away from its neighbours.
bool pressButtonBeforeMenu(const QObject& receiver, const QShortcutEvent& shortcut) {
    const auto* widget = qobject_cast<const QWidget*>(&receiver);
    if (!shortcut.isAmbiguous() || !widget || !isMenuKey(*widget->window(), shortcut.key()))
        return false;
    auto buttons = widget->window()->findChildren<QAbstractButton*>();
    buttons.removeIf([&](const QAbstractButton* button) {
        return button->shortcut() != shortcut.key() || !button->isVisible() || !button->isEnabled();
    });
    if (buttons.size() != 1)
        return false;
    pressByAccessKey(*buttons.first());
    return true;
}

bool route(QObject& receiver, QEvent& event) {
    if (event.type() == QEvent::Shortcut)
        return pressButtonBeforeMenu(receiver, static_cast<QShortcutEvent&>(event));
    if (!isOperatorInput(event))
        return false;
    if (!receiver.isWidgetType())
        return isGatedClick(receiver, event);
    auto& widget = static_cast<QWidget&>(receiver);
    if (isGated(widget))
        return discardInput(event);
    if (event.type() == QEvent::MouseButtonPress && std::exchange(s_dropsNextPress, false))
        return discardInput(event);
    if (event.type() != QEvent::KeyPress)
        return false;
    const auto& key = static_cast<QKeyEvent&>(event);
    return (showMenuHelp(widget, key) || previewKey(widget, key)) && discardInput(event);
}

} // namespace

void installInputRouter() {
    new EventWatcher(*qApp, qApp, route);
    QObject::connect(qApp, &QApplication::focusChanged, [](QWidget*, QWidget* now) { focusArrived(now); });
}

bool isOperatorInput(const QEvent& event) {
    switch (event.type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::Close: return true;
    default: return false;
    }
}

void pressByAccessKey(QAbstractButton& button) {
    const int modalsBefore = ModalScope::count();
    if (button.focusPolicy() != Qt::NoFocus)
        button.setFocus(Qt::ShortcutFocusReason);
    if (ModalScope::count() == modalsBefore)
        button.click();
}

bool discardInput(QEvent& event) {
    event.setAccepted(event.type() != QEvent::Close);
    return true;
}

QWidget* workingWindow() {
    for (QWidget* window :
         {QApplication::activeModalWidget(), QApplication::activeWindow(), s_lastWindow.data()})
        if (window && window->isVisible())
            return window;
    return nullptr;
}
