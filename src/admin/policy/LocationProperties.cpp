#include "admin/policy/LocationProperties.h"

#include "admin/shell/Utility.h"
#include "clientlib/ServerRequest.h"
#include "common/KeepPlace.h"

namespace admin {
namespace {

bool fillChoices(ComboBox& list, std::string_view code, Tag nameTag) {
    if (!readList(code))
        return false;
    for (const Message& record : gRequest.Rows("ID"))
        list.add(record.text(nameTag), record.number("ID"));
    return true;
}

} // namespace

LocationProperties::LocationProperties() {
    Row{
        Column{
            Row{chkBooking, chkPickup},
            Group{fraPrint, cboPrintLocation},
            Group{fraBrief, chkBRC_Suppress,
                  Fields{{"Item Type:", cboBRC_ItemType}, {"Location:", cboBRC_Location}}},
        },
        Column{
            Group{"Delivery/Return Time (minutes)",
                  Fields{{"Setup/Delivery Time:", txtDeliveryTime}, {"Cleanup/Return Time:", txtReturnTime}}},
            Group{fraOther, Row{chkDelivery, chkFines},
                  Fields{{"Shelving Time:", Row{txtShelvingPeriod, cboShelvingInterval}},
                         {"In-Transit Days:", txtTransitPeriod}}},
        },
    }
        .attachTo(this);

    for (Frame* frame : {&fraPrint, &fraBrief, &fraOther})
        keepPlaceWhenHidden(*frame);
    chkBooking.onChange(this, &LocationProperties::ShowLocationUses);
    chkPickup.onChange(this, &LocationProperties::ShowLocationUses);
}

void LocationProperties::loadChoices() {
    // Once one list cannot be read, the rest are not asked for, so that the clerk is told once.
    if (!fillChoices(cboPrintLocation, "LstPL", "Nm"))
        return;
    for (const Message& location : gRequest.Rows("ID")) {
        if (location.text("DP").toUpper() == u"Y")
            m_defaultPrintLocation = location.number("ID");
    }
    if (fillChoices(cboBRC_ItemType, "LstItmTp", "Nm"))
        fillChoices(cboBRC_Location, "LstMSLoc", "LN");
}

void LocationProperties::showRecord(const Message& record) {
    m_fields.show(record);
    ShowLocationUses();
}

void LocationProperties::ShowLocationUses() {
    showAll(chkBooking.isChecked() || chkPickup.isChecked(), fraOther, fraBrief);
    fraPrint.setVisible(chkBooking.isChecked());
}

} // namespace admin
