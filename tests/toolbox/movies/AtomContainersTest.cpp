// AtomContainersTest.cpp - an atom container's children in the order they were inserted (an index inserts
// before that child), counted and found by type, walked whatever their type, and parents that are no atom
// refused.
#include "toolbox/movies/AtomContainers.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Collects the ids of parent's direct children in order. Passing child 0 asks for the first one,
// and each child found is handed back as the place to go on from. The walk ends at child 0 or at
// an error, so an error looks like a shorter list.
std::vector<QTAtomID> IdsUnder(QTAtomContainer c, QTAtom parent)
{
    std::vector<QTAtomID> ids;
    QTAtom child = 0;
    while (QTNextChildAnyType(c, parent, child, &child) == noErr && child) {
        QTAtomID id = 0;
        EXPECT_EQ(QTGetAtomTypeAndID(c, child, nullptr, &id), noErr);
        ids.push_back(id);
    }
    return ids;
}

TEST(AtomContainers, ChildrenKeepTheirOrderAndAreFoundByType)
{
    QTAtomContainer c = nullptr;
    ASSERT_EQ(QTNewAtomContainer(&c), noErr);
    QTAtom a = 0, b = 0, x = 0;
    const char data[] = "settings";
    // sizeof counts the closing zero byte, so this atom holds 9 bytes.
    ASSERT_EQ(QTInsertChild(c, kParentAtomIsContainer, FOUR_CHAR_CODE("aaaa"), 1, 0, sizeof data, data, &a), noErr);
    ASSERT_EQ(QTInsertChild(c, kParentAtomIsContainer, FOUR_CHAR_CODE("bbbb"), 2, 0, 0, nullptr, &b), noErr);
    ASSERT_EQ(QTInsertChild(c, kParentAtomIsContainer, FOUR_CHAR_CODE("aaaa"), 3, 1, 0, nullptr, &x), noErr)
        << "before the first child";
    ASSERT_EQ(QTInsertChild(c, a, FOUR_CHAR_CODE("aaaa"), 4, 0, 0, nullptr, nullptr), noErr);
    // Index 0 appended 1 and then 2, and index 1 put 3 in front. Atom 4 lies under a, so this walk
    // does not meet it.
    EXPECT_EQ(IdsUnder(c, kParentAtomIsContainer), (std::vector<QTAtomID>{3, 1, 2}));
    EXPECT_EQ(IdsUnder(c, a), (std::vector<QTAtomID>{4}));
    EXPECT_EQ(QTCountChildrenOfType(c, kParentAtomIsContainer, FOUR_CHAR_CODE("aaaa")), 2);
    // Type 0 matches every type.
    EXPECT_EQ(QTCountChildrenOfType(c, kParentAtomIsContainer, 0), 3);
    QTAtomID id = 0;
    // The index starts at 1 and counts only children of the type: 3 is the first "aaaa", 1 the
    // second.
    EXPECT_EQ(QTFindChildByIndex(c, kParentAtomIsContainer, FOUR_CHAR_CODE("aaaa"), 2, &id), a);
    EXPECT_EQ(id, 1);
    EXPECT_EQ(QTFindChildByIndex(c, kParentAtomIsContainer, FOUR_CHAR_CODE("aaaa"), 3, nullptr), 0);
    QTAtomType type = 0;
    EXPECT_EQ(QTGetAtomTypeAndID(c, b, &type, nullptr), noErr);
    EXPECT_EQ(type, FOUR_CHAR_CODE("bbbb"));

    QTAtom none = 0;
    EXPECT_EQ(QTInsertChild(c, 77, FOUR_CHAR_CODE("cccc"), 1, 0, 0, nullptr, &none), paramErr) << "no such parent";
    // The parent is valid here, so the size alone causes the refusal.
    EXPECT_EQ(QTInsertChild(c, a, FOUR_CHAR_CODE("cccc"), 1, 0, -1, nullptr, &none), paramErr) << "a negative size";
    EXPECT_EQ(QTNextChildAnyType(c, kParentAtomIsContainer, 77, &none), paramErr) << "no such child";
    EXPECT_EQ(QTGetAtomTypeAndID(c, 77, &type, nullptr), paramErr);
    EXPECT_EQ(QTDisposeAtomContainer(c), noErr);
}

}  // namespace
