#pragma once

#include "clientlib/remote/Delivery.h"
#include "clientlib/remote/ServerAddress.h"
#include "protocol/Transport.h"
#include "protocol/Wire.h"

#include <QSet>

#include <chrono>
#include <functional>
#include <memory>

class Link;

/// The library server on another computer, over a WebSocket with TLS.
///
/// The connection lives on a thread of its own. `send` waits for the answer through `Wait`, for as
/// long as the operator wants; a request whose wait was stopped, or that the server refused, fails
/// with `OperationFailed`, which shows the system error window; `problem` says why. A request that
/// something asks for while another waits is refused unsent. While a request waits, a connection that
/// drops is made again, and resumed with the session's token, and the request is sent again under the
/// same id, so that the server runs it at most once. Every request has an id of its own. One whose
/// answer never came is settled under its id before anything but a sign-on is sent: the server says
/// what became of it, and runs nothing. Only the operator who sent it learns that.
class RemoteTransport : public Transport {
public:
    struct Timing {
        /// How long start-up waits for the server to take the connection.
        std::chrono::milliseconds connect = std::chrono::seconds(10);
        /// How long a connection may take to come up while a request waits, before it is given up and
        /// made again. Long beside a handshake on the library's network, short beside the seconds that
        /// the system waits before it tries a connection that nothing answered again; and longer than
        /// the asking whether the server is set up differently (after 2 s, for up to 2 s more), so that
        /// each connection has it asked.
        std::chrono::milliseconds opening = std::chrono::seconds(5);
    };

    /// Waits at most `within` for the answer that is on its way, and says whether it has come.
    using Arrived = std::function<bool(std::chrono::milliseconds within)>;
    /// Waits for the answer of the server at `where` for as long as the operator wants, asking
    /// `arrived` again and again, and lets nothing else reach the program meanwhile. False when the
    /// operator stopped waiting first.
    using Wait = std::function<bool(const QString& where, const Arrived& arrived)>;

    /// Tries a password, as "PW" carries it, for the operator who was signed on; the answer is that of
    /// "LOGIN", or of "SLL" when the desk could not be taken up again.
    using SignOn = std::function<Reply(const QString& password)>;
    /// After the server has lost the session (it restarted), asks the operator for the password and
    /// tries it with `signOn` until the server takes it. False when the operator gives up.
    using SignOnAgain = std::function<bool(const QString& operatorId, const SignOn& signOn)>;

    explicit RemoteTransport(ServerAddress address);
    RemoteTransport(ServerAddress address, Timing timing);
    ~RemoteTransport() override;
    Q_DISABLE_COPY_MOVE(RemoteTransport)

    std::optional<QString> open() override;
    Reply send(std::string_view code, const Message& request) override;
    QString where() const override { return m_address.where(); }
    QString problem() const override { return m_problem; }
    quint64 lastUnanswered() const override { return m_lastUnanswered; }
    bool hasUnanswered() const override { return !m_unsettled.isEmpty(); }
    bool settle() override;
    std::vector<Settlement> takeSettlements() override { return std::exchange(m_settlements, {}); }
    void holdBackAfter(quint64 request) override { m_holdingBack.insert(request); }

    void setSignOnAgain(SignOnAgain ask) { m_signOnAgain = std::move(ask); }
    /// Without one, a request waits for its answer without a sign and without end.
    void setWait(Wait wait) { m_wait = std::move(wait); }

private:
    /// A request that may have reached the server without its answer reaching the desk.
    struct Unsettled {
        wire::Request request;
        QString operatorId; ///< who sent it: only they may learn its answer
        std::chrono::steady_clock::time_point since;
    };

    /// Waits through `m_wait`, or at most `within` where one is given.
    Delivery run(std::optional<wire::Request> request,
                 std::optional<std::chrono::milliseconds> within = std::nullopt);
    /// `run`, with a sign-on again where the server has lost the session. A sign-on of its own needs
    /// no earlier session.
    Delivery exchange(const wire::Request& request, bool signsOn);
    Reply exchangeNow(std::string_view code, const Message& fields);
    /// Settles what has no answer, the oldest first; false while the server cannot say. `held` tells
    /// whether what waits to be sent may rest on what a settled request changed.
    bool settleFirst(bool& held);
    void remember(const wire::Request& request, const Reply& reply);
    bool signOnAgain();

    ServerAddress m_address;
    Timing m_timing;
    SignOnAgain m_signOnAgain;
    Wait m_wait;
    std::unique_ptr<Link> m_link;
    /// What the server has said of writes without an answer, for `takeSettlements`.
    std::vector<Settlement> m_settlements;
    /// The writes whose settlement a window takes, as `holdBackAfter` named them.
    QSet<quint64> m_holdingBack;
    quint64 m_lastId = 0;
    /// The requests whose answer never came, the oldest first. Since each is settled before anything
    /// else is sent, there is seldom more than one.
    QList<Unsettled> m_unsettled;
    quint64 m_lastUnanswered = 0;
    /// Who signed on, and the "SLL" that took up the desk: what a lost session needs again.
    QString m_operator;
    std::optional<Message> m_desk;
    /// The server lost the session and the operator has not signed on again.
    bool m_sessionLost = false;
    /// A request is waiting for its answer: no other may start in the meantime.
    bool m_waiting = false;
    /// Why the last request has no answer.
    QString m_problem;
};
