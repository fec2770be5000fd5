#include "core/frmDaemonUpdate.h"

#include "platform/Forms.h"

frmDaemonUpdate::frmDaemonUpdate() : Dialog("frmDaemonUpdate") {
    setTitleButtons({});
    setWindowFlags(Qt::SplashScreen);
    setAttribute(Qt::WA_ShowWithoutActivating);

    Label& lblDaemon = control("lblDaemon", "Schedule Monitor  Updating...");
    lblDaemon.setFont(namedFont("MS Sans Serif", 9.75));
    lblDaemon.setAlignment(Qt::AlignCenter);
    lblDaemon.setFrameShape(QFrame::StyledPanel);
    Column{Grow(lblDaemon)}.margins(0).attachTo(this);
    setStartSize(fromTwips(2985, 810));
    centerOn(nullptr);
}
