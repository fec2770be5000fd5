#pragma once

#include "platform/Grid.h"
#include "protocol/Message.h"

#include <functional>

namespace admin {

/// A list of records. Each column shows the reply field that its tag names, and each row carries an id.
class RecordGrid : public Grid {
public:
    /// It asks for room for so many rows.
    explicit RecordGrid(const GridColumns& columns, int rowsShown = 5);

    /// Sends a list transaction and appends a row for each record of its reply. `groupTag` tells the
    /// records apart and `idTag` is what their rows carry. A read that fails is told, adds nothing and
    /// answers false, so that a caller reading several lists in a row stops there and the clerk is told
    /// once.
    bool appendList(std::string_view code, const Message& request = {}, Tag groupTag = "ID",
                    Tag idTag = "ID");
    /// Shows that list alone, with its first row current; empty where it could not be read.
    bool showList(std::string_view code, const Message& request = {});

    /// What stands, in bold, for an empty field: a matrix entry's "all types".
    void setWordForAll(const QString& word) { m_wordForAll = word; }
    /// Appends a row as a list reply would.
    int addRecord(const Message& record, int id);

    /// Makes the row current and scrolls so that `rowsAbove` rows show above it. The first screenful stays
    /// at the top.
    void reveal(int row, int rowsAbove = 3);
    /// Sorts by the first `columns` columns, whatever the letter case, and reveals the record.
    void sortAndReveal(int id, int columns = 1, int rowsAbove = 3);
    void sortByColumns(int columns);

    /// Makes a column as wide as the text.
    void sizeColumnTo(int column, const QString& sample);

    QSize sizeHint() const override;

private:
    int m_rowsShown;
    QString m_wordForAll;
};

/// Reads the lists again through `read`, each keeping its current record where it is still there.
void keepingCurrent(const QList<RecordGrid*>& grids, const std::function<void()>& read);

/// The columns of a list that shows nothing but names.
GridColumns nameColumn(const QString& heading, const QString& tag, CheckBy check = CheckBy::None);

} // namespace admin
