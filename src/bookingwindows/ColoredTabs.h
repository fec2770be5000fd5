#pragma once

#include "platform/Tabs.h"

/// A tab strip in which each tab can have a colour of its own.
class ColoredTabs : public Tabs {
public:
    ColoredTabs();

    /// An invalid colour is the usual one.
    void setTabColor(int index, const QColor& color);
    QColor tabColor(int index) const;
};
