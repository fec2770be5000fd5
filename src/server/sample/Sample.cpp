#include "server/sample/Sample.h"

#include "server/import/Import.h"
#include "server/store/LibraryFile.h"

namespace server {

void createSampleLibrary(const QString& path, const QString& csvFolder, HashCost cost) {
    createLibrary(path, [&](Store& db) {
        importFolder(db, csvFolder, cost);
        addSampleTerms(db);
        addSampleSecurity(db);
        addSampleInventory(db);
        addSamplePolicies(db);
        addSampleBookings(db);
    });
}

} // namespace server
