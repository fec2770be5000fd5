#pragma once

#include "protocol/Reply.h"
#include "protocol/Transport.h"

#include <QByteArray>

#include <chrono>
#include <limits>
#include <optional>
#include <string>
#include <variant>
#include <vector>

/// What a desk and the library server say to each other over the network, one WebSocket binary
/// message a frame. Both sides encode and decode through here only, so they cannot drift apart.
///
///     desk                                   server
///     Hello {version, desk, resume}   ->
///                                     <-     Welcome {resumed, horizon, writes}  or  Refused {reason}
///     Request {id, code, fields}      ->
///                                     <-     Answer {id, reply, token}
///     Request {id, code, onlySettle}  ->
///                                     <-     Settled {id, outcome, reply}
///
/// A frame that does not decode is a broken peer: the receiver closes the connection.
///
/// ## A write whose answer was lost
///
/// This is the one statement of the rule; the desk's transport and the server's dispatcher follow it,
/// and the documents point here.
///
/// 1. Every request has an id of its own: the desk's `kDeskIdBytes` random bytes for one run of its
///    program, and a count from 1 that only goes up, at most to `kMostRequestId`. A request sent anew, as
///    when the clerk presses Save again, has a new id, and the server's own checks judge it.
/// 2. A write (a code that `Welcome::writes` names) is recorded with its answer, its code and its
///    operator in the same SQL transaction as its change. The same id again, from the same operator
///    and of the same code, is answered from that record and runs nothing. Under another code it is
///    refused. A write under an id at or below one that the server has recorded or cleared for that
///    desk, without a record of its own, is a late copy and is refused (`Status::StaleRequest`).
/// 3. While the clerk waits, the desk sends an unanswered request again as it was, on every new
///    connection, until its answer comes. A read simply runs again. A write goes again only within
///    `askingWithin` of its first sending, while the server surely still knows it; after that it is
///    `CannotTell`, unsent. A write sent again that the server refuses as a late copy came before and
///    its record has gone since, as it does for a desk that waited while its computer slept: the desk
///    takes that as `CannotTell`, never as a refusal.
/// 4. Once the clerk has stopped waiting for a write, the desk settles it: it asks the server what
///    became of it (`Request::onlySettle`), and the server answers `Settled` with one of
///    - `Done`: the write ran, and `reply` is its own answer from the record;
///    - `NotDone`: it never ran; the server has recorded that under its id, so that a late copy of it
///      can never run;
///    - `CannotTell`: nobody has signed on, the code is not a write, the record is another
///      operator's or of another code, the record has gone with the horizon, or the file failed.
///    Only the first two end the question with an outcome; no other failure is ever read as "not
///    done".
/// 5. The desk holds back its next write until every earlier write is settled, so the record that it
///    asks about is among the last `kAnswersKeptPerDesk` of that desk. Reads are sent meanwhile.
/// 6. Only the operator who sent a write learns its answer: after the server has lost the session,
///    the operator signs on again first. The desk asks no later than `askingWithin` after the write's
///    first sending, by a clock that goes on while the computer sleeps; after that, and where the
///    operator has changed, the settlement is `CannotTell` without asking. A `CannotTell` settlement
///    never carries a success: its reply is the server's -97, the late copy's refusal, or -97.
namespace wire {

/// Raised whenever a frame changes in a way that an older peer would misread.
constexpr quint32 kVersion = 3;

/// How many random bytes tell one run of a desk's program from every other.
constexpr qsizetype kDeskIdBytes = 16;

/// The answers that the server keeps of each desk, by count of its recorded writes. A desk settles
/// its writes without an answer before it sends another write, so it needs only its last few; the
/// others are a margin.
constexpr int kAnswersKeptPerDesk = 16;
/// How long the server keeps an answer by its own clock, from the commit: its horizon, which it
/// says in `Welcome`.
constexpr std::chrono::hours kAnswersKeptFor{48};
/// How long after a write's first sending a desk still sends it again, or asks what became of it: well
/// within the server's horizon.
constexpr std::chrono::seconds askingWithin(std::chrono::seconds horizon) {
    return horizon / 2;
}

/// The largest frame that the server takes from a desk. A booking with every range the windows can
/// make, and every line, fits many times over.
constexpr qsizetype kMostRequestBytes = qsizetype{1} << 20;
/// The largest frame that the server takes from a connection before it has signed on: a greeting or a
/// sign-on fits many times over. So no frame of a peer that never signs on holds more than this of
/// the server's memory; the request of its upgrade, before the frames, is held to 8 KiB.
constexpr qsizetype kMostBeforeSignOnBytes = qsizetype{16} << 10;
/// The largest answer that the server sends and a desk takes: the longest lists of a large library
/// fit. The server answers a request whose answer would be larger with `Status::AnswerTooLarge`.
/// It is below what a server lets one desk leave unread, so one answer alone never has its
/// connection closed.
constexpr qsizetype kMostAnswerBytes = qsizetype{48} << 20;
/// The highest request id that a frame may carry. A desk counts its ids from 1 and never comes near
/// it, and the library keeps ids as signed 64-bit numbers, in whose order they must stay: a request
/// beyond it does not decode.
constexpr quint64 kMostRequestId = quint64{std::numeric_limits<qint64>::max()};
/// The requests of one connection that may wait for their turn at the server. A desk sends no more
/// than these before the first answer; the server closes a connection that sends more.
constexpr int kMostWaiting = 8;

/// While a request waits, the desk pings this often, and a connection from which nothing at all has
/// come for `kSilentAfter` is dead: the desk makes a new one, as for one that does not come up.
constexpr std::chrono::milliseconds kPingEvery{1000};
constexpr std::chrono::milliseconds kSilentAfter{4000};
/// The server sends its frames in WebSocket pieces of at most this, and each piece that comes shows
/// the desk that the line still carries: a line of 64 kbit/s brings one in two seconds, well within
/// `kSilentAfter`, however long the whole answer.
constexpr qsizetype kMostPieceBytes = qsizetype{16} << 10;

/// The first frame of a connection.
struct Hello {
    quint32 version = kVersion;
    /// `kDeskIdBytes` random bytes that one run of a desk's program keeps for all its connections.
    /// Request ids count within it, and a resent request is known by the pair.
    QByteArray desk;
    /// The token of the session to resume, as an earlier sign-on gave it; empty for a new one.
    QByteArray resume;
    bool operator==(const Hello&) const = default;
};

/// The server takes the connection.
struct Welcome {
    quint32 version = kVersion;
    /// Whether it carries on the session of `Hello::resume`. When not, nobody has signed on.
    bool resumed = false;
    /// How long the server keeps the answers of writes: its horizon.
    std::chrono::seconds horizon = kAnswersKeptFor;
    /// The codes whose answers the server records, so that they are settled from their record: every
    /// write but the monitor's round, which writes in short turns and keeps no record. The desk's own
    /// table of writes holds both (a test holds the two alike).
    std::vector<std::string> writes;
    bool operator==(const Welcome&) const = default;
};

/// Why the server will not take a connection. It closes it after saying so.
enum class RefusalReason : quint8 {
    OtherVersion = 1, ///< `Refused::version` is the server's own.
    ServerFull = 2,
    ShuttingDown = 3,
    Malformed = 4,
};

struct Refused {
    RefusalReason reason = RefusalReason::Malformed;
    quint32 version = kVersion;
    bool operator==(const Refused&) const = default;
};

/// One transaction, or a settle question about an earlier write.
struct Request {
    quint64 id = 0;
    std::string code;
    Message fields;
    /// Asks only what became of the earlier write `id` of this code, and never runs it; the answer is
    /// `Settled`. It carries no fields.
    bool onlySettle = false;
    bool operator==(const Request&) const = default;
};

/// The answer to the request of the same id.
struct Answer {
    quint64 id = 0;
    Reply reply;
    /// Given with the answer of a sign-on that succeeds: the secret that resumes this session on a
    /// new connection. Empty otherwise.
    QByteArray token;
};

/// The answer to a settle question about the write `id`.
struct Settled {
    quint64 id = 0;
    Settlement::Outcome outcome = Settlement::Outcome::CannotTell;
    /// With `Done`, the write's own answer; otherwise -97, with the clerk's words where there are any.
    Reply reply;
};

using Frame = std::variant<Hello, Welcome, Refused, Request, Answer, Settled>;

QByteArray encode(const Frame& frame);

/// Encodes an answer's rows as they come, for an answer too long to hold as a `Reply` first, whose
/// rows take several times the bytes that they take encoded. `finish` makes the frame that `encode`
/// makes of the answer whose reply has these rows after its own.
class AnswerEncoder {
public:
    /// Adds the row to the group named `idTag`.
    void addRow(std::string_view idTag, const Message& row);
    /// The bytes of the rows so far.
    qsizetype size() const { return m_size; }
    /// The whole frame; the rows go with it.
    QByteArray finish(const Answer& answer);

private:
    struct Group {
        std::string idTag;
        quint32 rows = 0;
        QByteArray bytes;
    };

    std::vector<Group> m_groups;
    qsizetype m_size = 0;
};
/// The frame, or nothing when the bytes are not a whole, well-formed frame.
std::optional<Frame> decode(const QByteArray& bytes);

/// Whether two replies carry the same status, fields and rows.
bool sameReply(const Reply& one, const Reply& other);

} // namespace wire
