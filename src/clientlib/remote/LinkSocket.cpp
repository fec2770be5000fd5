#include "clientlib/remote/LinkSocket.h"

#include "protocol/RandomBytes.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QThread>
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
                       std::chrono::milliseconds opening, SleepingClock::Read clock)
    : m_address(address), m_trusted(std::move(trusted)), m_opening(opening), m_clock(clock) {
    m_desk = randomBytes(wire::kDeskIdBytes);
    for (const QSslCertificate& certificate : m_trusted)
        m_accepted.append(sha256(certificate));
    if (!m_address.fingerprint.isEmpty())
        m_accepted.append(m_address.fingerprint);
    m_pings.setInterval(wire::kPingEvery);
    QObject::connect(&m_pings, &QTimer::timeout, &m_context, [this] { checkHeard(); });
}

LinkSocket::~LinkSocket() {
    drop();
    qDeleteAll(m_context.children());
}

bool LinkSocket::hasRequests() const {
    return std::ranges::any_of(m_jobs, [](const Job& job) { return job.request.has_value(); });
}

void LinkSocket::start(Job job) {
    Q_ASSERT(QThread::currentThread() == m_context.thread());
    m_jobs.push_back(std::move(job));
    if (m_state == State::Ready)
        transmit();
    else if (m_state == State::Closed)
        connectNow();
}

void LinkSocket::abandon(quint64 number) {
    Q_ASSERT(QThread::currentThread() == m_context.thread());
    const auto job = std::ranges::find(m_jobs, number, &Job::number);
    if (job == m_jobs.end())
        return;
    job->promise->set_value({.kind = Delivery::Kind::Stopped, .greeting = m_greeting});
    m_jobs.erase(job);
    // Whatever else waits goes again on a new connection.
    drop();
    if (hasRequests())
        connectNow();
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
    // Each piece of a long answer, and each pong, shows that the line still carries.
    QObject::connect(socket, &QWebSocket::binaryFrameReceived, &m_context, [this, socket] {
        if (socket == m_socket)
            m_heard = Clock::now();
    });
    QObject::connect(socket, &QWebSocket::pong, &m_context, [this, socket] {
        if (socket == m_socket)
            m_heard = Clock::now();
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
    // A server that speaks plainly keeps a TLS handshake waiting, without a word, until it gives up on
    // the upgrade. A server with TLS hangs up on a plain upgrade at once, so for a desk that speaks
    // plainly a slow connection is no sign of it.
    if (!plain)
        QTimer::singleShot(kSetUpPatience, socket, [this, socket] {
            if (socket == m_socket && m_state == State::Opening && isSetUpDifferently())
                closed();
        });
    // A line that drops what is sent to it refuses nothing: the system only tries again, further
    // apart each time, so a server that is back may go unnoticed for half a minute. A request that
    // waits makes a new connection instead, as for one that failed. Start-up's connection alone
    // keeps its own limit.
    QTimer::singleShot(m_opening, socket, [this, socket] {
        if (socket == m_socket && m_state == State::Opening && hasRequests())
            closed();
    });
}

bool LinkSocket::speaksPlainly() const {
    return m_address.plain && m_address.isLoopback();
}

bool LinkSocket::isSetUpDifferently() {
    // A server that has greeted this desk speaks its way: a line that fails or a server that stops
    // meanwhile is no reason to ask it the other way, which its log would show as a stranger's.
    if (m_greeting || !m_problem.isEmpty())
        return false;
    // It is asked once in the run, as soon as the question reaches the server, and what it said is
    // kept: a server that is slow to start would log every question of every connection made again.
    if (!m_setUpAsked)
        if (std::optional<QString> difference = setUpDifferently()) {
            m_setUpAsked = true;
            m_setUpDifference = std::move(*difference);
        }
    m_problem = m_setUpDifference;
    m_refused = !m_problem.isEmpty();
    m_final = m_refused;
    return m_refused;
}

std::optional<QString> LinkSocket::setUpDifferently() const {
    const QDeadlineTimer patience(kSetUpPatience);
    if (speaksPlainly()) {
        QSslSocket probe;
        probe.setPeerVerifyMode(QSslSocket::VerifyNone);
        probe.connectToHostEncrypted(m_address.host, m_address.port);
        if (!probe.waitForConnected(static_cast<int>(patience.remainingTime())))
            return std::nullopt;
        if (!probe.waitForEncrypted(static_cast<int>(patience.remainingTime())))
            return QString();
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
        return std::nullopt;
    probe.write("GET / HTTP/1.1\r\nHost: " + m_address.where().toUtf8() +
                "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Version: 13\r\n"
                "Sec-WebSocket-Key: " +
                randomBytes(16).toBase64() + "\r\n\r\n");
    QByteArray answer;
    while (!answer.contains("\r\n") && probe.waitForReadyRead(static_cast<int>(patience.remainingTime())))
        answer += probe.readAll();
    if (!answer.startsWith("HTTP/1.1 101 "))
        return QString();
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
    Q_ASSERT(m_state == State::Ready);
    const bool wasIdle = std::ranges::none_of(m_jobs, &Job::sent);
    int onTheLine = static_cast<int>(std::ranges::count_if(m_jobs, &Job::sent));
    for (auto job = m_jobs.begin(); job != m_jobs.end();) {
        const auto next = std::next(job);
        if (job->sent) {
            ++job;
        } else if (!job->request) {
            finish(job, {.kind = Delivery::Kind::Answered});
            job = next;
        } else if (m_sessionLost && job->request->code != "LOGIN") {
            // Nothing but a sign-on may go on a session that nobody has signed on to again.
            finish(job, {.kind = Delivery::Kind::SessionLost});
            job = next;
        } else if (job->sendBy && m_clock() >= *job->sendBy) {
            // The server may have forgotten by now that it ever had it, and would run it again.
            finish(job, {.kind = Delivery::Kind::TooLate});
            job = next;
        } else if (onTheLine < wire::kMostWaiting) {
            m_socket->sendBinaryMessage(wire::encode(*job->request));
            job->sent = true;
            job->wentOut = true;
            ++onTheLine;
            ++job;
        } else {
            break; // the rest go as answers come
        }
    }
    // The server closes a connection that leaves more waiting.
    Q_ASSERT(onTheLine <= wire::kMostWaiting);
    if (wasIdle)
        m_heard = Clock::now();
    if (onTheLine > 0 && !m_pings.isActive())
        m_pings.start();
}

void LinkSocket::receive(const QByteArray& bytes) {
    m_heard = Clock::now();
    const std::optional<wire::Frame> frame = wire::decode(bytes);
    if (!frame)
        return broken();
    if (const auto* welcome = std::get_if<wire::Welcome>(&*frame); welcome && m_state == State::Opening) {
        m_state = State::Ready;
        m_pause = std::chrono::milliseconds(0);
        m_greeting = std::make_shared<const wire::Welcome>(*welcome);
        // The server no longer knows the session: it has restarted, or the session ended. That stays
        // so, on every connection, until a sign-on succeeds.
        if (m_offeredToken && !welcome->resumed) {
            m_token.clear();
            m_sessionLost = true;
            for (Job& job : m_jobs)
                job.sent = false;
        }
        transmit();
        return;
    }
    if (const auto* refused = std::get_if<wire::Refused>(&*frame)) {
        m_problem = refusal(*refused, m_address.where());
        m_refused = true;
        // A full server, or one that stops, may take the desk a moment later.
        m_final = refused->reason != wire::RefusalReason::ServerFull &&
                  refused->reason != wire::RefusalReason::ShuttingDown;
        return closed();
    }
    if (m_state != State::Ready)
        return broken();
    const auto answers = [](const Job& job, quint64 id, bool settles) {
        return job.sent && job.request && job.request->id == id && job.request->onlySettle == settles;
    };
    if (const auto* answer = std::get_if<wire::Answer>(&*frame)) {
        const auto job =
            std::ranges::find_if(m_jobs, [&](const Job& job) { return answers(job, answer->id, false); });
        if (job == m_jobs.end())
            return; // the late answer of a request that was given up
        if (job->request->code == "LOGIN") {
            m_token = answer->reply.ok() ? answer->token : QByteArray();
            m_sessionLost = m_sessionLost && !answer->reply.ok();
        }
        finish(job, {.kind = Delivery::Kind::Answered, .reply = answer->reply});
    } else if (const auto* settled = std::get_if<wire::Settled>(&*frame)) {
        const auto job =
            std::ranges::find_if(m_jobs, [&](const Job& job) { return answers(job, settled->id, true); });
        if (job == m_jobs.end())
            return;
        finish(job, {.kind = Delivery::Kind::Answered, .reply = settled->reply, .settled = settled->outcome});
    } else {
        return broken();
    }
    transmit();
}

void LinkSocket::checkHeard() {
    if (m_state != State::Ready || std::ranges::none_of(m_jobs, &Job::sent)) {
        m_pings.stop();
        return;
    }
    if (Clock::now() - m_heard >= wire::kSilentAfter)
        return closed(); // as a connection that does not come up: made again
    m_socket->ping();
}

void LinkSocket::broken() {
    m_problem = refusal(wire::Refused{}, m_address.where());
    m_refused = true;
    m_final = true;
    closed();
}

void LinkSocket::closed() {
    // Only a peer that took the connection and then did what the other setting does can be a server
    // that is set up differently: one with TLS hangs up on a plain upgrade at once, and one without
    // answers a TLS handshake with what is not TLS. A line cut during a TLS handshake is no such sign.
    const bool otherWay = speaksPlainly() ? m_error == QAbstractSocket::RemoteHostClosedError
                                          : m_error == QAbstractSocket::SslHandshakeFailedError;
    if (m_state != State::Ready && otherWay)
        isSetUpDifferently();
    const bool final = m_final;
    const QStringList certificateErrors = m_certificateErrors;
    drop();
    // While requests wait, the connection is made again for as long as they wait, unless the server
    // refused what no new connection can mend.
    if (hasRequests() && !final) {
        // A connection alone takes the first answer.
        for (auto job = m_jobs.begin(); job != m_jobs.end();) {
            const auto next = std::next(job);
            if (!job->request)
                finish(job, {.problem = m_problem.isEmpty() ? noAnswer(m_address.where()) : m_problem});
            job = next;
        }
        const std::chrono::milliseconds pause = m_pause;
        m_pause = std::clamp(2 * pause, kFirstPause, kLongestPause);
        QTimer::singleShot(pause, &m_context, [this] {
            if (hasRequests() && m_state == State::Closed)
                connectNow();
        });
        return;
    }
    finishAll({.kind = Delivery::Kind::Failed,
               .problem = m_problem.isEmpty() ? noAnswer(m_address.where()) : m_problem,
               .detail = certificateErrors.join("; ")});
}

void LinkSocket::finish(std::list<Job>::iterator job, Delivery delivery) {
    delivery.greeting = m_greeting;
    delivery.wentOut = job->wentOut;
    const std::shared_ptr<std::promise<Delivery>> promise = job->promise;
    m_jobs.erase(job);
    promise->set_value(std::move(delivery));
}

void LinkSocket::finishAll(const Delivery& delivery) {
    while (!m_jobs.empty())
        finish(m_jobs.begin(), delivery);
}

void LinkSocket::drop() {
    m_state = State::Closed;
    m_refused = false;
    m_final = false;
    m_error = QAbstractSocket::UnknownSocketError;
    m_certificateErrors.clear();
    m_pings.stop();
    for (Job& job : m_jobs)
        job.sent = false;
    if (QWebSocket* socket = std::exchange(m_socket, nullptr)) {
        socket->disconnect(&m_context);
        socket->abort();
        socket->deleteLater();
    }
}
