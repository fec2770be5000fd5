#pragma once

#include "core/AssignedNumbers.h"
#include "platform/Forms.h"
#include "platform/Grid.h"

/// Lists the numbers already given to the pieces, groups or rooms of one type.
class frmNumbers : public AssignedNumbersWindow {
public:
    frmNumbers();

    void RefreshList() override;

    Grid& faNumbers = control("faNumbers", GridColumns{{"Number"}});
    Button& cmdOK = control("cmdOK", "&Close");

protected:
    void loadEvent() override { RefreshList(); }
};
