#include "bookingwindows/ColoredTabs.h"

#include "platform/ItemPainting.h"

#include <QPainter>
#include <QStyleOptionTab>
#include <QTabBar>

namespace {

constexpr int kBandHeight = 3;
constexpr float kTint = 0.12F;

/// Each tab carries its colour as its data. The colour shows as a band and a tint, so that the caption stays
/// readable on any.
class ColoredTabBar : public QTabBar {
protected:
    void initStyleOption(QStyleOptionTab* option, int index) const override {
        QTabBar::initStyleOption(option, index);
        if (const auto color = tabData(index).value<QColor>(); color.isValid())
            option->palette.setColor(QPalette::Button, blended(palette().button().color(), color, kTint));
    }

    void paintEvent(QPaintEvent* event) override {
        QTabBar::paintEvent(event);
        QPainter painter(this);
        for (int index = 0; index < count(); ++index) {
            const QRect tab = tabRect(index).adjusted(kCellPadding, 0, -kCellPadding, -1);
            if (const auto color = tabData(index).value<QColor>(); color.isValid())
                painter.fillRect(tab.adjusted(0, tab.height() - kBandHeight, 0, 0), color);
        }
    }
};

} // namespace

ColoredTabs::ColoredTabs() {
    setTabBar(new ColoredTabBar);
    tabBar()->setDrawBase(false);
}

void ColoredTabs::setTabColor(int index, const QColor& color) {
    if (tabColor(index) == color)
        return;
    tabBar()->setTabData(index, color);
    tabBar()->update();
}

QColor ColoredTabs::tabColor(int index) const {
    return tabBar()->tabData(index).value<QColor>();
}
