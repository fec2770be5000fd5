#pragma once

#include "server/signon/Passwords.h"
#include "server/store/Store.h"

namespace server {

/// Creates the sample library, a small college around today's date, from the CSV files of
/// data/sample-library and the steps below. It never overwrites a library.
void createSampleLibrary(const QString& path, const QString& csvFolder, HashCost cost = HashCost::Full);

// The steps, in their order. Each builds on those before it.

void addSampleTerms(Store& db);
void addSampleSecurity(Store& db);
void addSampleInventory(Store& db);
void addSamplePolicies(Store& db);
void addSampleBookings(Store& db);

} // namespace server
