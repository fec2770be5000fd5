#pragma once

#include <QString>

/// For the rest of the test, a help context that is set on any window, page or menu item fails it unless
/// this bundled help file, such as "Media.chm", has a topic for it.
void requireHelpTopicsIn(const QString& helpFile);
