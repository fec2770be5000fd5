#include "monitor/PickupSlipsView.h"

PickupSlipsView::PickupSlipsView() : BookingMonitorView(ViewPickupSlips) {
    Row{Grow(faDaemon), ButtonColumn{cmdEditDaemon, addCancel(), Space(), cmdPrintDaemon}}.attachTo(this);
    finishPopup();
}

void PickupSlipsView::refresh() {
    fetch(deskFields().add("HRS", gPrefPickUpHours));
}
