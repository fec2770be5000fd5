#include "server/service/Serve.h"

#include "server/service/OpenFiles.h"
#include "server/service/Service.h"
#include "server/store/LibraryFile.h"

#include <QCoreApplication>
#include <QScopeGuard>
#include <QSocketNotifier>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <iostream>
#include <mutex>

namespace server {
namespace {

int gSignalPipe[2] = {-1, -1};

void onSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(gSignalPipe[1], &byte, 1);
}

/// Turns SIGTERM and SIGINT into a call on the event loop's thread, where stopping is safe.
void stopOnSignals(const std::function<void()>& stop) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, gSignalPipe) != 0)
        fail("the service cannot watch for signals");
    auto* notifier = new QSocketNotifier(gSignalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [notifier, stop] {
        char byte = 0;
        [[maybe_unused]] const auto read = ::read(gSignalPipe[0], &byte, 1);
        notifier->setEnabled(false);
        stop();
    });
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
}

/// One line an event on the standard error, whichever thread logs it.
void logLine(const QString& line) {
    static std::mutex mutex;
    const QString stamped = QDateTime::currentDateTime().toString(Qt::ISODate) + " " + line;
    const std::lock_guard lock(mutex);
    std::cerr << stamped.toStdString() << std::endl;
}

Service* gServing = nullptr;

/// Qt's own warnings, of sockets that peers handle badly among them, go through the service's log and
/// count as one peer's lines there; what is less than a warning goes nowhere.
void logQtMessage(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtDebugMsg || type == QtInfoMsg)
        return;
    if (gServing)
        gServing->logAbout("Qt", message);
    else
        logLine(message);
}

} // namespace

int serve(const QStringList& arguments) {
    // The library, its journal and anything else the server makes are its account's alone.
    ::umask(077);
    qInstallMessageHandler(logQtMessage);
    const ServiceSettings settings = serviceSettings(arguments);
    // Every connection is a file: the process takes what the system lets it.
    const int needed = filesNeeded(settings);
    const FileLimit files = raiseFileLimit(needed);
    Service service(settings, libraryPath(), logLine);
    gServing = &service;
    const auto done = qScopeGuard([] { gServing = nullptr; });
    service.start();
    if (files.soft < needed)
        service.log(
            QStringLiteral("the service may open %1 files, fewer than the %2 that %3 connections need: "
                           "new desks may have to wait while others connect. Raise LimitNOFILE in its "
                           "unit, or ulimit -n where it is started by hand.")
                .arg(files.soft)
                .arg(needed)
                .arg(settings.mostConnections));
    stopOnSignals([&] { service.stop([] { QCoreApplication::exit(EXIT_SUCCESS); }); });
    std::cout << "listening on " << service.where().toStdString() << std::endl;
    return QCoreApplication::exec();
}

} // namespace server
