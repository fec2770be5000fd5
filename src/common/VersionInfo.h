#pragma once

#include "platform/FileVersion.h"

#include <QList>

/// A component that the programs need.
struct RequiredComponent {
    QString name;
    FileVersion version;
    bool exact = false; ///< A newer version will not do.
};

/// One line of the version window.
struct VersionFault {
    bool operator==(const VersionFault&) const = default;

    QString resource;
    QString version;
    QString condition;
};

/// Unless the command line holds "/nocheck", checks the components' versions. On any fault it shows
/// the version window and does not return.
void CheckResourcesAtStartup(const QString& commandLine, Qt::CaseSensitivity noCheckCase);

/// The components of the built-in table. A table that is too short ends the program with a message.
QList<RequiredComponent> ParseResourceTable();

/// What is wrong with the installed components. They lie in the program's "system" folder, or on a
/// developer's machine in the system directory.
QList<VersionFault> CheckResources(const QList<RequiredComponent>& components);
