#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QSize>

class QWidget;

constexpr int kTwipsPerPixel = 15;

/// A length in twips as pixels, to the nearest.
constexpr int fromTwips(int twips) {
    return (twips + (twips < 0 ? -kTwipsPerPixel : kTwipsPerPixel) / 2) / kTwipsPerPixel;
}
constexpr QSize fromTwips(int width, int height) {
    return {fromTwips(width), fromTwips(height)};
}
constexpr int toTwips(int pixels) {
    return pixels * kTwipsPerPixel;
}

/// Stored colours that follow the desktop. Every other stored colour is 0x00BBGGRR.
namespace SystemColor {
constexpr int WindowBackground = static_cast<int>(0x80000005);
constexpr int WindowText = static_cast<int>(0x80000008);
constexpr int Workspace = static_cast<int>(0x8000000C);
constexpr int Highlight = static_cast<int>(0x8000000D);
constexpr int HighlightText = static_cast<int>(0x8000000E);
constexpr int ButtonFace = static_cast<int>(0x8000000F);
constexpr int ButtonShadow = static_cast<int>(0x80000010);
constexpr int GreyText = static_cast<int>(0x80000011);
constexpr int ButtonText = static_cast<int>(0x80000012);
constexpr int InfoBackground = static_cast<int>(0x80000018);
} // namespace SystemColor

/// The colour that a stored number stands for, and the number to store for a colour.
QColor toColor(int stored);
int fromColor(const QColor& color);

/// Black or white, whichever reads better on the background.
QColor textColorOn(const QColor& background);

void setBackColor(QWidget& widget, const QColor& color);
void setForeColor(QWidget& widget, const QColor& color);
void setBold(QWidget& widget, bool bold = true);

/// The named font, or its installed equivalent.
QFont namedFont(const QString& family, double points, bool bold = false);

/// An icon of the desktop's theme, such as "document-save". An empty name gives no icon.
QIcon themeIcon(const QString& name);

/// The width that so many ordinary characters take in the widget's font.
int widthOfChars(const QWidget& widget, int chars);

/// The frame and padding beside an edit's text.
constexpr int kEditPadding = 14;
/// Gives an edit the window's background while it is read-only, and its own otherwise.
void showReadOnly(QWidget& edit, bool readOnly);

/// Outside text made fit for a caption, where "&" would mark an access key.
QString asCaption(QString text);
/// A caption without its access-key mark and its closing colon.
QString withoutMarks(const QString& caption);
