#pragma once

#include "clientlib/ReadAhead.h"
#include "platform/Timer.h"
#include "protocol/ReplyCursor.h"
#include "protocol/Transport.h"

#include <QHash>
#include <QPointer>

#include <deque>
#include <functional>
#include <memory>
#include <span>
#include <vector>

class ConnectWindow;
class SessionContext;

/// The number under which a program connects.
enum class Module { Media = 6, Administration = 10 };

/// The request being built and the last reply: a program's only road to the library server.
///
///     if (const Status status = gRequest.Send("RLL", {{"OI", gOperatorId}}); status != Status::Ok)
///         return ShowServerError(status, "RLL", "");
///     for (const Message& row : gRequest.Rows("LNA"))
///         locations.append({row.number("LOC"), row.text("LNA")});
///
/// Nothing else of the program runs between a request and the reading of its reply: what the server
/// says of writes without an answer, and the sign-on again after it restarted, come from the event loop
/// once the request has returned and the handler that reads it has ended.
class ServerRequest {
public:
    /// Says which server to talk to, and forgets the request and the reply.
    void setTransport(std::shared_ptr<Transport> transport);

    /// Opens the connection. When that fails, the window tells the operator why.
    bool Connect(Module module, const SessionContext& session, ConnectWindow& window);

    /// Adds a field to the next request. A tag given again adds an occurrence.
    void SetField(Tag tag, FieldValue value) { m_request.add(tag, std::move(value)); }

    /// Sends the fields set since the last `Send`, followed by `fields`, and starts an empty request.
    Status Send(std::string_view code, const Message& fields = {});

    /// The last reply, until the next `Send`. Copy it to keep it longer.
    const Reply& reply() const { return m_cursor.reply(); }
    /// The rows of the reply's group `idTag`. They outlive the reply, so a loop over them may send.
    QList<Message> Rows(Tag idTag) const { return reply().rows(idTag); }

    /// A single field, or the tag's value in the current row of its group: the first until stepped.
    QString GetField(Tag tag) const { return m_cursor.text(tag); }
    /// 0 for a field that is absent or no whole number.
    int GetFieldLong(Tag tag) const { return GetField(tag).toInt(); }
    /// Whether the field is "Y".
    bool GetFlag(Tag tag) const { return GetField(tag) == u"Y"; }
    /// Makes the next row of the tag's group current, the first at the first call.
    bool NextOccurrence(Tag tag) { return m_cursor.next(tag); }

    /// Why the last `Send` has no answer, where the road to the server failed, in words for the
    /// operator; empty when the server answered.
    const QString& problem() const { return m_problem; }
    /// The same of the last request, `Send` or on the side.
    QString lastProblem() const;
    /// Whether the last `Send` went out to the server; false where it was held, or the road refused it
    /// unsent, so that it has changed nothing.
    bool wasSent() const { return m_sent; }
    /// Whether the server has lost the session (it restarted) and nobody has signed on to it again. A
    /// request that meets that fails unsent, and once it has returned, and the box that tells it has
    /// been answered, the event loop offers the sign-on again: after every request of the clerk, and
    /// once a loss where the desk finds it by itself, asking what had no answer.
    bool isSessionLost() const { return m_transport && m_transport->isSessionLost(); }

    /// A transaction on the side, which leaves the request being built and the last reply alone.
    Reply exchange(std::string_view code, const Message& fields);

    /// The requests, sent together as `Transport::sendTogether` does; their replies in the same order.
    /// They leave the request being built and the last reply alone. A step whose reads go ahead of
    /// the requests that take their answers uses `ReadAhead`.
    std::vector<Reply> sendTogether(std::span<const Transaction> calls);

    /// The write that the last `Send` left without an answer, as when the operator stopped waiting;
    /// 0 when it had its answer. The library server may have done it.
    quint64 lastUnanswered() const;
    /// What the clerk is told of the write that the last `Send` left without an answer: that it may have
    /// been done and the clerk will hear what became of it, or, where the server has said so already (a
    /// late copy, or a write sent too long ago to be sent again), what became of it, which is then not
    /// told a second time.
    QString unansweredWords();
    /// Whether the last `unansweredWords` told what became of the write, which the server had said already.
    bool wasToldAtOnce() const { return m_toldAtOnce; }
    /// The code and fields of the last `Send`, which `problem` and `lastUnanswered` are about.
    const Transaction& lastSent() const { return m_lastSent; }
    /// `take` gets the settlement of that write once the server has said what became of it, or that it
    /// can no longer be told. The clerk is told first, in words that name what was done; both come from
    /// the event loop once the request that learnt it has returned and nothing is being read, never
    /// in the middle of a request or between a request and the box that reads its reply.
    void whenSettled(quint64 request, std::function<void(const Settlement&)> take);
    /// Once the server says that the write that the last `Send` left without an answer was done after
    /// all, `show` gets its reply, so that the window shows what was stored; never once `window` is gone.
    /// Where the server can no longer say, `readAgain` reads what is stored, so that the window meets
    /// neither a change of its own as another's nor one that was never made.
    void whenDoneAfterAll(const QObject* window, std::function<void(const Reply&)> show,
                          std::function<void()> readAgain = {});
    /// Asks the server now what became of every write without an answer. False while it cannot say;
    /// the write that waits for it is then held, and `problem` says why. The desk also asks by itself,
    /// every second, while any is unknown.
    bool settle();
    /// Whether the server has said that a write without an answer was done, or that it can no longer
    /// tell, and the windows have not had that yet: a write asked for meanwhile was made before they
    /// knew, and is not sent.
    bool isBehind() const;
    /// Whether what the server has said of writes without an answer still waits to reach the windows.
    bool hasLearnt() const { return !m_learnt.empty(); }
    /// Whether the last `Send` was a write held back, as such a write or one that waits for the server
    /// to say what became of an earlier one; `problem` then says why, in the clerk's words.
    bool wasHeld() const { return m_held; }
    /// Whether a write of this code would be held now, as `Send` would find it, for a step that reads
    /// before it writes; when so, `problem` and `wasHeld` say so as after that `Send`.
    bool holdsBack(std::string_view code, const Message& fields = {});
    /// The words of a held write have been shown, and with them what became of the earlier writes.
    void heldWordsShown();
    /// The earlier writes that the words of the last held write tell were done. The windows get them from
    /// the event loop; a modal window, which holds that, may take its own at once.
    const std::vector<Settlement>& heldFor() const { return m_heldFor; }
    /// Hands what the server has said to the windows now rather than from the event loop: for a modal
    /// window, which holds that, once the clerk has been told and it has taken its own.
    void deliverLearntNow() { deliverNow(); }
    /// The timer that asks the server what became of writes without an answer, once the desk has any.
    Timer* settling() const { return m_settling; }

    void WriteLog(const QString& text) const;

private:
    struct Learnt {
        Settlement settlement;
        bool told = false;
    };

    /// Collects what the transport has learnt of writes without an answer, to hand it on from the event
    /// loop.
    friend class ReadAhead;
    friend class WrittenFields;

    /// Hands what the transport has learnt of writes without an answer to their takers.
    void deliverSettlements();
    void deliverNow();
    /// Runs the timer that settles by itself while the transport has writes without an answer.
    void followUnanswered();
    /// Where the session is lost, has the event loop offer the sign-on again once the handler that found
    /// it has ended: always for a request of the clerk, and once a loss for what the desk asks by itself,
    /// its timers' rounds among it.
    void followSession(bool byItself);
    /// A write made before the windows knew that an earlier one was done; true when it is not sent.
    bool heldBack(std::string_view code, const Message& fields);
    /// Whether the windows must have heard of this settlement before a later write is sent.
    static bool isHeldFor(const Settlement& settlement);
    /// The write waits for what became of an earlier one, which the server cannot say yet: it is not
    /// sent, and the transport's problem says why.
    void holdUnsettled();

    std::shared_ptr<Transport> m_transport;
    QHash<quint64, std::function<void(const Settlement&)>> m_takers;
    /// Who made each write without an answer, and who is signed on now.
    QHash<quint64, QString> m_madeBy;
    QString m_operator;
    quint64 m_lastUnanswered = 0;
    std::deque<Learnt> m_learnt;
    bool m_deliveryAsked = false;
    /// While the sign-on again waits for its turn in the event loop: its wait goes with it.
    QPointer<QObject> m_signOnOffered;
    /// Whether the sign-on again has been offered since the session was lost.
    bool m_offeredSinceLoss = false;
    QPointer<Timer> m_settling;
    Message m_request;
    ReplyCursor m_cursor;
    Transaction m_lastSent;
    QString m_problem;
    /// Why the last write was not sent, where it was held back.
    QString m_heldWords;
    bool m_held = false;
    bool m_toldAtOnce = false;
    bool m_sent = false;
    /// Whether the held words tell what became of the earlier writes that were done.
    bool m_heldTellsDone = false;
    std::vector<Settlement> m_heldFor;
    /// What steps have read ahead, for the requests that match.
    AnswersAhead m_ahead;
};

/// The program's one request object.
inline ServerRequest gRequest;
