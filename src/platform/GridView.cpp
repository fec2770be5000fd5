// A Grid on the screen: its look, the mouse and the keyboard.

#include "platform/Appearance.h"
#include "platform/Grid.h"
#include "platform/GridDelegate.h"
#include "platform/GridModel.h"
#include "platform/ItemPainting.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>

#include <utility>

namespace {

constexpr int kRowPadding = 7;
constexpr int kNarrowestColumn = 12;
constexpr QSize kSizeHint(260, 130);

/// Sets the headings in as far as the texts below them.
class GridHeading : public QHeaderView {
public:
    explicit GridHeading(QWidget* grid) : QHeaderView(Qt::Horizontal, grid) { setSectionsClickable(true); }

protected:
    void initStyleOptionForIndex(QStyleOptionHeader* option, int column) const override {
        QHeaderView::initStyleOptionForIndex(option, column);
        if (option->textAlignment & Qt::AlignLeft)
            option->text.prepend(u' ');
        else if (option->textAlignment & Qt::AlignRight)
            option->text.append(QChar::Nbsp);
    }
};

} // namespace

Grid::Grid(const GridColumns& columns)
    : m_model(new GridModel(this)), m_delegate(new GridDelegate(this, m_model)) {
    setHorizontalHeader(new GridHeading(this));
    setModel(m_model);
    setItemDelegate(m_delegate);
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    setEditTriggers(NoEditTriggers);
    setTabKeyNavigation(false);
    setShowGrid(false);
    setHorizontalScrollMode(ScrollPerPixel);
    setVerticalScrollMode(ScrollPerItem);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    fitRowHeight();

    QHeaderView* heading = horizontalHeader();
    heading->setHighlightSections(false);
    heading->setMinimumSectionSize(kNarrowestColumn);
    heading->setTextElideMode(Qt::ElideRight);
    heading->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(heading, &QHeaderView::sectionClicked, this,
            [this](int column) { onHeadingClick.raise(column); });
    connect(heading, &QWidget::customContextMenuRequested, this, [this, heading](const QPoint& point) {
        openPopup(heading->logicalIndexAt(point), heading->mapToGlobal(point));
    });
    disconnect(heading, &QHeaderView::sectionHandleDoubleClicked, this, nullptr);
    connect(heading, &QHeaderView::sectionHandleDoubleClicked, this, &Grid::fitColumn);
    connect(heading, &QHeaderView::sectionResized, this, [this](int column, int, int width) {
        if (!m_layingOut && width > 0)
            setColumnTwips(column, toTwips(width));
    });
    // Scrolling shifts what is painted already, but the top row of a merged cell has a look of its own.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { viewport()->update(); });
    setColumns(columns);
}

QSize Grid::sizeHint() const {
    return kSizeHint;
}

void Grid::setEmptyAreaColor(const QColor& color) {
    m_emptyAreaColor = color;
    viewport()->update();
}

void Grid::setMergeCells(bool merge) {
    m_delegate->merge = merge;
    viewport()->update();
}

bool Grid::mergeCells() const {
    return m_delegate->merge;
}

void Grid::setHighlight(Highlight highlight) {
    m_delegate->highlight = highlight;
    viewport()->update();
}

void Grid::setHeadingVisible(bool visible) {
    horizontalHeader()->setVisible(visible);
}

void Grid::setGridLines(bool visible) {
    m_delegate->lines = visible;
    viewport()->update();
}

void Grid::setColumnsResizable(bool resizable) {
    horizontalHeader()->setSectionResizeMode(resizable ? QHeaderView::Interactive : QHeaderView::Fixed);
}

void Grid::fitRowHeight() {
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + kRowPadding);
}

void Grid::changeEvent(QEvent* event) {
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        fitRowHeight();
        layOutColumns();
    }
}

void Grid::paintEvent(QPaintEvent* event) {
    if (m_emptyAreaColor.isValid())
        QPainter(viewport()).fillRect(event->rect(), m_emptyAreaColor);
    QTableView::paintEvent(event);

    // Where no highlight shows that the keyboard is here, a frame does.
    const bool highlighted =
        selectionModel()->isSelected(currentIndex()) && m_delegate->highlight != Highlight::Never;
    if (!hasFocus() || highlighted)
        return;
    QPainter painter(viewport());
    const int top = hasCurrentRow() ? rowViewportPosition(currentRow() - 1) : 0;
    drawFocusFrame(painter, {0, top, viewport()->width(), verticalHeader()->defaultSectionSize()},
                   palette().color(QPalette::Highlight));
}

void Grid::focusInEvent(QFocusEvent* event) {
    // An item view would make its first row current, and "no selection" must outlast the Tab key.
    QAbstractScrollArea::focusInEvent(event); // NOLINT(bugprone-parent-virtual-call)
    viewport()->update();
}

void Grid::focusOutEvent(QFocusEvent* event) {
    QTableView::focusOutEvent(event);
    viewport()->update();
}

QItemSelectionModel::SelectionFlags Grid::selectionCommand(const QModelIndex& index,
                                                           const QEvent* event) const {
    if (!index.isValid())
        return QItemSelectionModel::NoUpdate;
    // Ctrl must not leave a row current that does not look it.
    if (selectionMode() == SingleSelection)
        return QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
    return QTableView::selectionCommand(index, event);
}

void Grid::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (isEnterKey(*event)) {
        event->setAccepted(hasCurrentRow() && onActivate.isHandled());
        // An Enter held down since the last window chooses nothing here.
        if (event->isAccepted() && !event->isAutoRepeat())
            onActivate.raise(currentRow());
    } else if (key == Qt::Key_Space && hasCurrentRow() && m_model->checkColumn() != kNoColumn) {
        onCheckRequest.raise(currentRow());
    } else if ((key == Qt::Key_Home || key == Qt::Key_End) && !(event->modifiers() & Qt::ShiftModifier)) {
        setCurrentRow(key == Qt::Key_Home ? 1 : rowCount());
    } else {
        quietly([&] { QTableView::keyPressEvent(event); });
    }
}

int Grid::rowUnder(const QPoint& point) const {
    return indexAt(point).row() + 1;
}

CheckBy Grid::checkGesture() const {
    return m_model->checkColumn() == kNoColumn ? CheckBy::None : column(m_model->checkColumn()).check;
}

void Grid::mousePressEvent(QMouseEvent* event) {
    const int row = rowUnder(event->pos());
    const bool left = event->button() == Qt::LeftButton;
    const bool checks = checkGesture() == CheckBy::AnyButton || (left && checkGesture() == CheckBy::Click);
    m_pressedRow = left ? row : 0;
    if (row == 0)
        return;
    quietly([&] { QTableView::mousePressEvent(event); });
    if (checks)
        onCheckRequest.raise(row);
}

void Grid::mouseMoveEvent(QMouseEvent* event) {
    if (m_pressedRow != 0)
        quietly([&] { QTableView::mouseMoveEvent(event); });
}

void Grid::mouseReleaseEvent(QMouseEvent* event) {
    const int pressed = std::exchange(m_pressedRow, 0);
    quietly([&] { QTableView::mouseReleaseEvent(event); });
    if (pressed != 0 && pressed == rowUnder(event->pos()))
        onClick.raise(pressed);
}

void Grid::mouseDoubleClickEvent(QMouseEvent* event) {
    const int row = rowUnder(event->pos());
    if (row == 0 || event->button() != Qt::LeftButton)
        return;
    if (row != currentRow())
        setCurrentRow(row);
    if (checkGesture() == CheckBy::DoubleClick)
        onCheckRequest.raise(row);
    onDoubleClick.raise(row);
    onActivate.raise(row);
}

void Grid::contextMenuEvent(QContextMenuEvent* event) {
    if (event->reason() == QContextMenuEvent::Mouse) {
        openPopup(columnAt(event->pos().x()), event->globalPos());
        return;
    }
    const int column = hasCurrentRow() ? currentIndex().column() : shownColumns().value(0, kNoColumn);
    openPopup(column, viewport()->mapToGlobal(visualRect(currentIndex()).bottomLeft()));
}

void Grid::openPopup(int column, const QPoint& screenPosition) {
    m_popupColumn = column;
    onPopup.raise(screenPosition);
}
