#include "platform/Event.h"

#include "platform/Application.h"

#include <QScopedValueRollback>

namespace {

bool s_running = false;
int s_silences = 0;

} // namespace

void runHandler(const std::function<void()>& handler) {
    if (s_silences > 0 || programHasEnded())
        return;
    const QScopedValueRollback running(s_running, true);
    try {
        handler();
    } catch (const ProgramEnded&) {
        // The toolkit, which has called us, cannot be unwound.
    }
}

bool isHandlerRunning() {
    return s_running;
}

HandlerSilence::HandlerSilence() {
    ++s_silences;
}

HandlerSilence::~HandlerSilence() {
    --s_silences;
}
