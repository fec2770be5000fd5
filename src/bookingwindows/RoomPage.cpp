#include "bookingwindows/RoomPage.h"

#include "booking/BookingRooms.h"
#include "booking/frmPopupNote.h"
#include "bookingwindows/BookingEditor.h"
#include "bookingwindows/SavedLists.h"
#include "clientlib/ReadAhead.h"
#include "core/Privileges.h"

namespace {

constexpr int kIndent = 18;
constexpr int kListWidth = 330;
constexpr int kViewButtonWidth = 30;

bool mayViewRooms() {
    return gCanUpdateRoom || gCanDeleteRoom || gRoomViewOnly;
}

} // namespace

RoomPage::RoomPage(BookingEditor& form) : m_form(form) {
    Column{
        optDeliver,
        layOutGroup(RoomOption::Deliver),
        Space{},
        optLibSched,
        layOutGroup(RoomOption::LibraryScheduled),
        Space{},
        optPickUp,
        Row{Space{kIndent}, Group{"", Row{lblPickupLocation, cboPickupLocation, cmdNewRoom}}},
    }
        .attachTo(this);
    cboPickupLocation.setFixedWidth(kListWidth);
    cmdNewRoom.hide();
    for (OptionButton* option : {&optDeliver, &optLibSched, &optPickUp})
        setBold(*option);

    optRoom.onChange([this] {
        m_form.state.BookingTypeId = bookingTypeOf(option());
        ApplyRoomOption(m_form, option());
        m_form.markChanged();
    });
    connectGroup(RoomOption::Deliver);
    connectGroup(RoomOption::LibraryScheduled);
    cboPickupLocation.onChange([this] {
        m_form.state.PickupLocationId = cboPickupLocation.id();
        m_form.markChanged();
    });

    mnuPopupRooms.add({mnuPopupRoomsFind, mnuPopupRoomsSuggest});
    mnuPopupRoomsFind.onClick(this, &RoomPage::findRoom);
    mnuPopupRoomsSuggest.onClick(SuggestRooms);
    cmdNewRoom.onClick([] {
        gRecordWindowUsed = true;
        OpenEntityWindow(KindRoom, kNewRecord);
    });
}

LayoutItem RoomPage::layOutGroup(RoomOption option) {
    const RoomGroup& room = group(option);
    room.cboRooms.setFixedWidth(kListWidth);
    room.txtGenericRoom.setAccessibleName("Generic room");
    room.txtGenericRoom.setFocusPolicy(Qt::ClickFocus);
    room.cmdRoom.hide();
    room.txtRoom.hide();
    room.txtRoom.setButtonAction("Open the room's record");
    Button& view = viewButton(option);
    view.setFixedWidth(kViewButtonWidth);
    view.setAccessibleName("Open the room's record");
    view.setEnabled(false);
    return Row{Space{kIndent},
               Group{"", Fields{
                             {room.lblRooms, Row{room.cboRooms, view, room.cmdRoom, room.txtRoom}},
                             {room.cmdGenericRoom, room.txtGenericRoom},
                         }}};
}

void RoomPage::connectGroup(RoomOption option) {
    const RoomGroup& room = group(option);
    room.cboRooms.onChange([this, option] { roomChosen(option); });
    room.cmdGenericRoom.onClick([this, option] { ChooseGenericRoom(m_form, option); });
    room.cmdRoom.onClick([this, option] { chooseByPreference(option); });
    room.txtRoom.onChange([&box = room.txtRoom] { box.setVisible(!box.isBlank()); });
    room.txtRoom.onButton(this, &RoomPage::viewRoom);
    viewButton(option).onClick(this, &RoomPage::viewRoom);
}

Button& RoomPage::viewButton(RoomOption option) const {
    return option == RoomOption::Deliver ? cmdDeliveryRoomView : cmdLibSchedRoomView;
}

ComboBox& RoomPage::currentList() const {
    return option() == RoomOption::PickUp ? cboPickupLocation : group(option()).cboRooms;
}

void RoomPage::roomChosen(RoomOption option) {
    const RoomGroup& room = group(option);
    const int roomId = room.cboRooms.id();
    m_form.state.RoomId = roomId;
    room.txtRoom.clear();
    viewButton(option).setEnabled(roomId != 0 && mayViewRooms());
    if (roomId != 0) {
        m_form.state.clearGenericRoom();
        room.txtGenericRoom.clear();
    }
    if (m_form.isLoading())
        return;
    const ReadAhead ahead(roomChoiceReads(roomId));
    if (roomId != 0)
        showScheduleNote(NoteOwner::Room, roomId, room.cboRooms.text());
    onRoomChange.raise();
    m_form.markChanged();
}

std::vector<Transaction> RoomPage::roomChoiceReads(int roomId) const {
    std::vector<Transaction> reads;
    if (roomId != 0)
        reads.push_back(popupNoteRead(NoteOwner::Room, roomId, NoteOccasion::Schedule));
    if (readsOnRoomChange)
        std::ranges::move(readsOnRoomChange(roomId), std::back_inserter(reads));
    return reads;
}

void RoomPage::viewRoom() const {
    if (m_form.state.RoomId != 0 && mayViewRooms())
        OpenEntityWindow(KindRoom, m_form.state.RoomId);
}

void RoomPage::chooseByPreference(RoomOption option) {
    RoomButtonIndex = option;
    switch (gPrefBookingsRooms) {
    case RoomChoice::Popup: return mnuPopupRooms.popup();
    case RoomChoice::Find: return findRoom();
    case RoomChoice::Suggest: return SuggestRooms();
    }
}

void RoomPage::findRoom() {
    FindRoom(m_form, RoomButtonIndex);
    const RoomGroup& room = group(RoomButtonIndex);
    if (!ValidateRoomAvailability(m_form)) {
        m_form.state.RoomId = 0;
        room.cboRooms.setIndex(ItemList::kNone);
        room.txtRoom.clear();
    }
    room.txtRoom.enableButton(mayViewRooms());
    onRoomChange.raise();
    m_form.followPages();
}

void RoomPage::showPlace(const Message& booking) {
    if (option() == RoomOption::PickUp)
        return selectSaved(cboPickupLocation, booking.number("LOC"), booking.text("LNA"));

    const RoomGroup& room = group(option());
    if (const int roomId = booking.number("RID"); roomId != 0) {
        selectSaved(room.cboRooms, roomId, booking.text("RNM"));
        room.txtRoom.setText(booking.text("RNM"));
        room.txtRoom.enableButton(mayViewRooms());
        return;
    }
    room.cboRooms.setIndex(ItemList::kNone);
    // A booking whose room has been deleted has no place at all.
    if (booking.number("LOC") == 0)
        return;
    const GenericRoom generic{CapacityCompare{booking.number("RCOP")}, booking.number("RCA"),
                              booking.number("LOC"), booking.number("RTI")};
    m_form.state.setGenericRoom(generic);
    room.txtGenericRoom.setText(describeGenericRoom(generic));
}

void RoomPage::lock() {
    enableAll(false, optDeliver, optLibSched, optPickUp, cmdNewRoom);
    cboPickupLocation.setLocked(true);
    for (const RoomGroup& room : groups) {
        enableAll(false, room.cmdGenericRoom, room.cmdRoom, room.txtRoom);
        room.cboRooms.setLocked(true);
    }
}
