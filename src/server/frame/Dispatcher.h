#pragma once

#include "protocol/Wire.h"
#include "server/frame/Routes.h"

#include <QByteArray>

namespace server {

/// Takes one line for the log. It is never given a password.
using Log = std::function<void(const QString&)>;

/// A request as its desk numbers it: random bytes that one run of the desk's program keeps for all
/// its connections, and its id, a count that goes up from 1 within that run. The same pair again is
/// the same request, sent again after its answer was lost (see `protocol/Wire.h`).
struct DeskRequest {
    QByteArray desk;
    quint64 id = 0;
};

/// Fresh random bytes for a desk's run.
QByteArray newDeskId();

/// Clears the answers of writes that have outlived the horizon (`wire::kAnswersKeptFor`), as every
/// write does, for a server to which no write comes for a while.
void clearOutlived(Store& db);

/// Answers the transactions of one connection: it checks sign-on and the right, runs the handler in
/// one SQL transaction and turns whatever goes wrong into a status. A write is recorded with its
/// answer in its own transaction, so the same request sent again is answered without running twice;
/// the rule of a write whose answer was lost is `protocol/Wire.h`'s.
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
    std::optional<Reply> answer(Store& db, const DeskRequest& request, std::string_view code,
                                const Message& fields);
    /// Answers a settle question about the earlier write `request` of this code, and runs nothing:
    /// done with its recorded answer, not done (recorded so, where it never ran), or cannot tell.
    /// Nothing when the file cannot say whether even that record is on it.
    std::optional<wire::Settled> settle(Store& db, const DeskRequest& request, std::string_view code);
    /// The answer recorded for the write `request` of this operator, if it ran already; it reads no
    /// more than that record.
    std::optional<Reply> recordedAnswer(Store& db, const DeskRequest& request);

    /// Whether the code names a transaction that writes.
    bool writes(std::string_view code) const;
    /// Every code that writes, for the desks' greeting.
    std::vector<std::string> writeCodes() const;

    Session session;

private:
    void runTransaction(Store& db, const DeskRequest& request, std::string_view code, Call& call);
    /// After a COMMIT that failed: what the file, opened anew, says of the write.
    std::optional<wire::Settled> lookUpInDoubt(Store& db, const DeskRequest& request, std::string_view code,
                                               const char* error);
    wire::Settled fromRecordOrNotDone(Store& db, const DeskRequest& request, std::string_view code);

    Store* m_db = nullptr;
    Log m_log;
    const Routes& m_routes;
    const QByteArray m_desk = newDeskId();
    quint64 m_lastId = 0;
};

} // namespace server
