#include "server/frame/Routes.h"

namespace server {

// Each of these stands at the end of the file that holds its handlers.
void addSignOnRoutes(Routes& routes);
void addAdminRoutes(Routes& routes);
void addCatalogueRoutes(Routes& routes);
void addStaffRoutes(Routes& routes);
void addRoomRoutes(Routes& routes);
void addEquipmentRoutes(Routes& routes);
void addEquipmentListRoutes(Routes& routes);
void addGroupMemberRoutes(Routes& routes);
void addStatusAndNoteRoutes(Routes& routes);
void addMaintenanceRoutes(Routes& routes);
void addInventoryDeleteRoutes(Routes& routes);
void addRecordBookingRoutes(Routes& routes);
void addPatronLookupRoutes(Routes& routes);
void addMediaLookupRoutes(Routes& routes);
void addPlaceLookupRoutes(Routes& routes);
void addPatronCheckRoutes(Routes& routes);
void addMaterialCheckRoutes(Routes& routes);
void addPlaceCheckRoutes(Routes& routes);
void addSaveBookingRoutes(Routes& routes);
void addBookingRecordRoutes(Routes& routes);
void addBookingLineRoutes(Routes& routes);
void addScheduleRoutes(Routes& routes);
void addDeskLookupRoutes(Routes& routes);
void addChargeDeskRoutes(Routes& routes);
void addPrintRoutes(Routes& routes);
void addConflictRoutes(Routes& routes);
void addMonitorListRoutes(Routes& routes);
void addBookingCalendarRoutes(Routes& routes);
void addSearchRoutes(Routes& routes);

const Routes& libraryRoutes() {
    static const Routes all = [] {
        Routes routes;
        // signon/
        addSignOnRoutes(routes);

        // admin/
        addAdminRoutes(routes);

        // catalogue/
        addCatalogueRoutes(routes);

        // staff/
        addStaffRoutes(routes);

        // inventory/
        addRoomRoutes(routes);
        addEquipmentRoutes(routes);
        addEquipmentListRoutes(routes);
        addGroupMemberRoutes(routes);
        addStatusAndNoteRoutes(routes);
        addMaintenanceRoutes(routes);
        addInventoryDeleteRoutes(routes);
        addRecordBookingRoutes(routes);

        // booking/
        addPatronLookupRoutes(routes);
        addMediaLookupRoutes(routes);
        addPlaceLookupRoutes(routes);
        addPatronCheckRoutes(routes);
        addMaterialCheckRoutes(routes);
        addPlaceCheckRoutes(routes);
        addSaveBookingRoutes(routes);
        addBookingRecordRoutes(routes);
        addBookingLineRoutes(routes);
        addScheduleRoutes(routes);
        addDeskLookupRoutes(routes);
        addChargeDeskRoutes(routes);
        addPrintRoutes(routes);

        // monitor/
        addConflictRoutes(routes);
        addMonitorListRoutes(routes);
        addBookingCalendarRoutes(routes);

        // search/
        addSearchRoutes(routes);
        return routes;
    }();
    return all;
}

} // namespace server
