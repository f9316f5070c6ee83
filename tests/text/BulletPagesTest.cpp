// BulletPagesTest.cpp - a bullet chart's items made outline items of a text sheet: into a new sheet, after
// the one item of a text sheet or in place of its empty item, refused without items; item starts; the
// level-info lookups; a bullet chart placed from a library page; and, on a page of text boxes standing for
// the items, editing moved from box to box, an item shifted, inserted after or deleted with its children.
#include "tests/document/windows/ChartPageFixture.h"
#include "text/BulletPages.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/FormatList.h"
#include "document/windows/library/LibraryCollect.h"
#include "document/windows/library/LibraryPlacing.h"
#include "document/windows/outline/OutlineEditing.h"
#include "drawing/core/ElementCopy.h"
#include "text/TextElementClass.h"
#include "toolbox/display/headless/HeadlessModalScript.h"
#include "tests/support/PackedFields.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace test_support::chart_page;

// Packs the values as consecutive int16_t, the form of the level lists and level-info tables
// below. The caller owns the handle and disposes of it, also after passing it to SetFormatHandle.
// An empty vector gives a handle of size 0.
Handle HandleOf(const std::vector<int16_t>& values)
{
    Handle h = NewHandle(Size(values.size() * sizeof(int16_t)));
    if (h && !values.empty())
        std::memcpy(*h, values.data(), values.size() * sizeof(int16_t));
    return h;
}

// Turns the fixture's chart into a bullet chart and reads back the outlines made from it. Sheets,
// elements and the notebook header are looked up again at each use instead of being kept, since
// adding a sheet or an element can move what a pointer refers to.
struct BulletPages : ChartPage {
    // Makes the fixture's chart a bullet chart of count items with the stored levels (no part 215 when
    // levels is empty) and a level-info table.
    void MakeBulletChart(int16_t count, const std::vector<int16_t>& levels)
    {
        // The format calls below name no chart; they work on the one made current here.
        ASSERT_EQ(SetFormatGlobals(chartId), noErr);
        GeneralRec general = theGeneral;
        general.chartType = 37;
        ASSERT_EQ(SetFormat(1, 0, 0, &general, sizeof general), noErr);
        // The global record is kept equal to the stored one, because the tests hand &theGeneral to
        // BuildBulletTextPage, which looks at the chart type in the record it is given.
        theGeneral = general;
        uint8_t options[kBulletOptionsSize] = {};
        // The count goes in as raw bytes at its offset, with the rest of the options zero. It may
        // be zero, negative or larger than the level list; the conversion cases use all three.
        std::memcpy(options + kBulletOptionsCountAt, &count, sizeof count);
        ASSERT_LE(SetFormat(kPartBulletOptions, 0, 0, options, kBulletOptionsSize), 0);
        if (!levels.empty()) {
            Handle list = HandleOf(levels);
            ASSERT_EQ(SetFormatHandle(list, kPartLevelInfoType, 0, 0, 0), noErr);
            DisposeHandle(list);
        }
        // Two entries of item number, item id and element ordinal: (0, 1, 1) and (1, 2, 2). They
        // are there so that HasLevelInfo can tell whether a conversion removed the table.
        Handle info = HandleOf({0, 1, 1, 1, 2, 2});
        ASSERT_EQ(SetFormatHandle(info, kPartLevelInfo, 0, 0, 0), noErr);
        DisposeHandle(info);
    }
    // Makes the chart current again first, since the call under test may have left another one
    // current or none. The handle that GetFormatHandle answers is disposed of here.
    bool HasLevelInfo()
    {
        EXPECT_EQ(SetFormatGlobals(chartId), noErr);
        Handle info = GetFormatHandle(kPartLevelInfo, 0, 0, 0, 0);
        const bool has = info != nullptr;
        if (info)
            DisposeHandle(info);
        return has;
    }
    // Read anew on each call, so no header pointer is held across a call that adds a sheet.
    NoteBookRec* Nb() { return NotebookHeader(doc.Notebook()); }
    // A text sheet made current, holding one item of text (none: no item).
    int16_t CurrentTextSheet(const char* text)
    {
        const int16_t id = AddSheet(doc.window, doc.Notebook(), kContentText);
        EXPECT_GT(id, 0);
        const int16_t index = SheetToIndex(doc.Notebook(), id);
        // Id and index name the same sheet and are set together; the conversion tests check both
        // afterwards.
        Nb()->currentSheetId = id;
        Nb()->currentSheetIndex = index;
        // A null text leaves the outline without items, while "" makes one item holding no
        // characters. The difference matters: a conversion takes over an empty item but goes after
        // one with text.
        if (text) {
            SheetRec* sheet = NotebookSheetAt(doc.Notebook(), index);
            NewOutlineItemRec request{};
            request.insertIndex = 0;
            request.text = text;
            request.textLength = int32_t(std::strlen(text));
            request.level = 0;
            request.outline = sheet->extra;
            request.textList = sheet->content;
            EXPECT_EQ(InsertNewOutlineItem(doc.window, &request), 1);
        }
        return id;
    }
    // A text box holding text at top (points) on the page, with kElemFlagBulletItemText when flagged.
    int16_t AddTextBox(const char* text, bool flagged, int32_t top = 20)
    {
        // Makes the box through the class procedure, as drawing it would: setup with an empty
        // rectangle at the anchor, then create with the rectangle pulled out to 200 by 60 points.
        TrackerRec t{};
        NewTrackerObject(&t);
        t.creating = 1;
        t.anchor = {top * kPt, 300 * kPt};
        t.startRect = {top * kPt, 300 * kPt, top * kPt, 300 * kPt};
        EXPECT_EQ(TXClass(kMsgSetup, doc.window, &t), 1);
        t.currentRect = {top * kPt, 300 * kPt, (top + 60) * kPt, 500 * kPt};
        t.image.defRect = t.currentRect;
        // The create message answers the new slot plus one, so an answer of 0 would become -1
        // here.
        const int16_t i = int16_t(TXClass(kMsgCreate, doc.window, &t) - 1);
        ElementRec* e = ElementAt(Page(), i);
        // The bounds are copied and the element is looked up again after NewPackTXHandle: an
        // allocation can move the table's block, and the old pointer would then write into freed
        // or foreign memory.
        const LargeRectRec bounds = e->bounds;
        DisposeHandle(e->data);
        Handle packed = NewPackTXHandle(doc.window, &bounds, text);
        e = ElementAt(Page(), i);
        e->data = packed;
        if (flagged)
            e->flags |= kElemFlagBulletItemText;
        return i;
    }
    // The element's place in display order (the ordinal part 300 keys by).
    int16_t OrdinalOf(int16_t index)
    {
        // Counts along the display list, not by slot. With slots 4, 1, 7 linked in that order,
        // slot 7 has ordinal 2; a slot that is not linked gives -1.
        int16_t ordinal = -1, n = 0;
        ForEachLinked(Page(), [&](int16_t i) {
            ordinal = i == index ? n : ordinal;
            ++n;
        });
        return ordinal;
    }
    // A text sheet keeps its outline in extra and its text list in content. The handle is the
    // sheet's own and is not disposed of by the tests.
    Handle OutlineOf(int16_t sheetId) { return SheetToPtr(doc.Notebook(), sheetId)->extra; }
    std::vector<int> Levels(Handle outline)
    {
        // Reads until GetOutlineItem fails, so the length of the answer is also the number of
        // items.
        std::vector<int> levels;
        OutlineItemRec item{};
        for (int16_t i = 0; GetOutlineItem(outline, i, &item); ++i)
            levels.push_back(item.level);
        return levels;
    }
    std::string TextOf(int16_t sheetId, int16_t index)
    {
        // "?" means there is no such item, and "" an item without text, so a test for empty text
        // cannot pass on a missing item.
        OutlineItemRec item{};
        if (!GetOutlineItem(OutlineOf(sheetId), index, &item))
            return "?";
        const char* chars = nullptr;
        int32_t length = 0;
        JustGetText(OutlineOf(sheetId), item.itemId, &chars, &length);
        return chars ? std::string(chars, size_t(length)) : std::string();
    }
};

// What is current when the conversion starts: the fixture's page, or a text sheet whose single
// item holds "Title" or nothing.
enum class Start { Drawing, TextWithItem, TextWithEmptyItem };

struct ConversionCase {
    const char* name;
    Start start;
    int16_t count;
    std::vector<int16_t> levels;
    // What BuildBulletTextPage should answer: 0 when the items were converted, 1 when it refused.
    // On a refusal the two fields after it are not looked at.
    int16_t answer;
    std::vector<int> outline;   // the levels of the text sheet's items afterwards
    int16_t currentItem;
};

struct BulletConversion : BulletPages, ::testing::WithParamInterface<ConversionCase> {};

TEST_P(BulletConversion, ItemsBecomeOutlineItemsAtTheirLevelsLessOne)
{
    const ConversionCase& c = GetParam();
    SCOPED_TRACE(c.name);
    MakeBulletChart(c.count, c.levels);
    // Counted before the case puts its own text sheet in front; withText below is counted after.
    // The first is the base for a sheet made by the conversion, the second for showing that none
    // was added.
    const int16_t sheets = Nb()->sheetCount;
    const int16_t before = Nb()->currentSheetId;
    int16_t textSheet = -1;
    if (c.start == Start::TextWithItem)
        textSheet = CurrentTextSheet("Title");
    else if (c.start == Start::TextWithEmptyItem)
        textSheet = CurrentTextSheet("");
    const int16_t withText = Nb()->sheetCount;

    EXPECT_EQ(BuildBulletTextPage(chartId, &theGeneral), c.answer);
    EXPECT_EQ(HasLevelInfo(), c.answer != 0) << "part 300 goes with a conversion only";
    // After a refusal the sheet that was in front must still be in front, and there is no
    // converted outline to check.
    if (c.answer != 0) {
        EXPECT_EQ(Nb()->sheetCount, withText) << "nothing added";
        EXPECT_EQ(Nb()->currentSheetId, textSheet > 0 ? textSheet : before);
        return;
    }
    // A new sheet goes to the end, so its index equals the earlier count: with 2 sheets before, it
    // is the one at index 2 and the count is 3.
    if (textSheet < 0) {
        ASSERT_EQ(Nb()->sheetCount, sheets + 1);
        const SheetRec* made = NotebookSheetAt(doc.Notebook(), sheets);
        // The mask takes out the bits that mark a sheet as something other than data; of these the
        // text bit alone may be set.
        EXPECT_EQ(made->flags & kSheetFlagsNotData, kSheetFlagText);
        EXPECT_EQ(Nb()->currentSheetId, made->id) << "the new sheet is current";
        EXPECT_EQ(Nb()->currentSheetIndex, sheets);
        textSheet = made->id;
    } else {
        EXPECT_EQ(Nb()->sheetCount, withText) << "no further sheet";
        EXPECT_EQ(Nb()->currentSheetId, textSheet);
    }
    Handle outline = OutlineOf(textSheet);
    EXPECT_EQ(Levels(outline), c.outline);
    EXPECT_EQ(OutlineGet<int16_t>(outline, kOutlineCurrentItemAt), c.currentItem);
    if (c.start == Start::TextWithItem) {
        EXPECT_EQ(TextOf(textSheet, 0), "Title") << "the item holding text stays first";
    }
    // Starts follow each other; the last item is a leaf.
    OutlineItemRec item{}, last{};
    // The first item starts at 0 and each further one where the one before ends, so the running
    // sum ends at the outline's total height. An outline without items would leave last zeroed and
    // fail the leaf check.
    int32_t start = 0;
    for (int16_t i = 0; GetOutlineItem(outline, i, &item); ++i) {
        EXPECT_EQ(item.start, start) << "item " << i;
        EXPECT_GT(item.height, 0);
        start += item.height;
        last = item;
    }
    EXPECT_TRUE(last.flags & kOutlineItemLeaf);
    EXPECT_EQ(OutlineGet<int32_t>(outline, kOutlineTotalHeightAt), start);
}

// Stored levels count from 1 and outline levels from 0, so {1, 2, 3} becomes {0, 1, 2}. Behind
// "Title", which stays at level 0, {2, 1, 2} gives {0, 1, 0, 1}. A count of 9 with two levels
// makes two items; -4 is pinned to 0 and 40 to kBulletMaxLevel. A new sheet has no current item
// (-1), whereas a sheet already in front has item 0. Without a level list, or with a count of zero
// or less, nothing is converted.
const ConversionCase kConversions[] = {
    {"a drawing in front: a new text sheet", Start::Drawing, 3, {1, 2, 3}, 0, {0, 1, 2}, -1},
    {"after the one item holding text", Start::TextWithItem, 3, {2, 1, 2}, 0, {0, 1, 0, 1}, 0},
    {"the empty item reused as the first", Start::TextWithEmptyItem, 3, {1, 2, 2}, 0, {0, 1, 1}, 0},
    {"a count past the level list is cut to it", Start::Drawing, 9, {1, 2}, 0, {0, 1}, -1},
    {"levels below 1 and past the deepest are pinned", Start::Drawing, 2, {-4, 40}, 0, {0, kBulletMaxLevel}, -1},
    {"no level list", Start::Drawing, 3, {}, 1, {}, -1},
    {"no items", Start::Drawing, 0, {1, 2}, 1, {}, -1},
    {"no items, a text sheet in front", Start::TextWithItem, -2, {1}, 1, {}, -1},
};
INSTANTIATE_TEST_SUITE_P(Cases, BulletConversion, ::testing::ValuesIn(kConversions),
                         [](const ::testing::TestParamInfo<ConversionCase>& info) {
                             // The names in the table hold spaces and punctuation, which gtest
                             // does not take in a test name. The index serves instead, and
                             // SCOPED_TRACE shows the wording when a case fails.
                             return "Case" + std::to_string(info.index);
                         });

TEST_F(BulletPages, AnotherChartTypeIsLeftToTheChartCode)
{
    MakeBulletChart(3, {1, 2, 2});
    // Only this copy is changed; the stored chart stays a bullet chart with items and levels. The
    // refusal therefore comes from the record passed in.
    GeneralRec column = theGeneral;
    column.chartType = kChartTypeColumn;
    const int16_t sheets = Nb()->sheetCount;
    EXPECT_EQ(BuildBulletTextPage(chartId, &column), 1);
    EXPECT_EQ(Nb()->sheetCount, sheets);
    EXPECT_TRUE(HasLevelInfo());
}

TEST_F(BulletPages, ItemStartsAreTheRunningSumOfTheHeights)
{
    const int16_t id = CurrentTextSheet(nullptr);
    SheetRec* sheet = SheetToPtr(doc.Notebook(), id);
    Handle outline = sheet->extra;
    const int32_t heights[] = {3000, 512, 7000};
    // The outline is written by hand: the block is grown to the header and three records, and the
    // count is set to match before the records are filled in.
    SetHandleSize(outline, kOutlineHeaderSize + 3 * kOutlineItemSize);
    OutlineSet(outline, kOutlineCountAt, int16_t(3));
    for (int16_t i = 0; i < 3; ++i) {
        OutlineItemRec item{};
        item.itemId = int16_t(10 + i);
        item.start = i == 0 ? 256 : -99999;   // the first keeps its start; the others are remade
        item.height = heights[i];
        OutlineSet(outline, kOutlineHeaderSize + kOutlineItemSize * i, item);
    }
    // From 256 the starts become 256, 3256 and 3768, and the total is 10768: the first start
    // counts towards the height. The outline is found through the sheet here and is passed
    // directly further down.
    EXPECT_EQ(UpdateItemStarts(sheet, Handle()), 256 + 3000 + 512 + 7000);
    EXPECT_EQ(OutlineGet<int32_t>(outline, kOutlineTotalHeightAt), 256 + 3000 + 512 + 7000);
    EXPECT_EQ(GetItemPtr(sheet, 11)->start, 256 + 3000);
    EXPECT_EQ(test_support::Unpacked(GetItemPtr(sheet, 12)->start), 256 + 3000 + 512);
    // The ids are 10 to 12, so 13 finds nothing; a null sheet is answered in the same way.
    EXPECT_EQ(GetItemPtr(sheet, 13), nullptr);
    EXPECT_EQ(GetItemPtr(nullptr, 10), nullptr);

    // Size and count shrink together, so that the count does not claim records that are no longer
    // in the block.
    SetHandleSize(outline, kOutlineHeaderSize);
    OutlineSet(outline, kOutlineCountAt, int16_t(0));
    EXPECT_EQ(UpdateItemStarts(nullptr, outline), 0) << "no items: no height";
    EXPECT_EQ(UpdateItemStarts(nullptr, Handle()), 0);
}

TEST(LevelInfo, ItemIdAndNumberByElementOrdinal)
{
    // (item number, item id, element ordinal) and half an entry left over.
    Handle info = HandleOf({0, 7, 2, 1, 9, 4, 2, 11, 4, 5});
    // Ordinal 4 stands in two entries and the first wins, giving id 9 and number 1 rather than 11
    // and 2. The trailing 5 is the start of an incomplete entry and must not match, nor may the
    // search read past it.
    struct {
        int16_t ordinal, id, number;
    } const cases[] = {{2, 7, 0}, {4, 9, 1}, {3, -1, -1}, {5, -1, -1}, {-1, -1, -1}};
    for (const auto& c : cases) {
        EXPECT_EQ(GetIDNum(info, c.ordinal), c.id) << c.ordinal;
        EXPECT_EQ(GetItemNum(info, c.ordinal), c.number) << c.ordinal;
    }
    EXPECT_EQ(GetIDNum(Handle(), 2), -1);
    DisposeHandle(info);
}

TEST_F(BulletPages, NextElementOfTypeStepsByIndex)
{
    // One rectangle lies at another top and one at the same top as the fixture's. The slots must
    // rise in this order, as the asserts check, for the steps below to meet low between rect and
    // level.
    const int16_t low = AddRect(doc.window, 500, 40, 540, 120);
    const int16_t level = AddRect(doc.window, 300, 200, 340, 260);   // the fixture's rectangle's top
    ASSERT_LT(rect, low);
    ASSERT_LT(low, level);
    // The search leaves out the start itself and wants both the type and, for a rectangle, the
    // same top: from level backwards it passes low and finds rect. Nothing lies before slot 0, and
    // a start of -1 or a step of 2 answers -1.
    struct {
        int16_t start, step, type, found;
    } const cases[] = {
        {rect, 1, kDrawingTypeRect, level},   // the rectangle at another top is passed over
        {level, -1, kDrawingTypeRect, rect},
        {low, 1, kDrawingTypeRect, -1},
        {rect, -1, kDrawingTypeUnChart, -1},
        {0, -1, kDrawingTypeRect, -1},
        {rect, 2, kDrawingTypeRect, -1},
        {-1, 1, kDrawingTypeRect, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetNextElementOfType(Page(), c.start, c.step, c.type), c.found) << c.start << " " << c.step;
    // The chart may have been given a slot on either side of level, and a backward search can
    // reach it just when its slot is the lower one.
    const int16_t chartType = ElementAt(Page(), chart)->type;
    EXPECT_EQ(GetNextElementOfType(Page(), level, -1, chartType), chart < level ? chart : int16_t(-1));
}

TEST_F(BulletPages, FlaggedTextElementsFillTheirOutlineItems)
{
    MakeBulletChart(2, {1, 2});
    ASSERT_EQ(BuildBulletTextPage(chartId, &theGeneral), 0);
    const int16_t sheetId = Nb()->currentSheetId;
    // Two text boxes: the flagged one names item 2 through its ordinal, the other is left alone.
    const int16_t flagged = AddTextBox("Hello", true);
    // This box carries the flag too. What sets it apart is the level-info table below, which has
    // no entry with its ordinal.
    const int16_t plain = AddTextBox("Other", true);
    const int16_t ordinal = OrdinalOf(flagged), plainOrdinal = OrdinalOf(plain);
    // The first entry ties the box "Hello" to item number 1, id 2. The second names an ordinal 10
    // past the other box's, which belongs to neither box, so item id 77 is not looked for.
    Handle info = HandleOf({1, 2, ordinal, 0, 77, int16_t(plainOrdinal + 10)});
    ASSERT_EQ(SetFormatHandle(info, kPartLevelInfo, 0, 0, 0), noErr);
    DisposeHandle(info);

    CopyElemTxToSheetTx(doc.window, sheetId, Page());
    // The flag marks text still to be carried to its item, so it goes off once the text has been
    // copied and stays on where no item was found.
    EXPECT_FALSE(ElementAt(Page(), flagged)->flags & kElemFlagBulletItemText);
    EXPECT_TRUE(ElementAt(Page(), plain)->flags & kElemFlagBulletItemText) << "its ordinal names no item";
    // Id 2 is the second item, at index 1. The first has no box and keeps its empty text.
    EXPECT_EQ(TextOf(sheetId, 1), "Hello");
    EXPECT_EQ(TextOf(sheetId, 0), "");
    SheetRec* sheet = SheetToPtr(doc.Notebook(), sheetId);
    const OutlineItemRec* first = GetItemPtr(sheet, 1);
    const OutlineItemRec* second = GetItemPtr(sheet, 2);
    ASSERT_TRUE(first && second);
    EXPECT_GT(second->height, kOutlineItemMargin);
    // The second item's height was remade from the copied text, and its start must still follow
    // from the first item's.
    EXPECT_EQ(second->start, first->start + first->height);
    // This text record belongs to the test, which disposes of it at the end. Stored level 2 became
    // outline level 1, so the frame is indented by one step; the text's height is the item's
    // without its margin.
    TXHandle text = GetTxItem(doc.window, 2, sheet->content);
    ASSERT_TRUE(text);
    EXPECT_EQ((**text).frameRect.left, OutlineGet<int32_t>(sheet->extra, kOutlineLeftAt) + kOutlineLevelIndent);
    EXPECT_EQ((**text).destRect.bottom - (**text).destRect.top, second->height - kOutlineItemMargin);
    TXDispose(text);
}

// A bullet chart carried by a library item and placed on a page makes no chart: its items join a text sheet.
TEST_F(BulletPages, APlacedBulletChartGivesOutlineItemsAndNoChart)
{
    MakeBulletChart(3, {1, 2, 1});
    Handle charts, objects, data, gather, fonts;
    PicHandle picture;
    ASSERT_TRUE(CollectDrawingData(doc.window, &charts, &picture, &objects, &data, &gather, &fonts, 1, nullptr,
                                   kCollectNoPicture | kCloneUnlinkCharts));
    // Both counters are read before placing, so that whatever placing adds can be told from what
    // was there.
    const int16_t sheets = Nb()->sheetCount;
    const int16_t lastChart = Nb()->chartIdCounter;
    NewPage(doc.window, doc.Notebook());
    int16_t selected = -2, first = -2;
    ASSERT_TRUE(PutTemplateIntoWindow(doc.window, 200 * kPt, 100 * kPt, &selected, &first, 0, fonts, objects, charts,
                                      data, gather));
    EXPECT_TRUE(ChartsOf(Page()).empty() || ElementAt(Page(), ChartsOf(Page())[0])->series == 0)
        << "no chart on the page";
    // Goes through the chart ids handed out while placing; none may still have a format. If the
    // counter did not move, there is nothing to go through.
    for (int16_t id = int16_t(lastChart + 1); id <= Nb()->chartIdCounter; ++id) {
        Handle format = nullptr;
        EXPECT_NE(GetChartFormat(id, &format), noErr) << "chart " << id << " was not kept";
    }
    ASSERT_EQ(Nb()->sheetCount, sheets + 1) << "a text sheet and no data sheet";
    const SheetRec* made = NotebookSheetAt(doc.Notebook(), int16_t(sheets));
    EXPECT_EQ(made->flags & kSheetFlagsNotData, kSheetFlagText);
    EXPECT_EQ(Levels(made->extra), (std::vector<int>{0, 1, 0}));
}

// A bullet page as older documents hold it: four text boxes, each followed by its bullet box (a rectangle at
// its top), standing for the four items of a text sheet's outline (levels 0, 1, 2, 2) through part 300; the
// chart's gather header names that sheet. Nothing else on the page is selected.
struct BulletPageItems : BulletPages {
    int16_t sheetId = -1;
    // Parallel lists by item number: texts[k] and boxes[k] are slots on the page and ids[k] is the
    // outline item's id.
    std::vector<int16_t> texts, boxes, ids;

    void SetUp() override
    {
        BulletPages::SetUp();
        // The conversion removes part 300, so the table that ties the boxes to the items has to be
        // written after it, further down.
        MakeBulletChart(4, {1, 2, 3, 3});
        ASSERT_EQ(BuildBulletTextPage(chartId, &theGeneral), 0);
        sheetId = Nb()->currentSheetId;
        std::vector<int16_t> info;
        for (int16_t k = 0; k < 4; ++k) {
            // Tops at 100, 180, 260 and 340: each text box is 60 high, so no two share a top and a
            // bullet box can be matched to its text box by top alone.
            const int32_t top = 100 + 80 * k;
            texts.push_back(AddTextBox(("Item " + std::to_string(k)).c_str(), false, top));
            boxes.push_back(AddRect(doc.window, top, 280, top + 10, 290));
            // The calls under test are expected to meet a text box's bullet box as the next
            // rectangle at its top, so this pairing is made sure of first.
            ASSERT_EQ(GetNextElementOfType(Page(), texts[k], 1, kDrawingTypeRect), boxes[k]);
            OutlineItemRec item{};
            ASSERT_TRUE(GetOutlineItem(OutlineOf(sheetId), k, &item));
            ids.push_back(item.itemId);
            // One entry of item number, id and ordinal. The ordinals are read while the page is
            // still being filled, so they stay right only if later elements join at the end of the
            // display list.
            info.insert(info.end(), {k, item.itemId, OrdinalOf(texts[k])});
        }
        Handle levelInfo = HandleOf(info);
        ASSERT_EQ(SetFormatHandle(levelInfo, kPartLevelInfo, 0, 0, 0), noErr);
        DisposeHandle(levelInfo);
        Handle gather = GetGatherList();
        // The chart's gather entry is keyed by its negated id. The header is read, given the text
        // sheet's id and written back whole, so its other fields stay as they were; through it
        // ShiftTXLevel gets from the current chart to the outline.
        const int32_t entry = gather ? GetItemOffset(gather, 0, int16_t(-chartId)) : 0;
        GatherHeaderRec header{};
        ASSERT_GT(entry, 0);
        ASSERT_EQ(GetListItem(gather, entry, kGatherHeader, &header, sizeof header), noErr);
        header.sheetId = sheetId;
        ASSERT_EQ(SetListItem(gather, entry, kGatherHeader, &header, int32_t(sizeof header)), noErr);
        // Adding elements may leave some selected. Clearing the flag everywhere lets Selected
        // answer just what a test or the call under test selects.
        ForEachLinked(Page(), [&](int16_t i) { ElementAt(Page(), i)->flags &= ~uint32_t(kElemFlagSelected); });
    }
    void TearDown() override
    {
        // A scripted answer that a test did not use up must not close a dialog in the next test.
        HeadlessResetModalScripts();
        BulletPages::TearDown();
    }
    // The message for editing text box k, as the class code gets it. It holds a pointer into the
    // element table, so the tests build a new one for a new step instead of reusing an old one.
    ElementMsgRec Selection(int16_t k)
    {
        ElementMsgRec m{};
        m.window = doc.window;
        m.table = Page();
        m.index = texts[size_t(k)];
        m.element = ElementAt(Page(), m.index);
        m.classProc = m.element->classProc;
        return m;
    }
    std::vector<int16_t> Selected()
    {
        std::vector<int16_t> selected;
        ForEachLinked(Page(), [&](int16_t i) {
            if (ElementAt(Page(), i)->flags & kElemFlagSelected)
                selected.push_back(i);
        });
        // Sorted by slot. The expected lists can be written as text box, bullet box, next bullet
        // box because the slots rise in the order SetUp added them.
        std::sort(selected.begin(), selected.end());
        return selected;
    }
    // Writes the levels straight into the records. Leaf flags, starts and the current item stay as
    // they are, and levels must not be longer than the outline.
    void SetLevels(const std::vector<int>& levels)
    {
        for (size_t i = 0; i < levels.size(); ++i)
            OutlineItemPtr(OutlineOf(sheetId), int16_t(i))->level = int8_t(levels[i]);
    }
    // The editor the next text box opens in is closed by the user at once.
    static void UserClosesTheEditor() { HeadlessScriptModal(HeadlessModal().Escape()); }
};

TEST_F(BulletPageItems, EditingMovesToTheNextOrPreviousTextBoxAndItsBulletBox)
{
    ElementMsgRec m = Selection(0);
    // Text box and bullet box are selected as a pair, so the check below shows that both are let
    // go and the next pair is taken.
    ElementAt(Page(), texts[0])->flags |= kElemFlagSelected;
    ElementAt(Page(), boxes[0])->flags |= kElemFlagSelected;
    UserClosesTheEditor();
    // Answers the slot now being edited and moves the message on to it, which is why the same m
    // serves for the step back.
    EXPECT_EQ(ChangeTXSelection(doc.window, &m, 1), texts[1]);
    EXPECT_EQ(m.index, texts[1]);
    EXPECT_EQ(m.element, ElementAt(Page(), texts[1]));
    EXPECT_EQ(Selected(), (std::vector<int16_t>{texts[1], boxes[1]}));

    // A box whose text still belongs to its item leaves its bullet box selected.
    ElementAt(Page(), texts[1])->flags |= kElemFlagBulletItemText;
    UserClosesTheEditor();
    EXPECT_EQ(ChangeTXSelection(doc.window, &m, -1), texts[0]);
    EXPECT_EQ(Selected(), (std::vector<int16_t>{texts[0], boxes[0], boxes[1]}));

    // No text box before the first or after the last: nothing changes.
    EXPECT_EQ(ChangeTXSelection(doc.window, &m, -1), -1);
    // No editor is scripted for these calls, since none is to open when there is no box to move
    // to.
    m = Selection(3);
    EXPECT_EQ(ChangeTXSelection(doc.window, &m, 1), -1);
    EXPECT_EQ(m.index, texts[3]);
    EXPECT_EQ(Selected(), (std::vector<int16_t>{texts[0], boxes[0], boxes[1]}));
}

TEST_F(BulletPageItems, AnItemShiftsWithItsChildrenWithinTheOutlinesRules)
{
    // An item can be at most one level deeper than the one before it, so 2 after 2 may become 3
    // but 1 after 0 stays. The first item does not move, and no other may come out to level 0.
    // Children are the deeper items that follow: moving item 2 out turns {0, 1, 2, 3} into {0, 1,
    // 1, 2}, while in {0, 1, 2, 2} item 3 is no child and keeps its level.
    struct Case {
        const char* name;
        std::vector<int> before;
        int16_t box, step;
        std::vector<int> after;
        int16_t changed;
    } const cases[] = {
        {"in, under an item as deep", {0, 1, 2, 2}, 3, 1, {0, 1, 2, 3}, 1},
        {"out", {0, 1, 2, 2}, 2, -1, {0, 1, 1, 2}, 1},
        {"out with its child", {0, 1, 2, 3}, 2, -1, {0, 1, 1, 2}, 1},
        {"in, already below the item before", {0, 1, 2, 2}, 1, 1, {0, 1, 2, 2}, 0},
        {"the first item in", {0, 1, 2, 2}, 0, 1, {0, 1, 2, 2}, 0},
        {"to level 0", {0, 1, 2, 2}, 1, -1, {0, 1, 2, 2}, 0},
    };
    Handle outline = OutlineOf(sheetId);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetLevels(c.before);
        // An item is made current before each case, so that the -1 checked below is the call's
        // doing, also where no level changes.
        OutlineSet(outline, kOutlineCurrentItemAt, int16_t(1));
        int16_t changed = 0;
        const ElementMsgRec m = Selection(c.box);
        // The answer 1 says that the box's item was found and dealt with; whether a level really
        // moved is told by changed alone.
        EXPECT_EQ(ShiftTXLevel(c.step, &m, &changed), 1);
        EXPECT_EQ(Levels(outline), c.after);
        EXPECT_EQ(changed, c.changed);
        EXPECT_EQ(OutlineGet<int16_t>(outline, kOutlineCurrentItemAt), -1) << "the open item closed";
    }

    // A box part 300 does not name, or a chart whose gather header names no outline: nothing.
    int16_t changed = 0;
    ElementMsgRec m = Selection(1);
    // The bullet box's slot is put in place of the text box's; its ordinal is in no entry of part
    // 300.
    m.index = boxes[1];
    EXPECT_EQ(ShiftTXLevel(1, &m, &changed), 0);
    theChartID = -1;
    m = Selection(3);
    EXPECT_EQ(ShiftTXLevel(1, &m, &changed), 0);
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(Levels(outline), (std::vector<int>{0, 1, 2, 2}));
}

TEST_F(BulletPageItems, ANewItemFollowsItsBoxsItemAndDeletingTakesTheChildren)
{
    Handle outline = OutlineOf(sheetId);
    ElementMsgRec m = Selection(1);
    int16_t changed = 0;
    // Inserting moves editing on to the next text box, which opens an editor that has to be closed
    // for the call to return.
    UserClosesTheEditor();
    // The second argument chooses the action: 1 inserts an item after the box's item, 0 deletes
    // the box's item.
    EXPECT_EQ(MakeNewBulletItem(doc.window, 1, &m, &changed), 1);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(Levels(outline), (std::vector<int>{0, 1, 1, 2, 2})) << "at part 215's level for item 1, less 1";
    OutlineItemRec made{}, after{};
    ASSERT_TRUE(GetOutlineItem(outline, 2, &made) && GetOutlineItem(outline, 3, &after));
    EXPECT_EQ(after.itemId, ids[2]) << "the items after it follow the new one";
    // The new item must have an id of its own, as part 300 and the text list find items by id.
    EXPECT_TRUE(std::find(ids.begin(), ids.end(), made.itemId) == ids.end());
    EXPECT_EQ(TextOf(sheetId, 2), "");
    EXPECT_EQ(OutlineGet<int16_t>(outline, kOutlineCurrentItemAt), 0);
    EXPECT_EQ(m.index, texts[2]) << "editing moved on to the next box";
    OutlineItemRec item{};
    int32_t start = 0;
    for (int16_t i = 0; GetOutlineItem(outline, i, &item); ++i) {
        EXPECT_EQ(item.start, start) << i;
        // An item is a leaf when the next one is not deeper. In {0, 1, 1, 2, 2} item 0 has a child
        // in item 1 and item 2 one in item 3, which leaves 1, 3 and 4.
        EXPECT_EQ(bool(item.flags & kOutlineItemLeaf), i == 1 || i == 3 || i == 4) << i;
        start += item.height;
    }

    // Deleting item 1: the new item is no child of it; then item 2 goes with its child. (The editor leaves
    // no chart current: the page's chart is made current again, as before every call.)
    changed = 0;
    ASSERT_EQ(SetFormatGlobals(chartId), noErr);
    m = Selection(1);
    EXPECT_EQ(MakeNewBulletItem(doc.window, 0, &m, &changed), 1);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(Levels(outline), (std::vector<int>{0, 1, 2, 2}));
    // Makes the last item a child of the one before, so that deleting one box's item has to take
    // two out of the outline.
    SetLevels({0, 1, 2, 3});
    m = Selection(2);
    EXPECT_EQ(MakeNewBulletItem(doc.window, 0, &m, &changed), 1);
    EXPECT_EQ(Levels(outline), (std::vector<int>{0, 1}));
    EXPECT_EQ(OutlineGet<int16_t>(outline, kOutlineCurrentItemAt), 1) << "the item before it";
    ASSERT_TRUE(GetOutlineItem(outline, 1, &item));
    // Of the two items left, the second is the one inserted above: ids[1] was deleted first, then
    // ids[2] together with ids[3].
    EXPECT_EQ(item.itemId, made.itemId);
    // Text box 3 still has its entry in part 300, but the id there no longer names an item, so
    // there is nothing to delete and the answer is 0.
    m = Selection(3);
    EXPECT_EQ(MakeNewBulletItem(doc.window, 0, &m, &changed), 0) << "its item is gone";
}

}   // namespace
