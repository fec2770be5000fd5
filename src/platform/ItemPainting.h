#pragma once

#include <QColor>
#include <QString>

class QPainter;
class QRect;

// What the lists, trees and calendars share in drawing themselves.

/// The room between a cell's edge and its text, in pixels.
constexpr int kCellPadding = 6;

/// `base` with a share, from 0 to 1, of `tint` mixed in.
QColor blended(const QColor& base, const QColor& tint, float share);

/// Draws plain text on one line inside the cell's padding, shortened where it does not fit.
void drawCellText(QPainter& painter, const QRect& cell, const QString& text,
                  Qt::Alignment align = Qt::AlignLeft);
/// Marks where the keyboard is.
void drawFocusFrame(QPainter& painter, const QRect& rect, const QColor& color);
