#include "server/frame/Call.h"

#include "server/frame/AnswerMeter.h"

namespace server {

int Call::id(Tag tag, Sql table) const {
    const int id = number(tag);
    if (!db.has(table, id))
        failForUnknownId(table, id);
    return id;
}

void Call::require(Rights anyOf) const {
    if (!may(anyOf))
        failForTheClerk("You do not have the right to do this, so nothing was done. Whoever looks after the "
                        "library can give it to your security profile.",
                        QStringLiteral("operator %1 lacks the right").arg(session.operatorCode));
}

int Call::desk() const {
    if (session.deskId == 0)
        fail("no desk has been chosen");
    return session.deskId;
}

int Call::replyRows(Tag idTag, const Rows& rows) {
    for (const Message& row : rows)
        addRow(idTag, row);
    return static_cast<int>(rows.size());
}

void Call::addRow(Tag idTag, Message row) {
    if (!AnswerMeter::keeps(idTag, row))
        reply.addRow(idTag, std::move(row));
}

} // namespace server
