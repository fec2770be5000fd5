#include "platform/ListBar.h"

#include "platform/Appearance.h"
#include "platform/ItemPainting.h"

#include <QContextMenuEvent>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <utility>

namespace {

constexpr QSize kSizeHint(132, 300);
constexpr int kLargeIcon = 32;
constexpr int kSmallIcon = 16;
/// Icons lie on a light tile, on which they show whatever the bar's colour or picture is.
constexpr int kTileMargin = 3;
constexpr int kPadding = 5;
constexpr int kCornerRadius = 5;
constexpr int kTileAlpha = 225;
constexpr int kMarkedAlpha = 44;
constexpr int kHoverAlpha = 20;

QColor translucent(QColor color, int alpha) {
    color.setAlpha(alpha);
    return color;
}

/// Paints an item in the bar's colours, over whatever the bar has painted.
class ItemDelegate : public QStyledItemDelegate {
public:
    ItemDelegate(const ListBar& bar, QListWidget* list)
        : QStyledItemDelegate(list), m_bar(bar), m_list(list) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const int width = m_list->viewport()->width();
        const QRect room = textRect({0, 0, width, kSizeHint.height()});
        const int text = option.fontMetrics.boundingRect(room, textFlags(), index.data().toString()).height();
        const int contents =
            m_bar.hasLargeIcons() ? tileSide() + kTileMargin + text : std::max(tileSide(), text);
        return {width, contents + 2 * kPadding};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const QString text = index.data().toString();
        const QColor ink = m_bar.textColor();
        const int alpha = (text == m_bar.markedItem() ? kMarkedAlpha : 0) +
                          (option.state & QStyle::State_MouseOver ? kHoverAlpha : 0);
        painter->save();
        if (option.state & QStyle::State_HasFocus && option.state & QStyle::State_KeyboardFocusChange)
            drawFocusFrame(*painter, option.rect, ink);
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(translucent(ink, alpha));
        painter->drawRoundedRect(option.rect.adjusted(2, 1, -2, -1), kCornerRadius, kCornerRadius);

        const QRect tile = tileRect(option.rect);
        painter->setBrush(translucent(Qt::white, kTileAlpha));
        painter->drawRoundedRect(tile, kCornerRadius, kCornerRadius);
        paintIcon(*painter, index.data(Qt::DecorationRole).value<QIcon>(), tile - inset(kTileMargin));
        painter->setPen(ink);
        painter->drawText(textRect(option.rect), textFlags(), text);
        painter->restore();
    }

private:
    /// A theme keeps many icons in small sizes only; asked for a denser screen it draws them large.
    static void paintIcon(QPainter& painter, const QIcon& icon, const QRect& room) {
        const QSize natural = icon.actualSize(room.size());
        if (natural.isEmpty())
            return;
        const qreal density = painter.device()->devicePixelRatioF() * room.width() / natural.width();
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(room, icon.pixmap(natural, density));
    }

    static QMargins inset(int pixels) { return {pixels, pixels, pixels, pixels}; }
    int tileSide() const { return (m_bar.hasLargeIcons() ? kLargeIcon : kSmallIcon) + 2 * kTileMargin; }

    Qt::Alignment alignment() const {
        return m_bar.hasLargeIcons() ? Qt::AlignTop | Qt::AlignHCenter : Qt::AlignLeft | Qt::AlignVCenter;
    }
    int textFlags() const { return int(alignment()) | Qt::TextWordWrap; }

    QRect tileRect(const QRect& item) const {
        return QStyle::alignedRect(Qt::LeftToRight, alignment(), {tileSide(), tileSide()},
                                   item - inset(kPadding));
    }

    QRect textRect(const QRect& item) const {
        return (item - inset(kPadding)) - (m_bar.hasLargeIcons() ? QMargins(0, tileSide() + kTileMargin, 0, 0)
                                                                 : QMargins(tileSide() + kPadding, 0, 0, 0));
    }

    const ListBar& m_bar;
    QListWidget* m_list;
};

/// The items of the open group, each of which is pressed like a button.
class ItemStrip : public QListWidget {
public:
    explicit ItemStrip(ListBar& bar) : m_bar(bar) {
        setItemDelegate(new ItemDelegate(bar, this));
        setFrameShape(NoFrame);
        setSelectionMode(NoSelection);
        setResizeMode(Adjust);
        setVerticalScrollMode(ScrollPerPixel);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setViewportMargins(0, kTileMargin, 0, 0);
        // A click must leave the focus where the scanner writes.
        setFocusPolicy(Qt::TabFocus);
        viewport()->setAutoFillBackground(false);
        viewport()->setAttribute(Qt::WA_Hover);
    }

protected:
    /// A scroll bar that comes or goes changes where the texts wrap. It may do so in the middle of a layout,
    /// so the new one waits.
    void resizeEvent(QResizeEvent* event) override {
        QListWidget::resizeEvent(event);
        if (event->size().width() != event->oldSize().width())
            QMetaObject::invokeMethod(this, &ItemStrip::doItemsLayout, Qt::QueuedConnection);
    }

    void mousePressEvent(QMouseEvent* event) override {
        m_pressed = event->button() == Qt::LeftButton ? indexAt(event->pos()).row() : -1;
    }
    void mouseDoubleClickEvent(QMouseEvent*) override {}

    void mouseReleaseEvent(QMouseEvent* event) override {
        const QModelIndex index = indexAt(event->pos());
        if (std::exchange(m_pressed, -1) == index.row() && index.isValid())
            m_bar.clickItem(index.data().toString());
    }

    void keyPressEvent(QKeyEvent* event) override {
        if (currentItem() && (isEnterKey(*event) || event->key() == Qt::Key_Space))
            m_bar.clickItem(currentItem()->text());
        else
            QListWidget::keyPressEvent(event);
    }

private:
    ListBar& m_bar;
    int m_pressed = -1;
};

} // namespace

ListBar::ListBar()
    : m_stack(new QVBoxLayout(this)), m_items(new ItemStrip(*this)), m_back(toColor(SystemColor::Workspace)) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    m_stack->setContentsMargins({});
    m_stack->setSpacing(0);
    m_stack->addWidget(m_items, 1);
}

QSize ListBar::sizeHint() const {
    int width = kSizeHint.width();
    for (const QPushButton* header : m_headers)
        width = std::max(width, header->sizeHint().width());
    return {width, kSizeHint.height()};
}

void ListBar::setGroups(const QList<ListBarGroup>& groups) {
    m_groups = groups;
    m_groups.removeIf([](const ListBarGroup& group) { return group.items.isEmpty(); });
    // A handler may rebuild the bar while a header's click is still being delivered.
    for (QPushButton* header : std::exchange(m_headers, {})) {
        m_stack->removeWidget(header);
        header->hide();
        header->deleteLater();
    }
    for (const ListBarGroup& group : std::as_const(m_groups)) {
        auto* header = new QPushButton(asCaption(group.caption));
        header->setObjectName(group.caption);
        header->setAutoDefault(false);
        header->setFocusPolicy(Qt::TabFocus);
        setBold(*header);
        connect(header, &QPushButton::clicked, this,
                [this, caption = group.caption] { setCurrentGroup(caption); });
        m_stack->addWidget(header);
        m_headers << header;
    }
    m_current = 0;
    showCurrentGroup();
    updateGeometry();
}

void ListBar::removeGroup(const QString& caption) {
    const QString open = currentGroup();
    QList<ListBarGroup> kept = m_groups;
    kept.removeIf([&](const ListBarGroup& group) { return group.caption == caption; });
    setGroups(kept);
    const HandlerSilence stillTheSameGroup;
    setCurrentGroup(open);
}

void ListBar::setCurrentGroup(const QString& caption) {
    const auto index = std::ranges::find(m_groups, caption, &ListBarGroup::caption) - m_groups.begin();
    if (index == m_groups.size() || index == m_current)
        return;
    m_current = index;
    showCurrentGroup();
    onGroupChange.raise();
}

void ListBar::showCurrentGroup() {
    m_items->clear();
    for (const ListBarItem& item : m_groups.value(m_current).items)
        new QListWidgetItem(themeIcon(item.icon), item.text, m_items);
    m_items->setCurrentRow(0);
    m_items->setAccessibleName(currentGroup());
    m_stack->removeWidget(m_items);
    m_stack->insertWidget(int(std::min(m_current + 1, m_headers.size())), m_items, 1);

    // Tab goes down the bar as it is seen.
    QWidget* previous = this;
    for (int place = 0; place < m_stack->count(); ++place) {
        QWidget* next = m_stack->itemAt(place)->widget();
        if (place > 0)
            setTabOrder(previous, next);
        previous = next;
    }
}

void ListBar::setMarkedItem(const QString& text) {
    m_marked = text;
    m_items->viewport()->update();
}

void ListBar::clickItem(const QString& text) {
    for (const ListBarGroup& group : QList(m_groups)) {
        const auto item = std::ranges::find(group.items, text, &ListBarItem::text);
        if (item == group.items.end())
            continue;
        setCurrentGroup(group.caption);
        onItemClick.raise(item->text);
        if (item->command)
            runHandler(item->command);
        return;
    }
}

void ListBar::setLargeIcons(bool large) {
    m_largeIcons = large;
    m_items->doItemsLayout();
}

void ListBar::setColors(const QColor& back, const QColor& text) {
    m_back = back;
    m_text = text;
    update();
}

QColor ListBar::textColor() const {
    return m_text.isValid() ? m_text : textColorOn(m_back);
}

void ListBar::setPicture(const QPixmap& picture) {
    m_picture = picture;
    update();
}

void ListBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), m_back);
    if (m_picture.isNull())
        return;
    const QSize covering = m_picture.size().scaled(size(), Qt::KeepAspectRatioByExpanding);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, covering, rect()), m_picture);
}

void ListBar::contextMenuEvent(QContextMenuEvent* event) {
    onPopup.raise(event->globalPos());
}
