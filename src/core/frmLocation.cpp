#include "core/frmLocation.h"

#include "clientlib/LoginDialog.h"
#include "core/GridLook.h"
#include "core/MainWindowServices.h"

frmLocation::frmLocation(QList<Location> desks)
    : Dialog("frmLocation", "Choose Booking Desk Location"), m_desks(std::move(desks)) {
    Row{Grow(faLocations), ButtonColumn{cmdOK}}.attachTo(this);
    faLocations.setAccessibleName("Booking desks");
    setTitleButtons({});
    setStartSize(fromTwips(7800, 1860));
    setDefaultButton(cmdOK);
    setHelpContext(*this, kLogInHelp);
    cmdOK.onClick(this, &frmLocation::accept);
    faLocations.onActivate(this, &frmLocation::accept);
}

void frmLocation::loadEvent() {
    faLocations.setColumns({{"Location Name", 3000}, {"Owning Library", 3000}});
    for (const Location& desk : m_desks)
        faLocations.addRow({desk.name, desk.owningLibrary}, desk.id);
    faLocations.setCurrentRow(1);
    applyGridBackColor(faLocations);
    centerOn(&mainWindow().form());
}

Location frmLocation::chosen() const {
    return m_desks.value(faLocations.currentRow() - 1, m_desks.first());
}
