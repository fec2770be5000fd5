#include "booking/EquipmentTypeTree.h"

#include "booking/SendWaiting.h"
#include "core/Preferences.h"

namespace {

const QString kGroupsRoot = QStringLiteral("Groups");
const QString kPiecesRoot = QStringLiteral("Equipment");

} // namespace

void EquipmentTypeTree::load(Types types, const QString& caller) {
    for (const auto& [name, code] : {std::pair(kGroupsRoot, "GETGCAT"), std::pair(kPiecesRoot, "GETEAVC")}) {
        TreeNode* root = add(name, name);
        if (!sendWaitingOrShowError(code, {}, caller))
            continue;
        for (const Message& type : gRequest.Rows("ETI")) {
            if (types == Types::All || type.number("MIC") != 0)
                root->add({}, type.text("ETY"))->setData(type.number("ETI"));
        }
    }
    if (gPrefExpandEquipTree) {
        expandAll();
        select(node(kGroupsRoot));
    }
}

std::optional<EquipmentType> EquipmentTypeTree::typeOf(const TreeNode& node) {
    if (!node.parent())
        return {};
    return EquipmentType{node.data().toInt(), node.text(), node.parent()->key() == kGroupsRoot};
}
