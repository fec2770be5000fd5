#include "server/frame/Dispatcher.h"

#include "protocol/RandomBytes.h"
#include "protocol/ServerTime.h"
#include "protocol/Wire.h"
#include "server/frame/LogText.h"

#include <QDebug>

namespace server {
namespace {

/// The marks of how far desks' answers went are cleared of those past their time at the first write of
/// a desk, and at every write whose id is one more than a multiple of this.
constexpr quint64 kClearingEvery = 64;
/// How long the server remembers how far a desk's cleared answers went, after the last were cleared:
/// far beyond the time in which a desk asks about them or a late copy of one can come.
constexpr std::chrono::days kClearedKeptFor{30};

QString deskText(const DeskRequest& request) {
    return QString::fromLatin1(request.desk.toHex());
}

/// What the server keeps of a write that ran, or that it recorded as not done.
struct Record {
    int operatorId = 0;
    QString code; ///< empty in records of an earlier version
    Reply reply;
};

/// The server's date-time text of the moment before which an answer has outlived the horizon.
QString horizonStart() {
    return toServerText(libraryNow().addSecs(-std::chrono::seconds(wire::kAnswersKeptFor).count()));
}

/// What the server has of the request, if it is a write that ran already or was recorded as not
/// done: its record, or nothing where the record has outlived the horizon and is not yet cleared.
struct Found {
    std::optional<Record> record;
    bool outlived = false;
};

Found lookUp(Store& db, const DeskRequest& request) {
    const auto found =
        db.maybe<int, QString, QString, QString>("SELECT operator_id, code, answer, answered_at FROM "
                                                 "answered_request WHERE desk = ? AND request_id = ?",
                                                 deskText(request), static_cast<qint64>(request.id));
    if (!found)
        return {};
    // The greeting promises no answer beyond the horizon, and one not yet cleared is not given either.
    if (std::get<3>(*found) < horizonStart())
        return {.outlived = true};
    const auto frame = wire::decode(QByteArray::fromBase64(std::get<2>(*found).toLatin1()));
    const auto* answer = frame ? std::get_if<wire::Answer>(&*frame) : nullptr;
    if (!answer)
        fail(QStringLiteral("the recorded answer to request %1 cannot be read").arg(request.id));
    return {.record = Record{
                .operatorId = std::get<0>(*found), .code = std::get<1>(*found), .reply = answer->reply}};
}

std::optional<Record> recorded(Store& db, const DeskRequest& request) {
    return lookUp(db, request).record;
}

/// The highest id of the desk whose answer has been cleared; 0 when none has.
quint64 clearedUpTo(Store& db, const DeskRequest& request) {
    return static_cast<quint64>(
        db.maybe<qint64>("SELECT up_to FROM cleared_request WHERE desk = ?", deskText(request)).value_or(0));
}

/// The highest id of the desk that the server has recorded or cleared: a write at or below it without
/// a record of its own is a late copy.
quint64 passedBy(Store& db, const DeskRequest& request) {
    const auto highest = static_cast<quint64>(db.one<qint64>(
        "SELECT ifnull(max(request_id), 0) FROM answered_request WHERE desk = ?", deskText(request)));
    return std::max(highest, clearedUpTo(db, request));
}

/// Clears the answers that `which` selects among those of `answered_request`, and remembers how far
/// each desk's went, so that nothing is ever taken for a write that did not run.
void clear(Store& db, Sql which, const auto&... parameters) {
    db.run(std::string("INSERT INTO cleared_request (desk, up_to, cleared_at) SELECT desk, max(request_id), "
                       "now() FROM answered_request WHERE ") +
               std::string(which) +
               " GROUP BY desk ON CONFLICT (desk) DO UPDATE SET up_to = max(up_to, excluded.up_to), "
               "cleared_at = excluded.cleared_at",
           parameters...);
    db.run(std::string("DELETE FROM answered_request WHERE ") + std::string(which), parameters...);
}

void clearOutlivedAnswers(Store& db) {
    clear(db, "answered_at < ?", horizonStart());
}

void forgetLongClearedDesks(Store& db) {
    db.run("DELETE FROM cleared_request WHERE cleared_at < ?",
           libraryNow().addSecs(-std::chrono::seconds(kClearedKeptFor).count()));
}

void record(Store& db, const DeskRequest& request, std::string_view code, int operatorId,
            const Reply& reply) {
    const QByteArray answer = wire::encode(wire::Answer{.id = request.id, .reply = reply});
    db.insert("answered_request", {{"desk", deskText(request)},
                                   {"request_id", static_cast<qint64>(request.id)},
                                   {"code", QString::fromUtf8(code)},
                                   {"operator_id", operatorId},
                                   {"answer", QString::fromLatin1(answer.toBase64())},
                                   {"answered_at", libraryNow()}});
    // The desk's answers are kept by count, whatever its ids: what comes between a lost answer and
    // its settling are never writes of that desk.
    clear(db,
          "desk = ?1 AND request_id <= (SELECT request_id FROM answered_request WHERE desk = ?1 ORDER BY "
          "request_id DESC LIMIT 1 OFFSET ?2)",
          deskText(request), wire::kAnswersKeptPerDesk);
    // Every write clears the answers of every desk that have outlived the horizon, through the index
    // of their times, so that those of a desk that wrote once and never again go too.
    clearOutlivedAnswers(db);
    // A desk's first write, as each run of a desk's program makes one, also forgets the marks of desks
    // whose answers went long ago.
    const bool firstOfDesk =
        db.one<int>("SELECT count(*) FROM answered_request WHERE desk = ?", deskText(request)) == 1;
    if (firstOfDesk || request.id % kClearingEvery == 1)
        forgetLongClearedDesks(db);
}

/// -97, with the failure's words where they are the clerk's.
Reply failedReply(const std::exception& error) {
    Reply failed(Status::OperationFailed);
    if (const auto* clerk = dynamic_cast<const ClerkFailure*>(&error))
        failed.fields.add("LIBMSG", clerk->words);
    return failed;
}

} // namespace

void clearOutlived(Store& db) {
    db.write([&] {
        clearOutlivedAnswers(db);
        forgetLongClearedDesks(db);
    });
}

QByteArray newDeskId() {
    return randomBytes(wire::kDeskIdBytes);
}

Dispatcher::Dispatcher(Store& db, Log log, const Routes& routes) : Dispatcher(std::move(log), routes) {
    m_db = &db;
}

Dispatcher::Dispatcher(Log log, const Routes& routes) : m_log(std::move(log)), m_routes(routes) {
    if (!m_log)
        m_log = [](const QString& line) { qWarning().noquote() << line; };
}

Reply Dispatcher::send(std::string_view code, const Message& request) {
    if (!m_db)
        return Status::OperationFailed;
    return answer(*m_db, {m_desk, ++m_lastId}, code, request).value_or(Reply(Status::OperationFailed));
}

std::optional<Reply> Dispatcher::answer(Store& db, const DeskRequest& request, std::string_view code,
                                        const Message& fields) {
    Call call(fields, db, session);
    try {
        runTransaction(db, request, code, call);
    } catch (const Refusal& refusal) {
        call.reply.status = refusal.status;
        call.reply.fields.append(refusal.fields);
    } catch (const UnknownOutcome& error) {
        const std::optional<wire::Settled> settled = lookUpInDoubt(db, request, code, error.what());
        if (!settled)
            return std::nullopt;
        return settled->outcome == Settlement::Outcome::Done ? settled->reply
                                                             : Reply(Status::OperationFailed);
    } catch (const std::exception& error) {
        m_log(QStringLiteral("%1 failed: %2").arg(logText(QString::fromUtf8(code)), error.what()));
        return failedReply(error);
    }
    return std::move(call.reply);
}

bool Dispatcher::writes(std::string_view code) const {
    const auto found = m_routes.table().find(code);
    return found != m_routes.table().end() && found->second.kind == Route::Kind::Write;
}

std::vector<std::string> Dispatcher::writeCodes() const {
    std::vector<std::string> codes;
    for (const auto& [code, route] : m_routes.table())
        if (route.kind == Route::Kind::Write)
            codes.push_back(code);
    return codes;
}

void Dispatcher::runTransaction(Store& db, const DeskRequest& request, std::string_view code, Call& call) {
    requireWithinBounds(call.fields());
    const auto found = m_routes.table().find(code);
    if (found == m_routes.table().end())
        fail("there is no such transaction");
    const Route& route = found->second;
    if (route.kind != Route::Kind::Signature)
        session.overrides.withdrawOffer();
    if (route.kind != Route::Kind::SignOn && !session.signedOn())
        fail("nobody has signed on");
    const bool isAdministration = !route.anyOf.isEmpty() && route.anyOf.isWithin(kAdministration);
    if (route.kind != Route::Kind::SignOn && !route.beforeDesk && !isAdministration && session.deskId == 0)
        fail("no desk has been chosen");
    call.require(route.anyOf);

    const auto work = [&] { route.handler(call); };
    // Turns write in short transactions of their own, and may be repeated as they are.
    if (route.kind == Route::Kind::Turns)
        return work();
    if (route.kind != Route::Kind::Write)
        return db.read(work);
    // What a write only asks is answered without the lock, but never for a write sent again after it
    // ran: what it made true since must not change its answer.
    bool answered = false;
    if (route.asking)
        db.read([&] { answered = !recorded(db, request) && route.asking(call); });
    if (answered)
        return;
    db.write([&] {
        if (const std::optional<Record> before = recorded(db, request)) {
            if (before->operatorId != session.operatorId)
                fail(QStringLiteral("request %1 of this desk was another operator's").arg(request.id));
            if (!before->code.isEmpty() && before->code != QString::fromUtf8(code)) {
                m_log(QStringLiteral("%1 refused: request %2 of this desk was a %3")
                          .arg(QString::fromUtf8(code))
                          .arg(request.id)
                          .arg(before->code));
                refuse(Status::StaleRequest);
            }
            call.reply = before->reply;
            return;
        }
        if (request.id <= passedBy(db, request)) {
            m_log(QStringLiteral("%1 refused: request %2 is a late copy; this desk has gone past it")
                      .arg(QString::fromUtf8(code))
                      .arg(request.id));
            refuse(Status::StaleRequest);
        }
        work();
        record(db, request, code, session.operatorId, call.reply);
    });
}

std::optional<wire::Settled> Dispatcher::settle(Store& db, const DeskRequest& request,
                                                std::string_view code) {
    const QString name = QString::fromUtf8(code);
    const auto cannotTell = [&](const QString& why) {
        m_log(QStringLiteral("what became of %1 (request %2) cannot be told: %3")
                  .arg(name)
                  .arg(request.id)
                  .arg(why));
        return wire::Settled{.id = request.id, .reply = Reply(Status::OperationFailed)};
    };
    if (!session.signedOn())
        return cannotTell("nobody has signed on");
    // Reads, rounds and probes record nothing: running them again does no harm.
    if (!writes(code))
        return cannotTell("it is no write");
    try {
        return fromRecordOrNotDone(db, request, code);
    } catch (const UnknownOutcome& error) {
        return lookUpInDoubt(db, request, code, error.what());
    } catch (const std::exception& error) {
        wire::Settled unknown = cannotTell(QString::fromUtf8(error.what()));
        unknown.reply = failedReply(error);
        return unknown;
    }
}

std::optional<Reply> Dispatcher::recordedAnswer(Store& db, const DeskRequest& request) {
    std::optional<Record> before;
    try {
        db.read([&] { before = recorded(db, request); });
    } catch (const std::exception& error) {
        m_log(QStringLiteral("request %1 cannot be looked up: %2").arg(request.id).arg(error.what()));
    }
    if (!before || before->operatorId != session.operatorId)
        return std::nullopt;
    return before->reply;
}

/// The write's record, or the record that it was not done, which takes its place: the write then
/// can never run, and whoever asks again gets the same answer. A write whose record has been cleared
/// can no longer be told.
wire::Settled Dispatcher::fromRecordOrNotDone(Store& db, const DeskRequest& request, std::string_view code) {
    const QString name = QString::fromUtf8(code);
    const auto answered = [&](Settlement::Outcome outcome, Reply reply, const QString& why) {
        m_log(QStringLiteral("%1 (request %2) %3").arg(name).arg(request.id).arg(why));
        return wire::Settled{.id = request.id, .outcome = outcome, .reply = std::move(reply)};
    };
    // A record is only read, so that a library that can now only be read still tells what was done.
    std::optional<Record> before;
    bool gone = false;
    const auto lookedUp = [&] {
        Found found = lookUp(db, request);
        before = std::move(found.record);
        gone = found.outlived || (!before && request.id <= clearedUpTo(db, request));
    };
    db.read(lookedUp);
    if (!before && !gone) {
        db.write([&] {
            lookedUp();
            if (!before && !gone)
                record(db, request, code, session.operatorId, Status::OperationFailed);
        });
    }
    if (gone)
        return answered(Settlement::Outcome::CannotTell, Status::OperationFailed,
                        "cannot be told: its answer is no longer kept");
    if (!before)
        return answered(Settlement::Outcome::NotDone, Status::OperationFailed, "failed: it was not saved");
    if (before->operatorId != session.operatorId)
        return answered(Settlement::Outcome::CannotTell, Status::OperationFailed,
                        "cannot be told: it was another operator's");
    if (!before->code.isEmpty() && before->code != name)
        return answered(Settlement::Outcome::CannotTell, Status::OperationFailed,
                        "cannot be told: it was a " + before->code);
    // Only a question records a write as not done, with -97 and nothing else; a write that runs and
    // fails records nothing, since its change is undone.
    if (before->reply.status == Status::OperationFailed && before->reply.fields.fields().isEmpty() &&
        before->reply.groups().isEmpty())
        return answered(Settlement::Outcome::NotDone, before->reply, "failed: it was not saved");
    return answered(Settlement::Outcome::Done, before->reply, "was done");
}

/// A COMMIT that failed may still be on disk, or come back from the journal after a crash. The
/// connection is in doubt, so the file is opened anew and asked for the write's record, which its
/// transaction holds. Where there is none, the failure is recorded in its place: that commit takes the
/// place in the journal of what was lost, so the lost write can never come back, and a request sent
/// again gets the same answer.
std::optional<wire::Settled> Dispatcher::lookUpInDoubt(Store& db, const DeskRequest& request,
                                                       std::string_view code, const char* error) {
    const QString name = QString::fromUtf8(code);
    m_log(QStringLiteral("%1 may not have been saved (%2); asking the file").arg(name, error));
    try {
        db.reopen();
        return fromRecordOrNotDone(db, request, code);
    } catch (const std::exception& again) {
        m_log(QStringLiteral("%1 stays in doubt: %2").arg(name, again.what()));
        return std::nullopt;
    }
}

} // namespace server
