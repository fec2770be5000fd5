#include "core/DaemonTimer.h"
#include "core/Preferences.h"
#include "mainwindow/ViewTable.h"
#include "platform/Grid.h"
#include "platform/WaitGate.h"
#include "support/media/ProgramTest.h"

namespace {

using testing::ElementsAre;

/// A view with two records that counts what the frame asks of it.
struct ListView : View {
    ListView() {
        Column{"Records:", fa, "Barcode:", txtScan}.attachTo(this);
        fa.setColumns({{"ID"}});
        fa.addRow({"2"});
        fa.addRow({"1"});
    }
    void focusInput() override { txtScan.setFocus(); }
    void refresh() override { ++refreshes; }
    void printListing() override { ++listings; }
    Grid* currentGrid() const override { return &fa; }
    std::optional<ViewRequester> currentRequester() const override { return requester; }

    Grid& fa = control("fa");
    TextEdit& txtScan = control("txtScan");
    std::optional<ViewRequester> requester;
    int refreshes = 0;
    int listings = 0;
};

/// The real frame around stand-ins.
class MainFrame : public ProgramTest {
protected:
    MainFrame() {
        gWiring = {};
        wireStandIns(calls);
        for (const ViewEntry& entry : viewTable())
            wireView<ListView>(entry.number);
        start();
    }

    Action& item(const QString& name) { return find<Action>(frame(), name); }
    ListBar& listBar() { return find<ListBar>(frame(), gMode == ModeDaemon ? "albDaemon" : "albStandard"); }
    ComboBox& viewBox() { return find<ComboBox>(frame(), "abView"); }

    QStringList listBarItems() {
        QStringList texts;
        for (const ListBarGroup& group : listBar().groups())
            for (const ListBarItem& each : group.items)
                texts << each.text;
        return texts;
    }

    void logInWith(std::vector<Tag> privileges) {
        wire.answerOnce("SLL", privilegesReply(privileges));
        changeOperator("viewer");
    }

    StandInRecordWindow& openBooking(int id) {
        return dynamic_cast<StandInRecordWindow&>(*OpenEntityWindow(KindBooking, id));
    }
};

TEST_F(MainFrame, MenuListBarAndViewBoxLeadToEveryView) {
    for (const ViewEntry& entry : viewTable()) {
        SCOPED_TRACE(entry.caption);
        const ViewNumber other = entry.mode() == ModeDaemon
                                     ? (entry.number == ViewConflict ? ViewDelivery : ViewConflict)
                                     : (entry.number == ViewDay ? ViewYear : ViewDay);
        const auto& view = open<ListView>(entry.number);
        EXPECT_TRUE(view.isVisible() && listBar().isVisible());
        EXPECT_EQ(viewBox().text(), entry.viewBoxText());

        open(other);
        EXPECT_FALSE(view.isVisible());
        listBar().clickItem(entry.name());
        EXPECT_EQ(frame().focusWidget(), &view.txtScan);

        open(other);
        choose(viewBox(), entry.viewBoxText());
        EXPECT_EQ(frame().currentView(), entry.number);
    }
    open(ViewConflict);
    EXPECT_EQ(textOf(frame(), "lblView"), " Schedule Monitor - Conflict Resolution & Warning");
    EXPECT_FALSE(item("mnuFileNew").isVisible() || item("mnuToolsSearch").isEnabled());
}

TEST_F(MainFrame, CommandsShrinkWithTheRightsAndComeBack) {
    const QStringList all = listBarItems();
    EXPECT_EQ(all.size(), 14);

    logInWith({"RMV", "BKV", "BKCHA"});
    EXPECT_THAT(listBarItems(),
                ElementsAre("Rooms", "Charge", "Day View", "Month View", "Year View", "Staff"));
    EXPECT_EQ(viewBox().count(), 6);
    for (const char* name : {"mnuViewScheduleDischarge", "mnuViewInventoryEquipment", "abNewRoom",
                             "abNewBooking", "mnuFileNewPickup"})
        EXPECT_FALSE(item(name).isEnabled()) << name;

    logInWith({});
    click(frame(), "mnuModeDaemon");
    click(frame(), "mnuModeStandard");
    EXPECT_THAT(listBarItems(), ElementsAre("Staff"));
    EXPECT_FALSE(item("mnuViewInventory").isVisible() || item("mnuViewSchedule").isVisible());
    EXPECT_FALSE(item("abInventory").isEnabled());

    changeOperator("admin");
    EXPECT_EQ(listBarItems(), all);
    for (const char* name : {"mnuViewSchedule", "mnuViewScheduleDischarge", "mnuViewInventoryEquipment",
                             "abInventory", "abNewBooking", "mnuFileNewPickup"})
        EXPECT_TRUE(item(name).isEnabled() && item(name).isVisible()) << name;
}

TEST_F(MainFrame, NewAndSearchFollowTheView) {
    const auto clickNew = [&] { item("abNew").onClick.raise(); };
    open(ViewEquipmentGroups);
    clickNew();
    click(frame(), "mnuToolsSearch");

    open(ViewMonth);
    expectPopup("&Wizard");
    clickNew();
    click(frame(), "mnuToolsSearch");

    open(ViewStaff);
    setPreference("NewBooking", "3");
    clickNew();
    click(frame(), "mnuToolsSearch");

    ASSERT_EQ(calls.opened.size(), 3);
    EXPECT_EQ(calls.opened[0].kind, KindGroup);
    EXPECT_EQ(calls.opened[1].kind, KindBookingWizard);
    EXPECT_TRUE(calls.opened[2].immediatePickup);
    EXPECT_THAT(calls.searches, ElementsAre(SearchArea::Groups, SearchArea::Bookings, std::nullopt));
}

TEST_F(MainFrame, LogOffAsksEachWindowOnceAndStopsAtARefusal) {
    auto& stubborn = openBooking(1);
    stubborn.refusesToClose = true;
    openBooking(2);
    showBookingCalendars();

    expectMessage("Could not log off.  Please resolve any issues with open Media Scheduling windows.\n\n"
                  "Quorvel Media Scheduling\nA Record");
    click(frame(), "mnuFileLogoff");
    EXPECT_EQ(stubborn.closeQuestions, 1);
    EXPECT_EQ(frame().currentView(), ViewRooms);

    stubborn.refusesToClose = false;
    const QPointer<View> previous = &open(ViewDay);
    changeOperator("viewer");
    EXPECT_EQ(Form::loaded().size(), 1);
    EXPECT_TRUE(previous.isNull());
}

TEST_F(MainFrame, TheCloseBoxWarnsAndSparesUnsavedWindows) {
    setPreference("WarnOnClose", "1");
    const QString warning = "You are about to close the Media Scheduling module.";
    auto& unsaved = openBooking(1);
    unsaved.refusesToClose = true;

    expectMessage(warning, Answer::Cancel);
    EXPECT_FALSE(endsProgram([&] { clickCloseBox(frame()); }));
    EXPECT_EQ(unsaved.closeQuestions, 0);

    expectMessage(warning, Answer::Ok);
    expectMessage(containing("Unable to quit application.  Please"));
    EXPECT_FALSE(endsProgram([&] { clickCloseBox(frame()); }));

    unsaved.refusesToClose = false;
    expectMessage(warning, Answer::Ok);
    EXPECT_TRUE(endsProgram([&] { clickCloseBox(frame()); }));
    EXPECT_EQ(preferenceSettings().number("LastView"), ViewRooms);
}

TEST_F(MainFrame, OptionsTakeEffectWhenTheDialogCloses) {
    auto& day = open<ListView>(ViewDay);
    click(frame(), "mnuViewMergeCells");
    EXPECT_TRUE(day.fa.mergeCells());

    gWiring.showOptions = [] {
        storePreference("Position", "1");
        storePreference("Color5B", "255");
        setPreference("MergeCells", "1");
    };
    click(frame(), "mnuToolsOptions");
    runPending();
    EXPECT_TRUE(day.fa.mergeCells() && item("mnuViewMergeCells").isChecked());
    EXPECT_EQ(day.refreshes, 1);
    EXPECT_EQ(day.fa.emptyAreaColor(), QColor(Qt::red));
    EXPECT_GT(listBar().x(), frame().width() / 2);

    setPreference("Position", "2");
    EXPECT_FALSE(listBar().isVisible());
}

TEST_F(MainFrame, PrintsFollowWhatTheViewOffers) {
    auto& day = open<ListView>(ViewDay);
    day.offerPrints({true, true, true});
    click(frame(), "mnuFilePrintDetail");
    EXPECT_TRUE(calls.printed.isEmpty());

    day.fa.setCurrentRow(2);
    for (const char* name : {"mnuFilePrintDetail", "mnuFilePrintDetailAll", "mnuFilePrintListing"})
        click(frame(), name);
    EXPECT_THAT(calls.printed, ElementsAre(testing::Field(&Opening::id, 1), testing::Field(&Opening::id, 2),
                                           testing::Field(&Opening::id, 1)));
    EXPECT_EQ(day.listings, 1);

    auto& schedule = open<ListView>(ViewRoomSchedules);
    EXPECT_FALSE(item("mnuFilePrintListing").isEnabled());
    schedule.offerPrints({true, true, true});
    click(frame(), "mnuFilePrintDetailAll");
    EXPECT_EQ(calls.printed.size(), 3);
    EXPECT_FALSE(isWaiting());
}

TEST_F(MainFrame, RequesterNotesAreForTheChargeViewsCurrentBooking) {
    const auto offered = [&] {
        find<Menu>(frame(), "mnuView").onOpen.raise();
        return item("mnuViewPatronNotes").isEnabled();
    };
    open<ListView>(ViewDay).requester = {7, "Chen"};
    EXPECT_FALSE(offered());
    auto& charge = open<ListView>(ViewCharge);
    charge.requester = {0, "Administrative"};
    EXPECT_FALSE(offered());
    charge.requester = {7, "Chen"};
    EXPECT_TRUE(offered());
    click(frame(), "mnuViewPatronNotes");
    EXPECT_THAT(calls.patronNotes, ElementsAre(std::pair(7, QString("Chen"))));

    logInWith({"BKCHA"});
    open<ListView>(ViewCharge).requester = {7, "Chen"};
    EXPECT_FALSE(offered());
}

TEST_F(MainFrame, TheMonitorRefreshesWhenDueButNeverAPickList) {
    auto& timer = find<Timer>(frame(), "tmrDaemon");
    const auto& slips = open<ListView>(ViewPickupSlips);
    EXPECT_TRUE(timer.isActive());
    timer.tick();
    EXPECT_EQ(slips.refreshes, 0);

    gDaemonDueTick = tickCount() - 1;
    timer.tick();
    timer.tick();
    EXPECT_EQ(slips.refreshes, 1);
    click(frame(), "mnuFileGetRequests");
    EXPECT_EQ(slips.refreshes, 2);
    EXPECT_EQ(find<StatusBar>(frame(), "StatusBar1").text(1), "Media Center");

    const auto& pickList = open<ListView>(ViewItemPickList);
    click(frame(), "mnuFileGetRequests");
    EXPECT_EQ(pickList.refreshes + slips.refreshes, 2);

    open(ViewStaff);
    EXPECT_FALSE(timer.isActive());
}

} // namespace
