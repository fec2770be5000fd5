#pragma once

#include "core/MainWindowServices.h"
#include "core/RecordWindow.h"
#include "core/ViewArea.h"
#include "core/Wiring.h"

/// Stands in for the main window: it hosts real views and records the rest.
class RecordingMainWindow : public Form, public MainWindowServices {
public:
    RecordingMainWindow();
    ~RecordingMainWindow() override;

    Form& form() override { return *this; }
    [[noreturn]] void Abort() override;
    void setStatus(const QString& text) override { statusTexts << text; }
    void setProgress(int done, int total) override { setStatus(progressText(done, total)); }
    void showView(ViewNumber number) override;
    View& view(ViewNumber number) override { return views.view(number); }
    View* loadedView(ViewNumber number) override { return views.loadedView(number); }
    void run(MainCommand command) override { commands << command; }
    void preferencesApplied() override { views.preferencesApplied(); }
    void operatorLoggedIn() override { views.clear(); }
    void printOfferChanged() override {}
    void enableDaemonTimer(bool on) override { timerEnabled = on; }

    /// What the status bar reads now.
    QString status() const { return statusTexts.value(statusTexts.size() - 1); }

    ViewArea& views = control("fraViews");
    QStringList statusTexts;
    QList<MainCommand> commands;
    bool timerEnabled = false;
};

/// What was asked of the windows that the stand-ins replace.
struct Calls {
    QList<Opening> opened;
    QList<Opening> printed;
    QList<std::optional<SearchArea>> searches;
    QList<int> patronCounters;
    QList<std::pair<int, QString>> patronNotes;
    int options = 0;
    int calendars = 0;
};

/// A record window of any kind, with nothing in it.
class StandInRecordWindow : public RecordWindow {
public:
    explicit StandInRecordWindow(Calls& calls) : RecordWindow("frmRecord", "A Record"), m_calls(calls) {}

    using RecordWindow::abandonLoad;
    using RecordWindow::markSaved;
    void printDetail() override { m_calls.printed << opening(); }

    bool refusesToClose = false;
    int closeQuestions = 0;

private:
    void loadEvent() override;
    bool mayClose() override;

    Calls& m_calls;
};

/// Fills `gWiring` with windows that only note in `calls` that they were asked for.
void wireStandIns(Calls& calls);
