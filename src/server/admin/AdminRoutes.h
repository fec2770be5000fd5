#pragma once

#include "server/frame/Routes.h"

namespace server {

/// The transactions of Tolvane.
void addAdminRoutes(Routes& routes);

void addTypeListRoutes(Routes& routes);
void addSecurityRoutes(Routes& routes);
void addPolicyGroupRoutes(Routes& routes);
void addPolicyCalendarRoutes(Routes& routes);
void addPolicyRuleRoutes(Routes& routes);
void addEquipmentRankingRoutes(Routes& routes);
void addMatrixRoutes(Routes& routes);
void addMatrixSettingsRoutes(Routes& routes);

} // namespace server
