#pragma once

#include "protocol/Message.h"
#include "protocol/Status.h"
#include "protocol/Transport.h"

#include <QString>

class Form;
class QWidget;

namespace admin {

class ChildWindow;

/// A modal dialog that takes its own write whose answer was lost, once the server says that it was
/// done. Being modal, it holds the program's handing on of such news: it learns it when its next write
/// is held back for it, after the clerk has been told.
class TakesStored {
public:
    virtual void takeStored(const Settlement& write) = 0;

protected:
    TakesStored() = default;
    ~TakesStored() = default;
    Q_DISABLE_COPY_MOVE(TakesStored)
};

/// The number of decimals of money, learnt at start-up.
inline int gDecimalPlaces = 0;

/// The id of the settings record and of the matrix entry that every library has, one of each kind.
inline constexpr int kFallbackId = 1;

/// Shows the hourglass and keeps input from the main window and all its children.
void BeginWaitMain();
void EndWaitMain();

/// The main window's wait state from here to the end of the scope.
class WaitMain {
public:
    WaitMain() { BeginWaitMain(); }
    ~WaitMain() { EndWaitMain(); }
    Q_DISABLE_COPY_MOVE(WaitMain)
};

/// One transaction of a child window, in the wait state of the main window, or of a dialog in its own.
/// A write whose answer is lost is followed: once the server says that it was done, every loaded child
/// window shows what it stored. A modal dialog that is still up learns it when its next write is held
/// back for it (`TakesStored`); one that was closed leaves it to the child window below.
Status sendInWait(ChildWindow& window, std::string_view code, const Message& request);
Status sendInWait(Form& dialog, std::string_view code, const Message& request);

/// Centres a dialog over the main window and aligns its labels.
void placeDialog(Form& dialog);

/// Two blanks and so many letters, by which a column is measured.
QString WidthSample(int count);

/// Asks whether the item, a record of this kind, is to be deleted.
bool ConfirmDelete(const QString& kind, const QString& item);

/// Says which tables, by the last reply, keep a record of this kind from being deleted.
void showInUse(const QString& kind);
/// Where the last write had no answer, tells the clerk that it may have been done and that the program
/// will say; where it was held back, why. True when it told one of them.
bool tellLostOrHeld(Status status);
/// Reports a status for which the window has no words of its own, with its number, or as
/// `tellLostOrHeld` does.
void showDatabaseError(Status status);
/// Reports a write that failed in the window's own words, or as `tellLostOrHeld` does.
void showWriteFailure(Status status, const QString& words);
/// Says why a save was refused; `duplicate` is the warning for a name or key that is taken.
void showSaveError(Status status, const QString& duplicate);

} // namespace admin
