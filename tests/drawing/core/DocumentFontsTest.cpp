// DocumentFontsTest.cpp - a document's font list saved from its sheets, drawings and charts and applied
// back to them, and the font usage of an output range, on a fake notebook and a fake chart engine.
#include "drawing/core/FontRefs.h"

#include "tests/drawing/core/DrawingTestSupport.h"
#include "tests/drawing/core/FontTestSupport.h"
#include "tests/support/WindowFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

using namespace drawing_test;
using font_test::Installed;
using font_test::Ref;

namespace {

DocWindow gWindow = 0;   // the document window of the test running
constexpr int16_t kSheetTableFont = 99;   // in the sheets' view-state table: collecting it is a fault

struct FakeDrawing {
    uint16_t flags;
    int16_t id;
    ElementTableHandle elements;
    WStateHandle state;
    bool installFails;
};

// The document layer's part: one notebook whose window shows a sheet or one of its drawings.
struct FakeNotebook {
    Handle handle;
    std::vector<int16_t> sheetFonts;
    std::vector<FakeDrawing> drawings;
    Handle fontList;
    SheetRef front;
    WStateHandle sheetState;
    std::vector<SheetRef> shown;   // every SetFrontSheet
};
FakeNotebook gBook;

FakeDrawing* FindDrawing(int16_t id)
{
    for (FakeDrawing& d : gBook.drawings)
        if (d.id == id)
            return &d;
    return nullptr;
}

int16_t SheetCount(Handle nb) { return nb == gBook.handle ? int16_t(gBook.sheetFonts.size()) : 0; }
int16_t SheetFont(Handle, int16_t i) { return gBook.sheetFonts.at(i); }
void SetFont(Handle, int16_t i, int16_t font) { gBook.sheetFonts.at(i) = font; }
int16_t DrawingCount(Handle nb) { return nb == gBook.handle ? int16_t(gBook.drawings.size()) : 0; }
Boolean DrawRecAt(Handle, int16_t i, DrawRecFields* out)
{
    if (i < 0 || i >= int16_t(gBook.drawings.size()))
        return false;
    const FakeDrawing& d = gBook.drawings[i];
    *out = DrawRecFields{d.flags, d.id, d.elements};
    return true;
}
void FrontSheet(DocWindow, SheetRef* out) { *out = gBook.front; }
void ShowSheet(DocWindow window, Handle, SheetRef sheet)
{
    gBook.shown.push_back(sheet);
    if (!IsDrawingKind(sheet.kind)) {
        SetWRefCon(window, gBook.sheetState.Id());
        gBook.front = sheet;
        return;
    }
    FakeDrawing* d = FindDrawing(sheet.id);
    if (!d || ((d->flags & kDrawRecNotInstalled) && d->installFails))
        return;
    d->flags &= ~kDrawRecNotInstalled;
    (*d->state)->classData = d->elements;
    (*d->state)->drawingId = d->id;
    SetWRefCon(window, d->state.Id());
    gBook.front = sheet;
}
Handle FontList(Handle) { return gBook.fontList; }
void SetList(Handle, Handle list) { gBook.fontList = list; }

// The chart engine's part: the fonts of the charts' text parts.
std::vector<int16_t> gChartFonts;
Handle gChartMap;
int16_t SaveCharts()
{
    for (int16_t font : gChartFonts)
        AddAFont(font);
    return 0;
}
int16_t SetCharts(Handle map)
{
    gChartMap = map;
    for (int16_t& font : gChartFonts)
        font = FixAFont(font, map);
    return 0;
}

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

class DocumentFontsTest : public ::testing::Test {
protected:
    test_support::WindowFixture window;
    void SetUp() override
    {
        static ReserveSetUp reserve;
        SetChartFontProcs({SaveCharts, SetCharts});
        gChartFonts.clear();
        gChartMap = nullptr;
        InitDocHandles();
        gBook = FakeNotebook{};
        gBook.drawings.reserve(16);   // tests hold references to the drawings they add
        gBook.handle = NewHandleClear(4);
        gWindow = window.window;
        gBook.sheetState = window.state;
        (*gBook.sheetState)->classData = Table({kSheetTableFont});
        gBook.front = SheetRef{1, kSheetData};
        SwitchToDoc(AddNewDoc(gWindow, gBook.handle));
        SetNotebookServices({SheetCount, SheetFont, SetFont, DrawingCount, DrawRecAt, FrontSheet, ShowSheet,
                             FontList, SetList});
    }
    void TearDown() override
    {
        SetHeapLimit(0);
        SetNotebookServices({});
        SetChartFontProcs({});
        SetWRefCon(gWindow, gBook.sheetState.Id());
        for (FakeDrawing& d : gBook.drawings)
            for (Handle h : {Handle(d.state), Handle(d.elements)})
                if (IsValidHdl(h))
                    DisposeHandle(h);
        for (Handle h : owned)
            DisposeHandle(h);
        DisposeHandle((*gBook.sheetState)->classData);
        DisposeHandle(gBook.handle);
        if (IsValidHdl(gBook.fontList))
            DisposeHandle(gBook.fontList);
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
    FakeDrawing& AddDrawing(uint16_t flags, int16_t id, const std::vector<int16_t>& fonts)
    {
        WStateHandle state(NewHandleClear(sizeof(WStateRec)));
        new (*state) WStateRec();
        gBook.drawings.push_back(FakeDrawing{flags, id, Table(fonts), state, false});
        return gBook.drawings.back();
    }
    static int16_t FirstFont(ElementTableHandle table) { return ElementAt(table, (*table)->first)->attr.text.font; }

    std::vector<Handle> owned;
};

TEST_F(DocumentFontsTest, SavedListNamesEverySheetDrawingAndChartFontOnce)
{
    gBook.sheetFonts = {kFontFamilyTimes, kFontFamilyTimes, kFontFamilyCourier};
    AddDrawing(0, 1, {kFontFamilyHelvetica, -1, kFontFamilySymbol});
    AddDrawing(kDrawRecBackground, 2, {kFontFamilyGeneva});
    // Read lazily and never shown: its fonts still belong in the list, but it is not installed for that.
    AddDrawing(kDrawRecNotInstalled, 3, {kFontFamilyMonaco});
    gBook.drawings.push_back(FakeDrawing{kDrawRecNotInstalled, 4, ElementTableHandle::FromId(kTossedDocWindow),
                                         WStateHandle(), true});
    gChartFonts = {kFontFamilyCourier, kFontFamilyNewYork};

    Handle list = SaveFonts();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(StoredNumbers(list), (std::vector<int16_t>{kFontFamilyTimes, kFontFamilyCourier, kFontFamilyHelvetica,
                                                         kFontFamilySymbol, kFontFamilyGeneva, kFontFamilyMonaco,
                                                         kFontFamilyNewYork}));
    for (int i = 0; i < 7; ++i) {
        const FontRefRec& ref = reinterpret_cast<FontRefRec*>(*list)[i];
        Str255 name;
        GetFontName(ref.storedNumber, name);
        EXPECT_EQ(std::memcmp(ref.name, name, name[0] + 1), 0) << i;
        EXPECT_EQ(ref.installedNumber, 0);
    }
    DisposeHandle(list);

    // Shown one after another, then the sheet the window showed before.
    EXPECT_EQ(gBook.shown.size(), 3u);
    EXPECT_EQ(gBook.shown[0].id, 1);
    EXPECT_EQ(gBook.shown[1].kind, kSheetBackground);
    EXPECT_EQ(gBook.front.id, 1);
    EXPECT_EQ(gBook.front.kind, kSheetData);
    EXPECT_EQ(GetWindowState(gWindow), gBook.sheetState);
    EXPECT_TRUE(gBook.drawings[2].flags & kDrawRecNotInstalled);
    EXPECT_EQ(FontListCollecting, nullptr);

    // Templates and library items: drawings only, charts on request.
    list = SaveTemplateFonts(0, 0);
    EXPECT_EQ(StoredNumbers(list), (std::vector<int16_t>{kFontFamilyHelvetica, kFontFamilySymbol, kFontFamilyGeneva,
                                                         kFontFamilyMonaco}));
    DisposeHandle(list);
    list = SaveTemplateFonts(0, 1);
    EXPECT_EQ(StoredNumbers(list).size(), 6u);
    DisposeHandle(list);
}

TEST_F(DocumentFontsTest, LoadedNumbersAreReplacedInSheetsDrawingsAndCharts)
{
    // Saved elsewhere with 3 = Times and 21 = Courier; 40 has no entry.
    const int16_t times = Installed("Times"), courier = Installed("Courier");
    ASSERT_NE(times, 3);
    ASSERT_NE(courier, 21);
    Handle list = NewHandle(2 * 68);
    FontRefRec refs[2] = {Ref("Times", 3), Ref("Courier", 21)};
    std::memcpy(*list, refs, sizeof refs);
    gBook.fontList = list;
    gBook.sheetFonts = {3, 21, 40};
    FakeDrawing& page = AddDrawing(0, 1, {3, 40, -1, 21});
    FakeDrawing& lazy = AddDrawing(kDrawRecNotInstalled, 2, {21});
    ElementTableHandle pageTable = page.elements, lazyTable = lazy.elements;
    gBook.drawings.push_back(FakeDrawing{kDrawRecNotInstalled, 3, ElementTableHandle::FromId(kTossedDocWindow),
                                         WStateHandle(), true});
    gChartFonts = {3, 21, 40};
    int16_t savedDefault = DefaultFontNumber;
    DefaultFontNumber = kFontFamilyMonaco;

    EXPECT_EQ(RestoreFonts(), noErr);
    DefaultFontNumber = savedDefault;

    EXPECT_EQ(gBook.sheetFonts, (std::vector<int16_t>{times, courier, kFontFamilyMonaco}));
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
    EXPECT_EQ(gChartFonts, (std::vector<int16_t>{times, courier, 40}));   // a chart font without entry stays
    EXPECT_EQ(gChartMap, list);

    EXPECT_EQ(gBook.fontList, nullptr);
    EXPECT_FALSE(IsValidHdl(list));
    EXPECT_EQ(textFontHandle, nullptr);
    EXPECT_TRUE(gBook.shown.empty());   // applied without showing anything
}

TEST_F(DocumentFontsTest, DamagedDrawingsEndTheFontFixUpWithAnError)
{
    Handle list = NewHandle(68);
    FontRefRec ref = Ref("Times", 3);
    std::memcpy(*list, &ref, sizeof ref);
    gBook.fontList = list;
    // One drawing's display list runs in a circle, another's group holds its own page; one is sound.
    FakeDrawing& circle = AddDrawing(kDrawRecNotInstalled, 1, {3, 3, 3});
    ElementAt(circle.elements, (*circle.elements)->last)->next = (*circle.elements)->first;
    FakeDrawing& self = AddDrawing(kDrawRecNotInstalled, 2, {3, -1, 3});
    ElementAt(self.elements, 1)->data = self.elements;
    FakeDrawing& sound = AddDrawing(kDrawRecNotInstalled, 3, {3});

    EXPECT_EQ(RestoreFonts(), kElemTableDamaged);
    EXPECT_EQ(FirstFont(sound.elements), Installed("Times")) << "the other drawings are still fixed";
    EXPECT_EQ(gBook.fontList, nullptr);
    EXPECT_FALSE(IsValidHdl(list));
    EXPECT_EQ(textFontHandle, nullptr);

    // The walks that collect fonts for saving and output end the same way.
    EXPECT_EQ(CollectTableFonts(0, circle.elements, nullptr), kElemTableDamaged);
    EXPECT_EQ(CollectTableFonts(0, self.elements, nullptr), kElemTableDamaged);
    EXPECT_EQ(CollectRangeTextUsage(gWindow, 1), nullptr);
    ElementAt(circle.elements, (*circle.elements)->last)->next = -1;   // for TearDown
}

TEST_F(DocumentFontsTest, DocumentWithoutListKeepsItsNumbers)
{
    gBook.sheetFonts = {3, 21};
    gChartFonts = {3};
    RestoreFonts();
    EXPECT_EQ(gBook.sheetFonts, (std::vector<int16_t>{3, 21}));
    EXPECT_EQ(gChartFonts, (std::vector<int16_t>{3}));
    EXPECT_EQ(gChartMap, nullptr);

    gBook.fontList = Handle::FromId(kTossedDocWindow);   // not a handle: forgotten, never disposed
    RestoreFonts();
    EXPECT_EQ(gBook.fontList, nullptr);
    EXPECT_EQ(gBook.sheetFonts, (std::vector<int16_t>{3, 21}));
}

TEST_F(DocumentFontsTest, OutputRangeUsageCoversMarkedDrawingsAndTheirBackgrounds)
{
    // First, marked but its window state cannot be made: the window keeps showing the sheet.
    AddDrawing(kDrawRecNotInstalled | kDrawRecMarkedForOutput, 5, {kFontFamilyMonaco}).installFails = true;
    FakeDrawing& page = AddDrawing(kDrawRecMarkedForOutput, 1, {kFontFamilyTimes});
    WStateHandle pageState = page.state;
    WStateHandle backState = AddDrawing(kDrawRecBackground, 2, {kFontFamilyHelvetica}).state;
    WStateHandle layoutState = AddDrawing(kDrawRecTemplate, 3, {kFontFamilyCourier}).state;
    AddDrawing(0, 4, {kFontFamilySymbol});
    Handle info = NewHandleClear(sizeof(OtherInfoRec));
    owned.push_back(info);
    reinterpret_cast<OtherInfoRec*>(*info)->backgroundState = backState;
    reinterpret_cast<OtherInfoRec*>(*info)->masterState = layoutState;
    (*pageState)->drawingInfo = info;
    // Background and layout tables are read through their window states.
    (*backState)->classData = gBook.drawings[2].elements;
    (*layoutState)->classData = gBook.drawings[3].elements;

    Handle usage = CollectRangeTextUsage(gWindow, 0);
    ASSERT_NE(usage, nullptr);
    EXPECT_EQ(Families(usage), (std::set<int16_t>{kFontFamilyTimes, kFontFamilyHelvetica, kFontFamilyCourier}));
    DisposeHandle(usage);
    EXPECT_EQ(gBook.front.kind, kSheetData);
    EXPECT_EQ(GetWindowState(gWindow), gBook.sheetState);

    usage = CollectRangeTextUsage(gWindow, 1);
    ASSERT_NE(usage, nullptr);
    EXPECT_EQ(Families(usage),
              (std::set<int16_t>{kFontFamilyTimes, kFontFamilyHelvetica, kFontFamilyCourier, kFontFamilySymbol}));
    DisposeHandle(usage);
    EXPECT_EQ(gBook.front.id, 1);
    EXPECT_EQ(gBook.front.kind, kSheetData);
    EXPECT_EQ(FontListCollecting, nullptr);
}

TEST_F(DocumentFontsTest, NothingStartsWithoutMemory)
{
    gBook.sheetFonts = {kFontFamilyTimes};
    AddDrawing(kDrawRecMarkedForOutput, 1, {kFontFamilyHelvetica});
    gChartFonts = {kFontFamilyCourier};
    SetHeapLimit(HeapBytesInUse());
    EXPECT_EQ(SaveFonts(), nullptr);
    EXPECT_EQ(SaveTemplateFonts(0, 1), nullptr);
    EXPECT_EQ(CollectRangeTextUsage(gWindow, 1), nullptr);
    SetHeapLimit(0);
    EXPECT_TRUE(gBook.shown.empty());
    EXPECT_EQ(GetWindowState(gWindow), gBook.sheetState);
    EXPECT_EQ(FontListCollecting, nullptr);

    Handle list = SaveFonts();   // and afterwards as usual
    EXPECT_EQ(StoredNumbers(list),
              (std::vector<int16_t>{kFontFamilyTimes, kFontFamilyHelvetica, kFontFamilyCourier}));
    DisposeHandle(list);
}

TEST_F(DocumentFontsTest, WithoutNotebookServicesThereIsNothingToCollect)
{
    SetNotebookServices({});
    Handle list = SaveFonts();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(GetHandleSize(list), 0);
    DisposeHandle(list);
    SheetRef front;
    GetFrontSheet(gWindow, &front);
    EXPECT_EQ(front.id, -1);
    EXPECT_EQ(front.kind, -1);
}

}   // namespace
