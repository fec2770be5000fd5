#include "records/EditMenu.h"

#include "core/FormUtilities.h"
#include "platform/Clipboard.h"
#include "platform/TextEdit.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace {

struct FieldText {
    QString whole;
    QString selected;
};

std::optional<FieldText> textOfField(const QWidget* field) {
    if (const auto* line = qobject_cast<const QLineEdit*>(field))
        return FieldText{line->text(), line->selectedText()};
    if (const auto* memo = qobject_cast<const QPlainTextEdit*>(field))
        return FieldText{memo->toPlainText(), memo->textCursor().selectedText()};
    return {};
}

} // namespace

QString cleanPastedText(QString text) {
    for (const QChar blank : {u'\t', u'\n', u'\r'})
        ReplaceChar(text, blank, " ");
    for (const QChar separator : {u'\x1f', u'\x1e', u'\x1d'})
        ReplaceChar(text, separator, "");
    while (text.endsWith(u' '))
        text.chop(1);
    return text;
}

EditMenu::EditMenu(QWidget* window) : Menu("&Edit"), m_window(window) {
    setVisible(false);
    onOpen(this, &EditMenu::CheckField);
    enableAll(false, mnuEditCut, mnuEditCopy);
}

Action& EditMenu::addItem(const QString& name, const QString& caption, void (EditMenu::*command)()) {
    Action& item = makeControl<Action>(m_window, name, caption);
    item.onClick(this, command);
    add({item});
    return item;
}

void EditMenu::useShortcuts() {
    m_takesSelection = true;
    mnuEditCut.setShortcut(QKeySequence::Cut);
    mnuEditCopy.setShortcut(QKeySequence::Copy);
    mnuEditPaste.setShortcut(QKeySequence::Paste);
}

bool EditMenu::pasteByKey(const QKeyEvent& event) {
    if (!m_takesSelection || !event.matches(QKeySequence::Paste) || !clipboardHasText())
        return false;
    PasteText();
    return true;
}

void EditMenu::CheckField() {
    const FieldText field = textOfField(m_window->focusWidget()).value_or(FieldText{});
    m_keptText = (m_takesSelection || field.selected.isEmpty() ? field.selected : field.whole).trimmed();
    enableAll(!m_keptText.isEmpty(), mnuEditCut, mnuEditCopy);
    mnuEditPaste.setEnabled(clipboardHasText());
}

void EditMenu::CopyText() {
    setClipboardText(m_keptText);
}

void EditMenu::CutText() {
    if (!textOfField(m_window->focusWidget()))
        return;
    CopyText();
    if (!m_takesSelection)
        QMetaObject::invokeMethod(m_window->focusWidget(), "selectAll");
    typeKey(Qt::Key_Delete);
}

void EditMenu::PasteText() {
    if (!textOfField(m_window->focusWidget()))
        return;
    const QString text = cleanPastedText(clipboardText());
    setClipboardText(text);
    // Typed one by one, the characters obey the field's length and its rules.
    for (const char32_t character : text.toUcs4())
        typeKey(Qt::Key_unknown, QString::fromUcs4(&character, 1));
}

void EditMenu::typeKey(int key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(m_window->focusWidget(), &press);
}
