#pragma once

class QWidget;

/// Lines the text of the window's labels up with the text of the edits beside them. A label that is
/// laid out at the top of its row moves down by 45 twips; one that is centred is in line already, and
/// one with a "tag" property keeps its place.
void AlignLabels(QWidget* window);
