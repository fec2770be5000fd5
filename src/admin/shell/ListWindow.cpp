#include "admin/shell/ListWindow.h"

namespace admin {

ListWindow::ListWindow(const QString& name, const QString& title, const QString& frameCaption)
    : ChildWindow(name, title, frameCaption) {
    cmdNew.onClick([this] { newRecord(); });
    cmdDelete.onClick(this, &ListWindow::deleteRecord);
}

void ListWindow::arrange(QWidget& lists, const LayoutItem& frameContents) {
    ChildWindow::arrange(lists, ButtonColumn{cmdNew, cmdEdit, Space(), cmdDelete}, frameContents);
}

bool ListWindow::confirmDelete() {
    return ConfirmDelete(kind(), list().currentText());
}

void ListWindow::openFrameFor(const QString& verb) {
    fra.setTitle(verb + kindWord() + m_frameCaption);
    openFrame();
}

void ListWindow::EnableButtons() {
    ChildWindow::EnableButtons();
    cmdNew.setEnabled(isBrowsing());
    cmdDelete.setEnabled(isBrowsing() && list().hasCurrentRow() && canDelete(list().currentId()));
}

void ListWindow::deleteRecord() {
    if (!confirmDelete())
        return;
    const Status status = sendInWait(*this, deleteCode(), {{"ID", list().currentId()}});
    if (status == Status::Ok)
        list().removeRow(list().currentRow());
    else if (status == Status::InUse)
        showInUse(kind());
    else
        tellFailure(status);
    EnableButtons();
    list().setFocus();
}

} // namespace admin
