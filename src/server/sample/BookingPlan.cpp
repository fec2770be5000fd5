#include "server/sample/BookingPlan.h"

#include "protocol/BookingCodes.h"

namespace server {
namespace {

/// The first record with this value in a column; 0 for no value.
int find(Store& db, const std::string& table, const std::string& column, const QString& value) {
    if (value.isEmpty())
        return 0;
    const auto id = db.maybe<int>("SELECT id FROM " + table + " WHERE " + column + " = ? ORDER BY id", value);
    if (!id)
        fail(QStringLiteral("the sample has no %1 %2").arg(table.c_str(), value));
    return *id;
}

Message people(Store& db, const BookingPlan& plan) {
    const auto patron = [&](const QString& name) { return find(db, "patron", "last_name", name); };
    const auto group =
        db.maybe<int>("SELECT patron_group_id FROM patron_barcode WHERE patron_id = ? ORDER BY status_id, id",
                      patron(plan.patron));
    return {{"PID", patron(plan.patron)},     {"PGID", group.value_or(0)},
            {"ADBK", plan.patron.isEmpty()},  {"PPID", patron(plan.pickupPatron)},
            {"ODE", patron(plan.setupStaff)}, {"OPU", patron(plan.cleanupStaff)}};
}

Message place(Store& db, const BookingPlan& plan) {
    if (plan.room.isEmpty() && plan.anyRoomAt.isEmpty())
        return {{"BTID", BookingType::Pickup}, {"LOC", find(db, "location", "code", plan.desk)}};
    Message fields{{"BTID", plan.deliver ? BookingType::Delivery : BookingType::ScheduledRoom}};
    if (!plan.room.isEmpty())
        return fields.add("RID", find(db, "room", "number", plan.room));
    return fields.append({{"RCOP", CapacityCompare::AtLeast},
                          {"RCA", plan.seats},
                          {"LOC", find(db, "location", "code", plan.anyRoomAt)},
                          {"RTI", find(db, "room_type", "code", plan.roomType)}});
}

Message material(Store& db, const BookingPlan& plan) {
    Message fields;
    for (const QString& barcode : plan.items) {
        fields.append(
            db.one(R"(SELECT ifnull(media_type_id, (SELECT min(id) FROM media_type)) MTID, bib_id BI,
                                       holding_id MI, id IM
                                  FROM item JOIN bib_holding USING (holding_id) WHERE id = ?)",
                   find(db, "item", "barcode", barcode)));
    }
    for (const QString& title : plan.titles) {
        fields.append(db.one(R"(SELECT media_type_id MTID, bib_id BI, 0 MI, 0 IM
                                  FROM bib_holding JOIN item USING (holding_id) WHERE bib_id = ? ORDER BY id)",
                             find(db, "bib", "title", title)));
    }
    for (const QString& number : plan.equipment)
        fields.add("EID", find(db, "equipment", "number", number));
    for (const QString& code : plan.players)
        fields.add("ETI", find(db, "equipment_type", "code", code)).add("IFL", true);
    for (const QString& code : plan.equipmentTypes)
        fields.add("ETI", find(db, "equipment_type", "code", code)).add("IFL", false);
    return fields;
}

} // namespace

Message toRequest(Store& db, const BookingPlan& plan) {
    return Message{{"STIME", toServerText(plan.start)},
                   {"ETIME", toServerText(plan.end)},
                   {"UTIME", plan.setup},
                   {"CTIME", plan.cleanup},
                   {"SCHCOM", plan.note},
                   {"WIZ", false}}
        .append(people(db, plan))
        .append(place(db, plan))
        .append(material(db, plan));
}

} // namespace server
