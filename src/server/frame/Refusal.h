#pragma once

#include "protocol/Message.h"
#include "protocol/Status.h"

namespace server {

/// What `refuse` throws and the dispatcher catches.
struct Refusal {
    Status status;
    Message fields;
};

/// Ends the transaction with this status and undoes what it wrote. The reply keeps what it holds so
/// far and gains `fields`.
[[noreturn]] inline void refuse(Status status, Message fields = {}) {
    throw Refusal{status, std::move(fields)};
}

/// Refuses a request whose field is missing or malformed.
[[noreturn]] inline void refuseField(Tag tag) {
    refuse(Status::MissingField, {{"CANTREAD", QString::fromUtf8(tag)}});
}

} // namespace server
