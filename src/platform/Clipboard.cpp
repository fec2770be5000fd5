#include "platform/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

QString clipboardText() {
    return QGuiApplication::clipboard()->text();
}

bool clipboardHasText() {
    return !clipboardText().isEmpty();
}

void setClipboardText(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
}
