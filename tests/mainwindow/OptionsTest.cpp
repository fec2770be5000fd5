#include "core/BookingDesks.h"
#include "core/DayViewColumns.h"
#include "core/Preferences.h"
#include "core/TimeSlots.h"
#include "desk/DischargeAlerts.h"
#include "mainwindow/options/frmOptions.h"
#include "platform/Grid.h"
#include "platform/Tree.h"
#include "support/Views.h"
#include "support/WindowCheck.h"
#include "support/media/MediaTest.h"

#include <QColorDialog>
#include <QToolButton>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Options : public MediaTest {
protected:
    Options() {
        gDischargeAlerts.loadCatalogue();
        open();
    }

    void open() {
        dialog.emplace();
        showWindow(*dialog);
    }

    /// The control, with its page brought to the front.
    template <typename Kind = QWidget>
    Kind& at(const QString& name) {
        auto& control = find<Kind>(*dialog, name);
        auto& tabs = find<Tabs>(*dialog, "tabOptions");
        for (int page = 0; page < tabs.count(); ++page)
            if (tabs.widget(page)->isAncestorOf(&control))
                tabs.setIndex(page);
        runPending();
        return control;
    }

    bool canApply() { return at("cmdApply").isEnabled(); }
    static QString stored(const QString& name) { return preferenceSettings().text(name, "(not stored)"); }

    static void expectColor(const std::optional<QColor>& color) {
        expectDialog("ColorChooser", [color](QWidget& widget) {
            auto& chooser = dynamic_cast<QColorDialog&>(widget);
            chooser.setCurrentColor(color.value_or(Qt::white));
            color ? chooser.accept() : chooser.reject();
        });
    }

    std::optional<frmOptions> dialog;
};

TEST_F(Options, EveryCheckBoxEditsItsOwnPreference) {
    const std::pair<const char*, const char*> boxes[] = {
        {"chkToolTips", "ToolTips"},
        {"chkMergeCells", "MergeCells"},
        {"chkAutoSizeCells", "AutoSizeCells"},
        {"chkBookingCalendars", "BookingCalendars"},
        {"chkWarnOnClose", "WarnOnClose"},
        {"chkLegend(0)", "DisplayCharged"},
        {"chkLegend(1)", "DisplayCompleted"},
        {"chkLegend(2)", "DisplayCanceled"},
        {"chkLegend(3)", "DisplayUnclaimed"},
        {"chkLegend(4)", "DisplayOverdue"},
        {"chkScheduleBar", "ScheduleBar"},
        {"chkAutoPrintConf", "AutoPrintConf"},
        {"chkAutoCharge", "AutoCharge"},
        {"chkRetainRequester", "RetainRequester"},
        {"chkExpandEquipTree", "ExpandEquipTree"},
        {"chkIncHistBookings", "Historical"},
        {"chkAutoTruncate", "AutoTruncate"},
        {"chkAutoTruncateBib", "AutoTruncateBib"},
        {"chkRetainSearch", "RetainSearch"},
        {"chkAutoFindNow", "AutoFindNow"},
        {"chkChargeClear", "ChargeClear"},
        {"chkPrintOnCharge", "PrintOnCharge"},
        {"chkChargeBookingAlert", "ChargeBookingAlert"},
        {"chkDischargeClear", "DischargeClear"},
        {"chkDischargeSelect", "DischargeSelect"},
    };
    for (const auto& [name, preference] : boxes) {
        auto& box = at<CheckBox>(name);
        click(box);
        find<Button>(*dialog, "cmdApply").onClick.raise();
        EXPECT_EQ(stored(preference), box.isChecked() ? "1" : "0") << name;
    }
}

TEST_F(Options, AppliedValuesTakeEffectAndShowAtTheNextOpening) {
    for (const char* option :
         {"optSiteNumbers", "optNewBooking(2)", "optBookRoomType(1)", "optPosition(1)", "optView(15)"})
        click(at(option));
    type(at("txtStartHour"), "8");
    type(at("txtEndHour"), "5");
    choose(at("cboSchedInterval"), "30 minutes");
    click(at("optScheduler(1)"));
    EXPECT_FALSE(at("txtStartHour").isEnabled());
    type(at("txtDeliveryHours"), "");
    type(at("txtPickupHours"), "48");
    type(at("txtBackgroundImage"), " wall.jpg ");
    choose(at("cboDischargeSearch"), "Item ID");
    click(at("cmdApply"));
    EXPECT_FALSE(canApply());

    const std::pair<const char*, const char*> values[] = {
        {"Barcodes", "False"},      {"SiteNumbers", "True"},  {"NewBooking", "2"},
        {"BookRoomType", "1"},      {"Position", "1"},        {"View", "15"},
        {"UseIntervals", "False"},  {"DeliveryHours", "0"},   {"PickupHours", "48"},
        {"Background", "wall.jpg"}, {"DischargeSearch", "6"}, {"SuggestEquip", "0"},
        {"Color5B", "-2147483636"},
    };
    for (const auto& [name, value] : values)
        EXPECT_EQ(stored(name), value) << name;
    EXPECT_EQ(gIntervalCount, 18);

    open();
    EXPECT_TRUE(at<OptionButton>("optView(15)").isChecked() &&
                at<OptionButton>("optScheduler(1)").isChecked());
    EXPECT_EQ(at<TextEdit>("txtPickupHours").text(), "48");
    EXPECT_FALSE(at("cboSchedInterval").isEnabled());
}

TEST_F(Options, LookingChangesNothingAndCtrlTabGoesRoundPagesWithKeysOfTheirOwn) {
    QList<int> topics;
    for (int page = 0; page <= 11; ++page) {
        topics << helpContextOf(&*dialog);
        EXPECT_THAT(sharedAccessKeys(*dialog), IsEmpty()) << "on page " << page;
        press(*dialog, Qt::Key_Tab, Qt::ControlModifier);
    }
    EXPECT_THAT(topics, ElementsAre(152, 410, 266, 267, 268, 269, 270, 272, 350, 420, 327, 152));
    EXPECT_FALSE(canApply());

    click(at("chkMergeCells"));
    EXPECT_TRUE(canApply());
    press(*dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog->isLoaded());
    EXPECT_EQ(stored("MergeCells"), "(not stored)");
}

TEST_F(Options, DayViewColumnsAreChosenAndOrderedButNeverNone) {
    click(at("cmdDiscardAllCols"));
    EXPECT_FALSE(canApply());
    expectMessage(containing("at least one column"));
    click(at("cmdOK"));
    EXPECT_EQ(stored("Title"), "(not stored)");

    clickRow(at<Grid>("vsfAvailableCols"), DayStartTime);
    clickRow(at<Grid>("vsfAvailableCols"), DayRequester, Qt::ControlModifier);
    click(at("cmdSelectCol"));
    clickRow(at<Grid>("vsfSelectedCols"), 2);
    EXPECT_FALSE(at("cmdDown").isEnabled());
    click(at("cmdUp"));
    EXPECT_FALSE(at("cmdUp").isEnabled());
    click(at("cmdOK"));

    EXPECT_EQ(stored("Requester"), "4|1|1|2200");
    EXPECT_EQ(stored("Start Time"), "1|1|2|900");
    EXPECT_EQ(stored("Title"), "6|0|0|3000");
    EXPECT_EQ(gShownColumns.size(), 2);
}

TEST_F(Options, CancelTakesBackOnlyTheAlertStatusesThatWereNotApplied) {
    const auto choose = [&](const QString& status) {
        auto& available = at<Grid>("vsfEquipStatusAvail");
        doubleClickRow(available, available.findRow(0, status));
    };
    choose("Damaged");
    click(at("cmdApply"));
    choose("Missing");
    EXPECT_THAT(columnTexts(at<Grid>("vsfEquipStatusSelected"), 0), ElementsAre("Damaged", "Missing"));
    click(at("cmdCancel"));

    Grid inForce({{"Status"}});
    gDischargeAlerts.FillOptionsGrid(inForce, true, true);
    EXPECT_THAT(columnTexts(inForce, 0), ElementsAre("Damaged"));
}

TEST_F(Options, ColorsAreChosenAndBlackIsAColorToo) {
    const auto chooseFor = [&](ColorSlot slot, const char* item, const std::optional<QColor>& color) {
        expectPopup(item);
        expectColor(color);
        click(at(indexedName("cmdSchedColor", slot)));
    };
    const QWidget& tabSample = at("vsTabColor");
    EXPECT_EQ(tabSample.palette().color(tabSample.backgroundRole()), toColor(SystemColor::Highlight));
    chooseFor(ColorOverdue, "Text Color...", {});
    EXPECT_FALSE(canApply());
    chooseFor(ColorOverdue, "Text Color...", Qt::blue);
    chooseFor(ColorListBar, "Background Color...", Qt::black);
    expectColor(Qt::green);
    click(at("cmdTabColor"));
    click(at("cmdOK"));

    EXPECT_EQ(foreColor(ColorOverdue), QColor(Qt::blue));
    EXPECT_LT(backColor(ColorListBar).value(), 2);
    EXPECT_EQ(toColor(gPrefColorBookingTab), QColor(Qt::green));
}

TEST_F(Options, AllDesksExcludesEachSingleDesk) {
    auto& desks = at<ListBox>("lstBookingDeskLocation");
    desks.setCheckedAt(desks.indexOfText("Science Library"), true);
    click(at("cmdApply"));
    EXPECT_THAT(gBookingDeskLocations,
                testing::UnorderedElementsAre(library.location("MEDIA"), library.location("SCI")));

    desks.setCheckedAt(0, true);
    click(at("cmdApply"));
    EXPECT_THAT(gBookingDeskLocations, ElementsAre(kAllDesks));

    desks.setCheckedAt(1, true);
    desks.setCheckedAt(1, false);
    click(at("cmdApply"));
    EXPECT_THAT(gBookingDeskLocations, IsEmpty());
}

TEST_F(Options, ASoundBelongsToTheEventThatWasClicked) {
    auto& events = at<Tree>("gtvEvents");
    auto& file = at<TextEdit>("txtSoundFile");
    EXPECT_FALSE(file.isEnabled());
    clickNode(events, "Group");
    EXPECT_FALSE(canApply());
    type(file, "ding.wav");
    clickNode(events, "Item");
    EXPECT_EQ(file.text(), "");
    type(file, "gone.wav");
    clickNode(events, "Monitor");
    EXPECT_FALSE(file.isEnabled() || at("cmdBrowse").isEnabled());

    clickNode(events, "Item");
    // The field's own button plays the file; choosing one is Browse's.
    EXPECT_EQ(find<QToolButton>(file, "fieldButton").accessibleName(), "Play (F4)");
    expectMessage("File does not exist!");
    press(file, Qt::Key_F4);
    click(at("cmdOK"));
    EXPECT_EQ(gSoundFiles[SoundGroupSelect], "ding.wav");
    EXPECT_EQ(gSoundFiles[SoundItemSelect], "");
}

} // namespace
