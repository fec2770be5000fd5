#pragma once

#include "clientlib/remote/RemoteTransport.h"

#include <functional>
#include <memory>

/// The road to the library that this workstation is set up for: the server that the environment or
/// the settings name (see `configuredServer`), else the library file of this computer. Media, Tolvane
/// and the tools that drive the library by lines all take it from here.
///
/// `log` takes the embedded server's lines; `signOnAgain` asks for the password when a remote server
/// has restarted; `wait` waits for a remote server's answers.
std::shared_ptr<Transport> workstationTransport(std::function<void(const QString&)> log,
                                                RemoteTransport::SignOnAgain signOnAgain,
                                                RemoteTransport::Wait wait);
