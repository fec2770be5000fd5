#pragma once

#include "core/EquipmentLookup.h"
#include "core/GridLook.h"
#include "core/RecordOpener.h"
#include "platform/Grid.h"
#include "platform/Menus.h"
#include "platform/Tree.h"
#include "records/RecordTab.h"

/// What a room holds or a group consists of: the members above, a tree of types beside them, and below
/// the candidates of the type that was clicked. Equipment also comes in by its barcode or number.
class MembersPanel : public RecordTab {
public:
    void updateCommands() override;
    /// For printing: each member's barcode or number, and its cells under these headings.
    QList<QStringList> memberCells(const QStringList& headings);

    Tree& tvwTypes = control("tvw" + noun());
    Grid& faCandidates = control("fa(0)");
    Grid& faMembers = control("fa(1)");
    Button& cmdAdd = control("cmdAddTo" + noun(), "", "go-up");
    Button& cmdRemove = control("cmdRemoveFrom" + noun(), "", "go-down");
    Button& cmdUndo = control("cmdUndo", "&Undo");
    TextEdit& txtBarOrNumber = control("txtBarOrNumber", EditOptions{.maxLength = 25});
    Button& cmdAddByBarcode = control("cmdAddByBarcode", "Add By Barcode");
    Button& cmdAddByNumber = control("cmdAddByNumber", "Add By Number");

protected:
    /// A list as the server answers it and a grid shows it.
    struct Listing {
        std::string_view code;
        GridColumns columns;
        GridFormat format = kSortedLayout;
    };

    /// A root of the tree, with the types under it and their candidates.
    struct Branch {
        QString caption;
        std::string_view typesCode;
        Message typesRequest;
        Listing candidates;
    };

    MembersPanel(const ShownRecord& record, const QString& treeCaption);

    /// The two branches. The second is that of single pieces.
    virtual QList<Branch> branches() const = 0;
    virtual Listing members() const = 0;

    // The commands. The first two act on the current row of their grid.
    virtual void addCandidate() = 0;
    virtual void removeMember() = 0;
    virtual void addMatch(const EquipmentMatch& match) = 0;
    /// Takes back the last addition, which is the current member.
    virtual void undo() = 0;
    /// Opens the record of the active grid's current row.
    virtual void openCurrent() = 0;
    virtual void typeChosen(const RecordType&) {}
    /// Whether the operator may only look at the members: no row of them answers.
    virtual bool membersAreInert() const { return false; }

    void load() override;
    void buildTree();
    void buildMembers();
    void selectPieceRoot();
    /// Shows the lists after the current candidate has come in.
    void showCandidateAdded();
    /// Shows them after a member has left.
    void showMemberRemoved();
    /// What Undo takes back; 0 for nothing.
    void setLastAdded(int equipmentId);
    /// The grid that the operator has used last.
    Grid& activeGrid() const { return *m_activeGrid; }

    Menu& mnuPopupEquipment = control("mnuPopupEquipment", "Popup Equipment");
    Menu& mnuSort = control("mnuPopupEquipmentSort", "&Sort");
    Action& mnuAdd = control(m_record.kind == KindRoom ? "mnuPopupEquipmentMembersAdd" : "mnuPopupMembersAdd",
                             "&Add To " + noun());
    Action& mnuRemove =
        control(m_record.kind == KindRoom ? "mnuPopupEquipmentMembersRemove" : "mnuPopupMembersRemove",
                "&Remove From " + noun());

private:
    QString noun() const { return m_record.kind == KindRoom ? "Room" : "Group"; }
    void connectGrid(Grid& grid);
    void addSortItem(const QString& caption, Qt::SortOrder order);
    void nodeClicked(TreeNode& node);
    void fill(Grid& grid, const Listing& listing, const Message& request);
    void addByEntry();
    void undoLastAddition();

    Label& lblMembers = control("lblMembers");
    Grid* m_activeGrid = &faCandidates;
    QString m_typeKey;
    int m_lastAdded = 0;
};
