#include "server/frame/Dispatcher.h"

#include "protocol/RandomBytes.h"
#include "protocol/Wire.h"
#include "server/frame/LogText.h"

#include <QDebug>

namespace server {
namespace {

/// Answers that have outlived their time are cleared at the first write of a desk, and at every write
/// whose id is one more than a multiple of this.
constexpr quint64 kClearingEvery = 64;

QString deskText(const RequestId& id) {
    return QString::fromLatin1(id.desk.toHex());
}

/// The answer recorded for the request, if it is a write that ran already.
std::optional<std::pair<int, Reply>> recorded(Store& db, const RequestId& id) {
    const auto found = db.maybe<int, QString>(
        "SELECT operator_id, answer FROM answered_request WHERE desk = ? AND request_id = ?", deskText(id),
        static_cast<qint64>(id.number));
    if (!found)
        return std::nullopt;
    const auto frame = wire::decode(QByteArray::fromBase64(std::get<QString>(*found).toLatin1()));
    const auto* answer = frame ? std::get_if<wire::Answer>(&*frame) : nullptr;
    if (!answer)
        fail(QStringLiteral("the recorded answer to request %1 cannot be read").arg(id.number));
    return std::pair(std::get<int>(*found), answer->reply);
}

void record(Store& db, const RequestId& id, int operatorId, const Reply& reply) {
    const QByteArray answer = wire::encode(wire::Answer{.id = id.number, .reply = reply});
    db.insert("answered_request", {{"desk", deskText(id)},
                                   {"request_id", static_cast<qint64>(id.number)},
                                   {"operator_id", operatorId},
                                   {"answer", QString::fromLatin1(answer.toBase64())},
                                   {"answered_at", libraryNow()}});
    // The desk's answers are kept by count, whatever its ids: what comes between a lost answer and
    // its settling are never writes of that desk.
    db.run("DELETE FROM answered_request WHERE desk = ?1 AND request_id <= (SELECT request_id FROM "
           "answered_request WHERE desk = ?1 ORDER BY request_id DESC LIMIT 1 OFFSET ?2)",
           deskText(id), wire::kAnswersKeptPerDesk);
    // A desk's first write, as each run of a desk's program makes one, clears them too, so that the
    // answers of programs that have ended go even where a desk's ids count mostly reads.
    const bool firstOfDesk =
        db.one<int>("SELECT count(*) FROM answered_request WHERE desk = ?", deskText(id)) == 1;
    if (firstOfDesk || id.number % kClearingEvery == 1)
        db.run("DELETE FROM answered_request WHERE answered_at < ?",
               libraryNow().addSecs(-std::chrono::seconds(wire::kAnswersKeptFor).count()));
}

/// -97, with the failure's words where they are the clerk's.
Reply failedReply(const std::exception& error) {
    Reply failed(Status::OperationFailed);
    if (dynamic_cast<const ClerkFailure*>(&error))
        failed.fields.add("LIBMSG", QString::fromUtf8(error.what()));
    return failed;
}

} // namespace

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

std::optional<Reply> Dispatcher::answer(Store& db, const RequestId& id, std::string_view code,
                                        const Message& request) {
    Call call(request, db, session);
    try {
        runTransaction(db, id, code, call);
    } catch (const Refusal& refusal) {
        call.reply.status = refusal.status;
        call.reply.fields.append(refusal.fields);
    } catch (const UnknownOutcome& error) {
        return settleInDoubt(db, id, code, error.what());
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

void Dispatcher::runTransaction(Store& db, const RequestId& id, std::string_view code, Call& call) {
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
        db.read([&] { answered = !recorded(db, id) && route.asking(call); });
    if (answered)
        return;
    db.write([&] {
        if (const auto before = recorded(db, id)) {
            if (before->first != session.operatorId)
                fail(QStringLiteral("request %1 of this desk was another operator's").arg(id.number));
            call.reply = before->second;
            return;
        }
        work();
        record(db, id, session.operatorId, call.reply);
    });
}

std::optional<Reply> Dispatcher::settle(Store& db, const RequestId& id, std::string_view code) {
    const QString name = QString::fromUtf8(code);
    if (!session.signedOn()) {
        m_log(QStringLiteral("%1 cannot be settled: nobody has signed on").arg(name));
        return Status::OperationFailed;
    }
    // Reads, rounds and probes record nothing: running them again does no harm.
    if (!writes(code))
        return Status::OperationFailed;
    try {
        return fromRecordOrNotDone(db, id, code);
    } catch (const UnknownOutcome& error) {
        return settleInDoubt(db, id, code, error.what());
    } catch (const std::exception& error) {
        m_log(QStringLiteral("%1 cannot be settled: %2").arg(name, error.what()));
        return failedReply(error);
    }
}

std::optional<Reply> Dispatcher::recordedAnswer(Store& db, const RequestId& id) {
    std::optional<std::pair<int, Reply>> before;
    try {
        db.read([&] { before = recorded(db, id); });
    } catch (const std::exception& error) {
        m_log(QStringLiteral("request %1 cannot be looked up: %2").arg(id.number).arg(error.what()));
    }
    if (!before || before->first != session.operatorId)
        return std::nullopt;
    return before->second;
}

/// The write's record, or the record that it was not done, which takes its place: the write then
/// can never run, and whoever asks again gets the same answer.
std::optional<Reply> Dispatcher::fromRecordOrNotDone(Store& db, const RequestId& id, std::string_view code) {
    const QString name = QString::fromUtf8(code);
    // A record is only read, so that a library that can now only be read still tells what was done.
    std::optional<std::pair<int, Reply>> before;
    db.read([&] { before = recorded(db, id); });
    if (!before) {
        db.write([&] {
            before = recorded(db, id);
            if (!before)
                record(db, id, session.operatorId, Status::OperationFailed);
        });
    }
    if (!before) {
        m_log(QStringLiteral("%1 failed: it was not saved").arg(name));
        return Status::OperationFailed;
    }
    if (before->first != session.operatorId) {
        m_log(QStringLiteral("request %1 of this desk was another operator's").arg(id.number));
        return Status::OperationFailed;
    }
    m_log(QStringLiteral("%1 was saved").arg(name));
    return before->second;
}

/// A COMMIT that failed may still be on disk, or come back from the journal after a crash. The
/// connection is in doubt, so the file is opened anew and asked for the write's record, which its
/// transaction holds. Where there is none, the failure is recorded in its place: that commit takes the
/// place in the journal of what was lost, so the lost write can never come back, and a request sent
/// again gets the same answer.
std::optional<Reply> Dispatcher::settleInDoubt(Store& db, const RequestId& id, std::string_view code,
                                               const char* error) {
    const QString name = QString::fromUtf8(code);
    m_log(QStringLiteral("%1 may not have been saved (%2); asking the file").arg(name, error));
    try {
        db.reopen();
        return fromRecordOrNotDone(db, id, code);
    } catch (const std::exception& again) {
        m_log(QStringLiteral("%1 stays in doubt: %2").arg(name, again.what()));
        return std::nullopt;
    }
}

} // namespace server
