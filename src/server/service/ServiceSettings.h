#pragma once

#include "protocol/Wire.h"

#include <QHostAddress>
#include <QString>

#include <chrono>

namespace server {

/// How the service listens and what it bears. Each has a name in the settings file and most an
/// argument of `quorvel-library serve`.
struct ServiceSettings {
    QHostAddress address = QHostAddress::LocalHost;
    quint16 port = 0; ///< 0 lets the system choose one
    QString certificateFile;
    QString keyFile;
    /// Plain WebSocket without TLS. Only on a loopback address, where no other computer can listen in.
    bool plain = false;

    int readers = 4;                      ///< reads that run at the same time; writes run one at a time
    int mostConnections = 500;            ///< any beyond are told that the server is full
    int mostWaiting = wire::kMostWaiting; ///< requests of one connection that may wait for their turn
    /// Bytes that a desk may leave unread, its answers and what the WebSocket sends by itself: more
    /// than the largest answer.
    qint64 mostUnsent = 64 << 20;
    qint64 mostUnsentInAll = qint64{256} << 20; ///< what all desks together may leave unread
    std::chrono::seconds helloWithin{10};
    std::chrono::seconds idle{30 * 60};        ///< a connection that sends nothing for so long is closed
    std::chrono::seconds silent{60};           ///< one that does not answer a ping within this is gone
    std::chrono::seconds sessionKept{60 * 60}; ///< how long a session without connection can be resumed
    int signOnFailures = 10;                   ///< failed sign-ons of one address before it must wait
    std::chrono::seconds signOnWait{60};       ///< its first wait; each further failure doubles it

    /// Where it listens, as "host:port" with the real port.
    QString where(quint16 realPort) const;
};

/// The settings from `--settings FILE` (an ini file) and the arguments after it, which come first:
/// `--listen HOST:PORT`, `--certificate FILE`, `--key FILE`, `--plain`. Fails in words for the
/// operator, also when TLS lacks its certificate or plain is asked off loopback.
ServiceSettings serviceSettings(const QStringList& arguments);

} // namespace server
