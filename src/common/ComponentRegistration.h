#pragma once

#include <QStringList>

/// Registers our component files in the program's "system" folder, by running `Regwarden` on one after
/// the other. Without that folder there is nothing to register.
void RegisterComponents();

/// The name, as the folder spells it, of the file that has this name in any letter case; else empty.
QString FindSystemFile(const QString& name);

/// Registers every file whose name begins with the prefix and ends with "dll", in any letter case.
void RegisterMatchingDlls(const QString& prefix);

void RegisterComponent(const QString& fileName);

/// Runs the utility until it ends, whatever its result, or tells the operator why it does not start.
void RunAndWait(const QString& utility, const QStringList& arguments);
