#include "clientlib/remote/RemoteTransport.h"

#include "clientlib/Writes.h"
#include "clientlib/remote/Link.h"
#include "platform/Log.h"

#include <QElapsedTimer>
#include <QFile>
#include <QScopedValueRollback>
#include <QSslCertificate>

#include <future>

namespace {

QString stopped(const QString& where, const QElapsedTimer& waited) {
    // The whole seconds that the clerk waited, as the wait window's clock shows them.
    const qint64 seconds = waited.elapsed() / 1000;
    return QStringLiteral("The library server at %1 did not answer within %2, and the wait for it was "
                          "stopped.")
        .arg(where, seconds < 1    ? QStringLiteral("a second")
                    : seconds == 1 ? QStringLiteral("1 second")
                                   : QStringLiteral("%1 seconds").arg(seconds));
}

/// What the clerk is told where a request of this road went wrong; each names the server at %1.
constexpr char kRestarted[] =
    "Nothing was sent to the library server at %1, so nothing was changed: it has "
    "restarted, and nobody has signed on to it again. Sign on again, and then do it "
    "again.";
constexpr char kRestartedBeforeItAnswered[] =
    "The library server at %1 restarted before it answered, so nothing was changed. "
    "Sign on again, and then do it again.";
constexpr char kStillWaiting[] = "Another request was still waiting for the library server at %1.";
constexpr char kHeldBack[] =
    "This change was not sent: an earlier change had no answer, and the library server "
    "at %1 has not said yet what became of it. It is asked again by itself, and you "
    "will be told as soon as it says; try again then.";
constexpr char kNobodyToAsk[] =
    "This change was not sent: an earlier change had no answer, and nobody is signed on "
    "to the library server at %1 to ask what became of it. Sign on again to learn it, "
    "and then make this one again.";
constexpr char kNoLongerKnown[] =
    "The library server at %1 no longer keeps the answer of this change, which it had "
    "before its answer was lost, so it may have been done. Look the record up before "
    "making the change again.";
constexpr char kSentTooLongAgo[] =
    "This change went to the library server at %1 so long ago, without an answer, that "
    "the server may no longer know it, so it was not sent again. It may have been done: "
    "look the record up before making the change again.";
constexpr char kSignOnToLearn[] =
    "The library server at %1 has restarted. Sign on to it again to learn what became "
    "of the change that had no answer.";
constexpr char kSignOnToSend[] =
    "This change was not sent: the library server at %1 has restarted. Sign on to it "
    "again to learn what became of the change before it, which had no answer, and then "
    "make this one again.";

/// The words, naming the server at `where`.
QString withServer(const char* words, const QString& where) {
    return QString::fromUtf8(words).arg(where);
}

/// How long `settle` waits for the answers to its questions: the quiet first tenth of a second with
/// which every wait begins, so that asking never holds the windows.
constexpr std::chrono::milliseconds kSettleMoment{100};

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
    m_link = std::make_unique<Link>(m_address, trusted, m_timing.opening, m_timing.clock);
    m_unanswered.clear();
    m_lastUnanswered = 0;
    m_session.reset();
    Delivery outcome = run(std::nullopt, m_timing.connect);
    if (outcome.kind == Delivery::Kind::Answered)
        return std::nullopt;
    if (!outcome.detail.isEmpty())
        writeLog(QStringLiteral("the certificate of %1: %2").arg(where(), outcome.detail));
    return outcome.problem;
}

Reply RemoteTransport::send(std::string_view code, const Message& fields) {
    return sendTogether(std::array{Transaction{.code = std::string(code), .fields = fields}}).front();
}

std::vector<Reply> RemoteTransport::sendTogether(std::span<const Transaction> calls) {
    std::vector<Reply> replies(calls.size(), Reply(Status::OperationFailed));
    m_sent = false;
    if (!m_link || calls.empty())
        return replies;
    if (m_waiting) {
        writeLog(QStringLiteral("%1 was not sent: another request was waiting for its answer")
                     .arg(QString::fromStdString(calls.front().code)));
        m_problem = withServer(kStillWaiting, where());
        return replies;
    }
    m_lastUnanswered = 0;
    collect();
    const bool signsOn =
        std::ranges::any_of(calls, [](const Transaction& call) { return call.code == "LOGIN"; });
    // A sign-on may be another operator's, who must not learn what became of the last one's writes, nor
    // be kept out by them: what has no answer is settled once the server has said who signed on. Any
    // other request waits for the sign-on again, which the windows offer once this has returned.
    if (!signsOn && m_session.isLost()) {
        m_problem = withServer(kRestarted, where());
        writeLog(QStringLiteral("%1 was not sent: nobody has signed on since the server restarted")
                     .arg(QString::fromStdString(calls.front().code)));
        return replies;
    }
    const auto firstWrite =
        std::ranges::find_if(calls, [](const Transaction& call) { return isWrite(call.code); });
    if (!signsOn && firstWrite != calls.end() && !settleBefore(firstWrite->code))
        return replies;

    std::vector<wire::Request> requests;
    for (const Transaction& call : calls)
        requests.push_back({.id = ++m_lastId, .code = call.code, .fields = call.fields});
    const SleepingClock::time_point sentAt = m_timing.clock();
    std::vector<std::optional<wire::Request>> batch(requests.begin(), requests.end());
    const std::vector<Delivery> outcomes = deliver(std::move(batch), std::nullopt, sentAt);
    // A request on a session that nobody has signed on to again goes nowhere, unless it went out before
    // the server lost the session: it may have run then, so a write is asked after once the operator has
    // signed on again, and never sent again.
    const auto unsent = [](const Delivery& outcome) {
        return outcome.kind == Delivery::Kind::SessionLost && !outcome.wentOut;
    };
    if (std::ranges::any_of(
            outcomes, [](const Delivery& outcome) { return outcome.kind == Delivery::Kind::SessionLost; }))
        m_session.lose();
    m_sent = !std::ranges::all_of(outcomes, unsent);
    for (std::size_t at = 0; at < requests.size(); ++at) {
        if (unsent(outcomes[at])) {
            writeLog(QStringLiteral("%1 was not sent: nobody has signed on since the server restarted")
                         .arg(QString::fromStdString(requests[at].code)));
        } else if (outcomes[at].kind == Delivery::Kind::Answered && isWrite(requests[at].code) &&
                   outcomes[at].reply.status == Status::StaleRequest) {
            lateCopy(requests[at], outcomes[at].reply);
        } else if (outcomes[at].kind == Delivery::Kind::Answered) {
            m_session.remember(requests[at].code, requests[at].fields, outcomes[at].reply);
            replies[at] = outcomes[at].reply;
        } else if (outcomes[at].kind == Delivery::Kind::TooLate) {
            tooLate(requests[at]);
        } else {
            unanswered(requests[at], outcomes[at], sentAt);
        }
    }
    // The operator who has now signed on learns what became of their own writes as the sign-on
    // returns, or soon after; the sign-on rests on none of them, and what comes after it is made knowing.
    if (signsOn && m_session.isSignedOn())
        askAfresh();
    return replies;
}

void RemoteTransport::unanswered(const wire::Request& request, const Delivery& delivery,
                                 SleepingClock::time_point sentAt) {
    writeLog(QStringLiteral("%1 has no answer: %2 %3")
                 .arg(QString::fromStdString(request.code), delivery.problem, delivery.detail)
                 .trimmed());
    // A read or a sign-on changed nothing and is simply made again. A round keeps no record, yet what it
    // made shows only once the server answers again: it is asked after as every write is, and the
    // server answers that it cannot tell.
    if (!isWrite(request.code))
        return;
    m_unanswered.add(request, m_session.operatorId(), sentAt);
    m_lastUnanswered = request.id;
    // The question goes to the connection's thread at once, which connects and asks for as long as
    // it takes, whatever the windows show meanwhile; the windows take the answer when they can.
    ask();
}

void RemoteTransport::lateCopy(const wire::Request& request, const Reply& reply) {
    m_problem = withServer(kNoLongerKnown, where());
    m_lastUnanswered = request.id;
    m_unanswered.cannotTell(request, reply,
                            QStringLiteral("was sent again, and its answer is no longer kept"));
}

void RemoteTransport::tooLate(const wire::Request& request) {
    m_problem = withServer(kSentTooLongAgo, where());
    m_lastUnanswered = request.id;
    m_unanswered.cannotTell(
        request, Reply(Status::OperationFailed),
        QStringLiteral("went out so long ago without an answer that it is not sent again"));
}

bool RemoteTransport::settleBefore(std::string_view code) {
    while (!m_unanswered.isEmpty()) {
        ask();
        const std::vector<std::shared_future<Delivery>> questions = m_unanswered.questions();
        // Nobody who may ask has signed on: the operator signs on first.
        if (questions.empty() && !m_unanswered.isEmpty())
            break;
        const Arrived arrived = [&questions](std::chrono::milliseconds patience) {
            const auto until = std::chrono::steady_clock::now() + patience;
            return std::ranges::all_of(questions, [&](const std::shared_future<Delivery>& question) {
                return question.wait_until(until) == std::future_status::ready;
            });
        };
        bool answered = false;
        {
            const QScopedValueRollback waiting(m_waiting, true);
            answered = m_wait ? m_wait(where(), arrived) : arrived(std::chrono::hours(24 * 365));
        }
        // The questions stay on their way when the clerk stops waiting: their answers come later.
        if (!answered)
            break;
        // A server that refuses what no new connection mends cannot say: asking again would not either.
        // Nor can a server that has lost the session, until the operator signs on again.
        if (!collect() || m_session.isLost())
            break;
    }
    if (!m_unanswered.isEmpty()) {
        m_problem = unsettled();
        writeLog(QStringLiteral("%1 was not sent: an earlier write is not settled yet")
                     .arg(QString::fromUtf8(code)));
        return false;
    }
    return true;
}

bool RemoteTransport::settle() {
    collect();
    if (m_unanswered.isEmpty())
        return true;
    if (!m_link)
        return false;
    if (m_waiting) {
        m_problem = withServer(kStillWaiting, where());
        return false;
    }
    // The windows offer the sign-on again once the clerk's request has returned, however often it was
    // given up before.
    if (!m_session.isLost()) {
        askForAMoment();
        if (m_unanswered.isEmpty())
            return true;
    }
    // The loss may have turned up while it asked: the write that waits is told so all the same.
    m_problem = unsettled();
    return false;
}

QString RemoteTransport::unsettled() const {
    if (m_session.isLost())
        return withServer(kSignOnToSend, where());
    // Only the operator who made a write may ask after it, once signed on.
    return m_session.isSignedOn() ? withServer(kHeldBack, where()) : withServer(kNobodyToAsk, where());
}

void RemoteTransport::settleMeanwhile() {
    collect();
    if (m_unanswered.isEmpty() || m_waiting || !m_link)
        return;
    ask();
    collect();
}

void RemoteTransport::askForAMoment() {
    ask();
    const auto until = std::chrono::steady_clock::now() + kSettleMoment;
    for (const std::shared_future<Delivery>& question : m_unanswered.questions())
        question.wait_until(until);
    collect();
}

void RemoteTransport::ask() {
    if (m_session.isSignedOn())
        m_unanswered.ask(*m_link, m_session.operatorId());
}

bool RemoteTransport::collect(bool findsLoss) {
    const UnansweredWrites::Heard heard =
        m_unanswered.collect([this](const Delivery& delivery) { learn(delivery); });
    if (heard.sessionLost && findsLoss)
        m_session.lose();
    if (!heard.problem.isEmpty())
        m_problem = heard.problem;
    return heard.mendable;
}

std::vector<Delivery> RemoteTransport::deliver(std::vector<std::optional<wire::Request>> requests,
                                               std::optional<std::chrono::milliseconds> within,
                                               std::optional<SleepingClock::time_point> sentAt) {
    Q_ASSERT(!m_waiting);
    const QScopedValueRollback waiting(m_waiting, true);
    std::vector<Link::Pending> pending;
    std::vector<bool> writes;
    for (std::optional<wire::Request>& request : requests) {
        writes.push_back(request && isWrite(request->code));
        // A write goes again only while the server surely still knows it, so that it never runs twice.
        std::optional<SleepingClock::time_point> sendBy;
        if (sentAt && writes.back())
            sendBy = m_unanswered.askableUntil(*sentAt);
        pending.push_back(m_link->post(std::move(request), sendBy));
    }
    const Arrived arrived = [&pending](std::chrono::milliseconds patience) {
        const auto until = std::chrono::steady_clock::now() + patience;
        return std::ranges::all_of(pending, [&](const Link::Pending& one) {
            return one.delivery.wait_until(until) == std::future_status::ready;
        });
    };
    QElapsedTimer waited;
    waited.start();
    bool answered = true;
    if (within)
        answered = arrived(*within);
    else if (m_wait)
        answered = m_wait(where(), arrived);
    else
        answered = arrived(std::chrono::hours(24 * 365));

    std::vector<Delivery> outcomes;
    for (Link::Pending& one : pending) {
        if (one.delivery.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
            outcomes.push_back(one.delivery.get());
            continue;
        }
        Q_ASSERT(!answered);
        m_link->abandon(one.number);
        outcomes.push_back(
            within ? Delivery{.problem = noAnswer(where())}
                   : Delivery{.kind = Delivery::Kind::Stopped, .problem = stopped(where(), waited)});
    }
    for (const Delivery& outcome : outcomes)
        learn(outcome);
    // Where the server lost the session, what matters most is said: a write that may have been done,
    // then what was not sent.
    m_problem.clear();
    int said = 0;
    for (std::size_t at = 0; at < outcomes.size(); ++at) {
        const Delivery& outcome = outcomes[at];
        if (outcome.kind == Delivery::Kind::Answered)
            continue;
        const bool lost = outcome.kind == Delivery::Kind::SessionLost;
        const int weight = !lost ? 1 : !outcome.wentOut ? 3 : writes[at] ? 4 : 2;
        if (weight <= said)
            continue;
        said = weight;
        m_problem = !lost         ? outcome.problem
                    : weight == 3 ? withServer(kRestarted, where())
                    : weight == 4 ? withServer(kSignOnToLearn, where())
                                  : withServer(kRestartedBeforeItAnswered, where());
    }
    return outcomes;
}

Delivery RemoteTransport::run(std::optional<wire::Request> request,
                              std::optional<std::chrono::milliseconds> within) {
    std::vector<std::optional<wire::Request>> one;
    one.push_back(std::move(request));
    return deliver(std::move(one), within).front();
}

void RemoteTransport::learn(const Delivery& delivery) {
    if (!delivery.greeting || delivery.greeting == m_greeting)
        return;
    m_greeting = delivery.greeting;
    m_unanswered.setHorizon(m_greeting->horizon);
}

bool RemoteTransport::canSignOnAgain() const {
    return m_link && !m_waiting && m_session.canSignOnAgain();
}

bool RemoteTransport::signOnAgain() {
    if (!canSignOnAgain())
        return false;
    const bool signedOn = m_session.signOnAgain([this](std::string_view code, const Message& fields) {
        return run(wire::Request{.id = ++m_lastId, .code = std::string(code), .fields = fields});
    });
    // What had no answer is asked after at once, so that the clerk hears as the dialog closes.
    if (signedOn)
        askAfresh();
    return signedOn;
}

void RemoteTransport::askAfresh() {
    // A question that met the loss before the sign-on says nothing of the new session, and is asked
    // again; a loss after it is found again by what comes next, as the connection keeps it.
    collect(false);
    askForAMoment();
}
