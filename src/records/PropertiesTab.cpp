#include "records/PropertiesTab.h"

#include "clientlib/ClientUtility.h"

PropertiesTab::PropertiesTab(RecordKind kind) {
    QList<QList<LayoutItem>> lines{
        {"Created By:", txtCR_OPNAME, "Updated By:", txtUP_OPNAME},
        {"Create Date:", dtCR_DATE, "Update Date:", dtUP_DATE},
        {"Create Location:", txtCR_LOC_NAME, "Update Location:", txtUP_LOC_NAME},
    };
    if (kind == KindMaintenance)
        lines.append({"Note:", Span{3, txtMAINTENANCE_NOTE}});
    else if (kind == KindEquipment)
        lines.append({"Historical Bookings:", txtHIST_BKNGS, "Historical Maintenance:", txtHIST_MAINT});
    else
        lines.append({"Historical Bookings:", txtHIST_BKNGS, {}, {}});
    Column{Fields(lines)}.attachTo(this);

    txtHIST_BKNGS.setVisible(kind != KindMaintenance);
    txtHIST_MAINT.setVisible(kind == KindEquipment);
    txtMAINTENANCE_NOTE.setVisible(kind == KindMaintenance);
}

void PropertiesTab::showAll(const Message& record) {
    showCreated(record);
    showUpdated(record);
    txtHIST_BKNGS.setText(record.text("EHB"));
    txtHIST_MAINT.setText(record.text("EHM"));
    txtMAINTENANCE_NOTE.setText(record.text("MNT"));
}

void PropertiesTab::showCreated(const Message& stamp) {
    txtCR_OPNAME.setText(stamp.text("CNM"));
    dtCR_DATE.setText(ClientUtility::FormatDate(stamp.text("CDT")));
    txtCR_LOC_NAME.setText(stamp.text("CLN"));
}

void PropertiesTab::showUpdated(const Message& stamp) {
    txtUP_OPNAME.setText(stamp.text("UNM"));
    dtUP_DATE.setText(ClientUtility::FormatDate(stamp.text("UDT")));
    txtUP_LOC_NAME.setText(stamp.text("ULN"));
}

RecordStamps PropertiesTab::stamps() const {
    return {.createdBy = txtCR_OPNAME.text(),
            .updatedBy = txtUP_OPNAME.text(),
            .createDate = dtCR_DATE.text(),
            .updateDate = dtUP_DATE.text(),
            .createLocation = txtCR_LOC_NAME.text(),
            .updateLocation = txtUP_LOC_NAME.text()};
}
