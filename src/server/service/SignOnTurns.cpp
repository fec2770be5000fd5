#include "server/service/SignOnTurns.h"

#include "server/service/Connection.h"

#include <algorithm>

namespace server {

SignOnTurns::SignOnTurns(BackOff::Rule byAddress, BackOff& accounts, int mostByStrangers)
    : m_failuresByAddress(byAddress), m_accounts(accounts), m_mostByStrangers(std::max(1, mostByStrangers)) {}

SignOnTurns::Rank SignOnTurns::rankOf(const QString& address, const QString& account,
                                      qsizetype othersHeld) const {
    if (m_failuresByAddress.failures(address) > 0 || m_accounts.failures(account) > 0)
        return Rank::Failing;
    if (m_failuresByAddress.rightLately(address))
        return Rank::Proven;
    // A stranger that sends more attempts at once than it may have under way may guess as those that
    // have failed do, or be a building's desks, which wait for its first right password; either goes
    // ahead of those with failures.
    return othersHeld > 0 ? Rank::Crowded : Rank::Clean;
}

qsizetype SignOnTurns::heldOf(const QString& address) const {
    return std::ranges::count(m_held, address, &Held::address);
}

SignOnTurns::Turn SignOnTurns::ask(Attempt& attempt, Connection* from) {
    // A connection held back keeps its place until its attempt goes or is refused.
    const auto own = std::ranges::find(m_held, from, [](const Held& held) { return held.connection.data(); });
    const bool wasHeld = own != m_held.end();
    const auto leaving = [&](Turn turn) {
        if (wasHeld)
            m_held.erase(own);
        return turn;
    };
    if (m_failuresByAddress.waiting(attempt.address))
        return leaving(Turn::AddressWaits);
    if (m_accounts.waiting(attempt.account))
        return leaving(Turn::AccountWaits);
    // A password is checked in a tenth of a second and 64 MiB, and checks at once slow each other: a
    // stranger has one under way at a time, the strangers together leave readers free, and those that
    // go in turn have one under way between them, however many they are.
    const Rank rank = rankOf(attempt.address, attempt.account, heldOf(attempt.address) - (wasHeld ? 1 : 0));
    const int atOnce = rank == Rank::Proven ? m_failuresByAddress.allowance(attempt.address) : 1;
    const bool goes = m_underWayByAddress.value(attempt.address) < atOnce &&
                      m_underWayByAccount.value(attempt.account) < m_accounts.allowance(attempt.account) &&
                      (rank == Rank::Proven || m_underWayByStrangers < m_mostByStrangers) &&
                      (rank < Rank::Crowded || !m_inTurnUnderWay);
    if (!goes) {
        if (!wasHeld)
            m_held.append({.connection = from, .address = attempt.address, .account = attempt.account});
        return Turn::Later;
    }
    attempt.stranger = rank != Rank::Proven;
    attempt.inTurn = rank >= Rank::Crowded;
    ++m_underWayByAddress[attempt.address];
    ++m_underWayByAccount[attempt.account];
    m_underWayByStrangers += attempt.stranger ? 1 : 0;
    m_inTurnUnderWay = m_inTurnUnderWay || attempt.inTurn;
    return leaving(Turn::Now);
}

bool SignOnTurns::checked(const Attempt& attempt, std::optional<bool> right) {
    for (auto [underWay, key] :
         {std::pair(&m_underWayByAddress, attempt.address), std::pair(&m_underWayByAccount, attempt.account)})
        if (--(*underWay)[key] <= 0)
            underWay->remove(key);
    m_underWayByStrangers -= attempt.stranger ? 1 : 0;
    if (attempt.inTurn)
        m_inTurnUnderWay = false;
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
    m_held.removeIf([](const Held& held) { return !held.connection; });
    QHash<QString, qsizetype> heldByAddress;
    for (const Held& held : std::as_const(m_held))
        ++heldByAddress[held.address];
    QList<std::pair<Rank, QPointer<Connection>>> ranked;
    ranked.reserve(m_held.size());
    for (const Held& held : std::as_const(m_held))
        ranked.emplace_back(rankOf(held.address, held.account, heldByAddress.value(held.address) - 1),
                            held.connection);
    // Within a rank, in the order in which they were held back.
    std::ranges::stable_sort(ranked, {}, &std::pair<Rank, QPointer<Connection>>::first);
    QList<QPointer<Connection>> best;
    best.reserve(ranked.size());
    for (const auto& [rank, connection] : std::as_const(ranked))
        best.append(connection);
    return best;
}

} // namespace server
