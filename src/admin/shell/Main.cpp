#include "admin/shell/Main.h"

#include "admin/shell/Prefs.h"
#include "admin/shell/Utility.h"
#include "admin/shell/frmMain.h"
#include "clientlib/LoginDialog.h"
#include "clientlib/ServerRequest.h"
#include "common/Startup.h"

#include <cmath>

namespace admin {
namespace {

std::optional<int> readDecimalPlaces(const QString& text) {
    bool isNumber = false;
    const double places = std::nearbyint(text.toDouble(&isNumber));
    using Range = std::numeric_limits<qint16>;
    if (isNumber && places >= Range::min() && places <= Range::max())
        return static_cast<int>(places);
    return std::nullopt;
}

/// False when the operator must not, or cannot, go on.
bool enterAdministration(frmMain& window) {
    if (const Status status = gRequest.Send("SAInit", {{"OI", gSession.OperatorId()}});
        status != Status::Ok) {
        tellFailure(status);
        return false;
    }
    const QString decimals = gRequest.GetField("Dec");
    const std::optional<int> decimalPlaces = readDecimalPlaces(decimals);
    const bool security = gRequest.GetFlag("Sec");
    const bool policies = gRequest.GetFlag("MSPG");
    if (!security && !policies) {
        showWarning("You are not allowed to enter Media Scheduling System Administration, please consult "
                    "your librarian.");
        return false;
    }
    if (!decimalPlaces) {
        showWarning("The library server gave \"" + decimals +
                    "\" as the number of decimals of money, which is not a number of decimals.");
        return false;
    }
    window.applyRights(security, policies);
    gDecimalPlaces = *decimalPlaces;
    return true;
}

} // namespace

frmMain* Main(const QStringList& arguments) {
    ConnectWindow connectWindow;
    if (!startProgram(kTolvaneProgram, arguments, connectWindow))
        return nullptr;
    // A dialog stays up after its save: the clerk hears what became of a save without an answer over it.
    gRequest.setTellsOverDialogs(true);
    frmMain& window = Form::create<frmMain>();
    window.showModeless();
    connectWindow.Close();

    if (!LoginDialog::Show(gSession, gRequest))
        window.Abort();
    window.mnuFileChangePassword.setVisible(!gSession.PasswordChangeHidden());
    if (!enterAdministration(window))
        window.Abort();
    gPrefs.LoadPreferences();
    return &window;
}

} // namespace admin
