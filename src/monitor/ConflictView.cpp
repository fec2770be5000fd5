#include "monitor/ConflictView.h"

ConflictView::ConflictView() : BookingMonitorView(ViewConflict) {
    Row{Grow(faDaemon), ButtonColumn{cmdEditDaemon, cmdPrintDaemon}}.attachTo(this);
    finishPopup();
}

void ConflictView::refresh() {
    fetch(conflictRequest(gPrefPickUpHours));
}

QString ConflictView::cell(const Message& row, const QString& tag) const {
    if (tag == u"BKERR")
        return GetBookingErrorText(row);
    if (tag == u"REQ")
        return MonitorView::cell({{"PATNM", row.text("PATNM").trimmed()}}, tag);
    return MonitorView::cell(row, tag);
}

QString GetBookingErrorText(const Message& problem) {
    const auto withStatus = [&](const QString& subject) { return subject + " - " + problem.text("STY"); };
    switch (static_cast<Status>(problem.text("BKERR").toShort())) {
        using enum Status;
    case RoomBooked: return "Room already booked:" + problem.text("RNM");
    case ScheduledRoomOverdue: return "Library Scheduled Overdue";
    case DeliveryOverdue: return "Delivery Overdue";
    case AlreadyCharged: return "Booking Already Charged";
    case PickupOverdue: return "Pick-Up Overdue";
    case EquipmentBooked: return "Equipment Booked";
    case ItemBooked: return "Item Booked";
    case ChargeTooEarly: return "Charge Too Early";
    case ChargeFailed: return "Charging Failure";
    case DeliveryPickupOverdue: return "Delivery / Pick-Up Overdue";
    case ScheduledRoomPickupOverdue: return "Library Scheduled Pick-Up Overdue";
    case PickupDropOffOverdue: return "Pick-Up / Drop Off Overdue";
    case DeliveryDropOffOverdue: return "Delivery / Drop Off Overdue";
    case ScheduledRoomDeliveryOverdue: return "Library Scheduled Delivery Overdue";
    case NoRoomToAssign: return "No Room Available";
    case NoItemToAssign: return "No Items Available";
    case NoEquipmentToAssign: return "No Equipment Available";
    case EquipmentStatusWarning:
        return withStatus("Equipment Status:  " + problem.text("ETY") + " (" + problem.text("ENO") + ")");
    case RoomStatusWarning: return withStatus("Room Status:  " + problem.text("RNM"));
    case ItemStatusWarning: return withStatus("Item Status:  " + problem.text("TITL"));
    default: return {};
    }
}
