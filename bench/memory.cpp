// What the real Media holds after log-in, which needs an X display with a window manager, and whether
// record windows give back what they took.

#include "Goal.h"
#include "Resident.h"
#include "RunningMedia.h"
#include "core/RecordWindow.h"
#include "platform/Application.h"

#include <QDeadlineTimer>
#include <QPixmapCache>
#include <QProcess>
#include <QThread>
#include <QTimer>

#include <malloc.h>

namespace {

constexpr double kGoalMiB = 100;
constexpr double kKiB = 1024;
constexpr int kWindows = 500;
/// Each is opened once beforehand, which fills the bounded caches: fonts, icons, the library's pages.
constexpr int kRecords = 100;
/// Two KiB a window, where one window that stayed behind would be some hundreds.
constexpr double kGrowthGoalMiB = 1;

/// Without the pictures that Qt keeps of its buttons, up to 10 MiB, and drops on a timer of its own.
double allocatedMiB() {
    QPixmapCache::clear();
    const struct mallinfo2 heap = mallinfo2();
    return double(heap.uordblks + heap.hblkhd) / kKiB / kKiB;
}

QString xdotool(const QStringList& arguments) {
    QProcess process;
    process.start("xdotool", arguments);
    process.waitForFinished();
    return QString(process.readAllStandardOutput()).trimmed();
}

/// Waits until the window of that title has the keyboard, and a moment more for it to settle.
void await(const QString& title) {
    const QDeadlineTimer deadline(std::chrono::seconds(30));
    while (xdotool({"getactivewindow", "getwindowname"}) != title)
        if (deadline.hasExpired())
            server::fail("there is no window " + title);
    QThread::sleep(1);
}

double residentAfterLogIn() {
    QProcess media;
    media.start(QCoreApplication::applicationDirPath() + "/../bin/Media", {"-platform", "xcb"});
    await("Login");
    xdotool({"type", "admin\tsample\r"});
    await("Choose Booking Desk Location");
    xdotool({"key", "Return"});
    await(applicationTitle());
    const double resident = residentMiB(media.processId());
    media.kill();
    media.waitForFinished();
    return resident;
}

/// The five kinds of record window in turn, each time on another record.
void openAndClose(server::Store& db, int number) {
    const int round = number / 5;
    const std::pair<RecordKind, int> records[] = {
        {KindBooking, LargeLibrary::kActiveBookings.at(round * 97)},
        {KindEquipment, LargeLibrary::kPieces.at(round * 47)},
        {KindGroup, LargeLibrary::kKits.at(round)},
        {KindRoom, LargeLibrary::kRooms.at(round)},
        {KindMaintenance, db.one<int>("SELECT min(id) FROM maintenance")},
    };
    const auto [kind, id] = records[number % 5];
    RecordWindow* window = OpenEntityWindow(kind, id);
    if (!window)
        server::fail(QStringLiteral("record %1 did not open").arg(id));
    paint(*window);

    // A closed window is deleted by the event loop.
    QEventLoop loop;
    QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    QTimer::singleShot(0, window, &QWidget::close);
    QTimer::singleShot(1000, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

// NOLINTNEXTLINE(bugprone-exception-escape): a failure ends the run, and the message says why.
int main(int argc, char** argv) {
    RunningMedia media(argc, argv);
    Goals goals;
    goals.atMost("Media after log-in, resident", residentAfterLogIn(), kGoalMiB, "MiB");

    const auto openWindows = [&](int count) {
        for (int number = 0; number < count; ++number)
            openAndClose(media.db(), number % kRecords);
    };
    openWindows(kRecords);
    const double allocated = allocatedMiB();
    const double resident = residentMiB(QCoreApplication::applicationPid());
    openWindows(kWindows);

    Goals::note("Growth over 500 record windows, resident",
                residentMiB(QCoreApplication::applicationPid()) - resident, "MiB");
    goals.atMost("Growth over 500 record windows, allocated", allocatedMiB() - allocated, kGrowthGoalMiB,
                 "MiB");
    return goals.exitCode();
}
