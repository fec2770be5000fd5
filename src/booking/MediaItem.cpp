#include "booking/MediaItem.h"

#include "protocol/Message.h"

MediaItem MediaItem::LoadFromResponse(const Message& row) {
    return {.BibId = row.number("BI"),
            .Title = row.text("TITL"),
            .ItemId = row.number("IM"),
            .ItemStatus = row.text("IS"),
            .MfhdId = row.number("MI"),
            .MediaType = row.text("MTY"),
            .MediaTypeId = row.number("MTID")};
}
