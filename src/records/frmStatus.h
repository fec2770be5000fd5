#pragma once

#include "platform/Forms.h"
#include "platform/Grid.h"
#include "records/ShownRecord.h"

/// Applies statuses to a room, a piece or a group and takes them off. Each change is stored at once.
class frmStatus : public Dialog {
public:
    explicit frmStatus(const ShownRecord& record);

    /// The applied status that ranks first; nothing when the record has none of its own.
    std::optional<QString> pickedStatus() const;
    bool statusChanged() const { return m_changed; }

    Grid& faAvailable = control("fa(0)");
    Grid& faApplied = control("fa(1)");
    Button& cmdAddStatus = control("cmdAddStatus", "", "go-up");
    Button& cmdRemoveStatus = control("cmdRemoveStatus", "", "go-down");
    Button& cmdOK = control("cmdOK", "&OK");

protected:
    void loadEvent() override;

private:
    void RefreshStatusGrids();
    void rowChanged(Grid& grid, Grid& other, Button& command);
    void addStatus();
    void removeStatus();
    void moveCurrentRow(Grid& from, Grid& to, const QStringList& furtherTexts = {});

    ShownRecord m_record;
    bool m_changed = false;
};
