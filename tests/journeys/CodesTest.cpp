// The windows and the server must speak of the same transactions. Codes are written out whole, so the
// sources tell.

#include "clientlib/Writes.h"
#include "server/frame/Routes.h"
#include "support/Files.h"
#include "support/Testing.h"

#include <QDirIterator>
#include <QRegularExpression>

namespace {

/// The C++ of all but the server, without its comments.
QString windowSources() {
    QString text;
    QDirIterator files(SOURCE_FOLDER, {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext())
        if (const QString path = files.next(); !path.startsWith(SOURCE_FOLDER "/server/"))
            text += readFile(path);
    return text.remove(QRegularExpression(R"((?<=\s)//.*)"));
}

QSet<QString> matches(const QString& text, const char* pattern) {
    QSet<QString> found;
    for (const QRegularExpressionMatch& match : QRegularExpression(pattern).globalMatch(text))
        found << match.captured(1);
    return found;
}

QSet<QString> handledCodes() {
    QSet<QString> codes;
    for (const auto& [code, route] : server::libraryRoutes().table())
        codes << QString::fromStdString(code);
    return codes;
}

TEST(Codes, EveryHandlerHasASender) {
    EXPECT_THAT(handledCodes() - matches(windowSources(), R"~("(\w+)")~"), testing::IsEmpty());
}

/// A code that is misspelt leaves its handler without a sender, and its sender without a handler. Codes
/// stand in calls and in tables of requests: a table's code is known by the shape of its name.
TEST(Codes, EveryCodeThatAWindowSendsHasAHandler) {
    const QString windows = windowSources();
    const auto sentAtOnce = matches(windows, R"~(\b(?:[Ss]end\w*|exchange)\(\s*(?:\*this, )?"(\w+)")~");
    const auto ofTables = matches(windows, R"~("((?:GET|NEW|UPD|REM|VAL|DEL)[A-Z0-9]+)")~");
    const auto ofAdministration = matches(windows, R"~("((?:Lst|Get|Add|Upd|Del)[A-Z]\w+)")~");
    for (const auto& [codes, example] : {std::pair(sentAtOnce, "LOGIN"), std::pair(ofTables, "REMEQIP"),
                                         std::pair(ofAdministration, "LstMSRmTyp")})
        ASSERT_TRUE(codes.contains(example)) << example;
    EXPECT_THAT((sentAtOnce + ofTables + ofAdministration) - handledCodes(), testing::IsEmpty());
}

/// The desk holds back a write made before it knew what an earlier one did, and tells the clerk what
/// became of each in words: it must know every write by its code, and no read as one.
TEST(Codes, TheDeskKnowsEveryWriteAndNoRead) {
    QStringList wrong;
    for (const auto& [code, route] : server::libraryRoutes().table())
        if (isWrite(code) !=
            (route.kind == server::Route::Kind::Write || route.kind == server::Route::Kind::Turns))
            wrong << QString::fromStdString(code);
    EXPECT_THAT(wrong, testing::IsEmpty());
    const QStringList named = writeCodes();
    EXPECT_THAT(QSet(named.begin(), named.end()) - handledCodes(), testing::IsEmpty());
}

} // namespace
