#pragma once

#include "clientlib/IniFile.h"

/// The help texts of the booking wizard, which loads them.
inline IniFile gHelpIni;

/// One section of `gHelpIni`, an indented paragraph to each line.
QString GetHelpSectionText(const QString& section);
