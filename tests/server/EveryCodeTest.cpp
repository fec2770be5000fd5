// What must hold for every transaction. These walk the route table, so they cover each code that is added.

#include "protocol/Password.h"
#include "support/library/TestLibrary.h"

#include <QRegularExpression>

#include <gmock/gmock.h>

using namespace server;

namespace {

const QString kQuoteLaden = QStringLiteral("'\"; DROP TABLE patron; -- %_\\?");

const QStringList kHostileValues{"",
                                 "0",
                                 "-1",
                                 "2147483647",
                                 "-2147483648",
                                 "99999999999999999999",
                                 "twelve",
                                 kQuoteLaden,
                                 QString(QChar(0)) + QChar(0xD800),
                                 QString(60'000, u'9'),
                                 QString(1'000'000, u'x'),
                                 "0001-01-01 00:00:00",
                                 "9999-12-31 23:59:59"};

class EveryCode : public testing::Test {
protected:
    void signOn(const QString& operatorCode) {
        ASSERT_TRUE(
            dispatcher.send("LOGIN", {{"OI", operatorCode}, {"PW", encodePassword(kSamplePassword)}}).ok());
        ASSERT_TRUE(dispatcher.send("SLL", {{"LOC", library.location("MEDIA")}}).ok());
    }

    /// Sends a request and then undoes whatever it did, so that each meets the same library.
    Reply probe(const std::string& code, const Message& request) {
        const Session session = dispatcher.session;
        log.clear();
        library.db().run("BEGIN");
        Reply reply = dispatcher.send(code, request);
        library.db().run("ROLLBACK");
        dispatcher.session = session;
        return reply;
    }

    /// A request whose fields the code can all read, found by giving it each tag that it asks for. The
    /// unreadable fields of `bait`, which go along, make it name the optional tags among them too.
    Message readableRequest(const std::string& code, const Message& bait = {}) {
        const QStringList guesses{"1", toServerText(testTime(1, 10)), "N", "M", "0", "6"};
        std::map<std::string, qsizetype> guessOf;
        while (true) {
            Message request;
            for (const auto& [tag, guess] : guessOf)
                request.add(tag, tag == "ETIME" ? toServerText(testTime(1, 11)) : guesses[guess]);
            const Reply reply = probe(code, Message(request).append(bait));
            if (reply.status != Status::MissingField)
                return request;
            const auto [entry, isNew] = guessOf.try_emplace(reply.fields.text("CANTREAD").toStdString(), 0);
            if (!isNew && ++entry->second == guesses.size())
                return request;
        }
    }

    /// The request may be refused for any reason but a fault of the handler itself.
    void expectAnAnswer(const std::string& code, const Message& request, const std::string& what) {
        static const QRegularExpression fault(
            "syntax error|unrecognized token|no such (column|table|function|collation)|has no "
            "column|ambiguous|"
            "wrong number of|without the write lock|malformed JSON|std::|bad optional|::at");
        const Reply reply = probe(code, request);
        EXPECT_FALSE(log.contains(fault)) << what << ": " << log.left(400).toStdString();
        if (reply.status == Status::MissingField) {
            EXPECT_NE(reply.fields.text("CANTREAD"), "") << code << ' ' << what;
        }
    }

    /// Spoils the request one field at a time.
    void attack(const std::string& code, const Message& request) {
        expectAnAnswer(code, request, "as it asks");
        for (const Field& field : request.fields()) {
            expectAnAnswer(code, with(request, field.tag, std::nullopt), field.tag + " missing");
            expectAnAnswer(code, Message(request).add(field.tag, field.value), field.tag + " twice");
            for (const QString& value : kHostileValues)
                expectAnAnswer(code, with(request, field.tag, value),
                               field.tag + '=' + value.left(30).toStdString());
        }
    }

    static Message with(const Message& request, Tag tag, const std::optional<QString>& value) {
        Message changed;
        for (const Field& field : request.fields()) {
            if (field.tag != tag)
                changed.add(field.tag, field.value);
            else if (value)
                changed.add(tag, *value);
        }
        return changed;
    }

    TestLibrary library;
    const Routes::Table& routes = libraryRoutes().table();
    QString log;
    Dispatcher dispatcher{library.db(), [this](const QString& line) { log += line; }};
};

} // namespace

TEST_F(EveryCode, AnswersHostileFieldsWithAStatus) {
    signOn("admin");
    Message bait;
    for (const auto& [code, route] : routes) {
        const Message request = readableRequest(code);
        attack(code, request);
        for (const Field& field : request.fields())
            if (!bait.has(field.tag))
                bait.add(field.tag, kQuoteLaden);
    }
    for (const auto& [code, route] : routes) {
        const Message request = readableRequest(code, bait);
        expectAnAnswer(code, Message(request).append(bait), "with every other tag");
        if (request != readableRequest(code))
            attack(code, request);
    }
}

TEST_F(EveryCode, ThatWritesByRightIsRefusedToTheViewer) {
    signOn("viewer");
    // No privilege governs one's own password, the staff list or the monitor's round. "ADDREQP" checks
    // its right itself, since its probe is open to everyone.
    const std::set<std::string> openToAll{"CHGPW", "ADDOP", "UPDOPS", "DELOPS", "GECN", "ADDREQP"};
    for (const auto& [code, route] : routes) {
        if (route.kind != Route::Kind::Write || openToAll.contains(code))
            continue;
        const Reply reply = probe(code, {});
        EXPECT_EQ(reply.status, Status::OperationFailed) << code;
        EXPECT_TRUE(log.contains("lacks the right")) << code;
        EXPECT_TRUE(reply.fields.text("LIBMSG").startsWith("You do not have the right to do this")) << code;
    }
}

TEST_F(EveryCode, ButSignOnIsRefusedBeforeSignOn) {
    for (const auto& [code, route] : routes) {
        const Reply reply = probe(code, {});
        EXPECT_EQ(log.contains("nobody has signed on"), code != "LOGIN") << code;
        EXPECT_EQ(reply.status, code == "LOGIN" ? Status::MissingField : Status::OperationFailed) << code;
    }
}

TEST_F(EveryCode, BeforeADeskIsChosenOnlyTheAccountAndAdministrationAreAnswered) {
    ASSERT_TRUE(dispatcher.send("LOGIN", {{"OI", "admin"}, {"PW", encodePassword(kSamplePassword)}}).ok());
    // Tolvane never chooses a desk: the rights of administration come with sign-on.
    const std::set<std::string> account{"LOGIN", "CHGPW", "RLL", "SLL", "GETLOCS", "SAInit"};
    for (const auto& [code, route] : routes) {
        probe(code, {});
        const bool isAdministration = !route.anyOf.isEmpty() && route.anyOf.isWithin(kAdministration);
        EXPECT_EQ(log.contains("no desk has been chosen"), !account.contains(code) && !isAdministration)
            << code;
    }
}
