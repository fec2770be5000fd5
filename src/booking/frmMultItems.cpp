#include "booking/frmMultItems.h"

#include "booking/BookingHelp.h"
#include "booking/MediaDetails.h"
#include "booking/frmItemAlerts.h"
#include "clientlib/RecordViewer.h"
#include "clientlib/ServerRequest.h"
#include "clientlib/SessionContext.h"

namespace {

enum Level { LevelTitle, LevelHoldings, LevelItem, LevelAlert };

QString keyOf(const MediaItem& item) {
    return QString("%1|%2|%3|%4").arg(item.MediaTypeId).arg(item.BibId).arg(item.MfhdId).arg(item.ItemId);
}

} // namespace

frmMultItems::frmMultItems(Rows found, int patronGroupId, const QString& barcode)
    : Dialog("frmMultItems", barcode.isEmpty() ? "Selected Bibliographic Records, Holdings, and Items"
                                               : "Items matching Barcode " + barcode),
      m_found(std::move(found)), m_patronGroupId(patronGroupId) {
    setTitleButtons({});
    Column{
        Column{"Select items for booking:", "- any item for the bib by selecting a bibliographic record",
               "- any item for a holdings record by selecting a holdings record",
               "- a particular item by selecting an item record"}
            .spacing(2),
        Grow(tvwMediaItems),
        Buttons{cmdSelect, cmdView, cmdCancel},
    }
        .attachTo(this);
    tvwMediaItems.setAccessibleName("Items");
    setSizable(true);
    setStartSize(fromTwips(9600, 6000));
    setDefaultButton(cmdSelect);
    setCancelButton(cmdCancel);
    setHelpContext(*this, HelpItemPicker);

    tvwMediaItems.setMultiSelect(true);
    tvwMediaItems.setLevelColumns(LevelHoldings, {{"Location", 2000, QColor(255, 255, 192)},
                                                  {"Call Number", 2000, QColor(255, 192, 192)}});
    tvwMediaItems.setLevelColumns(
        LevelItem,
        {{"Media Type", 2000}, {"Enum", 1200}, {"Chron", 1200}, {"Copy", 800}, {"Location", 2000}});
    tvwMediaItems.setLevelColumns(LevelAlert, {{"Alert Item Status", 2000}});

    tvwMediaItems.onSelectionChange(this, &frmMultItems::enableCommands);
    tvwMediaItems.onExpand([](TreeNode& node) {
        if (node.level() == LevelHoldings) {
            for (TreeNode* item : node.children())
                item->setExpanded(true);
        }
    });
    cmdView.onClick(this, &frmMultItems::view);
    cmdSelect.onClick([this] {
        if (ValidateSelectedItems())
            accept();
    });
}

QList<MediaItem> frmMultItems::selectedItems() const {
    QList<MediaItem> items;
    for (const TreeNode* node : tvwMediaItems.nodes()) {
        if (node->isSelected())
            items << m_items.value(node->key());
    }
    return items;
}

void frmMultItems::loadEvent() {
    m_positioner.RestorePosition(*this, 560, 370);
    if (const QString font = gSession.DisplayFontName(); !font.isEmpty())
        tvwMediaItems.setFont(namedFont(font, tvwMediaItems.font().pointSizeF()));
    for (const Message& row : m_found)
        addBranch(MediaItem::LoadFromResponse(row));
    for (TreeNode* title : tvwMediaItems.roots())
        title->setExpanded(true);
    enableCommands();
}

void frmMultItems::addBranch(const MediaItem& found) {
    MediaItem item{.BibId = found.BibId, .Title = found.Title};
    TreeNode& title = nodeFor(nullptr, item, {item.Title});
    if (!found.HasMfhd())
        return;

    item.MfhdId = found.MfhdId;
    TreeNode* holdings = tvwMediaItems.node(keyOf(item));
    if (!holdings) {
        const HoldingsDetails details = fetchHoldingsDetails(item);
        holdings = &nodeFor(&title, item, {details.location, details.callNumber});
    }
    if (!found.IsSpecificItem())
        return;

    const ItemDetails details = fetchItemDetails(found, m_patronGroupId);
    const QStringList texts{details.mediaTypeId == 0 ? "None" : details.mediaType, details.enumeration,
                            details.chronology, details.copyNumber, details.location};
    item.ItemId = found.ItemId;
    item.MediaTypeId = details.mediaTypeId;
    item.MediaType = details.mediaType;
    item.ItemDescription = holdings->text() + " " + holdings->text(1) + " / " + texts.join(" ");
    item.StatusText = details.alerts;
    TreeNode& copy = nodeFor(holdings, item, texts);
    if (!details.alerts.isEmpty()) {
        const QString alertKey = copy.key() + "|alert";
        copy.add(alertKey, details.alerts);
        m_items.insert(alertKey, item);
    }
}

/// The item's node, made now unless it is there.
TreeNode& frmMultItems::nodeFor(TreeNode* parent, const MediaItem& item, const QStringList& texts) {
    const QString key = keyOf(item);
    if (TreeNode* node = parent ? parent->add(key, texts.first()) : tvwMediaItems.add(key, texts.first())) {
        node->setSubItems(texts.sliced(1));
        m_items.insert(key, item);
    }
    return *tvwMediaItems.node(key);
}

/// The items that can meet the choice of a node, if every one of them has an alert.
QList<MediaItem> frmMultItems::alertedItems(const TreeNode& node) const {
    if (node.level() == LevelAlert)
        return {m_items.value(node.key())};
    QList<MediaItem> items;
    for (const TreeNode* child : node.children()) {
        const QList<MediaItem> ofChild = alertedItems(*child);
        if (ofChild.isEmpty())
            return {};
        items << ofChild;
    }
    return items;
}

/// True unless the selection has alerts and the operator goes back.
bool frmMultItems::ValidateSelectedItems() {
    QList<MediaItem> alerted;
    for (const TreeNode* node : tvwMediaItems.nodes()) {
        if (!node->isSelected())
            continue;
        for (const MediaItem& item : alertedItems(*node)) {
            if (std::ranges::count(alerted, keyOf(item), keyOf) == 0)
                alerted << item;
        }
    }
    return alerted.isEmpty() || frmItemAlerts(alerted).showModal();
}

void frmMultItems::enableCommands() {
    const QList<MediaItem> items = selectedItems();
    cmdSelect.setEnabled(!items.isEmpty());
    cmdView.setEnabled(items.size() == 1 && !items.first().IsSpecificItem());
}

void frmMultItems::view() {
    const MediaItem item = selectedItems().first();
    if (item.HasMfhd())
        RecordViewer::ShowRecord(item.MfhdId, CatalogueRecord::Holdings, gRequest);
    else
        RecordViewer::ShowRecord(item.BibId, CatalogueRecord::Bibliographic, gRequest);
}
