// The real `quorvel-library serve`, ended as systemd ends it.

#include "support/wire/ServeProcess.h"

#include "protocol/Password.h"
#include "support/library/TestLibrary.h"
#include "support/wire/RawDesk.h"

#include <QDir>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <unistd.h>

using namespace std::chrono_literals;
using testing::HasSubstr;
using testing::Not;

namespace {

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(ServeProcess, SigtermKeepsEveryAcknowledgedSave) {
    TestLibrary library;
    const Message booking = library.bookingRequest({});
    const int deskId = library.location("MEDIA");
    const auto count = [&] { return library.db().one<int>("SELECT count(*) FROM booking"); };
    const int before = count();

    std::vector<std::unique_ptr<RawDesk>> desks;
    int acknowledged = 0;
    std::vector<std::pair<RawDesk*, quint64>> unanswered;
    {
        ServeProcess server(ServeProcess::besideThisProgram("quorvel-library"));
        for (int n = 0; n < 4; ++n) {
            desks.push_back(std::make_unique<RawDesk>(server.url()));
            ASSERT_TRUE(desks.back()->hello());
            desks.back()->signOn("admin", deskId);
        }
        for (int round = 0; round < 5; ++round) {
            const bool last = round == 4;
            for (auto& desk : desks)
                desk->send(wire::Request{.id = ++desk->lastId, .code = "NEWBK", .fields = booking});
            if (last)
                server.terminate(); // while the last round is being saved
            for (auto& desk : desks) {
                const auto answer = desk->next(last ? 15s : RawDesk::kWait);
                const auto* saved = answer ? std::get_if<wire::Answer>(&*answer) : nullptr;
                if (saved && saved->reply.status == Status::Ok)
                    ++acknowledged;
                else if (last)
                    unanswered.emplace_back(desk.get(), desk->lastId);
                else
                    FAIL() << "a save before the end failed";
            }
        }
        EXPECT_EQ(server.ended(), EXIT_SUCCESS) << server.log().toStdString();
        const std::string log = server.log().toStdString();
        EXPECT_THAT(log, testing::HasSubstr("stopped"));
    }
    EXPECT_GE(acknowledged, 16);
    const int saved = count();
    EXPECT_GE(saved, before + acknowledged);
    EXPECT_LE(saved, before + 20);

    // What was not answered is answered by the next server from the record, or runs there once.
    ServeProcess next(ServeProcess::besideThisProgram("quorvel-library"));
    for (const auto& [desk, id] : unanswered) {
        RawDesk again(next.url());
        again.desk = desk->desk;
        again.lastId = id;
        ASSERT_TRUE(again.hello());
        again.signOn("admin", deskId);
        EXPECT_EQ(again.ask(id, "NEWBK", booking).reply.status, Status::Ok);
    }
    EXPECT_EQ(count(), before + 20);
}

TEST(ServeProcess, ALibraryThatCanOnlyBeReadIsServedForReadingAndSaysSo) {
    QTemporaryDir folder;
    QFile::setPermissions(folder.path(),
                          QFile::permissions(folder.path()) | QFile::ExeOther | QFile::ReadOther);
    const QString libraryFolder = folder.filePath("library");
    const QString path = libraryFolder + "/library.db";
    QDir(folder.path()).mkdir("library");
    TestLibrary library;
    const int deskId = library.location("MEDIA");
    ASSERT_TRUE(QFile::copy(library.path(), path));
    qputenv("QUORVEL_LIBRARY", QFile::encodeName(path));

    // Where the tests run as root, which may write any file, the server runs as the account nobody.
    QString program = ServeProcess::besideThisProgram("quorvel-library");
    const QString copy = folder.filePath("quorvel-library");
    const auto servingAs = [&](int account) {
        const QString name = folder.filePath(QStringLiteral("serve-as-%1").arg(account));
        QFile script(name);
        if (!script.open(QIODevice::WriteOnly))
            throw std::runtime_error("the script cannot be written");
        script.write(
            QStringLiteral("#!/bin/sh\nexec setpriv --reuid=%1 --regid=%1 --clear-groups '%2' \"$@\"\n")
                .arg(account)
                .arg(copy)
                .toUtf8());
        script.close();
        QFile::setPermissions(name, QFile::ReadOwner | QFile::ExeOwner);
        return name;
    };
    if (::geteuid() == 0) {
        ASSERT_TRUE(QFile::copy(program, copy));
        program = servingAs(65534);
    }

    // A save made while the library could still be written, whose answer the desk never had.
    const QByteArray deskBytes(wire::kDeskIdBytes, '\x5a');
    constexpr quint64 kSavedId = 40;
    {
        ServeProcess server(ServeProcess::besideThisProgram("quorvel-library"));
        RawDesk desk(server.url());
        desk.desk = deskBytes;
        ASSERT_TRUE(desk.hello());
        desk.signOn("admin", deskId);
        ASSERT_EQ(desk.ask(kSavedId, "NEWBK", library.bookingRequest({.room = "M110"})).reply.status,
                  Status::Ok);
        server.terminate();
        ASSERT_EQ(server.ended(), EXIT_SUCCESS);
    }
    // With the journal's folder writable, and without.
    for (const QFile::Permissions folderRights : {QFile::Permissions(0x7777), QFile::Permissions(0x5555)}) {
        QFile::setPermissions(path, QFile::Permissions(0x4444));
        QFile::setPermissions(libraryFolder, folderRights);
        const QByteArray before = bytesOf(path);
        {
            ServeProcess server(program);
            RawDesk desk(server.url());
            desk.desk = deskBytes;
            desk.lastId = kSavedId;
            ASSERT_TRUE(desk.hello());
            const wire::Answer signedOn = desk.ask(
                ++desk.lastId, "LOGIN", {{"OI", "admin"}, {"PW", encodePassword(QStringLiteral("sample"))}});
            EXPECT_EQ(signedOn.reply.status, Status::Ok);
            EXPECT_THAT(signedOn.reply.fields.text("LIBMSG").toStdString(),
                        HasSubstr("This account can only read the library"));
            EXPECT_EQ(desk.send("SLL", {{"LOC", deskId}}).status, Status::Ok);
            EXPECT_EQ(desk.send("GETLOCS").status, Status::Ok);
            for (const auto& [code, fields] :
                 {std::pair<std::string, Message>{"NEWBK", library.bookingRequest({})},
                  std::pair<std::string, Message>{"ADDOP", {{"PID", 1}, {"PSTS", "Y"}}},
                  std::pair<std::string, Message>{"CHGPW",
                                                  {{"PW", encodePassword(QStringLiteral("sample"))},
                                                   {"NPW", encodePassword(QStringLiteral("other"))}}}}) {
                const Reply saved = desk.send(code, fields);
                EXPECT_EQ(saved.status, Status::OperationFailed) << code;
                EXPECT_THAT(saved.fields.text("LIBMSG").toStdString(),
                            HasSubstr("This account can only read the library"))
                    << code;
            }
            // The save that was made is settled from its record, as a read; of one that never came the
            // server cannot tell, since it cannot record it as not done, and it says why in the same
            // words.
            const wire::Settled saved = desk.settle(kSavedId, "NEWBK");
            EXPECT_EQ(saved.outcome, Settlement::Outcome::Done);
            EXPECT_EQ(saved.reply.rows("BOOKID").size(), 1);
            const wire::Settled neverCame = desk.settle(kSavedId + 1000, "NEWBK");
            EXPECT_EQ(neverCame.outcome, Settlement::Outcome::CannotTell);
            EXPECT_THAT(neverCame.reply.fields.text("LIBMSG").toStdString(),
                        HasSubstr("This account can only read the library"));
            // The monitor's round reports what is amiss and gives up or assigns nothing.
            EXPECT_EQ(desk.send("GECN", {{"LOC", deskId}, {"DHRS", 24}, {"RHRS", 24}, {"PHRS", 24}}).status,
                      Status::Ok);
            server.terminate();
            EXPECT_EQ(server.ended(), EXIT_SUCCESS);
            const std::string log = server.log().toStdString();
            EXPECT_THAT(log, HasSubstr("for reading only"));
            EXPECT_THAT(log, Not(HasSubstr("readonly")));
            EXPECT_THAT(log, Not(HasSubstr("cannot be copied")));
        }
        EXPECT_TRUE(bytesOf(path) == before);
        EXPECT_EQ(QFile::permissions(path) & QFile::Permissions(0x7077), QFile::Permissions(0x4044));
        QFile::setPermissions(libraryFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    }

    // The journal files that the account left, its own and read-only, keep the library's owner from
    // writing: it is told so in the same way, not with SQLite's words.
    if (::geteuid() != 0)
        return;
    constexpr int kOwner = 65533;
    ASSERT_TRUE(QFile::exists(path + "-shm"));
    ASSERT_EQ(::chown(QFile::encodeName(libraryFolder).constData(), kOwner, kOwner), 0);
    ASSERT_EQ(::chown(QFile::encodeName(path).constData(), kOwner, kOwner), 0);
    ServeProcess server(servingAs(kOwner));
    RawDesk desk(server.url());
    ASSERT_TRUE(desk.hello());
    const wire::Answer signedOn =
        desk.ask(++desk.lastId, "LOGIN", {{"OI", "admin"}, {"PW", encodePassword(QStringLiteral("sample"))}});
    EXPECT_EQ(signedOn.reply.status, Status::Ok);
    EXPECT_THAT(signedOn.reply.fields.text("LIBMSG").toStdString(), HasSubstr("belong to another account"));
    EXPECT_EQ(desk.send("SLL", {{"LOC", deskId}}).status, Status::Ok);
    const Reply saved = desk.send("NEWBK", library.bookingRequest({}));
    EXPECT_EQ(saved.status, Status::OperationFailed);
    EXPECT_THAT(saved.fields.text("LIBMSG").toStdString(), HasSubstr("can remove them"));
    server.terminate();
    EXPECT_EQ(server.ended(), EXIT_SUCCESS);
    EXPECT_THAT(server.log().toStdString(), Not(HasSubstr("readonly")));
}
