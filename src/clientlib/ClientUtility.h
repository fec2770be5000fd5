#pragma once

#include <QString>

class DateEdit;
class Form;
class QWidget;
class SessionContext;
class TimeEdit;

/// Which program asks whether it may start.
enum class StartupMode { Media = 0, Administration = 1 };

/// The pages under Help > "Palvent on the Web", in the menu's order.
enum class WebSite { Home = 0, Support = 1 };

/// Small services for every window.
class ClientUtility {
public:
    /// True when the program must not start: its session is not initialised, or there is no screen.
    static bool StartupGate(const SessionContext& session, StartupMode mode);

    /// Centres the window over the owner, or on the screen, and keeps it on the screen.
    static void CenterForm(Form* window, const QWidget* owner = nullptr);

    /// "YYYY-MM-DD hh:mm:ss", or "YYYY-MM-DD" without a time edit. Empty unless the date edit holds a
    /// date; a time edit without a time counts as midnight.
    static QString ControlsToServerDateTime(const DateEdit* date, const TimeEdit* time = nullptr);
    /// A text that is no server date empties the edit.
    static void ServerDateToControl(const QString& serverText, DateEdit* date);
    /// What a date edit, or a time edit, would show for the server's text.
    static QString FormatDate(const QString& serverText);
    static QString FormatTime(const QString& serverText);

    /// Opens the address in the setting "HomePage" or "SupportPage", or says that none is set.
    static void OpenWebSite(WebSite site);
};

inline constexpr ClientUtility gUtility;
