#pragma once

#include "booking/MediaItem.h"
#include "core/FormPositioner.h"
#include "platform/Forms.h"
#include "platform/Tree.h"
#include "protocol/Reply.h"

/// Lets the operator choose among titles, their holdings records and their items. A title or a holdings
/// record stands for any of its items.
class frmMultItems : public Dialog {
public:
    /// `found` are the rows of "GBBIB" or "GBHI"; the barcode is empty after a search.
    frmMultItems(Rows found, int patronGroupId, const QString& barcode);

    /// What is selected, from the top.
    QList<MediaItem> selectedItems() const;

private:
    void loadEvent() override;
    void addBranch(const MediaItem& found);
    TreeNode& nodeFor(TreeNode* parent, const MediaItem& item, const QStringList& texts);
    QList<MediaItem> alertedItems(const TreeNode& node) const;
    bool ValidateSelectedItems();
    void enableCommands();
    void view();

    Rows m_found;
    int m_patronGroupId;
    QHash<QString, MediaItem> m_items; ///< By node key. An alert node stands for its item.
    FormPositioner m_positioner;
    Tree& tvwMediaItems = control("tvwMediaItems");
    Button& cmdSelect = control("cmdSelect", "&Add");
    Button& cmdView = control("cmdView", "&View...");
    Button& cmdCancel = control("cmdCancel", "&Cancel");
};
