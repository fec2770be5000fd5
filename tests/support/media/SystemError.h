#pragma once

#include "support/Testing.h"

/// Awaits the system error window, and closes it.
inline void expectSystemError(Where where = Where::current()) {
    expectDialog(
        "frmError", [](QWidget& window) { click(window, "cmdOKCompress"); }, where);
}
