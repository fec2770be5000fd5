// From the launch of Media to its log-in dialog, against a bare Qt window. Both run as the real programs,
// on the present display or, with QT_QPA_PLATFORM=offscreen, on none.

#include "Goal.h"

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
    qputenv("QUORVEL_LIBRARY", home.filePath("library.db").toUtf8());
    if (QProcess::execute(here + "/../bin/quorvel-library", {"sample"}) != 0)
        return EXIT_FAILURE;
    qputenv("QT_LOGGING_RULES", "qt.widgets.painting.info=true");
    qputenv("QT_FORCE_STDERR_LOGGING", "1");

    const double bare = msUntilPainted(here + "/bare_window", "frmBare");
    const double media = msUntilPainted(here + "/../bin/Media", "frmLogin");

    Goals goals;
    Goals::note("A bare Qt window", bare);
    Goals::note("Media, to its log-in dialog", media);
    goals.atMost("Media against the bare window", media / bare, 3, "times");
    return goals.exitCode();
}
