#pragma once

#include "protocol/Wire.h"

#include <QSslConfiguration>
#include <QUrl>
#include <QWebSocket>

#include <chrono>
#include <deque>

/// A desk that speaks the wire by hand, for tests that need to say what a real desk never would.
/// Every wait is bounded.
class RawDesk {
public:
    using Wait = std::chrono::milliseconds;
    static constexpr Wait kWait{10'000};

    /// Connects to "ws://" or "wss://" URL; with TLS it trusts the certificate given.
    explicit RawDesk(const QUrl& url, const QList<QSslCertificate>& trusted = {});

    /// Whether the connection opened, even if it has closed since.
    bool open(Wait within = kWait);
    /// Whether the server has closed the connection, or closes it within the time.
    bool closed(Wait within = kWait);

    void send(const wire::Frame& frame) { sendBytes(wire::encode(frame)); }
    void sendBytes(const QByteArray& bytes);
    /// The next frame from the server; nothing when none comes in time, the connection has closed, or
    /// the frame cannot be read.
    std::optional<wire::Frame> next(Wait within = kWait);

    /// Greets the server; the Welcome, or nothing when it refuses.
    std::optional<wire::Welcome> hello(const QByteArray& resume = {});
    /// Sends a request and waits for its answer.
    wire::Answer ask(quint64 id, std::string_view code, const Message& fields = {});
    /// Asks what became of the earlier write `id` of this code, and waits for the answer.
    wire::Settled settle(quint64 id, std::string_view code);
    /// Sends a request under the next id.
    Reply send(std::string_view code, const Message& fields = {}) {
        return ask(++lastId, code, fields).reply;
    }
    /// Signs on with the sample's password and answers the token; with `desk`, chooses that desk.
    QByteArray signOn(const QString& operatorCode = "admin", int desk = 0);

    /// Runs the event loop until `done`; false when the time ran out first.
    static bool waitUntil(const std::function<bool()>& done, Wait within = kWait);

    QWebSocket socket;
    QByteArray desk;
    quint64 lastId = 0;

private:
    std::deque<QByteArray> m_received;
    bool m_opened = false;
};
