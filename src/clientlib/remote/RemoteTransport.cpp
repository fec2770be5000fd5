#include "clientlib/remote/RemoteTransport.h"

#include "clientlib/remote/Link.h"
#include "platform/Log.h"

#include <QElapsedTimer>
#include <QFile>
#include <QScopedValueRollback>
#include <QSslCertificate>

#include <future>

namespace {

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

} // namespace

RemoteTransport::RemoteTransport(ServerAddress address) : RemoteTransport(std::move(address), Timing{}) {}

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
    m_link = std::make_unique<Link>(m_address, trusted, m_timing.opening);
    m_unsettled.clear();
    m_holdingBack.clear();
    m_lastUnanswered = 0;
    m_operator.clear();
    m_desk.reset();
    Delivery outcome = run(std::nullopt, m_timing.connect);
    if (outcome.kind == Delivery::Kind::Answered)
        return std::nullopt;
    if (!outcome.detail.isEmpty())
        writeLog(QStringLiteral("the certificate of %1: %2").arg(where(), outcome.detail));
    return outcome.problem;
}

Reply RemoteTransport::send(std::string_view code, const Message& fields) {
    if (!m_link)
        return Status::OperationFailed;
    m_lastUnanswered = 0;
    const bool signsOn = code == "LOGIN";
    bool held = false;
    // A sign-on may be another operator's, who must not learn what became of the last one's writes, nor
    // be kept out by them: what has no answer is settled once the server has said who signed on.
    if (!signsOn && !settleFirst(held)) {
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
    const Delivery outcome = exchange(request, signsOn);
    if (outcome.kind == Delivery::Kind::Answered) {
        remember(request, outcome.reply);
        // The operator who has now signed on learns at once what became of their own writes; the
        // sign-on rests on none of them, and what comes after it is made knowing.
        if (signsOn && outcome.reply.ok())
            settleFirst(held);
        return outcome.reply;
    }
    // It may have reached the server. A sign-on records nothing there, and is simply made again.
    if (!signsOn) {
        m_unsettled.append(
            {.request = request, .operatorId = m_operator, .since = std::chrono::steady_clock::now()});
        m_lastUnanswered = request.id;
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
    return settleFirst(held);
}

bool RemoteTransport::settleFirst(bool& held) {
    while (!m_unsettled.isEmpty()) {
        const Unsettled& first = m_unsettled.first();
        const QString code = QString::fromStdString(first.request.code);
        // Only the operator who sent it learns its answer, and only while the server keeps it.
        if (first.operatorId != m_operator ||
            std::chrono::steady_clock::now() - first.since >= wire::kAnswersKeptFor) {
            writeLog(
                QStringLiteral("what became of %1, which had no answer, can no longer be told").arg(code));
            m_settlements.push_back({.request = first.request.id,
                                     .code = first.request.code,
                                     .fields = first.request.fields,
                                     .outcome = Settlement::Outcome::CannotTell});
            m_holdingBack.remove(first.request.id);
            m_unsettled.removeFirst();
            continue;
        }
        const wire::Request question{.id = first.request.id, .code = first.request.code, .onlySettle = true};
        // Nobody may ask before the operator has signed on again.
        const Delivery outcome =
            m_sessionLost ? Delivery{.kind = Delivery::Kind::SessionLost} : run(question);
        if (outcome.kind == Delivery::Kind::SessionLost) {
            m_sessionLost = !signOnAgain();
            if (m_sessionLost)
                return false;
            continue;
        }
        if (outcome.kind != Delivery::Kind::Answered)
            return false;
        const bool done = outcome.reply.status != Status::OperationFailed;
        m_settlements.push_back({.request = first.request.id,
                                 .code = first.request.code,
                                 .fields = first.request.fields,
                                 .outcome = done ? Settlement::Outcome::Done : Settlement::Outcome::NotDone,
                                 .reply = outcome.reply});
        // Only a write that was done can have changed what the next request rests on.
        if (m_holdingBack.remove(first.request.id) && isSuccess(outcome.reply.status))
            held = true;
        m_unsettled.removeFirst();
        writeLog(QStringLiteral("%1, which had no answer, was %2").arg(code, done ? "done" : "not done"));
    }
    return true;
}

Delivery RemoteTransport::exchange(const wire::Request& request, bool signsOn) {
    // A session that the server lost, and that the operator has not taken up again yet, comes first.
    Delivery outcome =
        m_sessionLost && !signsOn ? Delivery{.kind = Delivery::Kind::SessionLost} : run(request);
    if (outcome.kind == Delivery::Kind::SessionLost && signsOn) {
        outcome = run(request);
    } else if (outcome.kind == Delivery::Kind::SessionLost) {
        m_sessionLost = !signOnAgain();
        outcome = m_sessionLost
                      ? Delivery{.kind = Delivery::Kind::Failed,
                                 .problem = QStringLiteral("nobody is signed on since the server restarted")}
                      : run(request);
    }
    return outcome;
}

Delivery RemoteTransport::run(std::optional<wire::Request> request,
                              std::optional<std::chrono::milliseconds> within) {
    // While the windows paint during a wait, nothing may overtake the request that waits.
    if (m_waiting) {
        writeLog(QStringLiteral("%1 was not sent: another request was waiting for its answer")
                     .arg(request ? QString::fromStdString(request->code) : QStringLiteral("a connection")));
        m_problem = stillWaiting(where());
        return {.problem = m_problem};
    }
    const QScopedValueRollback waiting(m_waiting, true);
    Link::Pending pending = m_link->post(std::move(request));
    std::future<Delivery>& future = pending.delivery;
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

    Delivery outcome;
    if (answered) {
        outcome = future.get();
    } else {
        m_link->abandon(pending.number);
        outcome = within ? Delivery{.problem = noAnswer(where())}
                         : Delivery{.kind = Delivery::Kind::Stopped, .problem = stopped(where(), waited)};
    }
    switch (outcome.kind) {
    case Delivery::Kind::Answered: m_problem.clear(); break;
    case Delivery::Kind::SessionLost: m_problem = restarted(where()); break;
    case Delivery::Kind::Failed:
    case Delivery::Kind::Stopped: m_problem = outcome.problem; break;
    }
    return outcome;
}

Reply RemoteTransport::exchangeNow(std::string_view code, const Message& fields) {
    const wire::Request request{.id = ++m_lastId, .code = std::string(code), .fields = fields};
    Delivery outcome = run(request);
    if (outcome.kind != Delivery::Kind::Answered)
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
