#pragma once

#include <QLabel>

/// Plain text, never markup.
class Label : public QLabel {
public:
    explicit Label(const QString& text = {});
};

/// A label of several lines that wraps at its width.
class Paragraph : public Label {
public:
    explicit Paragraph(const QString& text = {});
};
