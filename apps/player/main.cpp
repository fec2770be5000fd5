// quorvel-play FILE: plays a wave file and ends; at once where there is nothing to play it on.

#include <QAudioDevice>
#include <QCoreApplication>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>

#include <chrono>

namespace {

/// A device that takes the sound and never finishes must not keep the player alive.
constexpr std::chrono::minutes kLongestSound{2};

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    if (argc != 2 || QMediaDevices::defaultAudioOutput().isNull())
        return EXIT_FAILURE;

    QSoundEffect sound;
    const auto endWhenSilent = [&] {
        if (sound.status() == QSoundEffect::Error)
            QCoreApplication::exit(EXIT_FAILURE);
        else if (sound.status() == QSoundEffect::Ready && !sound.isPlaying())
            QCoreApplication::quit();
    };
    QObject::connect(&sound, &QSoundEffect::statusChanged, &sound, endWhenSilent, Qt::QueuedConnection);
    QObject::connect(&sound, &QSoundEffect::playingChanged, &sound, endWhenSilent, Qt::QueuedConnection);
    QTimer::singleShot(kLongestSound, &application, &QCoreApplication::quit);

    sound.setSource(QUrl::fromLocalFile(QCoreApplication::arguments().at(1)));
    sound.play();
    return QCoreApplication::exec();
}
