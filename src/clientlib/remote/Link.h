#pragma once

#include "clientlib/remote/Delivery.h"
#include "clientlib/remote/ServerAddress.h"
#include "clientlib/remote/SleepingClock.h"
#include "protocol/Wire.h"

#include <QObject>
#include <QSslCertificate>

#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <thread>

class LinkSocket;
class QThread;

/// The connection to the library server as the desk's own thread holds it. It starts the connection's
/// thread, with a `LinkSocket` on it, and hands that its jobs; everything of it runs on the thread that
/// made it, which waits for the deliveries while the socket works. Its end waits for the end of the
/// connection's thread, the thread's own state of the TLS library included, so that nothing of the
/// connection outlives it.
class Link {
public:
    /// While a request waits, a connection that has not come up within `opening` is made again. `clock`
    /// says when a request may no longer go out.
    Link(const ServerAddress& address, QList<QSslCertificate> trusted, std::chrono::milliseconds opening,
         SleepingClock::Read clock);
    ~Link();
    Q_DISABLE_COPY_MOVE(Link)

    /// A request that is on its way, and what will become of it.
    struct Pending {
        quint64 number = 0;
        std::shared_future<Delivery> delivery;
    };

    /// Hands the request to the connection, or, for nothing, has it only connect. It goes out, and
    /// again on every new connection, only before `sendBy`.
    Pending post(std::optional<wire::Request> request,
                 std::optional<SleepingClock::time_point> sendBy = std::nullopt);
    /// Nobody waits for the request any longer: the connection may be half open, so the next request
    /// makes a new one.
    void abandon(quint64 number);

private:
    /// Joined at the end, unlike a QThread, which ends detached.
    std::thread m_thread;
    /// These three live on the connection's thread, for as long as it runs. What is handed to the
    /// socket goes through `m_onThread`.
    QThread* m_connection = nullptr;
    QObject* m_onThread = nullptr;
    LinkSocket* m_socket = nullptr;
    quint64 m_lastJob = 0;
};
