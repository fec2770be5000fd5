#pragma once

#include <QWidget>

/// Lets the widget's neighbours stay where they are while it comes and goes.
inline void keepPlaceWhenHidden(QWidget& widget) {
    QSizePolicy policy = widget.sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    widget.setSizePolicy(policy);
}
