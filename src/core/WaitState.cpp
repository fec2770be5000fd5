#include "core/WaitState.h"

#include "platform/WaitGate.h"

void BeginWaitAll() {
    beginWait();
}

void EndWaitAll() {
    endWait();
}
