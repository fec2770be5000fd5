#pragma once

#include "admin/shell/ChildWindow.h"

namespace admin {

/// A child window whose records are also created and deleted.
class ListWindow : public ChildWindow {
public:
    Button& cmdNew = control("cmdNew", "&New");
    Button& cmdDelete = control("cmdDelete", "&Delete");

protected:
    ListWindow(const QString& name, const QString& title, const QString& frameCaption);

    void arrange(QWidget& lists, const LayoutItem& frameContents);

    virtual void newRecord() = 0;
    virtual std::string_view deleteCode() const = 0;
    virtual bool canDelete(int /*id*/) const { return true; }
    /// Asks about the current record.
    virtual bool confirmDelete();
    /// What stands between "New" or "Edit" and the frame's caption.
    virtual QString kindWord() const { return " "; }

    /// Opens the frame, captioned for what is about to be done in it: "New" or "Edit".
    void openFrameFor(const QString& verb);
    void EnableButtons() override;

private:
    void deleteRecord();
    QString kind() const { return m_frameCaption.chopped(1); }
};

} // namespace admin
