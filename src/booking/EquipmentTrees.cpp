#include "booking/EquipmentTrees.h"

#include "booking/BookingForm.h"
#include "booking/SendWaiting.h"

#include <QPainter>
#include <QStyleOptionButton>

namespace {

/// The columns of a piece or group in `tvwOtherEquipment`.
enum EntryColumn { EntryIdentifier, EntryType, EntryGroup, EntryStatus };

TreeNode& root(BookingForm& form, const QString& key) {
    const EquipmentControls& controls = form.equipment();
    const bool isOther = key == kInRoomRoot || key == kSpecificRoot;
    return *(isOther ? controls.tvwOtherEquipment : controls.tvwEquipment).node(key);
}

QString mediaTypeKey(int mediaTypeId) {
    return "M" + QString::number(mediaTypeId);
}

QString offerKey(int mediaTypeId, int equipmentTypeId) {
    return mediaTypeKey(mediaTypeId) + "|E" + QString::number(equipmentTypeId);
}

bool addEntry(TreeNode& parent, const EquipmentEntry& entry) {
    TreeNode* node = parent.add(entry.key(), entry.identifier, ImagePlain);
    if (node)
        node->setSubItems({entry.typeName, entry.isGroup ? "Y" : "N", entry.status});
    return node != nullptr;
}

/// A node of `tvwEquipment` carries the id of its equipment or media type.
TreeNode* addType(TreeNode& parent, const QString& key, int typeId, const QString& name,
                  EquipmentImage image) {
    TreeNode* node = parent.add(key, name, image);
    if (node)
        node->setData(typeId);
    return node;
}

QIcon checkBoxPicture(const QWidget& tree, QStyle::State state) {
    const QStyle& style = *tree.style();
    QStyleOptionButton box;
    box.initFrom(&tree);
    box.rect = {0, 0, style.pixelMetric(QStyle::PM_IndicatorWidth),
                style.pixelMetric(QStyle::PM_IndicatorHeight)};
    box.state = QStyle::State_Enabled | state;
    QPixmap picture(box.rect.size() * tree.devicePixelRatioF());
    picture.setDevicePixelRatio(tree.devicePixelRatioF());
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    style.drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, &painter);
    painter.end();
    return picture;
}

/// An offer looks like the check box that it works as. The nodes above it tell how far the media are served.
QList<QIcon> equipmentImages(const QWidget& tree) {
    QList<QIcon> images(ImageOffered + 1);
    images[ImageChosen] = checkBoxPicture(tree, QStyle::State_On);
    images[ImageOffered] = checkBoxPicture(tree, QStyle::State_Off);
    images[ImageNoneChosen] = themeIcon("media-optical");
    images[ImageSomeChosen] = themeIcon("emblem-warning");
    images[ImageAllChosen] = themeIcon("emblem-success");
    return images;
}

int childrenShowing(const TreeNode& parent, EquipmentImage image) {
    return static_cast<int>(std::ranges::count(parent.children(), image, &TreeNode::image));
}

} // namespace

EquipmentEntry EquipmentEntry::fromRow(const Message& row, std::string_view statusTag) {
    return {row.number("EID"), row.flag("EIU"), row.text(gPrefBarcodes ? "BNO" : "ENO"), row.text("ETY"),
            row.text(statusTag)};
}

EquipmentNode kindOfNode(const TreeNode& node) {
    if (!node.parent())
        return EquipmentNode::Root;
    const QString& parent = node.parent()->key();
    return parent == kInRoomRoot           ? EquipmentNode::InRoom
           : parent == kSpecificRoot       ? EquipmentNode::Specific
           : parent == kMediaTypesRoot     ? EquipmentNode::MediaType
           : parent == kRequestedTypesRoot ? EquipmentNode::Requested
                                           : EquipmentNode::Offered;
}

EquipmentEntry entryOfNode(const TreeNode& node) {
    const int signedId = node.key().toInt();
    return {std::abs(signedId), signedId < 0, node.text(EntryIdentifier), node.text(EntryType),
            node.text(EntryStatus)};
}

int typeOfNode(const TreeNode& node) {
    return node.data().toInt();
}

void setupEquipmentTrees(EquipmentControls& controls) {
    controls.tvwOtherEquipment.setLevelColumns(
        1, {{gPrefBarcodes ? "Barcode" : "Number", 1200, QColor(255, 255, 192)},
            {"Equipment Type", 2000, QColor(255, 192, 192)},
            {"Group?", 800, QColor(192, 255, 192)},
            {"Status", 1200, QColor(192, 255, 255)}});
    controls.tvwOtherEquipment.add(kInRoomRoot, "In-Room Equipment", ImagePlain);
    controls.tvwOtherEquipment.add(kSpecificRoot, "Specific Equipment and Equipment Groups", ImagePlain);

    controls.tvwEquipment.setImages(equipmentImages(controls.tvwEquipment));
    controls.tvwEquipment.add(kMediaTypesRoot, "Media Item Types for Booking", ImageAllChosen);
    controls.tvwEquipment.add(kRequestedTypesRoot, "Equipment and Equipment Group Types", ImagePlain);
}

void clearEquipmentTrees(BookingForm& form) {
    for (const QString& key : {kInRoomRoot, kMediaTypesRoot, kSpecificRoot, kRequestedTypesRoot})
        root(form, key).removeChildren();
    form.state.EquipmentCount = 0;
    UpdateMediaTypesRootImage(form);
}

void setInRoomEquipment(BookingForm& form, const QList<EquipmentEntry>& entries) {
    TreeNode& inRoom = root(form, kInRoomRoot);
    inRoom.removeChildren();
    for (const EquipmentEntry& entry : entries)
        addEntry(inRoom, entry);
}

bool addSpecificNode(BookingForm& form, const EquipmentEntry& entry) {
    TreeNode& specific = root(form, kSpecificRoot);
    if (!addEntry(specific, entry))
        return false;
    ++form.state.EquipmentCount;
    specific.setExpanded(true);
    return true;
}

bool addRequestedTypeNode(BookingForm& form, int typeId, const QString& typeName) {
    TreeNode& requested = root(form, kRequestedTypesRoot);
    if (!addType(requested, QString::number(typeId), typeId, typeName, ImagePlain))
        return false;
    ++form.state.EquipmentCount;
    requested.setExpanded(true);
    return true;
}

void removeEquipmentNode(BookingForm& form, TreeNode& node) {
    const EquipmentNode kind = kindOfNode(node);
    if (kind != EquipmentNode::Specific && kind != EquipmentNode::Requested)
        return;
    const EquipmentControls& controls = form.equipment();
    (kind == EquipmentNode::Specific ? controls.tvwOtherEquipment : controls.tvwEquipment).remove(&node);
    --form.state.EquipmentCount;
    form.markChanged();
}

Transaction mediaTypeEquipmentRead(const BookingState& state, int mediaTypeId) {
    return {"ITMEQS", {{"MTID", mediaTypeId}, {"PGID", state.PatronGroupId}, {"ADBK", state.AdminBooking}}};
}

void AddEquipmentTypesForMediaType(BookingForm& form, int mediaTypeId) {
    const Transaction read = mediaTypeEquipmentRead(form.state, mediaTypeId);
    const Status status = sendWaiting(read.code, read.fields);
    if (status != Status::Ok) {
        messageBox("Equipment types for media could not be determined.");
        return;
    }
    const Rows offers = gRequest.Rows("ETI");
    if (offers.isEmpty())
        return;
    const QString key = mediaTypeKey(mediaTypeId);
    addType(root(form, kMediaTypesRoot), key, mediaTypeId, gRequest.GetField("MTY"), ImageNoneChosen);
    TreeNode& mediaType = *form.equipment().tvwEquipment.node(key);
    for (const Message& offer : offers) {
        const int typeId = offer.number("ETI");
        addType(mediaType, offerKey(mediaTypeId, typeId), typeId, offer.text("ETY"), ImageOffered);
    }
}

void removeMediaTypeNode(BookingForm& form, int mediaTypeId) {
    Tree& tree = form.equipment().tvwEquipment;
    if (TreeNode* mediaType = tree.node(mediaTypeKey(mediaTypeId))) {
        form.state.EquipmentCount -= childrenShowing(*mediaType, ImageChosen);
        tree.remove(mediaType);
    }
}

bool SelectEquipmentTypeNode(BookingForm& form, int mediaTypeId, int equipmentTypeId) {
    TreeNode* offer = form.equipment().tvwEquipment.node(offerKey(mediaTypeId, equipmentTypeId));
    if (offer)
        setOfferChosen(form, *offer, true);
    return offer != nullptr;
}

void setOfferChosen(BookingForm& form, TreeNode& offer, bool chosen) {
    if ((offer.image() == ImageChosen) == chosen)
        return;
    offer.setImage(chosen ? ImageChosen : ImageOffered);
    form.state.EquipmentCount += chosen ? 1 : -1;
    TreeNode& mediaType = *offer.parent();
    mediaType.setImage(childrenShowing(mediaType, ImageChosen) > 0 ? ImageAllChosen : ImageNoneChosen);
    UpdateMediaTypesRootImage(form);
}

void UpdateMediaTypesRootImage(BookingForm& form) {
    TreeNode& mediaTypes = root(form, kMediaTypesRoot);
    const int served = childrenShowing(mediaTypes, ImageAllChosen);
    mediaTypes.setImage(served == 0                         ? ImageNoneChosen
                        : served == mediaTypes.childCount() ? ImageAllChosen
                                                            : ImageSomeChosen);
}

void WriteEquipmentTags(BookingForm& form, InRoom inRoom) {
    const EquipmentControls& controls = form.equipment();
    for (const TreeNode* node : controls.tvwOtherEquipment.nodes() + controls.tvwEquipment.nodes()) {
        const EquipmentNode kind = kindOfNode(*node);
        if (kind == EquipmentNode::InRoom && inRoom == InRoom::With) {
            gRequest.SetField("EID", entryOfNode(*node).id);
            gRequest.SetField("EQIR", true);
        } else if (kind == EquipmentNode::Specific) {
            gRequest.SetField("EID", entryOfNode(*node).id);
        } else if (kind == EquipmentNode::Offered && node->image() == ImageChosen) {
            gRequest.SetField("ETI", typeOfNode(*node));
            gRequest.SetField("IFL", true);
            gRequest.SetField("EMT", typeOfNode(*node->parent()));
        } else if (kind == EquipmentNode::Requested) {
            gRequest.SetField("ETI", typeOfNode(*node));
            gRequest.SetField("IFL", false);
        }
    }
}
