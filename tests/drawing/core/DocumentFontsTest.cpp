// DocumentFontsTest.cpp - a document's font list saved from its sheets and drawings and applied back to
// them, and the font usage of an output range, on a real notebook shown in a real window.
#include "drawing/core/FontRefs.h"

#include "chart/engine/ChartRecords.h"
#include "chart/engine/ChartTypes.h"
#include "core/SparseList.h"
#include "document/windows/DocumentWindows.h"
#include "tests/drawing/core/DrawingTestSupport.h"
#include "tests/drawing/core/FontTestSupport.h"
#include "tests/support/ChartFixture.h"
#include "tests/support/NotebookFixture.h"
#include "tests/support/WindowFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <set>
#include <string>
#include <vector>

using namespace drawing_test;
using font_test::Installed;
using font_test::Ref;

namespace {

constexpr int16_t kSheetTableFont = 99;   // in the sheets' view-state table: collecting it is a fault

std::vector<int16_t> StoredNumbers(Handle list)
{
    std::vector<int16_t> numbers;
    for (int32_t i = 0; i < GetHandleSize(list) / 68; ++i)
        numbers.push_back(reinterpret_cast<FontRefRec*>(*list)[i].storedNumber);
    return numbers;
}

std::set<int16_t> Families(Handle usage)
{
    std::set<int16_t> families;
    for (int32_t i = 0; i < GetHandleSize(usage) / 8; ++i)
        families.insert(reinterpret_cast<FontScanItemRec*>(*usage)[i].family);
    return families;
}

// The document: the data sheet 1, the outliner and the sorter, all shown through the window's state (the
// notebook's sheet view state, whose class data is a table the font walks must never collect), and the
// drawings a test adds, each with a window state of its own unless it was read lazily.
class DocumentFontsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        static ReserveSetUp reserve;
        doc.Book().sheetViewState = window.state;
        window.State().classData = Table({kSheetTableFont});
    }
    void TearDown() override
    {
        SetHeapLimit(0);
        SetWRefCon(window.window, window.state.Id());
        for (int16_t i = 0; DrawRec* d = NotebookDrawingAt(doc.notebook, i); ++i)
            for (Handle h : {d->windowState, d->elements})
                DeleteHandle(h);
        for (Handle h : owned)
            DeleteHandle(h);
        DisposeHandle(window.State().classData);
        DeleteHandle(doc.Book().fontList);
        doc.Book().fontList = nullptr;
    }

    void SetSheetFonts(int16_t data, int16_t outliner, int16_t sorter)
    {
        doc.Sheet(0).font = data;
        doc.Sheet(1).font = outliner;
        doc.Sheet(2).font = sorter;
    }
    std::vector<int16_t> SheetFonts() const { return {doc.Sheet(0).font, doc.Sheet(1).font, doc.Sheet(2).font}; }
    SheetRef Front() const
    {
        SheetRef front;
        GetFrontSheet(window.window, &front);
        return front;
    }

    // A table of label elements, one per font; a negative font puts the rest into a group.
    ElementTableHandle Table(const std::vector<int16_t>& fonts)
    {
        ElementTableHandle table;
        EXPECT_EQ(MakeNewElemTable(&table, 0), 1);
        ElementTableHandle into = table;
        for (int16_t font : fonts) {
            if (font < 0) {
                EXPECT_EQ(MakeNewElemTable(&into, 0), 1);
                owned.push_back(into);
                ElementRec* g = ElementAt(table, NewElement(0, table));
                g->type = kDrawingTypeGroup;
                g->flags = kElemFlagGroupTable;
                g->data = into;
                continue;
            }
            ElementRec* e = ElementAt(into, NewElement(0, into));
            e->type = kDrawingTypeLabel;
            e->classProc = font_test::TextClassID();
            e->flags = kElemFlagText;
            e->attr.text.font = font;
            e->attr.text.size = 12;
        }
        return table;
    }
    // A drawing record of the fonts; installed (flag 0x20 clear) it has a window state of the class its
    // kind shows in. Answers the record's index.
    int16_t AddDrawing(uint16_t flags, const std::vector<int16_t>& fonts)
    {
        ElementTableHandle table = Table(fonts);
        WStateHandle state;
        if (!(flags & kDrawRecNotInstalled)) {
            state = WStateHandle(NewHandleClear(sizeof(WStateRec)));
            new (*state) WStateRec();
            (**state).classProc = flags & kDrawRecBackground ? ProcedureID(BackgroundWindClass)
                                  : flags & kDrawRecTemplate ? ProcedureID(TemplateWindClass)
                                                             : ProcedureID(DrawWindClass);
        }
        int16_t id = doc.AddDrawing(flags, table, state);
        if (state)
            (**state).drawingID = id;
        return int16_t(doc.Book().drawingCount - 1);
    }
    // A chart whose format list holds an axis title in font (its general record first: a list without
    // one has no fonts).
    void AddChart(int16_t id, int16_t font)
    {
        Handle list = NewListHandle(kListKindBS);
        GeneralRec general{};
        general.chartType = 2;
        SetListItem(list, 0, kPartGeneral, &general, sizeof general);
        int32_t titles = NewListItem(list, 0, kListKindBS, -kPartAxisTitles42);
        AxisTitlesRec title{};
        title.text.font = font;
        SetListItem(list, titles, 1, &title, sizeof title);
        charts.AddChart(id, {}, list);
    }
    int16_t ChartFont(int16_t id) const
    {
        ChartListRec chart{};
        GetListItem(doc.Book().chartList, 0, id, &chart, sizeof chart);
        AxisTitlesRec title{};
        GetListItem(chart.formatList, GetItemOffset(chart.formatList, 0, -kPartAxisTitles42), 1, &title, sizeof title);
        return title.text.font;
    }
    DrawRec& Drawing(int16_t index) const { return *NotebookDrawingAt(doc.notebook, index); }
    ElementTableHandle Elements(int16_t index) const { return ElementTableHandle(Drawing(index).elements); }
    static int16_t FirstFont(ElementTableHandle table) { return ElementAt(table, (*table)->first)->attr.text.font; }

    test_support::WindowFixture window;
    test_support::NotebookFixture doc{window};
    test_support::ChartFixture charts{doc};
    std::vector<Handle> owned;
};

TEST_F(DocumentFontsTest, SavedListNamesEverySheetDrawingAndChartFontOnce)
{
    SetSheetFonts(kFontFamilyTimes, kFontFamilyTimes, kFontFamilyCourier);
    AddDrawing(0, {kFontFamilyHelvetica, -1, kFontFamilySymbol});
    AddDrawing(kDrawRecBackground, {kFontFamilyGeneva});
    // Read lazily and never shown: its fonts still belong in the list, but it is not installed for that.
    int16_t lazy = AddDrawing(kDrawRecNotInstalled, {kFontFamilyMonaco});
    doc.AddDrawing(kDrawRecNotInstalled, ElementTableHandle::FromId(kTossedDocWindow));   // no table at all
    AddChart(1, kFontFamilyNewYork);
    AddChart(2, kFontFamilyTimes);

    Handle list = SaveFonts();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(StoredNumbers(list),
              (std::vector<int16_t>{kFontFamilyTimes, kFontFamilyCourier, kFontFamilyHelvetica, kFontFamilySymbol,
                                    kFontFamilyGeneva, kFontFamilyMonaco, kFontFamilyNewYork}));
    for (int i = 0; i < 7; ++i) {
        const FontRefRec& ref = reinterpret_cast<FontRefRec*>(*list)[i];
        Str255 name;
        GetFontName(ref.storedNumber, name);
        EXPECT_EQ(std::memcmp(ref.name, name, name[0] + 1), 0) << i;
        EXPECT_EQ(ref.installedNumber, 0);
    }
    DisposeHandle(list);

    // The drawings were shown one after another, then the sheet the window showed before.
    EXPECT_EQ(Front().id, 1);
    EXPECT_EQ(Front().kind, kSheetData);
    EXPECT_EQ(GetWindowState(window.window), window.state);
    EXPECT_TRUE(Drawing(lazy).flags & kDrawRecNotInstalled);
    EXPECT_EQ(FontListCollecting, nullptr);

    // Templates and library items: drawings, and charts on request.
    std::vector<int16_t> drawingFonts = {kFontFamilyHelvetica, kFontFamilySymbol, kFontFamilyGeneva, kFontFamilyMonaco};
    list = SaveTemplateFonts(0, 0);
    EXPECT_EQ(StoredNumbers(list), drawingFonts);
    DisposeHandle(list);
    list = SaveTemplateFonts(0, 1);
    drawingFonts.insert(drawingFonts.end(), {kFontFamilyNewYork, kFontFamilyTimes});
    EXPECT_EQ(StoredNumbers(list), drawingFonts);
    DisposeHandle(list);
}

TEST_F(DocumentFontsTest, LoadedNumbersAreReplacedInSheetsAndDrawings)
{
    // Saved elsewhere with 3 = Times and 21 = Courier; 40 has no entry.
    const int16_t times = Installed("Times"), courier = Installed("Courier");
    ASSERT_NE(times, 3);
    ASSERT_NE(courier, 21);
    Handle list = NewHandle(2 * 68);
    FontRefRec refs[2] = {Ref("Times", 3), Ref("Courier", 21)};
    std::memcpy(*list, refs, sizeof refs);
    doc.Book().fontList = list;
    SetSheetFonts(3, 21, 40);
    ElementTableHandle pageTable = Elements(AddDrawing(0, {3, 40, -1, 21}));
    ElementTableHandle lazyTable = Elements(AddDrawing(kDrawRecNotInstalled, {21}));
    doc.AddDrawing(kDrawRecNotInstalled, ElementTableHandle::FromId(kTossedDocWindow));
    AddChart(1, 21);
    AddChart(2, 40);
    int16_t savedDefault = DefaultFontNumber;
    DefaultFontNumber = kFontFamilyMonaco;

    EXPECT_EQ(RestoreFonts(), noErr);
    DefaultFontNumber = savedDefault;

    EXPECT_EQ(SheetFonts(), (std::vector<int16_t>{times, courier, kFontFamilyMonaco}));
    std::vector<int16_t> fonts;
    ElementLoopRec loop{};
    ASSERT_TRUE(StartLoop(0, pageTable, &loop, 1, 0));
    do
        if (loop.element->flags & kElemFlagText)
            fonts.push_back(loop.element->attr.text.font);
        else
            fonts.push_back(FirstFont(ElementTableHandle(loop.element->data)));
    while (NextInLoop(&loop));
    EndLoop(&loop);
    EXPECT_EQ(fonts, (std::vector<int16_t>{times, 40, courier}));
    EXPECT_EQ(FirstFont(lazyTable), courier);
    EXPECT_EQ(ChartFont(1), courier);
    EXPECT_EQ(ChartFont(2), 40) << "a chart font without an entry keeps its number";

    EXPECT_EQ(doc.Book().fontList, nullptr);
    EXPECT_FALSE(IsValidHdl(list));
    EXPECT_EQ(textFontHandle, nullptr);
    // Applied without showing anything.
    EXPECT_EQ(GetWindowState(window.window), window.state);
    EXPECT_EQ(Front().kind, kSheetData);
}

TEST_F(DocumentFontsTest, DamagedDrawingsEndTheFontFixUpWithAnError)
{
    Handle list = NewHandle(68);
    FontRefRec ref = Ref("Times", 3);
    std::memcpy(*list, &ref, sizeof ref);
    doc.Book().fontList = list;
    // One drawing's display list runs in a circle, another's group holds its own page; one is sound.
    ElementTableHandle circle = Elements(AddDrawing(0, {3, 3, 3}));
    ElementAt(circle, (*circle)->last)->next = (*circle)->first;
    ElementTableHandle self = Elements(AddDrawing(0, {3, -1, 3}));
    ElementAt(self, 1)->data = self;
    ElementTableHandle sound = Elements(AddDrawing(0, {3}));

    EXPECT_EQ(RestoreFonts(), kElemTableDamaged);
    EXPECT_EQ(FirstFont(sound), Installed("Times")) << "the other drawings are still fixed";
    EXPECT_EQ(doc.Book().fontList, nullptr);
    EXPECT_FALSE(IsValidHdl(list));
    EXPECT_EQ(textFontHandle, nullptr);

    // The walks that collect fonts for saving and output end the same way.
    EXPECT_EQ(CollectTableFonts(0, circle, nullptr), kElemTableDamaged);
    EXPECT_EQ(CollectTableFonts(0, self, nullptr), kElemTableDamaged);
    EXPECT_EQ(CollectRangeTextUsage(window.window, 1), nullptr);
    EXPECT_EQ(GetWindowState(window.window), window.state) << "the front sheet is restored";
    ElementAt(circle, (*circle)->last)->next = -1;   // for TearDown
}

TEST_F(DocumentFontsTest, DocumentWithoutListKeepsItsNumbers)
{
    SetSheetFonts(3, 21, 40);
    EXPECT_EQ(RestoreFonts(), noErr);
    EXPECT_EQ(SheetFonts(), (std::vector<int16_t>{3, 21, 40}));

    doc.Book().fontList = Handle::FromId(kTossedDocWindow);   // not a handle: forgotten, never disposed
    EXPECT_EQ(RestoreFonts(), noErr);
    EXPECT_EQ(doc.Book().fontList, nullptr);
    EXPECT_EQ(SheetFonts(), (std::vector<int16_t>{3, 21, 40}));
}

TEST_F(DocumentFontsTest, OutputRangeUsageCoversMarkedDrawingsAndTheirBackgrounds)
{
    // First, marked but read lazily: it gets its window state as it is shown, and its elements stay its own.
    AddDrawing(kDrawRecNotInstalled | kDrawRecMarkedForOutput, {kFontFamilyMonaco});
    WStateHandle pageState(Drawing(AddDrawing(kDrawRecMarkedForOutput, {kFontFamilyTimes})).windowState);
    WStateHandle backState(Drawing(AddDrawing(kDrawRecBackground, {kFontFamilyHelvetica})).windowState);
    WStateHandle layoutState(Drawing(AddDrawing(kDrawRecTemplate, {kFontFamilyCourier})).windowState);
    AddDrawing(0, {kFontFamilySymbol});
    Handle info = NewHandleClear(sizeof(OtherInfoRec));
    owned.push_back(info);
    reinterpret_cast<OtherInfoRec*>(*info)->backgroundState = backState;
    reinterpret_cast<OtherInfoRec*>(*info)->masterState = layoutState;
    Drawing(1).drawInfo = info;   // showing the page hands it to the page's state
    // Background and layout tables are read through their window states.
    (*backState)->classData = Drawing(2).elements;
    (*layoutState)->classData = Drawing(3).elements;

    Handle usage = CollectRangeTextUsage(window.window, 0);
    ASSERT_NE(usage, nullptr);
    EXPECT_EQ(Families(usage),
              (std::set<int16_t>{kFontFamilyMonaco, kFontFamilyTimes, kFontFamilyHelvetica, kFontFamilyCourier}));
    DisposeHandle(usage);
    EXPECT_EQ((**pageState).otherInfo, info);
    EXPECT_EQ(Front().kind, kSheetData);
    EXPECT_EQ(GetWindowState(window.window), window.state);

    usage = CollectRangeTextUsage(window.window, 1);
    ASSERT_NE(usage, nullptr);
    EXPECT_EQ(Families(usage),
              (std::set<int16_t>{kFontFamilyMonaco, kFontFamilyTimes, kFontFamilyHelvetica, kFontFamilyCourier,
                                 kFontFamilySymbol}));
    DisposeHandle(usage);
    EXPECT_EQ(Front().id, 1);
    EXPECT_EQ(Front().kind, kSheetData);
    EXPECT_EQ(FontListCollecting, nullptr);
}

TEST_F(DocumentFontsTest, NothingStartsWithoutMemory)
{
    SetSheetFonts(kFontFamilyTimes, kFontFamilyTimes, kFontFamilyTimes);
    AddDrawing(kDrawRecMarkedForOutput, {kFontFamilyHelvetica});
    window.State().originV = 77;   // a sheet shown again would take the sheet's own origin
    SetHeapLimit(HeapBytesInUse());
    EXPECT_EQ(SaveFonts(), nullptr);
    EXPECT_EQ(SaveTemplateFonts(0, 1), nullptr);
    EXPECT_EQ(CollectRangeTextUsage(window.window, 1), nullptr);
    SetHeapLimit(0);
    EXPECT_EQ(window.State().originV, 77) << "nothing was shown";
    EXPECT_EQ(GetWindowState(window.window), window.state);
    EXPECT_EQ(FontListCollecting, nullptr);

    Handle list = SaveFonts();   // and afterwards as usual
    EXPECT_EQ(StoredNumbers(list), (std::vector<int16_t>{kFontFamilyTimes, kFontFamilyHelvetica}));
    DisposeHandle(list);
}

TEST(DocumentFonts, WithoutADocumentThereIsNothingToCollectOrApply)
{
    static ReserveSetUp reserve;
    ASSERT_EQ(GetCurrentNoteBook(), nullptr);
    Handle list = SaveFonts();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(GetHandleSize(list), 0);
    DisposeHandle(list);
    EXPECT_EQ(RestoreFonts(), noErr);
    SheetRef front;
    GetFrontSheet(0, &front);
    EXPECT_EQ(front.id, -1);
    EXPECT_EQ(front.kind, -1);
}

}   // namespace
