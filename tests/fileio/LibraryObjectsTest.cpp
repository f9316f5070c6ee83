// LibraryObjectsTest.cpp - stored library objects (old Macintosh form) turned into serialised element
// tables and rebuilt: every field where memory expects it, in either stored byte order; nested tables and
// point blocks in display order; damaged items refused.
#include "fileio/library/LibraryObjects.h"
#include "fileio/library/LibraryItems.h"

#include "document/windows/library/LibraryItems.h"
#include "drawing/editor/ElementTables.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Writes a stored item in one byte order, as the layout in LibraryObjects.h gives it.
struct StoredWriter {
    bool big;
    std::vector<uint8_t> out;

    // Appends the low n bytes of v, most significant first when big is set. U(0x0102, 2) gives 01
    // 02 in a big-endian item and 02 01 in a little-endian one.
    void U(uint32_t v, int n)
    {
        for (int i = 0; i < n; ++i)
            out.push_back(uint8_t(v >> (8 * (big ? n - 1 - i : i))));
    }
    void Rect(int32_t t, int32_t l, int32_t b, int32_t r)
    {
        for (int32_t v : {t, l, b, r})
            U(uint32_t(v), 4);
    }
    void Header(int16_t first, int16_t last, int16_t capacity)
    {
        // The length does not count its own four bytes. With a capacity of 3 it says 314, and the
        // table takes up 318 bytes with the head being 24 of them.
        U(uint32_t(20 + 98 * capacity), 4);
        U(0, 4);
        // The converted table carries gl_Platform at this same offset, 8.
        U(big ? 0 : 1, 1);
        U(1, 1);
        U(uint16_t(first), 2);
        U(uint16_t(last), 2);
        U(0xFFFF, 2);
        U(0, 4);
        U(uint16_t(capacity), 2);
        U(uint16_t(capacity), 2);
    }
    // One element record with graphic attributes: pen width 0x0102, corner 0x0304, shadow bytes 16-21 =
    // 0x61-0x66 and bytes 24-27 = 0x71-0x74; fill pattern 3, colour 1.
    void Slot(int16_t type, uint32_t flags, int32_t top, int32_t left, int32_t bottom, int32_t right,
              bool data, int16_t next, int16_t previous)
    {
        U(uint16_t(type), 2);
        U(0xDEADBEEF, 4);   // a class procedure address of the writer
        U(flags, 4);
        Rect(top, left, bottom, right);
        Rect(top, left, bottom, right);
        U(0, 4);
        U(0, 4);
        for (uint8_t b : {3, 1, 1, 1, 0, 0})
            U(b, 1);
        U(0x0102, 2);
        U(0x50, 1);
        U(0x09, 1);
        U(0x0A0B, 2);
        U(0x0304, 2);
        U(0x0E, 1);
        U(0x0F, 1);
        for (uint8_t b = 0x61; b <= 0x66; ++b)
            U(b, 1);
        for (uint8_t b = 0x71; b <= 0x74; ++b)
            U(b, 1);
        U(uint16_t(-5), 2);   // chart part
        U(2, 2);
        U(3, 2);
        // A non-zero value here says that a block for this element follows the table. The number
        // is no address that could be used.
        U(data ? 1 : 0, 4);
        U(0, 4);
        U(0, 4);
        // The link to the next slot lies at offset 94 of the 98-byte record, and the looping-list
        // case further down counts on that.
        U(uint16_t(next), 2);
        U(uint16_t(previous), 2);
    }
};

constexpr int32_t P = 256;

// Slots: 0 a rectangle, 1 a polygon (three points and 4 stray bytes), 2 a group of one oval. Display order
// 2, 0, 1.
std::vector<uint8_t> StoredDrawing(bool big)
{
    StoredWriter w{big, {}};
    // First is slot 2 and last is slot 1. The links have to agree with this: 2 leads to 0, 0 to 1,
    // and 1 ends the list with -1; the previous links run 1, 0, 2, -1.
    w.Header(2, 1, 3);
    w.Slot(kDrawingTypeRect, kElemFlagSelected, 0, 0, 10 * P, 20 * P, false, 1, 2);
    w.Slot(kDrawingTypePoly, kElemFlagClosed, 0, 0, 30 * P, 30 * P, true, -1, 0);
    w.Slot(kDrawingTypeGroup, kElemFlagGroupTable, 40 * P, 40 * P, 50 * P, 50 * P, true, 0, -1);
    // Blocks in display order: the group's member table, then the polygon's points.
    StoredWriter nested{big, {}};   // in the byte order of the table it lies in
    nested.Header(0, 0, 1);
    nested.Slot(kDrawingTypeOval, 0, 40 * P, 40 * P, 50 * P, 50 * P, false, -1, -1);
    // The blocks are matched to elements by order alone, so the group's 122-byte table must come
    // before the polygon's points although slot 1 lies before slot 2 in memory.
    w.out.insert(w.out.end(), nested.out.begin(), nested.out.end());
    // The block length leaves out its own four bytes: three points of 8 bytes and 4 stray ones
    // make 28. The item is 318 + 122 + 32 = 472 bytes long.
    w.U(28, 4);
    for (int32_t v : {0, 0, 30 * P, 0, 0, 30 * P})
        w.U(uint32_t(v), 4);
    w.U(0xABCDEF01, 4);
    return w.out;
}

Handle ToHandle(const std::vector<uint8_t>& bytes)
{
    Handle h = NewHandle(Size(bytes.size()));
    if (!bytes.empty())
        std::memcpy(*h, bytes.data(), bytes.size());
    return h;
}

TEST(LibraryObjects, StoredDrawingsBecomeTablesInEitherByteOrder)
{
    for (bool big : {true, false}) {
        SCOPED_TRACE(big ? "big-endian" : "little-endian");
        Handle stored = ToHandle(StoredDrawing(big));
        Handle native = MakeANativeObjectHandle(stored, 36, big, false);
        ASSERT_TRUE(native);
        EXPECT_FALSE(IsValidHdl(stored)) << "the stored item is taken over";
        int32_t length;
        std::memcpy(&length, *native, 4);
        // The records grow from 98 bytes in the stored form to 128 in memory, so the length
        // becomes 404, again without its own four bytes.
        EXPECT_EQ(length, 20 + 128 * 3);
        EXPECT_EQ(uint8_t((*native)[8]), gl_Platform);

        ElementTableHandle table = MakeTableFromHandle(native, 0, 0);
        ASSERT_TRUE(table);
        // MakeTableFromHandle takes the blocks out of the handle but leaves the handle itself to
        // the caller, who still has to dispose of it.
        EXPECT_EQ(GetHandleSize(native), 0) << "every block consumed";
        DisposeHandle(native);
        EXPECT_EQ((*table)->first, 2);
        EXPECT_EQ((*table)->capacity, 3);

        const ElementRec* rect = ElementAt(table, 0);
        EXPECT_EQ(rect->type, kDrawingTypeRect);
        // The slot was written with kElemFlagSelected, so a zero here shows that the flag was
        // removed on the way in.
        EXPECT_EQ(rect->flags, 0u) << "elements come unselected";
        ProcPtr rectClass{};
        ToolToClass(kDrawingTypeRect, &rectClass);
        // The writer filled this field with 0xDEADBEEF, so a stored address carried through would
        // fail here.
        EXPECT_TRUE(rect->classProc == rectClass) << "the class comes from the type";
        EXPECT_EQ(rect->bounds.bottom, 10 * P);
        EXPECT_EQ(rect->bounds.right, 20 * P);
        const GraphicElement g = rect->attr.graphic;
        // The unary plus makes a plain int of the field, so a byte prints as a number and the
        // macro does not have to bind a reference to the field itself.
        EXPECT_EQ(+g.fillPattern, 3);
        EXPECT_EQ(+g.penWidth, 0x0102);
        EXPECT_EQ(+g.blendKind, 0x50);
        EXPECT_EQ(+g.firstShapeSize, 0x0A0B);
        EXPECT_EQ(+g.secondShapeSize, 0x0304);
        EXPECT_EQ(+g.shadeLevels, 0x0F);
        EXPECT_EQ(+g.shadowColor, 0x61);
        EXPECT_EQ(+g.shadowKind, 0x66);
        // No stored byte supplies this value. The six bytes 0x61 to 0x66 end at shadowKind, and
        // the filler is put in by the conversion.
        EXPECT_EQ(+g.shadowExtra[0], 0xCC) << "the shadow's filler";
        EXPECT_EQ(+g.fillFlags, 0x71);
        EXPECT_EQ(+g.transparency, 0x74);
        // The value was written as an unsigned 16-bit number, so this also checks that the sign
        // comes back.
        EXPECT_EQ(rect->partId, -5);
        EXPECT_EQ(rect->typeData[2], 0) << "the trailing rectangle repeats the defining one";
        EXPECT_EQ(rect->typeData[3], 20 * P);

        const ElementRec* poly = ElementAt(table, 1);
        ASSERT_TRUE(IsValidHdl(poly->data));
        EXPECT_EQ(GetHandleSize(poly->data), 24) << "three points; the stray bytes are dropped";
        int32_t point[6];
        std::memcpy(point, *poly->data, sizeof point);
        EXPECT_EQ(point[2], 30 * P);
        EXPECT_EQ(point[5], 30 * P);

        const ElementRec* group = ElementAt(table, 2);
        ElementTableHandle members(group->data);
        ASSERT_TRUE(IsElementTable(members));
        EXPECT_EQ((*members)->capacity, 1);
        EXPECT_EQ(ElementAt(members, 0)->type, kDrawingTypeOval);
        EXPECT_EQ(ElementAt(members, 0)->bounds.right, 50 * P);
        DeleteATable(0, table, 0);
    }
}

TEST(LibraryObjects, DamagedOrUnsupportedItemsAreRefusedAndLeftToTheCaller)
{
    const std::vector<uint8_t> good = StoredDrawing(true);
    auto refused = [](std::vector<uint8_t> bytes, int code = 36) {
        Handle stored = ToHandle(bytes);
        Handle native = MakeANativeObjectHandle(stored, code, true, false);
        // A refusal has two halves: no result, and a stored handle that is still valid. An item
        // that was refused but disposed of would count as a failure here.
        const bool answer = native == nullptr && IsValidHdl(stored);
        DisposeHandle(native);
        DisposeHandle(stored);
        return answer;
    };
    struct Case {
        size_t at;
        std::vector<uint8_t> bytes;
        const char* why;
    };
    // The offsets are those that Header and Slot produce, and the patches are big-endian like the
    // drawing they go into. Offset 10 holds the first slot, where 5 lies outside a table of 3, and
    // 318 is where the group's nested table begins. A change to the layout has to be followed
    // here.
    const Case cases[] = {
        {0, {0x7F, 0xFF, 0xFF, 0xFF}, "a table longer than the item"},
        {20, {0x7F, 0xFF}, "a capacity the length does not hold"},
        {4, {0, 0, 0, 1}, "a label list with no block behind it"},
        {16, {0, 0, 0, 1}, "spare data with no block behind it"},
        {10, {0x00, 0x05}, "a display list leaving the table"},
        {size_t(4 + 20 + 98 * 3), {0x7F, 0, 0, 0}, "a nested table longer than the item"},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case keeps the damage to one field, so a refusal can be put down
        // to that field.
        std::vector<uint8_t> bytes = good;
        std::copy(c.bytes.begin(), c.bytes.end(), bytes.begin() + long(c.at));
        EXPECT_TRUE(refused(bytes)) << c.why;
    }
    EXPECT_TRUE(refused(good, 70)) << "the old form read as a version-7 item";
    EXPECT_TRUE(refused({})) << "an empty item";
    // The cuts run from 0 to 471 bytes, one short of the whole item. Even a cut among the
    // polygon's stray bytes must be refused, because the block's length still promises 28.
    for (size_t n = 0; n < good.size(); ++n)
        EXPECT_TRUE(refused(std::vector<uint8_t>(good.begin(), good.begin() + long(n)))) << "cut to " << n;

    // A display list that loops back is refused by the walk's bound.
    std::vector<uint8_t> loop = good;
    // The 24-byte head, one 98-byte slot and 94 bytes into the next give 216. Writing 2 over the
    // -1 there makes the display list run 2, 0, 1, 2 and so on without an end.
    const size_t slot1Next = 4 + 20 + 98 + 94;
    loop[slot1Next] = 0;
    loop[slot1Next + 1] = 2;
    EXPECT_TRUE(refused(loop));
}

}  // namespace

namespace {

std::vector<uint8_t> Bytes(Handle h)
{
    return std::vector<uint8_t>(*h, *h + GetHandleSize(h));
}

TEST(LibraryObjects, TablesTravelToEachStoredFormAndBack)
{
    Handle native = MakeANativeObjectHandle(ToHandle(StoredDrawing(true)), 36, true, false);
    ASSERT_TRUE(native);
    const std::vector<uint8_t> memory = Bytes(native);
    for (int code : {70, 38}) {
        // The conversion takes its argument over, so each code works on a copy. The native handle
        // itself is kept for the cut table at the end.
        Handle copy = ToHandle(memory);
        Handle stored = MakeALibraryObjectHandle(copy, code);
        ASSERT_TRUE(stored) << code;
        EXPECT_FALSE(IsValidHdl(copy)) << "the native table is taken over";
        // An unchanged stored form would make the round trip below prove nothing.
        EXPECT_NE(Bytes(stored), memory) << code;
        Handle back = MakeANativeObjectHandle(stored, code, false, false);
        ASSERT_TRUE(back) << code;
        EXPECT_EQ(Bytes(back), memory) << code;
        DisposeHandle(back);
    }
    // A stored table cut short is refused and left to the caller.
    Handle stored = MakeALibraryObjectHandle(native, 70);
    ASSERT_TRUE(stored);
    SetHandleSize(stored, GetHandleSize(stored) - 6);
    EXPECT_EQ(MakeANativeObjectHandle(stored, 70, false, false), nullptr);
    EXPECT_TRUE(IsValidHdl(stored));
    DisposeHandle(stored);
}

}  // namespace
