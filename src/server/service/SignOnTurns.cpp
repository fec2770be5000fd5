#include "server/service/SignOnTurns.h"

#include "server/service/Connection.h"

#include <algorithm>

namespace server {

SignOnTurns::SignOnTurns(BackOff::Rule byAddress, BackOff& accounts, int readers)
    : m_failuresByAddress(byAddress), m_accounts(accounts), m_mostByStrangers(std::max(1, readers - 1)) {}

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
    // One whose connection has closed waits for nothing, even before the next pump forgets it.
    return std::ranges::count_if(
        m_held, [&](const Held& held) { return held.connection && held.address == address; });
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
    // A password is checked in a tenth of a second and 64 MiB, and checks at once slow each other. So
    // strangers have one check under way at a time without failures and one of the rest, however many
    // they are, and a desk whose address has signed on runs beside no more than those two. The rest
    // begin only while no check without failures runs, which therefore runs beside one at most.
    const Rank rank = rankOf(attempt.address, attempt.account, heldOf(attempt.address) - (wasHeld ? 1 : 0));
    const Lane lane = rank == Rank::Proven ? Lane::Proven : rank == Rank::Clean ? Lane::Clean : Lane::InTurn;
    const int atOnce = lane == Lane::Proven ? m_failuresByAddress.allowance(attempt.address) : 1;
    const bool goes = m_underWayByAddress.value(attempt.address) < atOnce &&
                      m_underWayByAccount.value(attempt.account) < m_accounts.allowance(attempt.account) &&
                      (lane == Lane::Proven || m_underWayByStrangers < m_mostByStrangers) &&
                      (lane != Lane::Clean || !m_cleanUnderWay) &&
                      (lane != Lane::InTurn || (!m_inTurnUnderWay && !m_cleanUnderWay));
    if (!goes) {
        if (!wasHeld)
            m_held.append({.connection = from, .address = attempt.address, .account = attempt.account});
        return Turn::Later;
    }
    attempt.lane = lane;
    ++m_underWayByAddress[attempt.address];
    ++m_underWayByAccount[attempt.account];
    m_underWayByStrangers += lane != Lane::Proven ? 1 : 0;
    m_cleanUnderWay = m_cleanUnderWay || lane == Lane::Clean;
    m_inTurnUnderWay = m_inTurnUnderWay || lane == Lane::InTurn;
    return leaving(Turn::Now);
}

bool SignOnTurns::checked(const Attempt& attempt, std::optional<bool> right) {
    for (auto [underWay, key] :
         {std::pair(&m_underWayByAddress, attempt.address), std::pair(&m_underWayByAccount, attempt.account)})
        if (--(*underWay)[key] <= 0)
            underWay->remove(key);
    m_underWayByStrangers -= attempt.lane != Lane::Proven ? 1 : 0;
    if (attempt.lane == Lane::Clean)
        m_cleanUnderWay = false;
    if (attempt.lane == Lane::InTurn)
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
