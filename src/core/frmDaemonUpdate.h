#pragma once

#include "platform/Form.h"

/// The notice that stands on the screen while Get Requests refreshes the monitor.
class frmDaemonUpdate : public Dialog {
public:
    frmDaemonUpdate();
};
