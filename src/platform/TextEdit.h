#pragma once

#include "platform/Control.h"

#include <QLineEdit>

class QToolButton;

struct EditOptions {
    int maxLength = 0; ///< 0 is no limit.
    int chars = 0;     ///< A fixed width in characters; 0 takes the room there is.
    bool readOnly = false;
    bool password = false;
    bool upperCase = false;
    bool button = false; ///< Whether it carries the field button.
    QString required;    ///< The label under which it is missed when left blank.
};

/// A one-line edit. A read-only one looks it and takes the focus from a click, and its field button works;
/// Tab and the first focus of a window pass it over unless a button, F4 or the arrow keys can change it.
class TextEdit : public Control<QLineEdit> {
public:
    explicit TextEdit(const EditOptions& options = {});

    QString trimmed() const { return text().trimmed(); }
    bool isBlank() const { return trimmed().isEmpty(); }

    void setWidthInChars(int chars);
    void showButton(bool shown);
    void enableButton(bool enabled);
    /// For a field button that does something other than offer a choice: what it does, and its picture.
    void setButtonAction(const QString& name, const QIcon& icon = {});
    /// Presses the field button, where it is shown and enabled.
    void pressButton();
    void showSpinButtons(bool shown);

    /// Does what Enter does in a look-up field.
    void enter();
    /// Brings what was typed into its proper form. Leaving the field, Enter and menu commands do this.
    virtual void finishTyping() {}

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    /// The text changed, by typing or by code.
    Event<> onChange;
    /// A handler makes this a look-up field: Enter does not press the default button, and leaves the text
    /// selected, so that the next scan replaces it.
    Event<> onEnter;
    /// The field button or F4.
    Event<> onButton;
    /// A spin button or arrow key: 1 for up, -1 for down. A handler replaces the edit's own step.
    Event<int> onSpin;

protected:
    virtual void step(int) {}
    /// Refuses every keystroke and paste that would leave a text which `allows` does not. It may alter the
    /// text.
    void restrictInput(std::function<bool(QString&)> allows);

    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    QToolButton& fieldButton();
    void spin(int direction);
    void addSideWidget(QWidget* widget, int position);
    void makeRoomForButtons();
    void followReadOnly();

    QToolButton* m_button = nullptr;
    QWidget* m_spinButtons = nullptr;
    int m_chars = 0;
};

/// Finishes the typing in the edit that has the focus, if one has.
void finishTypingInFocus();
