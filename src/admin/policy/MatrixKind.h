#pragma once

#include <array>
#include <memory>
#include <string_view>

namespace admin {

class SettingsDialog;

/// What tells the matrices of rooms, equipment and items apart.
struct MatrixKind {
    const char* name;
    const char* typeHeading;
    const char* typeTag; ///< In the list of the entries that use a settings record.
    std::string_view listTypes;
    std::string_view listSettings, listUses, removeSettings;
    std::string_view listEntries, addEntry, updateEntry, removeEntry;
    std::unique_ptr<SettingsDialog> (*makeDialog)();
};

/// In the order of the tabs.
extern const std::array<MatrixKind, 3> kMatrixKinds;

} // namespace admin
