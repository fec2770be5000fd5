#include "server/frame/Routes.h"

namespace server {

// Each of these stands at the end of the file that holds its handlers.
void addSignOnRoutes(Routes& routes);
void addAdminRoutes(Routes& routes);

const Routes& libraryRoutes() {
    static const Routes all = [] {
        Routes routes;
        addSignOnRoutes(routes);
        addAdminRoutes(routes);
        return routes;
    }();
    return all;
}

} // namespace server
