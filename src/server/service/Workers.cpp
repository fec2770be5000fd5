#include "server/service/Workers.h"

namespace server {

namespace {

/// Writes after which the journal is copied into the file, or the time after the last write.
constexpr int kCheckpointEvery = 200;
constexpr std::chrono::seconds kCheckpointAfter{2};

} // namespace

Workers::Workers(const QString& path, const StoreAccess& access, int readers, Log log, int longReaders)
    : m_path(path), m_access(access), m_log(std::move(log)) {
    m_threads.emplace_back([this] { serve(m_writes, true); });
    for (int reader = 0; reader < readers; ++reader)
        m_threads.emplace_back([this] { serve(m_reads, false); });
    for (int reader = 0; reader < longReaders; ++reader)
        m_longThreads.emplace_back([this] { serve(m_longReads, false); });
    m_checkpointer = std::thread([this] { checkpoint(); });
}

Workers::~Workers() {
    m_reads.close();
    m_writes.close();
    for (std::thread& thread : m_threads)
        thread.join();
    // Only now: a read of the short lane may hand its job on to the long one until it ends.
    m_longReads.close();
    for (std::thread& thread : m_longThreads)
        thread.join();
    {
        const std::lock_guard lock(m_checkpointMutex);
        m_ending = true;
    }
    m_written.notify_one();
    m_checkpointer.join();
}

void Workers::serve(Queue& queue, bool writes) {
    // The file was opened and checked before the service started; each thread has its own connection.
    std::optional<Store> db;
    while (std::optional<Job> job = queue.take()) {
        try {
            if (!db) {
                db.emplace(m_path, m_access);
                if (writes)
                    db->runScript("PRAGMA wal_autocheckpoint = 0");
            }
        } catch (const std::exception& error) {
            m_log(QStringLiteral("the library cannot be opened: %1").arg(error.what()));
        }
        (*job)(db ? &*db : nullptr);
        if (writes) {
            {
                const std::lock_guard lock(m_checkpointMutex);
                ++m_writesSinceCheckpoint;
            }
            m_written.notify_one();
        }
    }
}

/// Copies what the journal holds into the file without holding up readers or the writer. The last
/// round, once every other thread has ended, also empties the journal.
void Workers::checkpoint() {
    std::optional<Store> db;
    for (bool ending = false; !ending;) {
        {
            std::unique_lock lock(m_checkpointMutex);
            m_written.wait(lock, [this] { return m_ending || m_writesSinceCheckpoint > 0; });
            m_written.wait_for(lock, kCheckpointAfter,
                               [this] { return m_ending || m_writesSinceCheckpoint >= kCheckpointEvery; });
            ending = m_ending;
            // A library that can only be read has no journal of this service's to copy in.
            if (m_writesSinceCheckpoint == 0 || !m_access.readOnly.isEmpty())
                continue;
            m_writesSinceCheckpoint = 0;
        }
        try {
            if (!db)
                db.emplace(m_path);
            db->runScript(ending ? "PRAGMA wal_checkpoint(TRUNCATE)" : "PRAGMA wal_checkpoint(PASSIVE)");
        } catch (const std::exception& error) {
            m_log(QStringLiteral("the journal cannot be copied into the library: %1").arg(error.what()));
        }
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
