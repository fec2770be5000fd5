// The kinds of CSV file, and how a row of each becomes records.

#include "protocol/DeskSearch.h"
#include "protocol/InventoryCodes.h"
#include "protocol/Password.h"
#include "server/import/Importer.h"

namespace server {
namespace {

constexpr Keyed kLocations{"location", "code"};
constexpr Keyed kOperators{"operator", "code"};
constexpr Keyed kPatronGroups{"patron_group", "code"};
constexpr Keyed kPatrons{"patron", "institution_id"};
constexpr Keyed kBarcodeStatuses{"barcode_status", "name"};
constexpr Keyed kPatronNoteTypes{"patron_note_type", "name"};
constexpr Keyed kItemTypes{"item_type", "code"};
constexpr Keyed kMediaTypes{"media_type", "code"};
constexpr Keyed kItemStatuses{"item_status_type", "name"};
constexpr Keyed kBibs{"bib", "id"};
constexpr Keyed kHoldings{"holding", "id"};
constexpr Keyed kItems{"item", "id"};
constexpr Keyed kCalendars{"calendar", "name"};

/// What the sign-on and supervisor windows take.
constexpr int kLongestOperatorCode = 10;
/// Status types with ids up to this one are the system's own.
constexpr int kLastFixedStatus = 100;

void storeLocation(Importer& in, const CsvRow& row) {
    const bool isDefault = row.flag("default_print_location");
    if (isDefault)
        in.db.run("UPDATE location SET is_default_print_location = 0");
    in.store(kLocations, row.name("code"),
             {{"name", row.name("name")},
              {"owning_library", row.text("owning_library")},
              {"is_print_location", row.flag("print_location") || isDefault},
              {"is_default_print_location", isDefault}});
}

void storeOperator(Importer& in, const CsvRow& row) {
    const QString code = row.name("code");
    if (code.size() > kLongestOperatorCode)
        row.reject("code", QStringLiteral("is longer than %1 characters").arg(kLongestOperatorCode));
    Columns columns{{"name", row.name("name")},
                    {"administers_security", row.flag("administers_security")},
                    {"administers_policies", row.flag("administers_policies")}};
    if (!row.text("password").isEmpty() || !in.find(kOperators, code))
        columns.emplaceBack("password_hash", hashPassword(encodePassword(row.name("password")), in.hashCost));
    in.store(kOperators, code, columns);
}

auto storeCodeAndName(Keyed records) {
    return [=](Importer& in, const CsvRow& row) {
        in.store(records, row.name("code"), {{"name", row.name("name")}});
    };
}

void storePatron(Importer& in, const CsvRow& row) {
    Columns columns{{"last_name", row.name("last_name")},
                    {"expires_on", row.date("expires_on")},
                    {"hold_mail", row.flag("hold_mail")}};
    for (const char* column : {"first_name", "middle_name", "address_1", "address_2", "address_3",
                               "address_4", "address_5", "city", "state", "postal_code", "phone"})
        columns.emplaceBack(column, row.text(column));
    in.store(kPatrons, row.name("institution_id"), columns);
}

void storePatronBarcode(Importer& in, const CsvRow& row) {
    const int patron = in.refer(row, "patron", kPatrons);
    if (in.db.exists("SELECT 1 FROM patron_barcode WHERE patron_id = ? AND barcode = ?", patron,
                     row.name("barcode")))
        row.reject("barcode", "is listed twice for this patron");
    in.db.insert("patron_barcode", {{"patron_id", patron},
                                    {"barcode", row.name("barcode")},
                                    {"patron_group_id", in.refer(row, "patron_group", kPatronGroups)},
                                    {"status_id", in.refer(row, "status", kBarcodeStatuses)}});
}

void storePatronFee(Importer& in, const CsvRow& row) {
    in.db.insert("patron_fee", {{"patron_id", in.refer(row, "patron", kPatrons)},
                                {"description", row.text("description")},
                                {"balance", row.money("balance")}});
}

void storePatronNoteType(Importer& in, const CsvRow& row) {
    in.store(kPatronNoteTypes, row.name("name"), {{"is_popup", row.flag("popup")}});
}

void storePatronNote(Importer& in, const CsvRow& row) {
    in.db.insert("patron_note", {{"patron_id", in.refer(row, "patron", kPatrons)},
                                 {"note_type_id", in.refer(row, "type", kPatronNoteTypes)},
                                 {"text", row.name("text")},
                                 {"updated_at", wallClock(row.date("date"))},
                                 {"updated_by", row.text("operator")}});
}

auto storeNoteType(const char* table) {
    return [=](Importer& in, const CsvRow& row) { in.store({table, "name"}, row.name("name"), {}); };
}

/// Gives each row the last priority so far. Only the status that everything has underneath, if the
/// table has one, stays behind it.
auto storeStatusType(const char* table, int underlyingStatus) {
    return [=](Importer& in, const CsvRow& row) {
        const Keyed types{table, "name"};
        if (const auto known = in.find(types, row.name("name")); known && *known <= kLastFixedStatus)
            row.reject("name", "is one of the system's own statuses");

        const int id = in.store(types, row.name("name"),
                                {{"priority", 0}, {"blocks_booking", row.flag("blocks_booking")}});
        const std::string inOrder =
            std::string("SELECT id FROM ") + table + " ORDER BY id = ?, id = ?, priority";
        int priority = 0;
        for (const int type : in.db.all<int>(inOrder, underlyingStatus, id))
            in.db.update(table, type, {{"priority", ++priority}});
    };
}

int catalogueId(const CsvRow& row) {
    const int id = row.number("id");
    if (id == 0)
        row.reject("id", "is not above 0");
    return id;
}

void storeBib(Importer& in, const CsvRow& row) {
    in.store(kBibs, catalogueId(row),
             {{"title", row.name("title")},
              {"author", row.text("author")},
              {"publisher", row.text("publisher")},
              {"year", row.text("year")},
              {"is_suppressed", row.flag("suppressed")}});
}

std::optional<CallNumberType> callNumberType(const CsvRow& row) {
    using enum CallNumberType;
    static const QMap<QString, CallNumberType> types{
        {"lc", LibraryOfCongress},           {"dewey", Dewey}, {"nlm", Nlm},
        {"government", GovernmentDocuments}, {"other", Other}, {"codoc", Codoc}};
    const QString name = row.text("call_number_type").toLower();
    if (name.isEmpty())
        return {};
    if (!types.contains(name))
        row.reject("call_number_type", "is none of " + types.keys().join(", "));
    return types[name];
}

void storeHolding(Importer& in, const CsvRow& row) {
    const int id = in.store(kHoldings, catalogueId(row),
                            {{"location_id", in.refer(row, "location", kLocations)},
                             {"call_number", row.text("call_number")},
                             {"call_number_type", callNumberType(row)},
                             {"is_suppressed", row.flag("suppressed")}});
    const QList<int> bibs = in.referAll(row, "bibs", kBibs);
    if (bibs.isEmpty())
        fail("bibs is empty");
    in.db.run("DELETE FROM bib_holding WHERE holding_id = ?", id);
    in.db.run("INSERT INTO bib_holding (bib_id, holding_id) SELECT DISTINCT value, ? FROM json_each(?)", id,
              bibs);
}

void storeItem(Importer& in, const CsvRow& row) {
    const int holding = in.refer(row, "holding", kHoldings);
    const int location = row.text("location").isEmpty()
                             ? in.db.one<int>("SELECT location_id FROM holding WHERE id = ?", holding)
                             : in.refer(row, "location", kLocations);
    const int mediaType = row.text("media_type").isEmpty() ? 0 : in.refer(row, "media_type", kMediaTypes);
    const int id = in.store(kItems, catalogueId(row),
                            {{"holding_id", holding},
                             {"location_id", location},
                             {"item_type_id", in.refer(row, "item_type", kItemTypes)},
                             {"media_type_id", orNull(mediaType)},
                             {"barcode", row.text("barcode")},
                             {"copy_number", row.number("copy_number", 1)},
                             {"enumeration", row.text("enumeration")},
                             {"chronology", row.text("chronology")},
                             {"year", row.text("year")}});
    in.db.run("DELETE FROM item_status WHERE item_id = ?", id);
    in.db.run("INSERT INTO item_status (item_id, status_type_id) SELECT DISTINCT ?, value FROM json_each(?)",
              id, in.referAll(row, "statuses", kItemStatuses));
}

void storeCalendar(Importer& in, const CsvRow& row) {
    if (row.date("last_day") < row.date("first_day"))
        row.reject("last_day", "is before first_day");
    const int id = in.store(kCalendars, row.name("name"),
                            {{"first_day", row.date("first_day")}, {"last_day", row.date("last_day")}});
    in.db.run("DELETE FROM calendar_hours WHERE calendar_id = ?", id);
    int weekday = Qt::Monday;
    for (const char* column :
         {"monday", "tuesday", "wednesday", "thursday", "friday", "saturday", "sunday"}) {
        if (const auto hours = row.hours(column))
            in.db.insert("calendar_hours", {{"calendar_id", id},
                                            {"weekday", weekday},
                                            {"opens", hours->opens},
                                            {"closes", hours->closes}});
        ++weekday;
    }
}

void storeCalendarException(Importer& in, const CsvRow& row) {
    const int calendar = in.refer(row, "calendar", kCalendars);
    if (in.db.exists("SELECT 1 FROM calendar_exception WHERE calendar_id = ? AND day = ?", calendar,
                     row.date("day")))
        row.reject("day", "is listed twice for this calendar");
    const auto hours = row.hours("hours");
    in.db.insert("calendar_exception", {{"calendar_id", calendar},
                                        {"day", row.date("day")},
                                        {"opens", hours ? Value(hours->opens) : Value()},
                                        {"closes", hours ? Value(hours->closes) : Value()}});
}

} // namespace

std::span<const ImportFile> importFiles() {
    static const ImportFile files[] = {
        {"locations.csv", "code,name,owning_library,print_location,default_print_location", storeLocation},
        {"operators.csv", "code,name,password,administers_security,administers_policies", storeOperator},

        {"patron-groups.csv", "code,name", storeCodeAndName(kPatronGroups)},
        {"patrons.csv",
         "institution_id,last_name,first_name,middle_name,expires_on,address_1,address_2,address_3,address_4,"
         "address_5,city,state,postal_code,phone,hold_mail",
         storePatron},
        {"patron-barcodes.csv",
         "patron,barcode,patron_group,status",
         storePatronBarcode,
         {"patron", kPatrons, "DELETE FROM patron_barcode WHERE patron_id = ?"}},
        {"patron-fees.csv",
         "patron,description,balance",
         storePatronFee,
         {"patron", kPatrons, "DELETE FROM patron_fee WHERE patron_id = ?"}},
        {"patron-note-types.csv", "name,popup", storePatronNoteType},
        {"patron-notes.csv",
         "patron,type,text,date,operator",
         storePatronNote,
         {"patron", kPatrons, "DELETE FROM patron_note WHERE patron_id = ?"}},

        {"equipment-note-types.csv", "name", storeNoteType("equipment_note_type")},
        {"room-note-types.csv", "name", storeNoteType("room_note_type")},
        {"equipment-statuses.csv", "name,blocks_booking",
         storeStatusType("equipment_status_type", static_cast<int>(EquipmentStatus::NotCharged))},
        {"room-statuses.csv", "name,blocks_booking",
         storeStatusType("room_status_type", static_cast<int>(RoomStatus::Available))},
        {"item-statuses.csv", "name,blocks_booking", storeStatusType("item_status_type", 0)},

        {"item-types.csv", "code,name", storeCodeAndName(kItemTypes)},
        {"media-types.csv", "code,name", storeCodeAndName(kMediaTypes)},
        {"bibs.csv", "id,title,author,publisher,year,suppressed", storeBib},
        {"holdings.csv", "id,bibs,location,call_number,call_number_type,suppressed", storeHolding},
        {"items.csv",
         "id,holding,barcode,item_type,media_type,location,copy_number,enumeration,chronology,year,statuses",
         storeItem},

        {"calendars.csv", "name,first_day,last_day,monday,tuesday,wednesday,thursday,friday,saturday,sunday",
         storeCalendar},
        {"calendar-exceptions.csv",
         "calendar,day,hours",
         storeCalendarException,
         {"calendar", kCalendars, "DELETE FROM calendar_exception WHERE calendar_id = ?"}},
    };
    return files;
}

} // namespace server
