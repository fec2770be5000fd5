#include "clientlib/ServerRequest.h"

#include "clientlib/ConnectWindow.h"
#include "clientlib/SessionContext.h"
#include "clientlib/Writes.h"
#include "platform/Boxes.h"
#include "platform/Log.h"

#include <QCoreApplication>

#include <algorithm>
#include <utility>

namespace {

const QString kNoServer = QStringLiteral("No library server is set up.");

/// How often the desk asks what became of writes without an answer, while it has any.
constexpr std::chrono::seconds kSettleEvery{1};

} // namespace

void ServerRequest::setTransport(std::shared_ptr<Transport> transport) {
    if (m_settling)
        m_settling->deleteLater();
    if (m_signOnOffered)
        m_signOnOffered->deleteLater();
    *this = {};
    m_transport = std::move(transport);
}

bool ServerRequest::Connect(Module module, const SessionContext& session, ConnectWindow& window) {
    if (m_transport)
        window.connectingTo(m_transport->where());
    const std::optional<QString> failure = m_transport ? m_transport->open() : kNoServer;
    if (failure) {
        WriteLog(QStringLiteral("%1 (module %2) cannot connect: %3")
                     .arg(session.title(), QString::number(static_cast<int>(module)), *failure));
        window.showFailure(*failure);
    }
    return !failure;
}

Status ServerRequest::Send(std::string_view code, const Message& fields) {
    Message request = std::exchange(m_request, {});
    request.append(fields);
    m_lastSent = {.code = std::string(code), .fields = request};
    m_cursor = ReplyCursor(exchange(code, request));
    m_problem = reply().ok() ? QString() : lastProblem();
    m_sent = !m_held && m_transport && m_transport->wasSent();
    return reply().status;
}

Reply ServerRequest::exchange(std::string_view code, const Message& fields) {
    m_held = false;
    m_heldWords.clear();
    m_heldFor.clear();
    m_lastUnanswered = 0;
    if (!m_transport) {
        WriteLog(kNoServer);
        return Status::OperationFailed;
    }
    // A write waits for what came before it to be settled. Where the server cannot say yet, it is
    // held, unsent, and the transport's problem says why.
    if (isWrite(code) && m_transport->hasUnanswered() && !m_transport->settle()) {
        deliverSettlements();
        holdUnsettled();
        followSession(isTicking());
        return Status::OperationFailed;
    }
    if (heldBack(code, fields))
        return Status::OperationFailed;
    if (std::optional<Reply> ahead = m_ahead.take(code, fields))
        return std::move(*ahead);
    Reply reply = m_transport->send(code, fields);
    if (code == "LOGIN" && reply.ok())
        m_operator = reply.fields.text("OI");
    m_lastUnanswered = m_transport->lastUnanswered();
    if (m_lastUnanswered != 0)
        m_madeBy.insert(m_lastUnanswered, m_operator);
    deliverSettlements();
    followSession(isTicking());
    return reply;
}

bool ServerRequest::holdsBack(std::string_view code, const Message& fields) {
    m_lastSent = {.code = std::string(code), .fields = fields};
    m_held = false;
    m_heldWords.clear();
    m_heldFor.clear();
    m_lastUnanswered = 0;
    const bool held = m_transport && heldBack(code, fields);
    m_problem = m_heldWords;
    return held;
}

bool ServerRequest::heldBack(std::string_view code, const Message& fields) {
    // Only a write can rest on what an earlier write changed; a read is sent, and what it learns of
    // that comes to the windows once it has returned.
    if (!isWrite(code))
        return false;
    deliverSettlements();
    if (!isBehind())
        return false;
    // The words tell what became of each earlier write the clerk has not heard of; the windows that
    // take a stored write are handed those that were done.
    std::vector<Settlement> told;
    std::vector<Settlement> done;
    for (const Learnt& learnt : m_learnt) {
        if (learnt.told || !isHeldFor(learnt.settlement))
            continue;
        told.push_back(learnt.settlement);
        if (learnt.settlement.outcome == Settlement::Outcome::Done)
            done.push_back(learnt.settlement);
    }
    m_held = true;
    m_heldTellsDone = true;
    m_heldWords = heldText(code, fields, told);
    m_heldFor = std::move(done);
    WriteLog(QStringLiteral("%1 was not sent: it was made before the windows knew what became of an earlier "
                            "write")
                 .arg(QString::fromUtf8(code.data(), static_cast<qsizetype>(code.size()))));
    return true;
}

std::vector<Reply> ServerRequest::sendTogether(std::span<const Transaction> calls) {
    if (!m_transport) {
        WriteLog(kNoServer);
        return std::vector<Reply>(calls.size(), Reply(Status::OperationFailed));
    }
    // A write takes the road of one request, which settles and holds back what needs it.
    if (std::ranges::any_of(calls, [](const Transaction& call) { return isWrite(call.code); })) {
        std::vector<Reply> replies;
        for (const Transaction& call : calls)
            replies.push_back(exchange(call.code, call.fields));
        return replies;
    }
    m_lastUnanswered = 0;
    std::vector<Reply> replies = m_transport->sendTogether(calls);
    deliverSettlements();
    followSession(isTicking());
    return replies;
}

QString ServerRequest::lastProblem() const {
    if (m_held)
        return m_heldWords;
    return m_transport ? m_transport->problem() : kNoServer;
}

void ServerRequest::WriteLog(const QString& text) const {
    writeLog(text);
}

quint64 ServerRequest::lastUnanswered() const {
    return m_lastUnanswered;
}

QString ServerRequest::unansweredWords() {
    m_toldAtOnce = false;
    for (Learnt& learnt : m_learnt)
        if (learnt.settlement.request == m_lastUnanswered && !learnt.told) {
            learnt.told = true;
            m_toldAtOnce = true;
            return settledText(learnt.settlement);
        }
    return unansweredText(m_lastSent.code, m_lastSent.fields);
}

void ServerRequest::whenSettled(quint64 request, std::function<void(const Settlement&)> take) {
    if (request != 0 && m_transport)
        m_takers.insert(request, std::move(take));
}

void ServerRequest::whenDoneAfterAll(const QObject* window, std::function<void(const Reply&)> show,
                                     std::function<void()> readAgain) {
    whenSettled(lastUnanswered(),
                [window = QPointer<const QObject>(window), hasWindow = window != nullptr,
                 show = std::move(show), readAgain = std::move(readAgain)](const Settlement& settlement) {
                    if (hasWindow && !window)
                        return;
                    if (settlement.outcome == Settlement::Outcome::Done && isSuccess(settlement.reply.status))
                        show(settlement.reply);
                    else if (settlement.outcome == Settlement::Outcome::CannotTell && readAgain)
                        readAgain();
                });
}

bool ServerRequest::settle() {
    if (!m_transport)
        return true;
    const bool settled = m_transport->settle();
    deliverSettlements();
    followSession(isTicking());
    if (settled)
        return true;
    // The request that waits for this fails unsent, and the words are why, not those of the last one.
    holdUnsettled();
    m_problem = m_heldWords;
    return false;
}

void ServerRequest::holdUnsettled() {
    m_held = true;
    m_heldTellsDone = false;
    m_heldFor.clear();
    m_heldWords = m_transport->problem();
    m_lastUnanswered = 0;
}

bool ServerRequest::isHeldFor(const Settlement& settlement) {
    // A write that was done, or that the server can no longer tell of, may have changed what the window
    // holds: it reads that again once it hears, and a write made before then rests on what it held.
    switch (settlement.outcome) {
    case Settlement::Outcome::Done: return isSuccess(settlement.reply.status);
    case Settlement::Outcome::CannotTell: return true;
    case Settlement::Outcome::NotDone: break;
    }
    return false;
}

bool ServerRequest::isBehind() const {
    return std::ranges::any_of(m_learnt, [](const Learnt& learnt) { return isHeldFor(learnt.settlement); });
}

void ServerRequest::heldWordsShown() {
    if (!m_held || !m_heldTellsDone)
        return;
    for (Learnt& learnt : m_learnt)
        learnt.told = learnt.told || isHeldFor(learnt.settlement);
}

void ServerRequest::deliverSettlements() {
    for (Settlement& settlement : m_transport->takeSettlements()) {
        // What became of a read matters to nobody: it changed nothing. Only the operator who made a
        // write learns what became of it.
        const QString madeBy = m_madeBy.take(settlement.request);
        if (isWrite(settlement.code) && madeBy == m_operator)
            m_learnt.push_back({.settlement = std::move(settlement)});
        else
            m_takers.remove(settlement.request);
    }
    followUnanswered();
    if (m_learnt.empty() || std::exchange(m_deliveryAsked, true))
        return;
    if (QCoreApplication::instance())
        whenIdle(QCoreApplication::instance(), [this] { deliverNow(); });
    else
        deliverNow();
}

void ServerRequest::deliverNow() {
    m_deliveryAsked = false;
    while (!m_learnt.empty()) {
        const Learnt learnt = std::move(m_learnt.front());
        m_learnt.pop_front();
        const std::function<void(const Settlement&)> take = m_takers.take(learnt.settlement.request);
        // The clerk was told that it may have been done, and now hears what became of it.
        if (!learnt.told)
            showInformation(settledText(learnt.settlement));
        if (take)
            take(learnt.settlement);
    }
}

void ServerRequest::followUnanswered() {
    const bool asks = m_transport && m_transport->hasUnanswered();
    if (!m_settling && asks && QCoreApplication::instance()) {
        m_settling = new Timer(kSettleEvery);
        m_settling->setParent(QCoreApplication::instance());
        // The connection's thread asks meanwhile, whatever box is up: what it learnt is told as soon as
        // the clerk has answered that box.
        m_settling->setMakesUpHeldTicks(true);
        m_settling->onTick([this] {
            // Asked from the event loop, so that the clerk hears at once once the server is back.
            if (m_transport && m_transport->hasUnanswered())
                m_transport->settleMeanwhile();
            deliverSettlements();
            followSession(true);
        });
    }
    if (m_settling)
        m_settling->setEnabled(asks);
}

void ServerRequest::followSession(bool byItself) {
    if (!isSessionLost()) {
        m_offeredSinceLoss = false;
        return;
    }
    // A clerk who gave up on it is asked again by the next request of their own, never by every round of
    // asking by itself. One offer waits at a time: a request of the clerk takes the place of one that
    // waits, so that it comes over the window in which the clerk now works.
    if ((byItself && (m_signOnOffered || m_offeredSinceLoss)) || !QCoreApplication::instance())
        return;
    delete m_signOnOffered;
    m_signOnOffered = new QObject(QCoreApplication::instance());
    whenHandlerHasEnded(m_signOnOffered, [this] {
        m_signOnOffered->deleteLater();
        m_signOnOffered = nullptr;
        if (!isSessionLost())
            return;
        m_offeredSinceLoss = true;
        if (m_transport->signOnAgain())
            m_offeredSinceLoss = false;
        deliverSettlements();
    });
}
