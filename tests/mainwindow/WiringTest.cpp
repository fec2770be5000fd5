#include "core/Wiring.h"

#include "booking/Pickers.h"
#include "core/RecordOpener.h"
#include "core/RecordWindow.h"
#include "mainwindow/ViewTable.h"
#include "search/frmFind.h"
#include "support/media/ProgramTest.h"

#include <typeinfo>

namespace {

using MediaWiring = ProgramTest;

// A view that nobody wired is a bare View: an empty pane in the frame.
TEST_F(MediaWiring, EveryViewOfTheTableIsARealView) {
    start();
    for (const ViewEntry& entry : viewTable()) {
        SCOPED_TRACE(entry.caption);
        const View& view = open(entry.number);
        EXPECT_NE(typeid(view), typeid(View));
        EXPECT_TRUE(view.isVisible());
    }
}

TEST_F(MediaWiring, EveryKindOfRecordOpensItsOwnWindow) {
    start();
    const std::pair<RecordKind, const char*> kinds[] = {
        {KindEquipment, "frmEquipment"},     {KindGroup, "frmGroup"},     {KindRoom, "frmRoom"},
        {KindMaintenance, "frmMaintenance"}, {KindBooking, "frmBooking"}, {KindBookingWizard, "frmBookWiz"},
    };
    for (const auto& [kind, name] : kinds) {
        SCOPED_TRACE(name);
        RecordWindow* window = OpenEntityWindow(kind, kNewRecord);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->objectName(), name);
        EXPECT_TRUE(window->isVisible());
        window->unload();
    }
}

TEST_F(MediaWiring, NothingThatTheCoreCallsOnIsLeftEmpty) {
    const std::pair<const char*, bool> entries[] = {
        {"showSearch", bool(gWiring.showSearch)},
        {"closeSearch", bool(gWiring.closeSearch)},
        {"showOptions", bool(gWiring.showOptions)},
        {"showPatronCounters", bool(gWiring.showPatronCounters)},
        {"showPatronNotes", bool(gWiring.showPatronNotes)},
        {"assignedNumbers", bool(gWiring.assignedNumbers)},
        {"bookingCalendars", bool(gWiring.bookingCalendars)},
        {"browse", bool(gPickers.browse)},
        {"patron", bool(gPickers.patron)},
        {"room", bool(gPickers.room)},
        {"times", bool(gPickers.times)},
    };
    for (const auto& [entry, isWired] : entries)
        EXPECT_TRUE(isWired) << entry;

    start();
    showSearchWindow(SearchArea::Rooms);
    EXPECT_TRUE(loadedWindow<frmFind>().isVisible());
    gWiring.closeSearch();
    EXPECT_EQ(Form::findLoaded<frmFind>(), nullptr);
    for (const auto& pick : {gPickers.patron, gPickers.room}) {
        expectDialog("frmFind", [](QWidget& picker) { click(picker, "cmdClose"); });
        EXPECT_EQ(pick(), std::nullopt);
    }
}

} // namespace
