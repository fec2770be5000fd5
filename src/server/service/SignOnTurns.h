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
/// and holds back the rest until an attempt under way is answered. Those held back go in an order
/// that checks an attempt from an address and for an account without failures ahead of those that
/// have failed. Nothing waits for it: an attempt held back stays with its connection, which asks
/// again.
class SignOnTurns {
public:
    /// Where an attempt's check goes while it is under way.
    enum class Lane {
        Proven, ///< from an address that has shown a right password lately: side by side
        Clean,  ///< from another address, without failures: one at a time
        InTurn, ///< the rest: one at a time, begun only while no clean one is under way
    };
    /// An attempt at a password, and the lane of the checks that it takes while it is under way.
    struct Attempt {
        QString address; ///< the `peerKey` of its connection
        QString account; ///< the `signOnKey` of the id that it tries
        Lane lane = Lane::Proven;
    };
    enum class Turn {
        Now,          ///< it goes to the workers; `checked` follows once they are done with it
        Later,        ///< held back: its connection asks again when `heldBestFirst` gives it
        AddressWaits, ///< refused without a look at the password
        AccountWaits,
    };

    /// `byAddress` is the rule for the failures of one address; `accounts` counts those of each
    /// operator id, for every connection of the process. Of `readers`, the strangers' lanes leave one
    /// at least to the desks whose address has shown a right password.
    SignOnTurns(BackOff::Rule byAddress, BackOff& accounts, int readers);

    /// Whether the attempt may go now; `attempt`'s share is set when it does.
    Turn ask(Attempt& attempt, Connection* from);
    /// What the check showed: right, wrong, or nothing where the password was never judged. Frees
    /// the attempt's share; true when a wrong one makes the address wait from now on.
    bool checked(const Attempt& attempt, std::optional<bool> right);
    /// The connections held back, which ask again once a check has ended, the first to ask first.
    QList<QPointer<Connection>> heldBestFirst();

    bool addressWaits(const QString& address) const { return m_failuresByAddress.waiting(address); }

private:
    /// The order in which attempts go: from addresses that have shown a right password; from strangers
    /// without failures; from such strangers that send more at once than they may have under way; and
    /// from an address or for an account with failures. The last two go in turn.
    enum class Rank { Proven, Clean, Crowded, Failing };
    struct Held {
        QPointer<Connection> connection;
        QString address;
        QString account;
    };

    Rank rankOf(const QString& address, const QString& account, qsizetype othersHeld) const;
    qsizetype heldOf(const QString& address) const;

    BackOff m_failuresByAddress;
    BackOff& m_accounts;
    const int m_mostByStrangers;
    QHash<QString, int> m_underWayByAddress;
    QHash<QString, int> m_underWayByAccount;
    int m_underWayByStrangers = 0;
    bool m_cleanUnderWay = false;
    bool m_inTurnUnderWay = false;
    QList<Held> m_held; ///< in the order in which they were held back
};

} // namespace server
