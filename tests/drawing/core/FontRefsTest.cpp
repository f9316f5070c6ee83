/*
 * Checks how documents carry fonts between machines and how the fonts in use are collected. A font
 * reference ties the number stored in a document to a font name. StartFontRefs, AddAFont and
 * EndFontRefs build the list of references; after loading, the names are resolved to installed
 * numbers, and FindAndFixFonts then rewrites the text elements through the global textFontHandle.
 * A separate scan walks tables, nested ones included, and lists the fonts in use for a window and,
 * on request, its backgrounds.
 */
#include "drawing/core/FontRefs.h"

#include "tests/drawing/core/DrawingTestSupport.h"
#include "tests/support/WindowFixture.h"
#include "tests/drawing/core/FontTestSupport.h"
#include "tests/support/EditionFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace drawing_test;
using font_test::Installed;
using font_test::Ref;

namespace {

std::string S(const unsigned char* p) { return std::string(reinterpret_cast<const char*>(p + 1), p[0]); }

// Copies the records byte for byte into a new handle, which the caller must dispose of.
Handle MakeList(const std::vector<FontRefRec>& refs)
{
    Handle h = NewHandle(static_cast<Size>(refs.size() * sizeof(FontRefRec)));
    std::memcpy(*h, refs.data(), refs.size() * sizeof(FontRefRec));
    return h;
}

// The reference points into the handle's block, so it must not be kept once the list is resized or
// disposed of.
FontRefRec& At(Handle list, int i) { return reinterpret_cast<FontRefRec*>(*list)[i]; }

class FontRefsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        static ReserveSetUp reserve;
        // The record of asked elements is shared by all tests, so it is emptied before each one.
        font_test::Collected().clear();
    }
    // A text element of font in table; the new element's index.
    static int16_t AddText(ElementTableHandle table, int16_t type, int16_t font, uint32_t flags = kElemFlagText)
    {
        int16_t i = NewElement(0, table);
        // Fetched after NewElement, which may have grown the table and moved its elements.
        ElementRec* e = ElementAt(table, i);
        e->type = type;
        e->classProc = font_test::TextClassID();
        // Replaces the flags as a whole. Passing 0 leaves the type as the only sign that an
        // element has text.
        e->flags = flags;
        e->attr.text.font = font;
        e->attr.text.size = 12;
        return i;
    }
};

TEST_F(FontRefsTest, AddAFontKeepsOneEntryPerNumber)
{
    ASSERT_TRUE(StartFontRefs());
    AddAFont(kFontFamilyHelvetica);
    AddAFont(kFontFamilyHelvetica);
    AddAFont(kFontFamilyTimes);
    Handle list = EndFontRefs();
    ASSERT_NE(list, nullptr);
    // Two records of 68 bytes: the second Helvetica adds nothing.
    ASSERT_EQ(GetHandleSize(list), 2 * 68);
    EXPECT_EQ(S(At(list, 0).name), "Helvetica");
    EXPECT_EQ(At(list, 0).storedNumber, kFontFamilyHelvetica);
    // Collecting fills in only the name and the stored number; the installed number stays 0 until
    // the list is resolved.
    EXPECT_EQ(At(list, 0).installedNumber, 0);
    EXPECT_EQ(At(list, 1).storedNumber, kFontFamilyTimes);
    // The first call handed the list over, so nothing is left to return.
    EXPECT_EQ(EndFontRefs(), nullptr);
    AddAFont(kFontFamilyTimes);   // no list being collected: nothing happens
    DisposeHandle(list);
}

TEST_F(FontRefsTest, LoadedNumbersAreRewrittenByName)
{
    // Saved elsewhere as 3 and 21; on this machine the names are Times and Courier.
    Handle list = MakeList({Ref("Times", 3), Ref("Courier", 21), Ref("No Such Family 9", 40)});
    int16_t savedDefault = DefaultFontNumber;
    // A name that is not installed gets this default number, which is why the third entry ends up
    // as Geneva. The old value is put back at once because the global is shared.
    DefaultFontNumber = kFontFamilyGeneva;
    EXPECT_EQ(FixupOldFonts(list), 1);
    DefaultFontNumber = savedDefault;
    EXPECT_EQ(At(list, 0).installedNumber, Installed("Times"));
    EXPECT_EQ(At(list, 1).installedNumber, Installed("Courier"));
    EXPECT_EQ(At(list, 2).installedNumber, kFontFamilyGeneva);

    EXPECT_EQ(FixAFont(3, list), Installed("Times"));
    EXPECT_EQ(FixAFont(21, list), Installed("Courier"));
    EXPECT_EQ(FixAFont(99, list), 99);   // not in the list: unchanged
    EXPECT_EQ(MatchFont(99, list), nullptr);
    EXPECT_EQ(MatchFont(3, nullptr), nullptr);

    // Text elements, inside groups and parts tables too, take the installed numbers.
    ElementTableHandle table, group, parts;
    ASSERT_EQ(MakeNewElemTable(&table, 0), 1);
    ASSERT_EQ(MakeNewElemTable(&group, 0), 1);
    ASSERT_EQ(MakeNewElemTable(&parts, 0), 1);
    int16_t plain = AddText(table, kDrawingTypeLabel, 3);
    // This element has no text flag and is recognised by its type, while the rectangle below, also
    // without the flag, must be left alone.
    int16_t tx = AddText(table, kDrawingTypeTX, 21, 0);
    int16_t rect = AddText(table, kDrawingTypeRect, 3, 0);
    int16_t inGroup = AddText(group, kDrawingTypeLabel, 21);
    int16_t inParts = AddText(parts, kDrawingTypeLabel, 3);
    int16_t missing = AddText(parts, kDrawingTypeLabel, 99);
    int16_t g = AddText(table, kDrawingTypeGroup, 0, kElemFlagGroupTable);
    // A group keeps its table in data and a chart keeps its parts in subTable, each announced by
    // its own flag, so the walk has to follow both routes.
    ElementAt(table, g)->data = group;
    int16_t chart = AddText(table, kDrawingTypeChart, 0, kElemFlagSubTable);
    ElementAt(table, chart)->subTable = parts;

    textFontHandle = list;
    // The walk finds the list through the global, not an argument. It looks numbers up by their
    // stored value, so it should run once per load: an installed number that equals another
    // entry's stored number would be mapped again. The global is cleared before the list is
    // disposed of.
    EXPECT_EQ(FindAndFixFonts(0, table), 1);
    textFontHandle = nullptr;
    EXPECT_EQ(ElementAt(table, plain)->attr.text.font, Installed("Times"));
    EXPECT_EQ(ElementAt(table, tx)->attr.text.font, Installed("Courier"));
    EXPECT_EQ(ElementAt(table, rect)->attr.text.font, 3);   // no text: not asked
    EXPECT_EQ(ElementAt(group, inGroup)->attr.text.font, Installed("Courier"));
    EXPECT_EQ(ElementAt(parts, inParts)->attr.text.font, Installed("Times"));
    // A number without a reference is kept, not replaced by the default.
    EXPECT_EQ(ElementAt(parts, missing)->attr.text.font, 99);
    DisposeHandle(parts);
    DisposeHandle(group);
    DisposeHandle(table);
    DisposeHandle(list);
}

// A name with a row of its own gets that substitute, and Wingdings becomes Cairo in both editions.
// Other missing names become Helvetica, or Osaka in the Japanese edition, where even Helv does. An
// installed name is never replaced.
TEST_F(FontRefsTest, MissingNamesGetSubstitutes)
{
    const struct {
        const char* name;
        bool kanji;
        const char* becomes;
    } cases[] = {
        {"Helv", false, "Helvetica"},
        {"Wingdings", false, "Cairo"},
        {"Modern", false, "Avant Garde"},
        {"Unheard Of", false, "Helvetica"},
        {"Wingdings-Extended-X", false, "Helvetica"},   // 20 characters never match a row
        {"Unheard Of", true, "Osaka"},
        {"Helv", true, "Osaka"},
        {"Wingdings", true, "Cairo"},
        {"Helvetica", true, "Helvetica"},   // installed: kept
    };
    for (const auto& c : cases) {
        // Lives for one round of the loop, so each row runs under its own edition.
        test_support::EditionFixture edition(c.kanji ? test_support::EditionFixture::kJapanese
                                                     : test_support::EditionFixture::kEnglish);
        ASSERT_EQ(IsKanjiVersion(), c.kanji);
        Handle list = MakeList({Ref(c.name, 7)});
        // The list is changed in place and the same handle comes back.
        EXPECT_EQ(ResolveFontReferences(list), list);
        EXPECT_EQ(S(At(list, 0).name), c.becomes) << c.name;
        EXPECT_EQ(At(list, 0).installedNumber, Installed(c.becomes)) << c.name;
        // Looks at the byte just after the new name. When Osaka replaces Unheard Of, five old
        // letters would otherwise remain behind it.
        EXPECT_EQ(At(list, 0).name[S(At(list, 0).name).size() + 1], 0) << "zero-padded";
        DisposeHandle(list);
    }
    EXPECT_EQ(ResolveFontReferences(nullptr), nullptr);
}

TEST_F(FontRefsTest, CorruptNameLengthStaysInsideItsField)
{
    FontRefRec r = Ref("Helvetica", 5);
    // The field has room for the length byte and 63 characters, so the length has to be limited
    // before the name is read. Taking 200 at its word would run through the 68-byte record and out
    // of the block.
    r.name[0] = 200;   // longer than the 64-byte field
    Handle list = MakeList({r});
    EXPECT_EQ(FixupOldFonts(list), 1);
    EXPECT_EQ(At(list, 0).storedNumber, 5);
    DisposeHandle(list);
}

TEST_F(FontRefsTest, CollectTableFontsAsksElementsWithFonts)
{
    ElementTableHandle table, group;
    ASSERT_EQ(MakeNewElemTable(&table, 0), 1);
    ASSERT_EQ(MakeNewElemTable(&group, 0), 1);
    AddText(table, kDrawingTypeLabel, 3);
    AddText(table, kDrawingTypeEPS, 20, 0);
    AddText(table, kDrawingTypeMaster + 2, 21, 0);
    AddText(table, kDrawingTypeRect, 22, 0);
    AddText(group, kDrawingTypeTXBullet, 3, 0);
    ElementAt(table, AddText(table, kDrawingTypeGroup, 0, kElemFlagGroupTable))->data = group;

    // A scan must be running before the walk, since AddFontStyle refuses entries without one.
    ASSERT_NE(StartFontScan(), nullptr);
    EXPECT_EQ(CollectTableFonts(0, table, nullptr), 1);
    Handle usage = EndFontScan();
    ASSERT_NE(usage, nullptr);
    // The elements are asked in display order, and the group's contents when the walk reaches the
    // group, which was added last. The rectangle is not asked at all.
    EXPECT_EQ(font_test::Collected(), (std::vector<int16_t>{kDrawingTypeLabel, kDrawingTypeEPS, kDrawingTypeMaster + 2,
                                                 kDrawingTypeTXBullet}));
    EXPECT_EQ(GetHandleSize(usage), 3 * 8);   // fonts 3, 20, 21; font 3 once
    DisposeHandle(usage);
    DisposeHandle(group);
    DisposeHandle(table);
}

TEST_F(FontRefsTest, TextUsageOfAWindowAndItsBackgrounds)
{
    test_support::WindowFixture wWindow;
    DocWindow w = wWindow.window;
    test_support::WindowFixture backWindow;
    DocWindow back = backWindow.window;
    ElementTableHandle table, backTable;
    ASSERT_EQ(MakeNewElemTable(&table, 0), 1);
    ASSERT_EQ(MakeNewElemTable(&backTable, 0), 1);
    AddText(table, kDrawingTypeLabel, 3);
    // A second label in the same font and size, so the window alone must still give one entry of 8
    // bytes.
    AddText(table, kDrawingTypeLabel, 3);
    AddText(backTable, kDrawingTypeLabel, 20);
    (*GetWindowState(w))->classData = table;
    (*GetWindowState(back))->classData = backTable;
    Handle info = NewHandleClear(sizeof(OtherInfoRec));
    // A window leads to its background through this field, which is how the scan gets to font 20.
    reinterpret_cast<OtherInfoRec*>(*info)->backgroundState = GetWindowState(back);
    (*GetWindowState(w))->otherInfo = info;

    // With 0 only the window's own table is read; with 1 the backgrounds follow, and their fonts
    // come after the window's.
    Handle usage = CollectTextUsage(w, 0);
    ASSERT_NE(usage, nullptr);
    EXPECT_EQ(GetHandleSize(usage), 8);
    // The running list must be let go when the collecting ends, or the next scan would find the
    // handed-over handle still in use.
    EXPECT_EQ(FontListCollecting, nullptr);
    DisposeHandle(usage);

    usage = CollectTextUsage(w, 1);
    ASSERT_NE(usage, nullptr);
    ASSERT_EQ(GetHandleSize(usage), 16);
    EXPECT_EQ(reinterpret_cast<FontScanItemRec*>(*usage)[1].family, 20);
    DisposeHandle(usage);

    (*GetWindowState(w))->otherInfo = nullptr;
    (*GetWindowState(w))->classData = nullptr;
    (*GetWindowState(back))->classData = nullptr;
    // The window states were cleared first, so the windows no longer point at these blocks when
    // the fixtures take them down.
    DisposeHandle(info);
    DisposeHandle(table);
    DisposeHandle(backTable);
}

TEST_F(FontRefsTest, UpperCase)
{
    // Braces come right after z in ASCII, so a letter range that is one too wide would change
    // them. The conversion is done in place and answers the address of the closing NUL.
    char text[] = "abc-xyz 09{}";
    char* end = UpperCase(text);
    EXPECT_STREQ(text, "ABC-XYZ 09{}");
    EXPECT_EQ(end, text + std::strlen(text));
}

}   // namespace
