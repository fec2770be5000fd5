#include "mainwindow/ListBars.h"

#include "core/NewRecords.h"
#include "core/Preferences.h"
#include "core/Privileges.h"
#include "platform/Paths.h"

namespace {

ListBarGroup viewGroup(ViewGroup group, Offer offer) {
    QList<ListBarItem> items;
    for (const ViewEntry& entry : viewTable())
        if (entry.group == group && (offer == Offer::Everything || entry.isPermitted()))
            items.append({entry.name(), entry.icon, [&entry] { mainWindow().showView(entry.number); }});
    return {groupCaption(group), items};
}

ListBarGroup bookingsGroup(Offer offer) {
    if (offer == Offer::ByRights && !gCanAddBooking)
        return {};
    return {kBookingsGroup,
            {{"New Booking", "appointment-new", OpenNewBookingWindow},
             {"Booking Wizard", "tools-wizard", OpenBookingWizard},
             {"New Pick-Up", "user-identity", OpenNewPickupBooking}}};
}

} // namespace

QString groupCaption(ViewGroup group) {
    switch (group) {
    case ViewGroup::Inventory: return "Inventory";
    case ViewGroup::Schedule: return "Schedule";
    case ViewGroup::Staffing: return "Staffing";
    case ViewGroup::Monitor: return "Schedule Monitor";
    }
    return {};
}

void BuildStandardListBar(ListBar& bar, Offer offer) {
    bar.setGroups({viewGroup(ViewGroup::Inventory, offer), viewGroup(ViewGroup::Schedule, offer),
                   bookingsGroup(offer), viewGroup(ViewGroup::Staffing, offer)});
}

void buildDaemonListBar(ListBar& bar) {
    bar.setGroups({viewGroup(ViewGroup::Monitor, Offer::Everything)});
}

void applyListBarLook(ListBar& bar) {
    bar.setColors(backColor(ColorListBar), foreColor(ColorListBar));
    if (gPrefBackground.isEmpty())
        bar.setPicture({});
    else if (fileExists(gPrefBackground))
        bar.setPicture(QPixmap(resolvePath(gPrefBackground)));
}
