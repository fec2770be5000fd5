#include "common/Commands.h"

#include "clientlib/AboutBox.h"
#include "clientlib/ChangePasswordDialog.h"
#include "clientlib/ServerRequest.h"
#include "clientlib/SessionContext.h"
#include "platform/Application.h"
#include "platform/Form.h"
#include "platform/Help.h"

void AbortProgram(Form& mainWindow) {
    mainWindow.unload(UnloadReason::Code);
    endProgram();
}

void ChangePassword() {
    ChangePasswordDialog::Show(gSession, gRequest, "All");
}

void ShowAbout() {
    AboutBox::Show(gSession);
}

void ShowHelpTopics() {
    showHelpContents();
}

void ShowWebSite(WebSite site) {
    gUtility.OpenWebSite(site);
}
