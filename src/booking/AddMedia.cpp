#include "booking/AddMedia.h"

#include "booking/BookingForm.h"
#include "booking/BookingTimes.h"
#include "booking/EquipmentTrees.h"
#include "booking/MediaChoices.h"
#include "booking/MediaDetails.h"
#include "booking/MediaRows.h"
#include "booking/SendWaiting.h"
#include "booking/ValidationResults.h"
#include "booking/frmMultItems.h"
#include "clientlib/BibSearch.h"
#include "clientlib/ReadAhead.h"
#include "protocol/InventoryCodes.h"
#include "protocol/ItemLookup.h"

#include <QRegularExpression>

namespace {

/// How an add ends. After a refusal the entry box keeps its text, for another try.
enum class Ending { Done, Refused };

void finish(BookingForm& form, Ending ending) {
    if (ending == Ending::Refused)
        return;
    form.media().txtItemBarcode.clear();
    form.media().txtItemBarcode.setFocus();
}

/// The number that the text begins with, or 0; nothing when it is too large to be an id.
std::optional<int> leadingNumber(const QString& text) {
    static const QRegularExpression kNumber(R"(^\s*[+-]?\d+(\.\d+)?)");
    const double number = std::round(kNumber.match(text).captured().toDouble());
    if (std::abs(number) > std::numeric_limits<int>::max())
        return {};
    return static_cast<int>(number);
}

Transaction itemUsageCheck(BookingForm& form, const MediaItem& item) {
    const BookingState& state = form.state;
    WrittenFields written;
    gRequest.SetField("BOOKID", state.BookingId);
    gRequest.SetField("MTID", item.MediaTypeId);
    gRequest.SetField("PGID", state.PatronGroupId);
    writeLocationTags(state);
    gRequest.SetField("MI", item.MfhdId);
    gRequest.SetField("IM", item.ItemId);
    gRequest.SetField("BI", item.BibId);
    WriteBookingTimeTags(form);
    writeHandlingTags(form);
    return {"VITMUSG", written.take()};
}

bool validateItem(BookingForm& form, const MediaItem& item) {
    const Transaction check = itemUsageCheck(form, item);
    return HandleItemValidationResult(sendWaiting(check.code, check.fields), form.state);
}

/// What adding the one item reads once it is known, on the word of the barcode's row that its media type
/// is what its details will say. Where they say otherwise, the check of its use is made anew.
std::vector<Transaction> singleItemReads(BookingForm& form, const MediaItem& item) {
    std::vector<Transaction> reads{itemDetailsRead(item, form.state.PatronGroupId)};
    if (item.HasMediaType()) {
        reads.push_back(itemUsageCheck(form, item));
        reads.push_back(mediaTypeEquipmentRead(form.state, item.MediaTypeId));
    }
    if (item.HasMfhd())
        reads.push_back(holdingsDetailsRead(item));
    return reads;
}

/// What follows a new row.
void itemAdded(BookingForm& form, const MediaItem& item) {
    AcceptOverrideKey(form.state, {ResourceKind::Item, item.ItemId});
    AddEquipmentTypesForMediaType(form, item.MediaTypeId);
    UpdateMediaTypesRootImage(form);
    form.markChanged();
}

/// Adds the one item that an id or a barcode names.
Ending addSingleItem(BookingForm& form, MediaItem item) {
    const ItemDetails details = fetchItemDetails(item, form.state.PatronGroupId);
    if (!ConfirmItemAlertStatus(item.Title, details.alerts))
        return Ending::Refused;
    item.MediaTypeId = details.mediaTypeId;
    item.MediaType = details.mediaType;
    item.ItemStatus = kStatusNotCharged;
    if (item.NeedsMediaType() && !ChooseMediaType(item))
        return Ending::Done;

    if (!validateItem(form, item))
        return Ending::Refused;
    AcceptOverrideKey(form.state, {ResourceKind::Item, item.ItemId});
    const HoldingsDetails holdings = fetchHoldingsDetails(item);
    if (IsMediaInBooking(item, form))
        return Ending::Done;
    if (CheckItemLimitReached(form.state))
        return Ending::Refused;
    appendMediaRow(form, item, details, holdings);
    itemAdded(form, item);
    return Ending::Done;
}

/// Whether the item has a media type, which only "any item" of a title or a holdings record can be given
/// here.
bool ensureMediaType(MediaItem& item) {
    if (item.HasMediaType())
        return true;
    if (!item.IsSpecificItem())
        return ChooseMediaType(item);
    showInformation("No media type assigned to item \"" + item.Title +
                    "\".  \nItem not eligible for booking.");
    return false;
}

/// Lets the operator choose among the items of the last reply, and adds each that passes.
Ending addChosenItems(BookingForm& form, const QString& barcode) {
    frmMultItems picker(gRequest.Rows("BI"), form.state.PatronGroupId, barcode);
    if (!picker.showModal())
        return Ending::Done;
    for (MediaItem& item : picker.selectedItems()) {
        if (!ensureMediaType(item) || !validateItem(form, item) || IsMediaInBooking(item, form))
            continue;
        if (CheckItemLimitReached(form.state))
            return Ending::Refused;
        AddMediaItemRow(item, form);
        itemAdded(form, item);
    }
    return Ending::Done;
}

} // namespace

void AddMediaByItemId(BookingForm& form) {
    if (!checkBookingTimes(form))
        return;
    const auto itemId = leadingNumber(form.media().txtItemBarcode.text());
    if (!itemId || sendWaiting("GMIID", {{"IM", *itemId}}) != Status::Ok)
        return showInformation("No items in the database correspond to entered Item ID.");

    MediaItem item{.ItemId = *itemId, .MfhdId = gRequest.GetFieldLong("MI")};
    if (sendWaiting("GBBMID", {{"MI", item.MfhdId}}) != Status::Ok || gRequest.Rows("BI").isEmpty())
        return showInformation("No bibliographic records found for the item's MFHD.");
    if (chooseTitle(item, gRequest.Rows("BI")))
        finish(form, addSingleItem(form, item));
}

void AddMediaByBarcode(BookingForm& form) {
    if (!checkBookingTimes(form))
        return;
    const QString barcode = form.media().txtItemBarcode.text();
    const Status status = sendWaiting("GBBIB", {{"IB", barcode}});
    if (status == kNoItemMatches)
        return showInformation("No items match entered barcode.");
    if (status != Status::Ok) {
        ShowServerError(status, "GBBIB", kEngineName);
        return;
    }
    const Rows items = gRequest.Rows("BI");
    if (items.size() != 1)
        return finish(form, addChosenItems(form, barcode));
    const MediaItem item = MediaItem::LoadFromResponse(items.first());
    const ReadAhead ahead(singleItemReads(form, item));
    finish(form, addSingleItem(form, item));
}

void SearchMediaForBooking(BookingForm& form) {
    if (!checkBookingTimes(form))
        return;
    const BibSearchResult chosen = gBibSearch.ShowSearch(gRequest);
    if (chosen == BibSearchResult::Nothing || gBibSearch.SelectedCount() == 0)
        return;
    for (const int id : gBibSearch.selectedRecords())
        gRequest.SetField(chosen == BibSearchResult::Bibliographic ? "BI" : "MI", id);
    if (sendWaiting("GBHI") == Status::Ok)
        addChosenItems(form, {});
    else
        messageBox("An error occurred while retrieving the Bib/holdings/items details!");
}
