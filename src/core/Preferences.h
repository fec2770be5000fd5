#pragma once

#include "platform/Settings.h"

#include <QColor>
#include <QString>

#include <array>
#include <type_traits>

// The preferences of the desktop account, the same for every operator. The variables hold what the last
// ApplyPreferences read; a stored value that does not read as its kind gives the default.

inline const QString kMediaSettings = QStringLiteral("QuorvelMedia");

enum class NewBookingStyle { Popup, FreeForm, Wizard, PickUp };
enum class RoomChoice { Popup, Find, Suggest };
enum class RoomOption { Deliver, LibraryScheduled, PickUp };
enum class ListBarPosition { Left, Right, Hidden };

/// What a pair of `gBackColors` and `gForeColors` is for.
enum ColorSlot {
    ColorCanceled,
    ColorComplete,
    ColorMultipleBookings,
    ColorSingleBooking,
    ColorCharged,
    ColorListBar,
    ColorUnclaimed,
    ColorOverdue,
    ColorSuppressed,
    kColorSlotCount,
};

/// The entries of `gSoundFiles`. 0 and 3 are headings in the Options dialog, and 9 is spare.
enum SoundEvent {
    SoundGroupSelect = 1,
    SoundItemSelect = 2,
    SoundConflict = 4,
    SoundDelivery = 5,
    SoundPickupSlips = 6,
    SoundRoomSchedule = 7,
    SoundLibraryRooms = 8,
    kSoundEventCount = 10,
};

// General
inline bool gPrefToolTips = false;
inline bool gPrefMergeCells = false;
inline bool gPrefAutoSizeCells = false;
inline bool gPrefBookingCalendars = false;
inline bool gPrefWarnOnClose = false;
inline bool gPrefBarcodes = false; ///< Equipment goes by barcode, not by number.
inline bool gPrefSiteNumbers = false;
inline int gPrefView = 0; ///< A ViewNumber below 15, or ViewLast.
inline int gLastView = 0;

// Day view
inline bool gPrefDisplayCharged = false;
inline bool gPrefDisplayCompleted = false;
inline bool gPrefDisplayCanceled = false;
inline bool gPrefDisplayUnclaimed = false;
inline bool gPrefDisplayOverdue = false;

// Bookings
inline NewBookingStyle gPrefNewBooking{};
inline bool gPrefScheduleBar = false;
inline RoomChoice gPrefBookingsRooms{};
inline RoomOption gPrefBookRoomType{};
inline bool gPrefSuggestEquip = false;
inline bool gPrefAutoCharge = false;
inline bool gPrefAutoPrintConf = false;
inline bool gPrefRetainRequester = false;
inline bool gPrefExpandEquipTree = false;
inline bool gPrefUseIntervals = false;
inline int gPrefStartHour = 0; ///< On the 24-hour clock.
inline int gPrefEndHour = 0;   ///< 1 to 11 in the afternoon, or 12 for noon.
inline int gPrefInterval = 0;  ///< An index into kIntervalMinutes.

// Searching
inline bool gPrefAdvancedSearch = false;
inline bool gPrefHistorical = false;
inline bool gPrefAutoTruncate = false;
inline bool gPrefAutoTruncateBib = false;
inline bool gPrefRetainSearch = false;
inline bool gPrefAutoFindNow = false;

// Looks and sounds. Colours are colour numbers, as they are stored.
inline ListBarPosition gPrefListBarPosition{};
inline QString gPrefBackground;
inline std::array<int, kColorSlotCount> gBackColors{};
inline std::array<int, kColorSlotCount> gForeColors{};
inline int gPrefColorBookingTab = 0;
inline std::array<QString, kSoundEventCount> gSoundFiles;

// Schedule monitor. The hours and minutes are numbers kept as they were typed.
inline bool gPrefAutoPrintDelivery = false;
inline bool gPrefAutoPrintPickUp = false;
inline QString gPrefDeliveryHours;
inline QString gPrefPickUpHours;
inline QString gPrefRoomHours;
inline QString gPrefDaemonInterval;

// Charge and discharge
inline int gPrefChargeSearch = 0;
inline bool gPrefChargeClear = false;
inline bool gPrefPrintOnCharge = false;
inline bool gPrefChargeBookingAlert = false;
inline int gPrefDischargeSearch = 0;
inline bool gPrefDischargeClear = false;
inline bool gPrefDischargeSelect = false;

/// Reads every preference, with the Day View columns and the time slots, and hands them to the main
/// window and to whatever else follows them.
void ApplyPreferences();

/// The reading half of ApplyPreferences.
void LoadPreferences();

/// Where the preferences are kept, for those who keep a value of their own beside them.
Settings preferenceSettings();

/// Stores new values for the variables above, which take them at the next ApplyPreferences:
///
///     PreferenceWriter writer;
///     writer.store(gPrefToolTips, chkToolTips.isChecked());
class PreferenceWriter {
public:
    template <typename T>
    void store(const T& variable, const std::type_identity_t<T>& value) {
        if constexpr (std::is_same_v<T, QString>)
            storeText(&variable, value);
        else
            storeText(&variable, QString::number(static_cast<int>(value)));
    }

private:
    void storeText(const void* variable, const QString& text);

    Settings m_settings = preferenceSettings();
};

QColor backColor(ColorSlot slot);
QColor foreColor(ColorSlot slot);

/// Plays the event's sound, when a file is chosen for it and exists.
void playSoundEvent(SoundEvent event);
