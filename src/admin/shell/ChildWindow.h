#pragma once

#include "admin/shell/RecordGrid.h"
#include "admin/shell/Utility.h"
#include "platform/Forms.h"
#include "protocol/Transport.h"

namespace admin {

/// One of the main window's functions: a banner, a list with its buttons and, below the list, a frame that
/// shows while a record is open. It reads its lists once and stays loaded until the program ends.
class ChildWindow : public Form {
public:
    /// A write whose answer was lost proved done: the window reads its lists again, each keeping its
    /// current record, and shows the open record as it now stands. `sentIt` says whether it sent it.
    /// Answers false where a list could not be read, which has been told.
    bool showAsStored(const Settlement& write, bool sentIt);
    /// A save of one of its dialogs, closed before the save proved done: the window does now what it
    /// does after such a save.
    virtual void storedAfterItsDialog(const Settlement& /*write*/) {}
    /// The window is chosen again: lists that could not be read before are read now, while no record is
    /// open.
    void readListsNotRead();

    /// Whether it has been shown before.
    bool PreviouslyLoaded = false;

    Label& lblFormID = control("lblFormID", " Form ID");
    Button& cmdEdit = control("cmdEdit", "&Edit");
    Frame& fra = control("fra");

protected:
    ChildWindow(const QString& name, const QString& title, const QString& frameCaption);

    /// `lists` is the one list or the tab strip that holds several.
    void arrange(QWidget& lists, const LayoutItem& buttons, const LayoutItem& frameContents);
    /// Lets a double click in the list press Edit, and the buttons follow its current row.
    void watch(RecordGrid& grid);

    /// The list that the buttons act on.
    virtual RecordGrid& list() = 0;
    /// Fills the lists, which are empty, in the wait state: once when the window loads, and again when a
    /// write whose answer was lost proves done. It stops at the first list that cannot be read, which
    /// has been told, and answers false.
    virtual bool loadLists() = 0;
    /// The frame is open while `write`, whose answer was lost, proves done: it shows the record as it now
    /// stands. Where it holds the very edit that was sent, that edit is stored, and it closes as after
    /// the save.
    virtual void showOpenAsStored(const Settlement& /*write*/, bool /*sentIt*/) {}
    virtual void editRecord() = 0;

    /// Shows the frame and locks the list.
    void openFrame();
    /// Hides the frame and gives the list back.
    void closeFrame();
    /// Enables the list and the buttons as far as the frame and the list's rows allow.
    virtual void EnableButtons();
    bool isBrowsing() const { return fra.isHidden(); }

    const QString m_frameCaption;

private:
    void loadEvent() final;
    void activateEvent() final;

    /// Reads every list anew, each keeping its current record, and answers whether all were read.
    bool readLists();

    QWidget* m_lists = nullptr;
    bool m_listsRead = false;
};

} // namespace admin
