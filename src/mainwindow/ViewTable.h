#pragma once

#include "core/MainWindowServices.h"
#include "core/RecordKind.h"

#include <optional>
#include <span>

/// The families of views. Each is a group of a list bar.
enum class ViewGroup { Inventory, Schedule, Staffing, Monitor };

/// What showing a view does to View > Merge Cells.
enum class MergeMenu { Shown, Hidden, Unchanged };

/// Everything that the frame knows of a view.
struct ViewEntry {
    Mode mode() const { return group == ViewGroup::Monitor ? ModeDaemon : ModeStandard; }
    bool isPermitted() const { return !right || *right; }
    /// The caption without its mnemonic, as the list bar shows it.
    QString name() const;
    QString title() const;
    QString viewBoxText() const;

    ViewNumber number;
    ViewGroup group;
    const char* menuItem; ///< The name of its item in the View menu.
    const char* caption;
    const char* icon;
    const bool* right = nullptr;           ///< The flag without which it is not offered.
    std::optional<RecordKind> record = {}; ///< What its rows are, for the detail prints and the New tool.
    MergeMenu mergeMenu = MergeMenu::Unchanged;
    const char* viewBoxName = nullptr; ///< Where the view box has other words than the caption.
};

/// The views in the order of the menus, the list bars and the view box.
std::span<const ViewEntry> viewTable();
const ViewEntry& viewEntry(ViewNumber number);

/// The mode in which a log-in starts, by the preferences.
Mode startMode();

/// The view that a mode opens with, by the preferences and the operator's rights.
ViewNumber defaultView(Mode mode);

/// What is kept as "LastView" when the program ends in this view.
int lastViewNumber(std::optional<ViewNumber> shown);
