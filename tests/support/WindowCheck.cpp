#include "support/WindowCheck.h"

#include "platform/EventWatcher.h"
#include "platform/Form.h"
#include "platform/Layout.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QHash>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QMap>
#include <QMessageBox>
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

/// The windows whose title bars differ from the usual: a close box alone on a dialog; minimize and close on
/// any other window, and maximize too where the operator can size it.
const QHash<QString, TitleButtons>& knownTitleButtons() {
    static const QHash<QString, TitleButtons> known = [] {
        QHash<QString, TitleButtons> buttons{
            {"frmMain", TitleButton::Minimize | TitleButton::Close},
            {"frmNumbers", TitleButton::Close},
            {"frmBookWiz", TitleButton::Close},
            {"frmPatronCounters", TitleButton::Maximize | TitleButton::Close},
        };
        for (const char* bare : {"frmAddEquipType",
                                 "frmBarcodes",
                                 "frmConnect",
                                 "frmDaemonUpdate",
                                 "frmEquipMatrixSettings",
                                 "frmErrorReport",
                                 "frmItemAlerts",
                                 "frmLocation",
                                 "frmMaintDetails",
                                 "frmMPBarcode",
                                 "frmMultBarOrNo",
                                 "frmMultBibs",
                                 "frmMultItems",
                                 "frmMultPatron",
                                 "frmOptions",
                                 "frmOverride",
                                 "frmOverrideLibSched",
                                 "frmPatronNotes",
                                 "frmPickEquip",
                                 "frmPolicyMatrix",
                                 "frmPolicySettings",
                                 "frmPrefs",
                                 "frmRequester",
                                 "frmRoomEquip",
                                 "frmRoomInfo",
                                 "frmRoomMatrixSettings",
                                 "frmSecurityProfileSettings",
                                 "frmSelectMediaType",
                                 "frmStatus",
                                 "frmSupervisor",
                                 "frmTimeLine",
                                 "frmVersionInfo"})
            buttons.insert(bare, {});
        return buttons;
    }();
    return known;
}

/// The buttons that window managers are asked to draw.
TitleButtons shownTitleButtons(const QWidget& window) {
    const Qt::WindowFlags flags = window.windowFlags();
    if (window.windowType() == Qt::SplashScreen || !(flags & Qt::WindowTitleHint))
        return {};
    TitleButtons buttons;
    buttons.setFlag(TitleButton::Close, flags & Qt::WindowCloseButtonHint);
    buttons.setFlag(TitleButton::Minimize, flags & Qt::WindowMinimizeButtonHint);
    buttons.setFlag(TitleButton::Maximize, flags & Qt::WindowMaximizeButtonHint);
    return buttons;
}

QString describe(TitleButtons buttons) {
    QStringList names;
    for (const auto& [button, name] : {std::pair{TitleButton::Minimize, "minimize"},
                                       {TitleButton::Maximize, "maximize"},
                                       {TitleButton::Close, "close"}})
        if (buttons & button)
            names << name;
    return names.isEmpty() ? "no buttons" : names.join(", ");
}

/// A box whose answers are Yes and No takes one of them; any other closes with its last answer.
TitleButtons boxTitleButtons(const QMessageBox& box) {
    const bool asksYesOrNo = box.standardButtons() == (QMessageBox::Yes | QMessageBox::No);
    return asksYesOrNo ? TitleButtons() : TitleButtons(TitleButton::Close);
}

bool checkOnShow(QObject& receiver, QEvent& event) {
    if (event.type() != QEvent::Show || event.spontaneous())
        return false;
    if (const auto* box = qobject_cast<QMessageBox*>(&receiver)) {
        for (const QString& fault : titleButtonFaults(*box))
            ADD_FAILURE() << "The message \"" << box->text().toStdString() << "\": " << fault.toStdString();
        return false;
    }
    // Views and child windows come into a window that is already shown.
    auto* pane = dynamic_cast<Pane*>(&receiver);
    if (!pane || !pane->window()->objectName().startsWith("frm"))
        return false;
    QStringList faults = windowFaults(*pane);
    if (pane->isWindow())
        faults << titleButtonFaults(*pane);
    for (const QString& fault : faults)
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

QStringList titleButtonFaults(const QWidget& window) {
    TitleButtons usual = TitleButton::Close;
    if (!dynamic_cast<const Dialog*>(&window))
        usual |= TitleButton::Minimize;
    if (!dynamic_cast<const Dialog*>(&window) && window.minimumSize() != window.maximumSize())
        usual |= TitleButton::Maximize;
    const auto* box = qobject_cast<const QMessageBox*>(&window);
    const TitleButtons known =
        box ? boxTitleButtons(*box) : knownTitleButtons().value(window.objectName(), usual);
    const TitleButtons shown = shownTitleButtons(window);
    if (shown == known)
        return {};
    return {"its title bar offers " + describe(shown) + " instead of " + describe(known)};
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
