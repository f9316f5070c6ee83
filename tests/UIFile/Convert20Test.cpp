// Convert20Test.cpp - a version-2 document brought to the current form through Convert20to30: bullet
// charts become bulleted text filled from their outline family, pages get page items, text sheets go.
// The outline and its item texts are built big-endian, byte by byte, and converted as a read converts
// them; the pages are built in memory.
#include "UI_Sources/UIFile/Convert20.h"

#include "UI_Sources/UIFile/ByteOrder.h"
#include "chart/engine/ChartData.h"
#include "chart/engine/ChartTypes.h"
#include "core/SparseList.h"
#include "document/notebook/NewDocument.h"
#include "document/slides/OutlineFamilies.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/outline/OutlineItems.h"
#include "drawing/core/ElementTable.h"
#include "framework/ClassMessages.h"
#include "text/BulletText.h"
#include "text/TextElementClass.h"
#include "tests/support/NotebookFixture.h"
#include "tests/support/WindowFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <string>
#include <vector>

using test_support::NotebookFixture;
using test_support::WindowFixture;

namespace {

// Collects bytes most significant first, whatever the host's order: U32 splits into two U16 and
// each of those into two U8, so U32(102400), 0x19000, appends 00 01 90 00. Each call returns the
// object, so a record is written as one chain in stored field order.
struct BE {
    std::vector<uint8_t> b;
    BE& U8(uint8_t v) { b.push_back(v); return *this; }
    BE& U16(uint16_t v) { return U8(uint8_t(v >> 8)).U8(uint8_t(v)); }
    BE& U32(uint32_t v) { return U16(uint16_t(v >> 16)).U16(uint16_t(v)); }
    BE& Zeros(size_t n) { b.insert(b.end(), n, 0); return *this; }
};

// Copies the bytes into a new handle, which the caller then owns.
Handle HandleOf(const std::vector<uint8_t>& bytes)
{
    Handle h = NewHandle(Size(bytes.size()));
    std::memcpy(*h, bytes.data(), bytes.size());
    return h;
}

// A stored packed text (version 3) holding text: header, record, a ruler head, one line, the text and
// its closing space; in native order after the read's conversion.
Handle ItemText(const std::string& text)
{
    BE t;
    // The last count is the text's length plus one, because the closing space written at the end
    // belongs to the text: "Sales" gives 6. The 22 and the 14 equal the byte counts of the two
    // blocks after the record, so a change to either block has to be made here too.
    t.U8(3).U8(0).U32(4608).U32(22).U32(0).U32(14).U32(0).U32(uint32_t(text.size() + 1));
    t.Zeros(102);   // the record: no lines past the first, no runs
    t.U32(0).U32(0).U32(0).U32(0).U32(4096).U16(0);
    t.Zeros(14);
    for (char c : text)
        t.U8(uint8_t(c));
    t.U8(' ');
    Handle h = HandleOf(t.b);
    ElementRec owner{};
    owner.type = kDrawingTypeTX;
    // The conversion works in place on h, with an owner of which only the type is filled in.
    // EXPECT stands here because gtest's ASSERT macros cannot be used in a function that returns a
    // value.
    EXPECT_EQ(SwapIt(10, h, &owner, 0, 70), 1);
    return h;
}

// One outline item as a test writes it. It carries no id: StoreOutline numbers the items by
// position, from 100.
struct Item {
    int8_t level;
    uint32_t flags;
    int16_t pageId;
    std::string text;
};

// The window is declared before the notebook because the notebook is built from it; destruction
// runs the other way round. Handles in owned are given up in the destructor's body, while both
// still exist.
struct Convert20 : ::testing::Test {
    WindowFixture window{ProcedureID(DataWindClass)};
    NotebookFixture doc{window};
    std::vector<Handle> owned;

    Convert20()
    {
        doc.Book().sheetViewState = window.state;
        if (!doc.Book().chartList)
            doc.Book().chartList = NewListHandle(kListKindBS);
        if (!doc.Book().gatherList)
            doc.Book().gatherList = NewListHandle(kListKindBS);
    }
    ~Convert20() override
    {
        // The window gets its own state back before the fixtures are torn down, however far a test
        // or its conversion came.
        SetWRefCon(window.window, window.state.Id());
        for (int16_t i = 0; const DrawRec* d = NotebookDrawingAt(doc.notebook, i); ++i) {
            ElementTableHandle table(d->elements);
            // Element data and sub-tables are reachable only through the tables, so they are
            // disposed of here, before the loop over owned gives up the tables themselves. The
            // flag decides whether an element has a sub-table to dispose of.
            if (IsElementTable(table))
                ForEachLinked(table, [&](int16_t e) {
                    DisposeHandle(ElementAt(table, e)->data);
                    if (HoldsSubTable(ElementAt(table, e)->flags))
                        DisposeHandle(ElementAt(table, e)->subTable);
                });
        }
        for (Handle h : owned)
            DeleteHandle(h);
    }

    int16_t OutlinerIndex() const { return GetOutlinerIndex(doc.notebook); }

    // The outliner's outline, stored big-endian and converted as a read converts section 19; item texts
    // into the outliner's text list under ids 100, 101 ...
    void StoreOutline(const std::vector<Item>& items)
    {
        BE o;
        // The head closes with the first id past those handed out and the number of items: nine
        // items give 109 and 9, an empty outline 100 and 0.
        o.U32(0).U32(102400).U32(0).U16(0xFFFF).U32(0).U32(0).U16(uint16_t(100 + items.size()))
            .U16(uint16_t(items.size()));
        for (size_t i = 0; i < items.size(); ++i)
            o.U16(uint16_t(100 + i)).U8(uint8_t(items[i].level)).U8(0).U32(items[i].flags).U32(0).U32(4096)
                .U16(uint16_t(items[i].pageId)).U32(0);
        Handle stored = HandleOf(o.b);
        // Converted before the outliner gets it, so the sheet holds native order from the start. A
        // failing ASSERT here leaves only this method; the calling test runs on.
        ASSERT_EQ(SwapIt(19, stored, nullptr, 0, 70), 1);
        SheetRec& outliner = doc.Sheet(OutlinerIndex());
        DeleteHandle(outliner.extra);
        // From here the sheet holds the outline, so it is neither disposed of here nor put in
        // owned.
        outliner.extra = stored;
        for (size_t i = 0; i < items.size(); ++i) {
            Handle text = ItemText(items[i].text);
            // The list id has to be the one written into the outline for the same item, 100 + i,
            // since that is what ties an item to its text.
            ASSERT_EQ(SetListItemHandle(outliner.content, 0, int16_t(100 + i), text), noErr);
            DisposeHandle(text);
        }
    }

    // A page with a window state of one page, an element table and drawing information.
    int16_t AddPage(uint16_t flags = 0)
    {
        WStateHandle state(NewHandleClear(sizeof(WStateRec)));
        // The handle gives only zeroed bytes; the placement new makes a WStateRec of them, with
        // its default member values, before any field is set.
        new (*state) WStateRec();
        (**state).classProc = ProcedureID(DrawWindClass);
        (**state).docIndex = doc.docIndex;
        (**state).pagesDown = (**state).pagesAcross = 1;
        ElementTableHandle elements;
        EXPECT_NE(MakeNewElemTable(&elements, 0), 0);
        Handle info = NewHandleClear(sizeof(OtherInfoRec));
        (**OtherInfoHandle(info)).backgroundId = -1;
        // The id is known only once the drawing has been added, so the state learns it afterwards.
        // Both must agree, as the test of page id zero checks.
        const int16_t id = doc.AddDrawing(flags, elements, state);
        (**state).drawingID = id;
        // The drawing just added is the last one, hence count minus one.
        NotebookDrawingAt(doc.notebook, int16_t(doc.Book().drawingCount - 1))->drawInfo = info;
        owned.insert(owned.end(), {Handle(state), Handle(elements), info});
        return id;
    }
    // Gives the page's element table, or an empty handle when no drawing has that id.
    ElementTableHandle Table(int16_t id)
    {
        DrawRec* d = nullptr;
        IDtoPDrawHandle(doc.notebook, id, &d);
        return ElementTableHandle(d ? d->elements : Handle());
    }
    int16_t AddText(int16_t page)
    {
        const int16_t i = MakeNewElement(0, Table(page), kDrawingTypeTX, 0);
        ElementAt(Table(page), i)->bounds = LargeRectRec{0, 0, 5120, 51200};
        EXPECT_TRUE(InitATXClassObject(0, Table(page), i, "plain"));
        return i;
    }
    // A bullet chart of chart id with its parts table and its gather and chart-list entries.
    int16_t AddBulletChart(int16_t page, int16_t chartId)
    {
        ElementTableHandle parts;
        EXPECT_NE(MakeNewElemTable(&parts, 0), 0);
        const int16_t i = MakeNewElement(0, Table(page), kDrawingTypeChart, 0);
        ElementRec* e = ElementAt(Table(page), i);
        e->category = kChartTypeBullet;
        e->series = chartId;
        // The selected flag is set on purpose: the first test expects the conversion to remove it
        // along with the sub-table flag. The sub-table flag must go with the handle set below,
        // since the fixture's destructor goes by it.
        e->flags |= kElemFlagSubTable | kElemFlagSelected;
        e->subTable = parts;
        e->polyOffset = 0x1234;   // a value of the chart class
        e->bounds = LargeRectRec{10240, 2560, 40960, 76800};
        // The gather list knows the chart by its negated id and the chart list by the id itself:
        // chart 7 is entered as -7 and as 7.
        EXPECT_NE(NewListItem(doc.Book().gatherList, 0, kListKindBS, int16_t(-chartId)), 0);
        ChartListRec rec{};
        EXPECT_EQ(SetListItem(doc.Book().chartList, 0, chartId, &rec, sizeof rec), noErr);
        return i;
    }

    // Gives the element's text and, if levels is not null, appends each bullet paragraph's level
    // to it without clearing it first.
    std::string TextOf(const ElementRec* e, std::vector<int16_t>* levels)
    {
        TXHandle t = ExtractTX(0, e, 0);
        EXPECT_TRUE(t);
        if (!t)
            return "";
        const char* chars;
        int32_t length;
        TXGetText(t, &chars, &length);
        // Copied out before TXDispose, as chars points to text that belongs to the record.
        const std::string s(chars, size_t(length));
        BulletBlockHead head{};
        std::vector<BulletParaRec> p(kMaxBulletParagraphs);
        if (levels && GetBulletBlock(t, &head, p.data()))
            for (int k = 0; k < head.count; ++k)
                levels->push_back(p[size_t(k)].level);
        TXDispose(t);
        return s;
    }
};

TEST_F(Convert20, ABulletChartAfterTwoTextsTakesThePagesThirdFamily)
{
    const int16_t background = AddPage(kDrawRecBackground);
    const int16_t page = AddPage();
    const int16_t other = AddPage();
    // A run of bullets is one family, even where it returns to level 1: North to South is the
    // page's third family, after the two text objects. The next page item ends it.
    StoreOutline({
        {0, kOutlineItemPage, page, "Sales"},
        {1, kOutlineItemTextObject, 0, "text one"},
        {1, kOutlineItemTextObject, 0, "text two"},
        {1, kOutlineItemBullet, 0, "North"},
        {2, kOutlineItemBullet, 0, "Lakes"},
        {3, kOutlineItemBullet, 0, "Shore"},
        {1, kOutlineItemBullet, 0, "South"},
        {0, kOutlineItemPage, other, "Costs"},
        {1, kOutlineItemBullet, 0, "never read"},
    });
    AddText(page);
    AddText(page);
    const int16_t chart = AddBulletChart(page, 7);
    const int16_t orphan = AddBulletChart(other, 8);   // its first family is a bullet family, not its 1st text
    AddText(other);
    const int16_t textSheet = doc.AddSheet(kSheetFlagText);
    // Both are cleared so that the checks after the conversion show that it set them.
    doc.Book().outlinerId = 0;
    doc.Book().options &= ~kNotebookOptionNewDocument;

    EXPECT_EQ(Convert20to30(window.window, doc.notebook), 1);

    ElementRec* e = ElementAt(Table(page), chart);
    EXPECT_EQ(e->type, kDrawingTypeTXBullet);
    EXPECT_EQ(e->flags, 0x20000u) << "selection and chart flags gone";
    EXPECT_EQ(e->classProc, ProcedureID(TXBulletClass));
    EXPECT_TRUE(IsClassTX(e->classProc));
    EXPECT_EQ(e->origin.h, 0x266);
    EXPECT_EQ(e->subTable, Handle());
    EXPECT_EQ(e->polyOffset, 0) << "no live text record";
    std::vector<int16_t> levels;
    // Paragraphs are parted by returns with none after the last, unlike the text GetOutlinerText
    // gives, where every line ends in one.
    EXPECT_EQ(TextOf(e, &levels), "North\rLakes\rShore\rSouth");
    EXPECT_EQ(levels, (std::vector<int16_t>{0, 1, 2, 0})) << "levels 1, 2, 3 give no, one and two tabs";
    TXHandle boxed = ExtractTX(0, e, 0);
    ASSERT_TRUE(boxed);
    EXPECT_EQ((**boxed).destRect.top, 0);
    EXPECT_EQ((**boxed).destRect.left, 0) << "stored box-relative";
    TXDispose(boxed);

    // The other page's bullet chart counts as its first family, a bullet family: it takes that family.
    ElementRec* o = ElementAt(Table(other), orphan);
    EXPECT_EQ(o->type, kDrawingTypeTXBullet);
    EXPECT_EQ(TextOf(o, nullptr), "never read");

    EXPECT_EQ(GetItemOffset(doc.Book().gatherList, 0, -7), 0) << "gather entry cleared";
    EXPECT_EQ(GetItemOffset(doc.Book().chartList, 0, 7), 0) << "chart-list entry cleared";
    EXPECT_FALSE(SheetToPtr(doc.notebook, textSheet)) << "the text sheet is gone";
    EXPECT_GE(GetOutlinerIndex(doc.notebook), 0);
    EXPECT_TRUE(doc.Book().options & kNotebookOptionNewDocument);
    EXPECT_GT(doc.Book().outlinerId, 0);

    // Every page but the background got a page item at the end of the outline, and the base indent rose.
    const int16_t count = OutlineItemCount(gOut);
    // Nine stored items and one new page item for each of the two pages that are not backgrounds.
    // The new ones follow the order of the drawings, so page is at 9 and other at 10.
    ASSERT_EQ(count, 11);
    OutlineItemRec last{};
    ASSERT_TRUE(GetOutlineItem(gOut, 10, &last));
    EXPECT_EQ(last.pageId, other);
    ASSERT_TRUE(GetOutlineItem(gOut, 9, &last));
    EXPECT_EQ(last.pageId, page);
    for (int16_t i = 0; i < count; ++i) {
        OutlineItemRec item{};
        GetOutlineItem(gOut, i, &item);
        EXPECT_NE(item.pageId, background);
    }
    int32_t base;
    // StoreOutline wrote these first four bytes as 0.
    std::memcpy(&base, *gOut, 4);
    EXPECT_EQ(base, 5632);
    EXPECT_EQ(GetWRefCon(window.window), window.state.Id()) << "the window's state is back";
}

TEST_F(Convert20, BulletChartsWithoutABulletFamilyBecomeEmptyBulletText)
{
    const int16_t page = AddPage();
    // The page's only family is a note, so the first chart finds a family of the wrong kind and
    // the second finds none. Both still change type.
    StoreOutline({
        {0, kOutlineItemPage, page, "Title"},
        {1, kOutlineItemNote, 0, "a note, not bullets"},
    });
    const int16_t first = AddBulletChart(page, 3);
    const int16_t second = AddBulletChart(page, 4);   // the second family: none
    EXPECT_EQ(Convert20to30(window.window, doc.notebook), 1);
    for (int16_t i : {first, second}) {
        ElementRec* e = ElementAt(Table(page), i);
        EXPECT_EQ(e->type, kDrawingTypeTXBullet);
        EXPECT_EQ(TextOf(e, nullptr), "") << i;
    }
}

TEST_F(Convert20, GetOutlinerTextStopsAtAPageItem)
{
    const int16_t page = AddPage();
    StoreOutline({
        {0, kOutlineItemPage, page, "P"},
        {1, kOutlineItemBullet, 0, "a"},
        {3, kOutlineItemBullet, 0, "b"},
        {0, kOutlineItemPage, 0, "Q"},
        {1, kOutlineItemBullet, 0, "c"},
    });
    // GetOutlinerText takes no outline argument, so the global is set by hand here; in the other
    // tests the conversion leaves it set.
    gOut = GetOutlineHandleV2(doc.notebook, OutlinerIndex());
    int16_t pageItem = 0;
    // The range runs past the page item at 3, so "c" must not appear. Level 1 gives no tab and
    // level 3 gives two; pageItem starts at 0, so the 1 shows that a page item ended the text.
    Handle text = GetOutlinerText(1, 4, &pageItem);
    ASSERT_TRUE(text);
    EXPECT_EQ(std::string(*text, size_t(GetHandleSize(text))), "a\r\t\tb\r");
    EXPECT_EQ(pageItem, 1);
    DisposeHandle(text);
    EXPECT_FALSE(GetOutlinerText(0, 4, &pageItem)) << "a page item first: nothing taken";
    EXPECT_FALSE(GetOutlinerText(20, 30, &pageItem)) << "outside the outline";
}

TEST_F(Convert20, WithoutOutlineDataOnlyTheHeaderChanges)
{
    const int16_t page = AddPage();
    const int16_t chart = AddBulletChart(page, 5);
    SheetRec& outliner = doc.Sheet(OutlinerIndex());
    DeleteHandle(outliner.extra);
    // An empty handle means no outline at all, unlike StoreOutline({}), which stores a head with
    // no items.
    outliner.extra = Handle();
    doc.Book().outlinerId = 0;
    EXPECT_EQ(Convert20to30(window.window, doc.notebook), 1);
    EXPECT_TRUE(doc.Book().options & kNotebookOptionNewDocument);
    EXPECT_EQ(ElementAt(Table(page), chart)->type, kDrawingTypeChart) << "the chart stays";
}

TEST_F(Convert20, APageOfIdZeroGetsTheNextDrawingId)
{
    const int16_t page = AddPage();
    StoreOutline({});
    DrawRec* d = nullptr;
    IDtoPDrawHandle(doc.notebook, page, &d);
    ASSERT_TRUE(d);
    d->id = 0;
    WStateHandle state(d->windowState);
    (**state).drawingID = 0;
    // The id was changed directly in the record, so the table that finds drawings by id is built
    // again before the conversion.
    SetIndexTable(doc.notebook);
    // Worked out beforehand, because the conversion itself moves lastDrawingId on to this value.
    const int16_t next = int16_t(doc.Book().lastDrawingId + 1);

    EXPECT_EQ(Convert20to30(window.window, doc.notebook), 1);
    EXPECT_EQ(doc.Book().lastDrawingId, next);
    EXPECT_EQ(NotebookDrawingAt(doc.notebook, 0)->id, next);
    EXPECT_EQ((**state).drawingID, next);
    EXPECT_EQ(IDtoPDrawHandle(doc.notebook, next, nullptr), 1) << "found under its new id";
    OutlineItemRec item{};
    // The outline was stored empty, so the new page item is at index 0.
    ASSERT_TRUE(GetOutlineItem(gOut, 0, &item));
    EXPECT_EQ(item.pageId, next) << "its page item names the new id";
}

}  // namespace
