#pragma once

#include "clientlib/ClientUtility.h"

class Form;

// The commands that the menus of both programs have.

/// Unloads the main window without a question and ends the program.
[[noreturn]] void abortProgram(Form& mainWindow);

void changePassword();
void showAbout();
void showHelpTopics();
void showWebSite(WebSite site);
