#include "connection/WorkstationTransport.h"

#include "server/EmbeddedTransport.h"

std::shared_ptr<Transport> workstationTransport(std::function<void(const QString&)> log,
                                                RemoteTransport::SignOnAgain signOnAgain,
                                                RemoteTransport::Wait wait) {
    if (std::optional<ServerAddress> address = configuredServer()) {
        auto remote = std::make_shared<RemoteTransport>(std::move(*address));
        remote->setSignOnAgain(std::move(signOnAgain));
        remote->setWait(std::move(wait));
        return remote;
    }
    return std::make_shared<server::EmbeddedTransport>(server::libraryPath(), std::move(log));
}
