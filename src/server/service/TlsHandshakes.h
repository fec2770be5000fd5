#pragma once

#include <QHash>
#include <QHostAddress>
#include <QObject>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QThread>

#include <chrono>
#include <functional>

namespace server {

/// Brings the desks' accepted connections through TLS on a thread of its own, so that the key work of
/// a flood of handshakes, and the sockets that wait for them, never hold back the thread that serves the
/// desks. Each socket lives on that thread until its handshake is through; it is then moved, once and
/// with no parent, to the thread of the one that began it, and handed to it there.
///
/// Everything it is given or tells is called on the thread that made it (the service's); only its own
/// thread ever touches a socket before the socket is handed on.
class TlsHandshakes {
public:
    using Clock = std::chrono::steady_clock;

    /// What it tells of each connection that it was given, on the thread that made it; exactly one of
    /// `through`, `tooLate` or `gone` comes for each.
    struct Told {
        /// Through TLS: the socket is now on that thread, has no parent and is the receiver's.
        std::function<void(quint64 id, QSslSocket* socket)> through;
        /// Its time to greet passed during TLS; it is closed.
        std::function<void(quint64 id, const QHostAddress& address, quint16 port)> tooLate;
        /// It went, or its TLS failed, before it was through.
        std::function<void(quint64 id)> gone;
        /// Its TLS failed, for this reason.
        std::function<void(const QHostAddress& address, const QString& reason)> failed;
    };

    /// `near` is the object on whose thread the answers come; it must outlive this.
    TlsHandshakes(QSslConfiguration tls, QObject* near, Told told);
    /// Closes every connection that is not through yet and ends the thread.
    ~TlsHandshakes();
    TlsHandshakes(const TlsHandshakes&) = delete;
    TlsHandshakes& operator=(const TlsHandshakes&) = delete;

    /// Takes the accepted descriptor, which must be through TLS by `greetBy`.
    void begin(qintptr descriptor, quint64 id, Clock::time_point greetBy);

    /// Gives the socket the accepted descriptor, or closes that where the socket cannot take it.
    static bool adopt(QTcpSocket& socket, qintptr descriptor);

private:
    /// Lives on the thread of the handshakes, and owns the sockets there.
    class Worker;

    QObject* m_near;
    QThread m_thread;
    Worker* m_worker;
};

} // namespace server
