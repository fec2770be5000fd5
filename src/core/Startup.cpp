#include "core/Startup.h"

#include "clientlib/BibSearch.h"
#include "clientlib/IniFile.h"
#include "common/Startup.h"
#include "core/Login.h"
#include "core/MainWindowServices.h"
#include "core/Preferences.h"
#include "core/WaitState.h"
#include "core/Wiring.h"
#include "platform/Application.h"
#include "platform/Form.h"

bool SubMain(const QStringList& arguments, const std::function<void()>& makeMainWindow) {
    ConnectWindow connectWindow;
    if (!startProgram(kMediaProgram, arguments, connectWindow))
        return false;

    gIni.Load("media.ini");
    makeMainWindow();
    ApplyPreferences();
    mainWindow().form().showModeless();
    // The main window is drawn before the log-in dialog opens over it.
    drawShownWindows();
    connectWindow.Close();

    Login();

    const WaitAll wait;
    gBibSearch.Initialize(gSession);
    for (const auto& step : gWiring.afterStartup)
        step();
    return true;
}
