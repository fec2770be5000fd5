#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

// Every test runs without a display, in a folder of its own that holds its settings, state, library file
// and printed documents, with the clock stopped. Windows that it leaves open are deleted after it.

/// The time at which every test starts: a Wednesday morning.
QDateTime testStartTime();

/// A path within the running test's own folder.
QString testPath(const QString& name = {});

/// Registers work to do before every test, such as resetting program-wide values:
/// `const bool registered = beforeEachTest([] { ... });`
bool beforeEachTest(std::function<void()> work);

/// Whether the action ended the program. After that, handlers run again.
bool endsProgram(const std::function<void()>& action);

/// Sets all this up. The test program's `main` calls it.
void isolateEachTest();
