#pragma once

#include <QStringList>

namespace admin {

class frmMain;

/// Starts the program: connects, shows the main window, signs the operator in and applies the operator's
/// rights. `arguments` are those after the program's name.
///
/// Answers the main window, which then runs the program, or null when start-up stopped before there was
/// one. A later failure ends the program.
frmMain* Main(const QStringList& arguments);

} // namespace admin
