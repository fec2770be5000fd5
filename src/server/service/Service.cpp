#include "server/service/Service.h"

#include "protocol/RandomBytes.h"
#include "server/frame/LogText.h"
#include "server/service/Connection.h"
#include "server/signon/SignOnLimits.h"
#include "server/store/LibraryFile.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSslKey>
#include <QWebSocketCorsAuthenticator>

namespace server {
namespace {

/// The bytes of a session token: far beyond guessing.
constexpr qsizetype kTokenBytes = 32;
/// Sessions without a connection that the service keeps at most, beyond its connections.
constexpr int kDetachedSessionsPerConnection = 2;

QByteArray newToken() {
    return randomBytes(kTokenBytes);
}

QByteArray hashOf(const QByteArray& token) {
    return QCryptographicHash::hash(token, QCryptographicHash::Sha256);
}

/// The requests that check a password, and so count towards the failures of the address.
bool checksPassword(const std::string& code) {
    return code == "LOGIN" || code == "CHGPW" || code == "OPOV";
}

/// What the log calls such a request.
QString attemptName(const std::string& code) {
    return code == "LOGIN" ? "sign-on" : code == "CHGPW" ? "change of password" : "supervisor's signature";
}

/// Whether the answer shows the password right: "OPOV" may refuse the privilege of a supervisor
/// whose password was right.
bool passwordWasRight(const std::string& code, Status status) {
    return status == Status::Ok || (code == "OPOV" && status == Status::OverrideNotAuthorized);
}

/// The answer as it goes to the desk. One larger than `most` is refused instead, once: sent, it would
/// have its connection closed, and the desk would ask again and again.
QByteArray answerFrame(const wire::Answer& answer, qint64 most) {
    QByteArray frame = wire::encode(answer);
    if (frame.size() <= most)
        return frame;
    Reply tooLarge(Status::AnswerTooLarge);
    tooLarge.fields.add("LIBMSG",
                        QStringLiteral("The answer would hold %1 MB, more than the library server sends at "
                                       "once (%2 MB). Ask for less, for example with a narrower search.")
                            .arg(frame.size() >> 20)
                            .arg(wire::kMostAnswerBytes >> 20));
    return wire::encode(wire::Answer{.id = answer.id, .reply = tooLarge});
}

QSslConfiguration tlsConfiguration(const ServiceSettings& settings) {
    const auto cannot = [](const QString& why) {
        fail(QStringLiteral("The service cannot start: %1.").arg(why));
    };
    if (!QSslSocket::supportsSsl())
        cannot("this system has no TLS library");
    QFile certificateFile(settings.certificateFile);
    QFile keyFile(settings.keyFile);
    if (!certificateFile.open(QIODevice::ReadOnly))
        cannot(QStringLiteral("the certificate %1 cannot be read").arg(settings.certificateFile));
    if (!keyFile.open(QIODevice::ReadOnly))
        cannot(QStringLiteral("the key %1 cannot be read").arg(settings.keyFile));
    const QList<QSslCertificate> chain = QSslCertificate::fromData(certificateFile.readAll(), QSsl::Pem);
    const QByteArray keyBytes = keyFile.readAll();
    QSslKey key(keyBytes, QSsl::Ec);
    if (key.isNull())
        key = QSslKey(keyBytes, QSsl::Rsa);
    if (chain.isEmpty())
        cannot(QStringLiteral("%1 holds no certificate").arg(settings.certificateFile));
    if (key.isNull())
        cannot(QStringLiteral("%1 holds no private key without a passphrase").arg(settings.keyFile));

    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificateChain(chain);
    tls.setPrivateKey(key);
    tls.setPeerVerifyMode(QSslSocket::VerifyNone); // desks show no certificate; they sign on
    tls.setProtocol(QSsl::TlsV1_2OrLater);
    return tls;
}

} // namespace

/// What a worker thread hands back about a request that it ran.
struct Service::WorkDone {
    quint64 id = 0;
    std::string code;
    QString peer;                 ///< the `peerKey` of the connection that handed it over
    QString account;              ///< the `signOnKey` that an attempt at a password tries
    bool attempt = false;         ///< whether it tried a password
    QString operatorTyped;        ///< "OI" of a sign-on
    std::optional<Status> status; ///< nothing when the outcome stays unknown
    QByteArray frame;             ///< the encoded answer
    QByteArray token;             ///< a new session token, after a sign-on that succeeded
    bool signedOn = false;
    QString operatorCode;
};

Service::Service(ServiceSettings settings, QString libraryPath, Log log)
    : m_settings(std::move(settings)), m_path(std::move(libraryPath)), m_log(std::move(log)),
      m_server("quorvel-library", QWebSocketServer::NonSecureMode),
      m_listener([this](QTcpSocket* socket) { m_server.handleConnection(socket); },
                 [this](const QString& peer, const QString& line) { m_log.about(peer, line); },
                 m_settings.helloWithin),
      m_failuresByAddress({.freeFailures = m_settings.signOnFailures,
                           .firstWait = m_settings.signOnWait,
                           .longestWait = std::chrono::hours(1),
                           .forgottenAfter = std::chrono::hours(2)}) {
    m_server.setHandshakeTimeout(m_settings.helloWithin);
    connect(&m_server, &QWebSocketServer::newConnection, this, &Service::accept);
    // A web page may open a WebSocket to any address; only the desks' programs may talk to the server.
    connect(&m_server, &QWebSocketServer::originAuthenticationRequired, this,
            [](QWebSocketCorsAuthenticator* request) { request->setAllowed(request->origin().isEmpty()); });
    // A connection that fails before it is a desk's is one line too: TLS (the listener says so), or the
    // WebSocket handshake.
    connect(&m_server, &QWebSocketServer::serverError, this, [this](QWebSocketProtocol::CloseCode) {
        // The peer is not known here; handshakes that fail share one account of the log.
        m_log.about("handshakes", "refused a connection: " + logText(m_server.errorString()));
    });
    connect(&m_listener, &QTcpServer::acceptError, this, [this](QAbstractSocket::SocketError) {
        m_log("cannot take a connection: " + m_listener.errorString());
    });
    m_sweeper.setInterval(std::chrono::seconds(30));
    connect(&m_sweeper, &QTimer::timeout, this, &Service::sweep);
}

Service::~Service() {
    m_listener.close();
    qDeleteAll(m_connections);
    m_workers.reset(); // before the sessions that its jobs hold
}

void Service::start() {
    // Opening checks the file and brings it to this version before any desk reaches it. A library that
    // can only be read is served for reading, and left as it is.
    const StoreAccess access = openLibrary(m_path)->access();
    if (access.readOnly.isEmpty())
        for (const char* suffix : {"", "-wal", "-shm"})
            if (const QString file = m_path + suffix; QFile::exists(file))
                QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    if (!m_settings.plain)
        m_listener.tls = tlsConfiguration(m_settings);
    m_workers = std::make_unique<Workers>(m_path, access, m_settings.readers,
                                          [this](const QString& line) { m_log(line); });
    if (!m_listener.listen(m_settings.address, m_settings.port))
        fail(QStringLiteral("The service cannot listen on %1: %2.")
                 .arg(m_settings.where(m_settings.port), m_listener.errorString()));
    m_sweeper.start();
    m_log(QStringLiteral("serving %1 on %2%3%4")
              .arg(m_path, where(), m_settings.plain ? " without TLS" : "",
                   access.readOnly.isEmpty() ? "" : " for reading only: " + access.readOnly));
}

QString Service::where() const {
    return m_settings.where(m_listener.serverPort());
}

void Service::accept() {
    while (QWebSocket* socket = m_server.nextPendingConnection()) {
        auto* connection =
            new Connection(socket, *this, m_listener.takeTls(socket->peerAddress(), socket->peerPort()));
        const bool full = m_connections.size() >= m_settings.mostConnections;
        m_connections.insert(connection);
        if (m_settings.plain && !socket->peerAddress().isLoopback()) {
            connection->close(QWebSocketProtocol::CloseCodePolicyViolated,
                              "plain connections come only from this computer");
        } else if (full) {
            socket->sendBinaryMessage(wire::encode(wire::Refused{.reason = wire::RefusalReason::ServerFull}));
            connection->close(QWebSocketProtocol::CloseCodeGoingAway, "the server is full");
        } else if (stopping()) {
            socket->sendBinaryMessage(
                wire::encode(wire::Refused{.reason = wire::RefusalReason::ShuttingDown}));
            connection->close(QWebSocketProtocol::CloseCodeGoingAway, "the server is stopping");
        } else {
            m_log.about(connection->key(), QStringLiteral("%1 connected").arg(connection->peer()));
        }
    }
}

void Service::ended(Connection* connection) {
    m_connections.remove(connection);
    if (const auto& session = connection->session(); session && session->connection == connection) {
        session->connection = nullptr;
        session->leftAt = std::chrono::steady_clock::now();
    }
    closeWhenIdle();
}

std::shared_ptr<DeskSession> Service::newSession(const QByteArray& desk, const QString& peer) {
    const QString label = QString::fromLatin1(desk.left(3).toHex());
    // The dispatcher logs on the workers' threads, which the log bears; the service outlives them.
    return std::make_shared<DeskSession>(desk, label, [this, peer, label](const QString& line) {
        m_log.about(peer, QStringLiteral("desk %1: %2").arg(label, line));
    });
}

std::shared_ptr<DeskSession> Service::resume(const QByteArray& desk, const QByteArray& token) {
    const auto found = m_sessions.constFind(hashOf(token));
    if (found == m_sessions.constEnd() || (*found)->desk != desk || expired(**found))
        return nullptr;
    return *found;
}

bool Service::handOver(const std::shared_ptr<DeskSession>& session, Connection* from,
                       wire::Request& request) {
    // One request of a session runs at a time: its dispatcher is not shared between threads.
    Q_ASSERT(!session->busy);
    const std::string& code = request.code;
    // A question what became of a request checks no password: it is answered from the record.
    const bool attempt = !request.onlySettle && checksPassword(code);
    const bool signOn = code == "LOGIN" && !request.onlySettle;
    const QString typed = code == "CHGPW" ? session->operatorCode : request.fields.text("OI");
    const QString account = signOnKey(typed);
    // A change of password whose answer was lost, sent again while the id or the address must wait, ran
    // already: it is answered from its record, and only without one refused as the others are.
    bool refusedUnlessRecorded = false;
    if (attempt) {
        BackOff& accounts = failedSignOns();
        const bool addressWaits = m_failuresByAddress.waiting(from->key());
        if (addressWaits || accounts.waiting(account)) {
            // Refused before the password is looked at, as a wrong one is; a sign-on like one signs
            // the session off.
            logAbout(from->key(), QStringLiteral("%1 of %2 from %3 refused: too many failed sign-ons %4")
                                      .arg(attemptName(code), logText(typed), from->peer(),
                                           addressWaits ? "from there" : "with that id"));
            if (signOn) {
                session->dispatcher.session = {};
                forget(*session);
            }
            if (!session->dispatcher.writes(code)) {
                from->send(
                    wire::encode(wire::Answer{.id = request.id, .reply = Reply(Status::NothingFound)}));
                return true;
            }
            refusedUnlessRecorded = true;
        } else {
            // No more attempts are under way than failures are left before the next wait, so attempts
            // sent at once meet the limits of attempts sent in turn; the others wait for their answers.
            if (m_attemptsByAddress.value(from->key()) >= m_failuresByAddress.allowance(from->key()) ||
                m_attemptsByAccount.value(account) >= accounts.allowance(account)) {
                if (!m_deferred.contains(from))
                    m_deferred.append(from);
                return false;
            }
            ++m_attemptsByAddress[from->key()];
            ++m_attemptsByAccount[account];
        }
    }

    session->busy = true;
    ++m_running;
    const bool writes = session->dispatcher.writes(code);
    Workers::Job job = [this, session, to = QPointer<Connection>(from), peer = from->key(), account,
                        id = request.id, code = std::move(request.code), fields = std::move(request.fields),
                        signOn, attempt = attempt && !refusedUnlessRecorded, refusedUnlessRecorded,
                        onlySettle = request.onlySettle](Store* db) {
        WorkDone outcome{.id = id, .code = code, .peer = peer, .account = account, .attempt = attempt};
        if (attempt)
            outcome.operatorTyped = fields.text("OI");
        const DeskRequest request{session->desk, id};
        if (onlySettle) {
            if (const std::optional<wire::Settled> settled =
                    db ? session->dispatcher.settle(*db, request, code)
                       : wire::Settled{.id = id, .reply = Reply(Status::OperationFailed)}) {
                outcome.status = settled->reply.status;
                outcome.frame = wire::encode(*settled);
            }
        } else if (const std::optional<Reply> reply =
                       !db                     ? Reply(Status::OperationFailed)
                       : refusedUnlessRecorded ? session->dispatcher.recordedAnswer(*db, request)
                                                     .value_or(Reply(Status::NothingFound))
                                               : session->dispatcher.answer(*db, request, code, fields)) {
            outcome.status = reply->status;
            if (signOn && reply->status == Status::Ok)
                outcome.token = newToken();
            // What a desk takes, and what its connection may leave unread, bound the answer alike.
            outcome.frame = answerFrame(wire::Answer{.id = id, .reply = *reply, .token = outcome.token},
                                        std::min<qint64>(wire::kMostAnswerBytes, m_settings.mostUnsent));
        }
        outcome.signedOn = session->dispatcher.session.signedOn();
        outcome.operatorCode = session->dispatcher.session.operatorCode;
        QMetaObject::invokeMethod(
            this,
            [this, session, to, outcome = std::move(outcome)]() mutable {
                finished(session, to, std::move(outcome));
            },
            Qt::QueuedConnection);
    };
    if (writes)
        m_workers->write(std::move(job));
    else
        m_workers->read(std::move(job));
    return true;
}

void Service::finished(const std::shared_ptr<DeskSession>& session, const QPointer<Connection>& to,
                       WorkDone outcome) {
    session->busy = false;
    --m_running;
    session->operatorCode = outcome.operatorCode;
    if (!outcome.token.isEmpty())
        keep(session, outcome.token);
    else if (!outcome.signedOn)
        forget(*session);

    const QString peer = to ? to->peer() : QStringLiteral("a closed connection");
    if (outcome.attempt)
        attempted(outcome, peer);

    if (to) {
        if (outcome.status)
            to->send(outcome.frame);
        else // Unknown even to the file: the desk asks again, and the record then answers.
            to->close(QWebSocketProtocol::CloseCodeAbnormalDisconnection, "its write could not be settled");
    }
    if (Connection* now = session->connection)
        now->pump();
    if (outcome.attempt)
        for (const QPointer<Connection>& waited : std::exchange(m_deferred, {}))
            if (waited)
                waited->pump();
    closeWhenIdle();
}

/// Counts what an attempt at a password showed.
void Service::attempted(const WorkDone& outcome, const QString& peer) {
    for (auto [attempts, key] :
         {std::pair(&m_attemptsByAddress, outcome.peer), std::pair(&m_attemptsByAccount, outcome.account)})
        if (--(*attempts)[key] <= 0)
            attempts->remove(key);
    if (outcome.status) {
        const QString typed =
            logText(outcome.operatorTyped.isEmpty() ? outcome.operatorCode : outcome.operatorTyped);
        const QString what = QStringLiteral("%1 of %2 from %3").arg(attemptName(outcome.code), typed, peer);
        if (passwordWasRight(outcome.code, *outcome.status)) {
            if (outcome.code == "LOGIN")
                m_log.about(outcome.peer, QStringLiteral("%1 signed on from %2").arg(typed, peer));
            m_failuresByAddress.succeeded(outcome.peer);
        } else if (*outcome.status == Status::NothingFound) {
            m_failuresByAddress.failed(outcome.peer);
            const bool waits = m_failuresByAddress.waiting(outcome.peer);
            m_log.about(outcome.peer, QStringLiteral("%1 refused: wrong id or password%2")
                                          .arg(what, waits ? "; that address must now wait" : ""));
        }
    }
}

void Service::keep(const std::shared_ptr<DeskSession>& session, const QByteArray& token) {
    forget(*session);
    session->tokenHash = hashOf(token);
    m_sessions.insert(session->tokenHash, session);

    // Sessions that nobody resumes are dropped, the longest unused first, once there are too many.
    const qsizetype most = qsizetype{m_settings.mostConnections} * (1 + kDetachedSessionsPerConnection);
    while (m_sessions.size() > most) {
        auto oldest = m_sessions.end();
        for (auto at = m_sessions.begin(); at != m_sessions.end(); ++at)
            if (!(*at)->connection && !(*at)->busy &&
                (oldest == m_sessions.end() || (*at)->leftAt < (*oldest)->leftAt))
                oldest = at;
        if (oldest == m_sessions.end())
            break;
        (*oldest)->tokenHash.clear();
        m_sessions.erase(oldest);
    }
}

void Service::forget(DeskSession& session) {
    if (!session.tokenHash.isEmpty())
        m_sessions.remove(session.tokenHash);
    session.tokenHash.clear();
}

bool Service::expired(const DeskSession& session) const {
    return !session.connection && !session.busy &&
           std::chrono::steady_clock::now() - session.leftAt > m_settings.sessionKept;
}

void Service::boundUnread() {
    std::vector<std::pair<qint64, Connection*>> holding;
    qint64 held = 0;
    for (Connection* connection : std::as_const(m_connections))
        if (const qint64 unsent = connection->unsent(); unsent > 0) {
            held += unsent;
            holding.emplace_back(unsent, connection);
        }
    if (held <= m_settings.mostUnsentInAll)
        return;
    std::ranges::sort(holding, std::greater());
    for (const auto& [unsent, connection] : holding) {
        if (held <= m_settings.mostUnsentInAll)
            break;
        held -= unsent;
        connection->drop("the server holds too many unread answers, the most of them this desk's");
    }
}

void Service::sweep() {
    m_log.sumUp();
    m_sessions.removeIf([&](const auto& entry) {
        const bool ended = expired(*entry.value());
        if (ended)
            m_log(QStringLiteral("the session of %1 has ended").arg(entry.value()->operatorCode));
        return ended;
    });
}

void Service::stop(std::function<void()> done) {
    if (stopping())
        return;
    m_log("stopping");
    m_done = std::move(done);
    m_listener.close();
    closeWhenIdle();
}

/// Once every request that was taken has been answered, the connections close; once they are gone,
/// the service has stopped.
void Service::closeWhenIdle() {
    if (!stopping() || m_stopped || m_running > 0)
        return;
    if (!m_connections.isEmpty()) {
        for (Connection* connection : QSet(m_connections))
            connection->close(QWebSocketProtocol::CloseCodeGoingAway, "the server is stopping");
        return;
    }
    m_stopped = true;
    m_workers.reset();
    m_log("stopped");
    QMetaObject::invokeMethod(this, m_done, Qt::QueuedConnection);
}

} // namespace server
