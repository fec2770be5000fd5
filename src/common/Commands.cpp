#include "common/Commands.h"

#include "clientlib/AboutBox.h"
#include "clientlib/ChangePasswordDialog.h"
#include "clientlib/ServerRequest.h"
#include "clientlib/SessionContext.h"
#include "platform/Application.h"
#include "platform/Form.h"
#include "platform/Help.h"

void abortProgram(Form& mainWindow) {
    mainWindow.unload(UnloadReason::Code);
    endProgram();
}

void changePassword() {
    ChangePasswordDialog::Show(gSession, gRequest, "All");
}

void showAbout() {
    AboutBox::Show(gSession);
}

void showHelpTopics() {
    showHelpContents();
}

void showWebSite(WebSite site) {
    gUtility.OpenWebSite(site);
}
