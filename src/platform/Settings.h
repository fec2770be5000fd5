#pragma once

#include <QString>

#include <memory>
#include <optional>

class QSettings;

/// One section of a program's per-user settings: `Settings("QuorvelMedia", "Preferences")`.
/// Names ignore letter case and may hold any character. Make one where it is needed; what is set
/// through it is seen by every other at once and goes to disk, in one write, when it ends.
/// A damaged file gives the fallbacks, and one that cannot be written keeps values for this run only.
class Settings {
public:
    Settings(const QString& application, const QString& section);
    ~Settings();

    /// The stored text; nothing when there is none.
    std::optional<QString> find(const QString& name) const;
    QString text(const QString& name, const QString& fallback = {}) const;
    /// The fallback also stands for a value that is not a whole number.
    int number(const QString& name, int fallback = 0) const;
    /// Reads "True", "False" or a number, of which only 0 is false; anything else gives the fallback.
    bool flag(const QString& name, bool fallback = false) const;

    void setText(const QString& name, const QString& value);
    void setNumber(const QString& name, int value);
    /// Stores "True" or "False".
    void setFlag(const QString& name, bool value);

    /// Writes whatever is not yet on disk, for a program that ends without unwinding.
    static void flush();

private:
    std::unique_ptr<QSettings> m_store;
};
