#pragma once

#include <QString>

#include <array>
#include <optional>

/// A version of four numbers, such as 7.0.1.165. Versions compare from the left.
struct Version {
    /// Nothing unless the text is four 16-bit numbers joined by ".".
    static std::optional<Version> fromText(const QString& text);
    QString text() const;
    auto operator<=>(const Version&) const = default; // NOLINT(modernize-use-nullptr)

    std::array<quint16, 4> parts{};
};

/// What a component says about itself.
struct FileVersion {
    Version file;
    Version product;
};

/// Reads a component's stamp: an ini text whose section "Version" has "FileVersion" and
/// "ProductVersion". Nothing when the file has no such information.
std::optional<FileVersion> readFileVersion(const QString& path);

/// The folder of the components that are installed for the whole machine: the one that
/// `QUORVEL_SYSTEM_DIR` names, else /usr/lib/quorvel.
QString systemDirectory();
