#pragma once

#include "server/frame/BackOff.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>

#include <optional>

namespace server {

class Connection;

/// Decides when the service looks at a password: for a sign-on, a change of password or a
/// supervisor's signature. It counts the failures of each address beside those of each account and
/// refuses an attempt while either must wait. Of the others it lets no more be under way at once
/// than failures are left, so that attempts sent at once meet the limits of attempts sent in turn,
/// and holds back the rest until an attempt under way is answered. Nothing waits for it: an attempt
/// held back stays with its connection, which asks again.
class SignOnTurns {
public:
    /// An attempt at a password, and the share of the checks that it takes while it is under way.
    struct Attempt {
        QString address;      ///< the `peerKey` of its connection
        QString account;      ///< the `signOnKey` of the id that it tries
        bool failing = false; ///< from an address with failures
    };
    enum class Turn {
        Now,          ///< it goes to the workers; `checked` follows once they are done with it
        Later,        ///< held back: its connection asks again when `heldBestFirst` gives it
        AddressWaits, ///< refused without a look at the password
        AccountWaits,
    };

    /// `byAddress` is the rule for the failures of one address; `accounts` counts those of each
    /// operator id, for every connection of the process.
    SignOnTurns(BackOff::Rule byAddress, BackOff& accounts);

    /// Whether the attempt may go now; `attempt`'s share is set when it does.
    Turn ask(Attempt& attempt, Connection* from);
    /// What the check showed: right, wrong, or nothing where the password was never judged. Frees
    /// the attempt's share; true when a wrong one makes the address wait from now on.
    bool checked(const Attempt& attempt, std::optional<bool> right);
    /// The connections held back, which ask again once a check has ended, the first to ask first.
    QList<QPointer<Connection>> heldBestFirst();

    bool addressWaits(const QString& address) const { return m_failuresByAddress.waiting(address); }

private:
    BackOff m_failuresByAddress;
    BackOff& m_accounts;
    QHash<QString, int> m_underWayByAddress;
    QHash<QString, int> m_underWayByAccount;
    bool m_failingUnderWay = false; ///< those with failures have one under way at a time between them
    QList<QPointer<Connection>> m_held;
};

} // namespace server
