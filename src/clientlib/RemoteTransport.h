#pragma once

#include "clientlib/ServerAddress.h"
#include "protocol/Transport.h"
#include "protocol/Wire.h"

#include <chrono>
#include <functional>
#include <memory>

/// The library server on another computer, over a WebSocket with TLS.
///
/// The connection lives on a thread of its own. `send` waits for the answer through `Wait`, for as
/// long as the operator wants; a request whose wait was stopped, or that the server refused, fails
/// with `OperationFailed`, which shows the system error window, and the next request connects again;
/// `problem` says why. A request that something asks for while another waits is refused unsent.
/// A connection that drops is resumed with the session's token, and the request on it is sent
/// again under the same id, so that the server runs it at most once.
class RemoteTransport : public Transport {
public:
    struct Timing {
        /// How long start-up waits for the server to take the connection.
        std::chrono::milliseconds connect;
    };
    static constexpr Timing kTiming{.connect = std::chrono::seconds(10)};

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

    explicit RemoteTransport(ServerAddress address, Timing timing = kTiming);
    ~RemoteTransport() override;
    Q_DISABLE_COPY_MOVE(RemoteTransport)

    std::optional<QString> open() override;
    Reply send(std::string_view code, const Message& request) override;
    QString where() const override { return m_address.where(); }
    QString problem() const override { return m_problem; }

    void setSignOnAgain(SignOnAgain ask) { m_signOnAgain = std::move(ask); }
    /// Without one, a request waits for its answer without a sign and without end.
    void setWait(Wait wait) { m_wait = std::move(wait); }

private:
    struct Outcome;
    class Link;

    /// Waits through `m_wait`, or at most `within` where one is given.
    Outcome run(std::optional<wire::Request> request,
                std::optional<std::chrono::milliseconds> within = std::nullopt);
    Reply exchangeNow(std::string_view code, const Message& fields);
    quint64 idFor(std::string_view code, const Message& fields);
    void forget(quint64 id);
    void remember(const wire::Request& request, const Reply& reply);
    bool signOnAgain();

    ServerAddress m_address;
    Timing m_timing;
    SignOnAgain m_signOnAgain;
    Wait m_wait;
    std::unique_ptr<Link> m_link;
    quint64 m_lastId = 0;
    quint64 m_lastJob = 0;
    /// The latest requests whose answer never came. Sent again as they were, even after others, they
    /// keep their ids.
    QList<wire::Request> m_unanswered;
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
