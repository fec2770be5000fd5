#pragma once

class ComboBox;
class QWidget;

/// Lists every location, with its id, and selects none.
void fillLocationCombo(ComboBox& locationBox);

/// Lists the rooms of the location chosen in `locationBox`, with their ids, and selects the first.
/// Meanwhile the owner waits or, without one, every window.
void FillRoomCombo(const ComboBox& locationBox, ComboBox& roomBox, QWidget* owner = nullptr);
