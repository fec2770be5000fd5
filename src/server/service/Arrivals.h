#pragma once

#include <QHash>
#include <QHostAddress>
#include <QObject>
#include <QSslConfiguration>
#include <QTcpSocket>
#include <QThread>

#include <chrono>
#include <functional>
#include <optional>

namespace server {

/// Holds the desks' accepted connections on a thread of its own until each has sent the whole request of
/// its WebSocket upgrade, through TLS first where the service has TLS. A flood of connections that send
/// nothing, half a request or a handshake's key work so never reaches the thread that serves the desks,
/// nor lengthens what it looks at each turn. Each socket is then moved, once and with no parent, to the
/// thread of the one that began it, and handed to it there with the request waiting to be read.
///
/// Everything it is given or tells is called on the thread that made it (the service's); only its own
/// thread ever touches a socket before the socket is handed on.
class Arrivals {
public:
    using Clock = std::chrono::steady_clock;

    /// The most that a request to upgrade may take, to its end. A desk's takes a few hundred bytes; a
    /// connection whose request passes this without its end is closed here, before the WebSocket reads
    /// and copies it.
    static constexpr qsizetype kMostUpgradeRequestBytes = 8 << 10;

    /// What it tells of each connection that it was given, on the thread that made it; exactly one of
    /// `through`, `tooLate`, `tooLong` or `gone` comes for each.
    struct Told {
        /// Its request to upgrade has come: the socket is now on that thread, has no parent and is the
        /// receiver's.
        std::function<void(quint64 id, QTcpSocket* socket)> through;
        /// Its time to greet passed at `stage`, as the log names it; it is closed.
        std::function<void(quint64 id, const QString& stage)> tooLate;
        /// Its request to upgrade passed `kMostUpgradeRequestBytes` without its end; it is closed.
        std::function<void(quint64 id)> tooLong;
        /// It went, or its TLS failed, before it was through.
        std::function<void(quint64 id)> gone;
        /// Its TLS failed, for this reason; `gone` follows.
        std::function<void(quint64 id, const QString& reason)> failed;
    };

    /// Without `tls`, connections are plain. `near` is the object on whose thread the answers come; it
    /// must outlive this.
    Arrivals(std::optional<QSslConfiguration> tls, QObject* near, Told told);
    /// Closes every connection that is not through yet and ends the thread.
    ~Arrivals();
    Arrivals(const Arrivals&) = delete;
    Arrivals& operator=(const Arrivals&) = delete;

    /// Takes the accepted descriptor, which must be through by `greetBy`.
    void begin(qintptr descriptor, quint64 id, Clock::time_point greetBy);

private:
    /// Lives on the thread of the arrivals, and owns the sockets there.
    class Worker;

    QObject* m_near;
    QThread m_thread;
    Worker* m_worker;
};

} // namespace server
