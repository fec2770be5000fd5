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
    if (m_transport)
        m_transport->setSettled([this](const Settlement& settlement) { return settled(settlement); });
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
    if (m_transport)
        return m_transport->send(code, fields);
    WriteLog(kNoServer);
    return Status::OperationFailed;
}

QString ServerRequest::lastProblem() const {
    return m_transport ? m_transport->problem() : kNoServer;
}

void ServerRequest::WriteLog(const QString& text) const {
    writeLog(text);
}

quint64 ServerRequest::lastUnsettled() const {
    return m_transport ? m_transport->lastUnsettled() : 0;
}

void ServerRequest::whenSettled(quint64 ticket, std::function<void(const Reply&)> take) {
    if (ticket != 0)
        m_takers.insert(ticket, std::move(take));
}

bool ServerRequest::settle() {
    if (!m_transport || m_transport->settle())
        return true;
    // The request that waits for this fails unsent, and the words are why, not those of the last one.
    m_problem = m_transport->problem();
    return false;
}

bool ServerRequest::settled(const Settlement& settlement) {
    const std::function<void(const Reply&)> take = m_takers.take(settlement.ticket);
    if (take) {
        take(settlement.reply);
        // Only a write that was done can have changed what the next request rests on.
        return isSuccess(settlement.reply.status);
    }
    // What failed for want of an answer and then turned out otherwise must not stay unknown: the clerk
    // is told the real answer, by the code that the system error window showed. One that was not done,
    // as a read never is, changed nothing, and the clerk knows already that it failed.
    if (settlement.reply.status != Status::OperationFailed)
        showInformation(settledText(settlement, m_transport ? m_transport->where() : QString()));
    return false;
}
