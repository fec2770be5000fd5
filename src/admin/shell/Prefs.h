#pragma once

#include <QString>

namespace admin {

/// The preferences of the operator who is signed on, kept in the desktop user's settings.
class Prefs {
public:
    /// Whether closing the main window from its close box asks first.
    bool WarnOnClose = false;

    void SavePreferences() const;
    void LoadPreferences();

private:
    QString m_section;
};

inline Prefs gPrefs;

/// The name under which the program keeps its settings.
inline constexpr char kApplicationName[] = "QuorvelTolvane";

} // namespace admin
