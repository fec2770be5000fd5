#pragma once

#include "platform/Menus.h"

class QKeyEvent;

/// Text as a field of one line can take it: tabs and line breaks become blanks, and the separators
/// of catalogue records and the trailing blanks go.
QString cleanPastedText(QString text);

/// Cut, Copy and Paste for the field of a record window that has the focus. The menu is not shown: its
/// commands come by their keys, in the window that has given it those.
class EditMenu : public Menu {
public:
    explicit EditMenu(QWidget* window);

    /// Gives the commands their usual keys. They then take the selection and not the whole field.
    void useShortcuts();
    /// Runs Paste for its key, which a field would otherwise keep to itself. True when it did.
    bool pasteByKey(const QKeyEvent& event);

    /// Keeps the text to cut or copy, and enables the commands.
    void CheckField();
    void CopyText();
    void CutText();
    void PasteText();

private:
    Action& addItem(const QString& name, const QString& caption, void (EditMenu::*command)());
    void typeKey(int key, const QString& text = {});

    QWidget* m_window;
    QString m_keptText;
    bool m_takesSelection = false;
    Action& mnuEditCut = addItem("mnuEditCut", "Cu&t", &EditMenu::CutText);
    Action& mnuEditCopy = addItem("mnuEditCopy", "&Copy", &EditMenu::CopyText);
    Action& mnuEditPaste = addItem("mnuEditPaste", "&Paste", &EditMenu::PasteText);
};
