#pragma once

#include "records/MembersPanel.h"

struct Departure;
class frmRoom;

/// The pieces and groups that stand in a room, and their moves in and out.
class RoomEquipmentTab : public MembersPanel {
public:
    explicit RoomEquipmentTab(frmRoom* window);

    void updateCommands() override;
    using MembersPanel::selectPieceRoot;

    enum MemberColumn { MemberId, MemberIdentifier, MemberType, MemberIsGroup, MemberStatus };

private:
    QList<Branch> branches() const override;
    Listing members() const override;
    void addCandidate() override;
    void removeMember() override;
    void addMatch(const EquipmentMatch& match) override;
    void undo() override;
    void openCurrent() override;
    bool membersAreInert() const override;

    bool place(int equipmentId, int roomId);
    bool bringIn(int equipmentId, int fromRoomId);
    /// The current member's departure; nothing when the operator would rather leave it to its bookings.
    std::optional<Departure> askToDepart();
    bool currentIsGroup() const;
    void openNew(RecordKind kind);

    Menu& mnuNew = control("mnuPopupEquipmentNew", "New");
    Action& mnuNewEquipment = control("mnuPopupEquipmentNewEquipment", "Equipment");
    Action& mnuNewGroup = control("mnuPopupEquipmentNewGroup", "Group");
    Menu& mnuEdit = control("mnuPopupEquipmentEdit", "Edit");
    Action& mnuEditEquipment = control("mnuPopupEquipmentEditEquipment", "Equipment");
    Action& mnuEditGroup = control("mnuPopupEquipmentEditGroup", "Group");

    frmRoom& m_window;
    int m_previousRoomId = 0; ///< Where the last addition came from.
};
