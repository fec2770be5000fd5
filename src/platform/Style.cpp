#include "platform/Style.h"

#include "platform/ItemPainting.h"

#include <QApplication>
#include <QProxyStyle>
#include <QStyleOption>

#include <optional>

namespace {

/// What a button keeps free on either side of its caption.
constexpr int kCaptionMargin = 10;
constexpr int kListRowPadding = 6;
/// How much of the text colour is left in greyed text. Lists and fields are greyed while they are still read.
constexpr float kGreyedInk = 0.45F;

/// The desk is worked by keyboard and scanner, so a control shows that it has the focus however the focus
/// came to it. Fusion shows it only after Tab; this marks the focus as such while a control is drawn.
class ShownFocus {
public:
    explicit ShownFocus(const QStyleOption* option) : m_option(const_cast<QStyleOption*>(option)) {
        if (m_option && m_option->state & QStyle::State_HasFocus) {
            m_state = m_option->state;
            m_option->state |= QStyle::State_KeyboardFocusChange;
        }
    }
    ~ShownFocus() {
        if (m_state)
            m_option->state = *m_state;
    }
    ShownFocus(const ShownFocus&) = delete;
    ShownFocus& operator=(const ShownFocus&) = delete;

private:
    QStyleOption* m_option;
    std::optional<QStyle::State> m_state;
};

/// Fusion with more air, with greyed text that can be read, and with the focus always shown.
class Style : public QProxyStyle {
public:
    Style() : QProxyStyle("Fusion") {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        const ShownFocus focus(option);
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        const ShownFocus focus(option);
        QProxyStyle::drawControl(element, option, painter, widget);
    }
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override {
        const ShownFocus focus(option);
        QProxyStyle::drawComplexControl(control, option, painter, widget);
    }

    using QProxyStyle::polish;
    void polish(QPalette& palette) override {
        QProxyStyle::polish(palette);
        const QColor greyed = blended(palette.color(QPalette::Active, QPalette::Window),
                                      palette.color(QPalette::Active, QPalette::WindowText), kGreyedInk);
        for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            palette.setColor(QPalette::Disabled, role, greyed);
    }

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override {
        return hint == SH_EtchDisabledText ? 0 : QProxyStyle::styleHint(hint, option, widget, data);
    }

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                           const QWidget* widget) const override {
        const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
        if (type == CT_PushButton && button && !button->text.isEmpty()) {
            // Buttons with and without an icon stand in one line.
            const QSize face = contents.expandedTo({0, button->iconSize.height()});
            return QProxyStyle::sizeFromContents(type, option, face, widget)
                .expandedTo({face.width() + 2 * kCaptionMargin, 0});
        }
        const QSize size = QProxyStyle::sizeFromContents(type, option, contents, widget);
        return type == CT_ItemViewItem ? size.expandedTo({0, option->fontMetrics.height() + kListRowPadding})
                                       : size;
    }
};

} // namespace

void installStyle() {
    QApplication::setStyle(new Style);
}
