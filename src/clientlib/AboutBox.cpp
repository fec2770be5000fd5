#include "clientlib/AboutBox.h"

#include "Release.h"
#include "clientlib/Banner.h"
#include "clientlib/SessionContext.h"
#include "platform/Forms.h"

namespace {

class frmAbout : public Dialog {
public:
    explicit frmAbout(const SessionContext& session) : Dialog("frmAbout", "About " + session.title()) {
        Column{
            banner(kProductIcon, session.title(), QStringLiteral("Version ") + kRelease),
            Space(),
            "Part of the media-booking module of the Quorvel library system.",
            QStringLiteral("Built with Qt %1 and SQLite.").arg(qVersion()),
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

void AboutBox::Show(const SessionContext& session) {
    frmAbout(session).showModal();
}
