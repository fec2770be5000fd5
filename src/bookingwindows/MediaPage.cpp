#include "bookingwindows/MediaPage.h"

#include "booking/AddMedia.h"
#include "booking/EquipmentTrees.h"
#include "booking/MediaDetails.h"
#include "booking/MediaItem.h"
#include "booking/MediaRows.h"
#include "bookingwindows/BookingEditor.h"

MediaPage::MediaPage(BookingEditor& form) : m_form(form) {
    Column{
        Row{"Media Barcode or Item ID:", txtItemBarcode, cmdAddMediaViaBarcode, cmdAddMediaViaNumber},
        faMedia,
        Buttons{cmdSearchMedia, cmdRemoveMedia, cmdMARC, Stretch{}},
    }
        .attachTo(this);
    faMedia.setAccessibleName("Media");
    enableButtons();

    txtItemBarcode.onChange(this, &MediaPage::enableButtons);
    txtItemBarcode.onEnter([this] {
        if (!txtItemBarcode.isBlank())
            add(AddMediaByBarcode);
    });
    faMedia.onRowChange(this, &MediaPage::enableButtons);
    cmdSearchMedia.onClick([this] { add(SearchMediaForBooking); });
    cmdAddMediaViaBarcode.onClick([this] { add(AddMediaByBarcode); });
    cmdAddMediaViaNumber.onClick([this] { add(AddMediaByItemId); });
    cmdRemoveMedia.onClick([this] { removeMediaRow(m_form, faMedia.currentRow()); });

    mnuPopupMarc.add({mnuPopupMarcBib, mnuPopupMarcHoldings});
    cmdMARC.onClick([this] { mnuPopupMarc.popupUnder(cmdMARC); });
    mnuPopupMarcBib.onClick([this] { ShowMarcRecord(faMedia, CatalogueRecord::Bibliographic); });
    mnuPopupMarcHoldings.onClick([this] { ShowMarcRecord(faMedia, CatalogueRecord::Holdings); });
}

void MediaPage::add(void (*command)(BookingForm&)) {
    const int rowsBefore = faMedia.rowCount();
    command(m_form);
    if (faMedia.rowCount() != rowsBefore) {
        UpdateMediaTypesRootImage(m_form);
        m_form.equipment().tvwEquipment.node(kMediaTypesRoot)->setExpanded(true);
        m_form.markChanged();
    }
    faMedia.setCurrentRow(faMedia.isEmpty() ? 0 : 1);
}

void MediaPage::showLines(const Rows& lines) {
    clearMediaRows(m_form);
    QSet<int> mediaTypes;
    for (const Message& line : lines) {
        MediaItem item = MediaItem::LoadFromResponse(line);
        AddMediaItemRow(item, m_form);
        if (!mediaTypes.contains(item.MediaTypeId))
            AddEquipmentTypesForMediaType(m_form, item.MediaTypeId);
        mediaTypes << item.MediaTypeId;
    }
    faMedia.setCurrentRow(faMedia.isEmpty() ? 0 : 1);
}

std::vector<Transaction> MediaPage::lineReads(const Rows& lines, int patronGroupId, bool adminBooking) {
    std::vector<Transaction> reads;
    QSet<int> mediaTypes;
    BookingState known = m_form.state;
    known.PatronGroupId = patronGroupId;
    known.AdminBooking = adminBooking;
    for (const Message& line : lines) {
        const MediaItem item = MediaItem::LoadFromResponse(line);
        if (item.IsSpecificItem())
            reads.push_back(itemDetailsRead(item, {}));
        if (item.HasMfhd())
            reads.push_back(holdingsDetailsRead(item));
        if (!mediaTypes.contains(item.MediaTypeId))
            reads.push_back(mediaTypeEquipmentRead(known, item.MediaTypeId));
        mediaTypes << item.MediaTypeId;
    }
    return reads;
}

void MediaPage::enableButtons() {
    enableAll(!txtItemBarcode.isBlank() && !m_isLocked, cmdAddMediaViaBarcode, cmdAddMediaViaNumber);
    cmdRemoveMedia.setEnabled(faMedia.hasCurrentRow() && !m_isLocked);
    cmdMARC.setEnabled(faMedia.hasCurrentRow());
    // A request for any copy of a title has no holdings record.
    mnuPopupMarcHoldings.setEnabled(faMedia.currentNumber(ColumnMfhdId) != 0);
}

void MediaPage::lock() {
    m_isLocked = true;
    enableAll(false, txtItemBarcode, cmdSearchMedia);
    enableButtons();
}
