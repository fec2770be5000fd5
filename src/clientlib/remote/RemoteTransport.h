#pragma once

#include "clientlib/remote/Delivery.h"
#include "clientlib/remote/Link.h"
#include "clientlib/remote/RemoteSession.h"
#include "clientlib/remote/ServerAddress.h"
#include "clientlib/remote/SleepingClock.h"
#include "clientlib/remote/UnansweredWrites.h"
#include "protocol/Transport.h"
#include "protocol/Wire.h"

#include <QSet>

#include <chrono>
#include <functional>
#include <memory>

/// The library server on another computer, over a WebSocket with TLS.
///
/// The connection lives on a thread of its own. `send` waits for the answer through `Wait`, for as
/// long as the operator wants; a request whose wait was stopped, or that the server refused, fails
/// with `OperationFailed`, which shows the system error window; `problem` says why. A request that
/// something asks for while another waits is refused unsent. A write whose answer never came is
/// settled as `protocol/Wire.h` says: the next write waits for that, a read does not, and `settle`
/// asks without waiting for more than a moment. The session with the server is one state, in
/// `RemoteSession`: once the server has lost it, every request but a sign-on fails unsent until the
/// operator signs on again through `signOnAgain`, which the windows call from the event loop, never
/// inside a request.
class RemoteTransport : public Transport {
public:
    struct Timing {
        /// How long start-up waits for the server to take the connection.
        std::chrono::milliseconds connect = std::chrono::seconds(10);
        /// How long a connection may take to come up while a request waits, before it is given up and
        /// made again. Long beside a handshake on the library's network, short beside the seconds that
        /// the system waits before it tries a connection that nothing answered again; and longer than
        /// the asking whether the server is set up differently (after 2 s, for up to 2 s more), so that
        /// a connection before the server's first greeting has it asked.
        std::chrono::milliseconds opening = std::chrono::seconds(5);
        /// The clock by which a write is sent again, and asked about, only well within the server's
        /// horizon of its first sending.
        SleepingClock::Read clock = &SleepingClock::now;
    };

    /// Waits at most `within` for the answer that is on its way, and says whether it has come.
    using Arrived = std::function<bool(std::chrono::milliseconds within)>;
    /// Waits for the answer of the server at `where` for as long as the operator wants, asking
    /// `arrived` again and again, and lets nothing else reach the program meanwhile. False when the
    /// operator stopped waiting first.
    using Wait = std::function<bool(const QString& where, const Arrived& arrived)>;

    using SignOn = RemoteSession::SignOn;
    using SignOnAgain = RemoteSession::SignOnAgain;

    explicit RemoteTransport(ServerAddress address);
    RemoteTransport(ServerAddress address, Timing timing);
    ~RemoteTransport() override;
    Q_DISABLE_COPY_MOVE(RemoteTransport)

    std::optional<QString> open() override;
    Reply send(std::string_view code, const Message& request) override;
    std::vector<Reply> sendTogether(std::span<const Transaction> calls) override;
    QString where() const override { return m_address.where(); }
    QString problem() const override { return m_problem; }
    quint64 lastUnanswered() const override { return m_lastUnanswered; }
    bool wasSent() const override { return m_sent; }
    bool isSessionLost() const override { return m_session.isLost(); }
    bool signOnAgain() override;
    bool hasUnanswered() const override { return !m_unanswered.isEmpty(); }
    bool settle() override;
    void settleMeanwhile() override;
    std::vector<Settlement> takeSettlements() override { return m_unanswered.take(); }

    void setSignOnAgain(SignOnAgain ask) { m_session.setSignOnAgain(std::move(ask)); }
    /// Without one, a request waits for its answer without a sign and without end.
    void setWait(Wait wait) { m_wait = std::move(wait); }

private:
    /// Sends them at once and waits for every answer: through `m_wait`, or at most `within` where one is
    /// given. Those without an answer when the wait ends are `Stopped`. Writes first sent at `sentAt` go
    /// out only within the asking time of it.
    std::vector<Delivery> deliver(std::vector<std::optional<wire::Request>> requests,
                                  std::optional<std::chrono::milliseconds> within = std::nullopt,
                                  std::optional<SleepingClock::time_point> sentAt = std::nullopt);
    Delivery run(std::optional<wire::Request> request,
                 std::optional<std::chrono::milliseconds> within = std::nullopt);
    /// Before a write: settles what came before, waiting as for an answer. False, with `m_problem`
    /// saying why, when the write must not go.
    bool settleBefore(std::string_view code);
    /// Sends the settle questions that are not on their way yet; settles without asking what can no
    /// longer be asked.
    void ask();
    /// `ask`, and waits a moment for the answers, as the quiet start of any wait does.
    void askForAMoment();
    /// Takes the answers of settle questions that have come. False when one had none for a reason that
    /// no new connection mends. Where `findsLoss`, one that met a lost session loses it.
    bool collect(bool findsLoss = true);
    /// `askForAMoment` once an operator has signed on, for what had no answer before.
    void askAfresh();
    void learn(const Delivery& delivery);
    /// What a request without an answer leaves: a write is unanswered, and settled later.
    void unanswered(const wire::Request& request, const Delivery& delivery, SleepingClock::time_point sentAt);
    /// A write of this desk that the server refuses as a late copy (`reply`): its id is new each time, so
    /// it came before, on a connection that failed, and the server has cleared its record since, as a
    /// desk that waited while its computer slept finds. It may have been done, and nobody can tell.
    void lateCopy(const wire::Request& request, const Reply& reply);
    /// A write that went out first so long ago that it is not sent again: nobody can tell.
    void tooLate(const wire::Request& request);

    ServerAddress m_address;
    Timing m_timing;
    Wait m_wait;
    std::unique_ptr<Link> m_link;
    quint64 m_lastId = 0;
    RemoteSession m_session;
    /// What the server said in its latest greeting: its horizon. Which codes write the desk knows from
    /// its own table (`clientlib/Writes.h`), the monitor's round among them.
    std::shared_ptr<const wire::Welcome> m_greeting;
    /// The writes whose answer never came, and what the server has said of them.
    UnansweredWrites m_unanswered{m_timing.clock};
    quint64 m_lastUnanswered = 0;
    /// Whether the last request went out, rather than failing unsent.
    bool m_sent = true;
    /// A request is waiting for its answer: no other may start in the meantime.
    bool m_waiting = false;
    /// Why the last request has no answer.
    QString m_problem;
};
