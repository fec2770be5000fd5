// From the launch of Media to its log-in dialog, against a bare Qt window: on the sample library of this
// computer, on the large one, and with the sample served over TLS. All run as the real programs, on the
// present display or, with QT_QPA_PLATFORM=offscreen, on none.

#include "Goal.h"
#include "LargeLibrary.h"
#include "server/service/Certificate.h"
#include "support/wire/ServeProcess.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

namespace {

/// Qt's own trace of its painting tells when a window is first drawn.
double msUntilPainted(const QString& program, const QByteArray& window) {
    QProcess process;
    process.setReadChannel(QProcess::StandardError);
    const auto stop = [&] {
        process.kill();
        process.waitForFinished();
    };
    const auto launch = [&] {
        process.start(program, {});
        for (QByteArray line; !(line.contains("Flushing") && line.contains(window));
             line = process.readLine())
            while (!process.canReadLine())
                if (!process.waitForReadyRead())
                    qFatal("%s never showed %s.", qPrintable(program), window.constData());
    };
    const double ms = medianMs(launch, stop, 15);
    stop();
    return ms;
}

} // namespace

int main(int argc, char* argv[]) {
    const QCoreApplication application(argc, argv);
    const QString here = QCoreApplication::applicationDirPath();
    const QTemporaryDir home;
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_STATE_HOME"})
        qputenv(name, home.path().toUtf8());
    const QString media = here + "/../bin/Media";
    const QString sample = home.filePath("library.db");
    qputenv("QUORVEL_LIBRARY", sample.toUtf8());
    if (QProcess::execute(here + "/../bin/quorvel-library", {"sample"}) != 0)
        return EXIT_FAILURE;
    const server::MadeCertificate made = server::makeCertificate(home.path(), {});
    const ServeProcess served(here + "/../bin/quorvel-library",
                              {"--certificate", made.certificateFile, "--key", made.keyFile});
    const LargeLibrary large;
    const QString largePath = large.path();
    qputenv("QT_LOGGING_RULES", "qt.widgets.painting.info=true");
    qputenv("QT_FORCE_STDERR_LOGGING", "1");

    const double bare = msUntilPainted(here + "/bare_window", "frmBare");
    qputenv("QUORVEL_LIBRARY", sample.toUtf8());
    const double onSample = msUntilPainted(media, "frmLogin");
    qputenv("QUORVEL_LIBRARY", largePath.toUtf8());
    const double onLarge = msUntilPainted(media, "frmLogin");
    qputenv("QUORVEL_SERVER", served.url().authority().toUtf8());
    qputenv("QUORVEL_SERVER_CERTIFICATE", made.certificateFile.toUtf8());
    const double overTls = msUntilPainted(media, "frmLogin");

    Goals goals;
    Goals::note("A bare Qt window", bare);
    Goals::note("Media, to its log-in dialog, on the sample library", onSample);
    Goals::note("Media, to its log-in dialog, on the large library", onLarge);
    Goals::note("Media, to its log-in dialog, with a server over TLS", overTls);
    goals.atMost("Media on the sample library against the bare window", onSample / bare, 3, "times");
    goals.atMost("Media on the large library against the bare window", onLarge / bare, 3, "times");
    goals.atMost("Media over TLS against the bare window", overTls / bare, 3, "times");
    return goals.exitCode();
}
