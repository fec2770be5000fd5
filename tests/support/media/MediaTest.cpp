#include "support/media/MediaTest.h"

#include "clientlib/IniFile.h"
#include "common/Startup.h"
#include "core/BookingDesks.h"
#include "core/Login.h"
#include "core/NewRecords.h"
#include "core/Preferences.h"
#include "core/Privileges.h"
#include "protocol/Password.h"
#include "support/HelpWatch.h"

LibraryTest::LibraryTest() {
    requireHelpTopicsIn("Media.chm");
    gWiring = {};
    gMode = ModeNone;
    gSession = {};
    gIni = {};
    gOpenType.clear();
    gRecordWindowUsed = false;
    gRetainedRequesterId = 0;
    gBookingDeskLocations.clear();
    gBackColors = gForeColors = {};
    SetPrivilegeFlags({});
    // The fixture owns the transport.
    gRequest.setTransport({std::shared_ptr<void>(), &wire});
}

LibraryTest::~LibraryTest() {
    gRequest.setTransport({});
    gWiring = {};
}

void LibraryTest::storePreference(const QString& name, const QString& text) {
    preferenceSettings().setText(name, text);
}

void LibraryTest::setPreference(const QString& name, const QString& text) {
    storePreference(name, text);
    ApplyPreferences();
}

MediaTest::MediaTest() {
    gSession.Initialize(kMediaProgram.info, {});
    if (const auto problem = wire.open())
        throw std::runtime_error(problem->toStdString());
    wireStandIns(calls);
    ApplyPreferences();
    frame.load();
    logIn("admin");
}

MediaTest::~MediaTest() {
    Form::deleteCreated();
}

void MediaTest::logIn(const QString& operatorId, const QString& desk) {
    if (gRequest.Send("LOGIN", {{"OI", operatorId}, {"PW", encodePassword(kSamplePassword)}}) != Status::Ok)
        throw std::runtime_error("No such operator: " + operatorId.toStdString());
    gSession.signOn(operatorId);
    loadOperatorLocations();
    const auto chosen = std::ranges::find(gOperatorLocations, library.location(desk), &Location::id);
    if (chosen == gOperatorLocations.end())
        throw std::runtime_error("Not a desk of the operator: " + desk.toStdString());
    enterLocation(Location(*chosen));
    frame.operatorLoggedIn();
    wire.forgetRequests();
}

void MediaTest::grantOnly(std::initializer_list<Tag> privileges) {
    SetPrivilegeFlags(privilegesReply(privileges).fields);
}

Reply privilegesReply(std::span<const Tag> privileges) {
    Reply reply;
    for (const Tag code : privileges)
        reply.add(code, true);
    return reply;
}
