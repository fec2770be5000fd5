#pragma once

#include "protocol/Transport.h"
#include "server/frame/Dispatcher.h"
#include "server/store/LibraryFile.h"

namespace server {

/// The library server inside the program itself, on the file that all desks share.
class EmbeddedTransport : public Transport {
public:
    explicit EmbeddedTransport(QString path = libraryPath(), Log log = {})
        : m_path(std::move(path)), m_log(std::move(log)) {}

    /// Opening again starts a connection on which nobody has signed on.
    std::optional<QString> open() override;
    Reply send(std::string_view code, const Message& request) override;

private:
    QString m_path;
    Log m_log;
    std::unique_ptr<Store> m_db;
    std::optional<Dispatcher> m_dispatcher;
};

} // namespace server
