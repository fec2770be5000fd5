#include "clientlib/ServerRequest.h"

#include "clientlib/ConnectWindow.h"
#include "clientlib/SessionContext.h"
#include "platform/Boxes.h"
#include "platform/Log.h"

#include <utility>

namespace {

const QString kNoServer = QStringLiteral("No library server is set up.");

/// What became of a change that had no answer, and that was not simply left undone, in words for the
/// clerk.
QString settledText(const Settlement& settlement, const QString& where) {
    const QString server =
        where.isEmpty() ? QStringLiteral("The library server") : "The library server at " + where;
    const QString code = QString::fromStdString(settlement.code);
    if (isSuccess(settlement.reply.status))
        return QStringLiteral("%1 has now said what became of %2, which had no answer before: it was done.")
            .arg(server, code);
    return QStringLiteral("%1 has now said what became of %2, which had no answer before: it was answered "
                          "with return code %3, so it may not have been done. Look before doing it again.")
        .arg(server, code)
        .arg(toNumber(settlement.reply.status));
}

} // namespace

void ServerRequest::setTransport(std::shared_ptr<Transport> transport) {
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
    m_cursor = ReplyCursor(exchange(code, request.append(fields)));
    m_problem = reply().ok() ? QString() : m_transport ? m_transport->problem() : kNoServer;
    return reply().status;
}

Reply ServerRequest::exchange(std::string_view code, const Message& fields) {
    if (!m_transport) {
        WriteLog(kNoServer);
        return Status::OperationFailed;
    }
    if (std::optional<Reply> ahead = m_ahead.take(code, fields))
        return std::move(*ahead);
    Reply reply = m_transport->send(code, fields);
    deliverSettlements();
    return reply;
}

std::vector<Reply> ServerRequest::sendTogether(std::span<const Transaction> calls) {
    if (!m_transport) {
        WriteLog(kNoServer);
        return std::vector<Reply>(calls.size(), Reply(Status::OperationFailed));
    }
    std::vector<Reply> replies = m_transport->sendTogether(calls);
    deliverSettlements();
    return replies;
}

QString ServerRequest::lastProblem() const {
    return m_transport ? m_transport->problem() : kNoServer;
}

void ServerRequest::WriteLog(const QString& text) const {
    writeLog(text);
}

quint64 ServerRequest::lastUnanswered() const {
    return m_transport ? m_transport->lastUnanswered() : 0;
}

void ServerRequest::whenSettled(quint64 request, std::function<void(const Settlement&)> take) {
    if (request == 0 || !m_transport)
        return;
    m_takers.insert(request, std::move(take));
    m_transport->holdBackAfter(request);
}

bool ServerRequest::settle() {
    if (!m_transport)
        return true;
    const bool settled = m_transport->settle();
    deliverSettlements();
    if (settled)
        return true;
    // The request that waits for this fails unsent, and the words are why, not those of the last one.
    m_problem = m_transport->problem();
    return false;
}

void ServerRequest::deliverSettlements() {
    for (const Settlement& settlement : m_transport->takeSettlements())
        settled(settlement);
}

void ServerRequest::settled(const Settlement& settlement) {
    if (const std::function<void(const Settlement&)> take = m_takers.take(settlement.request)) {
        take(settlement);
        return;
    }
    // What failed for want of an answer and then turned out otherwise must not stay unknown: the clerk
    // is told the real answer, by the code that the system error window showed. One that was not done,
    // as a read never is, changed nothing, and the clerk knows already that it failed.
    if (settlement.outcome == Settlement::Outcome::Done)
        showInformation(settledText(settlement, m_transport ? m_transport->where() : QString()));
}
