#include "server/admin/AdminRoutes.h"

namespace server {
namespace {

constexpr int kMoneyDecimals = 2;

/// The rights are those of whoever signed on, whatever "OI" says.
void startAdministration(Call& call) {
    call.reply.add("Dec", kMoneyDecimals)
        .add("Sec", call.may(Right::Security))
        .add("MSPG", call.may(Right::Policies));
}

} // namespace

void addAdminRoutes(Routes& routes) {
    routes.account("SAInit", Route::Kind::Read, startAdministration);
    addTypeListRoutes(routes);
    addSecurityRoutes(routes);
    addPolicyGroupRoutes(routes);
    addPolicyCalendarRoutes(routes);
    addPolicyRuleRoutes(routes);
    addEquipmentRankingRoutes(routes);
    addMatrixRoutes(routes);
    addMatrixSettingsRoutes(routes);
}

} // namespace server
