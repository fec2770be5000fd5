#include "server/sample/Sample.h"

namespace server {
namespace {

using Codes = std::initializer_list<const char*>;

/// Stands for every type or patron group in a matrix entry, and for the default in a rule.
constexpr const char* kAll = nullptr;

Value idOf(Store& db, Sql table, const char* code) {
    if (code == kAll)
        return {};
    return db.one<int>("SELECT id FROM " + std::string(table) + " WHERE code = ?", code);
}

// Policy groups

/// Fills in one policy group. Everything is named by its code.
class GroupBuilder {
public:
    GroupBuilder(Store& db, const Columns& settings) : m_db(db), m_id(db.insert("policy_group", settings)) {}

    void location(const char* code, const Columns& properties) {
        insert("policy_location", Columns{{"location_id", idOf(m_db, "location", code)}} + properties);
    }

    void calendar(const char* name) {
        const int id = m_db.one<int>("SELECT id FROM calendar WHERE name = ?", name);
        for (const char* purpose : {"delivery", "pickup", "room"})
            insert("policy_calendar", {{"purpose", purpose}, {"calendar_id", id}});
    }

    /// `subjects` is "patron_group", "room_type", "equipment_type" or "media_type".
    void rule(const std::string& subjects, const char* code, const Columns& fields) {
        const std::string column = subjects + "_id";
        insert(subjects + "_rule", Columns{{column, idOf(m_db, subjects, code)}} + fields);
    }

    void playsOn(const char* mediaType, Codes equipmentTypes) {
        int rank = 0;
        for (const char* code : equipmentTypes) {
            insert("media_type_equipment", {{"media_type_id", idOf(m_db, "media_type", mediaType)},
                                            {"equipment_type_id", idOf(m_db, "equipment_type", code)},
                                            {"rank", ++rank}});
        }
    }

    void roomEntry(const char* type, const char* patronGroup, int settings) {
        entry("room_matrix", "room_type", type, patronGroup, settings);
    }
    void equipmentEntry(const char* type, const char* patronGroup, int settings) {
        entry("equipment_matrix", "equipment_type", type, patronGroup, settings);
    }
    void itemEntry(const char* type, const char* patronGroup, int settings) {
        entry("item_matrix", "media_type", type, patronGroup, settings);
    }

private:
    void insert(Sql table, const Columns& columns) {
        m_db.insert(table, Columns{{"policy_group_id", m_id}} + columns);
    }

    void entry(Sql matrix, const std::string& types, const char* type, const char* patronGroup,
               int settings) {
        const std::string column = types + "_id";
        insert(matrix, {{column, idOf(m_db, types, type)},
                        {"patron_group_id", idOf(m_db, "patron_group", patronGroup)},
                        {"settings_id", settings}});
    }

    Store& m_db;
    int m_id;
};

void addTypeRules(GroupBuilder& group) {
    group.rule("room_type", kAll, {{"system_scheduled", true}, {"can_deliver", true}});
    group.rule("room_type", "STORE", {{"system_scheduled", false}, {"can_deliver", false}});
    group.rule("equipment_type", kAll, {{"replacement_value", 250'00}});
    group.rule("equipment_type", "FILMP",
               {{"replacement_value", 900'00}, {"setup_minutes", 15}, {"cleanup_minutes", 10}});
    group.rule("media_type", kAll, {{"replacement_value", 40'00}});
    group.rule("media_type", "FILM16", {{"replacement_value", 350'00}});

    group.playsOn("DVD", {"DVDP", "BLURAYP", "LAPTOP"});
    group.playsOn("BLURAY", {"BLURAYP"});
    group.playsOn("VHS", {"VCR"});
    group.playsOn("CD", {"CDP", "DVDP"});
    group.playsOn("FILM16", {"FILMP"});
    group.playsOn("SLIDES", {"SLIDEP"});
}

/// Faculty and staff have no maxima; undergraduates have them all.
void addPatronRules(GroupBuilder& group, const Columns& earlyPickup) {
    group.rule("patron_group", kAll, earlyPickup);
    group.rule("patron_group", "UGRAD",
               earlyPickup + Columns{{"fines_apply", true},
                                     {"limits_balance", true},
                                     {"max_balance", 25'00},
                                     {"limits_bookings", true},
                                     {"max_bookings", 5},
                                     {"limits_items", true},
                                     {"max_items", 3},
                                     {"limits_equipment", true},
                                     {"max_equipment", 2},
                                     {"limits_late_returns", true},
                                     {"max_late_returns", 3},
                                     {"limits_cancelled", true},
                                     {"max_cancelled", 5},
                                     {"limits_unclaimed", true},
                                     {"max_unclaimed", 3}});
}

// Matrices

/// The settings records that equipment and items both have.
struct LoanTerms {
    int threeDays;
    int term;
    int deliveryOnly;
    int notForLoan;
};

LoanTerms addLoanTerms(Store& db, Sql table) {
    const auto add = [&](const char* name, bool deliver, bool pickup, int longest, const char* unit) {
        return db.insert(table, {{"name", name},
                                 {"can_deliver", deliver},
                                 {"can_pickup", pickup},
                                 {"max_time", longest},
                                 {"max_time_unit", unit},
                                 {"fine_unit", "D"},
                                 {"pickup_fine_rate", 1'50},
                                 {"max_fine", 30'00}});
    };
    return {.threeDays = add("Three Days", true, true, 3, "D"),
            .term = add("Whole Term", true, true, 0, "T"),
            .deliveryOnly = add("Delivery Only", true, false, 0, "U"),
            .notForLoan = add("Not for Loan", false, false, 0, "U")};
}

void addMatrices(Store& db, std::initializer_list<GroupBuilder*> groups) {
    const int fourHours =
        db.insert("room_settings",
                  {{"name", "Four Hours"}, {"can_book", true}, {"max_time", 4}, {"max_time_unit", "H"}});
    const int notBookable = db.insert("room_settings", {{"name", "Not Bookable"}, {"max_time_unit", "U"}});
    const int wholeTerm =
        db.insert("room_settings", {{"name", "Whole Term"}, {"can_book", true}, {"max_time_unit", "T"}});
    const LoanTerms equipment = addLoanTerms(db, "equipment_settings");
    const LoanTerms items = addLoanTerms(db, "item_settings");
    db.run(R"(INSERT INTO item_settings_alert SELECT s.id, t.id FROM item_settings s, item_status_type t
              WHERE t.name IN ('Missing', 'Damaged'))");

    for (GroupBuilder* group : groups) {
        group->roomEntry(kAll, "UGRAD", fourHours);
        group->roomEntry("LECT", "UGRAD", notBookable);
        group->roomEntry("STUDIO", "GRAD", wholeTerm);

        group->equipmentEntry(kAll, "UGRAD", equipment.threeDays);
        group->equipmentEntry("LAPTOP", "GRAD", equipment.term);
        group->equipmentEntry("FILMP", "UGRAD", equipment.deliveryOnly);
        group->equipmentEntry("PA", "UGRAD", equipment.notForLoan);

        group->itemEntry(kAll, "UGRAD", items.threeDays);
        group->itemEntry(kAll, "GRAD", items.term);
        group->itemEntry("SLIDES", "UGRAD", items.deliveryOnly);
        group->itemEntry("FILM16", "UGRAD", items.notForLoan);
    }
}

const Columns& deskAndPickupPoint() {
    static const Columns properties{{"is_booking_desk", true}, {"is_pickup_point", true}};
    return properties;
}

/// Open at every hour, so that a newcomer can always book and charge.
GroupBuilder addMediaServices(Store& db) {
    GroupBuilder group(db, {{"name", "Media Services"},
                            {"warning_interval", 15},
                            {"charge_warning", 2},
                            {"charge_warning_unit", "H"},
                            {"overdue_warning_minutes", 15}});
    group.location("MEDIA", deskAndPickupPoint());
    group.location("SCI", deskAndPickupPoint());
    group.location("MAIN", {{"is_pickup_point", true}});
    group.location("HUM", {{"setup_minutes", 15}, {"cleanup_minutes", 15}});
    group.location("ENG", {{"setup_minutes", 20}, {"cleanup_minutes", 15}});
    group.calendar("Around the Clock");
    addPatronRules(group, {{"early_pickup", 2}, {"early_pickup_unit", "D"}});
    addTypeRules(group);
    return group;
}

/// Keeps term hours and is strict about time.
GroupBuilder addMusicLibrary(Store& db) {
    GroupBuilder group(db, {{"name", "Music Library"},
                            {"warning_interval", 30},
                            {"block_interval", 15},
                            {"cancel_unclaimed_minutes", 30}});
    group.location("MUSIC", deskAndPickupPoint());
    for (const char* term : {"Last Term", "Current Term", "Next Term"})
        group.calendar(term);
    addPatronRules(group, {{"early_pickup", 1}, {"early_pickup_unit", "H"}});
    addTypeRules(group);
    return group;
}

} // namespace

void addSamplePolicies(Store& db) {
    GroupBuilder mediaServices = addMediaServices(db);
    GroupBuilder musicLibrary = addMusicLibrary(db);
    addMatrices(db, {&mediaServices, &musicLibrary});
}

} // namespace server
