#include "clientlib/remote/RemoteTransport.h"

#include "platform/Log.h"
#include "protocol/RandomBytes.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QScopedValueRollback>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QThread>
#include <QTimer>
#include <QWebSocket>

#include <future>

namespace {

using namespace std::chrono_literals;

/// While a request waits, a connection that fails is made again at once, then after a pause that
/// grows up to the longest; a server that restarts is back within seconds.
constexpr std::chrono::milliseconds kFirstPause = 250ms;
constexpr std::chrono::milliseconds kLongestPause = 2s;
/// How long a connection may take to come up before the desk asks whether the server is set up
/// differently, and how long that question may take.
constexpr std::chrono::milliseconds kSetUpPatience = 2s;

QString noAnswer(const QString& where) {
    return QStringLiteral("The library server at %1 does not answer. Check that this computer is on the "
                          "network and that the server is running.")
        .arg(where);
}

QString stopped(const QString& where, const QElapsedTimer& waited) {
    const qint64 seconds = (waited.elapsed() + 999) / 1000;
    return QStringLiteral("The library server at %1 did not answer within %2 %3, and the wait for it was "
                          "stopped.")
        .arg(where)
        .arg(seconds)
        .arg(seconds == 1 ? "second" : "seconds");
}

QString restarted(const QString& where) {
    return QStringLiteral("The library server at %1 has restarted, and nobody has signed on to it again.")
        .arg(where);
}

QString stillWaiting(const QString& where) {
    return QStringLiteral("Another request was still waiting for the library server at %1.").arg(where);
}

QString madeBeforeSettled(const QString& where) {
    return QStringLiteral("The library server at %1 has now said that an earlier change, which had no "
                          "answer, was saved. This request was made before that was known, so it was not "
                          "sent.")
        .arg(where);
}

QString refusedCertificate(const QString& where) {
    return QStringLiteral("The library server at %1 shows a certificate that this workstation does not "
                          "trust, so it may not be the library's server. Tell whoever looks after the "
                          "server: the certificate or fingerprint set up here does not match.")
        .arg(where);
}

QString refusal(const wire::Refused& refused, const QString& where) {
    switch (refused.reason) {
    case wire::Refusal::OtherVersion:
        return QStringLiteral("The library server at %1 speaks version %2 of the desks' protocol, and this "
                              "program version %3. Update the program or the server so that they match.")
            .arg(where)
            .arg(refused.version)
            .arg(wire::kVersion);
    case wire::Refusal::ServerFull:
        return QStringLiteral("The library server at %1 serves as many desks as it can. Try again in a "
                              "minute, or ask whoever looks after the server to allow more.")
            .arg(where);
    case wire::Refusal::ShuttingDown:
        return QStringLiteral("The library server at %1 is shutting down. Try again in a minute.").arg(where);
    case wire::Refusal::Malformed: break;
    }
    return QStringLiteral("The library server at %1 does not understand this program.").arg(where);
}

QByteArray sha256(const QSslCertificate& certificate) {
    return certificate.isNull() ? QByteArray() : certificate.digest(QCryptographicHash::Sha256);
}

} // namespace

struct RemoteTransport::Outcome {
    /// `Failed`: what a new connection cannot mend (certificate, version, not understood).
    /// `Stopped`: nobody waits for the answer any longer.
    enum class Kind { Answered, SessionLost, Failed, Stopped };
    Kind kind = Kind::Failed;
    Reply reply;
    /// Why there is no answer, in words for the operator.
    QString problem;
    /// What the log adds for whoever looks after the server: the complaints about a certificate.
    QString detail;
};

/// The connection, on its own thread. Everything below but the constructor, `post` and the
/// destructor runs there.
class RemoteTransport::Link {
public:
    Link(const ServerAddress& address, QList<QSslCertificate> trusted)
        : m_address(address), m_trusted(std::move(trusted)) {
        m_desk = randomBytes(wire::kDeskIdBytes);
        for (const QSslCertificate& certificate : m_trusted)
            m_accepted.append(sha256(certificate));
        if (!m_address.fingerprint.isEmpty())
            m_accepted.append(m_address.fingerprint);
        m_context.moveToThread(&m_thread);
        m_thread.setObjectName("library connection");
        m_thread.start();
    }

    ~Link() {
        // The sockets go on the thread that they belong to, before it ends.
        QMetaObject::invokeMethod(
            &m_context,
            [this] {
                drop();
                qDeleteAll(m_context.children());
            },
            Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }
    Q_DISABLE_COPY_MOVE(Link)

    void post(std::function<void()> work) {
        QMetaObject::invokeMethod(&m_context, std::move(work), Qt::QueuedConnection);
    }

    struct Job {
        quint64 number = 0;
        /// Nothing for a connection alone.
        std::optional<wire::Request> request;
        std::shared_ptr<std::promise<Outcome>> promise;
        /// Before the next connection is made.
        std::chrono::milliseconds pause{0};
    };

    void start(Job job) {
        m_job = std::move(job);
        if (m_state == State::Ready)
            transmit();
        else if (m_state == State::Closed)
            connectNow();
    }

    /// The caller stopped waiting: the connection may be half open, so the next request makes a new one.
    void abandon(quint64 number) {
        if (m_job && m_job->number == number) {
            m_job.reset();
            drop();
        }
    }

private:
    enum class State { Closed, Opening, Ready };

    void connectNow() {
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
    }

    bool speaksPlainly() const { return m_address.plain && m_address.isLoopback(); }

    /// Of a connection that is slow to come up, or that the server closed before it did: whether the
    /// server speaks the other way than this workstation, which no new connection mends. That is then
    /// the problem.
    bool isSetUpDifferently() {
        if (!m_problem.isEmpty() || std::exchange(m_setUpCompared, true))
            return false;
        m_problem = setUpDifferently();
        m_refused = !m_problem.isEmpty();
        m_final = m_refused;
        return m_refused;
    }

    /// Says how the server and this workstation are set up differently, where the server speaks TLS
    /// and the workstation does not, or the other way round; empty otherwise. It asks the server
    /// once, the other way, and sends nothing on that connection but a handshake.
    QString setUpDifferently() const {
        const QDeadlineTimer patience(kSetUpPatience);
        if (speaksPlainly()) {
            QSslSocket probe;
            probe.setPeerVerifyMode(QSslSocket::VerifyNone);
            probe.connectToHostEncrypted(m_address.host, m_address.port);
            if (!probe.waitForEncrypted(static_cast<int>(patience.remainingTime())))
                return {};
            return QStringLiteral(
                       "The library server at %1 and this workstation are set up differently: the "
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

    /// Lets the handshake go on only where every complaint is about a certificate that this
    /// workstation accepts by its own setting, as a self-signed one is.
    void checkCertificate(const QList<QSslError>& errors) {
        const bool accepted =
            !m_accepted.isEmpty() && std::ranges::all_of(errors, [&](const QSslError& error) {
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

    void greet() {
        m_offeredToken = !m_token.isEmpty();
        m_socket->sendBinaryMessage(wire::encode(wire::Hello{.desk = m_desk, .resume = m_token}));
    }

    void transmit() {
        if (!m_job->request)
            return finish({.kind = Outcome::Kind::Answered});
        m_socket->sendBinaryMessage(wire::encode(*m_job->request));
    }

    void receive(const QByteArray& bytes) {
        const std::optional<wire::Frame> frame = wire::decode(bytes);
        if (!frame)
            return broken();
        if (const auto* welcome = std::get_if<wire::Welcome>(&*frame); welcome && m_state == State::Opening) {
            m_state = State::Ready;
            if (m_offeredToken && !welcome->resumed) {
                // The server no longer knows the session: it has restarted, or the session ended.
                m_token.clear();
                if (m_job)
                    return finish({.kind = Outcome::Kind::SessionLost});
            }
            if (m_job)
                transmit();
        } else if (const auto* refused = std::get_if<wire::Refused>(&*frame)) {
            m_problem = refusal(*refused, m_address.where());
            m_refused = true;
            // A full server, or one that stops, may take the desk a moment later.
            m_final = refused->reason != wire::Refusal::ServerFull &&
                      refused->reason != wire::Refusal::ShuttingDown;
            closed();
        } else if (const auto* answer = std::get_if<wire::Answer>(&*frame);
                   answer && m_state == State::Ready) {
            if (!m_job || !m_job->request || answer->id != m_job->request->id)
                return; // the late answer of a request that was given up
            if (m_job->request->code == "LOGIN")
                m_token = answer->reply.ok() ? answer->token : QByteArray();
            finish({.kind = Outcome::Kind::Answered, .reply = answer->reply});
        } else {
            broken();
        }
    }

    void broken() {
        m_problem = refusal(wire::Refused{}, m_address.where());
        m_refused = true;
        m_final = true;
        closed();
    }

    void closed() {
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
        finish({.kind = Outcome::Kind::Failed,
                .problem = m_problem.isEmpty() ? noAnswer(m_address.where()) : m_problem,
                .detail = certificateErrors.join("; ")});
    }

    void finish(Outcome outcome) {
        std::optional<Job> job = std::exchange(m_job, std::nullopt);
        if (job)
            job->promise->set_value(std::move(outcome));
    }

    void drop() {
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

    const ServerAddress m_address;
    const QList<QSslCertificate> m_trusted;
    QList<QByteArray> m_accepted;
    QByteArray m_desk;
    QByteArray m_token;

    QThread m_thread;
    QObject m_context;
    QWebSocket* m_socket = nullptr;
    State m_state = State::Closed;
    bool m_offeredToken = false;
    bool m_refused = false;
    /// The server refused what a new connection cannot mend.
    bool m_final = false;
    bool m_setUpCompared = false;
    QString m_problem;
    QStringList m_certificateErrors;
    QAbstractSocket::SocketError m_error = QAbstractSocket::UnknownSocketError;
    std::optional<Job> m_job;
};

RemoteTransport::RemoteTransport(ServerAddress address, Timing timing)
    : m_address(std::move(address)), m_timing(timing) {}

RemoteTransport::~RemoteTransport() = default;

std::optional<QString> RemoteTransport::open() {
    if (!m_address.problem.isEmpty())
        return m_address.problem;
    QList<QSslCertificate> trusted;
    if (!m_address.certificate.isEmpty()) {
        QFile file(m_address.certificate);
        trusted = file.open(QIODevice::ReadOnly) ? QSslCertificate::fromDevice(&file) : trusted;
        if (trusted.isEmpty())
            return QStringLiteral("The certificate file %1, which should say how this workstation knows "
                                  "the library server, cannot be read.")
                .arg(m_address.certificate);
    }
    m_link = std::make_unique<Link>(m_address, trusted);
    m_unsettled.clear();
    m_lastUnsettled = 0;
    m_operator.clear();
    m_desk.reset();
    Outcome outcome = run(std::nullopt, m_timing.connect);
    if (outcome.kind == Outcome::Kind::Answered)
        return std::nullopt;
    if (!outcome.detail.isEmpty())
        writeLog(QStringLiteral("the certificate of %1: %2").arg(where(), outcome.detail));
    return outcome.problem;
}

Reply RemoteTransport::send(std::string_view code, const Message& fields) {
    if (!m_link)
        return Status::OperationFailed;
    m_lastUnsettled = 0;
    const bool signsOn = code == "LOGIN";
    bool held = false;
    if (!settleFirst(signsOn, held)) {
        writeLog(QStringLiteral("%1 was not sent: an earlier request is not settled yet")
                     .arg(QString::fromUtf8(code)));
        return Status::OperationFailed;
    }
    if (held) {
        m_problem = madeBeforeSettled(where());
        writeLog(QStringLiteral("%1 was not sent: it was made before the server said that an earlier "
                                "request had been done")
                     .arg(QString::fromUtf8(code)));
        return Status::OperationFailed;
    }

    const wire::Request request{.id = ++m_lastId, .code = std::string(code), .fields = fields};
    const Outcome outcome = exchange(request, signsOn);
    if (outcome.kind == Outcome::Kind::Answered) {
        remember(request, outcome.reply);
        return outcome.reply;
    }
    // It may have reached the server. A sign-on records nothing there, and is simply made again.
    if (!signsOn) {
        m_unsettled.append(
            {.request = request, .operatorId = m_operator, .since = std::chrono::steady_clock::now()});
        m_lastUnsettled = request.id;
    }
    writeLog(QStringLiteral("%1 has no answer: %2 %3")
                 .arg(QString::fromUtf8(code), outcome.problem, outcome.detail)
                 .trimmed());
    return Status::OperationFailed;
}

bool RemoteTransport::settle() {
    if (!m_link)
        return m_unsettled.isEmpty();
    bool held = false;
    return settleFirst(false, held);
}

bool RemoteTransport::settleFirst(bool signsOn, bool& held) {
    while (!m_unsettled.isEmpty()) {
        const Unsettled& first = m_unsettled.first();
        const QString code = QString::fromStdString(first.request.code);
        // Only the operator who sent it learns its answer, and only while the server keeps it.
        if (first.operatorId != m_operator ||
            std::chrono::steady_clock::now() - first.since >= wire::kAnswersKeptFor) {
            writeLog(
                QStringLiteral("what became of %1, which had no answer, can no longer be told").arg(code));
            m_unsettled.removeFirst();
            continue;
        }
        const wire::Request question{.id = first.request.id, .code = first.request.code, .onlySettle = true};
        // Nobody may ask before the operator has signed on again.
        const Outcome outcome = m_sessionLost ? Outcome{.kind = Outcome::Kind::SessionLost} : run(question);
        if (outcome.kind == Outcome::Kind::SessionLost) {
            // A new sign-on comes first; the same operator settles it after.
            if (signsOn)
                return true;
            m_sessionLost = !signOnAgain();
            if (m_sessionLost)
                return false;
            continue;
        }
        if (outcome.kind != Outcome::Kind::Answered)
            return false;
        const Settlement settlement{
            .ticket = first.request.id, .code = first.request.code, .reply = outcome.reply};
        m_unsettled.removeFirst();
        writeLog(QStringLiteral("%1, which had no answer, was %2")
                     .arg(code, outcome.reply.status == Status::OperationFailed ? "not done" : "done"));
        if (m_settled && m_settled(settlement))
            held = true;
    }
    return true;
}

RemoteTransport::Outcome RemoteTransport::exchange(const wire::Request& request, bool signsOn) {
    // A session that the server lost, and that the operator has not taken up again yet, comes first.
    Outcome outcome = m_sessionLost && !signsOn ? Outcome{.kind = Outcome::Kind::SessionLost} : run(request);
    if (outcome.kind == Outcome::Kind::SessionLost && signsOn) {
        outcome = run(request);
    } else if (outcome.kind == Outcome::Kind::SessionLost) {
        m_sessionLost = !signOnAgain();
        outcome = m_sessionLost
                      ? Outcome{.kind = Outcome::Kind::Failed,
                                .problem = QStringLiteral("nobody is signed on since the server restarted")}
                      : run(request);
    }
    return outcome;
}

RemoteTransport::Outcome RemoteTransport::run(std::optional<wire::Request> request,
                                              std::optional<std::chrono::milliseconds> within) {
    // While the windows paint during a wait, nothing may overtake the request that waits.
    if (m_waiting) {
        writeLog(QStringLiteral("%1 was not sent: another request was waiting for its answer")
                     .arg(request ? QString::fromStdString(request->code) : QStringLiteral("a connection")));
        m_problem = stillWaiting(where());
        return {.problem = m_problem};
    }
    const QScopedValueRollback waiting(m_waiting, true);
    auto promise = std::make_shared<std::promise<Outcome>>();
    std::future<Outcome> future = promise->get_future();
    Link* link = m_link.get();
    const quint64 number = ++m_lastJob;
    link->post([link, job = Link::Job{.number = number, .request = std::move(request), .promise = promise}] {
        link->start(job);
    });
    const Arrived arrived = [&future](std::chrono::milliseconds patience) {
        return future.wait_for(patience) == std::future_status::ready;
    };
    QElapsedTimer waited;
    waited.start();
    bool answered = true;
    if (within)
        answered = arrived(*within);
    else if (m_wait)
        answered = m_wait(where(), arrived);
    else
        future.wait();

    Outcome outcome;
    if (answered) {
        outcome = future.get();
    } else {
        link->post([link, number] { link->abandon(number); });
        outcome = within ? Outcome{.problem = noAnswer(where())}
                         : Outcome{.kind = Outcome::Kind::Stopped, .problem = stopped(where(), waited)};
    }
    switch (outcome.kind) {
    case Outcome::Kind::Answered: m_problem.clear(); break;
    case Outcome::Kind::SessionLost: m_problem = restarted(where()); break;
    case Outcome::Kind::Failed:
    case Outcome::Kind::Stopped: m_problem = outcome.problem; break;
    }
    return outcome;
}

Reply RemoteTransport::exchangeNow(std::string_view code, const Message& fields) {
    const wire::Request request{.id = ++m_lastId, .code = std::string(code), .fields = fields};
    Outcome outcome = run(request);
    if (outcome.kind != Outcome::Kind::Answered)
        return Status::OperationFailed;
    remember(request, outcome.reply);
    return outcome.reply;
}

void RemoteTransport::remember(const wire::Request& request, const Reply& reply) {
    if (request.code == "LOGIN") {
        m_sessionLost = false;
        m_operator = reply.ok() ? reply.fields.text("OI") : QString();
        m_desk.reset();
    } else if (request.code == "SLL" && reply.ok()) {
        m_desk = request.fields;
    }
}

bool RemoteTransport::signOnAgain() {
    if (!m_signOnAgain || m_operator.isEmpty())
        return false;
    const QString operatorId = m_operator;
    const std::optional<Message> desk = m_desk;
    const bool signedOn = m_signOnAgain(operatorId, [&](const QString& password) {
        const Reply login = exchangeNow("LOGIN", {{"OI", operatorId}, {"PW", password}});
        if (!login.ok() || !desk)
            return login;
        const Reply taken = exchangeNow("SLL", *desk);
        return taken.ok() ? login : taken;
    });
    if (!signedOn) {
        m_operator = operatorId; // asked again at the next request
        m_desk = desk;
    }
    return signedOn;
}
