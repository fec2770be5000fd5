#include "bookingwindows/ColoredTabs.h"

#include <QPainter>
#include <QTabBar>

namespace {

constexpr int kBandHeight = 2;
constexpr int kBandInset = 9;

/// Each tab carries its colour as its data. It shows as a band under the caption, which so stays readable
/// with any colour.
class ColoredTabBar : public QTabBar {
protected:
    void paintEvent(QPaintEvent* event) override {
        QTabBar::paintEvent(event);
        QPainter painter(this);
        for (int index = 0; index < count(); ++index) {
            const QRect tab = tabRect(index).adjusted(kBandInset, 0, -kBandInset, -2);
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
    tabBar()->setTabData(index, color);
    tabBar()->update();
}

QColor ColoredTabs::tabColor(int index) const {
    return tabBar()->tabData(index).value<QColor>();
}
