#include "platform/TimeLine.h"

#include "platform/Formats.h"
#include "platform/ItemPainting.h"

#include <QKeyEvent>
#include <QPainter>

#include <algorithm>

namespace {

constexpr int kSecondsPerHour = 3600;
constexpr int kNoon = 12;
constexpr int kSlotsHeight = 28;
constexpr int kTickRoom = 11;
constexpr int kMarkerSide = 5;
constexpr int kWantedWidth = 640;
constexpr int kLeastWidth = 320;
/// Below this width, in pixels, the slots are not told apart by lines.
constexpr int kNarrowestLinedSlot = 4;
constexpr float kSlotLine = 0.12F;
constexpr float kHourLine = 0.4F;

QString hourLabel(QTime time) {
    return time.toString(u"h AP");
}

} // namespace

TimeLine::TimeLine() {
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName("Time line");
}

void TimeLine::setScale(const TimeScale& scale) {
    m_scale = {scale.firstHour, std::max(scale.slotsPerHour, 1), std::max(scale.slotCount, 1)};
    setSelection(m_start, m_end);
}

void TimeLine::setSelection(int start, int end) {
    m_start = std::clamp(start, 0, m_scale.slotCount);
    m_end = std::clamp(end, 0, m_scale.slotCount);
    setAccessibleDescription(clockTime(timeAt(m_start)) + " to " + clockTime(timeAt(m_end)));
    update();
}

void TimeLine::select(int start, int end) {
    if (start == m_start && end == m_end)
        return;
    setSelection(start, end);
    onSelect.raise(m_start, m_end);
}

QTime TimeLine::timeAt(int edge) const {
    return QTime(0, 0).addSecs(m_scale.firstHour * kSecondsPerHour +
                               edge * kSecondsPerHour / m_scale.slotsPerHour);
}

QSize TimeLine::sizeHint() const {
    return {kWantedWidth, fontMetrics().height() + kTickRoom + kSlotsHeight};
}

QSize TimeLine::minimumSizeHint() const {
    return {kLeastWidth, sizeHint().height()};
}

/// It leaves room at both ends for half a label of the ruler.
QRect TimeLine::slotsRect() const {
    const int margin = fontMetrics().horizontalAdvance(hourLabel({kNoon, 0})) / 2 + 2;
    return rect().adjusted(margin, fontMetrics().height() + kTickRoom, -margin, -1);
}

int TimeLine::edgeX(int edge) const {
    const QRect area = slotsRect();
    return area.left() + area.width() * edge / m_scale.slotCount;
}

QRect TimeLine::slotRect(int slot) const {
    const QRect area = slotsRect();
    return {QPoint(edgeX(slot), area.top()), QPoint(edgeX(slot + 1) - 1, area.bottom())};
}

int TimeLine::slotAt(int x) const {
    int slot = 0;
    while (slot + 1 < m_scale.slotCount && edgeX(slot + 1) <= x)
        ++slot;
    return slot;
}

void TimeLine::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const bool extends = event->modifiers() & Qt::ShiftModifier;
    m_anchor = extends ? std::min(m_start, m_scale.slotCount - 1) : slotAt(event->pos().x());
    mouseMoveEvent(event);
}

void TimeLine::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton))
        return;
    const int slot = slotAt(event->pos().x());
    select(std::min(m_anchor, slot), std::max(m_anchor, slot) + 1);
}

void TimeLine::keyPressEvent(QKeyEvent* event) {
    const bool endAlone = event->modifiers() & Qt::ShiftModifier;
    switch (event->key()) {
    case Qt::Key_Left: return step(-1, endAlone);
    case Qt::Key_Right: return step(1, endAlone);
    case Qt::Key_PageUp: return step(-m_scale.slotsPerHour, endAlone);
    case Qt::Key_PageDown: return step(m_scale.slotsPerHour, endAlone);
    case Qt::Key_Home: return step(-m_scale.slotCount, endAlone);
    case Qt::Key_End: return step(m_scale.slotCount, endAlone);
    default: QWidget::keyPressEvent(event);
    }
}

void TimeLine::step(int slotCount, bool endAlone) {
    const int last = m_scale.slotCount;
    if (endAlone) {
        const int start = std::min(m_start, last - 1);
        select(start, std::clamp(m_end + slotCount, start + 1, last));
        return;
    }
    const int length = std::max(m_end - m_start, 1);
    const int start = std::clamp(m_start + slotCount, 0, last - length);
    select(start, start + length);
}

void TimeLine::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintSlots(painter);
    paintRuler(painter);
    paintMarker(painter, m_start);
    paintMarker(painter, m_end);
}

void TimeLine::paintSlots(QPainter& painter) const {
    const QRect area = slotsRect();
    const bool lined = area.width() >= kNarrowestLinedSlot * m_scale.slotCount;
    for (int slot = 0; slot < m_scale.slotCount; ++slot) {
        const bool selected = slot >= m_start && slot < m_end;
        const bool onHour = slot % m_scale.slotsPerHour == 0;
        const QColor back = palette().color(selected ? QPalette::Highlight : QPalette::Base);
        const QRect box = slotRect(slot);
        painter.fillRect(box, back);
        if (lined || onHour)
            painter.fillRect(QRect(box.topLeft(), box.bottomLeft()),
                             blended(back, palette().color(QPalette::Text), onHour ? kHourLine : kSlotLine));
    }
    painter.setPen(palette().color(hasFocus() ? QPalette::Highlight : QPalette::Dark));
    painter.drawRect(area);
    if (hasFocus())
        painter.drawRect(area.adjusted(1, 1, -1, -1));
}

void TimeLine::paintRuler(QPainter& painter) const {
    const QRect area = slotsRect();
    const int perHour = m_scale.slotsPerHour;
    const int labelWidth = 2 * area.left() + 2;
    const int hourWidth = std::max(area.width() * perHour / m_scale.slotCount, 1);
    const int slotsPerLabel = perHour * ((labelWidth + hourWidth - 1) / hourWidth);
    painter.setPen(palette().color(QPalette::WindowText));
    for (int edge = 0; edge <= m_scale.slotCount; ++edge) {
        const int x = edgeX(edge);
        if (2 * edge % perHour == 0)
            painter.drawLine(x, area.top() - (edge % perHour == 0 ? kTickRoom - 2 : kTickRoom / 3), x,
                             area.top() - 1);
        if (edge % slotsPerLabel == 0)
            painter.drawText(QRect(x - labelWidth / 2, 0, labelWidth, fontMetrics().height()),
                             Qt::AlignCenter, hourLabel(timeAt(edge)));
    }
}

void TimeLine::paintMarker(QPainter& painter, int edge) const {
    const QPointF tip(edgeX(edge) + 0.5, slotsRect().top());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette().color(QPalette::Highlight).darker(130));
    painter.drawPolygon(QPolygonF{
        {tip, tip + QPointF(-kMarkerSide, 2 - kTickRoom), tip + QPointF(kMarkerSide, 2 - kTickRoom)}});
}
