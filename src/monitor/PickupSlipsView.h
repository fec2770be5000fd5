#pragma once

#include "monitor/MonitorView.h"

/// The bookings that patrons will come for in the next hours.
class PickupSlipsView : public BookingMonitorView {
public:
    PickupSlipsView();

    void refresh() override;
};
