#include "clientlib/LoginInfoDialog.h"

#include "clientlib/Banner.h"
#include "clientlib/SessionContext.h"
#include "platform/Forms.h"

#include <QSysInfo>

namespace {

class frmLoginInfo : public Dialog {
public:
    frmLoginInfo(const SessionContext& session, const QString& location)
        : Dialog("frmLoginInfo", "Login Information") {
        const QDateTime since = session.signedOnAt();
        Column{
            banner("user-identity", session.OperatorId(), "is logged in to " + session.title() + "."),
            Space(),
            Fields{
                {"Location:", makeControl<Label>(this, "lblLocation", location)},
                {"Workstation:", makeControl<Label>(this, "lblWorkstation", QSysInfo::machineHostName())},
                {"Since:", makeControl<Label>(this, "lblSince",
                                              shortDate(since.date()) + ' ' + clockTime(since.time()))},
            },
            Buttons{cmdOK},
        }
            .attachTo(this);
        setDefaultButton(cmdOK);
        setCancelButton(cmdOK);
    }

private:
    Button& cmdOK = control("cmdOK", "OK");
};

} // namespace

void LoginInfoDialog::Show(const SessionContext& session, const QString& location) {
    frmLoginInfo(session, location).showModal();
}
