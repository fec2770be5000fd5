#pragma once

#include "platform/Event.h"
#include "platform/GridColumn.h"

class Action;
class Button;
class Grid;
class View;

/// The hidden id and status with which every booking grid begins.
GridColumns bookingKeyColumns();

/// Gives a booking grid its popup, and its view the buttons that act on the current row.
class BookingGridCommands {
public:
    enum Command { Edit, Cancel, Charge, Discharge, kCommandCount };

    BookingGridCommands(View& view, Grid& grid);

    /// A button that does what the popup's item does.
    Button& button(Command command, const QString& name);

    /// A command on the current booking has run, and says whether it cancelled, charged or completed it.
    Event<Command, bool> onDone;

private:
    bool allows(Command command) const;
    void followCurrentRow();
    void run(Command command);

    View& m_view;
    Grid& m_grid;
    std::array<Action*, kCommandCount> m_items{};
    std::array<Button*, kCommandCount> m_buttons{};
};
