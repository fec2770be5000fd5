#pragma once

#include "server/frame/Routes.h"

#include <QByteArray>

namespace server {

/// Takes one line for the log. It is never given a password.
using Log = std::function<void(const QString&)>;

/// A request as its desk numbers it: random bytes that one run of the desk's program keeps for all
/// its connections, and a count that goes up from 1 within that run. The same pair again is the same
/// request, sent again after its answer was lost.
struct RequestId {
    QByteArray desk;
    quint64 number = 0;
};

/// Fresh random bytes for a desk's run.
QByteArray newDeskId();

/// Answers the transactions of one connection: it checks sign-on and the right, runs the handler in
/// one SQL transaction and turns whatever goes wrong into a status. A write is recorded with its
/// answer in its own transaction, so the same request sent again is answered without running twice.
class Dispatcher {
public:
    /// On a store of its own, as inside a program, numbering the requests itself. Without a log of
    /// its own it writes to Qt's.
    explicit Dispatcher(Store& db, Log log = {}, const Routes& routes = libraryRoutes());
    /// For a connection of the service: each request comes with its id and runs on the store of the
    /// thread that takes it.
    explicit Dispatcher(Log log, const Routes& routes = libraryRoutes());

    Reply send(std::string_view code, const Message& request);
    /// Answers the request `id` on `db`. Nothing when a COMMIT failed and the file, opened anew,
    /// cannot say whether the write is on it: the desk then sends the request again.
    std::optional<Reply> answer(Store& db, const RequestId& id, std::string_view code,
                                const Message& request);
    /// Says what became of the earlier request `id` of this code, whose answer the desk lost, and runs
    /// nothing: a write's recorded answer, or -97 for one that did not run. A write without a record is
    /// recorded as not done, so that a late copy of it can never run. Nothing when even that record
    /// cannot be told to be on the file.
    std::optional<Reply> settle(Store& db, const RequestId& id, std::string_view code);
    /// The answer recorded for the write `id` of this operator, if it ran already; it reads no more
    /// than that record.
    std::optional<Reply> recordedAnswer(Store& db, const RequestId& id);

    /// Whether the code names a transaction that writes.
    bool writes(std::string_view code) const;

    Session session;

private:
    void runTransaction(Store& db, const RequestId& id, std::string_view code, Call& call);
    std::optional<Reply> settleInDoubt(Store& db, const RequestId& id, std::string_view code,
                                       const char* error);
    std::optional<Reply> fromRecordOrNotDone(Store& db, const RequestId& id, std::string_view code);

    Store* m_db = nullptr;
    Log m_log;
    const Routes& m_routes;
    const QByteArray m_desk = newDeskId();
    quint64 m_lastId = 0;
};

} // namespace server
