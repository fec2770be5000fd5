#pragma once

#include "platform/Form.h"

#include <QAction>

#include <stdexcept>

// What the operator does, through the real widgets. Using a control that is hidden or disabled fails the
// test.

/// The control, menu item or pane of this name within a window; of several, one that is shown.
template <typename Kind = QWidget>
Kind& find(const QObject& window, const QString& name) {
    Kind* found = nullptr;
    for (QObject* child : window.findChildren<QObject*>(name)) {
        auto* candidate = dynamic_cast<Kind*>(child);
        if (candidate && (!found || (child->isWidgetType() && static_cast<QWidget*>(child)->isVisible())))
            found = candidate;
    }
    if (!found)
        throw std::runtime_error("No such control: " + name.toStdString());
    return *found;
}

/// The oldest loaded window of this class.
template <typename Window>
Window& loadedWindow() {
    if (auto* window = Form::findLoaded<Window>())
        return *window;
    throw std::runtime_error("No such window is loaded");
}

/// Lets the program do what is pending.
void runPending();

/// Shows a window, or a pane on its own, and makes it the active one.
void showWindow(QWidget& window);

/// Puts the focus into a control.
void focus(QWidget& control);

void click(QWidget& control);
void click(QAction& menuItem);
/// Clicks the control or menu item of this name.
void click(QWidget& window, const QString& name);

/// Types over a field's text. The focus stays in it.
void type(QWidget& field, const QString& text);
/// Types a barcode and Enter, as a scanner does: into this control or, given a window or a pane, into
/// whatever has its focus. It clears nothing first.
void scan(QWidget& target, const QString& barcode);
/// Presses a key in a control or, given a window or a pane, in whatever has its focus.
void press(QWidget& target, Qt::Key key, Qt::KeyboardModifiers modifiers = {});

/// Picks the item of a combo or list box, or the tab, with this text.
void choose(QWidget& control, const QString& text);

void clickCloseBox(QWidget& window);

/// The window of that name that is shown now, or null.
QWidget* shownWindow(const QString& name);

/// The text of an edit, label, button or combo box of this name.
QString textOf(const QWidget& window, const QString& name);
