#pragma once

#include "platform/Control.h"

/// How a day is cut into the slots of a TimeLine.
struct TimeScale {
    int firstHour = 0;
    int slotsPerHour = 1;
    int slotCount = 24;
};

/// A row of time slots under an hour ruler, of which the operator selects a stretch. A stretch is told by
/// the edges between slots: the first slot alone is 0 to 1. The ruler's two markers stand at its ends.
///
/// Left and Right move the stretch by a slot and Page Up and Page Down by an hour; with Shift they move
/// its end alone.
class TimeLine : public Control<QWidget> {
public:
    TimeLine();

    void setScale(const TimeScale& scale);
    const TimeScale& scale() const { return m_scale; }

    int start() const { return m_start; }
    int end() const { return m_end; }
    /// Raises nothing. An end before the start, as in a booking of several days, shows the markers alone.
    void setSelection(int start, int end);

    /// Where a slot lies in the widget.
    QRect slotRect(int slot) const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    /// The operator has selected another stretch, with its start and its end, the start first.
    Event<int, int> onSelect;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QRect slotsRect() const;
    int edgeX(int edge) const;
    int slotAt(int x) const;
    QTime timeAt(int edge) const;
    void select(int start, int end);
    void step(int slotCount, bool endAlone);
    void paintRuler(QPainter& painter) const;
    void paintSlots(QPainter& painter) const;
    void paintMarker(QPainter& painter, int edge) const;

    TimeScale m_scale;
    int m_start = 0;
    int m_end = 1;
    int m_anchor = 0;
};
