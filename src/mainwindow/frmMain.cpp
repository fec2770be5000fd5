#include "mainwindow/frmMain.h"

#include "clientlib/IniFile.h"
#include "common/Commands.h"
#include "common/Startup.h"
#include "core/Categories.h"
#include "core/DaemonTimer.h"
#include "core/Login.h"
#include "core/Preferences.h"
#include "core/View.h"
#include "core/WaitState.h"
#include "mainwindow/ListBars.h"
#include "platform/Application.h"

#include <QHBoxLayout>
#include <QScreen>

namespace {

constexpr QSize kSize(1280, 720);
/// What a title bar and a border take of a small screen.
constexpr QSize kDecoration(16, 44);
constexpr int kViewMargin = 8;
constexpr int kMonthViewHelp = 123;
constexpr int kMainWindowHelp = 1090;

} // namespace

frmMain::frmMain() : Form("frmMain", kMediaProgram.info.title) {
    layOut();
    handleCommands();
    buildDaemonListBar(albDaemon);
    for (ListBar* bar : {&albStandard, &albDaemon}) {
        bar->onGroupChange([] { playSoundEvent(SoundGroupSelect); });
        bar->onItemClick([] { playSoundEvent(SoundItemSelect); });
    }
    tmrDaemon.onTick([this] {
        if (isDaemonRefreshDue())
            refreshMonitor();
    });
}

frmMain::~frmMain() {
    // The views go while they can still call on the window.
    fraViews.clear();
}

void frmMain::layOut() {
    lblView.setFont(namedFont("Times New Roman", 15.75));
    lblView.setMargin(kViewMargin / 2);
    fraViews.setContentsMargins(kViewMargin, kViewMargin, kViewMargin, kViewMargin);

    Pane& sides = control("fraSides");
    m_sides = new QHBoxLayout(&sides);
    m_sides->setContentsMargins({});
    m_sides->setSpacing(0);
    m_sides->addWidget(&albStandard);
    m_sides->addWidget(&albDaemon);
    m_sides->addWidget(Column{lblView, Grow(fraViews)}.spacing(0).toWidget(), 1);
    Column{Grow(sides)}.margins(0).attachTo(this);

    for (const StatusPanel& panel :
         {StatusPanel{.share = 1}, {.share = 2}, {StatusPanel::Date}, {StatusPanel::Time}, {}})
        StatusBar1.addPanel(panel);
    setStatusBar(StatusBar1);

    setTitleButtons(TitleButton::Minimize | TitleButton::Close);
    setSizable(false);
    setStartSize(kSize.boundedTo(screen()->availableSize() - kDecoration));
}

void frmMain::loadEvent() {
    reset();
}

void frmMain::reset() {
    fraViews.clear();
    lblView.clear();
    m_menus.abView.setIndex(ItemList::kNone);
    printOfferChanged();
    clearCategories();
    BuildStandardListBar(albStandard, Offer::Everything);
    albStandard.setMarkedItem({});
    albDaemon.hide();
    albStandard.setVisible(gPrefListBarPosition != ListBarPosition::Hidden);
    StatusBar1.setPanelVisible(ExtraPanel, gSession.ShowExtraStatusPanel());
    centerOn(nullptr);
}

void frmMain::operatorLoggedIn() {
    m_menus.mnuFileChangePassword.setVisible(!gSession.PasswordChangeHidden());
    m_menus.mnuFileLogoff.setText("Log &Off " + asCaption(gOperatorId));
    m_menus.SetFormSecurity();
    BuildStandardListBar(albStandard, Offer::ByRights);
    StatusBar1.setText(LocationPanel, gLocationName);
    switchMode(startMode());
}

void frmMain::switchMode(Mode mode) {
    gMode = mode;
    ApplyListBarLayout();
    m_menus.SetModeMenus(mode);
    showView(defaultView(mode));
    SetDaemonTimer(mode == ModeDaemon);
}

void frmMain::showView(ViewNumber number) {
    const ViewEntry& entry = viewEntry(number);
    const WaitAll wait;
    setStatus({});
    View& view = fraViews.bringForward(number);

    lblView.setText(entry.title());
    m_menus.abView.selectId(number);
    m_menus.mnuFilePrint.setVisible(number != ViewStaff);
    ListBar& bar = entry.mode() == ModeDaemon ? albDaemon : albStandard;
    bar.setCurrentGroup(groupCaption(entry.group));
    bar.setMarkedItem(entry.name());
    // F1 opens the view's own topic, where it has one, wherever the focus is.
    setHelpContext(*this, kMainWindowHelp);
    setHelpContext(*this, number == ViewMonth ? kMonthViewHelp : helpContextOf(&view));

    if (entry.mergeMenu != MergeMenu::Unchanged)
        m_menus.mnuViewMergeCells.setVisible(entry.mergeMenu == MergeMenu::Shown);
    if (entry.mergeMenu == MergeMenu::Shown)
        setMergeCells(gPrefMergeCells);

    view.shown();
    view.focusInput();
}

void frmMain::setMergeCells(bool merge) {
    m_menus.mnuViewMergeCells.setChecked(merge);
    if (currentView() && viewEntry(*currentView()).mergeMenu == MergeMenu::Shown)
        fraViews.current()->applyMergeCells(merge);
}

void frmMain::preferencesApplied() {
    applyListBarLook(albStandard);
    applyListBarLook(albDaemon);
    setBackColor(lblView, backColor(ColorListBar));
    setForeColor(lblView, foreColor(ColorListBar));
    ApplyListBarLayout();
    fraViews.preferencesApplied();
}

void frmMain::ApplyListBarLayout() {
    const bool displayed = gPrefListBarPosition != ListBarPosition::Hidden;
    albStandard.setVisible(displayed && gMode != ModeDaemon);
    albDaemon.setVisible(displayed && gMode == ModeDaemon);
    m_sides->setDirection(gPrefListBarPosition == ListBarPosition::Right ? QBoxLayout::RightToLeft
                                                                         : QBoxLayout::LeftToRight);
}

void frmMain::printOfferChanged() {
    const PrintOffer offer = fraViews.current() ? fraViews.current()->printOffer() : PrintOffer{};
    m_menus.mnuFilePrintDetail.setEnabled(offer.detail);
    m_menus.mnuFilePrintDetailAll.setEnabled(offer.detailAll);
    m_menus.mnuFilePrintListing.setEnabled(offer.listing);
}

void frmMain::setStatus(const QString& text) {
    StatusBar1.setText(ProgressPanel, text);
}

void frmMain::setProgress(int done, int total) {
    StatusBar1.setProgress(ProgressPanel, progressText(done, total));
}

void frmMain::Abort() {
    abortProgram(*this);
}

bool frmMain::queryUnloadEvent(UnloadReason reason) {
    if (reason == UnloadReason::Code)
        return true;
    if (gPrefWarnOnClose &&
        !askOkCancel("You are about to close the Media Scheduling module.", BoxIcon::Information))
        return false;
    return prepareToQuit();
}

void frmMain::unloadEvent() {
    const int number = lastViewNumber(currentView());
    gIni.SelectSection("ListBar");
    gIni.WriteValue("LastView", QString::number(number));
    PreferenceWriter().store(gLastView, number);
    endProgram();
}
