#pragma once

#include "platform/Control.h"

#include <QHash>
#include <QIcon>
#include <QTreeWidget>

class Tree;
class TreeDelegate;

/// A column of one level of a Tree. It grows beyond its width where a text would be cut.
struct TreeColumn {
    QString caption;
    int twips = 0;
    QColor color;
};

/// A node of a Tree, which owns it. A pointer to it is good until it is removed; keep its key instead.
class TreeNode : private QTreeWidgetItem {
public:
    static constexpr int kNoImage = -1;

    /// Appends a child. Null when the tree already holds the key; an empty key is no key.
    TreeNode* add(const QString& key, const QString& text, int image = kNoImage);
    void removeChildren();

    const QString& key() const { return m_key; }
    /// Column 0 is the node's own text, the others are its sub-items.
    QString text(int column = 0) const { return m_texts.value(column); }
    /// The texts of columns 1 and up.
    void setSubItems(const QStringList& texts);
    /// An index into the tree's images.
    int image() const { return m_image; }
    void setImage(int image);
    const QVariant& data() const { return m_data; }
    void setData(const QVariant& data) { m_data = data; }

    /// Null at the top level, which is level 0.
    TreeNode* parent() const;
    int level() const;
    QList<TreeNode*> children() const;
    using QTreeWidgetItem::childCount;
    using QTreeWidgetItem::isExpanded;
    using QTreeWidgetItem::isSelected;
    using QTreeWidgetItem::setExpanded;
    using QTreeWidgetItem::setSelected;

private:
    friend class Tree;

    TreeNode(const QString& key, const QString& text) : m_key(key), m_texts{text} {}
    QVariant data(int column, int role) const override;
    void setData(int, int, const QVariant&) override {}
    Tree* tree() const;
    void textsChanged();

    QString m_key;
    QStringList m_texts;
    QVariant m_data;
    int m_image = kNoImage;
};

/// A tree of nodes found by key. Each level may have columns of its own, captioned above its nodes.
///
///     tvwTypes.add("Groups", "Equipment Groups")->add("17", "Video Cart")->setSubItems({"Y"});
class Tree : public Control<QTreeWidget> {
public:
    Tree();

    /// The pictures behind the nodes' image numbers. A null icon shows nothing.
    void setImages(const QList<QIcon>& images);
    void setLevelColumns(int level, const QList<TreeColumn>& columns);
    QList<TreeColumn> levelColumns(int level) const;
    void setMultiSelect(bool several);

    /// Appends a top-level node. Null when the tree already holds the key; an empty key is no key.
    TreeNode* add(const QString& key, const QString& text, int image = TreeNode::kNoImage);
    /// Removes the node and all below it. No other node becomes selected in its place.
    void remove(TreeNode* node);
    void clear();
    /// Orders every level by the nodes' texts.
    void sortByText() { sortItems(0, Qt::AscendingOrder); }

    /// Null when no node has the key.
    TreeNode* node(const QString& key) const { return m_nodes.value(key); }
    QList<TreeNode*> roots() const;
    /// Every node from the top down, the hidden ones too.
    QList<TreeNode*> nodes() const;

    /// The first selected node, or null.
    TreeNode* selectedNode() const;
    QList<TreeNode*> selectedNodes() const;
    /// Selects the node alone and brings it into view; null selects nothing. This is not a click.
    void select(TreeNode* node);
    /// Opens the nodes above it and scrolls to it.
    void reveal(const TreeNode& node);

    /// Where a node's line lies in the viewport.
    QRect nodeRect(const TreeNode* node) const;

    /// Whether the running onNodeClick comes from stepping onto the node. A handler that toggles
    /// something leaves it alone then, so that the arrow keys can pass over it.
    bool isStepping() const { return m_stepping; }

    /// The operator clicked the node, again or not, pressed Space on it, or stepped onto it by keyboard.
    Event<TreeNode&> onNodeClick;
    /// A double click or Enter. Without a handler, Enter reaches the default button.
    Event<TreeNode&> onActivate;
    Event<TreeNode&> onExpand;
    /// By the operator's doing or by code.
    Event<> onSelectionChange;
    /// A right click or the menu key, with the place on the screen for a menu.
    Event<QPoint> onPopup;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                 const QModelIndex& index) const override;

private:
    friend class TreeNode;

    static TreeNode* nodeOf(QTreeWidgetItem* item) { return static_cast<TreeNode*>(item); }
    static QList<TreeNode*> childrenOf(const QTreeWidgetItem* item);
    TreeNode* addUnder(QTreeWidgetItem* parent, const QString& key, const QString& text, int image);
    TreeNode* nodeUnder(const QPoint& point) const;
    void raiseClick(TreeNode& node, bool stepping);
    void removeNodes(const QList<TreeNode*>& nodes);

    TreeDelegate* m_delegate;
    QHash<QString, TreeNode*> m_nodes;
    QList<QIcon> m_images;
    bool m_pressed = false;
    bool m_stepping = false;
    bool m_removing = false;
};
