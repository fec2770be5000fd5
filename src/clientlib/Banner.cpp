#include "clientlib/Banner.h"

#include "platform/Appearance.h"
#include "platform/Label.h"

namespace {

constexpr int kIconSize = 48;
constexpr double kTitleScale = 1.35;

} // namespace

LayoutItem banner(const QString& iconName, const QString& title, const QString& line) {
    auto* icon = new Label;
    icon->setPixmap(themeIcon(iconName).pixmap(kIconSize));

    auto* heading = new Label(title);
    heading->setObjectName("lblTitle");
    QFont large = heading->font();
    large.setPointSizeF(large.pointSizeF() * kTitleScale);
    large.setBold(true);
    heading->setFont(large);

    auto* below = new Label(line);
    below->setObjectName("lblSubtitle");
    return Row{icon, Grow(Align(Qt::AlignVCenter, Column{heading, below}.spacing(2).toWidget()))}.spacing(12);
}
