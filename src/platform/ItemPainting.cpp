#include "platform/ItemPainting.h"

#include <QPainter>

QColor blended(const QColor& base, const QColor& tint, float share) {
    const auto mix = [share](float from, float to) { return from + (to - from) * share; };
    return QColor::fromRgbF(mix(base.redF(), tint.redF()), mix(base.greenF(), tint.greenF()),
                            mix(base.blueF(), tint.blueF()));
}

void drawCellText(QPainter& painter, const QRect& cell, const QString& text, Qt::Alignment align) {
    // A few pixels of the right padding are given up before a text is shortened.
    const QRect room = cell.adjusted(kCellPadding, 0, -kCellPadding, 0);
    const QString shown = painter.fontMetrics().elidedText(
        text, Qt::ElideRight, room.width() + kCellPadding / 2, Qt::TextSingleLine);
    painter.drawText(room, int(align | Qt::AlignVCenter) | Qt::TextSingleLine | Qt::TextDontClip, shown);
}

void drawFocusFrame(QPainter& painter, const QRect& rect, const QColor& color) {
    painter.setPen(QPen(color, 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect.adjusted(1, 1, -2, -2));
}
