// The rooms, equipment and maintenance of the sample college.

#include "protocol/InventoryCodes.h"
#include "server/sample/Sample.h"
#include "server/store/Store.h"

namespace server {
namespace {

struct TypeRow {
    const char* code;
    const char* name;
    bool flag = false;
};

constexpr TypeRow kRoomTypes[] = {
    {"CLASS", "Classroom"},   {"LECT", "Lecture Hall"}, {"SEMINAR", "Seminar Room"},
    {"VIEW", "Viewing Room"}, {"STUDIO", "Studio"},     {"STORE", "Storage Room", true},
};

constexpr TypeRow kRoomDetailTypes[] = {
    {"ACCESS", "Accessibility"}, {"BOARD", "Board", true},   {"LIGHT", "Lighting"},
    {"NET", "Network"},          {"SCREEN", "Screen", true},
};

constexpr TypeRow kMaintenanceTypes[] = {
    {"CLEAN", "Cleaning"}, {"INSPECT", "Inspection"},     {"LAMP", "Lamp Replacement"},
    {"REPAIR", "Repair"},  {"UPDATE", "Software Update"},
};

constexpr TypeRow kGroupTypes[] = {{"PRESKIT", "Presentation Kit", true}, {"VIDKIT", "Video Kit", true}};

struct RoomRow {
    const char* number;
    const char* name;
    const char* type;
    const char* location;
    int capacity;
};

constexpr RoomRow kRooms[] = {
    {"M001", "Equipment Store", "STORE", "MEDIA", 0},
    {"M101", "Viewing Room A", "VIEW", "MEDIA", 4},
    {"M102", "Viewing Room B", "VIEW", "MEDIA", 6},
    {"M103", "Viewing Room C", "VIEW", "MEDIA", 12},
    {"M110", "Screening Room", "LECT", "MEDIA", 60},
    {"M120", "Video Studio", "STUDIO", "MEDIA", 10},
    {"M121", "Sound Booth", "STUDIO", "MEDIA", 3},
    {"M130", "Media Seminar", "SEMINAR", "MEDIA", 18},
    {"H101", "Dvořák Auditorium", "LECT", "HUM", 220},
    {"H110", "", "CLASS", "HUM", 30},
    {"H112", "", "CLASS", "HUM", 30},
    {"H201", "Language Lab", "CLASS", "HUM", 24},
    {"H205", "García Lorca Room", "SEMINAR", "HUM", 16},
    {"H210", "History Seminar", "SEMINAR", "HUM", 14},
    {"E100", "Noether Hall", "LECT", "ENG", 150},
    {"E120", "Design Classroom", "CLASS", "ENG", 40},
    {"E122", "", "CLASS", "ENG", 35},
    {"E230", "Project Room", "SEMINAR", "ENG", 12},
    {"L210", "Instruction Room", "CLASS", "MAIN", 28},
    {"L305", "Reading Group Room", "SEMINAR", "MAIN", 10},
    {"S001", "Science Store", "STORE", "SCI", 0},
    {"S110", "Ångström Room", "SEMINAR", "SCI", 20},
    {"S115", "Science Viewing Room", "VIEW", "SCI", 6},
    {"U001", "Music Store", "STORE", "MUSIC", 0},
    {"U105", "Listening Room", "VIEW", "MUSIC", 8},
    {"U110", "Recital Studio", "STUDIO", "MUSIC", 25},
    {"X001", "Annex Store", "STORE", "ANNEX", 0},
    {"X010", "Annex Classroom", "CLASS", "ANNEX", 20},
};

/// The pieces of one type, one in each of the rooms named. The second piece of the first type has the
/// number PROJ-02 and the barcode 50102.
struct Series {
    TypeRow type;
    const char* manufacturer;
    const char* model;
    const char* format;
    int price;
    const char* rooms;
};

constexpr Series kSeries[] = {
    {{"PROJ", "Data Projector"},
     "Lumara",
     "LX-420",
     "1080p",
     640,
     "M001 M001 M001 M001 M001 M001 M001 S001 S001 U001 X001 M110 H101 H110 E100 E120"},
    {{"LAPTOP", "Laptop"},
     "Norvik",
     "Slate 14",
     "14 inch",
     950,
     "M001 M001 M001 M001 M001 M001 M001 M001 S001 S001 U001"},
    {{"DVDP", "DVD Player"}, "Okami", "DV-210", "DVD", 70, "M001 M001 M001 M001 S001 U001 M101 M102 S115"},
    {{"BLURAYP", "Blu-ray Player"}, "Okami", "BD-700", "Blu-ray", 130, "M001 M001 M001 M103 M110"},
    {{"VCR", "VCR"}, "Okami", "VR-55", "VHS", 90, "M001 M001 M001 M102"},
    {{"CDP", "CD Player"}, "Tonhaus", "Kanon 2", "CD", 110, "M001 M001 M001 U001 U001 U105"},
    {{"FILMP", "Film Projector"}, "Brightwell", "Model 16", "16 mm", 1200, "M001"},
    {{"SLIDEP", "Slide Projector"}, "Brightwell", "Rondo 80", "35 mm", 260, "M001 M001"},
    {{"CAM", "Video Camera"}, "Hikari", "HC-4", "4K", 1450, "M001 M001 M001 M001 M001 M001 M120"},
    {{"PA", "PA System"}, "Tonhaus", "Forum 300", "300 W", 780, "M001 M001 M001 U001 H101"},
    {{"MIC", "Microphone"}, "Tonhaus", "Vox 8", "Wireless", 150, "M001 M001 M001 M001 M001 M001 M121"},
    {{"TRIPOD", "Tripod"}, "Hikari", "T-160", "", 85, "M001 M001 M001 M001"},
};

struct GroupRow {
    const char* number;
    const char* barcode;
    const char* type;
    const char* members;
};

constexpr GroupRow kGroups[] = {
    {"PRESKIT-01", "59001", "PRESKIT", "PROJ-06 LAPTOP-07"},
    {"PRESKIT-02", "59002", "PRESKIT", "PROJ-07 LAPTOP-08"},
    {"VIDKIT-01", "59101", "VIDKIT", "CAM-05 MIC-05 TRIPOD-03"},
    {"VIDKIT-02", "59102", "VIDKIT", "CAM-06 MIC-06 TRIPOD-04"},
};

/// A status, a note or a detail: of which record, of which type, and its text.
struct Remark {
    const char* record;
    const char* type;
    const char* text;
};

constexpr Remark kRoomDetails[] = {
    {"M110", "Screen", "Fixed, 5 m wide"},
    {"M110", "Lighting", "Dimmable, with aisle lights"},
    {"H101", "Screen", "Motorised, 7 m wide"},
    {"H101", "Accessibility", "Step-free; hearing loop"},
    {"H110", "Board", "Whiteboard"},
    {"H110", "Screen", "Pull-down"},
    {"H205", "Board", "Chalkboard"},
    {"E100", "Network", "Wired outlets at the lectern"},
    {"E100", "Accessibility", "Wheelchair places in the front row"},
    {"S110", "Board", "Glass board"},
};

constexpr Remark kRoomStatuses[] = {
    {"E122", "Closed for Repairs", "The ceiling is being replaced."},
    {"H210", "Needs Cleaning", "After the history society's party."},
};

constexpr Remark kRoomNotes[] = {
    {"M110", "Access", "The key is at the media desk."},
    {"H101", "Seating", "Fixed seats; 12 more fit in the gallery."},
    {"M120", "General", "No food or drink near the cameras."},
    {"M121", "Schedule Popup", "First-time users need a short introduction."},
    {"M121", "Charge Popup", "Hand over the key to the booth."},
    {"M121", "Discharge Popup", "Take back the key to the booth."},
};

constexpr Remark kEquipmentStatuses[] = {
    {"PROJ-05", "In Maintenance", "Waiting for a lamp."},
    {"LAPTOP-06", "Missing", "Not on its shelf at the last count."},
    {"VCR-03", "Damaged", "Chews tapes."},
    {"DVDP-04", "Needs Cleaning", "The tray sticks."},
};

constexpr Remark kEquipmentNotes[] = {
    {"PROJ-01", "Accessories", "Remote control, HDMI cable, carrying case."},
    {"PROJ-01", "Operating Instructions", "Let the fan stop before pulling the plug."},
    {"FILMP-01", "General", "Only trained staff may thread film."},
    {"VIDKIT-01", "Accessories", "Two batteries, charger, memory card."},
    {"CAM-03", "Schedule Popup", "The battery lasts only an hour."},
    {"CAM-03", "Charge Popup", "Add the mains adapter."},
    {"CAM-03", "Discharge Popup", "Empty the memory card."},
};

struct MaintenanceRow {
    const char* piece;
    int daysAgo;
    int daysTaken; ///< Negative while the piece is still in the workshop.
    const char* note;
    std::array<std::pair<const char*, const char*>, 2> details;
};

constexpr MaintenanceRow kMaintenance[] = {
    {"PROJ-05", 0, -1, "The lamp is on order.", {{{"LAMP", "Failed after 3,900 hours"}}}},
    {"LAPTOP-01", 2, 1, "", {{{"UPDATE", "System and media player"}}}},
    {"PROJ-01", 9, 2, "Runs quietly again.", {{{"CLEAN", "Filter and lens"}, {"REPAIR", "New fan"}}}},
    {"FILMP-01", 40, 6, "", {{{"INSPECT", "Yearly check"}, {"CLEAN", "Gate and sprockets"}}}},
    {"CAM-02", 75, 14, "Repaired under warranty.", {{{"REPAIR", "Zoom motor"}}}},
    {"PROJ-01", 380, 1, "", {{{"LAMP", "Routine change"}}}},
};

constexpr int kInventoryAgeDays = 800;
constexpr int kFirstBarcode = 50000;
constexpr int kBarcodesPerSeries = 100;
constexpr int kHundredths = 100;
constexpr int kMaintenanceIntervalDays = 365;

int idOf(Store& db, Sql table, Sql column, const QString& value) {
    return db.one<int>("SELECT id FROM " + std::string(table) + " WHERE " + std::string(column) + " = ?",
                       value);
}

QDateTime daysAgo(int days) {
    return wallClock(libraryToday().addDays(-days), QTime(9, 0));
}

int addStamped(Store& db, Sql table, Columns columns, int age = kInventoryAgeDays) {
    columns.append({{"created_at", daysAgo(age)},
                    {"created_by", "admin"},
                    {"created_location_id", idOf(db, "location", "code", "MEDIA")}});
    return db.insert(table, columns);
}

int addType(Store& db, Sql table, const TypeRow& type, Sql flagColumn = {}) {
    Columns columns{{"code", type.code}, {"name", type.name}};
    if (type.flag)
        columns.append({flagColumn, true});
    return db.insert(table, columns);
}

void addTypes(Store& db, Sql table, std::span<const TypeRow> types, Sql flagColumn = {}) {
    for (const TypeRow& type : types)
        addType(db, table, type, flagColumn);
}

void addRooms(Store& db) {
    for (const RoomRow& room : kRooms) {
        const int id = addStamped(db, "room",
                                  {{"number", room.number},
                                   {"name", room.name},
                                   {"room_type_id", idOf(db, "room_type", "code", room.type)},
                                   {"location_id", idOf(db, "location", "code", room.location)},
                                   {"capacity", room.capacity}});
        db.insert("room_status", {{"room_id", id},
                                  {"status_type_id", RoomStatus::Available},
                                  {"applied_at", daysAgo(kInventoryAgeDays)}});
    }
    for (const Remark& detail : kRoomDetails) {
        db.insert("room_detail", {{"room_id", idOf(db, "room", "number", detail.record)},
                                  {"room_detail_type_id", idOf(db, "room_detail_type", "name", detail.type)},
                                  {"text", detail.text}});
    }
}

int addEquipment(Store& db, const Columns& columns, const QString& barcode) {
    const int id = addStamped(db, "equipment", columns);
    db.insert("equipment_barcode", {{"equipment_id", id}, {"barcode", barcode}});
    db.insert("equipment_status", {{"equipment_id", id},
                                   {"status_type_id", EquipmentStatus::NotCharged},
                                   {"applied_at", daysAgo(kInventoryAgeDays)}});
    return id;
}

void addSeries(Store& db, const Series& series, int barcode) {
    const int typeId = addType(db, "equipment_type", series.type);
    int count = 0;
    for (const QString& room : QString(series.rooms).split(u' ')) {
        ++count;
        addEquipment(
            db,
            {{"equipment_type_id", typeId},
             {"room_id", idOf(db, "room", "number", room)},
             {"number", QStringLiteral("%1-%2").arg(series.type.code).arg(count, 2, 10, QChar(u'0'))},
             {"manufacturer", series.manufacturer},
             {"model", series.model},
             {"serial_number", QStringLiteral("SN%1").arg(7 * (barcode + count))},
             {"format", series.format},
             {"dealer", "Campus AV Supply"},
             {"purchase_value", series.price * kHundredths},
             {"replacement_value", series.price * kHundredths * 11 / 10},
             {"acquired_on", daysAgo(kInventoryAgeDays + count).date()}},
            QString::number(barcode + count));
    }
}

void addGroups(Store& db) {
    for (const GroupRow& group : kGroups) {
        const int id = addEquipment(db,
                                    {{"equipment_type_id", idOf(db, "equipment_type", "code", group.type)},
                                     {"is_group", true},
                                     {"room_id", idOf(db, "room", "number", "M001")},
                                     {"number", group.number}},
                                    group.barcode);
        for (const QString& member : QString(group.members).split(u' '))
            db.run("UPDATE equipment SET group_id = ? WHERE number = ?", id, member);
    }
}

/// One label was printed twice, and one has been replaced.
void addOddBarcodes(Store& db) {
    db.run("UPDATE equipment_barcode SET barcode = '51201' WHERE equipment_id = ?",
           idOf(db, "equipment", "number", "TRIPOD-02"));
    db.insert("equipment_barcode", {{"equipment_id", idOf(db, "equipment", "number", "PROJ-01")},
                                    {"barcode", "40017"},
                                    {"is_active", false}});
}

void addStatusesAndNotes(Store& db, const std::string& table, std::span<const Remark> statuses,
                         std::span<const Remark> notes) {
    const std::string idColumn = table + "_id";
    for (const Remark& status : statuses) {
        db.insert(table + "_status",
                  {{idColumn, idOf(db, table, "number", status.record)},
                   {"status_type_id", idOf(db, table + "_status_type", "name", status.type)},
                   {"applied_at", daysAgo(0)},
                   {"note", status.text}});
    }
    for (const Remark& note : notes) {
        db.insert(table + "_note", {{idColumn, idOf(db, table, "number", note.record)},
                                    {"note_type_id", idOf(db, table + "_note_type", "name", note.type)},
                                    {"text", note.text},
                                    {"updated_at", daysAgo(kMaintenanceIntervalDays)},
                                    {"updated_by", "admin"}});
    }
}

void addMaintenance(Store& db, const MaintenanceRow& record) {
    const int pieceId = idOf(db, "equipment", "number", record.piece);
    const QDate in = daysAgo(record.daysAgo).date();
    const QDate out = record.daysTaken < 0 ? QDate() : in.addDays(record.daysTaken);
    const int id =
        addStamped(db, "maintenance",
                   {{"equipment_id", pieceId}, {"date_in", in}, {"date_out", out}, {"note", record.note}},
                   record.daysAgo);
    for (const auto& [type, text] : record.details) {
        if (type) {
            db.insert("maintenance_detail",
                      {{"maintenance_id", id},
                       {"maintenance_type_id", idOf(db, "maintenance_type", "code", type)},
                       {"text", text}});
        }
    }
    db.run("UPDATE equipment SET next_maintenance_on = ifnull(next_maintenance_on, ?) WHERE id = ?",
           out.addDays(kMaintenanceIntervalDays), pieceId);
}

} // namespace

void addSampleInventory(Store& db) {
    addTypes(db, "room_type", kRoomTypes, "is_storage");
    addTypes(db, "room_detail_type", kRoomDetailTypes, "is_repeatable");
    addTypes(db, "maintenance_type", kMaintenanceTypes);
    addRooms(db);

    int barcode = kFirstBarcode;
    for (const Series& series : kSeries)
        addSeries(db, series, barcode += kBarcodesPerSeries);
    addTypes(db, "equipment_type", kGroupTypes, "is_group");
    addGroups(db);
    addOddBarcodes(db);

    addStatusesAndNotes(db, "room", kRoomStatuses, kRoomNotes);
    addStatusesAndNotes(db, "equipment", kEquipmentStatuses, kEquipmentNotes);
    for (const MaintenanceRow& record : kMaintenance)
        addMaintenance(db, record);
    db.run("UPDATE maintenance SET created_by = 'jansen' WHERE equipment_id = ?",
           idOf(db, "equipment", "number", "FILMP-01"));
}

} // namespace server
