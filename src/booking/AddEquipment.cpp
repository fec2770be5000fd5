#include "booking/AddEquipment.h"

#include "booking/BookingForm.h"
#include "booking/BookingTimes.h"
#include "booking/SendWaiting.h"
#include "booking/ValidationResults.h"
#include "booking/frmAddEquipType.h"
#include "booking/frmPickEquip.h"
#include "booking/frmPopupNote.h"
#include "core/EquipmentLookup.h"

namespace {

/// Asks about a piece or group, a type, or both; an id of 0 is left out.
bool validateUsage(BookingForm& form, int equipmentId, int typeId, const QString& typeName) {
    if (!checkBookingTimes(form))
        return false;
    const BookingState& state = form.state;
    gRequest.SetField("BOOKID", state.BookingId);
    if (equipmentId != 0)
        gRequest.SetField("EID", equipmentId);
    if (typeId != 0)
        gRequest.SetField("ETI", typeId);
    gRequest.SetField("PGID", state.PatronGroupId);
    writeLocationTags(state);
    WriteBookingTimeTags(form);
    writeHandlingTags(form);
    return HandleEquipmentValidationResult(sendWaiting("VEQUSG"), state, typeName);
}

void addOrReportDuplicate(BookingForm& form, const EquipmentEntry& entry) {
    if (addSpecificNode(form, entry))
        form.markChanged();
    else
        showInformation("Equipment/Equipment group already in booking.");
}

LookupResult lookUp(LookupKind kind, const QString& text) {
    const WaitAll wait;
    return FindEquipment(kind, text, LookupPurpose::Any);
}

void addTypedEquipment(BookingForm& form, LookupKind kind) {
    TextEdit& field = form.equipment().txtEquipBarcode;
    const LookupResult found = field.text().isEmpty() ? LookupResult() : lookUp(kind, field.text());
    if (!found)
        return field.setFocus();

    const EquipmentMatch& match = found.match;
    if (!validateEquipment(form, match.id) || CheckEquipmentLimitReached(form.state))
        return;
    addOrReportDuplicate(form,
                         {match.id, match.isGroup, kind == LookupKind::Barcode ? match.barcode : match.number,
                          match.type, match.status});
    // The button that was pressed is disabled with the empty field, and the next scan must find the field.
    field.setFocus();
    field.clear();
}

} // namespace

void AddSpecificEquipment(BookingForm& form) {
    frmPickEquip picker(form);
    if (!picker.showModal())
        return;
    for (const EquipmentEntry& entry : picker.picked()) {
        const bool isNew = !form.equipment().tvwOtherEquipment.node(entry.key());
        if (isNew && CheckEquipmentLimitReached(form.state))
            return;
        addOrReportDuplicate(form, entry);
        showScheduleNote(NoteOwner::Equipment, entry.id, entry.typeName + " - " + entry.identifier);
    }
}

void AddEquipmentByNumber(BookingForm& form) {
    addTypedEquipment(form, LookupKind::Number);
}

void AddEquipmentByBarcode(BookingForm& form) {
    addTypedEquipment(form, LookupKind::Barcode);
}

void AddEquipmentType(BookingForm& form) {
    frmAddEquipType picker(form);
    if (!picker.showModal() || CheckEquipmentLimitReached(form.state))
        return;
    const EquipmentType& type = picker.chosen();
    if (addRequestedTypeNode(form, type.id, type.name))
        form.markChanged();
    else
        showInformation("Equipment/Equipment Group type " + type.name + " already in booking.");
}

void toggleOfferedType(BookingForm& form, TreeNode& offer) {
    if (kindOfNode(offer) != EquipmentNode::Offered || !form.state.CanEditEquipment)
        return;
    const bool choose = offer.image() != ImageChosen;
    if (choose && (!validateEquipmentType(form, typeOfNode(offer), offer.text()) ||
                   CheckEquipmentLimitReached(form.state)))
        return;
    setOfferChosen(form, offer, choose);
    form.markChanged();
}

bool validateEquipment(BookingForm& form, int equipmentId, int typeId, const QString& typeName) {
    if (!validateUsage(form, equipmentId, typeId, typeName))
        return false;
    AcceptOverrideKey(form.state, {ResourceKind::Equipment, equipmentId});
    return HandleEquipmentStatusResult(sendWaiting("VES", {{"EID", equipmentId}}));
}

bool validateEquipmentType(BookingForm& form, int typeId, const QString& typeName) {
    return validateUsage(form, 0, typeId, typeName);
}
