#include "desk/DeskSearchTypes.h"

namespace {

using enum DeskSearchType;

constexpr DeskSearchEntry kChargeEntries[] = {
    {"Requester Barcode", RequesterBarcode},
    {"Pickup Patron Barcode", PickupPatronBarcode},
    {"Confirmation Number", ConfirmationNumber},
    {"Patron Last Name", PatronLastName},
};

constexpr DeskSearchEntry kDischargeEntries[] = {
    {"Requester Barcode", RequesterBarcode},
    {"Pickup Patron Barcode", PickupPatronBarcode},
    {"Confirmation Number", ConfirmationNumber},
    {"Media Barcode", MediaBarcode},
    {"Equipment Barcode", EquipmentBarcode},
    {"Patron Last Name", PatronLastName},
    {"Item ID", ItemId},
    {"Equipment Number", EquipmentNumber},
    {"Library of Congress Call Number", CallNumber, CallNumberType::LibraryOfCongress},
    {"Dewey Decimal Call Number", CallNumber, CallNumberType::Dewey},
    {"NLM Classification Call Number", CallNumber, CallNumberType::Nlm},
    {"Government Documents Call Number", CallNumber, CallNumberType::GovernmentDocuments},
    {"Other Call Number", CallNumber, CallNumberType::Other},
    {"Codoc Classification Call Number", CallNumber, CallNumberType::Codoc},
};

} // namespace

std::span<const DeskSearchEntry> deskSearchEntries(DeskPurpose purpose) {
    if (purpose == DeskPurpose::Charge)
        return kChargeEntries;
    return kDischargeEntries;
}
