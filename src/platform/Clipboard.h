#pragma once

#include <QString>

/// The clipboard's text; empty when it holds none.
QString clipboardText();
bool clipboardHasText();

/// Replaces all that the clipboard holds.
void setClipboardText(const QString& text);
