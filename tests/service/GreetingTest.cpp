#include "protocol/Password.h"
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
    EXPECT_EQ(refused.reason, wire::Refusal::OtherVersion);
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
    EXPECT_EQ(refusal(third.next()).reason, wire::Refusal::ServerFull);
    EXPECT_TRUE(third.closed());
    EXPECT_EQ(first->send("GETLOCS").status, Status::OperationFailed); // still served, though not signed on

    second->socket.close();
    ASSERT_TRUE(second->closed());
    ASSERT_TRUE(RawDesk::waitUntil([&] { return log().contains("closed its connection"); }));
    EXPECT_NO_THROW(greeted());
}

TEST_F(Served, WhatNoDeskSendsClosesTheConnection) {
    ServiceSettings settings = plainSettings();
    settings.helloWithin = std::chrono::seconds(1);
    start(settings);
    const auto request = wire::encode(wire::Request{.id = 1, .code = "GETLOCS"});
    const std::pair<const char*, std::function<void(RawDesk&)>> cases[] = {
        {"bytes that are no frame", [](RawDesk& desk) { desk.sendBytes("\x04garbage"); }},
        {"a request before the greeting", [&](RawDesk& desk) { desk.sendBytes(request); }},
        {"a greeting without a desk", [](RawDesk& desk) { desk.send(wire::Hello{.desk = "short"}); }},
        {"a frame that only the server sends",
         [](RawDesk& desk) {
             desk.send(wire::Hello{.desk = desk.desk});
             desk.next();
             desk.send(wire::Welcome{});
         }},
        {"text", [](RawDesk& desk) { desk.socket.sendTextMessage("LOGIN"); }},
        {"a frame beyond the largest request",
         [](RawDesk& desk) { desk.sendBytes(QByteArray(wire::kMostRequestBytes + 1, 'x')); }},
        {"nothing at all", [](RawDesk&) {}},
    };
    for (const auto& [what, send] : cases) {
        SCOPED_TRACE(what);
        RawDesk desk(url());
        ASSERT_TRUE(desk.open());
        send(desk);
        EXPECT_TRUE(desk.closed(std::chrono::seconds(8)));
    }
    // The server goes on serving.
    EXPECT_EQ(greeted()->send("GETLOCS").status, Status::OperationFailed);
}

TEST_F(Served, WhatABusyOrStrangePeerDoesClosesItsConnection) {
    ServiceSettings settings = plainSettings();
    settings.idle = 2s;
    start(settings);
    const Message longDay{{"DATE", "2025-03-12"}};
    const std::pair<const char*, std::function<void(RawDesk&)>> cases[] = {
        {"more requests waiting than a desk ever sends",
         [&](RawDesk& desk) {
             desk.signOn("desk", library.location("MEDIA"));
             for (int n = 0; n < settings.mostWaiting + 2; ++n)
                 desk.send(wire::Request{.id = ++desk.lastId, .code = "BOOKDAY", .fields = longDay});
         }},
        {"nothing asked for longer than the idle time", [](RawDesk& desk) { desk.signOn("desk"); }},
    };
    for (const auto& [what, act] : cases) {
        SCOPED_TRACE(what);
        const auto desk = greeted();
        act(*desk);
        EXPECT_TRUE(desk->closed(8s));
    }

    // A web page's WebSocket carries an Origin, and is refused at the handshake.
    StalledDesk page(url(), "Origin: http://example.org\r\n");
    EXPECT_FALSE(page.handshaken()) << page.handshake().toStdString();
    EXPECT_TRUE(StalledDesk(url()).handshaken()) << "the same without it";
}
