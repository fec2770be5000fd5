#pragma once

class ColumnChooser;
class OptionsPage;
class SoundChooser;

// Each of these fills one page of the Options dialog.

void buildGeneralPage(OptionsPage& page);
void buildDayViewPage(OptionsPage& page, ColumnChooser& columns);
void buildInventoryPage(OptionsPage& page);
void buildSchedulerPage(OptionsPage& page);
void buildBookingsPage(OptionsPage& page);
void buildSearchingPage(OptionsPage& page);
void buildListBarPage(OptionsPage& page);
void buildMonitorPage(OptionsPage& page);
void buildChargePage(OptionsPage& page);
void buildDischargeStatusPage(OptionsPage& page);
void buildSoundsPage(OptionsPage& page, SoundChooser& sounds);
