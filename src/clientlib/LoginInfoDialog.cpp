#include "clientlib/LoginInfoDialog.h"

#include "clientlib/Banner.h"
#include "clientlib/BannerBox.h"
#include "clientlib/SessionContext.h"

#include <QSysInfo>

namespace {

class frmLoginInfo : public BannerBox {
public:
    frmLoginInfo(const SessionContext& session, const QString& location)
        : BannerBox("frmLoginInfo", "Login Information") {
        const QDateTime since = session.signedOnAt();
        layOut(banner("user-identity", session.OperatorId(), "is logged in to " + session.title() + "."),
               {Fields{
                   {"Location:", makeControl<Label>(this, "lblLocation", location)},
                   {"Workstation:", makeControl<Label>(this, "lblWorkstation", QSysInfo::machineHostName())},
                   {"Since:", makeControl<Label>(this, "lblSince",
                                                 shortDate(since.date()) + ' ' + clockTime(since.time()))},
               }});
    }
};

} // namespace

void LoginInfoDialog::Show(const SessionContext& session, const QString& location) {
    frmLoginInfo(session, location).showModal();
}
