#include "platform/Label.h"

Label::Label(const QString& text) {
    setTextFormat(Qt::PlainText);
    setText(text);
}

Paragraph::Paragraph(const QString& text) : Label(text) {
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QSizePolicy policy = sizePolicy();
    policy.setHorizontalPolicy(QSizePolicy::Expanding);
    setSizePolicy(policy);
}
