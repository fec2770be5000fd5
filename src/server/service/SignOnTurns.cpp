#include "server/service/SignOnTurns.h"

#include "server/service/Connection.h"

#include <algorithm>

namespace server {

SignOnTurns::SignOnTurns(BackOff::Rule byAddress, BackOff& accounts)
    : m_failuresByAddress(byAddress), m_accounts(accounts) {}

SignOnTurns::Turn SignOnTurns::ask(Attempt& attempt, Connection* from) {
    if (m_failuresByAddress.waiting(attempt.address))
        return Turn::AddressWaits;
    if (m_accounts.waiting(attempt.account))
        return Turn::AccountWaits;
    // An address that has shown no right password lately has one checked at a time: a flood of
    // guesses from it so holds one reader, and a sign-on from elsewhere is checked at once. The
    // addresses with failures have one checked at a time between them, however many they are,
    // since checks at once slow each other.
    const int atOnce =
        m_failuresByAddress.rightLately(attempt.address) ? m_failuresByAddress.allowance(attempt.address) : 1;
    const bool failing = m_failuresByAddress.failures(attempt.address) > 0;
    if (m_underWayByAddress.value(attempt.address) >= atOnce ||
        m_underWayByAccount.value(attempt.account) >= m_accounts.allowance(attempt.account) ||
        (failing && m_failingUnderWay)) {
        if (!m_held.contains(from))
            m_held.append(from);
        return Turn::Later;
    }
    attempt.failing = failing;
    ++m_underWayByAddress[attempt.address];
    ++m_underWayByAccount[attempt.account];
    m_failingUnderWay = m_failingUnderWay || failing;
    return Turn::Now;
}

bool SignOnTurns::checked(const Attempt& attempt, std::optional<bool> right) {
    for (auto [underWay, key] :
         {std::pair(&m_underWayByAddress, attempt.address), std::pair(&m_underWayByAccount, attempt.account)})
        if (--(*underWay)[key] <= 0)
            underWay->remove(key);
    if (attempt.failing)
        m_failingUnderWay = false;
    if (!right)
        return false;
    if (*right) {
        m_failuresByAddress.succeeded(attempt.address);
        return false;
    }
    m_failuresByAddress.failed(attempt.address);
    return m_failuresByAddress.waiting(attempt.address);
}

QList<QPointer<Connection>> SignOnTurns::heldBestFirst() {
    QList<QPointer<Connection>> held = std::exchange(m_held, {});
    held.removeIf([](const QPointer<Connection>& connection) { return !connection; });
    return held;
}

} // namespace server
