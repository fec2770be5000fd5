#pragma once

#include <QString>

#include <functional>

/// Gives the running QApplication its look and the behaviour that all windows share. `name` is what its
/// settings are kept under ("QuorvelMedia"); `title` captions its message boxes.
void setUpApplication(const QString& name, const QString& title);

QString applicationTitle();

/// Lets windows that were just shown be drawn before long work begins. The operator's input waits.
void drawShownWindows();

/// Flushes the settings, does the work given to `beforeProgramEnds` and ends the program at once: no
/// window is asked or unloaded.
[[noreturn]] void endProgram(int exitCode = 0);

/// Work that must be done before the program ends, such as closing the library so that its journal
/// files do not stay behind. Later work is done first.
void beforeProgramEnds(std::function<void()> work);

/// What `endProgram` throws after `keepProcessAtProgramEnd`.
struct ProgramEnded {};

/// For tests: from now on `endProgram` closes the modal windows, silences every handler and throws
/// `ProgramEnded`, and the process lives on. Each call starts a program that has not ended.
void keepProcessAtProgramEnd();
bool programHasEnded();
