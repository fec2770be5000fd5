#include "platform/Sound.h"

#include "platform/Paths.h"
#include "platform/Process.h"

#include <QFileInfo>

// The sound libraries are large and slow to load, and most desks never play a sound. A program of its
// own keeps them out of ours.
void playSound(const QString& path) {
    if (fileExists(path))
        startProcess(programPath("quorvel-play"), {QFileInfo(resolvePath(path)).absoluteFilePath()});
}
