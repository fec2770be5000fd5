#pragma once

#include "protocol/Reply.h"
#include "server/frame/Overrides.h"
#include "server/frame/Refusal.h"
#include "server/frame/RequestFields.h"
#include "server/frame/Right.h"
#include "server/store/Store.h"

namespace server {

/// Who is at the other end of a connection. Stamps come from here, never from a request.
struct Session {
    bool signedOn() const { return operatorId != 0; }

    int operatorId = 0;
    QString operatorCode; ///< What the operator signs on with, and what stamps show.
    int deskId = 0;       ///< The location chosen with "SLL"; 0 before.
    Rights rights;
    Overrides overrides; ///< What supervisors have signed for at this desk.
};

/// One transaction in progress, as its handler sees it. A handler that returns is committed, with
/// whatever status its reply has; one that calls `refuse` or `fail` is undone.
///
///     void listRooms(Call& call) {
///         call.replyRows("RMID", "SELECT id RMID, name RMNA FROM room WHERE location_id = ?",
///                        call.id("LOC", "location"));
///     }
class Call : public RequestFields {
public:
    Call(Message request, Store& db, Session& session)
        : RequestFields(std::move(request)), db(db), session(session) {}

    /// The field as the id of a record of the table. Fails when there is no such record.
    int id(Tag tag, Sql table) const;

    bool may(Rights anyOf) const { return anyOf.isEmpty() || session.rights.hasAnyOf(anyOf); }
    /// Fails unless the operator has one of the rights.
    void require(Rights anyOf) const;
    /// The operator's desk. Fails when none has been chosen.
    int desk() const;

    /// Replies with the query's first row as single fields, tagged by the columns' aliases. Fails when
    /// there is no row.
    void replyFields(Sql sql, const auto&... parameters) { reply.fields.append(db.one(sql, parameters...)); }

    /// Replies with the query's rows in the group named `idTag`, and answers how many they are. The
    /// rows are counted as they are read (`AnswerMeter`).
    int replyRows(Tag idTag, Sql sql, const auto&... parameters) {
        int count = 0;
        db.each<>(
            sql,
            [&](Message row) {
                addRow(idTag, std::move(row));
                ++count;
            },
            parameters...);
        return count;
    }
    int replyRows(Tag idTag, const Rows& rows);
    /// Adds a row to the reply's group named `idTag`, counted as `replyRows` counts them.
    void addRow(Tag idTag, Message row);

    Store& db;
    Session& session;
    const QDateTime now = libraryNow();
    Reply reply;
};

} // namespace server
