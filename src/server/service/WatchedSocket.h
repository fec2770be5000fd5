#pragma once

#include <QPointer>
#include <QTcpSocket>

#include <chrono>
#include <functional>
#include <optional>

namespace server {

/// The socket that a desk's WebSocket reads and writes: it passes every byte between the WebSocket
/// and the socket of the line, plain or TLS, as it is, and reads the headers of the peer's frames as
/// they come. The WebSocket answers a ping or a close by itself and tells of neither, and it takes a
/// frame without a mask, which a desk never sends; the watch sees them all. It stops passing the
/// peer's bytes at a frame without a mask, or once the peer sends control frames far faster than a
/// desk does, and says so once. What the WebSocket writes, its own answers included, is told as it
/// is written, so that the connection holds it to its bound.
class WatchedSocket : public QTcpSocket {
public:
    using Clock = std::chrono::steady_clock;

    /// Takes `line`, which is connected, as its child. Ended, even deleted, by whoever handed it on, it
    /// ends this socket too.
    explicit WatchedSocket(QTcpSocket* line);
    ~WatchedSocket() override;

    /// What the peer did against the rules of its frames.
    enum class Fault {
        Unmasked, ///< a frame without a mask
        Flood,    ///< control frames far faster than a desk sends them
    };
    using Broken = std::function<void(Fault fault, const QString& why)>;
    /// Is told, once, when the peer breaks the rules of its frames; soon if it has already.
    void onBroken(Broken broken);
    /// Whether the peer has begun a close of its own.
    bool sentClose() const { return m_sentClose; }
    /// Is told, after the event that wrote it, that the WebSocket has written something.
    void onWritten(std::function<void()> written) { m_written = std::move(written); }

    qint64 bytesAvailable() const override;
    qint64 bytesToWrite() const override;
    bool canReadLine() const override;
    void close() override;
    void disconnectFromHost() override;

protected:
    qint64 readData(char* data, qint64 most) override;
    qint64 skipData(qint64 most) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    /// Takes what the line has brought, watches it, and passes on what comes before a broken frame.
    void take();
    /// Looks at the next bytes of the peer; the count of those that may pass.
    qsizetype watch(const char* bytes, qsizetype size);
    /// Whether the frame whose header has just been read keeps the rules.
    bool keepsTheRules();
    void broke(Fault fault, const QString& why);
    /// Tells why from the event loop, away from the WebSocket's reading and writing.
    void tellBroken();
    qsizetype queued() const { return m_queue.size() - m_read; }

    QPointer<QTcpSocket> m_line; ///< a child, which whoever handed it on may still end
    QByteArray m_queue;          ///< what the WebSocket has not read yet, from `m_read`
    qsizetype m_read = 0;

    // Where the peer's bytes stand: in the upgrade's request, a frame's header, or its payload.
    bool m_upgraded = false;
    int m_endMatched = 0;  ///< the bytes of the request's end seen last
    QByteArray m_header;   ///< the header of the frame as it comes
    quint64 m_payload = 0; ///< the bytes of the frame's payload still to come
    // Control frames count against a budget that fills up again with time.
    double m_controlFrames;
    Clock::time_point m_counted = Clock::now();

    bool m_sentClose = false;
    std::optional<Fault> m_fault;
    QString m_broken;
    Broken m_tellBroken;
    std::function<void()> m_written;
    bool m_writtenTold = true;
};

} // namespace server
