#include "platform/Tree.h"

#include "platform/TreeDelegate.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QScopedValueRollback>

#include <utility>

TreeNode* TreeNode::add(const QString& key, const QString& text, int image) {
    return tree()->addUnder(this, key, text, image);
}

void TreeNode::removeChildren() {
    tree()->removeNodes(children());
}

void TreeNode::setSubItems(const QStringList& texts) {
    m_texts = QStringList{text()} + texts;
    textsChanged();
}

void TreeNode::textsChanged() {
    tree()->m_delegate->makeRoom(level(), m_texts);
    tree()->scheduleDelayedItemsLayout();
}

void TreeNode::setImage(int image) {
    m_image = image;
    emitDataChanged();
}

TreeNode* TreeNode::parent() const {
    return static_cast<TreeNode*>(QTreeWidgetItem::parent());
}

int TreeNode::level() const {
    return parent() ? parent()->level() + 1 : 0;
}

QList<TreeNode*> TreeNode::children() const {
    return Tree::childrenOf(this);
}

Tree* TreeNode::tree() const {
    return static_cast<Tree*>(treeWidget());
}

QVariant TreeNode::data(int, int role) const {
    switch (role) {
    case Qt::DisplayRole: return text();
    case Qt::AccessibleTextRole: return m_texts.join(", ");
    case Qt::DecorationRole: return tree() ? tree()->m_images.value(m_image) : QIcon();
    case TreeDelegate::kTextsRole: return m_texts;
    default: return {};
    }
}

Tree::Tree() : m_delegate(new TreeDelegate(this)) {
    setItemDelegate(m_delegate);
    setHeaderHidden(true);
    setEditTriggers(NoEditTriggers);
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    connect(this, &QTreeWidget::itemExpanded, this,
            [this](QTreeWidgetItem* item) { onExpand.raise(*nodeOf(item)); });
    connect(this, &QTreeWidget::itemSelectionChanged, this, [this] {
        if (!m_removing)
            onSelectionChange.raise();
    });
}

void Tree::setImages(const QList<QIcon>& images) {
    m_images = images;
    scheduleDelayedItemsLayout();
}

void Tree::setLevelColumns(int level, const QList<TreeColumn>& columns) {
    m_delegate->setColumns(level, columns);
    for (TreeNode* node : nodes())
        node->textsChanged();
}

QList<TreeColumn> Tree::levelColumns(int level) const {
    return m_delegate->columns(level);
}

void Tree::setMultiSelect(bool several) {
    setSelectionMode(several ? ExtendedSelection : SingleSelection);
}

TreeNode* Tree::add(const QString& key, const QString& text, int image) {
    return addUnder(invisibleRootItem(), key, text, image);
}

TreeNode* Tree::addUnder(QTreeWidgetItem* parent, const QString& key, const QString& text, int image) {
    if (m_nodes.contains(key))
        return nullptr;
    auto* node = new TreeNode(key, text);
    node->m_image = image;
    parent->addChild(node);
    node->textsChanged();
    if (!key.isEmpty())
        m_nodes.insert(key, node);
    return node;
}

void Tree::remove(TreeNode* node) {
    if (node)
        removeNodes({node});
}

void Tree::clear() {
    removeNodes(roots());
}

void Tree::removeNodes(const QList<TreeNode*>& nodes) {
    const auto selected = selectedItems().size();
    {
        const QScopedValueRollback removing(m_removing, true);
        for (QList<TreeNode*> left = nodes; !left.isEmpty();) {
            TreeNode* node = left.takeLast();
            left << node->children();
            m_nodes.remove(node->key());
            // The view would select the neighbour of a current node that goes.
            if (node == currentItem())
                selectionModel()->clearCurrentIndex();
        }
        qDeleteAll(nodes);
    }
    scheduleDelayedItemsLayout();
    if (selectedItems().size() != selected)
        onSelectionChange.raise();
}

QList<TreeNode*> Tree::childrenOf(const QTreeWidgetItem* item) {
    QList<TreeNode*> children;
    for (int index = 0; index < item->childCount(); ++index)
        children << nodeOf(item->child(index));
    return children;
}

QList<TreeNode*> Tree::roots() const {
    return childrenOf(invisibleRootItem());
}

QList<TreeNode*> Tree::nodes() const {
    QList<TreeNode*> all;
    for (QList<TreeNode*> left = roots(); !left.isEmpty();) {
        all << left.takeFirst();
        const QList<TreeNode*> children = all.last()->children();
        std::copy(children.rbegin(), children.rend(), std::front_inserter(left));
    }
    return all;
}

TreeNode* Tree::selectedNode() const {
    return selectedNodes().value(0);
}

QList<TreeNode*> Tree::selectedNodes() const {
    QList<TreeNode*> selected = nodes();
    selected.removeIf([](const TreeNode* node) { return !node->isSelected(); });
    return selected;
}

void Tree::select(TreeNode* node) {
    if (!node) {
        selectionModel()->clear();
        return;
    }
    reveal(*node);
    setCurrentItem(node, 0, QItemSelectionModel::ClearAndSelect);
}

void Tree::reveal(const TreeNode& node) {
    for (TreeNode* above = node.parent(); above; above = above->parent())
        above->setExpanded(true);
    scrollToItem(&node);
}

QRect Tree::nodeRect(const TreeNode* node) const {
    const QModelIndex index = indexFromItem(node);
    return visualRect(index).adjusted(0, m_delegate->captionHeight(index), 0, 0);
}

/// Null beside the nodes and on the captions above one.
TreeNode* Tree::nodeUnder(const QPoint& point) const {
    TreeNode* node = nodeOf(itemAt(point));
    return node && point.y() >= nodeRect(node).top() ? node : nullptr;
}

void Tree::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionViewItem line = option;
    if (const int captions = m_delegate->captionHeight(index)) {
        m_delegate->paintCaptions(*painter, {visualRect(index).left(), option.rect.top(), 0, captions},
                                  index);
        line.rect.setTop(option.rect.top() + captions);
    }
    QTreeWidget::drawRow(painter, line, index);
}

void Tree::resizeEvent(QResizeEvent* event) {
    QTreeWidget::resizeEvent(event);
    header()->setMinimumSectionSize(viewport()->width());
    resizeColumnToContents(0);
}

void Tree::raiseClick(TreeNode& node, bool stepping) {
    const QScopedValueRollback step(m_stepping, stepping);
    onNodeClick.raise(node);
}

void Tree::keyPressEvent(QKeyEvent* event) {
    TreeNode* before = nodeOf(currentItem());
    if (isEnterKey(*event)) {
        event->setAccepted(before && before->isSelected() && onActivate.isHandled());
        if (before && event->isAccepted() && !event->isAutoRepeat())
            onActivate.raise(*before);
        return;
    }
    // The focus rests on the first node without selecting it; the first step down must not skip it.
    const bool enters = event->key() == Qt::Key_Down && before && !selectionModel()->hasSelection();
    const bool presses = event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier && before;
    if (enters || presses)
        select(before);
    else
        QTreeWidget::keyPressEvent(event);
    TreeNode* after = nodeOf(currentItem());
    if (after && after->isSelected() && (enters || presses || after != before))
        raiseClick(*after, !presses);
}

void Tree::mousePressEvent(QMouseEvent* event) {
    m_pressed = false;
    const QTreeWidgetItem* before = selectedNode();
    TreeNode* node = nodeUnder(event->pos());
    if (!node)
        return;
    const int edge = nodeRect(node).left();
    const bool onExpander =
        node->childCount() > 0 && event->pos().x() < edge && event->pos().x() >= edge - indentation();
    const bool left = event->button() == Qt::LeftButton;
    m_pressed = left && !onExpander;
    QTreeWidget::mousePressEvent(event);
    // A right click moves the highlight too, and the window must know where it is.
    if (!left && node != before && node == currentItem())
        raiseClick(*node, true);
}

void Tree::mouseReleaseEvent(QMouseEvent* event) {
    const bool pressed = std::exchange(m_pressed, false);
    QTreeWidget::mouseReleaseEvent(event);
    // Dragging moves the selection, and the click must be for the node that is left highlighted.
    if (TreeNode* node = nodeOf(currentItem()); pressed && node)
        raiseClick(*node, node != nodeUnder(event->pos()));
}

void Tree::mouseDoubleClickEvent(QMouseEvent* event) {
    TreeNode* node = nodeUnder(event->pos());
    if (!node)
        return;
    if (event->button() == Qt::LeftButton && event->pos().x() >= nodeRect(node).left() &&
        onActivate.isHandled())
        onActivate.raise(*node);
    else
        QTreeWidget::mouseDoubleClickEvent(event);
}

void Tree::contextMenuEvent(QContextMenuEvent* event) {
    if (event->reason() == QContextMenuEvent::Mouse) {
        onPopup.raise(event->globalPos());
        return;
    }
    TreeNode* node = selectedNode();
    onPopup.raise(viewport()->mapToGlobal(node ? nodeRect(node).bottomLeft() : QPoint()));
}
