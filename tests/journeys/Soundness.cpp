#include "Soundness.h"

#include "support/Printers.h"

#include <gmock/gmock.h>

namespace {

/// What the open and charged bookings hold, and what is out. A group stands for its members too.
constexpr char kHoldings[] = R"(
    WITH line AS (
        SELECT booking_id, 'item ' || item_id AS thing, state FROM booking_item
        UNION ALL SELECT booking_id, 'equipment ' || equipment_id, state FROM booking_equipment),
    piece_line AS (
        SELECT l.booking_id, e.id, l.state
          FROM booking_equipment l JOIN equipment e ON l.equipment_id IN (e.id, e.group_id)),
    holding AS (
        SELECT b.id, thing, held_from, held_until
          FROM (SELECT booking_id, thing FROM line WHERE state < 2
                UNION SELECT booking_id, 'equipment ' || id FROM piece_line WHERE state < 2
                UNION SELECT id, 'room ' || room_id FROM booking)
          JOIN booking b ON b.id = booking_id
         WHERE b.status IN (0, 99))
)";

const std::pair<const char*, const char*> kFaults[] = {
    {"a reference leads nowhere", "SELECT \"table\" || ' ' || rowid FROM pragma_foreign_key_check"},
    {"something is booked twice",
     "SELECT a.thing || ' in ' || a.id || ' and ' || b.id FROM holding a JOIN holding b USING (thing)"
     " WHERE a.id < b.id AND a.held_from < b.held_until AND b.held_from < a.held_until"},
    {"a booking that has ended still holds something",
     "SELECT id FROM booking JOIN line ON booking_id = id WHERE status NOT IN (0, 99) AND state < 2"},
    {"something is out or back without a charge",
     "SELECT id FROM booking JOIN line ON booking_id = id WHERE status = 0 AND state IN (1, 2)"},
    {"equipment is out and does not say so",
     "SELECT id FROM piece_line WHERE state = 1"
     " EXCEPT SELECT equipment_id FROM equipment_status WHERE status_type_id = 1"},
    {"equipment reads as charged and is not out",
     "SELECT equipment_id FROM equipment_status WHERE status_type_id = 1"
     " EXCEPT SELECT id FROM piece_line WHERE state = 1"},
};

} // namespace

void expectSound(server::Store& db) {
    EXPECT_EQ(db.one<QString>("PRAGMA integrity_check"), "ok");
    for (const auto& [fault, query] : kFaults)
        EXPECT_THAT(db.all<QString>(std::string(kHoldings) + query), testing::IsEmpty()) << fault;
}
