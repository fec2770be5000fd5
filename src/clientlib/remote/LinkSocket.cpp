#include "clientlib/remote/LinkSocket.h"

#include "protocol/RandomBytes.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTimer>

namespace {

using namespace std::chrono_literals;

/// While a request waits, a connection that fails is made again at once, then after a pause that
/// grows up to the longest; a server that restarts is back within seconds.
constexpr std::chrono::milliseconds kFirstPause = 250ms;
constexpr std::chrono::milliseconds kLongestPause = 2s;
/// How long a connection may take to come up before the desk asks whether the server is set up
/// differently, and how long that question may take.
constexpr std::chrono::milliseconds kSetUpPatience = 2s;

QString refusedCertificate(const QString& where) {
    return QStringLiteral("The library server at %1 shows a certificate that this workstation does not "
                          "trust, so it may not be the library's server. Tell whoever looks after the "
                          "server: the certificate or fingerprint set up here does not match.")
        .arg(where);
}

QString refusal(const wire::Refused& refused, const QString& where) {
    switch (refused.reason) {
    case wire::RefusalReason::OtherVersion:
        return QStringLiteral("The library server at %1 speaks version %2 of the desks' protocol, and this "
                              "program version %3. Update the program or the server so that they match.")
            .arg(where)
            .arg(refused.version)
            .arg(wire::kVersion);
    case wire::RefusalReason::ServerFull:
        return QStringLiteral("The library server at %1 serves as many desks as it can. Try again in a "
                              "minute, or ask whoever looks after the server to allow more.")
            .arg(where);
    case wire::RefusalReason::ShuttingDown:
        return QStringLiteral("The library server at %1 is shutting down. Try again in a minute.").arg(where);
    case wire::RefusalReason::Malformed: break;
    }
    return QStringLiteral("The library server at %1 does not understand this program.").arg(where);
}

QByteArray sha256(const QSslCertificate& certificate) {
    return certificate.isNull() ? QByteArray() : certificate.digest(QCryptographicHash::Sha256);
}

} // namespace

LinkSocket::LinkSocket(const ServerAddress& address, QList<QSslCertificate> trusted,
                       std::chrono::milliseconds opening)
    : m_address(address), m_trusted(std::move(trusted)), m_opening(opening) {
    m_desk = randomBytes(wire::kDeskIdBytes);
    for (const QSslCertificate& certificate : m_trusted)
        m_accepted.append(sha256(certificate));
    if (!m_address.fingerprint.isEmpty())
        m_accepted.append(m_address.fingerprint);
}

LinkSocket::~LinkSocket() {
    drop();
    qDeleteAll(m_context.children());
}

void LinkSocket::start(Job job) {
    m_job = std::move(job);
    if (m_state == State::Ready)
        transmit();
    else if (m_state == State::Closed)
        connectNow();
}

void LinkSocket::abandon(quint64 number) {
    if (m_job && m_job->number == number) {
        m_job.reset();
        drop();
    }
}

void LinkSocket::connectNow() {
    drop();
    m_state = State::Opening;
    m_problem.clear();
    m_socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, &m_context);
    m_socket->setMaxAllowedIncomingMessageSize(static_cast<quint64>(wire::kMostAnswerBytes));
    QWebSocket* socket = m_socket;
    QObject::connect(socket, &QWebSocket::connected, &m_context, [this, socket] {
        if (socket == m_socket)
            greet();
    });
    QObject::connect(socket, &QWebSocket::binaryMessageReceived, &m_context,
                     [this, socket](const QByteArray& bytes) {
                         if (socket == m_socket)
                             receive(bytes);
                     });
    QObject::connect(socket, &QWebSocket::textMessageReceived, &m_context, [this, socket] {
        if (socket == m_socket)
            broken();
    });
    QObject::connect(socket, &QWebSocket::sslErrors, &m_context,
                     [this, socket](const QList<QSslError>& errors) {
                         if (socket == m_socket)
                             checkCertificate(errors);
                     });
    QObject::connect(socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), &m_context,
                     [this, socket](QAbstractSocket::SocketError error) {
                         if (socket == m_socket) {
                             m_error = error;
                             closed();
                         }
                     });
    QObject::connect(socket, &QWebSocket::disconnected, &m_context, [this, socket] {
        if (socket == m_socket)
            closed();
    });

    const bool plain = speaksPlainly();
    QUrl url;
    url.setScheme(plain ? "ws" : "wss");
    url.setHost(m_address.host);
    url.setPort(m_address.port);
    url.setPath("/");
    if (!plain) {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setProtocol(QSsl::TlsV1_2OrLater);
        tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
        // A pinned fingerprint trusts no authority at all: every certificate is judged by it.
        if (!m_trusted.isEmpty() || !m_address.fingerprint.isEmpty())
            tls.setCaCertificates(m_trusted);
        socket->setSslConfiguration(tls);
    }
    socket->open(url);
    // A server that speaks plainly keeps a TLS handshake waiting until it gives up on the greeting.
    QTimer::singleShot(kSetUpPatience, socket, [this, socket] {
        if (socket == m_socket && m_state == State::Opening && isSetUpDifferently())
            closed();
    });
    // A line that drops what is sent to it refuses nothing: the system only tries again, further
    // apart each time, so a server that is back may go unnoticed for half a minute. A request that
    // waits makes a new connection instead, as for one that failed. Start-up's connection alone
    // keeps its own limit.
    QTimer::singleShot(m_opening, socket, [this, socket] {
        if (socket == m_socket && m_state == State::Opening && m_job && m_job->request)
            closed();
    });
}

bool LinkSocket::speaksPlainly() const {
    return m_address.plain && m_address.isLoopback();
}

bool LinkSocket::isSetUpDifferently() {
    if (!m_problem.isEmpty() || std::exchange(m_setUpCompared, true))
        return false;
    m_problem = setUpDifferently();
    m_refused = !m_problem.isEmpty();
    m_final = m_refused;
    return m_refused;
}

QString LinkSocket::setUpDifferently() const {
    const QDeadlineTimer patience(kSetUpPatience);
    if (speaksPlainly()) {
        QSslSocket probe;
        probe.setPeerVerifyMode(QSslSocket::VerifyNone);
        probe.connectToHostEncrypted(m_address.host, m_address.port);
        if (!probe.waitForEncrypted(static_cast<int>(patience.remainingTime())))
            return {};
        return QStringLiteral("The library server at %1 and this workstation are set up differently: the "
                              "server speaks TLS, and this workstation without it (serverplain is True). "
                              "Set serverplain to False and name the server's certificate "
                              "(servercertificate) or fingerprint (serverfingerprint), or start the server "
                              "with --plain.")
            .arg(m_address.where());
    }
    QTcpSocket probe;
    probe.connectToHost(m_address.host, m_address.port);
    if (!probe.waitForConnected(static_cast<int>(patience.remainingTime())))
        return {};
    probe.write("GET / HTTP/1.1\r\nHost: " + m_address.where().toUtf8() +
                "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Version: 13\r\n"
                "Sec-WebSocket-Key: " +
                randomBytes(16).toBase64() + "\r\n\r\n");
    QByteArray answer;
    while (!answer.contains("\r\n") && probe.waitForReadyRead(static_cast<int>(patience.remainingTime())))
        answer += probe.readAll();
    if (!answer.startsWith("HTTP/1.1 101 "))
        return {};
    return QStringLiteral("The library server at %1 and this workstation are set up differently: the "
                          "server speaks without TLS (--plain), and this workstation with TLS. Where the "
                          "server runs on this computer, set the workstation's serverplain to True; "
                          "otherwise start the server with a certificate.")
        .arg(m_address.where());
}

void LinkSocket::checkCertificate(const QList<QSslError>& errors) {
    const bool accepted = !m_accepted.isEmpty() && std::ranges::all_of(errors, [&](const QSslError& error) {
        return m_accepted.contains(sha256(error.certificate()));
    });
    if (accepted) {
        m_socket->ignoreSslErrors();
    } else {
        m_problem = refusedCertificate(m_address.where());
        m_final = true;
        for (const QSslError& error : errors)
            m_certificateErrors.append(error.errorString());
    }
}

void LinkSocket::greet() {
    m_offeredToken = !m_token.isEmpty();
    m_socket->sendBinaryMessage(wire::encode(wire::Hello{.desk = m_desk, .resume = m_token}));
}

void LinkSocket::transmit() {
    if (!m_job->request)
        return finish({.kind = Delivery::Kind::Answered});
    m_socket->sendBinaryMessage(wire::encode(*m_job->request));
}

void LinkSocket::receive(const QByteArray& bytes) {
    const std::optional<wire::Frame> frame = wire::decode(bytes);
    if (!frame)
        return broken();
    if (const auto* welcome = std::get_if<wire::Welcome>(&*frame); welcome && m_state == State::Opening) {
        m_state = State::Ready;
        if (m_offeredToken && !welcome->resumed) {
            // The server no longer knows the session: it has restarted, or the session ended.
            m_token.clear();
            if (m_job)
                return finish({.kind = Delivery::Kind::SessionLost});
        }
        if (m_job)
            transmit();
    } else if (const auto* refused = std::get_if<wire::Refused>(&*frame)) {
        m_problem = refusal(*refused, m_address.where());
        m_refused = true;
        // A full server, or one that stops, may take the desk a moment later.
        m_final = refused->reason != wire::RefusalReason::ServerFull &&
                  refused->reason != wire::RefusalReason::ShuttingDown;
        closed();
    } else if (const auto* answer = std::get_if<wire::Answer>(&*frame); answer && m_state == State::Ready) {
        if (!m_job || !m_job->request || answer->id != m_job->request->id)
            return; // the late answer of a request that was given up
        if (m_job->request->code == "LOGIN")
            m_token = answer->reply.ok() ? answer->token : QByteArray();
        finish({.kind = Delivery::Kind::Answered, .reply = answer->reply});
    } else {
        broken();
    }
}

void LinkSocket::broken() {
    m_problem = refusal(wire::Refused{}, m_address.where());
    m_refused = true;
    m_final = true;
    closed();
}

void LinkSocket::closed() {
    // Only a peer that took the connection can be a server that is set up differently.
    if (m_state != State::Ready && (m_error == QAbstractSocket::RemoteHostClosedError ||
                                    m_error == QAbstractSocket::SslHandshakeFailedError))
        isSetUpDifferently();
    const bool final = m_final;
    const QStringList certificateErrors = m_certificateErrors;
    drop();
    if (!m_job)
        return;
    // While a request waits, the connection is made again for as long as it waits, unless the
    // server refused what no new connection can mend. Opening alone takes the first answer.
    if (m_job->request && !final) {
        const std::chrono::milliseconds pause = m_job->pause;
        m_job->pause = std::clamp(2 * pause, kFirstPause, kLongestPause);
        QTimer::singleShot(pause, &m_context, [this, number = m_job->number] {
            if (m_job && m_job->number == number && m_state == State::Closed)
                connectNow();
        });
        return;
    }
    finish({.kind = Delivery::Kind::Failed,
            .problem = m_problem.isEmpty() ? noAnswer(m_address.where()) : m_problem,
            .detail = certificateErrors.join("; ")});
}

void LinkSocket::finish(Delivery delivery) {
    std::optional<Job> job = std::exchange(m_job, std::nullopt);
    if (job)
        job->promise->set_value(std::move(delivery));
}

void LinkSocket::drop() {
    m_state = State::Closed;
    m_refused = false;
    m_final = false;
    m_setUpCompared = false;
    m_error = QAbstractSocket::UnknownSocketError;
    m_certificateErrors.clear();
    if (QWebSocket* socket = std::exchange(m_socket, nullptr)) {
        socket->disconnect(&m_context);
        socket->abort();
        socket->deleteLater();
    }
}
