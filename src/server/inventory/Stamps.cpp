#include "server/inventory/Stamps.h"

namespace server {

int insertStamped(Call& call, Sql table, Columns columns) {
    columns.append({{"created_at", call.now},
                    {"created_by", call.session.operatorCode},
                    {"created_location_id", call.desk()}});
    const int id = call.db.insert(table, columns);
    replyStamps(call, table, id);
    return id;
}

void updateStamped(Call& call, Sql table, int id, Columns columns) {
    columns.append({{"updated_at", call.now},
                    {"updated_by", call.session.operatorCode},
                    {"updated_location_id", call.desk()}});
    call.db.update(table, id, columns);
    replyStamps(call, table, id);
}

Message stampsOf(Store& db, Sql table, int id) {
    return db.one(R"(
        SELECT created_at CDT, ifnull((SELECT name FROM operator WHERE code = created_by), created_by) CNM,
               (SELECT name FROM location WHERE id = created_location_id) CLN,
               updated_at UDT, ifnull((SELECT name FROM operator WHERE code = updated_by), updated_by) UNM,
               (SELECT name FROM location WHERE id = updated_location_id) ULN
          FROM )" + std::string(table) +
                      " WHERE id = ?",
                  id);
}

void replyStamps(Call& call, Sql table, int id) {
    call.reply.fields.append(stampsOf(call.db, table, id));
}

} // namespace server
