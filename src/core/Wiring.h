#pragma once

#include "core/RecordKind.h"
#include "core/ViewNumber.h"
#include "protocol/Transport.h"

#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class AssignedNumbersWindow;
class Form;
class RecordWindow;
class View;

/// What the search window is asked to browse.
enum class SearchArea { Bookings = 0, Equipment = 1, Groups = 2, Rooms = 3, Maintenance = 4 };

/// What the core calls in the folders below it. The program fills it in once, and a test fills in what
/// it needs; a call to an empty entry does nothing. A window is made with `Form::create`, unloaded:
///
///     gWiring.recordWindows[KindRoom] = Form::create<frmRoom>;
struct Wiring {
    std::map<ViewNumber, std::function<std::unique_ptr<View>()>> views;
    std::map<RecordKind, std::function<RecordWindow&()>> recordWindows;
    std::function<AssignedNumbersWindow&()> assignedNumbers;
    std::function<Form&()> bookingCalendars;

    std::function<void(std::optional<SearchArea>)> showSearch;
    std::function<void()> closeSearch;
    std::function<void()> showOptions;
    std::function<void(int patronId)> showPatronCounters;
    std::function<void(int patronId, const QString& name)> showPatronNotes;

    std::vector<std::function<void()>> afterPreferences; ///< The first time, nobody has logged in yet.
    std::vector<std::function<void()>> afterLogin;       ///< Before the start view opens.
    /// What the steps after log-in read, asked ahead with the log-in's own reads.
    std::vector<Transaction> readsAfterLogin;
    std::vector<std::function<void()>> afterStartup;
};

inline Wiring gWiring;

/// Says which class a view is, and what its constructor is given: `wireView<DayView>(ViewDay)`.
template <typename Kind>
void wireView(ViewNumber number, auto... arguments) {
    gWiring.views[number] = [arguments...] { return std::make_unique<Kind>(arguments...); };
}

/// The tag of a modeless window that log-off and exit close. A window without a tag holds them up.
inline const QString kClosesAtLogOff = QStringLiteral("1");

/// Shows the one search window. Without an area it stays as it was.
void showSearchWindow(std::optional<SearchArea> area = {});

/// Shows the Options dialog, modally.
void showOptions();

/// Shows the one booking calendars window.
void showBookingCalendars();

/// Shows a patron's counters and bookings, modally.
void ShowPatronCounters(int patronId);

/// Shows a patron's notes, modally, to an operator who may view patrons.
void showPatronNotes(int patronId, const QString& name);
