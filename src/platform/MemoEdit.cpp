#include "platform/MemoEdit.h"

#include "platform/Appearance.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMimeData>

MemoEdit::MemoEdit(const MemoOptions& options) : m_options(options) {
    setTabChangesFocus(true);
    if (options.readOnly)
        setReadOnly(true);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (const QString now = text(); std::exchange(m_knownText, now) != now)
            onChange.raise();
    });
}

int MemoEdit::heightOfLines(int lines) const {
    return fontMetrics().lineSpacing() * lines + kEditPadding;
}

QSize MemoEdit::sizeHint() const {
    return {widthOfChars(*this, 40), heightOfLines(m_options.lines)};
}

QSize MemoEdit::minimumSizeHint() const {
    return {widthOfChars(*this, 10), heightOfLines(std::min(m_options.lines, 2))};
}

qsizetype MemoEdit::roomLeft() const {
    if (m_options.maxLength == 0)
        return std::numeric_limits<int>::max();
    return std::max<qsizetype>(0, m_options.maxLength - text().size() + textCursor().selectedText().size());
}

void MemoEdit::keyPressEvent(QKeyEvent* event) {
    const bool adds = isEnterKey(*event) || (!event->text().isEmpty() && event->text()[0].isPrint());
    if (adds && !isReadOnly() && roomLeft() == 0)
        return QApplication::beep();
    QPlainTextEdit::keyPressEvent(event);
}

void MemoEdit::inputMethodEvent(QInputMethodEvent* event) {
    event->setCommitString(event->commitString().left(roomLeft()), event->replacementStart(),
                           event->replacementLength());
    QPlainTextEdit::inputMethodEvent(event);
}

void MemoEdit::insertFromMimeData(const QMimeData* source) {
    insertPlainText(source->text().left(roomLeft()));
}

void MemoEdit::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ReadOnlyChange) {
        showReadOnly(*this, isReadOnly());
        // Tab passes over a note that can only be read; a click still reaches it.
        setFocusPolicy(isReadOnly() ? Qt::ClickFocus : Qt::StrongFocus);
    }
    QPlainTextEdit::changeEvent(event);
}
