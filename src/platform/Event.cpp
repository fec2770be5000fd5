#include "platform/Event.h"

#include "platform/Application.h"

#include <QScopedValueRollback>

namespace {

/// How many handlers run, one inside another.
int s_depth = 0;
int s_silences = 0;

} // namespace

void runHandler(const std::function<void()>& handler) {
    if (s_silences > 0 || programHasEnded())
        return;
    const QScopedValueRollback running(s_depth, s_depth + 1);
    try {
        handler();
    } catch (const ProgramEnded&) {
        // The toolkit, which has called us, cannot be unwound.
    }
}

bool isHandlerRunning() {
    return s_depth > 0;
}

int handlerDepth() {
    return s_depth;
}

HandlerSilence::HandlerSilence() {
    ++s_silences;
}

HandlerSilence::~HandlerSilence() {
    --s_silences;
}
