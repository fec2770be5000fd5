#include "support/WindowCheck.h"

#include "platform/EventWatcher.h"
#include "platform/Form.h"
#include "platform/Layout.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QMap>
#include <QTabBar>

#include <gtest/gtest.h>

namespace {

bool isSwitchedOff(const QWidget& widget) {
    return widget.isHidden() && widget.testAttribute(Qt::WA_WState_ExplicitShowHide);
}

bool hasName(QWidget& input) {
    if (!input.accessibleName().isEmpty() || qobject_cast<QTabBar*>(&input))
        return true;
    const auto* button = qobject_cast<QAbstractButton*>(&input);
    return button && !button->text().isEmpty();
}

bool holds(const QLayout& layout, const QWidget& widget) {
    for (int i = 0; i < layout.count(); ++i) {
        QLayoutItem* item = layout.itemAt(i);
        if (item->widget() == &widget || (item->layout() && holds(*item->layout(), widget)))
            return true;
    }
    return layout.menuBar() == &widget;
}

/// A declared control belongs to its pane until a layout takes it.
bool isStray(QWidget& control) {
    const auto* pane = dynamic_cast<Pane*>(control.parentWidget());
    if (!pane || control.isWindow() || isSwitchedOff(control))
        return false;
    return !pane->layout() || !holds(*pane->layout(), control);
}

QString describe(const QWidget& control) {
    return control.objectName().isEmpty() ? control.metaObject()->className() : control.objectName();
}

/// The text whose & letter calls the widget, if any.
QString accessText(const QWidget& widget) {
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget))
        return button->text();
    if (const auto* label = qobject_cast<const QLabel*>(&widget))
        return label->buddy() ? label->text() : QString();
    if (const auto* frame = qobject_cast<const QGroupBox*>(&widget))
        return frame->title();
    return {};
}

bool checkOnShow(QObject& receiver, QEvent& event) {
    if (event.type() != QEvent::Show || event.spontaneous())
        return false;
    // Views and child windows come into a window that is already shown.
    auto* pane = dynamic_cast<Pane*>(&receiver);
    if (!pane || !pane->window()->objectName().startsWith("frm"))
        return false;
    for (const QString& fault : windowFaults(*pane))
        ADD_FAILURE() << pane->window()->objectName().toStdString() << ": " << fault.toStdString();
    return false;
}

} // namespace

QStringList windowFaults(QWidget& window) {
    QStringList faults;
    for (QWidget* input : controlsInPictureOrder(window))
        if (!hasName(*input))
            faults << describe(*input) + " has no name for a screen reader";
    for (QWidget* control : window.findChildren<QWidget*>())
        if (isStray(*control))
            faults << describe(*control) + " is in no layout";
    return faults;
}

QStringList sharedAccessKeys(QWidget& window) {
    QMap<QKeySequence, QStringList> holders;
    const auto hold = [&](const QString& text, const QString& holder) {
        if (const QKeySequence key = QKeySequence::mnemonic(text); !key.isEmpty())
            holders[key] << holder;
    };
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(&window))
            continue;
        if (const auto* tabs = qobject_cast<QTabBar*>(widget))
            for (int i = 0; i < tabs->count(); ++i)
                hold(tabs->tabText(i), tabs->tabText(i));
        hold(accessText(*widget), describe(*widget));
    }
    QStringList shared;
    for (auto holder = holders.cbegin(); holder != holders.cend(); ++holder)
        if (holder->size() > 1)
            shared << holder.key().toString() + ": " + holder->join(", ");
    return shared;
}

void checkShownWindows() {
    new EventWatcher(*qApp, qApp, checkOnShow);
}
