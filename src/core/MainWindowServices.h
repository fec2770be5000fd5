#pragma once

#include "core/ViewNumber.h"

#include <QString>

class Form;
class View;

enum Mode { ModeNone = 0, ModeStandard = 1, ModeDaemon = 2 };

/// Written by the main window's two mode switches.
inline Mode gMode = ModeNone;

/// The main window's commands that a view offers on buttons and popups of its own.
enum class MainCommand { Search, PrintDetail, PrintDetailAll, PrintListing };

/// What the rest of the program asks of the main window. There is one at a time, from its construction
/// to its destruction.
class MainWindowServices {
public:
    MainWindowServices();
    virtual ~MainWindowServices();
    MainWindowServices(const MainWindowServices&) = delete;
    MainWindowServices& operator=(const MainWindowServices&) = delete;

    /// The window itself, to centre a dialog over.
    virtual Form& form() = 0;
    /// Ends the program without a question.
    [[noreturn]] virtual void Abort() = 0;

    /// Writes into the status bar's second panel.
    virtual void setStatus(const QString& text) = 0;
    /// "3 of 12 record(s) processed". Cheap enough to call for every row.
    virtual void setProgress(int done, int total) = 0;

    virtual void showView(ViewNumber number) = 0;
    /// The view, made now if it has not been needed before.
    virtual View& view(ViewNumber number) = 0;
    /// The view, or null while it has not been needed since the log-in.
    virtual View* loadedView(ViewNumber number) = 0;
    virtual void run(MainCommand command) = 0;

    // Called by the core and by View.
    virtual void preferencesApplied() = 0;
    /// Shows the operator's commands, the desk's name and the start view.
    virtual void operatorLoggedIn() = 0;
    virtual void printOfferChanged() = 0;
    virtual void enableDaemonTimer(bool on) = 0;
};

MainWindowServices& mainWindow();

/// The status text while a list is being fetched.
inline const QString kRequestingData = QStringLiteral("Requesting Data From Server...");

/// The text that setProgress writes.
QString progressText(int done, int total);

/// Reads the bookings of the day, month or year on the screen again, after one of them may have changed.
void RefreshDayView();
