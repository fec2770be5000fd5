#include "clientlib/remote/RemoteSession.h"

namespace {

/// How often one password is tried when the server loses the session again while the desk is taken up.
constexpr int kSignOnsAtOnce = 5;

} // namespace

void RemoteSession::reset() {
    m_state = State::Out;
    m_operator.clear();
    m_desk.reset();
}

void RemoteSession::remember(std::string_view code, const Message& fields, const Reply& reply) {
    if (code == "LOGIN") {
        m_operator = reply.ok() ? reply.fields.text("OI") : QString();
        m_state = reply.ok() ? State::SignedOn : State::Out;
        m_desk.reset();
    } else if (code == "SLL" && reply.ok()) {
        m_desk = fields;
    }
}

void RemoteSession::lose() {
    if (m_state == State::SignedOn)
        m_state = State::Lost;
}

bool RemoteSession::signOnAgain(const Exchange& exchange) {
    Q_ASSERT(m_state == State::Lost);
    if (!m_signOnAgain || m_operator.isEmpty())
        return false;
    m_state = State::SigningOnAgain;
    const QString operatorId = m_operator;
    const std::optional<Message> desk = m_desk;
    const bool signedOn = m_signOnAgain(operatorId, [&](const QString& password) {
        // The server may restart again while the desk is taken up: then both go again, a few times.
        for (int attempt = 1;; ++attempt) {
            const Delivery login = exchange("LOGIN", {{"OI", operatorId}, {"PW", password}});
            if (login.kind != Delivery::Kind::Answered || !login.reply.ok() || !desk)
                return login.kind == Delivery::Kind::Answered ? login.reply : Reply(Status::OperationFailed);
            const Delivery taken = exchange("SLL", *desk);
            if (taken.kind == Delivery::Kind::SessionLost && attempt < kSignOnsAtOnce)
                continue;
            return taken.kind != Delivery::Kind::Answered ? Reply(Status::OperationFailed)
                   : taken.reply.ok()                     ? login.reply
                                                          : taken.reply;
        }
    });
    m_operator = operatorId;
    m_desk = desk;
    m_state = signedOn ? State::SignedOn : State::Lost;
    return signedOn;
}
