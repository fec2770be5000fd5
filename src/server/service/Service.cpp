#include "server/service/Service.h"

#include "protocol/RandomBytes.h"
#include "server/frame/AnswerMeter.h"
#include "server/frame/LogText.h"
#include "server/service/Connection.h"
#include "server/service/OpenFiles.h"
#include "server/signon/SignOnLimits.h"
#include "server/store/LibraryFile.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QSslKey>
#include <QWebSocketCorsAuthenticator>

#include <malloc.h>

namespace server {
namespace {

/// The bytes of a session token: far beyond guessing.
constexpr qsizetype kTokenBytes = 32;
/// Sessions without a connection that the service keeps at most, beyond its connections.
constexpr int kDetachedSessionsPerConnection = 2;
/// How often the log sums up what it left out: each line left out is counted within a minute.
constexpr std::chrono::seconds kLogSweep{1};

QByteArray newToken() {
    return randomBytes(kTokenBytes);
}

QByteArray hashOf(const QByteArray& token) {
    return QCryptographicHash::hash(token, QCryptographicHash::Sha256);
}

/// The requests that check a password, and so count towards the failures of the address.
bool isAttempt(const std::string& code) {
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

/// What a read of the short lane may build before it goes on in the long one: far more than the
/// day's bookings of a busy desk, far less than a search of every patron.
constexpr qint64 kMostHeldInShortLane = qint64{4} << 20;
constexpr qint64 kUnbounded = std::numeric_limits<qint64>::max();
/// An answer's share of the budget grows in steps of this.
constexpr qint64 kShareStep = qint64{1} << 20;
/// What the answers being built and encoded may hold at most, beside those that the sockets hold:
/// three searches of every patron of a large library at once.
constexpr qint64 kMostBuilding = qint64{64} << 20;
/// What long answers must have taken before the memory that they leave is given back.
constexpr qint64 kTrimAfter = qint64{32} << 20;

const Route* routeOf(std::string_view code) {
    const auto found = libraryRoutes().table().find(code);
    return found == libraryRoutes().table().end() ? nullptr : &found->second;
}

/// Meters the answer of one request as its rows are read: against the budget of answers in flight,
/// the most that one answer may take, and what a read of the short lane may hold. In the long lane it
/// keeps the rows encoded, a fraction of what they take as a reply's.
class RequestMeter : public AnswerMeter {
public:
    /// The answer is too long for the lane.
    struct Long {};
    /// The answer would be larger than the server sends.
    struct TooLarge {
        qint64 sent;
    };
    /// Its desk has gone, and nobody waits for the answer.
    struct Gone {};
    struct Bounds {
        qint64 mostSent;
        qint64 mostHeld;
        bool waits;   ///< for the budget
        bool encodes; ///< the rows as they come
        /// Whether the desk has gone, for a read that may end before its reply; else nothing.
        const std::atomic<bool>* gone;
    };

    RequestMeter(AnswerBudget::Share& share, Bounds bounds) : m_share(share), m_bounds(bounds) {}

    /// The frame of the answer, with the rows that the meter keeps unless `withRows` is false.
    QByteArray frame(const wire::Answer& answer, bool withRows) {
        if (!m_bounds.encodes)
            return wire::encode(answer);
        if (!withRows)
            m_encoder = {};
        // The rows and the frame made of them are both there for a moment.
        m_share.resize(2 * m_encoder.size(), m_bounds.waits);
        return m_encoder.finish(answer);
    }

protected:
    bool grew(Tag idTag, const Message& row, Size size) override {
        if (m_bounds.encodes) {
            m_encoder.addRow(idTag, row);
            m_sent = m_held = m_encoder.size();
        } else {
            m_sent += size.sent;
            m_held += size.held;
        }
        if (m_bounds.gone && *m_bounds.gone)
            throw Gone{};
        if (m_sent > m_bounds.mostSent)
            throw TooLarge{m_sent};
        if (m_held > m_bounds.mostHeld)
            throw Long{};
        if (m_held > m_share.bytes())
            m_share.resize(m_held + kShareStep, m_bounds.waits);
        return m_bounds.encodes;
    }

private:
    AnswerBudget::Share& m_share;
    const Bounds m_bounds;
    wire::AnswerEncoder m_encoder;
    qint64 m_held = 0;
    qint64 m_sent = 0;
};

QString mebibytes(qint64 bytes) {
    return QString::number(double(bytes) / (1 << 20), 'f', 0);
}

/// The refusal of an answer that is too large to send, in the clerk's words.
Reply tooLargeReply(qint64 sent, qint64 most) {
    return Reply(Status::AnswerTooLarge,
                 {{"LIBMSG", QStringLiteral("The answer would be larger than the server sends to a desk "
                                            "(over %1 MB; at most %2 MB). Ask for less, for instance "
                                            "with more of the name or a narrower range of dates.")
                                 .arg(mebibytes(sent), mebibytes(most))}});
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
    QString peer; ///< the `peerKey` of the connection that handed it over
    /// The attempt at a password that it made, and the share of the checks that it took.
    std::optional<SignOnTurns::Attempt> attempt;
    QString operatorTyped;        ///< "OI" of a sign-on
    std::optional<Status> status; ///< nothing when the outcome stays unknown
    QByteArray frame;             ///< the encoded answer
    QByteArray token;             ///< a new session token, after a sign-on that succeeded
    bool signedOn = false;
    QString operatorCode;
    /// What the answer holds of the budget until its socket takes it.
    std::shared_ptr<AnswerBudget::Share> share;
    quint64 handed = 0; ///< the request's place among those of its session
    bool beside = false;
    /// What a read beside others left of the session's overrides.
    std::optional<Overrides> overrides;
};

/// A request that a worker runs, and runs again from its beginning when it changes lanes.
struct Service::Task {
    std::shared_ptr<DeskSession> session;
    QPointer<Connection> to;
    std::shared_ptr<const std::atomic<bool>> gone; ///< its connection's, which the workers may read
    QString peer;
    quint64 id = 0;
    std::string code;
    Message fields;
    bool signOn = false;
    std::optional<SignOnTurns::Attempt> attempt;
    bool refusedUnlessRecorded = false;
    bool onlySettle = false;
    /// The copy of the session's dispatcher that a read beside others runs on.
    std::optional<Dispatcher> own;
    quint64 handed = 0;
    /// Whether a long answer sends it to the long lane; only a read that changes nothing may run again.
    bool mayMove = false;
};

Service::Service(ServiceSettings settings, QString libraryPath, Log log)
    : m_settings(std::move(settings)), m_path(std::move(libraryPath)), m_log(std::move(log)),
      m_server("quorvel-library", QWebSocketServer::NonSecureMode),
      m_listener([this](QTcpSocket* socket) { m_server.handleConnection(watched(socket)); },
                 [this](const QString& peer, const QString& line) {
                     if (peer.isEmpty())
                         m_log(line);
                     else
                         m_log.about(peer, line);
                 },
                 [this](const QString& peer, const QString& kind, const QString& line, const QString& more) {
                     m_log.alike(peer, kind, line, more);
                 },
                 {.greetWithin = m_settings.helloWithin,
                  .spareFiles = filesBesideConnections(m_settings.readers),
                  .mostBeforeSignOn = m_settings.mostBeforeSignOn}),
      m_signOns({.freeFailures = m_settings.signOnFailures,
                 .firstWait = m_settings.signOnWait,
                 .longestWait = std::chrono::hours(1),
                 .forgottenAfter = std::chrono::hours(2)},
                failedSignOns(), m_settings.readers),
      m_answers(std::min(m_settings.mostUnsentInAll / 4, kMostBuilding)) {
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
    m_sweeper.setInterval(std::chrono::seconds(30));
    connect(&m_sweeper, &QTimer::timeout, this, &Service::sweep);
    m_logSweeper.setInterval(kLogSweep);
    connect(&m_logSweeper, &QTimer::timeout, this,
            [this] { m_log.sumUp(ServiceLog::Clock::now() + kLogSweep); });
}

Service::~Service() {
    m_listener.close();
    qDeleteAll(m_connections);
    m_workers.reset(); // before the sessions that its jobs hold
    m_log.sumUpAll();
    // Outcomes not yet taken hold shares of the budget, which must still be there when they go.
    QCoreApplication::removePostedEvents(this);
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
    // Blocks of long answers come straight from the system and go back to it when they are freed,
    // instead of staying in the heap after a load of them.
    mallopt(M_MMAP_THRESHOLD, int{kShareStep});
    // The long lane has as many readers as the short one: the budget, not the threads, bounds them.
    m_workers = std::make_unique<Workers>(
        m_path, access, m_settings.readers, [this](const QString& line) { m_log(line); }, m_settings.readers);
    if (!m_listener.listen(m_settings.address, m_settings.port))
        fail(QStringLiteral("The service cannot listen on %1: %2.")
                 .arg(m_settings.where(m_settings.port), m_listener.errorString()));
    m_sweeper.start();
    m_logSweeper.start();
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
            new Connection(socket, *this, m_listener.take(socket->peerAddress(), socket->peerPort()));
        const bool full = m_connections.size() >= m_settings.mostConnections && !makeRoomFor(*connection);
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

bool Service::makeRoomFor(const Connection& newcomer) {
    QHash<QString, std::vector<Connection*>> waiting;
    for (Connection* connection : std::as_const(m_connections))
        if (!connection->hasSignedOn() && !connection->isClosing())
            waiting[connection->key()].push_back(connection);
    const std::vector<Connection*>* most = nullptr;
    for (const std::vector<Connection*>& ones : std::as_const(waiting))
        if (!most || ones.size() > most->size())
            most = &ones;
    // The newcomer's address, with it, must still hold fewer than the one that gives up a connection.
    if (!most || most->size() <= waiting.value(newcomer.key()).size() + 1)
        return false;
    Connection* oldest = *std::ranges::min_element(*most, {}, &Connection::greetingDeadline);
    oldest->drop(QStringLiteral("the server is full, and its address holds the most connections that have "
                                "not signed on"));
    return true;
}

QTcpSocket* Service::watched(QTcpSocket* line) {
    // Those that went before their connection came, as a failed upgrade does, leave no mark.
    m_watched.removeIf([](const auto& entry) { return entry.value().isNull(); });
    auto* socket = new WatchedSocket(line);
    m_watched.insert(addressAndPort(socket->peerAddress(), socket->peerPort()), socket);
    return socket;
}

WatchedSocket* Service::takeWatched(const QHostAddress& address, quint16 port) {
    return m_watched.take(addressAndPort(address, port));
}

void Service::closeInTurn(const Connection* connection, std::function<void()> close) {
    m_listener.inTurn(connection, std::move(close));
}

void Service::tooLateToGreet(const Connection& connection) {
    m_listener.sayTooLate(connection.address(), connection.port(), QStringLiteral("its greeting"));
}

void Service::ended(Connection* connection) {
    m_connections.remove(connection);
    m_holding.remove(connection);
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

bool Service::runsBeside(const wire::Request& request) {
    const Route* route = routeOf(request.code);
    return !request.onlySettle && route && route->kind == Route::Kind::Read && !route->beforeDesk;
}

bool Service::handOver(const std::shared_ptr<DeskSession>& session, Connection* from,
                       wire::Request& request) {
    const std::string& code = request.code;
    // A question what became of a request checks no password: it is answered from the record.
    const bool checksPassword = !request.onlySettle && isAttempt(code);
    const bool signOn = code == "LOGIN" && !request.onlySettle;
    const QString typed = code == "CHGPW" ? session->operatorCode : request.fields.text("OI");
    std::optional<SignOnTurns::Attempt> attempt;
    if (checksPassword)
        attempt = SignOnTurns::Attempt{.address = from->key(), .account = signOnKey(typed)};
    // A change of password whose answer was lost, sent again while the id or the address must wait, ran
    // already: it is answered from its record, and only without one refused as the others are.
    bool refusedUnlessRecorded = false;
    if (attempt) {
        const SignOnTurns::Turn turn = m_signOns.ask(*attempt, from);
        if (turn == SignOnTurns::Turn::Later)
            return false;
        if (turn != SignOnTurns::Turn::Now) {
            // Refused before the password is looked at, as a wrong one is; a sign-on like one signs
            // the session off.
            const bool addressWaits = turn == SignOnTurns::Turn::AddressWaits;
            m_log.refused(from->key(), QStringLiteral("%1 of %2 from %3 refused: too many failed sign-ons %4")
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
            attempt.reset();
        }
    }

    const Route* route = routeOf(code);
    const bool beside = runsBeside(request);
    Q_ASSERT(!session->alone && (beside || session->running == 0));
    ++session->running;
    session->alone = !beside;
    ++m_running;
    auto task = std::make_shared<Task>(Task{
        .session = session,
        .to = from,
        .gone = from->gone(),
        .peer = from->key(),
        .id = request.id,
        .code = std::move(request.code),
        .fields = std::move(request.fields),
        .signOn = signOn,
        .attempt = attempt,
        .refusedUnlessRecorded = refusedUnlessRecorded,
        .onlySettle = request.onlySettle,
        // A read beside others of its session runs on a copy of the session as it is now, which no
        // request that changes the session can alter meanwhile, since such a one runs alone.
        .own = beside ? std::make_optional(session->dispatcher) : std::nullopt,
        .handed = ++session->handed,
        .mayMove = beside,
    });
    if (session->dispatcher.writes(task->code))
        m_workers->write([this, task](Store* db) { run(task, db, Lane::Writer); });
    else if (route && route->kind == Route::Kind::Turns)
        m_workers->read([this, task](Store* db) { run(task, db, Lane::Turns); });
    else if (task->mayMove && m_longReads.contains(task->code, task->fields))
        m_workers->readLong([this, task](Store* db) { run(task, db, Lane::Long); });
    else
        m_workers->read([this, task](Store* db) { run(task, db, Lane::Short); });
    return true;
}

/// Runs the request on a worker's thread and hands the outcome to the service's own. A read of the
/// short lane whose answer grows long goes on in the long lane, from its beginning.
void Service::run(const std::shared_ptr<Task>& task, Store* db, Lane lane) {
    const Task& t = *task;
    // The same read may have shown itself long while this one waited for a reader.
    if (lane == Lane::Short && t.mayMove && m_longReads.contains(t.code, t.fields)) {
        m_workers->readLong([this, task](Store* db) { run(task, db, Lane::Long); });
        return;
    }
    DeskSession& session = *t.session;
    Dispatcher& dispatcher = t.own ? *task->own : session.dispatcher;
    WorkDone outcome{.id = t.id, .code = t.code, .peer = t.peer, .attempt = t.attempt};
    if (t.attempt)
        outcome.operatorTyped = t.fields.text("OI");
    outcome.share = std::make_shared<AnswerBudget::Share>(m_answers);
    const DeskRequest request{session.desk, t.id};
    // Only the long lane waits for the budget; the others hold little, each thread at a time. Only a
    // read that changes nothing leaves its rows to the meter, since it alone may end before its reply.
    const bool plainRead = t.mayMove;
    // What a desk takes, and what its connection may leave unread, bound an answer alike.
    const qint64 mostSent = std::min<qint64>(wire::kMostAnswerBytes, m_settings.mostUnsent);
    RequestMeter meter(*outcome.share,
                       {.mostSent = mostSent,
                        .mostHeld = lane == Lane::Short && plainRead ? kMostHeldInShortLane : kUnbounded,
                        .waits = lane == Lane::Long,
                        .encodes = lane == Lane::Long && plainRead,
                        .gone = plainRead ? t.gone.get() : nullptr});
    std::optional<Reply> reply;
    std::optional<wire::Settled> settled;
    bool withRows = true;
    try {
        if (plainRead && *t.gone)
            throw RequestMeter::Gone{};
        if (t.onlySettle)
            settled = db ? dispatcher.settle(*db, request, t.code)
                         : wire::Settled{.id = t.id, .reply = Reply(Status::OperationFailed)};
        else
            reply = !db ? Reply(Status::OperationFailed)
                    : t.refusedUnlessRecorded
                        ? dispatcher.recordedAnswer(*db, request).value_or(Reply(Status::NothingFound))
                        : dispatcher.answer(*db, request, t.code, t.fields);
        // A failure gives up what the reply held; so it does what the meter holds.
        withRows = reply && reply->status != Status::OperationFailed;
    } catch (const RequestMeter::Long&) {
        // Nothing of it is kept: the rows go now, and the read is run again where long ones run, as
        // the same read will from the start.
        outcome.share.reset();
        m_longReads.add(t.code, t.fields);
        m_workers->readLong([this, task](Store* db) { run(task, db, Lane::Long); });
        return;
    } catch (const RequestMeter::Gone&) {
        // Answered with nothing, as a desk that has gone takes nothing.
        reply.reset();
    } catch (const RequestMeter::TooLarge& tooLarge) {
        reply = tooLargeReply(tooLarge.sent, mostSent);
        withRows = false;
        m_log.about(t.peer, QStringLiteral("desk %1: %2 refused: its answer would be over %3 MiB")
                                .arg(session.label, logText(QString::fromStdString(t.code)),
                                     mebibytes(tooLarge.sent)));
    }
    if (settled) {
        outcome.status = settled->reply.status;
        outcome.frame = wire::encode(*settled);
        outcome.share->resize(outcome.frame.size(), false);
    } else if (reply) {
        outcome.status = reply->status;
        if (t.signOn && reply->status == Status::Ok)
            outcome.token = newToken();
        outcome.frame =
            meter.frame(wire::Answer{.id = t.id, .reply = *reply, .token = outcome.token}, withRows);
        // What the meter only estimated may come out larger; the desk would never take it.
        if (outcome.frame.size() > mostSent) {
            outcome.status = Status::AnswerTooLarge;
            outcome.frame = wire::encode(
                wire::Answer{.id = t.id, .reply = tooLargeReply(outcome.frame.size(), mostSent)});
        }
        reply.reset();
        // From here until its socket takes it, the answer holds its encoded bytes.
        outcome.share->resize(outcome.frame.size(), lane == Lane::Long);
    }
    outcome.signedOn = dispatcher.session.signedOn();
    outcome.operatorCode = dispatcher.session.operatorCode;
    if (t.own)
        outcome.overrides = dispatcher.session.overrides;
    outcome.handed = t.handed;
    outcome.beside = bool(t.own);
    QMetaObject::invokeMethod(
        this,
        [this, session = t.session, to = t.to, outcome = std::move(outcome)]() mutable {
            finished(session, to, std::move(outcome));
        },
        Qt::QueuedConnection);
}

void Service::finished(const std::shared_ptr<DeskSession>& session, const QPointer<Connection>& to,
                       WorkDone outcome) {
    Q_ASSERT(session->running > 0 && session->alone != outcome.beside);
    --session->running;
    session->alone = false;
    --m_running;
    if (outcome.beside) {
        // Reads beside each other leave the session as the last of them, in the order they came, would.
        Q_ASSERT(outcome.signedOn == session->dispatcher.session.signedOn() &&
                 outcome.operatorCode == session->dispatcher.session.operatorCode);
        if (outcome.handed > session->merged) {
            session->merged = outcome.handed;
            session->dispatcher.session.overrides = std::move(*outcome.overrides);
        }
    } else {
        session->merged = outcome.handed;
    }
    session->operatorCode = outcome.operatorCode;
    if (!outcome.token.isEmpty())
        keep(session, outcome.token);
    else if (!outcome.signedOn)
        forget(*session);

    const QString peer = to ? to->peer() : QStringLiteral("a closed connection");
    if (outcome.attempt)
        attempted(outcome, peer);

    if (to) {
        if (outcome.signedOn)
            to->signedOn();
        if (outcome.status)
            to->send(outcome.frame);
        else // Unknown even to the file: the desk sends the write again, and its record then answers.
            to->close(QWebSocketProtocol::CloseCodeAbnormalDisconnection,
                      "the file cannot say yet whether its write was saved");
    }
    outcome.frame.clear();
    outcome.share.reset();
    giveBackIfQuiet();
    // The attempts held back take the turn that this one leaves before its own desk's next may.
    if (outcome.attempt)
        for (const QPointer<Connection>& waited : m_signOns.heldBestFirst())
            if (waited)
                waited->pump();
    if (Connection* now = session->connection)
        now->pump();
    closeWhenIdle();
}

/// Counts what an attempt at a password showed, and logs it.
void Service::attempted(const WorkDone& outcome, const QString& peer) {
    const std::optional<Status> status = outcome.status;
    const bool right = status && passwordWasRight(outcome.code, *status);
    const bool wrong = status == Status::NothingFound;
    const bool waits =
        m_signOns.checked(*outcome.attempt, right || wrong ? std::optional(right) : std::nullopt);
    if (!right && !wrong)
        return;
    const QString typed =
        logText(outcome.operatorTyped.isEmpty() ? outcome.operatorCode : outcome.operatorTyped);
    if (right) {
        if (outcome.code == "LOGIN")
            m_log.about(outcome.peer, QStringLiteral("%1 signed on from %2").arg(typed, peer));
        return;
    }
    m_log.refused(outcome.peer, QStringLiteral("%1 of %2 from %3 refused: wrong id or password%4")
                                    .arg(attemptName(outcome.code), typed, peer,
                                         waits ? "; that address must now wait" : ""));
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
            if (!(*at)->connection && !(*at)->busy() &&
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
    return !session.connection && !session.busy() &&
           std::chrono::steady_clock::now() - session.leftAt > m_settings.sessionKept;
}

void Service::giveBackIfQuiet() {
    // Once a load of long answers has passed, what they took is given back to the system, away from
    // this thread.
    if (m_workers && m_answers.quietAfterMoreThan(kTrimAfter))
        m_workers->readLong([](Store*) { malloc_trim(0); });
}

void Service::boundUnread(Connection* from) {
    if (m_connections.contains(from)) // one that has ended waits only to be deleted
        m_holding.insert(from);
    std::vector<std::pair<qint64, Connection*>> holding;
    qint64 held = 0;
    for (auto at = m_holding.begin(); at != m_holding.end();) {
        const qint64 unsent = (*at)->unsent();
        if (unsent == 0) {
            at = m_holding.erase(at);
            continue;
        }
        held += unsent;
        holding.emplace_back(unsent, *at);
        ++at;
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
    m_sessions.removeIf([&](const auto& entry) {
        const bool ended = expired(*entry.value());
        if (ended)
            m_log(QStringLiteral("the session of %1 has ended").arg(entry.value()->operatorCode));
        return ended;
    });
    // No answer of a write outlives the horizon that the greeting gives, also while no write comes.
    if (m_workers)
        m_workers->write([this](Store* db) {
            if (!db || !db->readOnlyReason().isEmpty())
                return;
            try {
                clearOutlived(*db);
            } catch (const std::exception& error) {
                m_log(
                    QStringLiteral("the answers beyond the horizon cannot be cleared: %1").arg(error.what()));
            }
        });
}

void Service::stop(std::function<void()> done) {
    if (stopping())
        return;
    m_log("stopping");
    m_done = std::move(done);
    m_listener.close();
    // Those still at their upgrade are no desk's yet: they close now, as at the end of their time.
    for (const QPointer<WatchedSocket>& socket : QHash(m_watched))
        if (socket)
            socket->abort();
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
    m_log.sumUpAll(); // what was left out of the last minute, which no sweep will count
    m_log("stopped");
    QMetaObject::invokeMethod(this, m_done, Qt::QueuedConnection);
}

} // namespace server
