#pragma once

#include "records/MembersPanel.h"

class frmGroup;

/// The pieces that a group consists of, and their joining and leaving.
class GroupMembersTab : public MembersPanel {
public:
    explicit GroupMembersTab(frmGroup* window);

    /// Lists the members again, when the tab has been visited.
    void refresh();
    void updateCommands() override;

private:
    QList<Branch> branches() const override;
    Listing members() const override;
    void addCandidate() override;
    void removeMember() override;
    void addMatch(const EquipmentMatch& match) override;
    void undo() override { removeMember(); }
    void openCurrent() override;
    void typeChosen(const RecordType& type) override;

    bool add(int equipmentId, const QString& status, int locationId, Tag valueTag);
    void openNew();

    Action& mnuNew = control("mnuPopupEquipmentNew", "New");
    Action& mnuEdit = control("mnuPopupEquipmentEdit", "Edit");

    frmGroup& m_window;
};
