#include "support/library/TestLibrary.h"

#include <QFile>
#include <QScopeGuard>

#include <gmock/gmock.h>
#include <sys/resource.h>

#include <csignal>

using namespace server;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

void addNoteType(Call& call) {
    call.reply.add("ID", call.db.insert("room_note_type", {{"name", call.name("NAME")}}));
}

/// A dispatcher with handlers of the test's own.
class Frame : public testing::Test {
protected:
    Frame() {
        dispatcher.session = {.operatorId = 1,
                              .operatorCode = "tester",
                              .deskId = library.location("MEDIA"),
                              .rights = Right::AddRoom};
        routes.write("ADD", Right::AddRoom | Right::UpdateRoom, addNoteType);
    }

    Status add(const QString& name) { return dispatcher.send("ADD", {{"NAME", name}}).status; }
    /// Asks on a new connection, which sees only what is committed.
    bool isStored(const QString& name) {
        return openLibrary(library.path())->exists("SELECT 1 FROM room_note_type WHERE name = ?", name);
    }

    TestLibrary library;
    Routes routes;
    std::string log;
    Dispatcher dispatcher{library.db(), [this](const QString& line) { log += line.toStdString(); }, routes};
};

} // namespace

TEST_F(Frame, ARefusalChangesNothingAndKeepsItsReply) {
    routes.write("REFUSE", kAnyOperator, [](Call& call) {
        addNoteType(call);
        call.replyRows("LOC", "SELECT id LOC, name LNA FROM location WHERE code = 'SCI'");
        refuse(Status::RoomBooked, {{"WHY", "taken"}});
    });
    const Reply reply = dispatcher.send("REFUSE", {{"NAME", "Lighting"}});

    EXPECT_EQ(reply.status, Status::RoomBooked);
    EXPECT_EQ(reply.fields.text("WHY"), "taken");
    EXPECT_THAT(reply.rows("LOC"),
                ElementsAre(Message{{"LOC", library.location("SCI")}, {"LNA", "Science Library"}}));
    EXPECT_FALSE(isStored("Lighting"));

    EXPECT_EQ(add("Lighting"), Status::Ok);
    EXPECT_TRUE(isStored("Lighting"));
}

// A failure answers its status, and the clerk's words where it has some; its reason goes to the log.
TEST_F(Frame, FailuresAnswerTheirStatusAndTheClerksWordsAndAreLogged) {
    routes.write("UNKNOWN-ID", kAnyOperator, [](Call& call) {
        addNoteType(call);
        call.id("LOC", "location");
    });
    routes.write("NO-RIGHT", Right::DeleteRoom | Right::Security, addNoteType);
    routes.read("NO-LOCK", addNoteType);
    routes.write("DANGLING", kAnyOperator, [](Call& call) {
        addNoteType(call);
        call.db.insert("patron_fee", {{"patron_id", call.number("LOC")}, {"balance", 1}});
    });

    const struct {
        const char* code;
        const char* reason;
        QString words;
    } cases[] = {
        {"UNKNOWN-ID", "no location 9999",
         "What this is about is no longer in the library: another workstation may have deleted it. Nothing "
         "was done."},
        {"NO-RIGHT", "tester lacks the right",
         "You do not have the right to do this, so nothing was done. Whoever looks after the library can "
         "give it to your security profile."},
        {"NO-LOCK", "without the write lock"},
        {"DANGLING", "FOREIGN KEY"},
        {"NO-CODE", "no such transaction"},
    };
    for (const auto& [code, reason, words] : cases) {
        SCOPED_TRACE(code);
        const Reply reply = dispatcher.send(code, {{"NAME", "Lighting"}, {"LOC", 9999}});
        EXPECT_EQ(reply.status, Status::OperationFailed);
        EXPECT_EQ(reply.fields, (words.isEmpty() ? Message() : Message{{"LIBMSG", words}}));
        EXPECT_THAT(std::exchange(log, {}), HasSubstr(reason));
        EXPECT_FALSE(isStored("Lighting"));
    }
}

TEST_F(Frame, AFieldThatCannotBeReadIsNamed) {
    const Message good{{"TEXT", ""},   {"NAME", " x "}, {"COUNT", 9},
                       {"FLAG", true}, {"IDS", 1},      {"TIME", "2025-03-12 10:00:00"}};
    routes.read("READ", [](Call& call) {
        call.text("TEXT");
        call.name("NAME");
        call.number("COUNT", 1, 9);
        call.flag("FLAG");
        call.numbers("IDS");
        call.time("TIME");
        call.optionalId("ROOM");
    });
    ASSERT_EQ(dispatcher.send("READ", good).status, Status::Ok);
    EXPECT_EQ(dispatcher.send("READ", {}).fields.text("CANTREAD"), "TEXT");

    const Message bad{{"TEXT", QString(100'000, u'x')}, {"NAME", "  "},  {"COUNT", 10},
                      {"COUNT", "4294967297"},          {"FLAG", "y"},   {"IDS", "1 OR 1"},
                      {"TIME", "2025-02-30"},           {"ROOM", "none"}};
    for (const Field& field : bad.fields()) {
        const Reply reply = dispatcher.send("READ", Message{field}.append(good));
        EXPECT_EQ(reply.status, Status::MissingField) << field.tag;
        EXPECT_EQ(reply.fields.text("CANTREAD").toStdString(), field.tag);
    }
}

TEST_F(Frame, AWriteLockHeldTooLongStopsWritersButNotReaders) {
    routes.read("LIST", [](Call& call) { call.replyRows("ID", "SELECT id ID FROM room_note_type"); });
    library.db().runScript("PRAGMA busy_timeout = 1");

    openLibrary(library.path())->write([&] {
        const Reply refused = dispatcher.send("ADD", {{"NAME", "Lighting"}});
        EXPECT_EQ(refused.status, Status::OperationFailed);
        EXPECT_EQ(refused.fields.text("LIBMSG"),
                  "Another workstation or program held the library for over 10 "
                  "seconds, so nothing was done. Try again in a moment.");
        EXPECT_EQ(dispatcher.send("LIST", {}).status, Status::Ok);
    });
    EXPECT_THAT(log, HasSubstr("locked"));
    EXPECT_EQ(add("Lighting"), Status::Ok);
}

TEST_F(Frame, AWriteThatFindsNoSpaceFailsAndLosesNothing) {
    const auto longName = [](int number) { return QString::number(number) + QString(20'000, u'x'); };
    int saved = 0;
    {
        // No file of this process can grow beyond the limit, as on a disk that fills up.
        rlimit usual{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &usual), 0);
        const rlimit small{.rlim_cur = 300'000, .rlim_max = usual.rlim_max};
        const auto usualHandler = std::signal(SIGXFSZ, SIG_IGN);
        const auto restore = qScopeGuard([&] {
            setrlimit(RLIMIT_FSIZE, &usual);
            std::signal(SIGXFSZ, usualHandler);
        });
        setrlimit(RLIMIT_FSIZE, &small);

        Status status = Status::Ok;
        while (saved < 100 && (status = add(longName(saved))) == Status::Ok)
            ++saved;
        EXPECT_EQ(status, Status::OperationFailed);
    }

    ASSERT_GT(saved, 0);
    for (int number = 0; number <= saved; ++number)
        EXPECT_EQ(isStored(longName(number)), number < saved) << number;
    EXPECT_EQ(add(longName(saved)), Status::Ok);
    EXPECT_EQ(library.db().one<QString>("PRAGMA integrity_check"), "ok");
}

TEST(EmbeddedTransport, SaysWhyALibraryCannotBeOpened) {
    TestLibrary library;
    const auto problem = [](const QString& path) {
        EmbeddedTransport transport(path);
        const auto answer = transport.open();
        EXPECT_EQ(transport.send("GETLOCS", {}).status, Status::OperationFailed);
        return answer.value_or("").toStdString();
    };

    const QString other = library.path() + ".other";
    EXPECT_THAT(problem(other), HasSubstr("There is no library"));
    ASSERT_FALSE(QFile::exists(other));

    QFile text(other);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    text.write(QByteArray(4096, 'x'));
    EXPECT_THAT(problem(other), HasSubstr("not a library of these programs"));

    library.db().runScript("PRAGMA user_version = 99");
    EXPECT_THAT(problem(library.path()), HasSubstr("newer version of these programs (99, not"));
}

TEST(EmbeddedTransport, ADamagedFileIsNotOpened) {
    TestLibrary library;
    const int pageSize = library.db().one<int>("PRAGMA page_size");
    const int page = library.db().one<int>("SELECT rootpage FROM sqlite_schema WHERE name = 'operator'");
    QFile file(library.path());
    ASSERT_TRUE(file.open(QIODevice::ReadWrite | QIODevice::Unbuffered) && file.seek((page - 1) * pageSize));
    file.write(QByteArray(pageSize, '\xFF'));

    EmbeddedTransport transport(library.path());
    EXPECT_THAT(transport.open().value_or("").toStdString(), HasSubstr("is damaged, so it is not opened"));
    EXPECT_EQ(transport.send("LOGIN", {{"OI", "admin"}, {"PW", "any"}}).status, Status::OperationFailed);
}

TEST_F(Frame, TheAnswersOfDesksThatHaveEndedGoOnceTheyAreOlderThanTheyAreKept) {
    const auto answered = [&](const QString& desk, int hoursAgo) {
        library.db().insert("answered_request", {{"desk", desk},
                                                 {"request_id", 1},
                                                 {"operator_id", 1},
                                                 {"answer", QString()},
                                                 {"answered_at", libraryNow().addSecs(-3600 * hoursAgo)}});
    };
    answered("ended", 49);
    answered("yesterday", 24);
    // This desk's ids count its reads too, so its first write need not fall on any round number.
    for (int read = 0; read < 4; ++read)
        dispatcher.send("NOSUCH", {});
    EXPECT_EQ(add("Lighting"), Status::Ok);

    const auto kept = [&](const QString& desk) {
        return library.db().exists("SELECT 1 FROM answered_request WHERE desk = ?", desk);
    };
    EXPECT_FALSE(kept("ended"));
    EXPECT_TRUE(kept("yesterday"));
}
