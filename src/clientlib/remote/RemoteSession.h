#pragma once

#include "clientlib/remote/Delivery.h"

#include <QString>

#include <functional>
#include <optional>
#include <string_view>

/// The desk's session with the library server, one state in one place: nobody has signed on, an
/// operator has, the server has lost it (it restarted and nobody has signed on again), or the operator
/// is signing on again. It knows who signed on and at which desk, which a lost session needs again.
class RemoteSession {
public:
    /// Tries a password, as "PW" carries it, for the operator who was signed on; the answer is that of
    /// "LOGIN", or of "SLL" when the desk could not be taken up again.
    using SignOn = std::function<Reply(const QString& password)>;
    /// After the server has lost the session (it restarted), asks the operator for the password and
    /// tries it with `signOn` until the server takes it. False when the operator gives up.
    using SignOnAgain = std::function<bool(const QString& operatorId, const SignOn& signOn)>;
    /// Sends one request of the sign-on again and waits for what became of it.
    using Exchange = std::function<Delivery(std::string_view code, const Message& fields)>;

    void setSignOnAgain(SignOnAgain ask) { m_signOnAgain = std::move(ask); }

    /// Nobody has signed on, as on a new connection to the server.
    void reset();
    /// What a request answered that the session rests on: a sign-on, or the choice of a desk.
    void remember(std::string_view code, const Message& fields, const Reply& reply);
    /// The server no longer knows the session of the operator who signed on.
    void lose();

    bool isSignedOn() const { return m_state == State::SignedOn; }
    bool isLost() const { return m_state == State::Lost; }
    /// Who signed on last; they alone may learn what became of their writes.
    const QString& operatorId() const { return m_operator; }

    /// Asks the operator for the password and takes up the same desk again through `exchange`. True
    /// once signed on. When to ask is the windows' to say (`ServerRequest`): never inside a request.
    bool signOnAgain(const Exchange& exchange);

private:
    enum class State {
        Out,            ///< nobody has signed on, or the last sign-on failed
        SignedOn,       ///< an operator has, and the server knows the session
        Lost,           ///< the server lost it, and nobody has signed on again
        SigningOnAgain, ///< the operator is giving the password again
    };

    State m_state = State::Out;
    SignOnAgain m_signOnAgain;
    QString m_operator;
    /// The "SLL" that took up the desk.
    std::optional<Message> m_desk;
};
