#include "booking/MediaDetails.h"

#include "booking/SendWaiting.h"
#include "platform/Boxes.h"

Transaction itemDetailsRead(const MediaItem& item, std::optional<int> patronGroupId) {
    Message request{{"MI", item.MfhdId}, {"IM", item.ItemId}};
    if (patronGroupId)
        request.add("PGID", *patronGroupId);
    return {"GID", request};
}

Transaction holdingsDetailsRead(const MediaItem& item) {
    return {"GMD", {{"MI", item.MfhdId}, {"BI", item.BibId}}};
}

ItemDetails fetchItemDetails(const MediaItem& item, std::optional<int> patronGroupId) {
    const Transaction read = itemDetailsRead(item, patronGroupId);
    if (sendWaiting(read.code, read.fields) != Status::Ok) {
        if (patronGroupId)
            messageBox("Unable to retrieve item details.");
        return {};
    }
    QStringList alerts;
    for (const Message& alert : gRequest.Rows("AISD"))
        alerts << alert.text("AISD");
    const Message& fields = gRequest.reply().fields;
    return {fields.text("LO"), fields.text("EN"),     fields.text("CH"),   fields.text("YR"),
            fields.text("CP"), fields.number("MTYP"), fields.text("MDSC"), alerts.join(", ")};
}

HoldingsDetails fetchHoldingsDetails(const MediaItem& item) {
    if (!item.HasMfhd())
        return {};
    const Transaction read = holdingsDetailsRead(item);
    if (sendWaiting(read.code, read.fields) != Status::Ok) {
        messageBox("Unable to retreive MFHD details.");
        return {};
    }
    HoldingsDetails details;
    for (const Message& holdings : gRequest.Rows("MI")) {
        if (item.IsMfhd(holdings.number("MI")))
            details = {holdings.text("LO"), holdings.text("CN")};
    }
    return details;
}
