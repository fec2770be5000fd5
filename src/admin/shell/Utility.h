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
/// is held back for it, and takes it once the clerk has been told.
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
/// back for it (`TakesStored`), and takes it from the event loop once the clerk has been told, the
/// windows below straight after; one that was closed leaves it to the child window below.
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
/// Tells the clerk why the last request of `sendInWait` did not succeed: that a write without an answer
/// may have been done, why a write was held back, the server's refusal in its own words where it has
/// some, why the road to the server failed; else the window's `words`, else "Database error" with the
/// status. Every refusal is told.
void tellFailure(Status status, const QString& words = {});
/// Sends a read of records, and tells why it failed where it did; a reply with no records is no
/// failure.
bool readList(std::string_view code, const Message& request = {});
/// Says why a save was refused; `duplicate` is the warning for a name or key that is taken.
void showSaveError(Status status, const QString& duplicate);

} // namespace admin
