#pragma once

#include "server/frame/Dispatcher.h"
#include "server/store/Store.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace server {

/// The threads that run the service's transactions, each on a connection of its own to the file.
/// Reads run side by side on several threads. Writes wait in one queue, in the order in which they
/// came, and run one at a time on the writer's thread, so no desk waits for the lock behind another
/// desk's write. The monitor's round is the one request that writes beside them: it runs among the
/// reads and takes the write lock in short turns of its own, each its own transaction, between the
/// writer's. A thread of its own copies the journal into the file, which a write would otherwise do
/// now and then while the desks behind it wait. Reads whose answers turn out long go on in a lane of
/// their own, so that the short ones never wait behind them.
class Workers {
public:
    /// Is given the thread's store, or nothing when the file cannot be opened.
    using Job = std::function<void(Store*)>;

    /// Each thread opens the file as `access` says: a library that can only be read is only read. What
    /// keeps a thread from its work goes to `log`, as the service's own line, which no peer can crowd out.
    Workers(const QString& path, const StoreAccess& access, int readers, Log log, int longReaders = 2);
    /// Finishes the jobs that have been handed in, then ends the threads.
    ~Workers();

    /// Reads, and requests that write in turns of their own.
    void read(Job job) { m_reads.hand(std::move(job)); }
    /// Reads whose answers are long, beside the others.
    void readLong(Job job) { m_longReads.hand(std::move(job)); }
    void write(Job job) { m_writes.hand(std::move(job)); }

private:
    /// Jobs in the order in which they came, for the threads that serve them.
    class Queue {
    public:
        void hand(Job job);
        /// The next job; nothing once the queue is closed and empty.
        std::optional<Job> take();
        void close();

    private:
        std::mutex m_mutex;
        std::condition_variable m_ready;
        std::deque<Job> m_jobs;
        bool m_closed = false;
    };

    void serve(Queue& queue, bool writes);
    /// While the writes wait for the reads that use the journal, a long read waits to begin, up to as
    /// long: it would use the journal too, and keep the writes waiting for its end as well.
    void holdLongReads(bool held);
    void waitWhileLongReadsAreHeld();
    void checkpoint();

    QString m_path;
    StoreAccess m_access;
    Log m_log;
    std::mutex m_checkpointMutex;
    std::condition_variable m_written;
    int m_writesSinceCheckpoint = 0;
    bool m_ending = false;
    std::mutex m_holdMutex;
    std::condition_variable m_holdEnded;
    bool m_longReadsHeld = false;
    Queue m_reads;
    Queue m_longReads;
    Queue m_writes;
    std::vector<std::thread> m_threads; ///< the writer and the readers
    std::vector<std::thread> m_longThreads;
    std::thread m_checkpointer;
};

} // namespace server
