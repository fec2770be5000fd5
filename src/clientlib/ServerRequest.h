#pragma once

#include "clientlib/ReadAhead.h"
#include "protocol/ReplyCursor.h"
#include "protocol/Transport.h"

#include <QHash>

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

    /// A transaction on the side, which leaves the request being built and the last reply alone.
    Reply exchange(std::string_view code, const Message& fields);

    /// The requests, sent together as `Transport::sendTogether` does; their replies in the same order.
    /// They leave the request being built and the last reply alone. A step whose reads go ahead of
    /// the requests that take their answers uses `ReadAhead`.
    std::vector<Reply> sendTogether(std::span<const Transaction> calls);

    /// The write that the last `Send` left without an answer, as when the operator stopped waiting;
    /// 0 when it had its answer. The library server may have done it.
    quint64 lastUnanswered() const;
    /// `take` gets the settlement of that write once the server has said what became of it, or that it
    /// can no longer be told, after the request that learnt it has returned; a request that was
    /// waiting to go when the server said it was done fails unsent, since it was made before the window
    /// knew. The clerk is told what became of a write that nobody takes, by its code: done, or the
    /// return code that it had; one that was not done changed nothing.
    void whenSettled(quint64 request, std::function<void(const Settlement&)> take);
    /// Asks the server now what became of every write without an answer. False while it cannot say;
    /// `problem` then says why.
    bool settle();

    void WriteLog(const QString& text) const;

private:
    friend class ReadAhead;
    friend class WrittenFields;

    /// Hands what the transport has learnt of writes without an answer to their takers.
    void deliverSettlements();
    void settled(const Settlement& settlement);

    std::shared_ptr<Transport> m_transport;
    QHash<quint64, std::function<void(const Settlement&)>> m_takers;
    Message m_request;
    ReplyCursor m_cursor;
    QString m_problem;
    /// What steps have read ahead, for the requests that match.
    AnswersAhead m_ahead;
};

/// The program's one request object.
inline ServerRequest gRequest;
