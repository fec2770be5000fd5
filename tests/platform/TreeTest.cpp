#include "platform/Tree.h"

#include "support/Testing.h"
#include "support/Views.h"

#include <QTest>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class TreeTest : public testing::Test {
protected:
    TreeTest() {
        tree.setLevelColumns(1, {{"Barcode", 1200}, {"Equipment Type", 2000}});
        TreeNode* room = tree.add("room", "In-Room Equipment");
        room->add("7", "31007")->setSubItems({"Projector"});
        room->add("8", "31008")->setSubItems({"Laptop"});
        tree.add("specific", "Specific Equipment");
        tree.onNodeClick(
            [this](TreeNode& node) { clicks << node.key() + (tree.isStepping() ? " step" : ""); });
        tree.resize(400, 300);
        showWindow(tree);
    }

    QStringList clicks;
    Tree tree;
};

TEST_F(TreeTest, AKeyIsHeldOnceAndIsFreeAgainWhenItsBranchGoes) {
    EXPECT_EQ(tree.node("specific")->add("7", "again"), nullptr);
    EXPECT_EQ(tree.node("7")->text(1), "Projector");
    tree.remove(tree.node("room"));
    EXPECT_EQ(tree.node("8"), nullptr);
    ASSERT_NE(tree.node("specific")->add("7", "again"), nullptr);
    EXPECT_THAT(nodeTexts(tree), ElementsAre("Specific Equipment", "again"));
}

TEST_F(TreeTest, OnlyTheOperatorClicksAndMayClickTheSameNodeAgain) {
    tree.select(tree.node("8"));
    EXPECT_THAT(clicks, IsEmpty());
    clickNode(tree, "7");
    clickNode(tree, "7");
    press(tree, Qt::Key_Down);
    press(tree, Qt::Key_Space);
    EXPECT_THAT(clicks, ElementsAre("7", "7", "8 step", "8"));
}

TEST_F(TreeTest, CaptionsAndExpandersAreNotNodes) {
    QStringList expanded;
    tree.onExpand([&](TreeNode& node) { expanded << node.key(); });
    const QRect root = tree.nodeRect(tree.node("room"));
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, {root.left() / 2, root.center().y()});
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, root.center() + QPoint(0, root.height()));
    EXPECT_THAT(expanded, ElementsAre("room"));
    EXPECT_THAT(clicks, IsEmpty());
    EXPECT_EQ(tree.selectedNode(), nullptr);
}

TEST_F(TreeTest, TheFirstStepDownReachesTheFirstNode) {
    focus(tree);
    EXPECT_EQ(tree.selectedNode(), nullptr);
    press(tree, Qt::Key_Down);
    EXPECT_THAT(clicks, ElementsAre("room step"));
}

TEST_F(TreeTest, RemovingTheSelectedNodeSelectsNoOtherEvenFromItsOwnClick) {
    QList<qsizetype> selected;
    tree.onSelectionChange([&] { selected << tree.selectedNodes().size(); });
    tree.onNodeClick([&](TreeNode& node) { tree.remove(&node); });
    clickNode(tree, "7");
    EXPECT_THAT(selected, ElementsAre(1, 0));
}

TEST_F(TreeTest, SeveralNodesAreListedInTheTreesOrder) {
    tree.setMultiSelect(true);
    clickNode(tree, "specific");
    clickNode(tree, "8", Qt::ControlModifier);
    EXPECT_THAT(tree.selectedNodes(), ElementsAre(tree.node("8"), tree.node("specific")));
}

} // namespace
