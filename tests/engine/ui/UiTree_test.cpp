// Copying part of a screen's tree, as the leaderboard copies its row template, and finding an
// element by name within one part.
#include "engine/ui/UiTree.h"

#include <gtest/gtest.h>

#include <string>

namespace Engine::Testing {
namespace {

UiNode Named(std::string name) {
    UiNode node;
    node.name = std::move(name);
    return node;
}

TEST(UiTreeTest, ACopyHasTheWholeSubtreeUnderItsNewParentAndFindInKeepsToOnePart) {
    UiTree tree;
    const UiId list = tree.Add(UiRoot, Named("list"));
    const UiId row = tree.Add(UiRoot, Named("row"));
    // Set before copying, so the check on the second copy shows that node state comes along too.
    tree[row].visible = false;
    const UiId name = tree.Add(row, Named("name"));
    tree[name].label = UiLabel{"template"};
    tree.Add(row, Named("level"));

    const UiId first = tree.Copy(row, list);
    const UiId second = tree.Copy(row, list);
    EXPECT_EQ(tree.Size(), 11u) << "the root, the list, the template of three and two copies of it";
    EXPECT_EQ(tree.Parent(first), list);
    EXPECT_EQ(tree.FirstChild(list), first);
    EXPECT_EQ(tree.NextSibling(first), second);
    EXPECT_FALSE(tree[second].visible);
    // Three nodes are called "name" by now, so the search has to be limited to the second copy's
    // subtree.
    const UiId copiedName = tree.FindIn(second, "name");
    ASSERT_NE(copiedName, NoUiNode);
    EXPECT_EQ(tree.Parent(copiedName), second);
    EXPECT_EQ(tree.NextSibling(copiedName), tree.FindIn(second, "level"));
    // Edited once both copies exist, so text shared with the template or with the first copy would
    // show in the next two checks.
    tree[copiedName].label->text = "changed";
    EXPECT_EQ(tree[name].label->text, "template") << "the copy shares nothing with its source";
    EXPECT_EQ(tree[tree.FindIn(first, "name")].label->text, "template");
    EXPECT_EQ(tree.FindIn(first, "list"), NoUiNode);
    // Find gives the first match in tree order: list was added before row, so the first copy's
    // name comes ahead of the template's.
    EXPECT_EQ(tree.Find("name"), tree.FindIn(first, "name")) << "the list draws before the template";
}

} // namespace
} // namespace Engine::Testing
