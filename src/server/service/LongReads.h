#pragma once

#include "protocol/Message.h"

#include <QSet>

#include <mutex>

namespace server {

/// The reads whose answers turned out long lately, by code and fields, so that the same read sent again
/// goes straight to the lane of long ones instead of taking a reader of short ones first. Any thread
/// may ask and tell it; it forgets them all once it knows too many.
class LongReads {
public:
    bool contains(const std::string& code, const Message& fields) const;
    void add(const std::string& code, const Message& fields);

private:
    static QByteArray keyOf(const std::string& code, const Message& fields);

    mutable std::mutex m_mutex;
    QSet<QByteArray> m_keys;
};

} // namespace server
