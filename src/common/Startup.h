#pragma once

#include "clientlib/ClientUtility.h"
#include "clientlib/ConnectWindow.h"
#include "clientlib/ServerRequest.h"
#include "clientlib/SessionContext.h"

#include <QStringList>

/// What differs between the two programs' first steps.
struct Program {
    ProgramInfo info;
    StartupMode mode;
    Module module;
    Qt::CaseSensitivity noCheckCase; ///< How exactly "/nocheck" must be written.
};

inline const Program kMediaProgram{
    {"Media", "Quorvel Media Scheduling"}, StartupMode::Media, Module::Media, Qt::CaseSensitive};
inline const Program kTolvaneProgram{{"Tolvane", "Quorvel Media System Admin"},
                                     StartupMode::Administration,
                                     Module::Administration,
                                     Qt::CaseInsensitive};

/// The caption of the second web-site entry of the Help menu.
inline QString gSupportMenuCaption;

/// The road for `gRequest` that the program starts with: `road` opens on a thread of its own while the
/// program goes on to its log-in dialog, and its first request waits for that (see `OpeningTransport`).
/// Where the library cannot be opened or the server not reached, the operator is told why, as when that
/// is known at once, and the program ends.
std::shared_ptr<Transport> openedWhileStarting(std::shared_ptr<Transport> road);

/// The steps with which both programs start: register and check the components, name the help file,
/// initialise `gSession`, pass the start-up gate, show the connect window and connect `gRequest`, whose
/// transport must be set. `arguments` are those after the program's name.
///
/// True when the program may go on; it closes the connect window once its main window shows.
[[nodiscard]] bool startProgram(const Program& program, const QStringList& arguments,
                                ConnectWindow& connectWindow);
