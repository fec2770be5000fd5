#include "platform/TextEdit.h"

#include "platform/Appearance.h"

#include <QApplication>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QToolButton>
#include <QValidator>

namespace {

constexpr int kButtonWidth = 22;
constexpr int kSpinWidth = 16;

class InputRule : public QValidator {
public:
    InputRule(QObject* parent, std::function<bool(QString&)> allows)
        : QValidator(parent), m_allows(std::move(allows)) {}

    State validate(QString& text, int&) const override { return m_allows(text) ? Acceptable : Invalid; }

private:
    std::function<bool(QString&)> m_allows;
};

QToolButton* newSideButton(const QString& name, const QString& accessibleName, int width) {
    auto* button = new QToolButton;
    button->setObjectName(name);
    button->setAccessibleName(accessibleName);
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::ArrowCursor);
    button->setFixedWidth(width);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
    return button;
}

bool isShown(const QWidget* widget) {
    return widget && !widget->isHidden();
}

} // namespace

TextEdit::TextEdit(const EditOptions& options) {
    if (options.maxLength > 0)
        setMaxLength(options.maxLength);
    if (options.password)
        setEchoMode(Password);
    if (options.upperCase)
        restrictInput([](QString& text) {
            text = text.toUpper();
            return true;
        });
    if (!options.required.isEmpty())
        setRequired(*this, options.required);
    setReadOnly(options.readOnly);
    setWidthInChars(options.chars);
    showButton(options.button);

    connect(this, &QLineEdit::textChanged, this, [this] {
        // A text too long for the edit shows its beginning.
        if (!hasFocus() && !isModified())
            setCursorPosition(0);
        onChange.raise();
    });
}

void TextEdit::setWidthInChars(int chars) {
    m_chars = chars;
    setSizePolicy(chars > 0 ? QSizePolicy::Fixed : QSizePolicy::Expanding, QSizePolicy::Fixed);
    updateGeometry();
}

QSize TextEdit::sizeHint() const {
    constexpr int kUsualChars = 22;
    return {widthOfChars(*this, m_chars > 0 ? m_chars : kUsualChars) + kEditPadding + textMargins().right(),
            QLineEdit::sizeHint().height()};
}

QSize TextEdit::minimumSizeHint() const {
    constexpr int kFewestChars = 6;
    return m_chars > 0 ? sizeHint()
                       : QSize(widthOfChars(*this, kFewestChars) + kEditPadding + textMargins().right(),
                               sizeHint().height());
}

void TextEdit::restrictInput(std::function<bool(QString&)> allows) {
    setValidator(new InputRule(this, std::move(allows)));
}

QToolButton& TextEdit::fieldButton() {
    if (!m_button) {
        m_button = newSideButton("fieldButton", "Choose (F4)", kButtonWidth);
        m_button->setText("…");
        connect(m_button, &QToolButton::clicked, this, [this] {
            setFocus();
            onButton.raise();
        });
        addSideWidget(m_button, -1);
    }
    return *m_button;
}

void TextEdit::showButton(bool shown) {
    if (shown || m_button)
        fieldButton().setVisible(shown);
    makeRoomForButtons();
    followReadOnly();
}

void TextEdit::followReadOnly() {
    showReadOnly(*this, isReadOnly());
    const bool changeable = !isReadOnly() || isShown(m_button) || onButton.isHandled() || onSpin.isHandled();
    setFocusPolicy(changeable ? Qt::StrongFocus : Qt::ClickFocus);
}

void TextEdit::enableButton(bool enabled) {
    const bool shown = isShown(m_button);
    fieldButton().setEnabled(enabled);
    showButton(shown);
}

void TextEdit::setButtonAction(const QString& name, const QIcon& icon) {
    QToolButton& button = fieldButton();
    if (!icon.isNull())
        button.setIcon(icon);
    button.setToolTip(name);
    button.setAccessibleName(name + " (F4)");
}

void TextEdit::pressButton() {
    if (isShown(m_button))
        m_button->click();
}

void TextEdit::showSpinButtons(bool shown) {
    if (shown && !m_spinButtons) {
        m_spinButtons = new QWidget;
        auto* column = new QVBoxLayout(m_spinButtons);
        column->setContentsMargins({});
        column->setSpacing(0);
        for (const int direction : {1, -1}) {
            const bool up = direction > 0;
            QToolButton* button = newSideButton(up ? "spinUp" : "spinDown", up ? "Up" : "Down", kSpinWidth);
            button->setArrowType(up ? Qt::UpArrow : Qt::DownArrow);
            button->setAutoRaise(true);
            button->setAutoRepeat(true);
            connect(button, &QToolButton::clicked, this, [this, direction] { spin(direction); });
            column->addWidget(button);
        }
        addSideWidget(m_spinButtons, 1);
    }
    if (m_spinButtons)
        m_spinButtons->setVisible(shown);
    makeRoomForButtons();
}

void TextEdit::addSideWidget(QWidget* widget, int position) {
    if (!layout()) {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(1, 1, 1, 1);
        row->setSpacing(0);
        row->setSizeConstraint(QLayout::SetNoConstraint);
        row->addStretch();
    }
    static_cast<QBoxLayout*>(layout())->insertWidget(position, widget);
}

void TextEdit::makeRoomForButtons() {
    setTextMargins(0, 0, (isShown(m_button) ? kButtonWidth : 0) + (isShown(m_spinButtons) ? kSpinWidth : 0),
                   0);
}

void TextEdit::spin(int direction) {
    // A window may offer steps where it takes no typing.
    if (isReadOnly() && !(isShown(m_spinButtons) && onSpin.isHandled()))
        return;
    finishTyping();
    if (onSpin.isHandled())
        onSpin.raise(direction);
    else
        step(direction);
}

void TextEdit::enter() {
    finishTyping();
    setModified(false);
    onEnter.raise();
    selectAll();
}

void TextEdit::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (isEnterKey(*event) && onEnter.isHandled()) {
        if (!event->isAutoRepeat())
            enter();
    } else if (event->text() == u"\n") {
        // Some scanners end with a line feed, either alone or after an Enter that has done the work.
        if (QKeyEvent enterKey(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier); isModified())
            QApplication::sendEvent(this, &enterKey);
    } else if (event->modifiers() == Qt::AltModifier && key < Qt::Key_Escape) {
        // The access key of a disabled button is not text.
        event->ignore();
    } else if (key == Qt::Key_F4 && !event->modifiers() && isShown(m_button)) {
        pressButton();
    } else if ((key == Qt::Key_Up || key == Qt::Key_Down) && isShown(m_spinButtons)) {
        spin(key == Qt::Key_Up ? 1 : -1);
    } else {
        if (isEnterKey(*event)) {
            finishTyping();
            setModified(false);
            selectAll();
        }
        QLineEdit::keyPressEvent(event);
    }
}

void TextEdit::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ReadOnlyChange)
        followReadOnly();
    QLineEdit::changeEvent(event);
}

bool TextEdit::event(QEvent* event) {
    // The handlers come after the options; the window is polished before it gives the first focus.
    if (event->type() == QEvent::Polish)
        followReadOnly();
    return QLineEdit::event(event);
}

void finishTypingInFocus() {
    if (auto* edit = dynamic_cast<TextEdit*>(QApplication::focusWidget()))
        edit->finishTyping();
}
