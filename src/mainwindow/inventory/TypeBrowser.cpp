#include "mainwindow/inventory/TypeBrowser.h"

#include "core/Categories.h"

namespace {

/// A type's node is keyed by the type's id and carries its name as data.
QString keyOf(int typeId) {
    return QString::number(typeId);
}

} // namespace

void TypeBrowser::addNodes() {
    for (const Category& type : categoriesOf(m_records.kind()))
        if (TreeNode* node = tvwDB.add(keyOf(type.id), type.name + QString(" (%1)").arg(type.count)))
            node->setData(type.name);
}

void TypeBrowser::LoadInventoryList(TreeNode& node) {
    const RecordType type{node.key().toInt(), node.data().toString()};
    gOpenType[m_records.kind()] = type;
    hideMembers();
    listType(type);
}

void TypeBrowser::selectType(const QString& name) {
    for (TreeNode* node : tvwDB.roots())
        if (node->data() == name)
            return tvwDB.select(node);
}

void TypeBrowser::listType(const RecordType& type) {
    clearList();
    m_listedType = type;
    fillList(keyOf(type.id), type.name + " List");
}

void TypeBrowser::refresh() {
    if (const std::optional<RecordType> type = m_listedType)
        listType(*type);
}

void TypeBrowser::clearList() {
    m_listedType.reset();
    InventoryBrowser::clearList();
}

void TypeBrowser::afterDelete() {
    const int typeId = m_listedType.value_or(RecordType{}).id;
    AdjustCategoryCount(m_records.kind(), typeId, CountChange::Down);
    BuildMainTree();
    tvwDB.select(tvwDB.node(keyOf(typeId)));
}

QString TypeBrowser::listedSubject() const {
    const RecordType type = m_listedType.value_or(RecordType{});
    const TreeNode* node = tvwDB.node(keyOf(type.id));
    return node ? node->text() : type.name;
}
