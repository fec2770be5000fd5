#pragma once

#include "core/RecordKind.h"
#include "protocol/Transport.h"

#include <QList>
#include <QStringList>

/// A type of equipment, group or room, with the number of its records.
struct Category {
    int id = 0;
    QString name;
    int count = 0;
    bool isStorage = false; ///< Room types only.
};

inline QList<Category> gEquipTypes;
inline QList<Category> gGroupTypes;
inline QList<Category> gRoomTypes;
inline QList<int> gMediaYears; ///< The years that have maintenance records, or else this year.

/// "January" to "December".
extern const QStringList gMonthNames;

/// The types of equipment, groups or rooms; none for any other kind.
const QList<Category>& categoriesOf(RecordKind kind);

/// Fetches the types of a kind, or the years for maintenance. A refusal is shown and changes nothing.
void LoadCategories(RecordKind kind);
/// What `LoadCategories` reads for the kinds that it loads at log-in, which may be asked ahead.
std::vector<Transaction> categoryReads();

/// Empties all four tables.
void clearCategories();

enum class CountChange { Up = 1, Down = 2 };

/// Keeps a type's count current without asking the server.
void AdjustCategoryCount(RecordKind kind, int typeId, CountChange change);
