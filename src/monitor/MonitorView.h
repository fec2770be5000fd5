#pragma once

#include "core/View.h"
#include "monitor/MonitorLists.h"
#include "platform/Forms.h"
#include "platform/Grid.h"
#include "platform/Menus.h"
#include "protocol/Reply.h"

#include <functional>

/// A list of the schedule monitor: its grid, its popup, its prints, and the one way in which all are fetched.
class MonitorView : public View {
public:
    void focusInput() override { faDaemon.setFocus(); }
    Grid* currentGrid() const override { return &faDaemon; }
    void printListing() override;

protected:
    explicit MonitorView(ViewNumber view);

    /// Ends the popup with Sort and Print, once the view has added its own commands.
    void finishPopup();

    /// Leaves the heading alone in the grid, and nothing in the status bar.
    void emptyList();
    /// Sends the list's transaction, and replaces the rows with those of the reply.
    void fetch(const Message& request);
    /// The round of generic assignments that the last request was had no answer, and may have made some
    /// of them: once the server answers again, `show` shows the list anew while the view is in sight.
    void showAgainOnceAnswered(std::function<void()> show);

    /// The text of a cell, for a row of the reply.
    virtual QString cell(const Message& row, const QString& tag) const;
    /// The server has refused, or has answered `Ok` without a row.
    virtual void nothingFetched(Status status);
    /// The rows are in, and not yet sized or sorted.
    virtual void completeRows() {}
    /// Enables the commands that the rows and the current one allow.
    virtual void followCurrentRow();
    virtual PrintOffer prints() const = 0;
    /// What ends the title of the printed list.
    virtual QString printSubject() const { return {}; }

    const MonitorList& m_list;
    Grid& faDaemon = control(indexedName("faDaemon", m_list.gridIndex), m_list.columns);
    Button& cmdPrintDaemon = control(indexedName("cmdPrintDaemon", m_list.index), "&Print");
    Menu& mnuPopupScheduler = control("mnuPopupScheduler", "PopupScheduler");

private:
    void fill(const Rows& rows);
    void arrange();

    Menu* m_sortMenu = nullptr;
    Menu* m_printMenu = nullptr;
};

/// One of the five lists of bookings, which are fetched when they are shown and again by the timer.
class BookingMonitorView : public MonitorView {
public:
    void shown() override { refresh(); }

protected:
    explicit BookingMonitorView(ViewNumber view);

    /// Adds Cancel to the popup and answers a Cancel button. Both start disabled.
    Button& addCancel();

    void followCurrentRow() override;
    PrintOffer prints() const override;

    Button& cmdEditDaemon = control(indexedName("cmdEditDaemon", m_list.index), "&Edit");

private:
    void edit();

    Action& mnuPopupSchedulerEdit = control("mnuPopupSchedulerEdit", "Edit");
};
