// Desks that wait for nothing but their own requests.

#include "server/service/Certificate.h"
#include "server/store/LibraryFile.h"
#include "service/Served.h"

#include <QElapsedTimer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <gmock/gmock.h>

using namespace server;
using namespace std::chrono_literals;

namespace {

/// How long one desk's answer may take while others misbehave. A plain read takes about a millisecond.
constexpr auto kPromptly = 1000ms;

/// A peer that opens a WebSocket by hand and stops in the middle of its first frame, so the server
/// has half a request that never ends.
class StalledPeer {
public:
    explicit StalledPeer(const QString& where) {
        const QString host = where.section(u':', 0, -2);
        m_socket.connectToHost(host, where.section(u':', -1).toUShort());
        m_socket.waitForConnected(5000);
        m_socket.write("GET / HTTP/1.1\r\nHost: " + where.toLatin1() +
                       "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                       "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n");
        m_socket.flush();
    }

    /// Sends the head of a binary frame of 1000 bytes and 10 of them.
    void startFrame() {
        QByteArray head("\x82\xFE\x03\xE8", 4); // final, binary; masked, 16-bit length 1000
        head += QByteArray(4, '\x00');          // the mask
        m_socket.write(head + QByteArray(10, 'x'));
        m_socket.flush();
    }

    bool closedByServer() const { return m_socket.state() == QAbstractSocket::UnconnectedState; }

    QTcpSocket m_socket;
};

} // namespace

TEST_F(Served, StalledPeersDelayNoOtherDeskAndAreClosed) {
    ServiceSettings settings = plainSettings();
    settings.silent = 2s;
    settings.helloWithin = 2s;
    start(settings);

    StalledPeer handshakeOnly(service->where());
    StalledPeer halfFrame(service->where());
    ASSERT_TRUE(RawDesk::waitUntil([&] { return halfFrame.m_socket.bytesAvailable() > 0; }));
    halfFrame.startFrame();

    const auto desk = greeted();
    desk->signOn("desk", library.location("MEDIA"));
    for (int n = 0; n < 20; ++n) {
        QElapsedTimer clock;
        clock.start();
        EXPECT_EQ(desk->send("BOOKDAY", {{"DATE", "2025-03-12"}}).status, Status::Ok);
        EXPECT_LT(clock.elapsed(), kPromptly.count()) << n;
    }
    EXPECT_TRUE(
        RawDesk::waitUntil([&] { return handshakeOnly.closedByServer() && halfFrame.closedByServer(); }));
    EXPECT_EQ(desk->send("GETLOCS").status, Status::Ok) << "the desk that talks stays";
}

TEST_F(Served, ReadsRunBesideAWriteThatWaitsAndWritesRunInTurn) {
    start();
    const int deskId = library.location("MEDIA");
    const auto writer = greeted();
    const auto reader = greeted();
    writer->signOn("admin", deskId);
    reader->signOn("desk", deskId);
    const int before = bookings();

    // Another holder of the write lock keeps the service's write waiting.
    openLibrary(library.path())->write([&] {
        writer->send(
            wire::Request{.id = ++writer->lastId, .code = "NEWBK", .fields = library.bookingRequest({})});
        for (int n = 0; n < 10; ++n) {
            QElapsedTimer clock;
            clock.start();
            EXPECT_EQ(reader->send("BOOKDAY", {{"DATE", "2025-03-12"}}).status, Status::Ok);
            EXPECT_LT(clock.elapsed(), kPromptly.count()) << n;
        }
    });
    const auto answer = writer->next();
    ASSERT_TRUE(answer && std::holds_alternative<wire::Answer>(*answer));
    EXPECT_EQ(std::get<wire::Answer>(*answer).reply.status, Status::Ok);

    // Eight desks save at once; each waits its turn and none runs into a lock that another holds.
    std::vector<std::unique_ptr<RawDesk>> desks;
    for (int n = 0; n < 8; ++n) {
        desks.push_back(greeted());
        desks.back()->signOn("admin", deskId);
    }
    for (int round = 0; round < 3; ++round) {
        for (auto& desk : desks)
            desk->send(
                wire::Request{.id = ++desk->lastId, .code = "NEWBK", .fields = library.bookingRequest({})});
        for (auto& desk : desks) {
            const auto saved = desk->next();
            ASSERT_TRUE(saved && std::holds_alternative<wire::Answer>(*saved));
            EXPECT_EQ(std::get<wire::Answer>(*saved).reply.status, Status::Ok);
        }
    }
    EXPECT_EQ(bookings(), before + 1 + 8 * 3);
}

TEST_F(Served, SignOnAndRightsAreTheServersToCheck) {
    ServiceSettings settings = plainSettings();
    settings.signOnFailures = 3;
    start(settings);
    const auto desk = greeted();
    EXPECT_EQ(desk->send("GETLOCS").status, Status::OperationFailed) << "before sign-on";
    desk->signOn("viewer", library.location("MEDIA"));
    EXPECT_EQ(desk->send("NEWBK", library.bookingRequest({})).status, Status::OperationFailed)
        << "without the right";

    // An id that no other test signs on with, as the count per account lasts as long as the process.
    const auto wrong = [&] {
        return desk->send("LOGIN", {{"OI", "guesser"}, {"PW", "wrong-secret"}}).status;
    };
    for (int n = 0; n < 3; ++n)
        EXPECT_EQ(wrong(), Status::NothingFound);
    // The address must now wait, even with the right password, on every connection.
    const auto other = greeted();
    EXPECT_THROW(other->signOn("admin"), std::runtime_error);
    EXPECT_EQ(other->send("GETLOCS").status, Status::OperationFailed);

    const std::string logged = log().toStdString();
    EXPECT_THAT(logged, testing::HasSubstr("sign-on of guesser from 127.0.0.1"));
    EXPECT_THAT(logged, testing::HasSubstr("sign-on of admin from 127.0.0.1"));
    EXPECT_THAT(logged, testing::HasSubstr("too many failed sign-ons"));
    EXPECT_THAT(logged, testing::Not(testing::HasSubstr("wrong-secret")));
}

TEST_F(Served, PeersThatNeverFinishTlsKeepNoDeskOut) {
    QTemporaryDir folder;
    const MadeCertificate made = makeCertificate(folder.path(), {});
    trusted = QSslCertificate::fromPath(made.certificateFile);
    start({.address = QHostAddress::LocalHost,
           .certificateFile = made.certificateFile,
           .keyFile = made.keyFile,
           .helloWithin = 2s});

    // More than a listener keeps waiting: some go away before TLS, the others never begin it. The
    // service runs on this thread, so the sockets connect while events are handled.
    const quint16 port = service->where().section(u':', -1).toUShort();
    const auto connected = [&](int count) {
        std::vector<std::unique_ptr<QTcpSocket>> sockets;
        for (int n = 0; n < count; ++n) {
            sockets.push_back(std::make_unique<QTcpSocket>());
            sockets.back()->connectToHost(QHostAddress::LocalHost, port);
        }
        EXPECT_TRUE(RawDesk::waitUntil([&] {
            return std::all_of(sockets.begin(), sockets.end(), [](const auto& socket) {
                return socket->state() == QAbstractSocket::ConnectedState;
            });
        }));
        return sockets;
    };
    for (const auto& socket : connected(40))
        socket->abort();
    const auto silent = connected(40);

    const auto desk = greeted();
    desk->signOn("desk", library.location("MEDIA"));
    EXPECT_EQ(desk->send("GETLOCS").status, Status::Ok);
    EXPECT_TRUE(RawDesk::waitUntil([&] {
        return std::all_of(silent.begin(), silent.end(), [](const auto& socket) {
            return socket->state() == QAbstractSocket::UnconnectedState;
        });
    })) << "the silent ones are closed in time";
}
