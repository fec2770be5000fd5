// Media at a desk whose server is far away, behind a line that holds every piece back 10 ms each way,
// beside the same desk on loopback: a step's reads go ahead of its questions, and the clerk is asked
// the same questions in the same order and words either way.

#include "Soundness.h"
#include "bookingwindows/frmBookWiz.h"
#include "bookingwindows/frmBooking.h"
#include "clientlib/SignOnAgainDialog.h"
#include "clientlib/remote/RemoteTransport.h"
#include "support/library/ServedLibrary.h"
#include "support/media/ProgramTest.h"
#include "support/wire/DelayingRelay.h"

namespace {

using namespace std::chrono_literals;

class DelayedLine : public ProgramTest, public testing::WithParamInterface<std::chrono::milliseconds> {
protected:
    DelayedLine() {
        remote.setSignOnAgain(&SignOnAgainDialog::Show);
        gRequest.setTransport({std::shared_ptr<void>(), &remote});
    }
    ~DelayedLine() override { expectSound(library.db()); }

    quint16 port() {
        if (GetParam() == 0ms)
            return served.port();
        relay.emplace(served.port(), GetParam());
        return relay->port();
    }

    ServedLibrary served{(library.clearBookings(), library.path())};
    std::optional<DelayingRelay> relay;
    RemoteTransport remote{{.host = served.host(), .port = port(), .certificate = served.certificate()}};
};

TEST_P(DelayedLine, ASaveAsksEachQuestionOfItsChecksInTurn) {
    start();
    click(frame(), "mnuFileNewPickup");
    auto& window = dynamic_cast<frmBooking&>(*Form::loaded().last());
    scan(window.requesterPage.txtRequester, "21001");
    const QDate day = libraryToday().addDays(1);
    type(window.schedulePage.fpdNeedDate, shortDate(day));
    type(window.schedulePage.fpdFinishDate, shortDate(day));
    click(*window.menus.mnuViewTab[frmBooking::TabMedia]);
    scan(window, "31001");
    // Meanwhile the library forbids handing films over and lets no booking have one.
    library.db().run("UPDATE item_settings SET can_deliver = 0, can_pickup = 0");
    library.db().run("UPDATE patron_group_rule SET limits_items = 1, max_items = 0");

    // The checks went ahead together, and still each question comes as its check's turn comes.
    for (const char* question : {"Media of type DVD cannot be picked up.",
                                 "Requester is not authorized to book items of media type DVD.",
                                 "Media item count has exceeded requester's authorized limit of 0."})
        expectDialog("frmOverride", [question](QWidget& override) {
            EXPECT_EQ(textOf(override, "lblMessage"), question);
            click(override, "cmdOverride");
        });
    click(window.menus.mnuFileSave);
    ASSERT_NE(window.state.BookingId, 0);
    EXPECT_EQ(library.db().one<int>("SELECT count(*) FROM booking"), 1);
}

TEST_P(DelayedLine, TheWizardAsksEachQuestionOfAPagesChecksInTurn) {
    start();
    click(frame(), "mnuFileNewBookingWiz");
    auto& wizard = dynamic_cast<frmBookWiz&>(*Form::loaded().last());
    scan(wizard, "21001");
    wizard.roomPage.optPickUp.setChecked(true);
    click(wizard.cmdNext);
    const QDate day = libraryToday().addDays(1);
    type(wizard.schedulePage.fpdNeedDate, shortDate(day));
    type(wizard.schedulePage.fpdFinishDate, shortDate(day));
    click(wizard.cmdNext);
    scan(wizard, "31001");
    // Meanwhile the library forbids handing films and equipment over, and lets no booking have either.
    library.db().run("UPDATE item_settings SET can_pickup = 0");
    library.db().run("UPDATE equipment_settings SET can_pickup = 0");
    library.db().run("UPDATE patron_group_rule SET limits_items = 1, max_items = 0, limits_equipment = 1, "
                     "max_equipment = 0");

    // Each page's checks went ahead together, and still each question comes as its check's turn comes.
    const auto leavePage = [&](frmBookWiz::Page page, std::initializer_list<const char*> questions) {
        SCOPED_TRACE(page);
        ASSERT_EQ(wizard.page(), page);
        for (const char* question : questions)
            expectDialog("frmOverride", [question](QWidget& override) {
                EXPECT_EQ(textOf(override, "lblMessage"), question);
                click(override, "cmdOverride");
            });
        click(wizard.cmdNext);
        verifyModals();
    };
    leavePage(frmBookWiz::PageMedia, {});
    leavePage(frmBookWiz::PageRoom, {"Media of type DVD cannot be picked up."});
    scan(wizard.equipmentPage.txtEquipBarcode, "59001");
    leavePage(frmBookWiz::PageEquipment, {"Media of type DVD cannot be picked up.",
                                          "Equipment of type Presentation Kit cannot be picked up."});
    leavePage(frmBookWiz::PageNotes,
              {"Media item count has exceeded requester's authorized limit of 0.",
               "Media equipment count has exceeded requester's authorized limit of 0."});
    EXPECT_FALSE(wizard.isLoaded());
    EXPECT_EQ(library.db().one<QString>("SELECT created_by || ' ' || item_count FROM booking_listing"),
              "admin 1");
}

INSTANTIATE_TEST_SUITE_P(Line, DelayedLine, testing::Values(0ms, 10ms),
                         [](const testing::TestParamInfo<std::chrono::milliseconds>& line) {
                             return line.param == 0ms ? std::string("Direct")
                                                      : "Delayed" + std::to_string(line.param.count()) + "ms";
                         });

} // namespace
