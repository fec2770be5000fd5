#include "booking/DialogIcon.h"

#include "platform/Appearance.h"
#include "platform/Label.h"

LayoutItem dialogIcon(const QString& iconName) {
    constexpr int kSize = 48;
    auto* picture = new Label;
    picture->setObjectName("imgItem");
    picture->setPixmap(themeIcon(iconName).pixmap(kSize));
    return Align(Qt::AlignTop, picture);
}
