#include "clientlib/BannerBox.h"

BannerBox::BannerBox(const QString& name, const QString& title) : Dialog(name, title) {
    setDefaultButton(cmdOK);
    setCancelButton(cmdOK);
}

void BannerBox::layOut(const LayoutItem& banner, LayoutItems lines) {
    QList<LayoutItem> items{banner, Space()};
    items.append(lines);
    items.append(Buttons{cmdOK});
    Column(items).attachTo(this);
}
