#pragma once

#include <QString>

/// Starts playing a wave file and returns at once. An empty name, a missing file or a machine without
/// a sound device gives silence.
void playSound(const QString& path);
