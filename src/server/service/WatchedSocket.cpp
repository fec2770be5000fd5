#include "server/service/WatchedSocket.h"

#include "protocol/Wire.h"

#include <QtEndian>

#include <cstring>

namespace server {
namespace {

/// Control frames (pings, pongs, closes) that a peer may send at once. A desk pings once a second
/// while it waits and answers the server's pings; a line that held its pings back a while and then
/// brings them together stays far below this.
constexpr double kControlFramesAtOnce = 60;
/// How many more it may send each second, over time: five times what a desk sends.
constexpr double kControlFramesPerSecond =
    5.0 * std::chrono::milliseconds(std::chrono::seconds(1)).count() / wire::kPingEvery.count();

/// What ends the request of the WebSocket upgrade, after which the frames begin.
constexpr char kEndOfRequest[] = "\r\n\r\n";
constexpr int kEndOfRequestBytes = 4;

// The two bytes that begin each frame.
constexpr quint8 kOpCode = 0x0f;
constexpr quint8 kFirstControlOpCode = 0x8;
constexpr quint8 kPing = 0x9;
constexpr quint8 kPong = 0xa;
constexpr quint8 kClose = 0x8;
constexpr quint8 kMasked = 0x80;
constexpr quint8 kLength = 0x7f;
constexpr quint8 kTwoBytesOfLength = 126;
constexpr quint8 kEightBytesOfLength = 127;
constexpr qsizetype kMaskBytes = 4;

/// The bytes of the header that begins with these two.
qsizetype headerBytes(quint8 second) {
    const quint8 length = second & kLength;
    const qsizetype more = length == kTwoBytesOfLength ? 2 : length == kEightBytesOfLength ? 8 : 0;
    return 2 + more + ((second & kMasked) ? kMaskBytes : 0);
}

/// The length of the payload, from a whole header.
quint64 payloadBytes(const QByteArray& header) {
    const quint8 length = quint8(header[1]) & kLength;
    if (length == kTwoBytesOfLength)
        return qFromBigEndian<quint16>(header.constData() + 2);
    if (length == kEightBytesOfLength)
        return qFromBigEndian<quint64>(header.constData() + 2);
    return length;
}

} // namespace

WatchedSocket::WatchedSocket(QTcpSocket* line) : m_line(line), m_controlFrames(kControlFramesAtOnce) {
    m_line->setParent(this);
    setPeerAddress(line->peerAddress());
    setPeerPort(line->peerPort());
    setPeerName(line->peerName());
    setLocalAddress(line->localAddress());
    setLocalPort(line->localPort());
    setSocketState(line->state());
    QIODevice::open(QIODevice::ReadWrite);

    connect(m_line, &QIODevice::readyRead, this, &WatchedSocket::take);
    connect(m_line, &QIODevice::bytesWritten, this, &QIODevice::bytesWritten);
    connect(m_line, &QAbstractSocket::stateChanged, this, [this](SocketState state) {
        setSocketState(state);
        emit stateChanged(state);
    });
    connect(m_line, &QIODevice::readChannelFinished, this, &QIODevice::readChannelFinished);
    connect(m_line, &QAbstractSocket::disconnected, this, &QAbstractSocket::disconnected);
    connect(m_line, &QAbstractSocket::errorOccurred, this, [this](SocketError error) {
        setSocketError(error);
        setErrorString(m_line->errorString());
        emit errorOccurred(error);
    });
    connect(m_line, &QObject::destroyed, this, [this] {
        if (state() == UnconnectedState)
            return;
        setSocketState(UnconnectedState);
        emit stateChanged(UnconnectedState);
        emit disconnected();
    });
    take(); // what came with the handshake of TLS
}

WatchedSocket::~WatchedSocket() {
    if (m_line)
        m_line->disconnect(this);
    // The line goes with its parent; nothing is left here to abort.
    setSocketState(UnconnectedState);
}

void WatchedSocket::onBroken(Broken broken) {
    m_tellBroken = std::move(broken);
    if (m_fault)
        tellBroken();
}

qint64 WatchedSocket::bytesAvailable() const {
    // Once closed nothing is left to read: the WebSocket reads for as long as something is.
    return isOpen() ? QIODevice::bytesAvailable() + queued() : 0;
}

qint64 WatchedSocket::bytesToWrite() const {
    return m_line ? m_line->bytesToWrite() : 0;
}

bool WatchedSocket::canReadLine() const {
    return QIODevice::canReadLine() || m_queue.indexOf('\n', m_read) >= 0;
}

void WatchedSocket::close() {
    // QAbstractSocket::abort() comes here, once it has given up the channel to write.
    const bool aborted = writeChannelCount() == 0;
    QIODevice::close();
    m_queue.clear();
    m_read = 0;
    if (!m_line)
        return;
    if (aborted)
        m_line->abort();
    else
        m_line->close();
}

void WatchedSocket::disconnectFromHost() {
    if (m_line)
        m_line->disconnectFromHost();
}

qint64 WatchedSocket::readData(char* data, qint64 most) {
    const qint64 taken = skipData(most);
    if (taken > 0)
        std::memcpy(data, m_queue.constData() + m_read - taken, std::size_t(taken));
    return taken;
}

qint64 WatchedSocket::skipData(qint64 most) {
    const qint64 taken = std::min<qint64>(most, queued());
    m_read += taken;
    return taken;
}

qint64 WatchedSocket::writeData(const char* data, qint64 size) {
    if (!m_line)
        return -1;
    const qint64 written = m_line->write(data, size);
    // Told once the WebSocket has written all that it writes at a time, a frame's pieces or a run
    // of pongs.
    if (m_written && std::exchange(m_writtenTold, false))
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_writtenTold = true;
                if (m_written)
                    m_written();
            },
            Qt::QueuedConnection);
    return written;
}

void WatchedSocket::take() {
    const QByteArray bytes = m_line->readAll();
    if (m_fault || !isOpen() || bytes.isEmpty())
        return; // once broken or closed, nothing more is passed on
    const qsizetype passing = watch(bytes.constData(), bytes.size());
    if (passing == 0)
        return;
    m_queue.remove(0, m_read);
    m_read = 0;
    m_queue.append(bytes.constData(), passing);
    emit readyRead();
}

qsizetype WatchedSocket::watch(const char* bytes, qsizetype size) {
    qsizetype at = 0;
    // Where the frame whose header is being read began in these bytes: before them when its header
    // began in earlier ones.
    qsizetype frameBegan = 0;
    while (at < size) {
        if (!m_upgraded) {
            // The request of the upgrade is the WebSocket's to read; the frames follow its end.
            const char c = bytes[at++];
            m_endMatched = c == kEndOfRequest[m_endMatched] ? m_endMatched + 1 : c == '\r' ? 1 : 0;
            m_upgraded = m_endMatched == kEndOfRequestBytes;
            continue;
        }
        if (m_payload > 0) {
            const qsizetype skipped = qsizetype(std::min<quint64>(m_payload, quint64(size - at)));
            at += skipped;
            m_payload -= quint64(skipped);
            continue;
        }
        if (m_header.isEmpty())
            frameBegan = at;
        m_header.append(bytes[at++]);
        if (m_header.size() == 2 && !keepsTheRules())
            return frameBegan;
        if (m_header.size() >= 2 && m_header.size() == headerBytes(quint8(m_header[1]))) {
            m_payload = payloadBytes(m_header);
            m_header.clear();
        }
    }
    return size;
}

bool WatchedSocket::keepsTheRules() {
    const auto first = quint8(m_header[0]);
    const auto second = quint8(m_header[1]);
    // Every frame of a client is masked; a server closes a connection whose frames are not.
    if (!(second & kMasked)) {
        broke(Fault::Unmasked, QStringLiteral("it sent a frame without a mask"));
        return false;
    }
    if ((first & kOpCode) == kClose)
        m_sentClose = true;
    if ((first & kOpCode) >= kFirstControlOpCode) {
        const auto now = Clock::now();
        const double seconds = std::chrono::duration<double>(now - m_counted).count();
        m_counted = now;
        m_controlFrames = std::min(kControlFramesAtOnce, m_controlFrames + seconds * kControlFramesPerSecond);
        if (m_controlFrames < 1) {
            const quint8 code = first & kOpCode;
            broke(Fault::Flood, QStringLiteral("it sent %1 far faster than a desk does")
                                    .arg(code == kPing   ? "pings"
                                         : code == kPong ? "pongs"
                                                         : "closes"));
            return false;
        }
        m_controlFrames -= 1;
    }
    return true;
}

void WatchedSocket::broke(Fault fault, const QString& why) {
    m_fault = fault;
    m_broken = why;
    tellBroken();
}

void WatchedSocket::tellBroken() {
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_tellBroken)
                std::exchange(m_tellBroken, {})(*m_fault, m_broken);
        },
        Qt::QueuedConnection);
}

} // namespace server
