#pragma once

#include "platform/Layout.h"

/// The picture that stands at the top left of a dialog.
LayoutItem dialogIcon(const QString& iconName);
