#include "media/MediaWiring.h"

#include "booking/Pickers.h"
#include "booking/frmPatronNotes.h"
#include "bookingwindows/frmBookWiz.h"
#include "bookingwindows/frmBooking.h"
#include "bookingwindows/frmPatronCounters.h"
#include "bookingwindows/frmTimeLine.h"
#include "core/Wiring.h"
#include "desk/CalendarView.h"
#include "desk/CirculationView.h"
#include "desk/DayView.h"
#include "desk/DischargeAlerts.h"
#include "desk/QuickDischargeView.h"
#include "equipment/frmEquipment.h"
#include "equipment/frmGroup.h"
#include "mainwindow/StaffView.h"
#include "mainwindow/inventory/GroupView.h"
#include "mainwindow/inventory/MaintenanceView.h"
#include "mainwindow/options/frmOptions.h"
#include "monitor/ConflictView.h"
#include "monitor/DeliveryView.h"
#include "monitor/LibraryRoomsView.h"
#include "monitor/PickUpListView.h"
#include "monitor/PickupSlipsView.h"
#include "monitor/RoomSchedulesView.h"
#include "monitor/frmSched.h"
#include "platform/Form.h"
#include "printing/MediaIni.h"
#include "records/frmNumbers.h"
#include "rooms/frmMaintenance.h"
#include "rooms/frmRoom.h"
#include "search/SearchWindows.h"

namespace {

void wireViews() {
    wireView<DayView>(ViewDay);
    wireView<MonthView>(ViewMonth);
    wireView<YearView>(ViewYear);
    wireView<ChargeView>(ViewCharge);
    wireView<DischargeView>(ViewDischarge);
    wireView<QuickDischargeView>(ViewQuickDischarge);
    wireView<ConflictView>(ViewConflict);
    wireView<DeliveryView>(ViewDelivery);
    wireView<PickupSlipsView>(ViewPickupSlips);
    wireView<RoomSchedulesView>(ViewRoomSchedules);
    wireView<LibraryRoomsView>(ViewLibraryRooms);
    wireView<PickUpListView>(ViewEquipmentPickList, ViewEquipmentPickList);
    wireView<PickUpListView>(ViewItemPickList, ViewItemPickList);
    wireView<RoomView>(ViewRooms);
    wireView<EquipmentView>(ViewEquipment);
    wireView<GroupView>(ViewEquipmentGroups);
    wireView<MaintenanceView>(ViewMaintenance);
    wireView<StaffView>(ViewStaff, pickStaffMember);
}

void wireWindows() {
    gWiring.recordWindows[KindEquipment] = Form::create<frmEquipment>;
    gWiring.recordWindows[KindGroup] = Form::create<frmGroup>;
    gWiring.recordWindows[KindRoom] = Form::create<frmRoom>;
    gWiring.recordWindows[KindMaintenance] = Form::create<frmMaintenance>;
    gWiring.recordWindows[KindBooking] = Form::create<frmBooking>;
    gWiring.recordWindows[KindBookingWizard] = Form::create<frmBookWiz>;
    gWiring.bookingCalendars = Form::create<frmSched>;
    gWiring.showOptions = showOptionsDialog;
    gWiring.assignedNumbers = Form::create<frmNumbers>;
    gWiring.showPatronCounters = showPatronCountersWindow;
    gPickers.times = pickTimes;
    gWiring.showPatronNotes = showPatronNotesWindow;
    wireSearch();
}

void wireStartupSteps() {
    gWiring.afterLogin.push_back([] { gDischargeAlerts.loadCatalogue(); });
    gWiring.readsAfterLogin = DischargeAlerts::catalogueReads();
    gWiring.afterPreferences.push_back([] { gDischargeAlerts.LoadSettings(); });
    gWiring.afterStartup.push_back([] { gMediaIni = MediaIni::load(); });
}

} // namespace

void wireSearch() {
    gWiring.showSearch = showSearchBrowser;
    gWiring.closeSearch = closeSearchBrowser;
    gPickers.browse = [] { showSearchBrowser(std::nullopt); };
    gPickers.patron = [] { return pickFromSearch(FindMode::FindPatronForBooking); };
    gPickers.room = [] { return pickFromSearch(FindMode::FindRoomForBooking); };
}

void wireMedia() {
    gWiring = {};
    wireViews();
    wireWindows();
    wireStartupSteps();
}
