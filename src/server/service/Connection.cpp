#include "server/service/Connection.h"

#include "server/service/Service.h"
#include "server/service/ServiceLog.h"
#include "server/service/WatchedSocket.h"

#include <QPointer>

namespace server {
namespace {

/// How often a connection is looked at, and pinged.
constexpr std::chrono::seconds kCheckEvery{5};

} // namespace

Connection::Connection(QWebSocket* socket, Service& service, const Listener::Arrival& arrival)
    : m_service(service), m_socket(socket), m_address(socket->peerAddress()), m_port(socket->peerPort()),
      m_tls(arrival.tls), m_carrier(arrival.socket), m_peer(addressAndPort(m_address, m_port)),
      m_key(peerKey(m_address)) {
    m_socket->setParent(this);
    takeFramesUpTo(wire::kMostBeforeSignOnBytes);
    m_socket->setOutgoingFrameSize(wire::kMostPieceBytes);
    connect(m_socket, &QWebSocket::binaryMessageReceived, this, &Connection::received);
    connect(m_socket, &QWebSocket::textMessageReceived, this, [this] {
        if (!m_closing)
            refuseDesk(wire::RefusalReason::Malformed, "it sent text");
    });
    connect(m_socket, &QWebSocket::pong, this, [this] { m_heard = Clock::now(); });
    connect(m_socket, &QWebSocket::bytesWritten, this, &Connection::written);
    if (m_tls)
        connect(m_tls, &QSslSocket::encryptedBytesWritten, this, &Connection::written);
    connect(m_socket, &QWebSocket::disconnected, this, [this] {
        if (!m_closing)
            note(whyClosed());
        m_closing = true;
        *m_gone = true;
        m_service.ended(this);
        deleteLater();
    });
    if (WatchedSocket* watched = m_service.takeWatched(socket->peerAddress(), socket->peerPort()))
        watch(*watched);
    m_checks.setInterval(std::min<std::chrono::seconds>(kCheckEvery, m_service.settings().silent / 2));
    connect(&m_checks, &QTimer::timeout, this, &Connection::check);
    m_checks.start();
    greetBy(arrival.greetBy);
}

void Connection::greetBy(Clock::time_point deadline) {
    m_greetBy = deadline;
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    QTimer::singleShot(std::max(left, std::chrono::milliseconds(0)), Qt::PreciseTimer, this, [this] {
        // One that has closed waits only to be deleted, and may outlive the service meanwhile.
        if (m_closing)
            return;
        m_service.closeInTurn(this, [this] {
            if (!m_session && !m_closing)
                tooLateToGreet();
        });
    });
}

void Connection::tooLateToGreet() {
    m_closing = true;
    *m_gone = true;
    m_waiting.clear();
    m_service.tooLateToGreet(*this);
    // A peer that has not greeted is no desk, and waits for nothing: it is dropped at once.
    m_socket->abort();
}

void Connection::signedOn() {
    if (std::exchange(m_signedOn, true))
        return;
    m_service.signedOn(m_carrier);
    takeFramesUpTo(wire::kMostRequestBytes);
}

void Connection::takeFramesUpTo(qsizetype most) {
    // The toolkit checks a frame's length as its header comes, before it holds any of its payload.
    m_socket->setMaxAllowedIncomingMessageSize(most);
    m_socket->setMaxAllowedIncomingFrameSize(most);
}

Connection::~Connection() {
    m_socket->disconnect(this);
}

qint64 Connection::unsent() const {
    // A connection that closes holds what the desk has not taken until the desk has gone, and so it
    // counts until then. TLS takes what the WebSocket writes at once and holds it encrypted until the desk
    // reads.
    return m_socket->bytesToWrite() + (m_tls ? m_tls->encryptedBytesToWrite() : 0);
}

void Connection::send(const QByteArray& frame) {
    if (m_closing)
        return;
    m_socket->sendBinaryMessage(frame);
    bound();
}

void Connection::bound() {
    if (unsent() > m_service.settings().mostUnsent)
        drop("it leaves its answers unread");
    else
        m_service.boundUnread(this);
}

QString Connection::whyClosed() const {
    // The WebSocket closes by itself a connection whose frames break its rules, and keeps why; a peer
    // that closes gives a code and words of its own, which only tell what it meant.
    if (m_watched && !m_watched->sentClose() && m_socket->closeCode() != QWebSocketProtocol::CloseCodeNormal)
        return QStringLiteral("closed: its frames broke the WebSocket's rules (%1)")
            .arg(m_socket->closeReason());
    return QStringLiteral("closed its connection");
}

void Connection::watch(WatchedSocket& watched) {
    m_watched = &watched;
    // The toolkit answers pings and a close by itself: what it sends counts as the answers do.
    // The socket may outlive its connection for a moment.
    watched.onWritten([self = QPointer(this)] {
        if (self)
            self->bound();
    });
    watched.onBroken([self = QPointer(this)](WatchedSocket::Fault fault, const QString& why) {
        if (!self || self->m_closing)
            return;
        if (fault == WatchedSocket::Fault::Flood)
            self->drop(why); // what it has not read goes at once: it would not read a close either
        else
            self->refuseDesk(wire::RefusalReason::Malformed, why);
    });
}

void Connection::written() {
    if (unsent() == 0)
        m_service.giveBackIfQuiet();
}

void Connection::note(const QString& line) {
    m_service.logAbout(m_key, m_peer + " " + line);
}

void Connection::drop(const QString& why) {
    // One that closes already is dropped too while it holds answers.
    if (m_closing && unsent() == 0)
        return;
    m_closing = true;
    *m_gone = true;
    m_waiting.clear();
    note("closed: " + why);
    // What it holds is given up now: a desk that does not read would not take a closing frame either.
    m_socket->abort();
}

void Connection::close(QWebSocketProtocol::CloseCode code, const QString& why) {
    if (m_closing)
        return;
    m_closing = true;
    *m_gone = true;
    m_waiting.clear();
    note("closed: " + why);
    m_socket->close(code, why);
    // A peer that does not answer the close is dropped all the same.
    QTimer::singleShot(std::chrono::seconds(5), m_socket, [socket = m_socket] { socket->abort(); });
}

void Connection::refuseDesk(wire::RefusalReason reason, const QString& why) {
    m_socket->sendBinaryMessage(wire::encode(wire::Refused{.reason = reason}));
    close(QWebSocketProtocol::CloseCodeNormal, why);
}

void Connection::received(const QByteArray& bytes) {
    if (m_closing)
        return;
    m_heard = Clock::now();
    const std::optional<wire::Frame> frame = wire::decode(bytes);
    if (!frame) {
        refuseDesk(wire::RefusalReason::Malformed, "it sent a frame that cannot be read");
        return;
    }
    if (!m_session) {
        if (const auto* hello = std::get_if<wire::Hello>(&*frame))
            greet(*hello);
        else
            refuseDesk(wire::RefusalReason::Malformed, "it did not begin with a greeting");
        return;
    }
    auto* request = std::get_if<wire::Request>(&*frame);
    if (!request) {
        refuseDesk(wire::RefusalReason::Malformed, "it sent a frame that only a server sends");
        return;
    }
    if (m_service.stopping())
        return; // not acknowledged: the desk sends it again to the server that comes next
    // Those that run count as waiting too, so that reads beside each other are bounded as before.
    if (std::ssize(m_waiting) + m_session->running > m_service.settings().mostWaiting) {
        close(QWebSocketProtocol::CloseCodePolicyViolated, "it sent too many requests at once");
        return;
    }
    m_asked = m_heard;
    m_waiting.push_back(std::move(*request));
    pump();
}

void Connection::greet(const wire::Hello& hello) {
    if (hello.version != wire::kVersion) {
        m_socket->sendBinaryMessage(wire::encode(wire::Refused{.reason = wire::RefusalReason::OtherVersion}));
        close(QWebSocketProtocol::CloseCodeNormal,
              QStringLiteral("it speaks version %1, not %2").arg(hello.version).arg(wire::kVersion));
        return;
    }
    if (hello.desk.size() != wire::kDeskIdBytes) {
        refuseDesk(wire::RefusalReason::Malformed, "its greeting names no desk");
        return;
    }
    if (m_service.stopping()) {
        refuseDesk(wire::RefusalReason::ShuttingDown, "the server is stopping");
        return;
    }
    if (!hello.resume.isEmpty())
        m_session = m_service.resume(hello.desk, hello.resume);
    const bool resumed = m_session != nullptr;
    if (resumed) {
        if (Connection* before = m_session->connection; before && before != this)
            before->close(QWebSocketProtocol::CloseCodeNormal, "its desk has connected again");
        note("resumed the session of " + m_session->operatorCode);
        signedOn();
    } else {
        m_session = m_service.newSession(hello.desk, m_key);
        note("is desk " + m_session->label);
        if (!hello.resume.isEmpty())
            note("asked for a session that has ended");
    }
    m_session->connection = this;
    m_socket->sendBinaryMessage(wire::encode(wire::Welcome{
        .resumed = resumed, .horizon = wire::kAnswersKeptFor, .writes = m_session->dispatcher.writeCodes()}));
    pump();
}

void Connection::pump() {
    // In the order they came: reads go beside each other, and any other request waits until those
    // before it are answered and holds back those after it.
    while (!m_closing && m_session && !m_waiting.empty() && m_session->connection == this) {
        if (m_session->alone || (m_session->busy() && !Service::runsBeside(m_waiting.front())))
            return; // the service pumps again once a request has been answered
        if (!m_service.handOver(m_session, this, m_waiting.front()))
            return; // the service pumps again once the request may go
        m_waiting.pop_front();
    }
}

void Connection::check() {
    if (m_closing)
        return;
    const auto now = Clock::now();
    const ServiceSettings& settings = m_service.settings();
    if (now - m_heard > settings.silent)
        close(QWebSocketProtocol::CloseCodeGoingAway, "it stopped answering");
    else if (now - m_asked > settings.idle)
        close(QWebSocketProtocol::CloseCodeGoingAway, "it has been idle");
    else
        m_socket->ping();
}

} // namespace server
