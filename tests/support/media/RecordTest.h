#pragma once

#include "core/InventoryView.h"
#include "equipment/frmEquipment.h"
#include "equipment/frmGroup.h"
#include "records/frmMaintDetails.h"
#include "records/frmNumbers.h"
#include "rooms/frmMaintenance.h"
#include "rooms/frmRoom.h"
#include "support/Views.h"
#include "support/media/MediaTest.h"
#include "support/media/SystemError.h"

inline const QString kSaveRecord = "Changes will be lost!  Do you wish to SAVE this record before exiting?";
inline const QString kDeleteRecord = "Are you sure you want to DELETE this record?";
inline const QString kMoveBooked =
    "Equipment is used in a pending booking. Are you sure you want to move this equipment?";

/// Media with the real inventory windows, on a library without bookings.
class RecordTest : public MediaTest {
protected:
    RecordTest() {
        library.clearBookings();
        gWiring.recordWindows[KindEquipment] = Form::create<frmEquipment>;
        gWiring.recordWindows[KindGroup] = Form::create<frmGroup>;
        gWiring.recordWindows[KindRoom] = Form::create<frmRoom>;
        gWiring.recordWindows[KindMaintenance] = Form::create<frmMaintenance>;
        gWiring.assignedNumbers = Form::create<frmNumbers>;
    }

    template <typename Window>
    Window& open(RecordKind kind, int id, const OpenOptions& options = {}) {
        auto& window = dynamic_cast<Window&>(*OpenEntityWindow(kind, id, options));
        showWindow(window);
        return window;
    }
    frmRoom& openRoom(const QString& number) { return open<frmRoom>(KindRoom, library.room(number)); }
    frmEquipment& openPiece(const QString& number) {
        return open<frmEquipment>(KindEquipment, library.equipment(number));
    }
    frmGroup& openGroup(const QString& number) {
        return open<frmGroup>(KindGroup, library.equipment(number));
    }

    /// The window that was opened last.
    template <typename Window>
    Window& newest() {
        auto& window = dynamic_cast<Window&>(*Form::loaded().last());
        showWindow(window);
        return window;
    }
    static bool isOpen(const Form* window) { return Form::loaded().contains(window); }

    /// Closes the window, which must have nothing to ask, and opens its record again.
    template <typename Window>
    Window& reopen(Window& window) {
        const auto [kind, id] = std::pair(window.record().kind, window.recordId());
        click(window.mnuFileClose);
        return open<Window>(kind, id);
    }

    /// Has the next request with this code fail, and awaits the error window.
    void refuseOnce(const std::string& code) {
        wire.answerOnce(code, Status::OperationFailed);
        expectSystemError();
    }

    /// Awaits the dialog that adds a detail to a room or a maintenance record, and fills it in.
    static void expectDetail(const QString& typeName, const QString& text) {
        expectDialog<frmMaintDetails>([=](frmMaintDetails& picker) {
            EXPECT_FALSE(picker.cmdOK.isEnabled());
            clickRow(picker.fa, picker.fa.findRow(1, typeName));
            type(picker.txtDetails, text);
            click(picker.cmdOK);
        });
    }

    /// A booking of the room for tomorrow, which its own equipment goes with.
    int bookRoom(const QString& number) {
        return library.booking({.start = testTime(1, 10), .end = testTime(1, 11), .room = number});
    }
    QString roomOf(const QString& equipment) {
        return library.db().one<QString>(
            "SELECT r.number FROM equipment e JOIN room r ON r.id = e.room_id WHERE e.number = ?", equipment);
    }
    static void clickText(Grid& grid, const QString& heading, const QString& text) {
        clickRow(grid, grid.findRow(grid.columnHeaded(heading), text));
    }
};
