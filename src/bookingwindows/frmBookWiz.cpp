#include "bookingwindows/frmBookWiz.h"

#include "booking/LocationChecks.h"
#include "booking/SendWaiting.h"
#include "bookingwindows/BookingSave.h"
#include "bookingwindows/WindowHelp.h"
#include "clientlib/ReadAhead.h"
#include "core/HelpTexts.h"
#include "core/MainWindowServices.h"
#include "platform/Paths.h"

#include <QTimer>

namespace {

constexpr std::array kStepNames{"Requester", "Schedule", "Media", "Room", "Equipment", "Notes"};
constexpr QMargins kStepMargins(12, 9, 22, 9);

QWidget* newLine() {
    auto* line = new QFrame;
    line->setFrameStyle(int{QFrame::HLine} | QFrame::Sunken);
    return line;
}

} // namespace

frmBookWiz::frmBookWiz() : BookingEditor("frmBookWiz", "Booking Wizard") {
    state.WizardBooking = true;
    Column{
        Row{layOutSteps(), Space{4},
            fraTab.add({
                Column{txtRequesterHelp, Space{}, requesterPage},
                Column{txtScheduleHelp, Grow{schedulePage}},
                Column{txtMediaHelp, mediaPage},
                roomPage,
                equipmentPage,
                Column{txtNotesHelp, txtBookingNote},
            })},
        newLine(),
        Buttons{cmdPrevious, cmdNext, Space{}, cmdCancel},
    }
        .attachTo(this);
    setStartSize({960, 500});
    setSizable(false);
    setTitleButtons(TitleButton::Close);
    setHelpContext(*this, HelpBookingWizard);
    schedulePage.fraSingleBooking.setTitle({});
    schedulePage.fraMultiBooking.setTitle({});
    equipmentPage.cmdAddEquipViaBarcode.setText("Add via &Barcode");

    setDefaultButton(cmdNext);
    setCancelButton(cmdCancel);
    cmdNext.onClick(this, &frmBookWiz::goForward);
    cmdPrevious.onClick([this] { showPage(static_cast<Page>(page() - 1)); });
    schedulePage.onAttention([this] { showPage(PageSchedule); });
    schedulePage.fpdNeedDate.onCommit([this] { schedulePage.txtNeedTime.setFocus(); });
    schedulePage.fpdFinishDate.onCommit([this] { schedulePage.txtFinishTime.setFocus(); });
}

LayoutItem frmBookWiz::layOutSteps() {
    QList<LayoutItem> steps;
    for (const char* name : kStepNames) {
        auto* step = new Label(QString("%1   %2").arg(m_steps.size() + 1).arg(name));
        step->setContentsMargins(kStepMargins);
        step->setAutoFillBackground(true);
        m_steps << step;
        steps << step;
    }
    auto* panel = new QFrame;
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setBackgroundRole(QPalette::Base);
    panel->setAutoFillBackground(true);
    Column(steps).spacing(0).attachTo(panel);
    return panel;
}

void frmBookWiz::loadEvent() {
    gHelpIni.Load(programPath("misc/mediahelp.ini"));
    txtRequesterHelp.setText(GetHelpSectionText("Requester"));
    txtScheduleHelp.setText(GetHelpSectionText("Schedule"));
    txtMediaHelp.setText(GetHelpSectionText("Media"));
    txtNotesHelp.setText(GetHelpSectionText("Notes"));
    whileLoading([this] {
        setUpPages();
        roomPage.optRoom.setIndex(static_cast<int>(gPrefBookRoomType));
    });
    showPage(PageRequester);
}

bool frmBookWiz::mayClose() {
    if (!BookingChanged)
        return true;
    showModeless();
    return askYesNo("Booking Wizard in progress!  Cancel this booking?", BoxIcon::Warning);
}

/// The Media and Equipment pages start on a button. A scan there belongs into the page's barcode field.
bool frmBookWiz::previewKey(const QKeyEvent& key) {
    TextEdit* const field = mediaPage.cmdSearchMedia.hasFocus()    ? &mediaPage.txtItemBarcode
                            : equipmentPage.cmdSpecific.hasFocus() ? &equipmentPage.txtEquipBarcode
                                                                   : nullptr;
    const bool isCommand = key.modifiers() & (Qt::AltModifier | Qt::ControlModifier);
    if (!field || isCommand || key.text().isEmpty() || !key.text()[0].isLetterOrNumber())
        return false;
    field->setFocus();
    field->insert(key.text());
    return true;
}

void frmBookWiz::followPages() {
    const bool hasRequester = state.RequesterId != 0 || state.AdminBooking;
    cmdNext.setEnabled(page() == PageRequester ? hasRequester : page() != PageRoom || hasPlace());
}

void frmBookWiz::showPage(Page page) {
    fraTab.setIndex(page);
    firstControl(page).setFocus();
    cmdPrevious.setEnabled(page != PageRequester);
    cmdNext.setText(page == PageNotes ? "Finish" : "Next >");
    // A new caption takes a button's shortcut away.
    cmdPrevious.setShortcut(Qt::ALT | Qt::Key_Left);
    cmdNext.setShortcut(Qt::ALT | Qt::Key_Right);
    for (int step = 0; step < m_steps.size(); ++step) {
        m_steps[step]->setBackgroundRole(step == page ? QPalette::Highlight : QPalette::Base);
        m_steps[step]->setForegroundRole(step == page  ? QPalette::HighlightedText
                                         : step < page ? QPalette::Text
                                                       : QPalette::PlaceholderText);
    }
    followPages();
}

QWidget& frmBookWiz::firstControl(Page page) const {
    switch (page) {
    case PageRequester: return state.AdminBooking ? requesterPage.txtOnBehalfOf : requesterPage.txtRequester;
    case PageSchedule: return schedulePage.fpdNeedDate;
    case PageMedia: return mediaPage.cmdSearchMedia;
    case PageRoom: return roomPage.currentList();
    case PageEquipment: return equipmentPage.cmdSpecific;
    case PageNotes: break;
    }
    return txtBookingNote;
}

/// A page's checks go together as it is left; the Room page's with what the Equipment page then shows of
/// the room.
std::vector<Transaction> frmBookWiz::leavingReads() {
    std::vector<Transaction> reads;
    const auto add = [&reads](std::vector<Transaction> more) {
        std::ranges::move(more, std::back_inserter(reads));
    };
    switch (page()) {
    case PageRequester:
    case PageSchedule: break;
    case PageMedia: add(mediaChecks(*this)); break;
    case PageRoom:
        add(placeChecks(*this));
        add(equipmentPage.equipmentTabReads());
        break;
    case PageEquipment:
        add(equipmentChecks(*this));
        reads.push_back(bookingLocationCheck(*this));
        break;
    case PageNotes: add(limitsChecks(*this)); break;
    }
    return reads;
}

bool frmBookWiz::mayLeavePage() {
    switch (page()) {
    case PageRequester: return requesterPage.checkTypedBarcodes();
    case PageSchedule: return schedulePage.checkRanges();
    case PageMedia: return checkMedia(*this);
    case PageRoom: return checkPlace(*this);
    case PageEquipment: return checkEquipment(*this) && validateBookingLocation(*this);
    case PageNotes: break;
    }
    return checkLimits(*this);
}

void frmBookWiz::goForward() {
    // A desk far from the server asks what the step reads at once; each question still comes in turn.
    const ReadAhead ahead(leavingReads());
    if (!mayLeavePage())
        return;
    if (page() == PageNotes)
        return finish();
    showPage(static_cast<Page>(page() + 1));
    if (page() == PageEquipment) {
        equipmentPage.BuildEquipmentTab();
        if (state.RoomId != 0)
            equipmentPage.expandByPreference();
    }
}

void frmBookWiz::takeSettledSave(const Rows& saved) {
    m_settledSave = saved;
    // The wizard makes bookings and cannot change them: the clerk goes on in the window of what was
    // made, as soon as what is under way now has ended, so that nothing more is entered here in vain.
    QTimer::singleShot(0, this, [this] {
        if (isLoaded() && !m_settledSave.isEmpty())
            finish();
    });
}

void frmBookWiz::finish() {
    // An earlier Finish that had no answer may have made the bookings already.
    if (!gRequest.settle() || gRequest.holdsBack("NEWBK"))
        return showServerFailure(Status::OperationFailed, "NEWBK", objectName());
    Rows created = std::exchange(m_settledSave, {});
    if (created.isEmpty()) {
        const Answer answer = askAboutEmptyBooking(*this);
        if (answer == Answer::No)
            discard();
        if (answer != Answer::Yes)
            return;
        created = sendBooking(*this, "NEWBK");
        if (created.isEmpty())
            return;
    }

    gRecordWindowUsed = true;
    discard();
    // The window of a single booking refreshes the day view itself.
    if (created.size() == 1)
        return openCreatedBookings(created, OpenContext::Wizard);
    RefreshDayView();
    offerCreatedBookings(created);
}
