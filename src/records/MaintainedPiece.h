#pragma once

#include <QDate>

/// The window of a piece of equipment, as the windows of its maintenance records see it.
class MaintainedPiece {
public:
    virtual ~MaintainedPiece() = default;

    /// A maintenance record of the piece has been saved, and with it this date and perhaps a status.
    virtual void maintenanceSaved(QDate nextMaintenance) = 0;
    /// Lists the piece's maintenance records again.
    virtual void BuildMaintenanceTab() = 0;
};
