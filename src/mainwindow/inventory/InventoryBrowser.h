#pragma once

#include "core/InventoryView.h"
#include "mainwindow/inventory/RecordList.h"
#include "platform/Tree.h"

/// What the four inventory views share: a tree on the left whose nodes fill the list on the right.
class InventoryBrowser : public InventoryView {
public:
    void shown() override;
    void focusInput() override { tvwDB.setFocus(); }
    Grid* currentGrid() const override { return &m_records.fa; }
    void printListing() override;

    void BuildMainTree() override;
    void clearHighlight() override { m_records.clearHighlight(); }

protected:
    explicit InventoryBrowser(InventoryListIndex list);

    virtual void addNodes() = 0;
    /// The operator clicked the node.
    virtual void LoadInventoryList(TreeNode& node) = 0;
    /// The selected record has just been deleted from this view.
    virtual void afterDelete() {}
    /// The list is empty and stands for nothing.
    virtual void clearList();
    /// What the list holds, for the title of its printout.
    virtual QString listedSubject() const = 0;

    /// Places the controls, with a further button among the list's and a pane below it.
    void layOut(const LayoutItem& button = Space(0), const LayoutItem& below = Space(0));
    /// Lists the records of a type's id or of a month's first day.
    void fillList(const QString& searchValue, const QString& label);

    Action* const m_membersItem; ///< Only the group list's popup has one.
    RecordList m_records;
    Tree& tvwDB;

private:
    void offerListPrints();
    void deleteSelected();

    Label& lblDetails;
    bool m_isListed = false;
};
