// Media at a desk whose library server is a process of its own, which the test stops and lets go on,
// or kills and starts again after a line lost the answer to a save: the clerk sees the wait, the
// windows paint and take no input, and the save is stored once.

#include "Soundness.h"
#include "bookingwindows/frmBooking.h"
#include "clientlib/PasswordEncoder.h"
#include "clientlib/SignOnAgainDialog.h"
#include "clientlib/remote/RemoteTransport.h"
#include "common/Startup.h"
#include "core/RecordOpener.h"
#include "core/frmLocation.h"
#include "platform/EventWatcher.h"
#include "platform/ServerWait.h"
#include "platform/Timer.h"
#include "protocol/InventoryCodes.h"
#include "rooms/frmMaintenance.h"
#include "support/CuttingProxy.h"
#include "support/library/ServedLibrary.h"
#include "support/media/ProgramTest.h"
#include "support/media/SystemError.h"

#include <QApplication>
#include <QElapsedTimer>

#include <csignal>

namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::StartsWith;

QWidget* shownWait() {
    return shownWindow("frmServerWait");
}

class DistantDesk : public ProgramTest {
protected:
    explicit DistantDesk(ServedLibrary::Wire wire = ServedLibrary::Wire::Tls) : m_wire(wire) {
        reachThrough(remote);
    }

    /// Lets the desk reach its server through `transport`, with the desk's own wait and the test as
    /// the clerk at each look for the answer, opened while the program starts as its `main` has it.
    void reachThrough(RemoteTransport& transport) {
        transport.setSignOnAgain(&SignOnAgainDialog::Show);
        transport.setWait([this](const QString& where, const RemoteTransport::Arrived& arrived) {
            return waitForServer(where, [&](std::chrono::milliseconds within) {
                if (meanwhile)
                    meanwhile();
                return arrived(within);
            });
        });
        gRequest.setTransport(openedWhileStarting({std::shared_ptr<void>(), &transport}));
    }

    ~DistantDesk() override {
        goOn();
        expectSound(library.db());
    }

    void pause() { ::kill(static_cast<pid_t>(served.processId()), SIGSTOP); }
    /// The clerk stops every wait as soon as it shows.
    void stopEachWait() {
        meanwhile = [] {
            if (QWidget* wait = shownWait())
                click(*wait, "cmdStop");
        };
    }
    void goOn() { ::kill(static_cast<pid_t>(served.processId()), SIGCONT); }

    QStringList bookings() {
        return library.db().all<QString>("SELECT created_by || ' ' || item_count FROM booking_listing");
    }

    ServedLibrary::Wire m_wire;
    ServedLibrary served{(library.clearBookings(), library.path()), m_wire};
    RemoteTransport remote{
        {.host = served.host(), .port = served.port(), .certificate = served.certificate()}};
    /// What the clerk does while the desk waits.
    std::function<void()> meanwhile;
};

TEST_F(DistantDesk, ASaveThatMeetsAStoppedServerWaitsInSightAndIsStoredOnceWhenTheServerGoesOn) {
    start();
    frmBooking& window = newPickUp();
    const int tab = window.tabBooking.index();
    int paints = 0;
    const EventWatcher paintsOfWindow(window, nullptr, [&](QObject&, QEvent& event) {
        paints += event.type() == QEvent::Paint;
        return false;
    });
    // The schedule monitor's round stands for every timer of the program.
    Timer round(10ms);
    int rounds = 0;
    round.onTick([&] { ++rounds; });
    round.setEnabled(true);

    QElapsedTimer sinceSave;
    std::optional<qint64> shownAfter;
    int paintsWhenShown = 0;
    meanwhile = [&] {
        QWidget* wait = shownWait();
        if (wait && !shownAfter) {
            shownAfter = sinceSave.elapsed();
            EXPECT_EQ(textOf(*wait, "lblWaiting"),
                      "Waiting for the library server at " + served.where() + " to answer.");
            press(window, Qt::Key_5, Qt::ControlModifier);
            press(window, Qt::Key_S, Qt::ControlModifier);
            paintsWhenShown = paints;
            window.update();
        }
        if (shownAfter && sinceSave.elapsed() > *shownAfter + 1000) {
            EXPECT_EQ(rounds, 0);
            goOn();
        }
    };
    pause();
    sinceSave.start();
    press(window, Qt::Key_S, Qt::ControlModifier);
    meanwhile = {};

    ASSERT_TRUE(shownAfter);
    EXPECT_LT(*shownAfter, 500);
    EXPECT_GT(paints, paintsWhenShown);
    EXPECT_EQ(window.tabBooking.index(), tab);
    EXPECT_EQ(shownWait(), nullptr);
    EXPECT_THAT(bookings(), ElementsAre("admin 1"));
    EXPECT_THAT(window.windowTitle().toStdString(), StartsWith("Booking - Confirmation Number:  "));
    EXPECT_TRUE(QTest::qWaitFor([&] { return rounds > 0; }));
}

TEST_F(DistantDesk, AClerkWhoStopsWaitingIsToldWhichServerDidNotAnswerAndKeepsTheEdits) {
    start();
    frmBooking& window = newPickUp();
    stopEachWait();
    // The save's first check only reads: the clerk is told that nothing was changed.
    expectDialog("frmError", [this](QWidget& error) {
        EXPECT_EQ(textOf(error, "lblErrorMessage"),
                  "The library server did not answer, so nothing was changed.");
        EXPECT_EQ(textOf(error, "lblModule"), "VALIAVL");
        click(error, "cmdDetailsExpand");
        EXPECT_EQ(textOf(error, "lblReturnCode"), "None: the library server did not answer.");
        EXPECT_THAT(
            textOf(error, "lblProblem").toStdString(),
            StartsWith(
                ("The library server at " + served.where() + " did not answer within ").toStdString()));
        click(error, "cmdOKCompress");
    });
    pause();
    press(window, Qt::Key_S, Qt::ControlModifier);
    meanwhile = {};
    goOn();
    EXPECT_EQ(window.mediaPage.faMedia.rowCount(), 1);
    EXPECT_TRUE(window.isLoaded());

    // Saved again once the server goes on, it is one booking, whether the first save ran or not.
    press(window, Qt::Key_S, Qt::ControlModifier);
    EXPECT_THAT(bookings(), ElementsAre("admin 1"));
}

TEST_F(DistantDesk, AClerkWhoDoesNotSignOnAgainAfterARestartIsToldSo) {
    start();
    frmBooking& window = newPickUp();
    stopEachWait();
    expectDialog("frmError", [](QWidget& error) { click(error, "cmdOKCompress"); });
    pause();
    press(window, Qt::Key_S, Qt::ControlModifier);
    meanwhile = {};
    served.kill();
    served.start();

    // The save's first request finds that nobody is signed on: the clerk is told, and then asked for
    // the password.
    expectDialog("frmError", [this](QWidget& error) {
        EXPECT_EQ(textOf(error, "lblErrorMessage"),
                  "Nothing was sent to the library server at " + served.where() +
                      ", so nothing was changed: it has restarted, and nobody has signed on to it again. "
                      "Sign on again, and then do it again.");
        click(error, "cmdDetailsExpand");
        EXPECT_EQ(textOf(error, "lblReturnCode"), "None: nothing was sent.");
        EXPECT_EQ(textOf(error, "lblProblem"), "") << "said once";
        click(error, "cmdOKCompress");
    });
    expectDialog("frmSignOnAgain", [](QWidget& dialog) { press(dialog, Qt::Key_Escape); });
    press(window, Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(awaitModals());

    // The next save offers it again; signed on, the save made again is stored.
    expectDialog("frmError", [](QWidget& error) { click(error, "cmdOKCompress"); });
    expectDialog("frmSignOnAgain", [](QWidget& dialog) { scan(dialog, kSamplePassword); });
    press(window, Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(awaitModals());
    EXPECT_TRUE(bookings().isEmpty());
    press(window, Qt::Key_S, Qt::ControlModifier);
    EXPECT_THAT(bookings(), ElementsAre("admin 1"));
    EXPECT_THAT(window.windowTitle().toStdString(), StartsWith("Booking - Confirmation Number:  "));
}

TEST_F(DistantDesk, AWriteThatNeverWentOutAfterARestartIsToldSoAndHoldsNothingBack) {
    const int id = library.booking({.items = {"31001"}});
    start();
    auto& window = dynamic_cast<frmBooking&>(*OpenEntityWindow(KindBooking, id));
    served.kill();
    served.start();

    // The charge is the first request on the new connection, whose greeting finds the session gone:
    // it never left the desk, so it changed nothing, whoever may ask later.
    expectDialog("frmError", [](QWidget& error) {
        EXPECT_THAT(textOf(error, "lblErrorMessage").toStdString(),
                    StartsWith("Nothing was sent to the library server at "));
        EXPECT_EQ(textOf(error, "lblModule"), "CBK");
        click(error, "cmdOKCompress");
    });
    expectDialog("frmSignOnAgain", [](QWidget& dialog) { press(dialog, Qt::Key_Escape); });
    click(window.menus.mnuBookingCharge);
    EXPECT_EQ(gRequest.lastUnanswered(), 0U);
    ASSERT_TRUE(awaitModals());
    EXPECT_EQ(library.status(id), BookingStatus::Open);

    // Signed on again at the next charge, the charge made again goes out at once: nothing waits to be
    // settled.
    expectDialog("frmError", [](QWidget& error) { click(error, "cmdOKCompress"); });
    expectDialog("frmSignOnAgain", [](QWidget& dialog) { scan(dialog, kSamplePassword); });
    click(window.menus.mnuBookingCharge);
    ASSERT_TRUE(awaitModals());
    EXPECT_EQ(library.status(id), BookingStatus::Open);
    click(window.menus.mnuBookingCharge);
    EXPECT_EQ(library.status(id), BookingStatus::Charged);
    EXPECT_TRUE(window.windowTitle().endsWith("  <Charged>"));
}

/// The same desk, reaching its server through a line that can lose the answer to a save. The wire is
/// not encrypted, so that the line knows that answer by its fields.
class DistantDeskOnALine : public DistantDesk {
protected:
    DistantDeskOnALine() : DistantDesk(ServedLibrary::Wire::Plain) { reachThrough(onLine); }

    /// The server stores the save, its answer is lost, and the server dies and comes back.
    void loseTheSaveAndRestart() {
        line.loseAnswerHolding("CNUM");
        line.refuseConnections(true);
        restart = [this] {
            served.kill();
            served.start();
            line.refuseConnections(false);
        };
    }

    /// What `save` sends is stored and its answer lost, and with the line down the clerk stops waiting
    /// and closes the System Error. The line stays down.
    void loseTheAnswerAndStopWaiting(const QByteArray& answerField, const std::function<void()>& save) {
        line.loseAnswerHolding(answerField);
        line.refuseConnections(true);
        // The clerk stops only once the answer is lost: on a busy computer the wait shows before the
        // server has run the write, and a stop then would leave it undone.
        meanwhile = [this, cutsBefore = line.cuts()] {
            if (QWidget* wait = shownWait(); wait && line.cuts() > cutsBefore)
                click(*wait, "cmdStop");
        };
        expectDialog("frmError", [](QWidget& error) { click(error, "cmdOKCompress"); });
        save();
        meanwhile = {};
    }

    void signOnAgain() {
        expectDialog("frmSignOnAgain", [](QWidget& dialog) { scan(dialog, kSamplePassword); });
    }

    CuttingProxy line{served.host(), served.port()};
    RemoteTransport onLine{[this] {
        ServerAddress address{.plain = true};
        readHostAndPort(line.where(), address);
        return address;
    }()};
    std::function<void()> restart;
};

TEST_F(DistantDeskOnALine, ASaveStoredBeforeTheServerDiedBecomesTheBookingOnceItIsBack) {
    start();
    frmBooking& window = newPickUp();
    loseTheSaveAndRestart();
    meanwhile = [&] {
        if (shownWait() && restart)
            std::exchange(restart, {})();
    };
    // The save went out before the server lost the session, so it may have run: it is never sent
    // again, but asked after once the clerk has signed on again.
    expectDialog("frmError", [](QWidget& error) {
        EXPECT_THAT(textOf(error, "lblErrorMessage").toStdString(),
                    testing::HasSubstr("may have been done all the same"));
        click(error, "cmdOKCompress");
    });
    signOnAgain();
    expectMessage(containing(" was saved."));
    press(window, Qt::Key_S, Qt::ControlModifier);
    meanwhile = {};
    ASSERT_TRUE(awaitModals());
    awaitSettlements();

    EXPECT_THAT(bookings(), ElementsAre("admin 1"));
    const QString number = library.db().one<QString>("SELECT confirmation_number FROM booking");
    EXPECT_EQ(window.windowTitle(), "Booking - Confirmation Number:  " + number);
}

TEST_F(DistantDeskOnALine, OnlyTheOperatorWhoMadeALostSaveLearnsWhatBecameOfItAfterSigningOnAgain) {
    start();
    const auto loseASaveAndClose = [this](const QString& film) {
        frmBooking& window = newPickUp(film);
        loseTheAnswerAndStopWaiting("CNUM", [&] { press(window, Qt::Key_S, Qt::ControlModifier); });
        expectMessage(containing("Changes will be lost!"), Answer::No);
        click(window.menus.mnuFileClose);
        line.refuseConnections(false);
    };
    // The first request once the line is back is the next operator's sign-on.
    loseASaveAndClose("31001");
    changeOperator("viewer");
    EXPECT_EQ(find<Action>(frame(), "mnuFileLogoff").text(), "Log &Off viewer");
    EXPECT_THAT(bookings(), ElementsAre("admin 1"));

    // The same operator back at the desk is told once signed on, and goes on.
    changeOperator("admin");
    loseASaveAndClose("31002");
    expectDialog("frmLogin", [](QWidget& dialog) {
        type(find(dialog, "txtLogin"), "admin");
        type(find(dialog, "txtPassword"), kSamplePassword);
        click(dialog, "cmdOK");
    });
    expectDialog<frmLocation>([](frmLocation& dialog) {
        auto& desks = find<Grid>(dialog, "faLocations");
        desks.setCurrentRow(desks.findRow(0, "Media Center"));
        click(dialog, "cmdOK");
    });
    expectMessage(containing(" was saved."));
    click(frame(), "mnuFileLogoff");
    awaitSettlements();
    EXPECT_EQ(find<Action>(frame(), "mnuFileLogoff").text(), "Log &Off admin");
    EXPECT_THAT(bookings(), ElementsAre("admin 1", "admin 1"));
}

/// The desk goes on connecting and asking while the clerk reads that a save may have been done: once the
/// box is answered, what became of the save comes at once, or the sign-on again where the server
/// restarted meanwhile.
TEST_F(DistantDeskOnALine, WhileTheClerkReadsThatASaveMayHaveBeenDoneTheDeskAsksAndTellsOnOk) {
    for (const bool restarts : {false, true}) {
        SCOPED_TRACE(restarts ? "the server restarted" : "the line came back");
        start();
        frmBooking& window = newPickUp();
        line.loseAnswerHolding("CNUM");
        line.refuseConnections(true);
        stopEachWait();
        QElapsedTimer sinceOk;
        expectDialog("frmError", [&](QWidget& error) {
            if (restarts) {
                served.kill();
                served.start();
            }
            line.refuseConnections(false);
            // The box is left open; the server is back meanwhile.
            QTest::qWait(5000);
            sinceOk.start();
            click(error, "cmdOKCompress");
        });
        std::optional<qint64> signOnAfter;
        if (restarts)
            expectDialog("frmSignOnAgain", [&](QWidget& dialog) {
                signOnAfter = sinceOk.elapsed();
                scan(dialog, kSamplePassword);
            });
        expectMessage(containing(" was saved."));
        press(window, Qt::Key_S, Qt::ControlModifier);
        meanwhile = {};
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return window.windowTitle().startsWith("Booking - Confirmation Number:"); }, 5000));
        EXPECT_LT(signOnAfter.value_or(sinceOk.elapsed()), 500) << "after OK";
        EXPECT_THAT(bookings(), ElementsAre("admin 1"));
        verifyModals();
        kill();
        library.clearBookings();
    }
}

TEST_F(DistantDeskOnALine, AClerkWhoCancelsTheSignOnAgainIsOfferedItByTheNextSave) {
    start();
    frmBooking& window = newPickUp();
    loseTheAnswerAndStopWaiting("CNUM", [&] { press(window, Qt::Key_S, Qt::ControlModifier); });
    served.kill();
    served.start();
    line.refuseConnections(false);

    // The desk finds by itself that the server has lost the session, and the clerk cancels.
    expectDialog("frmSignOnAgain", [](QWidget& dialog) { press(dialog, Qt::Key_Escape); });
    ASSERT_TRUE(awaitModals(10'000));

    // Save, held for want of a sign-on, offers it again once the clerk has read why; then the clerk
    // hears what became of the first save.
    expectMessage(containing("This change was not sent: the library server at "));
    expectDialog("frmSignOnAgain", [](QWidget& dialog) { scan(dialog, kSamplePassword); });
    expectMessage(containing(" was saved."));
    press(window, Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(awaitModals());
    awaitSettlements();
    EXPECT_THAT(bookings(), ElementsAre("admin 1"));
    EXPECT_THAT(window.windowTitle().toStdString(), StartsWith("Booking - Confirmation Number:  "));
}

TEST_F(DistantDeskOnALine, ASaveSentAgainAfterItsRecordHasGoneIsToldWhatTheServerAnswered) {
    start();
    frmBooking& window = newPickUp();
    line.loseAnswerHolding("CNUM");
    line.refuseConnections(true);
    // The clerk waits on, as through a computer that sleeps for days, while another desk's first write
    // clears what has outlived the server's horizon.
    meanwhile = [&] {
        if (bookings().isEmpty() || !std::exchange(restart, {}))
            return;
        library.db().runScript("UPDATE answered_request SET answered_at = '2000-01-01 00:00:00'");
        RemoteTransport other({.host = served.host(), .port = served.port(), .plain = true});
        ASSERT_EQ(other.open(), std::nullopt);
        ASSERT_EQ(
            other.send("LOGIN", {{"OI", "admin"}, {"PW", PasswordEncoder::Encode(kSamplePassword)}}).status,
            Status::Ok);
        ASSERT_EQ(other.send("SLL", {{"LOC", library.location("MEDIA")}}).status, Status::Ok);
        ASSERT_EQ(other
                      .send("NEWEGBAR", {{"EID", library.equipment("PROJ-02")},
                                         {"BNO", "40019"},
                                         {"BSI", BarcodeStatus::Inactive}})
                      .status,
                  Status::Ok);
        line.refuseConnections(false);
    };
    restart = [] {};
    expectDialog("frmError", [](QWidget& error) {
        EXPECT_THAT(
            textOf(error, "lblErrorMessage").toStdString(),
            StartsWith("The library server answered that it had the new booking before, when its answer "
                       "was lost, and no longer keeps what became of it, so it may have been done."));
        click(error, "cmdOKCompress");
    });
    press(window, Qt::Key_S, Qt::ControlModifier);
    meanwhile = {};
    awaitSettlements();
    EXPECT_THAT(bookings(), ElementsAre("admin 1"));
}

TEST_F(DistantDeskOnALine, AWriteOfAnInventoryWindowWhoseAnswerWasLostIsNotDoneAgainBySavingAgain) {
    start();
    expectInput(containing("Enter an Equipment"), "50102");
    click(frame(), "mnuFileNewInvMaint");
    auto& maintenance = dynamic_cast<frmMaintenance&>(*Form::loaded().last());
    const auto records = [this] {
        return library.db().one<int>("SELECT count(*) FROM maintenance m JOIN equipment e ON "
                                     "e.id = m.equipment_id WHERE e.number = (SELECT number FROM "
                                     "equipment_listing WHERE barcode = '50102')");
    };
    const int before = records();
    loseTheAnswerAndStopWaiting("MID", [&] { click(maintenance.mnuFileSave); });
    line.refuseConnections(false);
    EXPECT_EQ(records(), before + 1);

    // Once the line is back, the desk learns by itself that the record was stored, and stores it no
    // second time: the window becomes the stored record, and the next save changes it.
    expectMessage(containing(" was saved."));
    ASSERT_TRUE(awaitModals());
    EXPECT_EQ(records(), before + 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return maintenance.record().state == ShownRecord::Saved; }));
    EXPECT_FALSE(maintenance.windowTitle().contains("(New)"));
    click(maintenance.mnuFileSave);
    EXPECT_EQ(records(), before + 1);
}

TEST_F(DistantDeskOnALine, TheDetailsOfASaveThatMayHaveBeenDoneSayItsOutcomeAndHowLongTheClerkWaited) {
    start();
    frmBooking& window = newPickUp();
    line.loseAnswerHolding("CNUM");
    line.refuseConnections(true);
    // The clerk stops once the wait window has shown a second: some 1.3 seconds after the save.
    QElapsedTimer shown;
    meanwhile = [&] {
        if (QWidget* wait = shownWait(); wait && !shown.isValid())
            shown.start();
        else if (wait && shown.elapsed() >= 1000)
            click(*wait, "cmdStop");
    };
    expectDialog("frmError", [this](QWidget& error) {
        EXPECT_EQ(textOf(error, "lblErrorMessage"), mayHaveBeenDone("the new booking"));
        click(error, "cmdDetailsExpand");
        EXPECT_EQ(textOf(error, "lblReturnCode"),
                  "None: the library server did not answer, so whether it was done is not known yet.");
        EXPECT_EQ(textOf(error, "lblProblem"), "The library server at " + line.where() +
                                                   " did not answer within 1 second, and the wait for it "
                                                   "was stopped.");
        click(error, "cmdOKCompress");
    });
    press(window, Qt::Key_S, Qt::ControlModifier);
    meanwhile = {};
    line.refuseConnections(false);
    expectMessage(containing(" was saved."));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return window.windowTitle().startsWith("Booking - Confirmation Number:"); }, 10000));
    EXPECT_THAT(bookings(), ElementsAre("admin 1"));
}

TEST_F(DistantDeskOnALine, AnUpdateWhoseAnswerWasLostIsTakenAndNotMetAsAChangeByAnother) {
    start();
    frmBooking& window = newPickUp();
    press(window, Qt::Key_S, Qt::ControlModifier);
    ASSERT_THAT(bookings(), ElementsAre("admin 1"));
    scan(window, "31002");
    loseTheAnswerAndStopWaiting("CNUM", [&] { press(window, Qt::Key_S, Qt::ControlModifier); });
    line.refuseConnections(false);
    EXPECT_THAT(bookings(), ElementsAre("admin 2"));

    const QString number = library.db().one<QString>("SELECT confirmation_number FROM booking");
    expectMessage("Booking " + number + " was saved.");
    ASSERT_TRUE(awaitModals());
    awaitSettlements();
    EXPECT_THAT(bookings(), ElementsAre("admin 2"));
    // The window holds the stored booking as it now is, so a further edit saves without a conflict.
    scan(window, "31003");
    press(window, Qt::Key_S, Qt::ControlModifier);
    EXPECT_THAT(bookings(), ElementsAre("admin 3"));
}

} // namespace
