#include "support/media/StandIns.h"

#include "core/View.h"
#include "core/WaitState.h"
#include "platform/Application.h"
#include "platform/Layout.h"
#include "support/Operator.h"

RecordingMainWindow::RecordingMainWindow() : Form("frmMain") {
    Column{Grow(views)}.attachTo(this);
    setStartSize({1140, 600});
    setTitleButtons(TitleButton::Minimize | TitleButton::Close); // as the frame's
}

RecordingMainWindow::~RecordingMainWindow() {
    views.clear();
}

void RecordingMainWindow::Abort() {
    endProgram();
}

void RecordingMainWindow::showView(ViewNumber number) {
    if (!isVisible())
        showWindow(*this);
    const WaitAll wait;
    View& view = views.bringForward(number);
    view.shown();
    view.focusInput();
}

void StandInRecordWindow::loadEvent() {
    if (!opening().forPrinting)
        m_calls.opened << opening();
}

bool StandInRecordWindow::mayClose() {
    ++closeQuestions;
    return !refusesToClose;
}

void wireStandIns(Calls& calls) {
    for (const RecordKind kind :
         {KindEquipment, KindGroup, KindRoom, KindMaintenance, KindBooking, KindBookingWizard})
        gWiring.recordWindows[kind] = [&]() -> RecordWindow& {
            return Form::create<StandInRecordWindow>(calls);
        };
    gWiring.bookingCalendars = [&]() -> Form& {
        ++calls.calendars;
        return Form::create<Form>("frmSched", "Booking Calendars");
    };
    gWiring.showSearch = [&](std::optional<SearchArea> area) { calls.searches << area; };
    gWiring.showOptions = [&] { ++calls.options; };
    gWiring.showPatronCounters = [&](int patronId) { calls.patronCounters << patronId; };
    gWiring.showPatronNotes = [&](int patronId, const QString& name) {
        calls.patronNotes.append({patronId, name});
    };
}
