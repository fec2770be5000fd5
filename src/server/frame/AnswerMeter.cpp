#include "server/frame/AnswerMeter.h"

namespace server {
namespace {

thread_local AnswerMeter* tCurrent = nullptr;

/// What a field holds beyond its text: the field in its list, and the text's own block.
constexpr qint64 kHeldPerField = qint64{sizeof(Field)} + 32;
/// A row's list of fields.
constexpr qint64 kHeldPerRow = 32;
/// The lengths of tag and text on the wire.
constexpr qint64 kSentPerField = 8;

} // namespace

AnswerMeter::AnswerMeter() : m_outer(std::exchange(tCurrent, this)) {}

AnswerMeter::~AnswerMeter() {
    tCurrent = m_outer;
}

AnswerMeter::Size AnswerMeter::sizeOf(const Message& row) {
    Size size{.held = kHeldPerRow};
    for (const Field& field : row.fields()) {
        size.held += kHeldPerField + 2 * field.value.size();
        // Near enough for the texts of a library, whose characters are mostly of one byte in UTF-8.
        size.sent += kSentPerField + qint64(field.tag.size()) + field.value.size();
    }
    return size;
}

bool AnswerMeter::keeps(Tag idTag, const Message& row) {
    return tCurrent && tCurrent->grew(idTag, row, sizeOf(row));
}

} // namespace server
