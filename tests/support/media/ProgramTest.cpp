#include "support/media/ProgramTest.h"

#include "core/Startup.h"
#include "core/frmLocation.h"
#include "mainwindow/ViewTable.h"
#include "media/MediaWiring.h"
#include "platform/WaitGate.h"

ProgramTest::ProgramTest() {
    wireMedia();
}

ProgramTest::~ProgramTest() {
    Form::deleteCreated();
}

bool ProgramTest::launch(const QStringList& arguments) {
    m_frame.reset();
    gMode = ModeNone;
    return SubMain(arguments, [this] { m_frame = std::make_unique<frmMain>(); });
}

void ProgramTest::start(const QString& operatorId, const QString& desk) {
    expectLogIn(operatorId, desk);
    if (!launch())
        throw std::runtime_error("Media did not start");
    runPending();
}

void ProgramTest::kill() {
    const HandlerSilence silence;
    Form::deleteCreated();
    m_frame.reset();
    endWait();
}

void ProgramTest::changeOperator(const QString& operatorId, const QString& desk) {
    expectLogIn(operatorId, desk);
    click(frame(), "mnuFileLogoff");
}

void ProgramTest::expectSignOn(const QString& operatorId) {
    expectDialog("frmLogin", [operatorId](QWidget& dialog) {
        type(find(dialog, "txtLogin"), operatorId);
        type(find(dialog, "txtPassword"), kSamplePassword);
        click(dialog, "cmdOK");
    });
}

void ProgramTest::expectLogIn(const QString& operatorId, const QString& desk) {
    expectSignOn(operatorId);
    if (library.signOn(operatorId, {}).ok("RLL", {{"OI", operatorId}}).rows("LNA").size() < 2)
        return;
    expectDialog<frmLocation>([desk](frmLocation& dialog) {
        auto& desks = find<Grid>(dialog, "faLocations");
        desks.setCurrentRow(desks.findRow(0, desk));
        click(dialog, "cmdOK");
    });
}

frmBooking& ProgramTest::newPickUp(const QString& film, int daysFromToday) {
    click(frame(), "mnuFileNewPickup");
    auto& window = dynamic_cast<frmBooking&>(*Form::loaded().last());
    scan(window.requesterPage.txtRequester, "21001");
    const QString day = shortDate(libraryToday().addDays(daysFromToday));
    type(window.schedulePage.fpdNeedDate, day);
    type(window.schedulePage.fpdFinishDate, day);
    click(*window.menus.mnuViewTab[frmBooking::TabMedia]);
    scan(window, film);
    return window;
}

void ProgramTest::chooseView(ViewNumber number) {
    const ViewEntry& entry = viewEntry(number);
    if (gMode != entry.mode())
        click(frame(), entry.mode() == ModeDaemon ? "mnuModeDaemon" : "mnuModeStandard");
    click(frame(), entry.menuItem);
}
