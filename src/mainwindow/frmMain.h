#pragma once

#include "core/MainWindowServices.h"
#include "core/ViewArea.h"
#include "mainwindow/MainMenus.h"
#include "platform/Forms.h"
#include "platform/ListBar.h"
#include "platform/StatusBar.h"
#include "platform/Timer.h"

class QHBoxLayout;

/// Media's main window: the frame around the views, in its two modes. Unloading it ends the program.
class frmMain : public Form, public MainWindowServices {
public:
    frmMain();
    ~frmMain() override;

    Form& form() override { return *this; }
    [[noreturn]] void Abort() override;
    void setStatus(const QString& text) override;
    void setProgress(int done, int total) override;
    void showView(ViewNumber number) override;
    View& view(ViewNumber number) override { return fraViews.view(number); }
    View* loadedView(ViewNumber number) override { return fraViews.loadedView(number); }
    void run(MainCommand command) override;
    void preferencesApplied() override;
    void operatorLoggedIn() override;
    void printOfferChanged() override;
    void enableDaemonTimer(bool on) override { tmrDaemon.setEnabled(on); }

    std::optional<ViewNumber> currentView() const { return fraViews.number(); }

private:
    void loadEvent() override;
    bool queryUnloadEvent(UnloadReason reason) override;
    void unloadEvent() override;

    void layOut();
    void handleCommands();
    /// The window as the next operator finds it.
    void reset();
    void switchMode(Mode mode);
    void ApplyListBarLayout();
    void setMergeCells(bool merge);

    // In MainCommands.cpp
    void newByView();
    void search();
    void editOptions();
    void openViewMenu();
    void showRequesterNotes();
    void printDetails(const QList<int>& ids);
    void printListing();
    void refreshMonitor();
    void getRequests();
    void logOff();
    /// False when a window stays open.
    bool prepareToQuit();
    /// Asks each window once to close. When any stays open it says so, after `refusal`, and answers false.
    bool closeOtherWindows(const QString& refusal);

    enum Panel { LocationPanel = 1, ProgressPanel, DatePanel, TimePanel, ExtraPanel };

    MainMenus m_menus{*this};
    ListBar& albStandard = control("albStandard");
    ListBar& albDaemon = control("albDaemon");
    Label& lblView = control("lblView");
    ViewArea& fraViews = control("fraViews");
    StatusBar& StatusBar1 = control("StatusBar1");
    Timer& tmrDaemon = control("tmrDaemon", std::chrono::seconds(1));
    QHBoxLayout* m_sides = nullptr;
};
