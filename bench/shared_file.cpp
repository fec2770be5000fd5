// Desks of one computer that share the library's file, each a process of its own that opens it, as
// Media does without a server: how many busy desks the file serves within the goal of a save.

#include "BusyDesk.h"
#include "Goal.h"

#include <QCoreApplication>
#include <QProcess>
#include <QThread>

#include <unistd.h>

#include <latch>
#include <thread>

namespace {

/// What the README promises of one computer's file.
constexpr int kPromisedDesks = 20;
/// The counts tried in turn, up to the first that misses the goal.
constexpr int kDeskCounts[] = {kPromisedDesks, 40, 60};
constexpr int kRounds = 4;
/// Longer than a request waits for the write lock.
constexpr int kPatienceMs = 30'000;

/// A desk's own process on the library of this computer, which answers each request line with one line.
class ProcessDesk {
public:
    explicit ProcessDesk(const QString& settings) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // No workstation setting or variable may send it to a server.
        for (const char* name : {"QUORVEL_SERVER", "QUORVEL_SERVER_CERTIFICATE"})
            environment.remove(name);
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_STATE_HOME"})
            environment.insert(name, settings);
        m_process.setProcessEnvironment(environment);
        m_process.start(DESK_PROGRAM, QStringList());
    }
    ~ProcessDesk() {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(kPatienceMs))
            m_process.kill();
        m_process.waitForFinished(kPatienceMs);
    }
    Q_DISABLE_COPY_MOVE(ProcessDesk)

    /// The answer's status and fields; nothing when none came.
    std::optional<DeskAnswer> ask(const std::string& code, const Message& fields) {
        QString line = QString::fromStdString(code);
        for (const Field& field : fields.fields())
            line += u'\t' + QString::fromStdString(field.tag) + u'=' + field.value;
        m_process.write(line.toUtf8() + '\n');
        m_process.waitForBytesWritten(kPatienceMs);
        while (!m_process.canReadLine() && m_process.waitForReadyRead(kPatienceMs)) {
        }
        if (!m_process.canReadLine())
            return std::nullopt;
        const QStringList answer = QString::fromUtf8(m_process.readLine()).trimmed().split(u'\t');
        DeskAnswer read{.ok = isSuccess(static_cast<Status>(answer.first().toInt()))};
        for (const QString& field : answer.mid(1))
            if (field.startsWith(u"BOOKID="))
                read.bookingId = field.section(u'=', 1);
        return read;
    }

private:
    QProcess m_process;
};

/// So many desks at work at once, each on a thread that talks to its process.
void atWork(LargeLibrary& library, int desks, int firstPiece, Figures& figures) {
    const int deskId = library.db().one<int>("SELECT id FROM location WHERE code = 'MEDIA'");
    const QTemporaryDir settings;
    std::vector<DeskWork> works;
    for (int desk = 0; desk < desks; ++desk)
        works.push_back({deskId,
                         library.db().one("SELECT patron_id PID, patron_group_id PGID FROM patron_barcode "
                                          "WHERE patron_id = ?",
                                          LargeLibrary::kPatrons.at(desk * 7919)),
                         firstPiece + desk * kRounds, kRounds});
    std::latch signedOn(desks);
    onThreads(desks, [&](int desk) {
        const DeskWork& work = works.at(size_t(desk));
        ProcessDesk process(settings.path());
        const auto login = process.ask("LOGIN", {{"OI", "admin"}, {"PW", "sample"}});
        const auto chosen = process.ask("SLL", {{"LOC", work.deskId}});
        const bool isSignedOn = login && login->ok && chosen && chosen->ok;
        if (!isSignedOn)
            std::fprintf(stderr, "a desk could not sign on\n");
        workOnceAllSignedOn(
            isSignedOn, signedOn, work, figures,
            [&](const std::string& code, const Message& fields) { return process.ask(code, fields); },
            [](std::chrono::milliseconds pause) { std::this_thread::sleep_for(pause); });
    });
}

} // namespace

// NOLINTNEXTLINE(bugprone-exception-escape): a failure ends the run, and the message says why.
int main(int argc, char** argv) {
    const QCoreApplication application(argc, argv);
    LargeLibrary library;
    // The copy of the library is still on its way to the disk, and the first commits would wait for it.
    ::sync();
    Goals goals;
    int served = 0;
    int firstPiece = 0;
    for (const int desks : kDeskCounts) {
        Figures figures;
        atWork(library, desks, firstPiece, figures);
        firstPiece += desks * kRounds;
        const auto what = [&](const char* code) {
            return QStringLiteral("%1 desk processes: \"%2\", 95th percentile").arg(desks).arg(code).toUtf8();
        };
        for (const char* code : kWrites)
            Goals::note(what(code).constData(), percentile(figures.times.at(code), 95));
        Goals::note(what("BOOKDAY").constData(), percentile(figures.times.at("BOOKDAY"), 95));
        Goals::note(QStringLiteral("%1 desk processes: requests refused").arg(desks).toUtf8().constData(),
                    figures.refused, "");
        const bool within = figures.slowestWrite() <= kWriteGoalMs && figures.timeOuts == 0;
        if (desks == kPromisedDesks) {
            goals.atMost("the promised desks: the slowest write, 95th percentile", figures.slowestWrite(),
                         kWriteGoalMs);
            goals.atMost("the promised desks: requests without an answer", figures.timeOuts, 0, "");
        }
        if (!within)
            break;
        served = desks;
    }
    Goals::note("the most desks tried that the file serves within the goal", served, "");
    return goals.exitCode();
}
