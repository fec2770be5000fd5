#pragma once

#include "desk/DischargeAlerts.h"
#include "platform/Grid.h"
#include "support/Views.h"
#include "support/media/MediaTest.h"

using testing::ElementsAre;
using testing::IsEmpty;

/// The desk of the Media Center, with no bookings but those that a test makes.
class DeskTest : public MediaTest {
protected:
    DeskTest() {
        library.clearBookings();
        gDischargeAlerts.loadCatalogue();
    }

    /// Awaits a room's or a piece's note, or the requester's, and closes it.
    static void expectNote(const QString& window, const QString& titlePart, Where where = Where::current()) {
        const auto read = [titlePart](QWidget& note) {
            EXPECT_THAT(note.windowTitle().toStdString(), testing::HasSubstr(titlePart.toStdString()));
            press(note, Qt::Key_Return);
        };
        expectDialog(window, read, where);
    }

    static QList<int> idsIn(const Grid& grid) {
        QList<int> ids;
        for (const int row : grid.rows())
            ids << grid.number(row);
        return ids;
    }

    void cancel(int bookingId) { library.signOn().ok("CANBK", {{"BOOKID", bookingId}}); }
};
