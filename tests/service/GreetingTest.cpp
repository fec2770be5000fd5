#include "protocol/Password.h"
#include "server/frame/Dispatcher.h"
#include "server/service/Certificate.h"
#include "service/Served.h"
#include "support/wire/StalledDesk.h"

#include <QTemporaryDir>

#include <gmock/gmock.h>

using namespace server;
using testing::HasSubstr;
using namespace std::chrono_literals;

namespace {

wire::Refused refusal(const std::optional<wire::Frame>& frame) {
    const auto* refused = frame ? std::get_if<wire::Refused>(&*frame) : nullptr;
    if (!refused)
        throw std::runtime_error("the server did not refuse");
    return *refused;
}

} // namespace

TEST_F(Served, ADeskSignsOnOverTlsWithTheCertificateThatItTrusts) {
    QTemporaryDir folder;
    const MadeCertificate made = makeCertificate(folder.path(), {});
    trusted = QSslCertificate::fromPath(made.certificateFile);
    ASSERT_EQ(trusted.size(), 1);
    EXPECT_EQ(fingerprintOf(trusted.first().toDer()), made.fingerprint);
    EXPECT_EQ(QFile::permissions(made.keyFile) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());

    start({.address = QHostAddress::LocalHost,
           .certificateFile = made.certificateFile,
           .keyFile = made.keyFile});
    const auto desk = greeted();
    EXPECT_EQ(desk->socket.sslConfiguration().peerCertificate(), trusted.first());

    const wire::Answer answer =
        desk->ask(1, "LOGIN", {{"OI", "admin"}, {"PW", encodePassword(kSamplePassword)}});
    EXPECT_EQ(answer.reply.status, Status::Ok);
    EXPECT_EQ(answer.reply.fields.text("ON"), "Ruth Calloway");
    EXPECT_GE(answer.token.size(), 16);
    EXPECT_EQ(desk->send("GETLOCS").status, Status::Ok);
    EXPECT_THAT(log().toStdString(), HasSubstr("admin signed on from 127.0.0.1"));
    EXPECT_THAT(log().toStdString(), testing::Not(HasSubstr("sample")));

    // A desk that trusts another certificate does not get through.
    QTemporaryDir other;
    RawDesk stranger(url(), QSslCertificate::fromPath(makeCertificate(other.path(), {}).certificateFile));
    EXPECT_FALSE(stranger.open(std::chrono::seconds(3)));
}

TEST_F(Served, ADeskOfAnotherVersionIsToldTheServersVersion) {
    start();
    RawDesk desk(url());
    ASSERT_TRUE(desk.open());
    desk.send(wire::Hello{.version = wire::kVersion + 1, .desk = desk.desk});
    const wire::Refused refused = refusal(desk.next());
    EXPECT_EQ(refused.reason, wire::RefusalReason::OtherVersion);
    EXPECT_EQ(refused.version, wire::kVersion);
    EXPECT_TRUE(desk.closed());
}

TEST_F(Served, AFullServerSaysSo) {
    ServiceSettings settings = plainSettings();
    settings.mostConnections = 2;
    start(settings);
    const auto first = greeted();
    const auto second = greeted();

    RawDesk third(url());
    ASSERT_TRUE(third.open());
    EXPECT_EQ(refusal(third.next()).reason, wire::RefusalReason::ServerFull);
    EXPECT_TRUE(third.closed());
    EXPECT_EQ(first->send("GETLOCS").status, Status::OperationFailed); // still served, though not signed on

    second->socket.close();
    ASSERT_TRUE(second->closed());
    ASSERT_TRUE(RawDesk::waitUntil([&] { return log().contains("closed its connection"); }));
    EXPECT_NO_THROW(greeted());
}

TEST_F(Served, AFewAddressesWhoseConnectionsNeverSignOnKeepNoNewDeskOutOfAFullServer) {
    ServiceSettings settings = plainSettings();
    settings.mostConnections = 6;
    start(settings);
    // Two addresses fill the server, each within its bound, with connections that greet and never sign
    // on.
    std::vector<std::unique_ptr<StalledDesk>> strangers;
    for (int n = 0; n < settings.mostConnections; ++n) {
        strangers.push_back(std::make_unique<StalledDesk>(
            url(), QByteArray(), QHostAddress(QStringLiteral("127.0.5.%1").arg(1 + n % 2))));
        strangers.back()->send(wire::Hello{.desk = server::newDeskId()});
        const auto welcome = strangers.back()->next();
        ASSERT_TRUE(welcome && std::holds_alternative<wire::Welcome>(*welcome)) << n;
    }
    const auto open = [&] {
        return std::ranges::count_if(strangers, [](const auto& stranger) { return stranger->connected(); });
    };

    // A desk of a third address comes in all the same: the oldest connection of an address that holds
    // the most gives way.
    StalledDesk desk(url(), QByteArray(), QHostAddress("127.0.5.9"));
    EXPECT_TRUE(desk.signOn("admin", library.location("MEDIA")));
    EXPECT_TRUE(RawDesk::waitUntil([&] { return open() == settings.mostConnections - 1; }));
    EXPECT_EQ(open(), settings.mostConnections - 1);
    const auto gone =
        std::ranges::find_if(strangers, [](const auto& stranger) { return !stranger->connected(); });
    EXPECT_LT(gone - strangers.begin(), 2) << "the oldest of its address goes";

    // One more of an address that already holds as many as any other takes nobody's place.
    StalledDesk more(url(), QByteArray(), QHostAddress("127.0.5.1"));
    more.send(wire::Hello{.desk = server::newDeskId()});
    EXPECT_EQ(refusal(more.next()).reason, wire::RefusalReason::ServerFull);
    EXPECT_EQ(open(), settings.mostConnections - 1);
    EXPECT_EQ(
        log().count("the server is full, and its address holds the most connections that have not signed on"),
        1)
        << log().toStdString();
}

TEST_F(Served, WhatNoDeskSendsClosesTheConnection) {
    ServiceSettings settings = plainSettings();
    settings.helloWithin = std::chrono::seconds(1);
    start(settings);
    const auto request = wire::encode(wire::Request{.id = 1, .code = "GETLOCS"});
    const auto greet = [](RawDesk& desk) {
        desk.send(wire::Hello{.desk = desk.desk});
        desk.next();
    };
    // Each with the reason that the log gives, where the connection is closed by the service itself.
    // Whether the desk is told why in a `Refused` frame before the connection closes.
    const std::tuple<const char*, const char*, bool, std::function<void(RawDesk&)>> cases[] = {
        {"bytes that are no frame", "it sent a frame that cannot be read", true,
         [](RawDesk& desk) { desk.sendBytes("\x04garbage"); }},
        {"a request before the greeting", "it did not begin with a greeting", true,
         [&](RawDesk& desk) { desk.sendBytes(request); }},
        {"a greeting without a desk", "its greeting names no desk", true,
         [](RawDesk& desk) { desk.send(wire::Hello{.desk = "short"}); }},
        {"a frame that only the server sends", "it sent a frame that only a server sends", true,
         [&](RawDesk& desk) {
             greet(desk);
             desk.send(wire::Welcome{});
         }},
        {"text", "it sent text", true,
         [&](RawDesk& desk) {
             greet(desk);
             desk.socket.sendTextMessage("LOGIN");
         }},
        {"a request beyond the largest", nullptr, false,
         [&](RawDesk& desk) {
             greet(desk);
             desk.send(wire::Request{
                 .id = 1, .code = "LOGIN", .fields = {{"OI", QString(wire::kMostRequestBytes, u'x')}}});
         }},
        {"nothing at all", "it had not greeted within 1 s", false, [](RawDesk&) {}},
    };
    for (const auto& [what, reason, refused, send] : cases) {
        SCOPED_TRACE(what);
        RawDesk desk(url());
        ASSERT_TRUE(desk.open());
        send(desk);
        bool toldWhy = false;
        while (const auto frame = desk.next(std::chrono::seconds(8)))
            toldWhy = toldWhy || std::holds_alternative<wire::Refused>(*frame);
        EXPECT_TRUE(desk.closed(std::chrono::seconds(8)));
        EXPECT_EQ(toldWhy, refused);
        if (reason) {
            EXPECT_TRUE(log().contains(reason));
        }
    }
    // The server goes on serving.
    EXPECT_EQ(greeted()->send("GETLOCS").status, Status::OperationFailed);
}

/// A desk masks every frame that it sends, as the WebSocket asks of every client: a server closes a
/// connection with a frame that is not, whatever the frame, before it answers it.
TEST_F(Served, AFrameWithoutAMaskIsRefusedAndClosesTheConnection) {
    const QTemporaryDir folder;
    const MadeCertificate made = makeCertificate(folder.path(), {});
    const auto hello = [] { return wire::encode(wire::Hello{.desk = server::newDeskId()}); };
    const auto signOn = wire::encode(
        wire::Request{.id = 1,
                      .code = "LOGIN",
                      .fields = {{"OI", "admin"}, {"PW", encodePassword(QStringLiteral("sample"))}}});
    const std::tuple<const char*, std::function<void(StalledDesk&)>> cases[] = {
        {"a greeting", [&](StalledDesk& desk) { desk.sendFrame(StalledDesk::kBinary, hello(), false); }},
        {"a sign-on after a greeting",
         [&](StalledDesk& desk) {
             desk.sendFrame(StalledDesk::kBinary, hello());
             ASSERT_TRUE(desk.next().has_value());
             desk.sendFrame(StalledDesk::kBinary, signOn, false);
         }},
        {"a ping after a greeting",
         [&](StalledDesk& desk) {
             desk.sendFrame(StalledDesk::kBinary, hello());
             ASSERT_TRUE(desk.next().has_value());
             desk.sendFrame(StalledDesk::kPing, "are you there", false);
             desk.sendFrame(StalledDesk::kBinary, signOn);
         }},
    };
    for (const bool overTls : {false, true}) {
        SCOPED_TRACE(overTls ? "over TLS" : "plain");
        if (overTls)
            start({.address = QHostAddress::LocalHost,
                   .certificateFile = made.certificateFile,
                   .keyFile = made.keyFile});
        else
            start();
        for (const auto& [what, send] : cases) {
            SCOPED_TRACE(what);
            StalledDesk desk(url());
            ASSERT_TRUE(desk.handshaken());
            send(desk);
            EXPECT_EQ(refusal(desk.next()).reason, wire::RefusalReason::Malformed);
            EXPECT_FALSE(desk.next().has_value()) << "nothing more, and the connection closes";
            EXPECT_FALSE(desk.connected());
        }
    }
    EXPECT_EQ(log().count("closed: it sent a frame without a mask"), 2 * std::size(cases));
    EXPECT_FALSE(log().contains("signed on"));

    // Masked, the same frames pass, however finely the line cuts them.
    StalledDesk desk(url());
    const QByteArray frames = StalledDesk::frame(StalledDesk::kBinary, hello()) +
                              StalledDesk::frame(StalledDesk::kPing, "are you there") +
                              StalledDesk::frame(StalledDesk::kBinary, signOn);
    for (const char byte : frames) {
        desk.sendBytes(QByteArray(1, byte));
        RawDesk::waitUntil([] { return false; }, 1ms);
    }
    const auto welcome = desk.next();
    EXPECT_TRUE(welcome && std::holds_alternative<wire::Welcome>(*welcome));
    const auto answer = desk.next();
    const auto* signedOn = answer ? std::get_if<wire::Answer>(&*answer) : nullptr;
    ASSERT_NE(signedOn, nullptr);
    EXPECT_EQ(signedOn->reply.status, Status::Ok);
}

TEST_F(Served, WhatABusyOrStrangePeerDoesClosesItsConnection) {
    library.addLongTitles();
    ServiceSettings settings = plainSettings();
    settings.idle = 2s;
    settings.silent = 2s;
    settings.mostUnsent = 4 << 20;
    start(settings);
    const int deskId = library.location("MEDIA");
    using Peer = std::shared_ptr<void>;
    const std::tuple<const char*, const char*, std::function<Peer()>> cases[] = {
        {"more requests waiting than a desk ever sends", "it sent too many requests at once",
         [&] {
             auto desk = greeted();
             desk->signOn("desk", deskId);
             for (int n = 0; n < settings.mostWaiting + 2; ++n)
                 desk->send(wire::Request{
                     .id = ++desk->lastId, .code = "BOOKDAY", .fields = {{"DATE", "2025-03-12"}}});
             return Peer(std::move(desk));
         }},
        {"nothing asked for longer than the idle time", "it has been idle",
         [&] {
             auto desk = greeted();
             desk->signOn("desk");
             return Peer(std::move(desk));
         }},
        {"no answer to the server's pings", "it stopped answering",
         [&] {
             auto desk = std::make_shared<StalledDesk>(url());
             desk->send(wire::Hello{.desk = server::newDeskId()});
             return Peer(desk);
         }},
        {"more answers left unread than one desk may leave", "it leaves its answers unread",
         [&] {
             auto desk = std::make_shared<StalledDesk>(url());
             if (!desk->signOn("admin", deskId))
                 throw std::runtime_error("the desk could not sign on");
             desk->stopReading();
             for (int n = 0; n < 6; ++n)
                 desk->send(wire::Request{
                     .id = ++desk->lastId, .code = "BIBSRCH", .fields = {{"TXT", "Long?"}, {"IDX", 0}}});
             return Peer(desk);
         }},
    };
    for (const auto& [what, reason, act] : cases) {
        SCOPED_TRACE(what);
        const Peer peer = act();
        // Well beyond the bounds set here: long searches beside a full run of the tests take their time.
        EXPECT_TRUE(RawDesk::waitUntil([&] { return log().contains(reason); }, 30s));
    }

    // A web page's WebSocket carries an Origin, and is refused at the handshake.
    StalledDesk page(url(), "Origin: http://example.org\r\n");
    EXPECT_FALSE(page.handshaken()) << page.handshake().toStdString();
    EXPECT_TRUE(StalledDesk(url()).handshaken()) << "the same without it";
}

TEST_F(Served, AnAnswerTooLargeToSendIsRefusedInWordsAndTheDeskGoesOn) {
    library.addLongTitles();
    ServiceSettings settings = plainSettings();
    settings.mostUnsent = 1 << 20;
    start(settings);
    const auto desk = greeted();
    desk->signOn("admin", library.location("MEDIA"));
    // Asked twice, it is refused twice, and never sent: the connection stays.
    for (int time = 0; time < 2; ++time) {
        const Reply found = desk->send("BIBSRCH", {{"TXT", "Long?"}, {"IDX", 0}});
        EXPECT_EQ(found.status, Status::AnswerTooLarge);
        EXPECT_THAT(found.fields.text("LIBMSG").toStdString(), testing::HasSubstr("Ask for less"));
    }
    EXPECT_EQ(desk->send("GETLOCS").status, Status::Ok);
    EXPECT_FALSE(log().contains("it leaves its answers unread"));
}

TEST_F(Served, ADeskOverIpv6IsLoggedWithItsAddressApartFromItsPort) {
    ServiceSettings settings = plainSettings();
    settings.address = QHostAddress::LocalHostIPv6;
    start(settings);
    const auto desk = greeted();
    desk->signOn();
    const QString port = QString::number(desk->socket.localPort());
    EXPECT_THAT(log().toStdString(), HasSubstr(("[::1]:" + port + " connected").toStdString()));
    EXPECT_THAT(log().toStdString(), HasSubstr(("admin signed on from [::1]:" + port).toStdString()));
}
