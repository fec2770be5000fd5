#include "common/Startup.h"

#include "clientlib/OpeningTransport.h"
#include "common/ComponentRegistration.h"
#include "common/VersionInfo.h"
#include "platform/Application.h"
#include "platform/Help.h"
#include "platform/Paths.h"
#include "platform/ServerWait.h"

std::shared_ptr<Transport> openedWhileStarting(std::shared_ptr<Transport> road) {
    return std::make_shared<OpeningTransport>(std::move(road), &waitForServer, [](const QString& reason) {
        gRequest.WriteLog(QStringLiteral("%1 cannot connect: %2").arg(gSession.title(), reason));
        ConnectWindow().showFailure(reason);
        endProgram(EXIT_FAILURE);
    });
}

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
