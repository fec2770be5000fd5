#include "admin/shell/Prefs.h"

#include "clientlib/SessionContext.h"
#include "platform/Settings.h"

namespace admin {

void Prefs::SavePreferences() const {
    Settings(kApplicationName, m_section).setFlag("WarnOnClose", WarnOnClose);
}

void Prefs::LoadPreferences() {
    m_section = gSession.OperatorId();
    WarnOnClose = Settings(kApplicationName, m_section).flag("WarnOnClose");
}

} // namespace admin
