#pragma once

#include "platform/Event.h"

#include <QStringList>
#include <QWidget>

/// Makes a named control that `owner` owns. Members are declared more briefly with `Pane::control`.
template <typename Kind, typename... Args>
Kind& makeControl(QWidget* owner, const QString& name, Args&&... args) {
    auto* made = new Kind(std::forward<Args>(args)...);
    made->setObjectName(name);
    made->setParent(owner);
    return *made;
}

/// The name of one of several alike controls: "cmdSave(2)".
QString indexedName(const QString& name, int index);

/// The focus moving within a window. Another window, a menu or the wait state taking it away is no such move.
struct FocusEvents {
    virtual ~FocusEvents() = default;

    Event<> onGotFocus;
    Event<> onLostFocus;
};

/// Runs the handler when the key is pressed in the widget, in place of what the key would do there.
void handleKey(QWidget& widget, QKeyCombination key, std::function<void()> handler);

/// What every control that takes the focus adds to its Qt widget.
template <typename Widget>
class Control : public Widget, public FocusEvents {
public:
    using Widget::Widget;

    /// Qt::Key_Return stands for both Enter keys.
    void onKey(QKeyCombination key, std::function<void()> handler) {
        handleKey(*this, key, std::move(handler));
    }
};

bool isEnterKey(const QKeyEvent& event);

/// Enable or show several controls at once: `enableAll(hasRow, cmdEdit, mnuEdit)`.
void enableAll(bool enabled, auto&... controls) {
    (controls.setEnabled(enabled), ...);
}
void showAll(bool visible, auto&... controls) {
    (controls.setVisible(visible), ...);
}

/// Marks an edit or a combo box as one that must be filled in. An empty label takes the mark away.
void setRequired(QWidget& field, const QString& label);
/// The labels of the required fields within `window` that are blank or read "(none)".
QStringList missingRequiredFields(const QWidget& window);

/// Gives a window, control or menu item the help topic that F1 opens.
void setHelpContext(QObject& object, int context);
/// The help topic of the object or, failing that, of the nearest one around it; 0 when there is none.
int helpContextOf(const QObject* object);
