#pragma once

#include "platform/Grid.h"
#include "support/Views.h"
#include "support/media/ProgramTest.h"
#include "support/media/SystemError.h"

using testing::ElementsAre;
using testing::IsEmpty;

/// The whole program in its monitor mode. Only the booking window is a stand-in.
class MonitorTest : public ProgramTest {
protected:
    MonitorTest() {
        gWiring.recordWindows[KindBooking] = [this]() -> RecordWindow& {
            return Form::create<StandInRecordWindow>(calls);
        };
        start();
    }

    /// Chooses the view and answers its list.
    Grid& list(ViewNumber number) {
        m_view = &open(number);
        return *m_view->currentGrid();
    }
    View& view() { return *m_view; }

    /// Those of the buttons and menu items that are enabled.
    QStringList enabled(QStringList names) {
        names.removeIf([this](const QString& name) {
            const QObject& scope = name.startsWith("mnuFile") ? static_cast<QObject&>(frame()) : view();
            return !find<QObject>(scope, name).property("enabled").toBool();
        });
        return names;
    }

    QString status() { return find<StatusBar>(frame(), "StatusBar1").text(2); }
    void getRequests() { click(frame(), "mnuFileGetRequests"); }

    static void sortBy(Grid& grid, const QString& heading, const QString& direction = "Ascending") {
        expectPopup("mnuPopupSchedulerSort" + direction);
        rightClickCell(grid, 1, grid.columnHeaded(heading));
    }

    static int rowOf(const Grid& grid, int bookingId) { return grid.findRow(0, QString::number(bookingId)); }

private:
    View* m_view = nullptr;
};
