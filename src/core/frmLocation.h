#pragma once

#include "core/Login.h"
#include "platform/Forms.h"
#include "platform/Grid.h"

/// Lets an operator who has several desks choose one. There is no way out but a choice.
class frmLocation : public Dialog {
public:
    explicit frmLocation(QList<Location> desks);

    Location chosen() const;

private:
    void loadEvent() override;

    QList<Location> m_desks;
    Grid& faLocations = control("faLocations");
    Button& cmdOK = control("cmdOK", "&OK");
};
