#pragma once

#include "protocol/Message.h"

namespace server {

/// Counts what the answer being built on this thread holds, for whoever bounds the answers in flight.
/// The rows of a reply report to it as they are read, so that it can stop or hold a request whose answer
/// grows too large before the whole answer is in memory.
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

    /// Tells this thread's meter, if it has one, of a row added to the reply. The meter may throw to
    /// end the request.
    static void counts(const Message& row);
    static Size sizeOf(const Message& row);

protected:
    /// The answer has grown by `row`.
    virtual void grew(Size row) = 0;

private:
    AnswerMeter* m_outer;
};

} // namespace server
