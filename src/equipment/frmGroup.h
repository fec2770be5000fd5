#pragma once

#include "equipment/EquipmentWindow.h"
#include "equipment/GroupMembersTab.h"

/// The window of one group: a kit of pieces that is booked as one.
class frmGroup : public EquipmentWindow {
public:
    frmGroup();

    /// Refills the main window's members pane, where that follows this window.
    void refreshMainMembers() const;

    GroupMembersTab& members = control("members", this);

private:
    void SetToolTips();

    void addFields(Message& request) const override;
    bool afterSave(const Message& reply, ShownRecord::State before) override;
    void print() override;
};
