#include "clientlib/ClientUtility.h"

#include "clientlib/SessionContext.h"
#include "platform/Boxes.h"
#include "platform/Form.h"
#include "platform/Formats.h"
#include "platform/Settings.h"
#include "platform/ValueEdits.h"
#include "protocol/ServerTime.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>

bool ClientUtility::StartupGate(const SessionContext& session, StartupMode) {
    return !session.isInitialized() || QGuiApplication::screens().isEmpty();
}

void ClientUtility::CenterForm(Form* window, const QWidget* owner) {
    window->centerOn(owner);
}

QString ClientUtility::ControlsToServerDateTime(const DateEdit* date, const TimeEdit* time) {
    if (!date->hasDate())
        return {};
    if (!time)
        return date->date().toString(Qt::ISODate);
    return toServerText(time->hasTime() ? wallClock(date->date(), time->time()) : wallClock(date->date()));
}

void ClientUtility::ServerDateToControl(const QString& serverText, DateEdit* date) {
    date->setDate(fromServerText(serverText).date());
}

QString ClientUtility::FormatDate(const QString& serverText) {
    return shortDate(fromServerText(serverText).date());
}

QString ClientUtility::FormatTime(const QString& serverText) {
    return clockTime(fromServerText(serverText).time());
}

void ClientUtility::OpenWebSite(WebSite site) {
    const QString setting = site == WebSite::Home ? "HomePage" : "SupportPage";
    const QString address = SessionContext::settings().text(setting).trimmed();
    if (address.isEmpty()) {
        showInformation("No web address is set for this page.\n\n"
                        "The help topic \"Setting up a workstation\" says how to set one.");
    } else if (!QDesktopServices::openUrl(QUrl::fromUserInput(address))) {
        showWarning("No web browser could be started for " + address + ".");
    }
}
