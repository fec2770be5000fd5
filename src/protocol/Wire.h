#pragma once

#include "protocol/Reply.h"

#include <QByteArray>

#include <chrono>
#include <optional>
#include <variant>
#include <vector>

/// What a desk and the library server say to each other over the network, one WebSocket binary
/// message a frame. Both sides encode and decode through here only, so they cannot drift apart.
///
///     desk                                   server
///     Hello {version, desk, resume}   ->
///                                     <-     Welcome {resumed}      or  Refused {reason}
///     Request {id, code, fields}      ->
///                                     <-     Answer {id, reply, token}
///
/// A frame that does not decode is a broken peer: the receiver closes the connection.
namespace wire {

/// Raised whenever a frame changes in a way that an older peer would misread.
constexpr quint32 kVersion = 2;

/// How many random bytes tell one run of a desk's program from every other.
constexpr qsizetype kDeskIdBytes = 16;

// A write whose answer was lost is settled under its own id, once, before its desk sends anything
// else. While the clerk still waits, the desk sends it again as it was: it runs once, or is answered
// from its record. Once the clerk has stopped waiting, the desk only asks what became of it
// (`Request::onlySettle`); a write that never arrived is then recorded as not done, so that a late copy
// of it can never run. A request sent anew, as when the clerk presses Save again, has a new id and is
// never answered from an old record.

/// The answers that the server keeps of each desk, by count of its recorded writes. A desk settles
/// its write without an answer before it sends anything else, so it needs only its last one; the
/// others are a margin.
constexpr int kAnswersKeptPerDesk = 16;
/// How long the server keeps an answer. A desk that has waited longer for one can no longer learn
/// what became of its write, and says so.
constexpr std::chrono::hours kAnswersKeptFor{48};

/// The largest frame that the server takes from a desk. A booking with every range the windows can
/// make, and every line, fits many times over.
constexpr qsizetype kMostRequestBytes = qsizetype{1} << 20;
/// The largest frame that a desk takes from the server: the longest lists of a large library.
constexpr qsizetype kMostAnswerBytes = qsizetype{256} << 20;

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

/// One transaction. The desk numbers them upwards from 1, a new id for each; the same id again is
/// the same request sent again after a lost answer, and is answered without running it twice.
struct Request {
    quint64 id = 0;
    std::string code;
    Message fields;
    /// Asks only what became of the earlier request `id`, of this code, and never runs it: the answer
    /// is the one recorded, or "not done" (-97), which from then on is its record.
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

using Frame = std::variant<Hello, Welcome, Refused, Request, Answer>;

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
