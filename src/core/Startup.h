#pragma once

#include <QStringList>

#include <functional>

/// Takes the process from nothing to a main window with a logged-in operator. `makeMainWindow` is called
/// once the library is connected. False when start-up may not go on and there is no window.
bool SubMain(const QStringList& arguments, const std::function<void()>& makeMainWindow);
