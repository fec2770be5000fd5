#include "booking/MediaRows.h"

#include "booking/BookingForm.h"
#include "booking/EquipmentTrees.h"
#include "booking/MediaDetails.h"
#include "clientlib/ServerRequest.h"
#include "core/GridLook.h"

namespace {

/// The cells with which the item's row begins.
QStringList idCells(const MediaItem& item) {
    return {QString::number(item.BibId), QString::number(item.MfhdId), QString::number(item.ItemId),
            QString::number(item.MediaTypeId)};
}

} // namespace

void AddMediaItemRow(MediaItem& item, BookingForm& form) {
    const ItemDetails details = item.IsSpecificItem() ? fetchItemDetails(item, {}) : ItemDetails();
    if (details.mediaTypeId != 0) {
        item.MediaTypeId = details.mediaTypeId;
        item.MediaType = details.mediaType;
    }
    if (item.NeedsMediaType())
        item.MediaType = "No Media Type";
    appendMediaRow(form, item, details, fetchHoldingsDetails(item));
}

void appendMediaRow(BookingForm& form, const MediaItem& item, const ItemDetails& details,
                    const HoldingsDetails& holdings) {
    Grid& grid = form.media().faMedia;
    grid.addRow(idCells(item) + QStringList{item.ItemStatus, item.Title, item.MediaType,
                                            item.IsSpecificItem() ? details.location : holdings.location,
                                            details.copyNumber, holdings.callNumber, details.enumeration,
                                            details.chronology, details.year});
    form.state.MediaCount = grid.rowCount();
    AutoSizeGrid(grid);
}

void removeMediaRow(BookingForm& form, int row) {
    Grid& grid = form.media().faMedia;
    if (row < 1 || row > grid.rowCount())
        return;
    const QString mediaTypeId = grid.text(row, ColumnMediaTypeId);
    grid.removeRow(row);
    form.state.MediaCount = grid.rowCount();
    if (grid.findRow(ColumnMediaTypeId, mediaTypeId) == 0)
        removeMediaTypeNode(form, mediaTypeId.toInt());
    UpdateMediaTypesRootImage(form);
    form.markChanged();
}

void clearMediaRows(BookingForm& form) {
    form.media().faMedia.clearRows();
    form.state.MediaCount = 0;
}

bool IsMediaInBooking(const MediaItem& item, BookingForm& form) {
    const Grid& grid = form.media().faMedia;
    const QStringList ids = idCells(item);
    return std::ranges::any_of(grid.rows(),
                               [&](int row) { return grid.texts(row).first(ids.size()) == ids; });
}

void WriteMediaTags(BookingForm& form) {
    const Grid& grid = form.media().faMedia;
    for (const int row : grid.rows()) {
        gRequest.SetField("MTID", grid.text(row, ColumnMediaTypeId));
        gRequest.SetField("BI", grid.text(row, ColumnBibId));
        gRequest.SetField("MI", grid.text(row, ColumnMfhdId));
        gRequest.SetField("IM", grid.text(row, ColumnItemId));
    }
}

void ShowMarcRecord(const Grid& faMedia, CatalogueRecord kind) {
    const MediaColumn column = kind == CatalogueRecord::Bibliographic ? ColumnBibId : ColumnMfhdId;
    if (faMedia.hasCurrentRow())
        RecordViewer::ShowRecord(faMedia.currentNumber(column), kind, gRequest);
}
