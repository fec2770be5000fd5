#pragma once

#include "protocol/Message.h"

namespace server {

/// Counts what the answer being built on this thread holds, for whoever bounds the answers in flight.
/// The rows of a reply report to it as they are read, so that it can stop or hold a request whose answer
/// grows too large before the whole answer is in memory; it may also keep the rows itself, in a
/// smaller form than the reply's.
class AnswerMeter {
public:
    /// What a row of a reply costs.
    struct Size {
        qint64 held = 0; ///< bytes of memory while it is a row of a reply
        qint64 sent = 0; ///< bytes on the wire once encoded
    };

    /// Makes the meter that of this thread while it lives.
    explicit AnswerMeter();
    virtual ~AnswerMeter();
    AnswerMeter(const AnswerMeter&) = delete;
    AnswerMeter& operator=(const AnswerMeter&) = delete;

    /// Tells this thread's meter, if it has one, of a row for the reply's group `idTag`, and answers
    /// whether the meter keeps the row, so that the reply does not. The meter may throw to end the
    /// request.
    static bool keeps(Tag idTag, const Message& row);
    static Size sizeOf(const Message& row);

protected:
    /// The answer grows by `row`; answers whether the meter keeps it.
    virtual bool grew(Tag idTag, const Message& row, Size size) = 0;

private:
    AnswerMeter* m_outer;
};

} // namespace server
