#include "server/store/SqlFunctions.h"

#include "protocol/ServerTime.h"
#include "server/store/Failure.h"

#include <sqlite3.h>

#include <algorithm>

namespace server {
namespace {

QString textOf(sqlite3_value* value) {
    const auto* utf8 = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return QString::fromUtf8(utf8, sqlite3_value_bytes(value));
}

void answer(sqlite3_context* context, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    sqlite3_result_text(context, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
}

void fold(sqlite3_context* context, int, sqlite3_value** arguments) {
    answer(context, textOf(arguments[0]).toCaseFolded());
}

void contains(sqlite3_context* context, int, sqlite3_value** arguments) {
    sqlite3_result_int(context, textOf(arguments[0]).contains(textOf(arguments[1]), Qt::CaseInsensitive));
}

void startsWith(sqlite3_context* context, int, sqlite3_value** arguments) {
    sqlite3_result_int(context, textOf(arguments[0]).startsWith(textOf(arguments[1]), Qt::CaseInsensitive));
}

void yesOrNo(sqlite3_context* context, int, sqlite3_value** arguments) {
    sqlite3_result_text(context, sqlite3_value_int64(arguments[0]) ? "Y" : "N", 1, SQLITE_STATIC);
}

void now(sqlite3_context* context, int, sqlite3_value**) {
    answer(context, toServerText(libraryNow()));
}

bool isAscii(QLatin1StringView text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return c < 0x80; });
}

int compareFolded(void*, int leftSize, const void* leftBytes, int rightSize, const void* rightBytes) {
    const QLatin1StringView left(static_cast<const char*>(leftBytes), leftSize);
    const QLatin1StringView right(static_cast<const char*>(rightBytes), rightSize);
    if (isAscii(left) && isAscii(right))
        return left.compare(right, Qt::CaseInsensitive);
    return QString::fromUtf8(left.data(), leftSize)
        .compare(QString::fromUtf8(right.data(), rightSize), Qt::CaseInsensitive);
}

struct Function {
    const char* name;
    void (*body)(sqlite3_context*, int, sqlite3_value**);
    int arguments;
    int flags = SQLITE_DETERMINISTIC;
};

constexpr Function kFunctions[] = {
    {"fold", fold, 1},  {"contains", contains, 2}, {"starts_with", startsWith, 2},
    {"yn", yesOrNo, 1}, {"now", now, 0, 0},
};

} // namespace

void addSqlFunctions(sqlite3* connection) {
    const auto check = [&](int result) {
        if (result != SQLITE_OK)
            fail(QString::fromUtf8(sqlite3_errmsg(connection)));
    };
    check(sqlite3_create_collation(connection, "FOLD", SQLITE_UTF8, nullptr, compareFolded));
    for (const Function& function : kFunctions)
        check(sqlite3_create_function(connection, function.name, function.arguments,
                                      SQLITE_UTF8 | SQLITE_INNOCUOUS | function.flags, nullptr, function.body,
                                      nullptr, nullptr));
}

} // namespace server
