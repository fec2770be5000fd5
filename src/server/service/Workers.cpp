#include "server/service/Workers.h"

namespace server {

namespace {

/// Writes after which the journal is copied into the file, or the time after the last write.
constexpr int kCheckpointEvery = 200;
constexpr std::chrono::seconds kCheckpointAfter{2};
/// How the writer keeps the journal within 64 MiB under a burst, while reads run beside the writes.
/// Past 16 MiB it begins the journal anew after its commit, which a checkpoint beside the writes cannot
/// do while they keep coming; a round of a burst adds some 15 MiB to the journal. Past 48 MiB, with a
/// long read or reads that follow each other, the writes wait for those reads, up to a few seconds.
constexpr JournalBounds kJournalBounds{.beginAnewPast = qint64{16} << 20,
                                       .briefly = std::chrono::milliseconds(50),
                                       .holdWritesPast = qint64{48} << 20,
                                       .atMost = std::chrono::seconds(5)};
/// The longest that emptying the journal once the writes pause waits for the reads that still use it.
constexpr std::chrono::milliseconds kMostHeldBack{50};
/// How long the last round waits for the reads that run.
constexpr std::chrono::seconds kEndingWait{10};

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
                    db->boundJournal(kJournalBounds, [this](bool held) { holdLongReads(held); });
            }
        } catch (const std::exception& error) {
            m_log(QStringLiteral("the library cannot be opened: %1").arg(error.what()));
        }
        if (&queue == &m_longReads)
            waitWhileLongReadsAreHeld();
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

void Workers::holdLongReads(bool held) {
    {
        const std::lock_guard lock(m_holdMutex);
        m_longReadsHeld = held;
    }
    if (!held)
        m_holdEnded.notify_all();
}

void Workers::waitWhileLongReadsAreHeld() {
    std::unique_lock lock(m_holdMutex);
    m_holdEnded.wait_for(lock, kJournalBounds.atMost, [this] { return !m_longReadsHeld; });
}

/// Copies what the journal holds into the file without holding up readers or the writer, so that the
/// writer, which begins the journal anew past its bound, finds little left to copy. Once the writes
/// have paused for a while, the journal's file is emptied. The last round, once every other thread has
/// ended, also empties it.
void Workers::checkpoint() {
    std::optional<Store> db;
    bool emptied = true;
    for (bool ending = false; !ending;) {
        bool quiet = false;
        {
            std::unique_lock lock(m_checkpointMutex);
            const auto anyWrite = [this] { return m_ending || m_writesSinceCheckpoint > 0; };
            if (emptied)
                m_written.wait(lock, anyWrite);
            else
                quiet = !m_written.wait_for(lock, kCheckpointAfter, anyWrite);
            if (!quiet)
                m_written.wait_for(lock, kCheckpointAfter, [this] {
                    return m_ending || m_writesSinceCheckpoint >= kCheckpointEvery;
                });
            ending = m_ending;
            const bool written = m_writesSinceCheckpoint > 0;
            m_writesSinceCheckpoint = 0;
            // A library that can only be read has no journal of this service's to copy in.
            if (!m_access.readOnly.isEmpty() || (!written && (emptied || !(ending || quiet))))
                continue;
        }
        try {
            if (!db)
                db.emplace(m_path);
            if (ending || quiet) {
                emptied = db->checkpoint(Checkpoint::Truncate, ending ? kEndingWait : kMostHeldBack);
                continue;
            }
            emptied = false;
            db->checkpoint(Checkpoint::Passive);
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
