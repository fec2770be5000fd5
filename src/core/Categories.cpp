#include "core/Categories.h"

#include "clientlib/ServerRequest.h"
#include "core/ServerError.h"
#include "protocol/ServerTime.h"

const QStringList gMonthNames{"January", "February", "March",     "April",   "May",      "June",
                              "July",    "August",   "September", "October", "November", "December"};

namespace {

struct TypeTable {
    QList<Category>& types;
    std::string_view code;
    Tag idTag;
    Tag nameTag;
};

/// By RecordKind.
const TypeTable kTypeTables[] = {
    {gEquipTypes, "GETECAT", "ETI", "ETY"},
    {gGroupTypes, "GETGCAT", "ETI", "ETY"},
    {gRoomTypes, "GETRCAT", "RTI", "RTY"},
};

void loadTypes(const TypeTable& table) {
    if (!sendOrShowError(table.code))
        return;
    table.types.clear();
    for (const Message& row : gRequest.Rows(table.idTag))
        table.types.append(
            {row.number(table.idTag), row.text(table.nameTag), row.number("MIC"), row.flag("RST")});
}

constexpr std::string_view kYearsCode = "GETMYER";

void loadYears() {
    if (!sendOrShowError(kYearsCode))
        return;
    gMediaYears.clear();
    for (const Message& row : gRequest.Rows("MYE"))
        gMediaYears << row.number("MYE");
    if (gMediaYears.isEmpty())
        gMediaYears << libraryToday().year();
}

} // namespace

const QList<Category>& categoriesOf(RecordKind kind) {
    static const QList<Category> none;
    return hasTypes(kind) ? kTypeTables[kind].types : none;
}

void LoadCategories(RecordKind kind) {
    if (hasTypes(kind))
        loadTypes(kTypeTables[kind]);
    else if (kind == KindMaintenance)
        loadYears();
}

std::vector<Transaction> categoryReads() {
    std::vector<Transaction> reads;
    for (const TypeTable& table : kTypeTables)
        reads.push_back({std::string(table.code)});
    reads.push_back({std::string(kYearsCode)});
    return reads;
}

void clearCategories() {
    for (const TypeTable& table : kTypeTables)
        table.types.clear();
    gMediaYears.clear();
}

void AdjustCategoryCount(RecordKind kind, int typeId, CountChange change) {
    if (!hasTypes(kind))
        return;
    QList<Category>& types = kTypeTables[kind].types;
    if (const auto type = std::ranges::find(types, typeId, &Category::id); type != types.end())
        type->count += change == CountChange::Up ? 1 : -1;
}
