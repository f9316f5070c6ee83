// PaletteOptimizeTest.cpp - blend pairs collected from a drawing window's tables and pictographs, and the
// table built from them: base colours, the standard table, ramps shared out by weight.
#include "drawing/core/color/PaletteOptimize.h"

#include "tests/drawing/core/DrawingTestSupport.h"
#include "tests/support/WindowFixture.h"
#include "tests/support/NotebookFixture.h"
#include "tests/support/ScratchFiles.h"

#include "UI_Sources/UIFile/ByteOrder.h"
#include "chart/objects/ChartObjects.h"
#include "core/SparseList.h"
#include "drawing/editor/EditorState.h"
#include "toolbox/quickdraw/FixMath.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/resources/ShareFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <utility>
#include <vector>

namespace {


constexpr int kClutCount = 4;   // the test's 'clut' 1005
constexpr int kBase = kPaletteBaseColors + kClutCount;

GraphicElement Fill(uint8_t fill, uint8_t back, uint8_t blendKind, uint8_t shadeLevels, uint8_t fillFlags = 0)
{
    GraphicElement g{};
    g.fillColor = fill;
    g.fillBackColor = back;
    g.blendKind = blendKind;
    g.shadeLevels = shadeLevels;
    g.fillFlags = fillFlags;
    return g;
}

class PaletteOptimize : public ::testing::Test {
protected:
    test_support::WindowFixture window;
    void SetUp() override
    {
        WriteClut();
        doc.UseGreyColors();
        doc.BuildColorTable();
        ASSERT_EQ(MakeNewElemTable(&table, 0), 1);
        WStateHandle state = window.state;
        (**state).classData = table;
        info = OtherInfoHandle(NewHandleClear(sizeof(OtherInfoRec)));
        (**info).backgroundId = -1;
        (**info).masterId = -1;
        (**state).otherInfo = info;
        IAmPrinting = 0;
        AddDialogBlend = 0;
    }
    void TearDown() override
    {
        for (Handle h : owned)
            DeleteHandle(h);
        DeleteHandle(table);
        DeleteHandle(info);
        if (clutFile > 0)
            CloseResFile(clutFile);
        IAmPrinting = 0;
        AddDialogBlend = 0;
        SetHeapLimit(0);
        QDResetScreenDevices();
    }
    // A resource file of the test's own on top of the chain, holding a 'clut' 1005 of four greys.
    void WriteClut()
    {
        CreateResFile(clutPath);
        clutFile = OpenResFile(clutPath, fsRdWrPerm);
        ASSERT_GT(clutFile, 0);
        std::vector<uint8_t> bytes = {0, 0, 0, 0, 0, 0, 0, kClutCount - 1};
        for (int i = 0; i < kClutCount; ++i) {
            uint16_t v = uint16_t(0x1000 * (i + 1));
            for (uint16_t f : {uint16_t(i), v, v, v}) {
                bytes.push_back(uint8_t(f >> 8));
                bytes.push_back(uint8_t(f));
            }
        }
        Handle h = NewHandle(Size(bytes.size()));
        std::memcpy(*h, bytes.data(), bytes.size());
        AddResource(h, FOUR_CHAR_CODE("clut"), 1005, reinterpret_cast<const unsigned char*>("\0"));
    }
    int16_t AddElement(ElementTableHandle t, const GraphicElement& g, uint32_t flags = 0)
    {
        int16_t i = NewElement(window.window, t);
        ElementRec* e = ElementAt(t, i);
        e->attr.graphic = g;
        e->flags |= flags;
        return i;
    }
    // The table OptimizeColors hands back, as colours.
    std::vector<RGBColor> Optimize(int16_t fullWeight = 0)
    {
        CTabHandle out;
        EXPECT_EQ(OptimizeColors(window.window, fullWeight, &out), 0);
        std::vector<RGBColor> colors;
        if (!out)
            return colors;
        EXPECT_EQ(GetHandleSize(out), 8 + 8 * std::max<Size>((**out).ctSize + 1, 1));
        for (int i = 0; i <= (**out).ctSize; ++i)
            colors.push_back((**out).ctTable[i].rgb);
        DisposeHandle(out);
        return colors;
    }
    Handle Own(Handle h)
    {
        owned.push_back(h);
        return h;
    }
    test_support::NotebookFixture doc{window};   // grey colours (0 white, 1 black, 5 blue)
    ElementTableHandle table;
    OtherInfoHandle info;
    std::vector<Handle> owned;
    test_support::ScratchFolder clutFolder{"palette-optimize"};
    const std::string clutPath = clutFolder.Path("clut.rsrc");
    int16_t clutFile = 0;
};

uint16_t Grey(int index) { return uint16_t(FixMul(80 * index, 429487)); }

TEST_F(PaletteOptimize, PlainDrawingGivesBaseColoursAndTheStandardTable)
{
    AddElement(table, Fill(3, 40, 0, 8));   // no blend, no shaded fill
    std::vector<RGBColor> colors = Optimize();
    ASSERT_EQ(colors.size(), size_t(kBase));
    EXPECT_EQ(colors[0].red, 0xFFFF);
    EXPECT_EQ(colors[40].green, Grey(40));
    EXPECT_EQ(colors[105].blue, Grey(105));
    EXPECT_EQ(colors[kPaletteBaseColors].red, 0x1000);
    EXPECT_EQ(colors[kBase - 1].red, 0x4000);
}

TEST_F(PaletteOptimize, PrintingCopiesNoBaseColours)
{
    AddElement(table, Fill(0, 1, 0, 8, 1));   // shaded white to black, 8 levels: 7 colours
    IAmPrinting = 1;
    std::vector<RGBColor> colors = Optimize();
    ASSERT_EQ(colors.size(), size_t(kClutCount + 7));
    EXPECT_EQ(colors[0].red, 0x1000);
}

TEST_F(PaletteOptimize, AddFillKeepsSixteenDistinctPairsWithTheirWeights)
{
    struct Case { GraphicElement g; int16_t full; int16_t recordFull; int weight; const char* why; };
    const Case cases[] = {
        {Fill(3, 40, 0, 8), 1, 0, 8, "shade levels when full"},
        {Fill(3, 40, 1, 0), 0, 0, 16, "fewer than 2 levels: 64, a quarter"},
        {Fill(3, 40, 1, 1), 0, 0, 16, "1 level counts as 64 too"},
        {Fill(3, 40, 1, 40), 0, 0, 10, "a quarter of 40"},
        {Fill(3, 40, 1, 40), 0, 1, 40, "the record's full-weight flag"},
        {Fill(3, 40, 1, 0), 1, 0, 64, "64 in full"},
    };
    for (const Case& c : cases) {
        PaletteWorkRec record{};
        record.fullWeight = c.recordFull;
        AddFill(&record, &c.g, c.full);
        ASSERT_EQ(record.pairCount, 1) << c.why;
        EXPECT_EQ(record.weights[0], c.weight) << c.why;
    }

    PaletteWorkRec record{};
    GraphicElement a = Fill(3, 40, 1, 0), b = Fill(40, 3, 1, 0);
    AddFill(&record, &a, 0);
    AddFill(&record, &b, 0);
    EXPECT_EQ(record.pairCount, 1);   // the same colours in the other order
    for (uint8_t i = 0; record.pairCount < kPaletteMaxPairs; ++i) {
        GraphicElement g = Fill(50 + i, 60, 1, 0);
        AddFill(&record, &g, 0);
    }
    GraphicElement seventeenth = Fill(100, 101, 1, 0);
    AddFill(&record, &seventeenth, 0);
    EXPECT_EQ(record.pairCount, kPaletteMaxPairs);
    EXPECT_NE(record.pairs[kPaletteMaxPairs - 1][0], 100);
}

TEST_F(PaletteOptimize, RampsRunStrictlyBetweenTheTwoColours)
{
    AddElement(table, Fill(0, 1, 0, 8, 1));   // shaded fill, 8 levels
    std::vector<RGBColor> colors = Optimize();
    ASSERT_EQ(colors.size(), size_t(kBase + 7));
    int32_t step = -65535 / 8;
    for (int k = 1; k <= 7; ++k)
        EXPECT_EQ(colors[kBase + k - 1].red, uint16_t(65535 + k * step)) << k;

    // A gradient with no shade levels weighs 16 (64 / 4) and adds 15; with the full-weight flag 63.
    ElementRec* e = ElementAt(table, (*table)->first);
    e->attr.graphic = Fill(5, 0, 2, 0);
    EXPECT_EQ(Optimize().size(), size_t(kBase + 15));
    EXPECT_EQ(Optimize(1).size(), size_t(kBase + 63));
}

TEST_F(PaletteOptimize, WeightsOverTheRoomAreSharedAndEachPairGetsAtLeastOneStep)
{
    int room = kPaletteRampLimit - kBase;
    AddElement(table, Fill(0, 1, 0, 255, 1));   // weight 255
    AddElement(table, Fill(2, 3, 0, 2, 1));     // weight 2: 2 * room / 257 = 0, raised to 1
    std::vector<RGBColor> colors = Optimize();
    EXPECT_EQ(colors.size(), size_t(kBase + 255 * room / 257 - 1));

    // The application's own standard table leaves room for ramps below the ramp limit: the two pairs
    // share it by weight as above.
    CloseResFile(clutFile);
    clutFile = 0;
    int16_t app = OpenApplicationResFile();
    ASSERT_GT(app, 0);
    Handle clut = GetResource(FOUR_CHAR_CODE("clut"), 1005);
    ASSERT_TRUE(clut);
    int clutCount = ((*reinterpret_cast<uint8_t*>(*clut + 6)) << 8 | *reinterpret_cast<uint8_t*>(*clut + 7)) + 1;
    ReleaseResource(clut);
    doc.BuildColorTable();
    int appBase = kPaletteBaseColors + clutCount;
    int appRoom = kPaletteRampLimit - appBase;
    ASSERT_GT(appRoom, 2);
    EXPECT_EQ(Optimize().size(), size_t(appBase + 255 * appRoom / 257 - 1));
    CloseResFile(app);
}

TEST_F(PaletteOptimize, TextNestedTablesAndTheDialogPreview)
{
    // Text never adds a pair, even with blend bytes in its attributes.
    AddElement(table, Fill(7, 8, 3, 0), kElemFlagText);
    EXPECT_EQ(Optimize().size(), size_t(kBase));

    // A group's members, a chart's parts, the background drawing (when its id is not -1) and the fill
    // dialog's preview each add their pair.
    ElementTableHandle members, parts, background;
    MakeNewElemTable(&members, 0);
    MakeNewElemTable(&parts, 0);
    MakeNewElemTable(&background, 0);
    AddElement(members, Fill(10, 11, 0, 4, 1));   // 3 colours
    AddElement(parts, Fill(12, 13, 0, 5, 1));     // 4
    AddElement(background, Fill(14, 15, 0, 6, 1));   // 5
    ElementAt(table, AddElement(table, Fill(0, 0, 0, 0), kElemFlagGroupTable))->data = members;
    ElementAt(table, AddElement(table, Fill(0, 0, 0, 0), kElemFlagSubTable))->subTable = parts;
    WStateHandle bgState(NewHandleClear(sizeof(WStateRec)));
    new (*bgState) WStateRec();
    (**bgState).classData = background;
    (**info).backgroundState = bgState;
    (**info).backgroundId = 3;
    DialogGraphic = Fill(16, 17, 0, 7);
    AddDialogBlend = 1;   // a blend of 7 levels, a quarter: 1 step, no colour
    EXPECT_EQ(Optimize().size(), size_t(kBase + 3 + 4 + 5));
    DialogGraphic = Fill(16, 17, 0, 12);   // 12 / 4 = 3 steps: 2 colours
    EXPECT_EQ(Optimize().size(), size_t(kBase + 3 + 4 + 5 + 2));

    (**info).backgroundId = -1;
    AddDialogBlend = 0;
    EXPECT_EQ(Optimize().size(), size_t(kBase + 3 + 4));
    Own(members);
    Own(parts);
    Own(background);
    Own(bgState);
    ElementAt(table, 1)->data = nullptr;
    ElementAt(table, 2)->subTable = nullptr;
}

TEST_F(PaletteOptimize, DamagedDisplayListsEndTheWalk)
{
    int16_t a = AddElement(table, Fill(0, 1, 0, 4, 1));
    ElementAt(table, a)->next = a;   // a loop
    EXPECT_EQ(Optimize().size(), size_t(kBase + 3));
    ElementAt(table, a)->next = 5000;   // past the slots
    EXPECT_EQ(Optimize().size(), size_t(kBase + 3));
}

// A pictogram record: 32-bit value, table header, slots; `foreign` stores it as the other platform does.
std::vector<uint8_t> Pictogram(int16_t first, const std::vector<ElementRec>& slots, bool foreign)
{
    ElementTableRec header{};
    header.platform = foreign ? 0 : gl_Platform;
    header.first = first;
    header.capacity = int16_t(slots.size());
    header.count = int16_t(slots.size());
    std::vector<uint8_t> bytes(4 + sizeof header + sizeof(ElementRec) * slots.size());
    auto swap16 = [](int16_t v) { return int16_t(uint16_t(v) >> 8 | uint16_t(v) << 8); };
    if (foreign) {
        header.first = swap16(header.first);
        header.capacity = swap16(header.capacity);
        header.count = swap16(header.count);
    }
    std::memcpy(bytes.data() + 4, &header, sizeof header);
    for (size_t i = 0; i < slots.size(); ++i) {
        ElementRec e = slots[i];
        if (foreign) {
            e.flags = __builtin_bswap32(e.flags);
            e.next = swap16(e.next);
            e.attr.graphic.penWidth = swap16(e.attr.graphic.penWidth);
        }
        std::memcpy(bytes.data() + 4 + sizeof header + sizeof e * i, &e, sizeof e);
    }
    return bytes;
}

ElementRec Slot(const GraphicElement& g, uint32_t flags, int16_t next)
{
    ElementRec e{};
    e.attr.graphic = g;
    e.flags = flags;
    e.next = next;
    return e;
}

TEST_F(PaletteOptimize, PictographsOfLiveChartsAddTheirBlendsInEitherByteOrder)
{
    // Chart 9's format list: part -147 with pictogram 1 (ours) and 2 (the other platform's).
    Handle formats = NewListHandle(kListKindBS);
    ASSERT_NE(NewListItem(formats, 0, kListKindBS, kPictogramPart), 0);
    // Slot 1 is first: read unconverted its index would be 256 and nothing would be found; slot 0 is
    // text, which unconverted flags would take for graphics.
    std::vector<uint8_t> ours = Pictogram(0, {Slot(Fill(20, 21, 1, 0), 0, 1), Slot(Fill(22, 23, 0, 0), 0, -1)}, false);
    std::vector<uint8_t> theirs = Pictogram(1, {Slot(Fill(24, 25, 1, 0), kElemFlagText, -1),
                                                Slot(Fill(26, 27, 1, 0), 0, 0)}, true);
    int32_t sub = GetItemOffset(formats, 0, kPictogramPart);
    ASSERT_EQ(SetListItem(formats, sub, 1, ours.data(), int32_t(ours.size())), noErr);
    sub = GetItemOffset(formats, 0, kPictogramPart);
    ASSERT_EQ(SetListItem(formats, sub, 2, theirs.data(), int32_t(theirs.size())), noErr);
    ChartListRec chart{};
    chart.formatList = Own(formats);
    ASSERT_EQ(SetListItem(doc.Book().chartList, 0, 9, &chart, sizeof chart), noErr);

    PaletteWorkRec record{};
    ScanPictographs(&record, 9);
    std::set<std::pair<int, int>> pairs;
    for (int i = 0; i < record.pairCount; ++i)
        pairs.insert({record.pairs[i][0], record.pairs[i][1]});
    EXPECT_EQ(pairs, (std::set<std::pair<int, int>>{{20, 21}, {26, 27}}));
    // The stored bytes were read, not converted.
    sub = GetItemOffset(formats, 0, kPictogramPart);
    std::vector<uint8_t> stored(theirs.size());
    ASSERT_EQ(GetListItem(formats, sub, 2, stored.data(), int32_t(stored.size())), noErr);
    EXPECT_EQ(stored, theirs);

    // Reached from a live chart element of the window's drawing; an absent chart adds nothing.
    ElementTableHandle members;
    MakeNewElemTable(&members, 0);
    Own(members);
    int16_t c = AddElement(table, Fill(0, 0, 0, 0), kElemFlagGroupTable | kElemFlagLiveChart);
    ElementAt(table, c)->data = members;
    ElementAt(table, c)->series = 9;
    EXPECT_EQ(Optimize().size(), size_t(kBase + 15 + 15));
    ElementAt(table, c)->series = 10;
    EXPECT_EQ(Optimize().size(), size_t(kBase));
    ElementAt(table, c)->data = nullptr;

    // A byte-order conversion that cannot be prepared stops the scan at the foreign table.
    // Here: no memory for the structure-template index.
    PaletteWorkRec refused{};
    SetHeapLimit(HeapBytesInUse());
    ScanPictographs(&refused, 9);
    SetHeapLimit(0);
    ASSERT_EQ(refused.pairCount, 1);
    EXPECT_EQ(refused.pairs[0][0], 20);
}

TEST_F(PaletteOptimize, WithoutAnOutTableTheWindowPaletteTakesTheColours)
{
    const ScreenDeviceRec screen = {{0, 0, 768, 1024}, 8, true};
    ASSERT_EQ(QDSetScreenDevices(&screen, 1), noErr);
    PaletteHandle palette = NewPalette(2, nullptr, pmCourteous, 0);
    SetPalette(window.window, palette, true);
    AddElement(table, Fill(0, 1, 0, 8, 1));
    EXPECT_EQ(OptimizeColors(window.window, 0, nullptr), 0);
    ASSERT_EQ((**palette).pmEntries, kBase + 7);
    EXPECT_EQ((**palette).pmInfo[kBase].ciUsage, pmTolerant);
    EXPECT_EQ((**palette).pmInfo[kBase].ciTolerance, 500);
    ColorSpec device[256];
    GetDeviceColors(GetMainDevice(), device, 256);
    EXPECT_EQ(device[kBase].rgb.red, uint16_t(65535 - 65535 / 8));
    EXPECT_EQ(device[40].rgb.green, Grey(40));
    DisposePalette(palette);
}

}  // namespace
