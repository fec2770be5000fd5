#pragma once

#include "core/EquipmentLookup.h"
#include "core/RecordKind.h"

#include <QString>

#include <functional>
#include <map>
#include <optional>

class RecordWindow;

/// The id that asks for a new record.
constexpr int kNewRecord = 0;

/// Which window or command asks for a record window. It decides the presets of a new record and what a
/// save refreshes.
enum class OpenContext {
    EquipmentWindow = 0,
    GroupWindow = 1,
    RoomWindow = 2,
    GroupMembers = 4, ///< The members pane of the main window.
    MainWindow = 5,   ///< Also every Copy.
    Wizard = 8,
    NextEquipment = 10, ///< Save and New, here and below.
    NextGroup = 11,
    NextRoom = 12,
    NextMaintenance = 13,
};

struct RecordType {
    int id = 0;
    QString name;
};

/// What the caller tells a record window beside the record's id.
struct OpenOptions {
    OpenContext context = OpenContext::MainWindow;
    bool isCopy = false; ///< A second window that shows the record as an unsaved copy.

    // Presets of a new record.
    int groupId = 0; ///< The group that a new piece joins.
    QString groupNumber;
    int locationId = 0;
    int roomId = 0;
    std::optional<EquipmentMatch> equipment; ///< The piece that a new maintenance record is for.
    bool immediatePickup = false;

    /// Runs before the window loads, for whatever else the caller has to hand over.
    std::function<void(RecordWindow&)> prepare;
};

/// Everything that a record window is opened with.
struct Opening : OpenOptions {
    RecordKind kind = KindEquipment;
    int id = kNewRecord;      ///< For a copy, the id of its source.
    RecordType type;          ///< The record's type; for a new record, `gOpenType` of its kind.
    bool forPrinting = false; ///< The window is never shown.
};

/// By kind, the type last chosen in the main window's tree, or that of the record last opened or saved.
inline std::map<RecordKind, RecordType> gOpenType;

/// Set by whatever makes, copies or deletes a record. Until then a rebuilt tree also empties its list.
inline bool gRecordWindowUsed = false;

/// Brings the record's window forward, or opens one. A new record and a copy always get a new window.
/// Answers the window, or null when the record could not be loaded.
RecordWindow* OpenEntityWindow(RecordKind kind, int id, OpenOptions options = {});

/// Closes the window of a record that has been deleted, without a question.
void CloseEntityWindow(RecordKind kind, int id);

/// The open window of a saved record, or null.
RecordWindow* findEntityWindow(RecordKind kind, int id);

/// Prints a record through a hidden window of its own, whatever windows the operator has open.
void printRecord(RecordKind kind, int id);
