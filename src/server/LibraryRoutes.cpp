#include "server/frame/Routes.h"

namespace server {

// Each of these stands at the end of the file that holds its handlers.
void addSignOnRoutes(Routes& routes);
void addCatalogueRoutes(Routes& routes);
void addAdminRoutes(Routes& routes);
void addRoomRoutes(Routes& routes);
void addEquipmentRoutes(Routes& routes);
void addEquipmentListRoutes(Routes& routes);
void addGroupMemberRoutes(Routes& routes);
void addStatusAndNoteRoutes(Routes& routes);
void addMaintenanceRoutes(Routes& routes);
void addInventoryDeleteRoutes(Routes& routes);
void addRecordBookingRoutes(Routes& routes);
void addStaffRoutes(Routes& routes);

const Routes& libraryRoutes() {
    static const Routes all = [] {
        Routes routes;
        addSignOnRoutes(routes);
        addCatalogueRoutes(routes);
        addAdminRoutes(routes);
        addRoomRoutes(routes);
        addEquipmentRoutes(routes);
        addEquipmentListRoutes(routes);
        addGroupMemberRoutes(routes);
        addStatusAndNoteRoutes(routes);
        addMaintenanceRoutes(routes);
        addInventoryDeleteRoutes(routes);
        addRecordBookingRoutes(routes);
        addStaffRoutes(routes);
        return routes;
    }();
    return all;
}

} // namespace server
