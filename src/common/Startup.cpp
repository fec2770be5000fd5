#include "common/Startup.h"

#include "common/ComponentRegistration.h"
#include "common/VersionInfo.h"
#include "platform/Help.h"
#include "platform/Paths.h"

bool startProgram(const Program& program, const QStringList& arguments, ConnectWindow& connectWindow) {
    const QString commandLine = arguments.join(u' ');
    setHelpFile(programPath(program.info.name + ".chm"));
    RegisterComponents();
    CheckResourcesAtStartup(commandLine, program.noCheckCase);

    gSession.Initialize(program.info, commandLine);
    if (gUtility.StartupGate(gSession, program.mode))
        return false;
    gSupportMenuCaption = gSession.SupportMenuCaption();

    connectWindow.Show(gSession);
    if (gRequest.Connect(program.module, gSession, connectWindow))
        return true;
    connectWindow.Close();
    return false;
}
