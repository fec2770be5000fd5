#pragma once

#include <QString>

class BookingForm;
class TreeNode;

// The operator's commands that add equipment to a booking. Each validates what it adds with the server
// and heeds the requester's limit.

/// "Add...": pieces and groups from the equipment picker.
void AddSpecificEquipment(BookingForm& form);
/// The piece or group that `txtEquipBarcode` names.
void AddEquipmentByNumber(BookingForm& form);
void AddEquipmentByBarcode(BookingForm& form);
/// "Add Type...": a type from the type picker.
void AddEquipmentType(BookingForm& form);
/// A click on an equipment type that is offered with a media type: chooses it, or takes the choice back.
void toggleOfferedType(BookingForm& form, TreeNode& offer);

/// Whether the booking may have this piece or group, at its times and in its present status. The type
/// may be left out.
bool validateEquipment(BookingForm& form, int equipmentId, int typeId = 0, const QString& typeName = {});
/// Whether the booking may have equipment of this type.
bool validateEquipmentType(BookingForm& form, int typeId, const QString& typeName);
