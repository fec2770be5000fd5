#pragma once

#include <QGroupBox>

/// A titled frame that the window shows, hides or re-captions. `Group` fills it.
class Frame : public QGroupBox {
public:
    explicit Frame(const QString& title = {}) : QGroupBox(title) {}
};
