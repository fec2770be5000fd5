#pragma once

#include "mainwindow/inventory/TypeBrowser.h"

/// The equipment groups by type, with the members of the selected one in a pane below them.
class GroupView final : public TypeBrowser {
public:
    GroupView();

    void applyMergeCells(bool merge) override;
    /// The members pane stays open while its group is among those listed.
    void listType(const RecordType& type) override;
    /// The record is a group or a piece.
    void recordDeleted(int id) override;

    bool membersShown() const override { return m_openGroup.has_value(); }
    void refreshMembers() override;
    void hideMembers() override;

private:
    struct OpenGroup {
        int id = 0;
        QString number;
    };

    void clearList() override;

    void followSelection();
    /// Opens the pane on the selected group, or closes it.
    void ShowGroupMembers();
    void loadMembers(OpenGroup group);
    void NewGroupMember();
    void DeleteGroupMember();

    Button& cmdMembers = control("cmdMembers");
    Pane& fraMembers = control("fraMembers");
    RecordList m_members{fraMembers, ListMembers};
    std::optional<OpenGroup> m_openGroup;
};
