#include "booking/BookingState.h"

#include "clientlib/ServerRequest.h"

GenericRoom BookingState::genericRoom() const {
    return {GenericCapacityCompare, GenericRoomCapacity, GenericRoomLocationId, GenericRoomTypeId};
}

void BookingState::setGenericRoom(const GenericRoom& room) {
    GenericCapacityCompare = room.compare;
    GenericRoomCapacity = room.capacity;
    GenericRoomLocationId = room.locationId;
    GenericRoomTypeId = room.typeId;
}

void AcceptOverrideKey(BookingState& state, OverrideKey key) {
    state.OverrideAcceptances.insert(key);
}

bool IsOverrideAccepted(const BookingState& state, OverrideKey key) {
    return state.OverrideAcceptances.contains(key);
}

void ClearOverrideAcceptances(BookingState& state) {
    state.OverrideAcceptances.clear();
}

void writeLocationTags(const BookingState& state) {
    if (state.RoomId != 0)
        gRequest.SetField("RID", state.RoomId);
    else if (state.PickupLocationId != 0)
        gRequest.SetField("LOC", state.PickupLocationId);
    else if (state.GenericRoomLocationId != 0)
        gRequest.SetField("LOC", state.GenericRoomLocationId);
}

void writeRoomTags(const BookingState& state) {
    gRequest.SetField("RID", state.RoomId);
    if (state.RoomId != 0)
        return;
    gRequest.SetField("RCOP", state.GenericCapacityCompare);
    gRequest.SetField("RCA", state.GenericRoomCapacity);
    gRequest.SetField("LOC", state.GenericRoomLocationId);
    gRequest.SetField("RTI", state.GenericRoomTypeId);
}
