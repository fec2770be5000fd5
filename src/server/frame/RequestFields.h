#pragma once

#include "protocol/Message.h"

#include <QDateTime>

#include <limits>
#include <optional>

namespace server {

/// Reads the fields of a request. A field that is malformed, or missing where it is needed, refuses
/// the transaction with `Status::MissingField`. To the readers with a fallback, an empty field is as
/// good as a missing one.
class RequestFields {
public:
    explicit RequestFields(Message fields) : m_fields(std::move(fields)) {}

    /// Whether the field is there and not blank.
    bool has(Tag tag) const;

    /// Any text, also an empty one.
    QString text(Tag tag) const;
    QString textOr(Tag tag, const QString& fallback = {}) const;
    /// A text that is not blank, trimmed.
    QString name(Tag tag) const;

    int number(Tag tag, int least = std::numeric_limits<int>::min(),
               int most = std::numeric_limits<int>::max()) const;
    int numberOr(Tag tag, int fallback = 0) const { return has(tag) ? number(tag) : fallback; }
    /// An id that may be left out, empty or 0; it is then stored as NULL.
    std::optional<int> optionalId(Tag tag) const;
    /// One of the values of an enumeration, from `first` to `last`.
    template <typename Enum>
    Enum choice(Tag tag, Enum first, Enum last) const {
        return static_cast<Enum>(number(tag, static_cast<int>(first), static_cast<int>(last)));
    }

    /// "Y" or "N".
    bool flag(Tag tag) const;
    bool flagOr(Tag tag, bool fallback = false) const { return has(tag) ? flag(tag) : fallback; }

    QDateTime time(Tag tag) const;
    QDateTime timeOr(Tag tag, const QDateTime& fallback = {}) const {
        return has(tag) ? time(tag) : fallback;
    }

    /// Every occurrence of a tag, in order; there may be none.
    QStringList texts(Tag tag) const;
    QList<int> numbers(Tag tag) const;
    QList<QDateTime> times(Tag tag) const;

    /// Parallel lists as records: the first occurrence of each tag, then the second, and so on. There
    /// are as many as the first tag has occurrences.
    QList<RequestFields> records(std::initializer_list<Tag> tags) const;

    const Message& fields() const { return m_fields; }

private:
    Message m_fields;
};

/// Refuses a request of more fields than any window sends, before any work; "CANTREAD" names the first
/// field beyond the bound.
void requireWithinBounds(const Message& request);

} // namespace server
