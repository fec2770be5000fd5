#include "server/frame/Routes.h"

namespace server {

// Each of these stands at the end of the file that holds its handlers.

const Routes& libraryRoutes() {
    static const Routes all = [] {
        Routes routes;
        return routes;
    }();
    return all;
}

} // namespace server
