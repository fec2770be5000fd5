#pragma once

#include "platform/Control.h"
#include "platform/GridColumn.h"
#include "platform/TextOrder.h"

#include <QTableView>

#include <functional>
#include <optional>

class GridDelegate;
class GridModel;

/// A list of texts under headings, selected by whole rows and never edited in place.
///
/// Rows are numbered from 1. Row 0 is the heading, and as the current row or the answer of a search
/// it means "none". A column is known by its place in setColumns(), wherever it has been moved since
/// and whether or not it is shown; its place on screen is its *position*. A row or column that does
/// not exist reads as empty and ignores what is written to it. Nothing is painted during a fill, so
/// there is no drawing to switch off.
class Grid : public Control<QTableView> {
public:
    static constexpr int kNoColumn = -1;

    enum class Highlight { Always, WithFocus, Never };

    struct Sorting {
        int column = 0;
        Qt::SortOrder order = Qt::AscendingOrder;
    };

    explicit Grid(const GridColumns& columns = {});

    // Columns

    /// Lays the grid out anew, without rows.
    void setColumns(const GridColumns& columns);
    int columnCount() const;
    GridColumn column(int column) const;
    /// The column with that heading, or kNoColumn.
    int columnHeaded(const QString& heading) const;
    void setHeading(int column, const QString& heading);
    int columnTwips(int column) const;
    /// kHiddenColumn hides the column, any other width shows it.
    void setColumnTwips(int column, int twips);
    /// Fits the shown columns to their headings and contents. Hidden ones stay hidden.
    void fitColumns();
    void fitColumn(int column);

    int positionOf(int column) const;
    /// The columns that stand at `count` positions from the given one on; by default all of them.
    QList<int> columnsFrom(int position, int count = -1) const;
    /// The columns that are not hidden, from left to right.
    QList<int> shownColumns() const;
    /// The columns between its old and its new position shift by one.
    void moveColumn(int column, int position);

    // Rows

    /// The number of data rows, which is also the number of the last one.
    int rowCount() const;
    bool isEmpty() const { return rowCount() == 0; }
    /// 1 to rowCount(), for a loop.
    QList<int> rows() const;
    /// Appends a row and answers its number. The texts are in the order of setColumns().
    int addRow(const QStringList& texts, const QVariant& data = {});
    /// Appends a row that holds, in each column with a tag, what `field` answers for that tag.
    int addTaggedRow(const std::function<QString(const QString& tag)>& field, const QVariant& data = {});
    /// When the current row goes, the one that takes its place (else the last) becomes current.
    void removeRow(int row);
    void removeRows(QList<int> rows);
    void clearRows();
    /// Moves a row with all it carries. The current row and the selection follow their rows.
    void moveRow(int from, int to);

    QString text(int row, int column = 0) const;
    /// The cell as a whole number; 0 when it is none.
    int number(int row, int column = 0) const { return text(row, column).toInt(); }
    QStringList texts(int row) const;
    void setText(int row, int column, const QString& text);
    void setTexts(int row, const QStringList& texts);
    /// The value that a row carries unseen, usually the id of its record.
    QVariant rowData(int row) const;
    int rowId(int row) const { return rowData(row).toInt(); }
    void setRowData(int row, const QVariant& data);
    /// The first row with exactly that text in the column, or 0.
    int findRow(int column, const QString& text) const;
    int findRowWithData(const QVariant& data) const;

    // Looks. An invalid colour is the grid's own. What is set for a cell goes before its row's.

    void setRowColors(int row, const QColor& back, const QColor& text);
    void setCellColors(int row, int column, const QColor& back, const QColor& text);
    void setRowBold(int row, bool bold = true);
    void setCellBold(int row, int column, bool bold = true);
    QColor backColor(int row, int column = 0) const;
    QColor textColor(int row, int column = 0) const;
    bool isBold(int row, int column = 0) const;

    /// The colour of the area below the last row.
    void setEmptyAreaColor(const QColor& color);
    QColor emptyAreaColor() const { return m_emptyAreaColor; }
    /// Draws equal neighbouring cells of a column as one.
    void setMergeCells(bool merge);
    bool mergeCells() const;
    void setHighlight(Highlight highlight);
    void setHeadingVisible(bool visible);
    void setGridLines(bool visible);
    void setColumnsResizable(bool resizable);

    // Check boxes, in the column declared with one. Only code changes them; see onCheckRequest.

    bool isChecked(int row) const;
    void setChecked(int row, bool checked);
    void toggleCheck(int row) { setChecked(row, !isChecked(row)); }
    QList<int> checkedRows() const;

    // The current row and the selection

    int currentRow() const;
    bool hasCurrentRow() const { return currentRow() > 0; }
    /// Makes the row current, selects it alone and brings it into view. 0 selects nothing.
    void setCurrentRow(int row);
    /// A cell of the current row; empty, or 0, without one.
    QString currentText(int column = 0) const { return hasCurrentRow() ? text(currentRow(), column) : ""; }
    int currentNumber(int column = 0) const { return currentText(column).toInt(); }
    int currentId() const { return rowId(currentRow()); }
    void setMultiSelect(bool several);
    /// From the top down. selectAll() and clearSelection() are the view's own.
    QList<int> selectedRows() const;
    void setSelectedRows(const QList<int>& rows);
    int topRow() const;
    void setTopRow(int row);

    // Sorting. The current row and the selection follow their rows.

    /// Sorts by the columns, first key first, from `firstRow` to the last row.
    void sort(const QList<int>& keys, Qt::SortOrder order = Qt::AscendingOrder,
              Compare compare = Compare::ByValue, int firstRow = 1);
    /// Sorts by column 0 alphabetically, as lists of names are kept.
    void sortByName() { sort({0}, Qt::AscendingOrder, Compare::IgnoringCase); }
    /// The first key and the direction of the last sort since setColumns().
    std::optional<Sorting> lastSort() const { return m_lastSort; }
    void setLastSort(Sorting sorting) { m_lastSort = sorting; }

    /// The column of the last onPopup, or kNoColumn.
    int popupColumn() const { return m_popupColumn; }

    // Plain data

    GridTable table() const { return table(shownColumns()); }
    GridTable table(const QList<int>& columns) const;

    /// Where a cell lies in the viewport.
    QRect cellRect(int row, int column) const;
    QSize sizeHint() const override;

    /// Another row, or none, is current, by the operator's doing or by code. The selection is up to date.
    Event<int> onRowChange;
    Event<> onSelectionChange;
    /// A left click on a data row, also on the current one.
    Event<int> onClick;
    Event<int> onDoubleClick;
    /// A double click or Enter on a data row. Without a handler, Enter reaches the default button.
    Event<int> onActivate;
    /// With the column.
    Event<int> onHeadingClick;
    /// A right click, on the heading too, or the menu key; with the place on the screen for a menu. By
    /// then the row under the mouse is current and popupColumn() is set.
    Event<QPoint> onPopup;
    /// The operator asks to tick or untick the row. Where nothing can refuse that:
    /// `grid.onCheckRequest(&grid, &Grid::toggleCheck)`.
    Event<int> onCheckRequest;

protected:
    void changeEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;

private:
    // These count rows from 0 or go round the grid's own book-keeping.
    using QTableView::columnAt;
    using QTableView::hideColumn;
    using QTableView::rowAt;
    using QTableView::selectRow;
    using QTableView::setColumnHidden;
    using QTableView::setColumnWidth;
    using QTableView::showColumn;
    using QTableView::sortByColumn;

    void quietly(const std::function<void()>& change);
    void announce();
    void reorder(const QList<int>& order);
    void placeCursor(int row);
    void layOutColumns();
    void fitRowHeight();
    int headingWidth(int column) const;
    int widthOf(int column) const;
    int rowUnder(const QPoint& point) const;
    CheckBy checkGesture() const;
    void openPopup(int column, const QPoint& screenPosition);

    GridModel* m_model;
    GridDelegate* m_delegate;
    QColor m_emptyAreaColor;
    std::optional<Sorting> m_lastSort;
    int m_popupColumn = kNoColumn;
    int m_pressedRow = 0;
    int m_announcedRow = 0;
    int m_quietDepth = 0;
    bool m_currentReplaced = false;
    bool m_selectionChanged = false;
    bool m_layingOut = false;
};
