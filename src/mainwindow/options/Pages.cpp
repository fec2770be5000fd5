#include "mainwindow/options/Pages.h"

#include "clientlib/CommonDialog.h"
#include "core/BookingDesks.h"
#include "core/Login.h"
#include "core/ViewNumber.h"
#include "desk/DeskSearchTypes.h"
#include "desk/DischargeAlerts.h"
#include "mainwindow/options/AlertStatusChooser.h"
#include "mainwindow/options/ColorSamples.h"
#include "mainwindow/options/ColumnChooser.h"
#include "mainwindow/options/OptionsPage.h"
#include "mainwindow/options/SoundChooser.h"

namespace {

using Marks = OptionsPage::Marks;

/// By ViewNumber, and then ViewLast.
const QStringList kStartViews{
    "Booking Schedule - Day View",
    "Booking Schedule - Month View",
    "Booking Schedule - Year View",
    "Inventory - Rooms",
    "Inventory - Equipment",
    "Inventory - Equipment Groups",
    "Inventory - Maintenance",
    "Staffing",
    "Conflict Detection && Warning",
    "Delivery && Cleanup Notification",
    "Pickup Slips",
    "Room Schedules",
    "Library Media Scheduled Rooms",
    "Booking Schedule - Charge",
    "Booking Schedule - Discharge",
    "Last view from previous session",
};

QStringList searchTypes(DeskPurpose purpose) {
    QStringList captions;
    for (const DeskSearchEntry& entry : deskSearchEntries(purpose))
        captions << entry.caption;
    return captions;
}

/// The hours, the slot length and the schedule bar, which count only with schedule intervals.
Pane& intervalSettings(OptionsPage& page) {
    const QStringList intervals{"5 minutes",  "10 minutes", "15 minutes",
                                "20 minutes", "30 minutes", "1 hour"};
    Pane& settings = page.control("fraIntervals");
    Column{
        Fields{
            {"Start Scheduling at:", Row{page.hourEdit("txtStartHour", gPrefStartHour), "AM", Stretch()}},
            {"End Scheduling at:", Row{page.hourEdit("txtEndHour", gPrefEndHour), "PM", Stretch()}},
            {"Schedule Interval:",
             Row{page.comboBox("cboSchedInterval", intervals, gPrefInterval), Stretch()}},
        },
        page.checkBox("chkScheduleBar", "Display &Schedule Bar", gPrefScheduleBar),
    }
        .attachTo(settings);
    return settings;
}

LayoutItem startViews(OptionsPage& page) {
    const QList<LayoutItem> views = page.options("optView", kStartViews, gPrefView);
    return Row{
        Column{views[ViewDay], views[ViewMonth], views[ViewYear], views[ViewCharge], views[ViewDischarge],
               views[ViewRooms], views[ViewEquipment], views[ViewEquipmentGroups], views[ViewMaintenance]},
        Column{views[ViewStaff], views[ViewLast], Space(), "Schedule Monitor:", views[ViewConflict],
               views[ViewDelivery], views[ViewPickupSlips], views[ViewRoomSchedules],
               views[ViewLibraryRooms]},
    };
}

TextEdit& backgroundImage(OptionsPage& page) {
    TextEdit& edit = page.control("txtBackgroundImage", EditOptions{.button = true});
    edit.setText(gPrefBackground);
    edit.onChange(&page, &OptionsPage::markEdited);
    edit.onButton([&] {
        gCommonDialog.Filter = "Images (*.gif;*.jpg;*.bmp;*.ico)|*.gif;*.jpg;*.bmp;*.ico";
        gCommonDialog.Flags = CommonDialog::FileMustExist;
        gCommonDialog.ShowOpen(page.window());
        if (gCommonDialog.FileName.isEmpty())
            return;
        edit.setText(gCommonDialog.FileName);
        page.markEdited();
    });
    page.onStore([&](PreferenceWriter& writer) { writer.store(gPrefBackground, edit.trimmed()); });
    return edit;
}

/// The desks whose bookings the monitor lists. "ALL" excludes every other tick.
ListBox& bookingDesks(OptionsPage& page) {
    ListBox& list = page.control("lstBookingDeskLocation", ListOptions{.checkBoxes = true, .chars = 36});
    list.add("ALL", kAllDesks);
    for (const Location& desk : gOperatorLocations)
        list.add(desk.name, desk.id);
    const QList<int> chosen = gBookingDeskLocations.isEmpty() ? QList{gLocationCode} : gBookingDeskLocations;
    for (int index = 0; index < list.count(); ++index)
        list.setCheckedAt(index, chosen.contains(list.idAt(index)));

    list.onCheck([&](int ticked) {
        const auto isAll = [&](int index) { return list.idAt(index) == kAllDesks; };
        for (int index = 0; list.isCheckedAt(ticked) && index < list.count(); ++index)
            if (isAll(index) != isAll(ticked))
                list.setCheckedAt(index, false);
        page.markEdited();
    });
    page.onStore([&] {
        gBookingDeskLocations.clear();
        for (int index = 0; index < list.count(); ++index)
            if (list.isCheckedAt(index))
                gBookingDeskLocations << list.idAt(index);
    });
    return list;
}

} // namespace

void buildGeneralPage(OptionsPage& page) {
    Column{
        page.checkBox("chkToolTips", "&Tool tips", gPrefToolTips),
        page.checkBox("chkMergeCells", "&Merge cells in displays containing duplicate data", gPrefMergeCells),
        page.checkBox("chkAutoSizeCells", "Automatically &size cells to fit data", gPrefAutoSizeCells),
        page.checkBox("chkBookingCalendars", "Automatically display Booking Ca&lendars at start-up",
                      gPrefBookingCalendars),
        page.checkBox("chkWarnOnClose", "Display warning on module close", gPrefWarnOnClose),
    }
        .attachTo(page);
}

void buildDayViewPage(OptionsPage& page, ColumnChooser& columns) {
    columns.onEdit(&page, &OptionsPage::markEdited);
    page.onStore([&] { storeDayViewColumns(columns.selected()); });
    Row{
        Grow(columns),
        Group("Include in Display", page.checkBox("chkLegend(0)", "C&harged Bookings", gPrefDisplayCharged),
              page.checkBox("chkLegend(1)", "Co&mpleted Bookings", gPrefDisplayCompleted),
              page.checkBox("chkLegend(2)", "Ca&nceled Bookings", gPrefDisplayCanceled),
              page.checkBox("chkLegend(3)", "&Unclaimed Bookings", gPrefDisplayUnclaimed),
              page.checkBox("chkLegend(4)", "O&verdue Bookings", gPrefDisplayOverdue)),
    }
        .attachTo(page);
}

void buildInventoryPage(OptionsPage& page) {
    Column{
        Group("Equipment/Group &Numbers Display As", page.option("optBarcodes", "Barcodes", gPrefBarcodes),
              page.option("optSiteNumbers", "Site-specific Internal Numbers", gPrefSiteNumbers)),
    }
        .attachTo(page);
}

void buildSchedulerPage(OptionsPage& page) {
    OptionButton& useIntervals = page.option("optScheduler(0)", "Use schedule intervals", gPrefUseIntervals);
    OptionButton& keyInTimes = page.control("optScheduler(1)", "Key in times");
    Pane& settings = intervalSettings(page);
    keyInTimes.setChecked(!gPrefUseIntervals);
    settings.setEnabled(gPrefUseIntervals);
    useIntervals.onSelect([&] { settings.setEnabled(true); });
    keyInTimes.onSelect([&] {
        settings.setEnabled(false);
        page.markEdited();
    });

    const LayoutItem colors = colorSamples(page, {{ColorSingleBooking, "Single Booking"},
                                                  {ColorMultipleBookings, "Multiple Bookings"},
                                                  {ColorCharged, "Charged"},
                                                  {ColorComplete, "Complete"},
                                                  {ColorCanceled, "Canceled"},
                                                  {ColorUnclaimed, "Unclaimed"},
                                                  {ColorOverdue, "Overdue"}});
    Row{
        Grow(Group("Colors", colors)),
        Grow(Group("Scheduler", useIntervals, keyInTimes, Space(), settings)),
    }
        .attachTo(page);
}

void buildBookingsPage(OptionsPage& page) {
    page.passThrough(gPrefBookingsRooms, gPrefSuggestEquip);
    const QStringList styles{"Popup Menu", "Free-Form", "Wizard", "Pick-up"};
    const QStringList rooms{"Deliver", "Library/Media Center Scheduled Room", "Pickup"};
    Column{
        Row{
            Grow(Group("New &Bookings", Column(page.options("optNewBooking", styles, gPrefNewBooking)))),
            Grow(Group("New Booking Room Type Default",
                       Column(page.options("optBookRoomType", rooms, gPrefBookRoomType)))),
            Grow(Group("Tabs Containing Data", tabColorSample(page))),
        },
        page.checkBox("chkAutoCharge", "Automatically C&harge New Pickup Bookings", gPrefAutoCharge),
        page.checkBox("chkAutoPrintConf", "Automatically &Print Confirmations", gPrefAutoPrintConf,
                      Marks::Nothing),
        page.checkBox("chkRetainRequester", "Retain &Requester on \"Save and New\"", gPrefRetainRequester),
        page.checkBox("chkExpandEquipTree", "&Expand equipment trees", gPrefExpandEquipTree),
    }
        .attachTo(page);
}

void buildSearchingPage(OptionsPage& page) {
    page.passThrough(gPrefAdvancedSearch);
    Column{
        page.checkBox("chkIncHistBookings", "Include &Historical Bookings in Booking Searches",
                      gPrefHistorical),
        page.checkBox("chkAutoTruncate", "Automatically &Truncate Search Terms", gPrefAutoTruncate),
        page.checkBox("chkAutoFindNow",
                      "Automatically click \"&Find Now\" button when searching for bookings by media",
                      gPrefAutoFindNow),
        Group("Bibliographic Searching",
              page.checkBox("chkAutoTruncateBib", "Automatic Truncation for &Non-keyword Searches",
                            gPrefAutoTruncateBib),
              page.checkBox("chkRetainSearch", "&Retain Last Search", gPrefRetainSearch)),
        Group("Search Result Colors", colorSamples(page, {{ColorSuppressed, "Suppressed Records"}})),
    }
        .attachTo(page);
}

void buildListBarPage(OptionsPage& page) {
    const QStringList positions{"Left", "Right", "Not displayed"};
    Column{
        Row{
            Grow(Group("Default Startup &View", startViews(page)), 3),
            Grow(Group("&Position", Column(page.options("optPosition", positions, gPrefListBarPosition)))),
        },
        Group("Appea&rance", Row{"Background Image:", Grow(backgroundImage(page)), Space(),
                                 colorSamples(page, {{ColorListBar, "List Bar Colors"}})}),
    }
        .attachTo(page);
}

void buildMonitorPage(OptionsPage& page) {
    page.passThrough(gPrefAutoPrintDelivery, gPrefAutoPrintPickUp);
    const auto hours = [&](const char* label, const char* name, const QString& preference, Marks marks) {
        NumberEdit& edit = page.numberEdit(name, {.max = 999}, preference, marks);
        edit.setAccessibleName(label);
        return QList<LayoutItem>{label, Row{edit, "hours.", Stretch()}};
    };
    NumberEdit& interval =
        page.numberEdit("txtInterval", {.min = 1, .max = 99}, gPrefDaemonInterval, Marks::Click);
    Row{
        Grow(Column{Fields(QList<QList<LayoutItem>>{
            hours("Examine delivery schedule for next", "txtDeliveryHours", gPrefDeliveryHours,
                  Marks::Change),
            hours("Examine pickup schedule for next", "txtPickupHours", gPrefPickUpHours, Marks::Click),
            hours("Examine room schedules for next", "txtRoomHours", gPrefRoomHours, Marks::Click),
            {"Update Interval:", Row{interval, " (1 - 99 minutes)", Stretch()}},
        })}),
        Grow(Column{"Booking Desk Location:", Grow(bookingDesks(page)), "(Current Session Only)"}),
    }
        .attachTo(page);
}

void buildChargePage(OptionsPage& page) {
    Column{
        Group("Charge",
              Row{"Default Charge Search Type:",
                  page.comboBox("cboChargeSearch", searchTypes(DeskPurpose::Charge), gPrefChargeSearch),
                  Stretch()},
              page.checkBox("chkChargeClear", "Clear after succesful Charge", gPrefChargeClear),
              page.checkBox("chkPrintOnCharge", "Print Confirmations after successful Charge",
                            gPrefPrintOnCharge),
              page.checkBox("chkChargeBookingAlert", "Advanced Booking Alert", gPrefChargeBookingAlert)),
        Group("Discharge",
              Row{"Default Discharge Search Type:",
                  page.comboBox("cboDischargeSearch", searchTypes(DeskPurpose::Discharge),
                                gPrefDischargeSearch),
                  Stretch()},
              page.checkBox("chkDischargeClear", "Clear after successful Discharge", gPrefDischargeClear),
              page.checkBox("chkDischargeSelect",
                            "Automatically select all media and equipment for Discharge",
                            gPrefDischargeSelect)),
    }
        .attachTo(page);
}

void buildDischargeStatusPage(OptionsPage& page) {
    gDischargeAlerts.LoadSettings();
    AlertStatusChooser& equipment = page.control("fraEquipStatuses", AlertStatusChooser::Equipment);
    AlertStatusChooser& items = page.control("fraItemStatuses", AlertStatusChooser::Items);
    equipment.onEdit(&page, &OptionsPage::markEdited);
    items.onEdit(&page, &OptionsPage::markEdited);
    page.onStore([] { gDischargeAlerts.SaveSettings(); });
    Column{Grow(equipment), Grow(items)}.attachTo(page);
}

void buildSoundsPage(OptionsPage& page, SoundChooser& sounds) {
    sounds.onEdit(&page, &OptionsPage::markEdited);
    page.onStore(&sounds, &SoundChooser::store);
    Column{Grow(sounds)}.attachTo(page);
}
