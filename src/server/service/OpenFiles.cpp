#include "server/service/OpenFiles.h"

#include <sys/resource.h>

namespace server {
namespace {

/// Files that each connection to the library may hold: the library, its journal, the journal's index
/// and a passing file of SQLite's.
constexpr int kFilesPerWorker = 4;
/// The log, the event loops' own, the TLS library's and what else a process holds.
constexpr int kFilesOfTheProcess = 32;

} // namespace

int filesBesideConnections(int readers) {
    // The readers of the short lane and as many of the long one, the writer and the thread that copies
    // the journal into the library.
    return kFilesPerWorker * (2 * readers + 2) + kFilesOfTheProcess;
}

int filesNeeded(const ServiceSettings& settings) {
    return 2 * settings.mostConnections + filesBesideConnections(settings.readers);
}

FileLimit raiseFileLimit(qint64 needed) {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return {};
    if (limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < rlim_t(needed) &&
        limit.rlim_cur < limit.rlim_max) {
        rlimit raised = limit;
        raised.rlim_cur = limit.rlim_max;
        if (::setrlimit(RLIMIT_NOFILE, &raised) == 0)
            limit = raised;
    }
    const auto files = [](rlim_t value) {
        return value == RLIM_INFINITY ? std::numeric_limits<qint64>::max() : qint64(value);
    };
    return {.soft = files(limit.rlim_cur), .hard = files(limit.rlim_max)};
}

} // namespace server
