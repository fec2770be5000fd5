#pragma once

#include "monitor/MonitorView.h"

/// The deliveries and clean-ups of the coming hours, which can be cancelled, charged and discharged here.
class DeliveryView : public BookingMonitorView {
public:
    DeliveryView();

    void refresh() override;
    void preferencesApplied() override;

private:
    QString cell(const Message& row, const QString& tag) const override;
    void completeRows() override;
    void followCurrentRow() override;

    /// A booking may have a row for its delivery and another for its clean-up.
    QList<int> rowsOf(int bookingId) const;
    void cancel();
    /// Charges or discharges the current row's booking.
    void circulate(bool (*command)(int bookingId, Grid& grid));

    Button& cmdDCancel = addCancel();
    Button& cmdChargeDelClean = control("cmdChargeDelClean", "C&harge");
    Button& cmdDischargeDelClean = control("cmdDischargeDelClean", "D&ischarge...");
    Label& lblCharged = control("lblCharged(1)", "Charged");
};
