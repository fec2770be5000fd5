#include "clientlib/ServerRequest.h"

#include "clientlib/ConnectWindow.h"
#include "clientlib/SessionContext.h"
#include "platform/Log.h"

#include <utility>

namespace {

const QString kNoServer = QStringLiteral("No library server is set up.");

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
    if (m_transport)
        return m_transport->send(code, fields);
    WriteLog(kNoServer);
    return Status::OperationFailed;
}

void ServerRequest::WriteLog(const QString& text) const {
    writeLog(text);
}
