#include "booking/BookingRooms.h"

#include "booking/BookingForm.h"
#include "booking/BookingTimes.h"
#include "booking/EquipmentTrees.h"
#include "booking/Pickers.h"
#include "booking/SendWaiting.h"
#include "booking/ValidationResults.h"
#include "booking/frmRoomInfo.h"
#include "clientlib/ReadAhead.h"
#include "core/Categories.h"
#include "core/FormUtilities.h"
#include "core/Login.h"

namespace {

/// The room lists, by their option.
constexpr std::pair<RoomOption, std::string_view> kRoomLists[] = {{RoomOption::Deliver, "GDRM"},
                                                                  {RoomOption::LibraryScheduled, "GLSRM"}};

void loadRoomList(BookingForm& form, RoomOption option, const Transaction& read, int chosenRoomId) {
    if (!sendWaitingOrShowError(read.code, read.fields))
        return;
    ComboBox& list = form.rooms().group(option).cboRooms;
    for (const Message& room : gRequest.Rows("RID"))
        list.add(room.text("RNM"), room.number("RID"));
    if (form.rooms().option() == option && form.state.GenericRoomLocationId == 0)
        list.setIndex(std::max(list.indexOfId(chosenRoomId), 0));
}

QString nameOf(const auto& table, int id) {
    const auto entry = std::ranges::find_if(table, [id](const auto& each) { return each.id == id; });
    return entry == table.end() ? kNoneText : entry->name;
}

/// The start of a range, counted from 0, as the schedule shows it.
QString startText(BookingForm& form, int index) {
    const ScheduleControls& schedule = form.schedule();
    if (!usesRangeList(form))
        return schedule.fpdNeedDate.text() + " @ " + schedule.txtNeedTime.text();
    return schedule.faDatesTimes.text(index + 1, ColumnNeedDate) + "@" +
           schedule.faDatesTimes.text(index + 1, ColumnNeedTime);
}

Transaction roomFreeCheck(BookingForm& form, const TimeRange& range) {
    const BookingState& state = form.state;
    WrittenFields written;
    gRequest.SetField("BOOKID", state.BookingId);
    writeTimeTags(range);
    writeHandlingTags(form);
    gRequest.SetField("RID", state.RoomId);
    gRequest.SetField("PGID", state.PatronGroupId);
    return {"VALRMAVL", written.take()};
}

bool isRoomFree(BookingForm& form, const TimeRange& range, const QString& start) {
    const Transaction check = roomFreeCheck(form, range);
    const Status status = sendWaiting(check.code, check.fields);
    const bool isRefused = status == Status::RoomBooked || status == Status::RoomRefused;
    if (isRefused && gRequest.GetFieldLong("VUF") != toNumber(Status::WithinWarningInterval)) {
        messageBox("The selected room is not available for the following booking:  " + start);
        return false;
    }
    return HandleRoomOverrideResult(status);
}

} // namespace

void LoadBookingRooms(BookingForm& form, bool adminBooking, int patronGroupId) {
    const int chosenRoomId = form.state.RoomId;
    clearBookingRooms(form);
    const std::vector<Transaction> reads = bookingRoomReads(adminBooking, patronGroupId);
    for (size_t list = 0; list < std::size(kRoomLists); ++list)
        loadRoomList(form, kRoomLists[list].first, reads[list], chosenRoomId);
}

std::vector<Transaction> bookingRoomReads(bool adminBooking, int patronGroupId) {
    const Message request{{"ADBK", adminBooking}, {"PGID", patronGroupId}};
    std::vector<Transaction> reads;
    for (const auto& [option, code] : kRoomLists)
        reads.push_back({std::string(code), request});
    return reads;
}

void clearBookingRooms(BookingForm& form) {
    for (const RoomGroup& group : form.rooms().groups) {
        group.cboRooms.setIndex(ItemList::kNone);
        group.cboRooms.clear();
    }
}

void FindRoom(BookingForm& form, RoomOption group) {
    const auto room = gPickers.room ? gPickers.room() : std::nullopt;
    if (!room)
        return;
    const RoomGroup& controls = form.rooms().group(group);
    if (controls.cboRooms.id() != room->Id)
        controls.cboRooms.setIndex(ItemList::kNone);
    form.state.RoomId = room->Id;
    form.state.clearGenericRoom();
    controls.txtRoom.setText(room->Name);
    controls.txtRoom.enableButton(true);
    controls.txtGenericRoom.clear();
    form.markChanged();
}

bool ChooseGenericRoom(BookingForm& form, RoomOption group) {
    frmRoomInfo dialog(form.state.genericRoom());
    if (!dialog.showModal())
        return false;
    const RoomGroup& controls = form.rooms().group(group);
    form.state.setGenericRoom(dialog.request());
    form.state.RoomId = 0;
    controls.txtGenericRoom.setText(describeGenericRoom(dialog.request()));
    controls.txtRoom.clear();
    controls.cboRooms.setIndex(ItemList::kNone);
    form.markChanged();
    return true;
}

QString describeGenericRoom(const GenericRoom& room) {
    return QString("Capacity:  %1%2 *** Location:  %3 *** Room Type:  %4")
        .arg(compareText(room.compare), QString::number(room.capacity),
             nameOf(gAllLocations, room.locationId), nameOf(gRoomTypes, room.typeId));
}

void SuggestRooms() {
    frmRoomInfo().showModal();
}

void SuggestSetupCleanupTimes(BookingForm& form) {
    gRequest.SetField("RID", form.state.RoomId);
    WriteEquipmentTags(form, InRoom::With);
    if (!sendWaitingOrShowError("SUG", {}))
        return;
    const Message times = gRequest.reply().fields;
    form.equipment().txtSetupTime.setValue(times.number("UTIME"));
    form.equipment().txtCleanupTime.setValue(times.number("CTIME"));
}

std::vector<Transaction> roomAvailabilityChecks(BookingForm& form) {
    std::vector<Transaction> checks;
    if (form.state.RoomId != 0 && bookingTimesProblem(form).isEmpty())
        for (const TimeRange& range : bookingTimes(form))
            checks.push_back(roomFreeCheck(form, range));
    return checks;
}

bool ValidateRoomAvailability(BookingForm& form) {
    if (form.state.RoomId == 0)
        return true;
    if (!checkBookingTimes(form))
        return false;
    // Every range is asked about, so that the operator learns of all that are taken.
    bool isFree = true;
    for (int index = 0; const TimeRange& range : bookingTimes(form))
        isFree &= isRoomFree(form, range, startText(form, index++));
    return isFree;
}
