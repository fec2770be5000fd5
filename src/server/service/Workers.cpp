#include "server/service/Workers.h"

#include <QDebug>

namespace server {

Workers::Workers(const QString& path, int readers) : m_path(path) {
    m_threads.emplace_back([this] { serve(m_writes); });
    for (int reader = 0; reader < readers; ++reader)
        m_threads.emplace_back([this] { serve(m_reads); });
}

Workers::~Workers() {
    m_reads.close();
    m_writes.close();
    for (std::thread& thread : m_threads)
        thread.join();
}

void Workers::serve(Queue& queue) {
    // The file was opened and checked before the service started; each thread has its own connection.
    std::optional<Store> db;
    while (std::optional<Job> job = queue.take()) {
        try {
            if (!db)
                db.emplace(m_path);
        } catch (const std::exception& error) {
            qWarning().noquote() << "the library cannot be opened:" << error.what();
        }
        (*job)(db ? &*db : nullptr);
    }
}

void Workers::Queue::hand(Job job) {
    {
        const std::lock_guard lock(m_mutex);
        m_jobs.push_back(std::move(job));
    }
    m_ready.notify_one();
}

std::optional<Workers::Job> Workers::Queue::take() {
    std::unique_lock lock(m_mutex);
    m_ready.wait(lock, [this] { return m_closed || !m_jobs.empty(); });
    if (m_jobs.empty())
        return std::nullopt;
    Job job = std::move(m_jobs.front());
    m_jobs.pop_front();
    return job;
}

void Workers::Queue::close() {
    {
        const std::lock_guard lock(m_mutex);
        m_closed = true;
    }
    m_ready.notify_all();
}

} // namespace server
