#pragma once

#include "protocol/Message.h"
#include "protocol/Status.h"

/// The rows of a repeating group.
using Rows = QList<Message>;

/// What the server answers: a status, single fields and repeating groups, also when it refuses.
/// Copies are cheap.
class Reply {
public:
    /// A repeating group, named by the tag that identifies its rows.
    struct Group {
        bool hasTag(Tag tag) const;

        std::string idTag;
        QList<std::string> tags; ///< Every tag that occurs in any of the rows.
        Rows rows;
    };

    Reply(Status status = Status::Ok, Message fields = {}) : status(status), fields(std::move(fields)) {}

    bool ok() const { return status == Status::Ok; }

    /// Adds a single field.
    Reply& add(Tag tag, FieldValue value);
    /// Adds a row to the group named `idTag`.
    Reply& addRow(Tag idTag, Message row);

    /// The rows of the group named `idTag`; none when there is no such group.
    Rows rows(Tag idTag) const;
    const QList<Group>& groups() const { return m_groups; }

    Status status;
    Message fields;

private:
    QList<Group> m_groups;
};
