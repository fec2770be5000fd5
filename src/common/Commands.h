#pragma once

#include "clientlib/ClientUtility.h"

class Form;

// The commands that the menus of both programs have.

/// Unloads the main window without a question and ends the program.
[[noreturn]] void AbortProgram(Form& mainWindow);

void ChangePassword();
void ShowAbout();
void ShowHelpTopics();
void ShowWebSite(WebSite site);
