#pragma once

#include "protocol/Transport.h"

#include <QList>
#include <QString>

#include <string_view>

class BookingForm;
struct BookingState;
class Message;
class TreeNode;
struct EquipmentControls;

// The two trees hold a booking's equipment. These procedures alone change them, and so keep the pictures
// and `EquipmentCount` in step.
//
//     tvwOtherEquipment                             tvwEquipment
//       In-Room Equipment                             Media Item Types for Booking
//         InRoom                                        MediaType
//       Specific Equipment and Equipment Groups           Offered
//         Specific                                    Equipment and Equipment Group Types
//                                                       Requested

inline const QString kInRoomRoot = QStringLiteral("FirstRoot");
inline const QString kMediaTypesRoot = QStringLiteral("SecondRoot");
inline const QString kSpecificRoot = QStringLiteral("ThirdRoot");
inline const QString kRequestedTypesRoot = QStringLiteral("FourthRoot");

enum class EquipmentNode { Root, InRoom, Specific, MediaType, Offered, Requested };

/// The pictures of `tvwEquipment`.
enum EquipmentImage {
    ImagePlain = 0,
    ImageChosen = 1,
    ImageSomeChosen = 2,
    ImageNoneChosen = 3,
    ImageAllChosen = 4, ///< On a media type: at least one of its offers.
    ImageOffered = 5,
};

/// A piece or a group, as a line of `tvwOtherEquipment`.
struct EquipmentEntry {
    /// From a reply's "EID", "EIU", "ETY", "BNO" or "ENO" by the preference, and the tag of its status.
    static EquipmentEntry fromRow(const Message& row, std::string_view statusTag);

    /// Its node's key: the id, negated for a group.
    QString key() const { return QString::number(isGroup ? -id : id); }

    int id = 0; ///< Positive, also for a group.
    bool isGroup = false;
    QString identifier; ///< The number or the barcode.
    QString typeName;
    QString status;
};

EquipmentNode kindOfNode(const TreeNode& node);
/// Of an InRoom or Specific node.
EquipmentEntry entryOfNode(const TreeNode& node);
/// The equipment type of an Offered or Requested node.
int typeOfNode(const TreeNode& node);

/// Gives the trees their roots, columns and pictures. SetupBookingForm does this.
void setupEquipmentTrees(EquipmentControls& controls);
/// Takes out everything but the roots, to load the booking's lines again.
void clearEquipmentTrees(BookingForm& form);

/// Replaces the in-room branch. What the booking holds as specific equipment is left out.
void setInRoomEquipment(BookingForm& form, const QList<EquipmentEntry>& entries);
/// False, and nothing is added, when the tree holds it already.
bool addSpecificNode(BookingForm& form, const EquipmentEntry& entry);
bool addRequestedTypeNode(BookingForm& form, int typeId, const QString& typeName);
/// The operator removes a Specific or Requested node. Any other stays.
void removeEquipmentNode(BookingForm& form, TreeNode& node);

/// Fetches the equipment types that go with a media type and offers them, unless that has been done.
void AddEquipmentTypesForMediaType(BookingForm& form, int mediaTypeId);
/// What `AddEquipmentTypesForMediaType` reads, which may be asked ahead.
Transaction mediaTypeEquipmentRead(const BookingState& state, int mediaTypeId);
/// Takes a media type's branch out with its chosen offers, if it has one.
void removeMediaTypeNode(BookingForm& form, int mediaTypeId);
/// Marks an offer as chosen, as a saved booking has it. False when the tree has no such offer.
bool SelectEquipmentTypeNode(BookingForm& form, int mediaTypeId, int equipmentTypeId);
/// Chooses an Offered node or takes the choice back, without asking the server.
void setOfferChosen(BookingForm& form, TreeNode& offer, bool chosen);
void UpdateMediaTypesRootImage(BookingForm& form);

enum class InRoom { Without, With };

/// Adds the booking's equipment to the request: "EID" with "EQIR", then "ETI" with "IFL" and, for a chosen
/// offer, the media type as "EMT".
void WriteEquipmentTags(BookingForm& form, InRoom inRoom);
