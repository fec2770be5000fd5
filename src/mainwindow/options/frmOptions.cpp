#include "mainwindow/options/frmOptions.h"

#include "desk/DischargeAlerts.h"
#include "mainwindow/options/ColumnChooser.h"
#include "mainwindow/options/OptionsPage.h"
#include "mainwindow/options/Pages.h"
#include "mainwindow/options/SoundChooser.h"

frmOptions::frmOptions() : Dialog("frmOptions", "Options"), fraColumns(control("fraColumns")) {
    setTitleButtons({});
    tabOptions.setUsesScrollButtons(false);
    SoundChooser& sounds = control("fraSounds");
    buildGeneralPage(addPage("General", "Set general options", 152));
    buildDayViewPage(addPage("Day View", "Set Day View options", 410), fraColumns);
    buildInventoryPage(addPage("Inventory", "Set options for Inventory", 266));
    buildSchedulerPage(addPage("Scheduler", "Set options for Scheduler", 267));
    buildBookingsPage(addPage("Bookings", "Set options for Bookings", 268));
    buildSearchingPage(addPage("Searching", "Set options for Searching", 269));
    buildListBarPage(addPage("List Bar", "Set options for List Bar", 270));
    buildMonitorPage(addPage("Schedule Monitor", "Set options for Schedule Monitor processing", 272));
    buildChargePage(addPage("Charge/Discharge", "Set options for charging and discharging bookings", 350));
    buildDischargeStatusPage(addPage("Discharge Status", "Set options for discharge alerts", 420));
    buildSoundsPage(addPage("Sounds", "Set sounds to play during Media Scheduling events", 327), sounds);

    Column{Grow(tabOptions), Buttons{cmdOK, cmdCancel, cmdApply}}.attachTo(this);
    setDefaultButton(sounds.cmdBrowse);
    setCancelButton(cmdCancel);
    cmdApply.setEnabled(false);

    const auto followPage = [this] { setHelpContext(*this, helpContextOf(m_pages[tabOptions.index()])); };
    followPage();
    tabOptions.onChange(followPage);
    for (OptionsPage* page : m_pages)
        page->onEdit(this, &frmOptions::UpdateApplyButton);
    cmdOK.onClick(this, &frmOptions::confirm);
    cmdApply.onClick(this, &frmOptions::apply);
}

OptionsPage& frmOptions::addPage(const QString& caption, const QString& toolTip, int helpContext) {
    OptionsPage& page = control(indexedName("fraOpt", tabOptions.count() + 1));
    setHelpContext(page, helpContext);
    tabOptions.add({{caption, Column{Grow(page)}}});
    tabOptions.setTabToolTip(tabOptions.count() - 1, toolTip);
    m_pages << &page;
    return page;
}

bool frmOptions::previewKey(const QKeyEvent& key) {
    if (key.keyCombination() != (Qt::CTRL | Qt::Key_Tab))
        return false;
    tabOptions.setIndex((tabOptions.index() + 1) % tabOptions.count());
    return true;
}

void frmOptions::unloadEvent() {
    // Takes back the moves that were not applied.
    gDischargeAlerts.LoadSettings();
}

void frmOptions::UpdateApplyButton() {
    cmdApply.setEnabled(!fraColumns.selected().isEmpty());
}

void frmOptions::apply() {
    {
        PreferenceWriter writer;
        for (const OptionsPage* page : m_pages)
            page->onStore.raise(writer);
    }
    cmdApply.setEnabled(false);
    ApplyPreferences();
}

void frmOptions::confirm() {
    if (fraColumns.selected().isEmpty())
        return showWarning("You must have at least one column selected to display on the \"Day View\".");
    apply();
    accept();
}

void showOptionsDialog() {
    frmOptions().showModal();
}
