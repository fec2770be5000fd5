#include "core/Login.h"

#include "clientlib/LoginDialog.h"
#include "clientlib/ReadAhead.h"
#include "clientlib/ServerRequest.h"
#include "clientlib/SessionContext.h"
#include "core/Categories.h"
#include "core/MainWindowServices.h"
#include "core/Preferences.h"
#include "core/Privileges.h"
#include "core/ServerError.h"
#include "core/Staff.h"
#include "core/WaitState.h"
#include "core/Wiring.h"
#include "core/frmLocation.h"

namespace {

QList<Location> readLocations(Tag idTag) {
    QList<Location> locations;
    while (gRequest.NextOccurrence(idTag))
        locations.append({gRequest.GetFieldLong("LOC"), gRequest.GetField("LNA"), gRequest.GetField("OLN")});
    return locations;
}

Location chooseDesk() {
    if (gOperatorLocations.isEmpty()) {
        showCritical("No authorized locations found for Media. Please consult your system administrator.");
        mainWindow().Abort();
    }
    if (gOperatorLocations.size() == 1)
        return gOperatorLocations.first();

    frmLocation dialog(gOperatorLocations);
    dialog.showModal();
    return dialog.chosen();
}

} // namespace

void Login() {
    mainWindow().setStatus("Media Scheduling Login...");
    if (!LoginDialog::Show(gSession, gRequest))
        mainWindow().Abort();

    loadOperatorLocations();
    enterLocation(chooseDesk());

    const WaitAll wait;
    mainWindow().operatorLoggedIn();
    if (gPrefBookingCalendars)
        showBookingCalendars();
}

void loadOperatorLocations() {
    const WaitAll wait;
    gOperatorId = gSession.OperatorId();
    gRequest.SetField("OI", gOperatorId);
    sendOrShowError("RLL");
    gOperatorLocations = readLocations("LNA");
}

void enterLocation(const Location& desk) {
    const WaitAll wait;
    gLocationCode = desk.id;
    gLocationName = desk.name;
    gRequest.SetField("LOC", desk.id);
    if (!sendOrShowError("SLL"))
        mainWindow().Abort();
    SetPrivilegeFlags(gRequest.reply().fields);

    // What the desk needs rests on nothing but the desk chosen: a desk far from the server waits once.
    const Transaction allLocations{"GETLOCS"};
    std::vector<Transaction> reads{allLocations, staffListRead()};
    std::ranges::move(categoryReads(), std::back_inserter(reads));
    std::ranges::copy(gWiring.readsAfterLogin, std::back_inserter(reads));
    const ReadAhead ahead(std::move(reads));

    sendOrShowError(allLocations.code);
    gAllLocations = readLocations("LOC");
    LoadStaffList();

    BeginWaitAll();
    clearCategories();
    for (const RecordKind kind : {KindEquipment, KindGroup, KindRoom, KindMaintenance})
        LoadCategories(kind);
    for (const auto& step : gWiring.afterLogin)
        step();
}
