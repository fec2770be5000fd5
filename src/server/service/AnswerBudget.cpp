#include "server/service/AnswerBudget.h"

namespace server {

qint64 AnswerBudget::held() const {
    const std::lock_guard lock(m_mutex);
    return m_held;
}

bool AnswerBudget::quietAfterMoreThan(qint64 bytes) {
    const std::lock_guard lock(m_mutex);
    if (m_held > 0 || m_takenSinceQuiet <= bytes)
        return false;
    m_takenSinceQuiet = 0;
    return true;
}

void AnswerBudget::resize(Share& share, qint64 bytes, bool waits) {
    std::unique_lock lock(m_mutex);
    const qint64 more = bytes - share.m_bytes;
    if (more > 0) {
        if (waits) {
            if (share.m_ticket == 0) {
                share.m_ticket = ++m_lastTicket;
                m_holders.insert(share.m_ticket);
            }
            m_released.wait(lock,
                            [&] { return m_held + more <= m_most || *m_holders.begin() == share.m_ticket; });
        }
        m_takenSinceQuiet += more;
    }
    m_held += more;
    share.m_bytes = bytes;
    if (bytes == 0 && share.m_ticket != 0) {
        m_holders.erase(share.m_ticket);
        share.m_ticket = 0;
    }
    if (more < 0) {
        lock.unlock();
        m_released.notify_all();
    }
}

} // namespace server
