// LibraryItemsTest.cpp - the serialised element table: a table with a group, an element's own data and
// the table's lists flattened and rebuilt with the same structure, every element unselected; short,
// damaged and foreign handles answered with null and nothing left behind.
#include "document/windows/LibraryItems.h"

#include "drawing/editor/ElementTables.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Sides given to AddRect are multiplied by this, so a side of 6 ends up as a right edge of 1536 in
// the stored rectangles.
constexpr int32_t P = 256;

// Each element starts out selected, so that the round trip has a flag to clear; the returned index
// is what callers use to reach the element again.
int16_t AddRect(ElementTableHandle table, int16_t type, int32_t side)
{
    const int16_t i = MakeNewElement(0, table, type, 0);
    EXPECT_GE(i, 0);
    ElementRec* e = ElementAt(table, i);
    SetLRect(&e->defRect, 0, 0, side * P, side * P);
    e->bounds = e->defRect;
    e->flags |= kElemFlagSelected;
    return i;
}

// A table of a polygon (points in its data handle), a group of two ovals and a rectangle, with a poly list.
ElementTableHandle Drawing()
{
    ElementTableHandle table = nullptr;
    EXPECT_EQ(MakeNewElemTable(&table, 0), 1);
    const int16_t poly = AddRect(table, kDrawingTypePoly, 30);
    // Six 32-bit values, 0, 256, 512 up to 1280, fill the 24 bytes exactly; they differ, so a
    // shifted or truncated copy shows in the later comparison.
    Handle points = NewHandle(24);
    for (int32_t k = 0; k < 6; ++k) {
        const int32_t v = k * P;
        std::memcpy(*points + 4 * k, &v, 4);
    }
    ElementAt(table, poly)->data = points;
    ElementTableHandle members = nullptr;
    EXPECT_EQ(MakeNewElemTable(&members, 0), 1);
    AddRect(members, kDrawingTypeOval, 5);
    AddRect(members, kDrawingTypeOval, 6);
    const int16_t group = AddRect(table, kDrawingTypeGroup, 6);
    ElementAt(table, group)->flags |= kElemFlagGroupTable;
    // The group's data handle is itself an element table, reached from then on through the outer
    // table; the tests delete only the outer one.
    ElementAt(table, group)->data = members;
    AddRect(table, kDrawingTypeRect, 10);
    Handle polyList = NewHandle(12);
    std::memset(*polyList, 0x5A, 12);
    (*table)->polyList = polyList;
    return table;
}

// The caller owns the returned handle and disposes of it, even after a rebuild has emptied it.
Handle Serialise(ElementTableHandle table)
{
    FillHandleRec fill{};
    EXPECT_TRUE(InitFillHandle(&fill, 256));
    EXPECT_TRUE(SaveTableToHandle(table, &fill));
    return EndFillHandle(&fill);
}

TEST(LibraryItems, ATableComesBackWithItsStructureUnselected)
{
    ElementTableHandle table = Drawing();
    Handle flat = Serialise(table);
    ASSERT_TRUE(flat);
    ElementTableHandle back = MakeTableFromHandle(flat, 0, 0);
    ASSERT_TRUE(back);
    // Rebuilding eats the handle from which it reads, so a leftover size would mean that a block
    // was written but not read back.
    EXPECT_EQ(GetHandleSize(flat), 0) << "every block consumed";
    EXPECT_EQ((*back)->count, 3);
    ASSERT_TRUE(IsValidHdl((*back)->polyList));
    EXPECT_NE((*back)->polyList, (*table)->polyList) << "a handle of its own";
    EXPECT_EQ(GetHandleSize((*back)->polyList), 12);
    std::vector<int16_t> types;
    ForEachLinked(back, [&](int16_t i) {
        const ElementRec* e = ElementAt(back, i);
        types.push_back(e->type);
        EXPECT_EQ(e->flags & kElemFlagSelected, 0u);
    });
    // The walk follows the links of the outer table only, so the two ovals are missing here and
    // are checked through the group's data.
    EXPECT_EQ(types, (std::vector<int16_t>{kDrawingTypePoly, kDrawingTypeGroup, kDrawingTypeRect}));
    const ElementRec* poly = ElementAt(back, 0);
    ASSERT_TRUE(IsValidHdl(poly->data));
    EXPECT_EQ(GetHandleSize(poly->data), 24);
    EXPECT_EQ(std::memcmp(*poly->data, *ElementAt(table, 0)->data, 24), 0);
    ElementTableHandle members(ElementAt(back, 1)->data);
    ASSERT_TRUE(IsElementTable(members));
    EXPECT_EQ((*members)->count, 2);
    // Index 1 is the second oval added, with side 6, which proves the nested elements kept their
    // order and geometry.
    EXPECT_EQ(ElementAt(members, 1)->bounds.right, 6 * P);
    DisposeHandle(flat);
    DeleteATable(0, back, 0);
    DeleteATable(0, table, 0);
}

TEST(LibraryItems, ShortDamagedOrForeignHandlesGiveNoTable)
{
    ElementTableHandle table = Drawing();
    Handle flat = Serialise(table);
    // The bytes are copied out because a rebuild consumes its handle; every trial below starts
    // from a fresh handle made from this copy.
    const std::vector<uint8_t> bytes(*flat, *flat + GetHandleSize(flat));
    DisposeHandle(flat);
    auto rebuild = [](const std::vector<uint8_t>& b) {
        Handle h = NewHandle(Size(b.size()));
        if (!b.empty())
            std::memcpy(*h, b.data(), b.size());
        ElementTableHandle t = MakeTableFromHandle(h, 0, 0);
        DisposeHandle(h);
        // Success is noted before the table is deleted; on failure the null table goes through the
        // same delete call.
        const bool made = bool(t);
        DeleteATable(0, t, 0);
        return made;
    };
    // The untouched bytes must rebuild first, otherwise the refusals below would prove nothing
    // about the damage.
    ASSERT_TRUE(rebuild(bytes));
    for (size_t n = 0; n < bytes.size(); ++n)
        EXPECT_FALSE(rebuild(std::vector<uint8_t>(bytes.begin(), bytes.begin() + long(n)))) << "cut to " << n;
    std::vector<uint8_t> foreign = bytes;
    foreign[8] = 0;   // written in the other byte order
    EXPECT_FALSE(rebuild(foreign));
    std::vector<uint8_t> loop = bytes;   // the first element's next link back to itself
    // Four bytes come before the table header, and the first element record follows it directly.
    const size_t next = 4 + kElementTableHeaderSize + offsetof(ElementRec, next);
    // Zeroing both bytes gives index 0 in either byte order, which is the first element itself, so
    // following the links would never end.
    loop[next] = 0;
    loop[next + 1] = 0;
    EXPECT_FALSE(rebuild(loop));
    for (size_t at = 0; at < bytes.size(); ++at) {   // any damaged byte: a clean answer
        std::vector<uint8_t> damaged = bytes;
        damaged[at] ^= 0xFF;
        // The result is not checked, since a flipped byte in plain content such as the polygon's
        // points can still leave a valid table.
        rebuild(damaged);
    }
    EXPECT_EQ(MakeTableFromHandle(nullptr, 0, 0), nullptr);
    DeleteATable(0, table, 0);
}

}  // namespace
