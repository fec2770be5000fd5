#pragma once

#include <QString>

/// Names the program's help file. ".../Media.chm" stands for the topics in "help/Media" and
/// "help/common" beside it; data/help/README.md says how to add one.
void setHelpFile(const QString& path);

/// Opens the help at its table of contents.
void showHelpContents();

/// Opens the topic that has the context number; the table of contents for 0 or a number without one.
void showHelpTopic(int context);
