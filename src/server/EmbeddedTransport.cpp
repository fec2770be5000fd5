#include "server/EmbeddedTransport.h"

namespace server {

std::optional<QString> EmbeddedTransport::open() {
    m_dispatcher.reset();
    try {
        m_db = openLibrary(m_path);
        m_dispatcher.emplace(*m_db, m_log);
        return std::nullopt;
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    }
}

Reply EmbeddedTransport::send(std::string_view code, const Message& request) {
    return m_dispatcher ? m_dispatcher->send(code, request) : Reply(Status::OperationFailed);
}

} // namespace server
