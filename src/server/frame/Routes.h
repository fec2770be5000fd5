#pragma once

#include "server/frame/Call.h"

#include <map>

namespace server {

using Handler = std::function<void(Call&)>;

/// What the dispatcher knows of one transaction code.
struct Route {
    enum class Kind {
        SignOn, ///< Reads, and is the only kind that is answered before sign-on.
        Read,
        Write,     ///< Holds the write lock from before its first check.
        Signature, ///< Reads, and leaves what the latest validation offered open for a supervisor to sign.
        /// Takes the write lock itself, in short turns that are each a transaction, so that a long round
        /// does not hold the other desks. Running it again does no harm.
        Turns,
    };

    Kind kind;
    Rights anyOf;
    Handler handler;
    /// Answered once signed on, before a desk is chosen. Others wait for the desk, but for those that
    /// need only rights of administration, which come with sign-on.
    bool beforeDesk = false;
    /// Of a write: answers first, without the lock, what only asks and changes nothing. It answers
    /// whether it did.
    std::function<bool(Call&)> asking;
};

/// The table of transaction codes.
///
///     routes.write("CANBK", Right::CancelBooking, cancelBooking);
class Routes {
public:
    using Table = std::map<std::string, Route, std::less<>>;

    void signOn(std::string_view code, Handler handler);
    /// The operator's own account and the choice of a desk, answered before a desk is chosen.
    void account(std::string_view code, Route::Kind kind, Handler handler);
    void signature(std::string_view code, Handler handler);
    void read(std::string_view code, Handler handler);
    void read(std::string_view code, Rights anyOf, Handler handler);
    void write(std::string_view code, Rights anyOf, Handler handler, std::function<bool(Call&)> asking = {});
    void writeInTurns(std::string_view code, Rights anyOf, Handler handler);

    const Table& table() const { return m_table; }

private:
    void add(std::string_view code, Route route);

    Table m_table;
};

/// Every transaction that the library server answers.
const Routes& libraryRoutes();

} // namespace server
