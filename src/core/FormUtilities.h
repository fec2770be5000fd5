#pragma once

#include <QString>

class QCheckBox;
class QWidget;

/// What a list shows while nothing is chosen.
inline const QString kNoneText = QStringLiteral("(none)");

/// Marks an edit or a combo box as one that must be filled in, under the label that the warning gives it.
void MarkRequired(QWidget& field, const QString& label);

/// Warns about the window's required fields that are blank or "(none)". True when there are any.
bool CheckRequiredFields(const QWidget& window);

void ReplaceChar(QString& text, QChar find, const QString& replacement);

/// The patron of the reply's current row as "Last, First Middle".
QString FormatPatronName();

/// "Y" for a ticked or grayed box, else "N".
QString CheckToYN(const QCheckBox& box);

bool YNToBool(const QString& text);
