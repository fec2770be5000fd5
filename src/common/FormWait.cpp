#include "common/FormWait.h"

#include "platform/WaitGate.h"

void BeginWaitForm(QWidget* window) {
    beginWait(*window);
}

void EndWaitForm(QWidget* window) {
    endWait(*window);
}
