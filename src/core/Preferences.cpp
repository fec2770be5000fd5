#include "core/Preferences.h"

#include "clientlib/BibSearch.h"
#include "core/DaemonTimer.h"
#include "core/DayViewColumns.h"
#include "core/MainWindowServices.h"
#include "core/TimeSlots.h"
#include "core/Wiring.h"
#include "platform/Appearance.h"
#include "platform/Sound.h"

#include <cmath>
#include <limits>

namespace {

constexpr int kDefaultStartHour = 6;
constexpr int kDefaultEndHour = 10;

/// One stored value and the variable that it is read into.
struct Preference {
    QString name;
    const void* variable;
    std::function<void(const Settings&)> load;
    bool storedAsWord = false; ///< "True" and "False" in place of "1" and "0".
};

Preference truth(const QString& name, bool& variable, bool fallback) {
    return {name, &variable,
            [=, &variable](const Settings& stored) { variable = stored.flag(name, fallback); }};
}

Preference option(const QString& name, bool& variable, bool fallback) {
    Preference preference = truth(name, variable, fallback);
    preference.storedAsWord = true;
    return preference;
}

template <typename Number>
Preference number(const QString& name, Number& variable, int fallback,
                  int least = std::numeric_limits<int>::min(), int most = std::numeric_limits<int>::max()) {
    return {name, &variable, [=, &variable](const Settings& stored) {
                const int value = stored.number(name, fallback);
                variable = static_cast<Number>(value >= least && value <= most ? value : fallback);
            }};
}

/// One of an enumeration's values up to `last`; the first by default.
template <typename Enum>
Preference choice(const QString& name, Enum& variable, Enum last) {
    return number(name, variable, 0, 0, static_cast<int>(last));
}

Preference text(const QString& name, QString& variable, const QString& fallback = {}) {
    return {name, &variable,
            [=, &variable](const Settings& stored) { variable = stored.text(name, fallback); }};
}

Preference hours(const QString& name, QString& variable) {
    return {name, &variable, [=, &variable](const Settings& stored) {
                const QString typed = stored.text(name);
                bool isNumber = false;
                const double value = typed.toDouble(&isNumber);
                variable = isNumber && std::isfinite(value) && value >= 0 ? typed : "1";
            }};
}

QList<Preference> namedPreferences() {
    return {
        truth("ToolTips", gPrefToolTips, true),
        truth("MergeCells", gPrefMergeCells, false),
        truth("AutoSizeCells", gPrefAutoSizeCells, true),
        truth("BookingCalendars", gPrefBookingCalendars, false),
        truth("WarnOnClose", gPrefWarnOnClose, false),
        truth("DisplayCharged", gPrefDisplayCharged, true),
        truth("DisplayCompleted", gPrefDisplayCompleted, true),
        truth("DisplayCanceled", gPrefDisplayCanceled, true),
        truth("DisplayUnclaimed", gPrefDisplayUnclaimed, true),
        truth("DisplayOverdue", gPrefDisplayOverdue, true),
        option("Barcodes", gPrefBarcodes, true),
        option("SiteNumbers", gPrefSiteNumbers, false),
        choice("NewBooking", gPrefNewBooking, NewBookingStyle::PickUp),
        truth("ScheduleBar", gPrefScheduleBar, true),
        choice("BookingsRooms", gPrefBookingsRooms, RoomChoice::Suggest),
        choice("BookRoomType", gPrefBookRoomType, RoomOption::PickUp),
        truth("SuggestEquip", gPrefSuggestEquip, false),
        truth("AutoCharge", gPrefAutoCharge, false),
        truth("AutoPrintConf", gPrefAutoPrintConf, false),
        truth("RetainRequester", gPrefRetainRequester, false),
        truth("ExpandEquipTree", gPrefExpandEquipTree, false),
        truth("Advanced", gPrefAdvancedSearch, false),
        truth("Historical", gPrefHistorical, false),
        truth("AutoTruncate", gPrefAutoTruncate, false),
        truth("AutoTruncateBib", gPrefAutoTruncateBib, false),
        truth("RetainSearch", gPrefRetainSearch, false),
        truth("AutoFindNow", gPrefAutoFindNow, false),
        number("View", gPrefView, ViewRooms),
        choice("Position", gPrefListBarPosition, ListBarPosition::Hidden),
        number("LastView", gLastView, ViewDay),
        text("Background", gPrefBackground),
        number("ColorBookingTab", gPrefColorBookingTab, 0),
        option("UseIntervals", gPrefUseIntervals, true),
        number("Start", gPrefStartHour, kDefaultStartHour, 0, 23),
        number("End", gPrefEndHour, kDefaultEndHour, 1, 12),
        number("Interval", gPrefInterval, 1, 0, kIntervalMinutes.size() - 1),
        truth("AutoPrintDelivery", gPrefAutoPrintDelivery, false),
        truth("AutoPrintPickUp", gPrefAutoPrintPickUp, false),
        hours("DeliveryHours", gPrefDeliveryHours),
        hours("PickUpHours", gPrefPickUpHours),
        hours("RoomHours", gPrefRoomHours),
        text("DaemonInterval", gPrefDaemonInterval, "15"),
        number("ChargeSearch", gPrefChargeSearch, 0, 0, 3),
        truth("ChargeClear", gPrefChargeClear, false),
        truth("PrintOnCharge", gPrefPrintOnCharge, false),
        truth("ChargeBookingAlert", gPrefChargeBookingAlert, false),
        number("DischargeSearch", gPrefDischargeSearch, 0, 0, 13),
        truth("DischargeClear", gPrefDischargeClear, false),
        truth("DischargeSelect", gPrefDischargeSelect, true),
    };
}

/// By ColorSlot, as 0x00BBGGRR.
constexpr std::array<int, kColorSlotCount> kDefaultBackColors{
    0x00FFFF, 0xFF00FF, 0x0000FF, 0x00FF00, 0xFF0000, SystemColor::Workspace, 0xFFFF00, 0x0080FF, 0xFFFFFF};

/// Black, but for the blue of charged bookings, on which only white can be read.
constexpr int defaultForeColor(int slot) {
    return slot == ColorCharged ? 0xFFFFFF : 0;
}

const QList<Preference>& preferences() {
    static const QList<Preference> all = [] {
        QList<Preference> table = namedPreferences();
        for (int slot = 0; slot < kColorSlotCount; ++slot)
            table << number(QString("Color%1B").arg(slot), gBackColors[slot], kDefaultBackColors[slot])
                  << number(QString("Color%1F").arg(slot), gForeColors[slot], defaultForeColor(slot));
        for (int event = 0; event < kSoundEventCount; ++event)
            table << text(QString("Sound%1").arg(event), gSoundFiles[event]);
        return table;
    }();
    return all;
}

/// Whether the list bar has had colours of the preferences. Before that it has its own, and its colours in
/// `gBackColors` and `gForeColors` are still unset.
bool s_listBarColored = false;

/// For the list bar 0 is not black: it keeps the colour that it has, which may well be black.
void keepListBarColors(int back, int fore) {
    if (!std::exchange(s_listBarColored, true)) {
        back = kDefaultBackColors[ColorListBar];
        fore = fromColor(textColorOn(toColor(back)));
    }
    if (gBackColors[ColorListBar] == 0)
        gBackColors[ColorListBar] = back;
    if (gForeColors[ColorListBar] == 0)
        gForeColors[ColorListBar] = fore;
}

void buildTimeSlots() {
    if (TimeSlots::of(gPrefStartHour, gPrefEndHour, gPrefInterval).count <= 0) {
        gPrefStartHour = kDefaultStartHour;
        gPrefEndHour = kDefaultEndHour;
    }
    setTimeSlots(TimeSlots::of(gPrefStartHour, gPrefEndHour, gPrefInterval));
}

} // namespace

Settings preferenceSettings() {
    return {kMediaSettings, "Preferences"};
}

void LoadPreferences() {
    const int listBarBack = gBackColors[ColorListBar];
    const int listBarFore = gForeColors[ColorListBar];
    const Settings stored = preferenceSettings();
    for (const Preference& preference : preferences())
        preference.load(stored);

    keepListBarColors(listBarBack, listBarFore);
    loadDayViewColumns();
    buildTimeSlots();
    gDaemonIntervalMs = MinutesToMs(gPrefDaemonInterval);
}

void ApplyPreferences() {
    LoadPreferences();
    mainWindow().preferencesApplied();
    if (gMode == ModeDaemon)
        SetDaemonTimer(true);

    gBibSearch.RetainLastSearch = gPrefRetainSearch;
    gBibSearch.AutoTruncate = gPrefAutoTruncateBib;
    gBibSearch.SuppressedBackColor = backColor(ColorSuppressed);
    gBibSearch.SuppressedForeColor = foreColor(ColorSuppressed);
    for (const auto& step : gWiring.afterPreferences)
        step();
}

void PreferenceWriter::storeText(const void* variable, const QString& text) {
    const auto preference = std::ranges::find(preferences(), variable, &Preference::variable);
    if (preference == preferences().end())
        qFatal("That variable is no preference.");
    if (preference->storedAsWord)
        m_settings.setFlag(preference->name, text != u"0");
    else
        m_settings.setText(preference->name, text);
}

QColor backColor(ColorSlot slot) {
    return toColor(gBackColors[slot]);
}

QColor foreColor(ColorSlot slot) {
    return toColor(gForeColors[slot]);
}

void playSoundEvent(SoundEvent event) {
    playSound(gSoundFiles[event]);
}
