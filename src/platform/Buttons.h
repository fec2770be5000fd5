#pragma once

#include "platform/Control.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

/// A command button. One with an icon and no caption is a picture button: give it a tool tip.
class Button : public Control<QPushButton> {
public:
    explicit Button(const QString& caption = {}, const QString& iconName = {});

    Event<> onClick;

protected:
    bool event(QEvent* event) override;
};

class CheckBox : public Control<QCheckBox> {
public:
    explicit CheckBox(const QString& caption = {}, bool checked = false);

    /// Checked or cleared, by the operator or by code.
    Event<bool> onChange;
};

/// One of the options of a frame, a pane or an `OptionGroup`.
class OptionButton : public Control<QRadioButton> {
public:
    explicit OptionButton(const QString& caption = {});

    /// It became the chosen one, by the operator or by code.
    Event<> onSelect;
};

/// Options that exclude each other wherever they stand, numbered from 0.
class OptionGroup : public QButtonGroup {
public:
    template <typename... Options>
    explicit OptionGroup(Options&... options) {
        (add(options), ...);
    }

    void add(OptionButton& option);
    /// The chosen option; -1 is none.
    int index() const { return checkedId(); }
    void setIndex(int index);

    /// Another option became the chosen one.
    Event<int> onChange;
};
