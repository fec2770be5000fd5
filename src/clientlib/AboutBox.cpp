#include "clientlib/AboutBox.h"

#include "Release.h"
#include "clientlib/Banner.h"
#include "clientlib/BannerBox.h"
#include "clientlib/SessionContext.h"

namespace {

class frmAbout : public BannerBox {
public:
    explicit frmAbout(const SessionContext& session) : BannerBox("frmAbout", "About " + session.title()) {
        layOut(banner(kProductIcon, session.title(), QStringLiteral("Version ") + kRelease),
               {
                   "Part of the media-booking module of the Quorvel library system.",
                   QStringLiteral("Built with Qt %1 and SQLite.").arg(qVersion()),
               });
    }
};

} // namespace

void AboutBox::Show(const SessionContext& session) {
    frmAbout(session).showModal();
}
