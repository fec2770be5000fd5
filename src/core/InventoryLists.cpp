#include "core/InventoryLists.h"

#include "clientlib/ServerRequest.h"
#include "core/GridLook.h"
#include "core/MainWindowServices.h"
#include "core/Preferences.h"
#include "core/ServerError.h"
#include "platform/Grid.h"

namespace {

struct ListSource {
    std::string_view code;
    Tag searchTag;
    Tag repeatTag;
    GridFormat format;
};

/// By InventoryListIndex.
constexpr ListSource kSources[] = {
    {"GETEITM", "ETI", "EID", {.headingCurrent = true}},
    {"GETGITM", "ETI", "EID", {.hiddenColumns = 3, .firstKey = kGroupNumberColumn, .headingCurrent = true}},
    {"GETRITM", "RTI", "RID", {.headingCurrent = true}},
    {"GETMITM", "MSD", "MID", {.order = GridFormat::ByValue, .headingCurrent = true}},
    {"GETGEQ", "EID", "EID", {.headingCurrent = true}},
};
static_assert(kSources[ListEquipment].code == "GETEITM" && kSources[ListGroups].code == "GETGITM" &&
              kSources[ListRooms].code == "GETRITM" && kSources[ListMaintenance].code == "GETMITM" &&
              kSources[ListMembers].code == "GETGEQ" && std::size(kSources) == ListMembers + 1);

GridColumn field(const char* heading, const char* tag) {
    return {.heading = heading, .tag = tag};
}

GridColumns columnsOf(InventoryListIndex list) {
    const GridColumn identifier = gPrefBarcodes ? field("Barcode", "BNO") : field("Number", "ENO");
    const GridColumn id = field("ID", "EID");
    const GridColumn status = field("Status", "STY");
    switch (list) {
    case ListEquipment:
        return {id,
                identifier,
                field("Location", "LNA"),
                field("Room", "RNM"),
                status,
                field("Manufacturer", "EMA"),
                field("Model", "EMO"),
                field("Serial", "ESN"),
                field("Group Name", "GRPNO"),
                field("Format", "EFO")};
    case ListGroups:
        return {id,         field("Members?", "ECNT"), field("Equipment Number", "ENO"),
                identifier, field("Location", "LNA"),  field("Room", "RNM"),
                status};
    case ListRooms:
        return {field("ID", "RID"),
                field("Number", "RNO"),
                field("Room Name", "RNM"),
                field("Room Location", "LNA"),
                status,
                field("Capacity", "RCA")};
    case ListMaintenance:
        return {field("ID", "MID"), field("Day", "MDYI"), field("Equipment Type", "ETY"),
                field("Number", "ENO"), field("Staff", "ON")};
    case ListMembers:
        return {id,
                identifier,
                field("Equipment Type", "ETY"),
                status,
                field("Manufacturer", "EMA"),
                field("Model", "EMO"),
                field("Serial", "ESN"),
                field("Format", "EFO")};
    }
    return {};
}

} // namespace

void BuildInventoryFlexArray(Grid& grid, InventoryListIndex list) {
    grid.setColumns(columnsOf(list));
    FormatInventoryGrid(grid, kSources[list].format);
}

void FillInventoryGrid(Grid& grid, InventoryListIndex list, const QString& searchValue,
                       const QString& caller) {
    if (searchValue.isEmpty())
        return;
    BuildInventoryFlexArray(grid, list);
    gRequest.SetField(kSources[list].searchTag, searchValue);
    if (list == ListMaintenance)
        gRequest.SetField("EID", 0);

    mainWindow().setStatus(kRequestingData);
    if (sendOrShowError(kSources[list].code, caller))
        fillInventoryRows(grid, list);
    mainWindow().setStatus(progressText(grid.rowCount(), grid.rowCount()));
}

void fillInventoryRows(Grid& grid, InventoryListIndex list) {
    std::vector<std::string> tags;
    tags.reserve(grid.columnCount());
    for (int column = 0; column < grid.columnCount(); ++column)
        tags.push_back(grid.column(column).tag.toStdString());

    grid.clearRows();
    const Rows rows = gRequest.Rows(kSources[list].repeatTag);
    for (const Message& row : rows) {
        QStringList texts;
        for (const std::string& tag : tags)
            texts << row.text(tag);
        const int filled = grid.addRow(texts);
        if (list != ListMembers)
            mainWindow().setProgress(filled, static_cast<int>(rows.size()));
    }
    FormatInventoryGrid(grid, kSources[list].format);
}

void arrangeInventoryColumns(Grid& grid, InventoryListIndex list, QList<int> columns) {
    if (columns.size() != grid.columnCount() || columns == grid.columnsFrom(0))
        return;
    for (int position = 0; position < columns.size(); ++position)
        grid.moveColumn(columns[position], position);
    columns.removeIf([&](int column) { return column < kSources[list].format.firstKey; });
    grid.sort(columns, Qt::AscendingOrder, Compare::AsText);
}

bool removeRecordRows(Grid& grid, int id) {
    QList<int> rows = grid.rows();
    rows.removeIf([&](int row) { return grid.number(row) != id; });
    grid.removeRows(rows);
    return !rows.isEmpty();
}
