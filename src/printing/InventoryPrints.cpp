#include "printing/InventoryPrints.h"

#include "platform/Formats.h"
#include "printing/RecordDocument.h"

#include <QLocale>

namespace {

constexpr int kClosingGap = 3;
const Document::Twips kLabelsAndValues{2000, 8000};

/// "$1,250.00", and "$.50" for less than a dollar.
QString dollars(const QString& amount) {
    const std::optional<qint64> cents = amount.isEmpty() ? std::nullopt : parseMoney(amount);
    if (!cents)
        return amount;
    const qint64 whole = std::abs(*cents) / 100;
    return (*cents < 0 ? "-$" : "$") + (whole > 0 ? QLocale(QLocale::English).toString(whole) : QString()) +
           moneyText(*cents).right(3);
}

QString yesOrNo(bool isTicked) {
    return isTicked ? "Yes" : "No";
}

void addDetailList(RecordDocument& document, const QList<QStringList>& details) {
    if (!details.isEmpty())
        document.listTable({3000, 8000}, {"Detail Type", "Details"}, details);
}

/// How the print of a piece, a group or a room goes on after its own sections.
void addNotesAndProperties(RecordDocument& document, const auto& sheet) {
    document.notes(sheet.notes);
    document.blankLine();
    document.properties(sheet.stamps);
    document.blankLine();
    document.paragraph("Historical Bookings: " + sheet.historicalBookings);
}

} // namespace

void PrintEquipmentRecord(const EquipmentSheet& sheet) {
    RecordDocument document(sheet.caption, "Details");
    document.labelTable(
        {2000, 2000, 2000, 3000},
        {
            {"Equipment Type: ", sheet.type, "Status: ", sheet.status},
            {"Number: ", sheet.number, "Purchase Value: ", dollars(sheet.purchaseValue)},
            {"Barcode: ", sheet.barcode, "Replacement Value: ", dollars(sheet.replacementValue)},
            {"Manufacturer: ", sheet.manufacturer, "Dealer: ", sheet.dealer},
            {"Format: ", sheet.format, "Acquisition Date: ", sheet.acquisitionDate},
            {"Model Number: ", sheet.model, "Location: ", sheet.location},
            {"Serial Number: ", sheet.serial, "Room: ", sheet.room},
            {"Group: ", sheet.group, "Currently At: ", sheet.currentlyAt},
        });
    addNotesAndProperties(document, sheet);
    document.paragraph("Historical Maintenance: " + sheet.historicalMaintenance);
    document.finish(kClosingGap);
}

void PrintGroupRecord(const GroupSheet& sheet) {
    RecordDocument document(sheet.caption, "Details");
    document.labelTable(kLabelsAndValues, {
                                              {"Equipment Type: ", sheet.type},
                                              {"Number: ", sheet.number},
                                              {"Barcode: ", sheet.barcode},
                                              {"Location: ", sheet.location},
                                              {"Room: ", sheet.room},
                                              {"Currently At: ", sheet.currentlyAt},
                                              {"Status: ", sheet.status},
                                              {"Replacement Value: ", dollars(sheet.replacementValue)},
                                          });
    if (!sheet.members.isEmpty()) {
        document.section("Members");
        document.listTable({1300, 2000, 2000, 2000, 2000},
                           {"Number", "Manufacturer", "Model", "Serial", "Format"}, sheet.members);
    }
    addNotesAndProperties(document, sheet);
    document.finish(kClosingGap);
}

void PrintRoomRecord(const RoomSheet& sheet) {
    RecordDocument document(sheet.caption, "Details");
    document.labelTable(kLabelsAndValues, {
                                              {"Room Type: ", sheet.type},
                                              {"Location: ", sheet.location},
                                              {"Number: ", sheet.number},
                                              {"Room Name: ", sheet.name},
                                              {"Storage? ", yesOrNo(sheet.isStorage)},
                                              {"Capacity: ", sheet.capacity},
                                              {"Status: ", sheet.status},
                                          });
    addDetailList(document, sheet.details);
    if (!sheet.equipment.isEmpty()) {
        document.section("Equipment");
        document.listTable({2000, 3000, 1500, 1500}, {"Number", "Type", "Status"}, sheet.equipment);
    }
    addNotesAndProperties(document, sheet);
    document.finish(kClosingGap);
}

void PrintMaintenanceRecord(const MaintenanceSheet& sheet) {
    RecordDocument document(sheet.caption, "Details");
    document.labelTable(kLabelsAndValues, {
                                              {"Number: ", sheet.number},
                                              {"Barcode: ", sheet.barcode},
                                              {"In Maintenance? ", yesOrNo(sheet.isInMaintenance)},
                                              {"Date In: ", sheet.dateIn},
                                              {"Date Out: ", sheet.dateOut},
                                              {"Next Maintenance: ", sheet.nextMaintenance},
                                          });
    addDetailList(document, sheet.details);
    if (!sheet.note.isEmpty()) {
        document.heading("Note");
        document.paragraph(sheet.note);
        document.blankLine();
    }
    document.properties(sheet.stamps);
    document.blankLine();
    document.paragraph("Maintenance Note:");
    document.paragraph(sheet.maintenanceNote);
    document.finish(kClosingGap);
}
