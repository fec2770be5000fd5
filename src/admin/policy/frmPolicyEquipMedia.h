#pragma once

#include "admin/policy/GroupDialog.h"

namespace admin {

/// For each media type, the equipment types that play it, in the order in which a policy group prefers them.
class frmPolicyEquipMedia : public GroupDialog {
public:
    frmPolicyEquipMedia();

    RecordGrid& vsf =
        control("vsf", GridColumns{{.heading = "Media Type", .tag = "TD", .stretch = true},
                                   {.heading = "Count", .tag = "CT", .align = Qt::AlignHCenter}});
    Button& cmdEdit = control("cmdEdit", "&Edit");

    Frame& fra = control("fra", "Equipment Types Hierarchy");
    TextEdit& txtMedia = control("txtMedia", EditOptions{.readOnly = true});
    /// The ranked types stand first, ticked and in their order; the others follow by name.
    RecordGrid& vsfEquip = control(
        "vsfEquip",
        GridColumns{
            {.heading = "Equipment Type", .tag = "TD", .stretch = true, .check = CheckBy::DoubleClick},
            {.heading = "Rank", .align = Qt::AlignHCenter}},
        7);
    Button& cmdMoveUp = control("cmdMoveUp", QString(), "go-up");
    Button& cmdMoveDown = control("cmdMoveDown", QString(), "go-down");
    Button& cmdSave = control("cmdSave", "&Save");
    Button& cmdCancel = control("cmdCancel", "&Cancel");

private:
    void loadGroup() override;
    bool readGroup() override;
    void showEditAsStored(const Settlement& write) override;
    /// What Save sends of the ranking.
    Message ranking() const;
    void setRanking(bool open);
    void editRanking();
    void showRanking();
    void numberRanks();
    void RankEquipType(int row);
    void UnrankEquipType(int row);
    void moveCurrent(Button& button, int step);
    void SetRankButtons();
    void save();

    Message key() const { return {{"PI", GroupID}, {"MI", vsf.currentId()}}; }

    QList<int> m_ranked; ///< Ids of equipment types, the first-ranked first.
};

} // namespace admin
