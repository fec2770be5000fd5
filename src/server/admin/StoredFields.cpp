#include "server/admin/StoredFields.h"

namespace server {
namespace {

constexpr int kLargestCount = 999;

int amount(const Call& call, Tag tag, int most) {
    return call.text(tag).trimmed().isEmpty() ? 0 : call.number(tag, 0, most);
}

QString unit(const Call& call, Tag tag, QStringView letters) {
    QString code = call.text(tag);
    if (code.size() != 1 || !letters.contains(code))
        refuseField(tag);
    return code;
}

Value readValue(const Call& call, const StoredField& field) {
    using enum StoredField::Kind;
    switch (field.kind) {
    case Flag: return call.flag(field.tag);
    case Count: return amount(call, field.tag, kLargestCount);
    case Money: return amount(call, field.tag, std::numeric_limits<int>::max());
    case Unit: return unit(call, field.tag, u"MHD");
    case LongUnit: return unit(call, field.tag, u"MHDTU");
    case Reference: return idOrNull(call, field.tag, field.table);
    }
    Q_UNREACHABLE();
}

} // namespace

std::string withNames(Sql statement, std::initializer_list<Sql> names) {
    QString text = QString::fromUtf8(statement);
    int place = 0;
    for (const Sql name : names)
        text.replace(u'%' + QString::number(++place), QString::fromUtf8(name));
    return text.toStdString();
}

Columns readColumns(const Call& call, StoredFields fields) {
    Columns columns;
    for (const StoredField& field : fields)
        columns.append({field.column, readValue(call, field)});
    return columns;
}

std::string selectList(StoredFields fields) {
    std::string list;
    for (const StoredField& field : fields) {
        const Sql term = field.kind == StoredField::Kind::Flag ? "yn(%1) [%2]" : "ifnull(%1, 0) [%2]";
        list += (list.empty() ? "" : ", ") + withNames(term, {field.column, field.tag});
    }
    return list;
}

Value idOrNull(const Call& call, Tag tag, Sql table) {
    return call.number(tag) == 0 ? Value() : Value(call.id(tag, table));
}

} // namespace server
