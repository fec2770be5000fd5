#pragma once

#include <QString>

class Message;
class QCheckBox;
class QWidget;

/// What a list shows while nothing is chosen.
inline const QString kNoneText = QStringLiteral("(none)");

/// Warns about the fields marked `required` that are blank or "(none)". True when there are any.
bool CheckRequiredFields(const QWidget& window);

void ReplaceChar(QString& text, QChar find, const QString& replacement);

/// The patron as "Last, First Middle".
QString FormatPatronName(const Message& patron);

/// "Y" for a ticked or grayed box, else "N".
QString CheckToYN(const QCheckBox& box);

bool YNToBool(const QString& text);
