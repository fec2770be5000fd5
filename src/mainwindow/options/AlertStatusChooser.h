#pragma once

#include "mainwindow/options/ListMover.h"

/// Chooses the statuses of equipment, or of items, that raise an alert at discharge. It edits
/// `gDischargeAlerts` itself; the dialog stores the choice or takes it back.
class AlertStatusChooser : public ListMover {
public:
    enum Subject { Equipment, Items };

    explicit AlertStatusChooser(Subject subject);

private:
    static Names namesOf(Subject subject);

    void transfer(Grid& from, const QList<int>& rows) override;
    void fillLists();

    bool m_isEquipment;
};
