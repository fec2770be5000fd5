#include "platform/Buttons.h"

#include "platform/Appearance.h"
#include "platform/InputRouter.h"
#include "platform/Layout.h"
#include "platform/TextEdit.h"

#include <QShortcutEvent>

Button::Button(const QString& caption, const QString& iconName) {
    setText(caption);
    setIcon(themeIcon(iconName));
    connect(this, &QPushButton::clicked, this, [this] {
        finishTypingInFocus();
        onClick.raise();
    });
}

bool Button::event(QEvent* event) {
    if (event->type() == QEvent::ToolTipChange && text().isEmpty())
        setAccessibleName(toolTip());
    if (event->type() != QEvent::Shortcut || static_cast<QShortcutEvent*>(event)->isAmbiguous())
        return QPushButton::event(event);
    pressByAccessKey(*this);
    return true;
}

CheckBox::CheckBox(const QString& caption, bool checked) {
    setText(caption);
    setChecked(checked);
    connect(this, &QCheckBox::toggled, this, [this](bool on) { onChange.raise(on); });
}

OptionButton::OptionButton(const QString& caption) {
    setText(caption);
    connect(this, &QRadioButton::toggled, this, [this](bool on) {
        // Until it is laid out, its neighbours may belong to other sets.
        if (on && isVisible())
            keepOptionTabStop(*this);
        if (on)
            onSelect.raise();
    });
}

void OptionGroup::add(OptionButton& option) {
    const int index = static_cast<int>(buttons().size());
    addButton(&option, index);
    connect(&option, &QRadioButton::toggled, this, [this, index](bool on) {
        if (on)
            onChange.raise(index);
    });
}

void OptionGroup::setIndex(int index) {
    if (QAbstractButton* option = button(index))
        return option->setChecked(true);
    if (QAbstractButton* chosen = checkedButton()) {
        setExclusive(false);
        chosen->setChecked(false);
        setExclusive(true);
    }
}
