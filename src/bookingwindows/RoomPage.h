#pragma once

#include "booking/BookingControls.h"
#include "platform/Menus.h"
#include "protocol/Transport.h"

class BookingEditor;

/// Where a booking goes: to a room, into a room of the library's own, or over a desk.
class RoomPage : public RoomControls {
public:
    explicit RoomPage(BookingEditor& form);

    /// Selects the place of a saved booking. Its option is chosen and the lists are filled already.
    void showPlace(const Message& booking);
    /// The list of the chosen option.
    ComboBox& currentList() const;
    void lock();

    /// The booking has another room, or none.
    Event<> onRoomChange;
    /// What those who follow `onRoomChange` will read of the room chosen, asked ahead with its note.
    std::function<std::vector<Transaction>(int roomId)> readsOnRoomChange;
    /// What choosing the room reads: its note, and what follows the change.
    std::vector<Transaction> roomChoiceReads(int roomId) const;

private:
    LayoutItem layOutGroup(RoomOption option);
    void connectGroup(RoomOption option);
    Button& viewButton(RoomOption option) const;
    void roomChosen(RoomOption option);
    void viewRoom() const;
    void chooseByPreference(RoomOption option);
    void findRoom();

    BookingEditor& m_form;
    RoomOption RoomButtonIndex = RoomOption::Deliver; ///< Whose Room... button was used last.

    Button& cmdDeliveryRoomView = control("cmdRoomView(0)", "...");
    Button& cmdLibSchedRoomView = control("cmdRoomView(1)", "...");
    Menu& mnuPopupRooms = control("mnuPopupRooms");
    Action& mnuPopupRoomsFind = control("mnuPopupRoomsFind", "Find...");
    Action& mnuPopupRoomsSuggest = control("mnuPopupRoomsSuggest", "Suggest...");
};
