#pragma once

#include "platform/Layout.h"

/// The head of the client library's windows: a large icon beside a title and a line below it.
LayoutItem banner(const QString& iconName, const QString& title, const QString& line);

/// The icon of the library system.
inline const QString kProductIcon = QStringLiteral("view-calendar");
