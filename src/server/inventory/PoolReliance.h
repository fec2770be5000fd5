#pragma once

#include "server/availability/Wants.h"
#include "server/store/Store.h"

namespace server {

/// The bookings to come that ask for any room or any equipment of a type, and could not all be served
/// without one particular unit. It is taken before the unit is changed.
class PoolReliance {
public:
    /// `kind` is a room or equipment.
    PoolReliance(Store& db, ResourceKind kind, int unitId);

    bool exists() const { return !m_needs.isEmpty(); }
    /// Whether what has been written since took the unit out of the pool of one of them.
    bool isBroken() const;

private:
    struct Need {
        Want want;
        int deskId = 0;
        int patronGroupId = 0;
    };

    Store& m_db;
    int m_unitId;
    QList<Need> m_needs;
};

} // namespace server
