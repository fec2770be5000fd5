#pragma once

#include <QString>

#include <chrono>
#include <functional>

// Waiting for a distant library server is a wait state of its own: the windows paint, and the small
// window that says so works, while no key, click, timer or deferred deletion reaches the program. So
// nothing can overtake the request that waits, and no window goes from under the code that sent it.

/// Waits for the answer of the library server at `where` for as long as the operator wants. Within
/// half a second a window says which server the desk waits for and how long it has waited, and its
/// button or Esc stops the wait. `arrived(within)` waits at most `within` and says whether the answer
/// has come. False when the operator stopped waiting first.
bool waitForServer(const QString& where,
                   const std::function<bool(std::chrono::milliseconds within)>& arrived);

/// Whether the program waits for the server now.
bool isWaitingForServer();
