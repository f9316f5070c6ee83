// OldTextElementsTest.cpp - old text elements of older documents made text objects: the text with its first
// style's font and size, the alignment, the bottom from the laid-out height, inside groups too; a block
// whose sizes pass its end converts to nothing and stops the walk without reading outside it.
#include "document/windows/OldTextElements.h"

#include "drawing/editor/ElementTables.h"
#include "text/TextElementClass.h"
#include "text/TextEngine.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Appends the bytes of v as they lie in memory, without padding. The argument's type therefore
// sets the field's width, which is why the callers cast each value.
template <typename T>
void Put(std::vector<char>& b, T v)
{
    const char* p = reinterpret_cast<const char*>(&v);
    b.insert(b.end(), p, p + sizeof v);
}

// An old block: a frame of 100 x 20 pixels, the text, one 18-byte style (font 3, size 18), one run.
Handle OldBlock(const std::string& text, int32_t flags, int32_t textSizeClaimed = -1)
{
    std::vector<char> b;
    // The sizes describe the parts that follow, in order: 8 bytes of frame, the text, 18 of style
    // and 4 for the run. With these 40 bytes in front, "Hello." makes a block of 40 + 8 + 6 + 18 +
    // 4 = 76 bytes. A textSizeClaimed of 0 or more changes just the stated text size, not the
    // bytes written.
    const int32_t sizes[10] = {flags, 8, textSizeClaimed >= 0 ? textSizeClaimed : int32_t(text.size()), 18, 0, 0, 4, 0, 0, 0};
    for (int32_t v : sizes)
        Put(b, v);
    for (int16_t v : {int16_t(10), int16_t(10), int16_t(30), int16_t(110)})
        Put(b, v);
    b.insert(b.end(), text.begin(), text.end());
    // The fourth value is the font. The byte after these sets the face and the 18 further down the
    // size; the first test reads all three back from the converted run.
    for (int16_t v : {int16_t(1), int16_t(20), int16_t(15), int16_t(3)})
        Put(b, v);
    b.push_back(1);   // bold
    b.push_back(0);
    for (uint16_t v : {uint16_t(18), uint16_t(0), uint16_t(0), uint16_t(0)})
        Put(b, v);
    Put(b, int16_t(0));
    Put(b, int16_t(0));
    Handle h = NewHandle(Size(b.size()));
    std::memcpy(*h, b.data(), b.size());
    return h;
}

// The element takes over the block through its data field. Its bounds are 100 pixels high while
// the block's frame is 20, so a bottom taken from either differs from one computed from the
// laid-out text.
int16_t AddOld(ElementTableHandle table, Handle block, uint32_t alignment)
{
    const int16_t i = NewElement(0, table);
    ElementRec* e = ElementAt(table, i);
    e->type = kDrawingTypeOldText;
    e->data = block;
    e->bounds = e->defRect = LargeRectRec{2560, 2560, 2560 + 100 * 256, 2560 + 100 * 256};
    e->typeData[0] = int32_t(alignment);
    return i;
}

// Unpacks a text of its own and disposes of it, copying the characters out first. A text that
// cannot be unpacked or read gives "?", so the comparison fails with a visible value.
std::string TextOf(const ElementRec* e)
{
    TXHandle text = TXUnpack(0, e->data);
    const char* chars = nullptr;
    int32_t length = 0;
    std::string out = text && TXGetText(text, &chars, &length) ? std::string(chars, size_t(length)) : "?";
    if (text)
        TXDispose(text);
    return out;
}

TEST(OldTextElements, TextsInTablesAndGroupsBecomeTextObjectsWithTheirStyleAndAlignment)
{
    ElementTableHandle page, group;
    ASSERT_EQ(MakeNewElemTable(&page, 0), 1);
    ASSERT_EQ(MakeNewElemTable(&group, 0), 1);
    // Flag 1 marks the last byte as not part of the text, so 5 of the 6 characters remain.
    // "Inside" has flags 0 and keeps all 6.
    const int16_t plain = AddOld(page, OldBlock("Hello.", 1), 0x2);
    AddOld(group, OldBlock("Inside", 0), 0x4);
    const int16_t g = NewElement(0, page);
    ElementAt(page, g)->type = kDrawingTypeGroup;
    // The group element holds the second table as its subTable. ConvertOldStuff is called on page
    // alone, so the inner text is converted only if the walk goes down into groups.
    ElementAt(page, g)->flags |= kElemFlagGroupTable | kElemFlagSubTable;
    ElementAt(page, g)->subTable = Handle(group);

    EXPECT_EQ(ConvertOldStuff(0, page), 1);
    const ElementRec* e = ElementAt(page, plain);
    EXPECT_EQ(e->type, kDrawingTypeTX);
    EXPECT_EQ(e->classProc, ProcPtr(ProcedureID(TXClass)));
    EXPECT_EQ(TextOf(e), "Hello") << "the flagged last byte is not taken over";
    EXPECT_EQ(e->typeData[0], 0) << "the old alignment flags are cleared";
    TXHandle text = TXUnpack(0, e->data);
    ASSERT_TRUE(text);
    EXPECT_EQ((**text).flags & kTXFlagAlignMask, kTXFlagAlignCenter);
    const int32_t height = CalcTotalHeight(text);
    // Heights are in 256ths of a pixel, so 512 adds two pixels to the laid-out height.
    EXPECT_EQ(e->bounds.bottom, e->bounds.top + height + 512) << "the laid-out height, not the old frame's";
    const FmtRecord* run = reinterpret_cast<const FmtRecord*>(*(**text).hFormats);
    EXPECT_EQ(run->font, 3);
    EXPECT_EQ(run->size, 18);
    EXPECT_EQ(run->face, 1);
    TXDispose(text);
    const ElementRec* inside = ElementAt(group, (**group).first);
    EXPECT_EQ(inside->type, kDrawingTypeTX);
    EXPECT_EQ(TextOf(inside), "Inside");

    ElementTableHandle empty;
    ASSERT_EQ(MakeNewElemTable(&empty, 0), 1);
    // A table without elements counts as success, unlike the damaged block in the next test, which
    // gives 0.
    EXPECT_EQ(ConvertOldStuff(0, empty), 1);
    // The text data is freed through the elements while their tables still exist.
    for (const ElementTableHandle& t : {page, group, empty})
        ForEachLinked(t, [&](int16_t i) {
            if (ElementAt(t, i)->type == kDrawingTypeTX)
                DeleteHandle(ElementAt(t, i)->data);
        });
    // The group's table is disposed of on its own below, so the group element lets go of it first.
    ElementAt(page, g)->subTable = Handle();
    for (const ElementTableHandle& t : {page, group, empty})
        DisposeHandle(t);
}

TEST(OldTextElements, ABlockWhoseSizesPassItsEndConvertsToNothingAndStopsTheWalk)
{
    ElementTableHandle page;
    ASSERT_EQ(MakeNewElemTable(&page, 0), 1);
    // The block really has 40 + 8 + 3 + 18 + 4 = 73 bytes but claims 1048576 for its text alone.
    const int16_t bad = AddOld(page, OldBlock("abc", 0, 1 << 20), 0);
    const int16_t later = AddOld(page, OldBlock("later", 0), 0);
    EXPECT_EQ(ConvertOldStuff(0, page), 0);
    EXPECT_EQ(ElementAt(page, bad)->type, kDrawingTypeOldText);
    // The bad element keeps its old type but loses its block, so at the end only the block of the
    // later element is left to dispose of.
    EXPECT_FALSE(ElementAt(page, bad)->data) << "the element keeps no text";
    EXPECT_EQ(ElementAt(page, later)->type, kDrawingTypeOldText) << "the walk converts no more";
    DisposeHandle(ElementAt(page, later)->data);
    DisposeHandle(page);
}

}  // namespace
