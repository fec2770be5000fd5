#include "platform/Tabs.h"

namespace {

constexpr int kPageMargin = 9;

} // namespace

Tabs::Tabs() {
    connect(this, &QTabWidget::currentChanged, this, [this](int index) {
        if (count() > 1)
            onChange.raise(index);
    });
}

Tabs& Tabs::add(std::initializer_list<Page> pages) {
    for (const Page& page : pages)
        addTab(page.content.margins(kPageMargin).toWidget(), page.caption);
    return *this;
}

Pages& Pages::add(LayoutItems pages) {
    for (const LayoutItem& page : pages)
        addWidget(page.toWidget());
    return *this;
}
