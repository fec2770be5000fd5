#include "clientlib/SessionContext.h"

#include "platform/Settings.h"
#include "protocol/ServerTime.h"

void SessionContext::Initialize(const ProgramInfo& program, const QString& commandLine) {
    *this = {};
    m_program = program;
    m_commandLine = commandLine;
}

void SessionContext::signOn(const QString& operatorId) {
    m_operatorId = operatorId;
    m_signedOnAt = libraryNow();
}

bool SessionContext::PasswordChangeHidden() const {
    return settings().flag("PasswordChangeHidden");
}

bool SessionContext::ShowExtraStatusPanel() const {
    return settings().flag("ShowExtraStatusPanel");
}

QString SessionContext::SupportMenuCaption() const {
    return settings().text("SupportMenuCaption", "Quorvel &Support Web");
}

QString SessionContext::DisplayFontName() const {
    return settings().text("DisplayFontName");
}

Settings SessionContext::settings() {
    return Settings("Quorvel", "Client");
}
