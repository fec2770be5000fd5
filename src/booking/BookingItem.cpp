#include "booking/BookingItem.h"

#include "protocol/Message.h"

BookingItem BookingItem::LoadEquipmentFromResponse(const Message& row) {
    const int id = row.number("EID");
    if (id == 0)
        return {row.number("ETI"), row.text("ETY"), row.text("DD"), row.text("RD")};
    return {row.flag("EIU") ? -id : id, row.text("ENO") + " -- " + row.text("ETY"), row.text("DD"),
            row.text("RD")};
}

BookingItem BookingItem::LoadMediaFromResponse(const Message& row) {
    return {row.number("IM"), row.text("TITL") + " -- " + row.text("MTY"), row.text("DD"), row.text("RD")};
}
