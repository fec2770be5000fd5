#include "server/frame/Dispatcher.h"

#include <QDebug>

namespace server {

Dispatcher::Dispatcher(Store& db, Log log, const Routes& routes)
    : m_db(db), m_log(std::move(log)), m_routes(routes) {
    if (!m_log)
        m_log = [](const QString& line) { qWarning().noquote() << line; };
}

Reply Dispatcher::send(std::string_view code, const Message& request) {
    Call call(request, m_db, session);
    try {
        run(code, call);
    } catch (const Refusal& refusal) {
        call.reply.status = refusal.status;
        call.reply.fields.append(refusal.fields);
    } catch (const std::exception& error) {
        m_log(QStringLiteral("%1 failed: %2").arg(QString::fromUtf8(code), error.what()));
        Reply failed(Status::OperationFailed);
        if (dynamic_cast<const ClerkFailure*>(&error))
            failed.fields.add("LIBMSG", QString::fromUtf8(error.what()));
        return failed;
    }
    return std::move(call.reply);
}

void Dispatcher::run(std::string_view code, Call& call) {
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
    if (route.kind == Route::Kind::Turns)
        return work();
    if (route.kind != Route::Kind::Write)
        return m_db.read(work);
    bool answered = false;
    if (route.asking)
        m_db.read([&] { answered = route.asking(call); });
    if (!answered)
        m_db.write(work);
}

} // namespace server
