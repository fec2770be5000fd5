#include "platform/Appearance.h"

#include "platform/ItemPainting.h"

#include <QApplication>
#include <QRegularExpression>
#include <QWidget>

namespace {

/// The workspace fills the list bars and the empty part of every list, so it is a quiet colour.
constexpr float kWorkspaceTint = 0.1F;

QColor systemColor(int stored) {
    const QPalette palette = QApplication::palette();
    switch (stored) {
    case SystemColor::WindowBackground: return palette.color(QPalette::Base);
    case SystemColor::Workspace:
        return blended(palette.color(QPalette::Window), palette.color(QPalette::Highlight), kWorkspaceTint);
    case SystemColor::ButtonShadow: return palette.color(QPalette::Dark);
    case SystemColor::Highlight: return palette.color(QPalette::Highlight);
    case SystemColor::HighlightText: return palette.color(QPalette::HighlightedText);
    case SystemColor::GreyText: return palette.color(QPalette::Disabled, QPalette::Text);
    case SystemColor::WindowText:
    case SystemColor::ButtonText: return palette.color(QPalette::Text);
    case SystemColor::InfoBackground: return palette.color(QPalette::ToolTipBase);
    default: return palette.color(QPalette::Window);
    }
}

QString equivalentOf(const QString& family) {
    for (const char* serif : {"Times", "MS Serif"})
        if (family.startsWith(serif, Qt::CaseInsensitive))
            return "Liberation Serif";
    return family.startsWith("Courier", Qt::CaseInsensitive) ? "Liberation Mono" : "Liberation Sans";
}

} // namespace

QColor toColor(int stored) {
    return stored < 0 ? systemColor(stored) : QColor(stored & 0xFF, stored >> 8 & 0xFF, stored >> 16 & 0xFF);
}

int fromColor(const QColor& color) {
    return color.red() | color.green() << 8 | color.blue() << 16;
}

QColor textColorOn(const QColor& background) {
    constexpr int kMiddleGrey = 128;
    return qGray(background.rgb()) < kMiddleGrey ? Qt::white : Qt::black;
}

void setBackColor(QWidget& widget, const QColor& color) {
    QPalette palette = widget.palette();
    const bool holdsText = widget.inherits("QLineEdit") || widget.inherits("QAbstractScrollArea");
    palette.setColor(holdsText ? QPalette::Base : widget.backgroundRole(), color);
    widget.setPalette(palette);
    widget.setAutoFillBackground(!holdsText);
}

void setForeColor(QWidget& widget, const QColor& color) {
    QPalette palette = widget.palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive})
        for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            palette.setColor(group, role, color);
    widget.setPalette(palette);
}

void setBold(QWidget& widget, bool bold) {
    QFont font = widget.font();
    font.setBold(bold);
    widget.setFont(font);
}

QFont namedFont(const QString& family, double points, bool bold) {
    QFont font;
    font.setFamilies({family, equivalentOf(family)});
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QIcon themeIcon(const QString& name) {
    return name.isEmpty() ? QIcon() : QIcon::fromTheme(name);
}

int widthOfChars(const QWidget& widget, int chars) {
    return widget.fontMetrics().horizontalAdvance(u'0') * chars;
}

void showReadOnly(QWidget& edit, bool readOnly) {
    QPalette palette = edit.palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, QPalette::Base,
                         QApplication::palette().color(readOnly ? QPalette::Window : QPalette::Base));
    edit.setPalette(palette);
}

QString asCaption(QString text) {
    return text.replace("&", "&&");
}

QString withoutMarks(const QString& caption) {
    static const QRegularExpression marks(R"(&(.)|:\s*$)");
    return QString(caption).replace(marks, "\\1");
}
