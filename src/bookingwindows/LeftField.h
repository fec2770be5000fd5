#pragma once

#include "platform/TextEdit.h"
#include "platform/Timer.h"

/// Runs the check when the operator leaves the field. If that is by turning to another page, the check waits
/// until the page has been turned, since it may turn back.
inline void checkWhenLeft(TextEdit& field, std::function<void()> check) {
    field.onLostFocus([&field, check = std::move(check)] {
        if (field.isVisible())
            check();
        else
            whenIdle(&field, [&field, check] {
                if (field.window()->isVisible())
                    check();
            });
    });
}
