#pragma once

#include "common/VersionInfo.h"

/// Prints the page "Resource Validation Errors" on the system printer.
void printVersionFaults(const QList<VersionFault>& faults);
