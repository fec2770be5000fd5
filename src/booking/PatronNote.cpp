#include "booking/PatronNote.h"

#include "protocol/Message.h"

PatronNote PatronNote::LoadFromResponse(const Message& row) {
    return {row.number("NI"), row.text("TD"), row.text("NO"), row.text("RD"), row.text("OP")};
}
