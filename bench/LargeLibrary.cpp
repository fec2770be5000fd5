#include "LargeLibrary.h"

#include "server/booking/Circulation.h"
#include "server/sample/Sample.h"
#include "server/store/LibraryFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

using namespace server;

namespace {

using Ids = LargeLibrary::Ids;

/// Raise it when the generated records change, so that files in the cache are made anew.
constexpr int kEdition = 1;
constexpr int kChargedBookings = 100;

/// Runs a statement over `run`, a table of each `id` of a run and its index `n`.
void forEach(Store& db, Ids ids, Sql sql) {
    const auto named = [](const char* name, Ids some) {
        return QStringLiteral(", %1 (first, count) AS (VALUES (%2, %3))")
            .arg(name)
            .arg(some.first)
            .arg(some.count);
    };
    const QString tables =
        "WITH RECURSIVE run (id, n) AS (VALUES (?1, 0) UNION ALL SELECT id + 1, n + 1 FROM run WHERE n + 1 < "
        "?2)" +
        QStringLiteral(", barcodes (base) AS (VALUES (%1))").arg(LargeLibrary::kBarcodeBase) +
        named("patrons", LargeLibrary::kPatrons) + named("titles", LargeLibrary::kTitles) +
        named("items", LargeLibrary::kItems) + named("buildings", LargeLibrary::kBuildings) +
        named("rooms", LargeLibrary::kRooms) + named("types", LargeLibrary::kEquipmentTypes) +
        named("loose", LargeLibrary::kLoosePieces) + named("kits", LargeLibrary::kKits);
    db.run(tables.toStdString() + std::string(sql), ids.first, ids.count);
}

void addPatrons(Store& db) {
    // Three syllables make 8,000 last names.
    forEach(db, LargeLibrary::kPatrons, R"(
        , sounds (s) AS (VALUES ('babecodadofagihakalimamonapereritotuvawi'))
        INSERT INTO patron (id, institution_id, last_name, first_name, expires_on)
        SELECT id, 'U' || id,
               upper(substr(s, n % 20 * 2 + 1, 1)) || substr(s, n % 20 * 2 + 2, 1)
                   || substr(s, n / 20 % 20 * 2 + 1, 2) || substr(s, n / 400 % 20 * 2 + 1, 2) || 'n',
               (SELECT first_name FROM patron WHERE id = 1 + n % 37), '2060-06-30'
          FROM run, sounds)");
    forEach(db, LargeLibrary::kPatrons, R"(
        INSERT INTO patron_barcode (patron_id, barcode, patron_group_id)
        SELECT id, base + id, (SELECT id FROM patron_group WHERE code = IIF(n % 4 = 0, 'FAC', 'GRAD'))
          FROM run, barcodes)");
}

void addCatalogue(Store& db) {
    forEach(db, LargeLibrary::kTitles, R"(
        INSERT INTO bib (id, title, author)
        SELECT run.id, b.title || ', part ' || n, b.author FROM run JOIN bib b ON b.id = 101 + n % 34)");
    forEach(db, LargeLibrary::kTitles, R"(
        INSERT INTO holding (id, location_id, call_number)
        SELECT id, (SELECT id FROM location WHERE code = 'MEDIA'), 'DVD PN' || id FROM run)");
    forEach(db, LargeLibrary::kTitles, "INSERT INTO bib_holding SELECT id, id FROM run");
    forEach(db, LargeLibrary::kItems, R"(
        INSERT INTO item (id, holding_id, location_id, item_type_id, media_type_id, barcode, copy_number)
        SELECT id, first + n % count, (SELECT id FROM location WHERE code = 'MEDIA'),
               (SELECT id FROM item_type WHERE code = 'VIDEO'), (SELECT id FROM media_type WHERE code = 'DVD'),
               base + id, 1 + n / count
          FROM run, titles, barcodes)");
}

void addRooms(Store& db) {
    forEach(db, LargeLibrary::kBuildings,
            "INSERT INTO location (id, code, name) SELECT id, 'B' || n, 'Building ' || n FROM run");
    forEach(db, LargeLibrary::kBuildings, R"(
        INSERT INTO policy_location (location_id, policy_group_id)
        SELECT id, (SELECT id FROM policy_group WHERE name = 'Media Services') FROM run)");
    forEach(db, LargeLibrary::kRooms, R"(
        INSERT INTO room (id, room_type_id, location_id, number, capacity)
        SELECT id, (SELECT id FROM room_type WHERE code = IIF(n % 3 = 0, 'SEMINAR', 'CLASS')), first + n % count,
               'R' || id, 10 + n % 7 * 10
          FROM run, buildings)");
    forEach(db, LargeLibrary::kRooms, "INSERT INTO room_status SELECT id, 1, now(), '' FROM run");
}

void addEquipment(Store& db) {
    forEach(db, LargeLibrary::kEquipmentTypes,
            "INSERT INTO equipment_type (id, code, name) SELECT id, 'T' || n, 'Device ' || n FROM run");
    forEach(db, LargeLibrary::kKits, R"(
        INSERT INTO equipment (id, equipment_type_id, is_group, room_id, number)
        SELECT id, (SELECT id FROM equipment_type WHERE code = 'PRESKIT'), 1,
               (SELECT id FROM room WHERE number = 'M001'), 'KIT-' || id
          FROM run)");
    forEach(db, LargeLibrary::kPieces, R"(
        INSERT INTO equipment (id, equipment_type_id, group_id, room_id, number, manufacturer, model)
        SELECT id, types.first + n % types.count,
               IIF(n >= loose.count AND n % 2 = 0, kits.first + n / 2 % kits.count, NULL),
               IIF(n >= loose.count AND n % 2 = 1, rooms.first + n % rooms.count,
                   (SELECT id FROM room WHERE number = 'M001')),
               'DEV-' || id, 'Norvik', 'Model ' || n % 9
          FROM run, types, loose, kits, rooms)");
    for (const Ids ids : {LargeLibrary::kPieces, LargeLibrary::kKits}) {
        forEach(db, ids, "INSERT INTO equipment_barcode SELECT id, base + id, 1 FROM run, barcodes");
        forEach(db, ids, "INSERT INTO equipment_status SELECT id, 6, now(), '' FROM run");
    }
}

/// A day has five slots of two hours. The bookings of a slot run in lanes, and everything that a booking
/// holds follows from its slot and its lane in such a way that no two lanes meet.
void addBookings(Store& db, Ids ids, Sql day, Sql lanes) {
    const std::string layout = R"(
        , slotted AS (SELECT id, n, )" +
                               std::string(day) + " AS day, " + std::string(lanes) + R"( AS lanes FROM run)
        , laid AS (SELECT id, n, day, day < 0 AS past, n / lanes AS slot, n % lanes AS lane,
                          datetime(now(), day || ' days', (n / lanes % 5 * 2) || ' hours') AS start,
                          CASE WHEN day >= 0 THEN 0 WHEN n % 23 = 0 THEN 4 WHEN n % 41 = 0 THEN 2 ELSE 1 END AS status
                     FROM slotted)
        , lined AS (SELECT *, CASE status WHEN 0 THEN 0 WHEN 1 THEN 2 ELSE 3 END AS state FROM laid))";

    forEach(db, ids, layout + R"(
        , placed AS (SELECT laid.*, CASE WHEN lane % 10 < 3 THEN 1 WHEN lane % 10 < 5 THEN 2 ELSE 3 END AS type,
                            lane % 20 = 4 AND NOT past AS generic, patrons.first + id * 7919 % patrons.count AS patron,
                            (SELECT id FROM location WHERE code = 'MEDIA') AS desk
                       FROM laid, patrons)
        INSERT INTO booking (id, type, status, desk_location_id, patron_id, patron_group_id, start_time, end_time,
                             setup_minutes, charged_at, ended_at, room_id, location_id, is_generic_room, room_capacity,
                             setup_staff_id, created_at, created_by, created_location_id)
        SELECT id, type, status, desk, patron, (SELECT patron_group_id FROM patron_barcode WHERE patron_id = patron),
               start, datetime(start, '90 minutes'), IIF(type = 2, 15, 0), IIF(status = 1, start, NULL),
               IIF(past, datetime(start, '90 minutes'), NULL),
               IIF(type = 3 OR generic, NULL, rooms.first + (slot * 37 + lane) % rooms.count),
               CASE WHEN type = 3 THEN desk WHEN generic THEN buildings.first + (slot + lane / 20) % buildings.count END,
               generic, IIF(generic, 20, 0),
               IIF(type = 2, (SELECT patron_id FROM staff LIMIT 1) + slot % 4, NULL),
               datetime(start, '-40 days'), 'desk', desk
          FROM placed, rooms, buildings)");

    forEach(db, ids, layout + R"(
        , chosen AS (SELECT lined.*, lane % 9 = 3 AND NOT past AS generic, id * 7919 % items.count AS copy
                       FROM lined, items WHERE lane % 3 = 0)
        INSERT INTO booking_item (booking_id, bib_id, holding_id, item_id, media_type_id, is_generic, state)
        SELECT id, titles.first + copy % titles.count, IIF(generic, NULL, titles.first + copy % titles.count),
               IIF(generic, NULL, items.first + copy), (SELECT id FROM media_type WHERE code = 'DVD'), generic, state
          FROM chosen, titles, items)");

    forEach(db, ids, layout + R"(
        , chosen AS (SELECT lined.*, lane % 4 = 1 AND NOT past AS generic FROM lined WHERE lane % 4 <> 3)
        INSERT INTO booking_equipment (booking_id, equipment_id, equipment_type_id, state)
        SELECT id, IIF(generic, NULL, loose.first + (slot * 211 + lane * 23) % loose.count),
               IIF(generic, types.first + (slot + lane) % types.count, NULL), state
          FROM chosen, loose, types)");
}

void generate(Store& db, int pastBookings) {
    addPatrons(db);
    addCatalogue(db);
    addRooms(db);
    addEquipment(db);

    constexpr Ids active = LargeLibrary::kActiveBookings;
    addBookings(db, {active.first - pastBookings, pastBookings}, "n / 500 - (?2 + 499) / 500", "100");
    addBookings(db, active, "max(0, n / 500 - 1)", "IIF(n < 1000, 200, 100)");

    const Clerk clerk{"desk", db.one<int>("SELECT id FROM location WHERE code = 'MEDIA'"), libraryNow()};
    for (int index = 0; index < kChargedBookings; ++index) {
        StoredBooking booking = StoredBooking::load(db, active.at(index));
        if (!chargeBooking(db, clerk, booking).isEmpty())
            fail(QStringLiteral("generated booking %1 cannot be charged").arg(booking.id));
    }
}

/// Where the library lies that was generated on top of a sample with this schema.
QString cachedPath(const QString& samplePath, int pastBookings) {
    const auto schema = openLibrary(samplePath)->one<QString>("SELECT group_concat(sql) FROM sqlite_schema");
    const QString digest =
        QCryptographicHash::hash(schema.toUtf8(), QCryptographicHash::Sha1).toHex().left(8);
    const QDir folder(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + "/Quorvel");
    folder.mkpath(".");
    return folder.filePath(QStringLiteral("large-%1-%2-%3.db").arg(kEdition).arg(pastBookings).arg(digest));
}

} // namespace

LargeLibrary::LargeLibrary(int pastBookings) {
    setLibraryNow(wallClock(QDate(2025, 3, 12), QTime(10, 0)));
    qputenv("QUORVEL_LIBRARY", QFile::encodeName(path()));
    createSampleLibrary(path(), SAMPLE_FOLDER, HashCost::CheapForTests);

    const QString cached = cachedPath(path(), pastBookings);
    QLockFile lock(cached + ".lock");
    lock.setStaleLockTime(0);
    lock.lock();
    if (!QFile::exists(cached)) {
        std::fprintf(stderr, "Generating %s\n", qPrintable(cached));
        const auto db = openLibrary(path());
        db->write([&] { generate(*db, pastBookings); });
        db->runScript("PRAGMA wal_checkpoint(TRUNCATE)");
        if (!QFile::copy(path(), cached))
            fail("cannot write " + cached);
    } else if (!QFile::remove(path()) || !QFile::copy(cached, path())) {
        fail("cannot copy " + cached);
    }
    m_db = openLibrary(path());
}
