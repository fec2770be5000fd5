#include "server/admin/NamedRecords.h"

namespace server {
namespace {

constexpr int kFallbackId = 1;

QString uniqueText(const Call& call, Sql table, int ownId, const UniqueText& field) {
    QString text = call.name(field.tag);
    if (text.size() > field.longest)
        refuseField(field.tag);
    const Sql other = "SELECT 1 FROM %1 WHERE %2 = ? COLLATE FOLD AND id <> ?";
    if (call.db.exists(withNames(other, {table, field.column}), text, ownId))
        refuse(field.whenTaken);
    return text;
}

std::string quotedName(QString name) {
    return (u'"' + name.replace(u'"', QStringLiteral("\"\"")) + u'"').toStdString();
}

/// "room_type_rule" as "Room Type Rule".
QString inWords(const QString& table) {
    QStringList words = table.split(u'_', Qt::SkipEmptyParts);
    for (QString& word : words)
        word.front() = word.front().toUpper();
    return words.join(u' ');
}

/// The schema's foreign keys say who can refer to a record, so a new table needs no entry here.
QStringList tablesUsing(Store& db, Sql table, int id) {
    const auto references = db.all<QString, QString>(
        R"(SELECT t.name, k."from" FROM sqlite_schema t, pragma_foreign_key_list(t.name) k
           WHERE t.type = 'table' AND k."table" = ? AND k.on_delete IN ('NO ACTION', 'RESTRICT')
           ORDER BY t.name)",
        QString::fromUtf8(table));
    QStringList users;
    for (const auto& [user, column] : references) {
        if (db.exists("SELECT 1 FROM " + quotedName(user) + " WHERE " + quotedName(column) + " = ?", id))
            users.append(inWords(user));
    }
    users.removeDuplicates();
    return users;
}

} // namespace

int saveNamedRecord(Call& call, Save save, Sql table, std::initializer_list<UniqueText> texts,
                    Columns columns) {
    int id = save == Save::Update ? call.id("ID", table) : 0;
    for (const UniqueText& field : texts)
        columns.append({field.column, uniqueText(call, table, id, field)});

    if (save == Save::Update) {
        call.db.update(table, id, columns);
    } else {
        id = call.db.insert(table, columns);
        call.reply.add("ID", id);
    }
    return id;
}

void deleteUnusedRecord(Call& call, Sql table) {
    const int id = call.id("ID", table);
    const QStringList users = tablesUsing(call.db, table, id);
    for (const QString& user : users)
        call.reply.addRow("IU", {{"IU", user}});
    if (!users.isEmpty())
        refuse(Status::InUse);
    call.db.remove(table, id);
}

Handler listNames(Sql table, Tag nameTag) {
    const std::string query =
        withNames("SELECT id ID, name %2 FROM %1 ORDER BY name COLLATE FOLD", {table, nameTag});
    return [query](Call& call) { call.replyRows("ID", query); };
}

void protectFallback(const Call& call) {
    if (call.number("ID") == kFallbackId)
        fail("the fallback record cannot be deleted");
}

} // namespace server
