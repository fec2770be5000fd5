#include "support/wire/DelayingRelay.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <deque>
#include <list>
#include <ranges>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

/// The longest that the relay's thread sleeps, so that it sees soon that it must end.
constexpr int kMostSleepMs = 20;
constexpr size_t kPieceBytes = 64 * 1024;

sockaddr_in loopback(quint16 port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

void sendAtOnce(int socket) {
    const int on = 1;
    ::setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

/// What one side sent, on its way to the other.
struct Piece {
    Clock::time_point due;
    std::string bytes;
};

/// One direction of a connection.
struct Direction {
    int from = -1;
    int to = -1;
    std::deque<Piece> pieces;
    bool ended = false; ///< `from` has closed: once the pieces are out, so does `to`
};

struct Connection {
    Direction up;   ///< desk to server
    Direction down; ///< server to desk
    bool broken = false;

    ~Connection() {
        ::close(up.from);
        ::close(up.to);
    }
    bool done() const {
        return broken || (up.ended && up.pieces.empty()) || (down.ended && down.pieces.empty());
    }
};

/// Reads what `direction.from` has, to be sent on after `delay`.
void take(Direction& direction, std::chrono::milliseconds delay, bool& broken) {
    std::string bytes(kPieceBytes, '\0');
    const ssize_t got = ::recv(direction.from, bytes.data(), bytes.size(), MSG_DONTWAIT);
    if (got > 0) {
        bytes.resize(size_t(got));
        direction.pieces.push_back({Clock::now() + delay, std::move(bytes)});
    } else if (got == 0) {
        direction.ended = true;
    } else if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
        broken = true;
    }
}

/// Sends on what has waited long enough.
void pass(Direction& direction, bool& broken) {
    while (!direction.pieces.empty() && direction.pieces.front().due <= Clock::now()) {
        Piece& piece = direction.pieces.front();
        const ssize_t sent = ::send(direction.to, piece.bytes.data(), piece.bytes.size(), MSG_NOSIGNAL);
        if (sent < 0) {
            broken = errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR;
            return;
        }
        piece.bytes.erase(0, size_t(sent));
        if (!piece.bytes.empty())
            return;
        direction.pieces.pop_front();
    }
}

} // namespace

DelayingRelay::DelayingRelay(quint16 serverPort, std::chrono::milliseconds delay)
    : m_serverPort(serverPort), m_delay(delay) {
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = loopback(0);
    socklen_t length = sizeof address;
    if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener, 64) != 0 ||
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("the relay cannot listen on loopback");
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this, listener] { run(listener); });
}

DelayingRelay::~DelayingRelay() {
    m_stop = true;
    m_thread.join();
}

void DelayingRelay::run(int listener) {
    std::list<Connection> connections;
    while (!m_stop) {
        std::vector<pollfd> polled{{.fd = listener, .events = POLLIN, .revents = 0}};
        int sleepMs = kMostSleepMs;
        const auto now = Clock::now();
        for (Connection& connection : connections)
            for (Direction* direction : {&connection.up, &connection.down}) {
                if (!direction->ended)
                    polled.push_back({.fd = direction->from, .events = POLLIN, .revents = 0});
                if (!direction->pieces.empty()) {
                    const auto wait =
                        std::chrono::ceil<std::chrono::milliseconds>(direction->pieces.front().due - now);
                    sleepMs = std::clamp(int(wait.count()), 0, sleepMs);
                }
            }
        ::poll(polled.data(), polled.size(), sleepMs);

        if (polled.front().revents & POLLIN) {
            const int desk = ::accept(listener, nullptr, nullptr);
            const int server = desk < 0 ? -1 : ::socket(AF_INET, SOCK_STREAM, 0);
            const sockaddr_in address = loopback(m_serverPort);
            if (server >= 0 &&
                ::connect(server, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
                sendAtOnce(desk);
                sendAtOnce(server);
                Connection& connection = connections.emplace_back();
                connection.up = {.from = desk, .to = server};
                connection.down = {.from = server, .to = desk};
                ++m_connections;
            } else {
                if (desk >= 0)
                    ::close(desk);
                if (server >= 0)
                    ::close(server);
            }
        }
        for (const pollfd& ready : polled | std::views::drop(1)) {
            if (!(ready.revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            for (Connection& connection : connections)
                for (Direction* direction : {&connection.up, &connection.down})
                    if (direction->from == ready.fd && !direction->ended)
                        take(*direction, m_delay, connection.broken);
        }
        for (Connection& connection : connections) {
            pass(connection.up, connection.broken);
            pass(connection.down, connection.broken);
        }
        connections.remove_if([](const Connection& connection) { return connection.done(); });
    }
    connections.clear();
    ::close(listener);
}
