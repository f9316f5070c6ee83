// PageLayersTest.cpp - a page's background and layout drawings painted beneath it (tiled per page, only
// where the update reaches, left out while the notebook hides them), layout items while layouts are hidden,
// and the Edit Background command with its questions about shared backgrounds.
#include "document/windows/DrawingBackground.h"

#include "document/notebook/MenuCommands.h"
#include "document/notebook/Notebook.h"
#include "document/notebook/SheetMenus.h"
#include "document/notebook/ShowSheets.h"
#include "document/windows/BackgroundEditing.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/DrawingPages.h"
#include "document/windows/MenuCommands.h"
#include "shell/FileCommands.h"
#include "drawing/core/DrawingSetup.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/editor/Selection.h"
#include "drawing/editor/WindowUpdate.h"
#include "drawing/elements/ElementClass.h"
#include "drawing/elements/ShapeClasses.h"
#include "framework/ClassMessages.h"
#include "framework/WindowScaling.h"
#include "framework/WindowState.h"
#include "tests/support/DataDocumentFixture.h"
#include "tests/support/PackedFields.h"
#include "tests/support/PrefsFixture.h"
#include "tests/support/render/ElementRender.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/display/headless/HeadlessModalScript.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/resources/ShareFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using test_support::DataDocumentFixture;
constexpr int32_t kPt = 256;

// What a counting element saw each time it was drawn.
struct DrawSeen {
    int16_t type;
    LargePointRec origin;
    LargeRectRec update;
    int16_t linkedLayer;
};
std::vector<DrawSeen> gSeen;
int16_t gRefuseDraw = 0;

int16_t CountingClass(int16_t message, DocWindow window, void* data)
{
    if (message == kMsgDraw) {
        gSeen.push_back({static_cast<const ElementRec*>(data)->type, BackgroundOrigin, LUpdateRect, DrawingBackgroundFlag(window)});
        return gRefuseDraw ? 0 : 1;
    }
    if (message == kMsgClick)
        return 1;
    return ElementClass(message, window, data);
}

// A document with a layout, a background of its own for the layout, and a page (which takes the notebook's
// default background), shown at 100 % without rulers in a 400 x 300 window.
struct PageLayers : ::testing::Test {
    int16_t resources = OpenApplicationResFile();
    test_support::PrefsFixture prefs;
    DataDocumentFixture doc;
    int16_t layout = -1, page = -1, defaultBackground = -1;

    void SetUp() override
    {
        ASSERT_GT(resources, 0);
        gSeen.clear();
        gRefuseDraw = 0;
        SizeWindow(doc.window, 400, 300, true);
        ASSERT_EQ(ChooseNewSheet(kSheetMenuLayout), 1);
        layout = Front().id;
        ASSERT_EQ(ChooseNewSheet(kSheetMenuDrawing), 1);
        page = Front().id;
        defaultBackground = NotebookHeader(doc.Notebook())->backgroundId;
        ASSERT_GT(defaultBackground, 0);
        ScaleWindow(doc.window, 0x00010001);
        State().originV = State().originH = 0;
    }
    void TearDown() override
    {
        EditingBackground = BackgroundID = PageID = 0;
        fromSheet = -1;
        EXPECT_EQ(HeadlessPendingModalScripts(), 0u) << "a question was not asked";
        CloseResFile(resources);
    }

    SheetRef Front() const
    {
        SheetRef r{};
        GetFrontSheet(doc.window, &r);
        return r;
    }
    WStateRec& State() const { return **GetWindowState(doc.window); }
    DrawRec* Record(int16_t id) const
    {
        DrawRec* d = nullptr;
        return IDtoPDrawHandle(doc.Notebook(), id, &d) ? d : nullptr;
    }
    OtherInfoRec& Info(int16_t id) const { return *reinterpret_cast<OtherInfoRec*>(*Record(id)->drawInfo); }
    ElementTableHandle TableOf(int16_t id) const { return ElementTableHandle(Record(id)->elements); }
    uint32_t& Options() const { return NotebookHeader(doc.Notebook())->options; }

    // An element of cls in drawing id over (top, left, bottom, right) points; its index.
    int16_t Add(int16_t id, int16_t type, ProcPtr cls, int32_t top, int32_t left, int32_t bottom, int32_t right)
    {
        ElementTableHandle table = TableOf(id);
        const int16_t i = MakeNewElement(doc.window, table, type, cls);
        EXPECT_GE(i, 0);
        ElementRec* e = ElementAt(table, i);
        e->bounds = e->defRect = {top * kPt, left * kPt, bottom * kPt, right * kPt};
        // The page's drawing defaults, as a shape the user draws gets them.
        e->attr.graphic = Info(page).graphicDefaults;
        return i;
    }
    // Paints one layer with the update covering the large rectangle r.
    int16_t Paint(int16_t which, LargeRectRec r)
    {
        SetPortWindowPort(doc.window);
        SetupDrawing(doc.window, 0);
        LUpdateRect = r;
        const int16_t answer = UpdateAnyBackground(doc.window, which);
        EXPECT_EQ(LUpdateRect.top, r.top);
        EXPECT_EQ(LUpdateRect.left, r.left);
        EXPECT_EQ(BackgroundOrigin.v, 0);
        EXPECT_EQ(DrawingBackgroundFlag(doc.window), 0);
        CleanupDrawing();
        return answer;
    }
    LargeRectRec Pages(int32_t rows, int32_t columns) const
    {
        return {0, 0, rows * State().pageHeight, columns * State().pageWidth};
    }
    render_support::Picture Draw()
    {
        Rect all{};
        GetWindowPortBounds(doc.window, &all);
        InvalWindowRect(doc.window, &all);
        UpdateWindow(doc.window, 0);
        return render_support::ReadPort(doc.window);
    }
};

TEST_F(PageLayers, TheBackgroundIsTiledUnderEachPageUpToTenEachWayWithTheUpdateInPageCoordinates)
{
    Add(defaultBackground, kDrawingTypeRect, ProcedureID(CountingClass), 10, 10, 20, 20);
    const int32_t h = State().pageHeight, w = State().pageWidth;
    struct Case { int16_t down, across; size_t tiles; };
    for (const Case& c : {Case{12, 2, 20}, Case{0, 1, 1}, Case{-3, 40, 10}, Case{2, 3, 6}, Case{1, 1, 1}}) {
        SCOPED_TRACE(c.down);
        State().pagesDown = c.down;
        State().pagesAcross = c.across;
        gSeen.clear();
        EXPECT_EQ(Paint(1, Pages(20, 20)), 1);
        ASSERT_EQ(gSeen.size(), c.tiles);
        for (const DrawSeen& s : gSeen) {
            EXPECT_EQ(s.linkedLayer, 1);
            EXPECT_EQ(s.origin.v % h, 0);
            EXPECT_EQ(s.origin.h % w, 0);
            // the update moved into the tile's own page
            EXPECT_EQ(test_support::Unpacked(s.update.top), -s.origin.v);
            EXPECT_EQ(test_support::Unpacked(s.update.left), -s.origin.h);
        }
    }
}

TEST_F(PageLayers, OnlyTilesStrictlyOverlappingTheUpdateArePainted)
{
    // A page-sized element: drawn whenever its tile is painted.
    const int16_t e = Add(defaultBackground, kDrawingTypeRect, ProcedureID(CountingClass), 0, 0, 1, 1);
    State().pagesDown = 2;
    State().pagesAcross = 2;
    const int32_t h = State().pageHeight, w = State().pageWidth;
    ElementAt(TableOf(defaultBackground), e)->bounds = {0, 0, h, w};
    struct Case { LargeRectRec update; std::vector<LargePointRec> origins; };
    const Case cases[] = {
        {{0, 0, h, w}, {{0, 0}}},                            // exactly the first page
        {{h, 0, h + 10, w}, {{h, 0}}},                       // touching the first page's bottom edge
        {{h - 1, w - 1, h + 1, w + 1}, {{0, 0}, {0, w}, {h, 0}, {h, w}}},
        {{2 * h, 0, 3 * h, w}, {}},                          // below every page
    };
    for (const Case& c : cases) {
        gSeen.clear();
        EXPECT_EQ(Paint(1, c.update), 1);
        ASSERT_EQ(gSeen.size(), c.origins.size());
        for (size_t i = 0; i < gSeen.size(); ++i) {
            EXPECT_EQ(test_support::Unpacked(gSeen[i].origin.v), test_support::Unpacked(c.origins[i].v));
            EXPECT_EQ(test_support::Unpacked(gSeen[i].origin.h), test_support::Unpacked(c.origins[i].h));
        }
    }
}

TEST_F(PageLayers, WhatTheLayoutLayerShowsFollowsTheLinksAndTheHideFlags)
{
    // The layout gets a background of its own (an oval); the layout holds a rectangle, the page's own
    // background (the notebook's default) a line.
    ASSERT_EQ(ChooseNewSheet(kSheetMenuBackground), 1);
    const int16_t layoutBackground = Front().id;
    ASSERT_EQ(DisplaySheet(doc.window, page, -1), 1);
    Info(layout).backgroundId = layoutBackground;
    Info(layout).backgroundState = Record(layoutBackground)->windowState;
    Info(page).masterId = layout;
    Info(page).masterState = Record(layout)->windowState;
    State().pagesDown = State().pagesAcross = 3;
    Add(layout, kDrawingTypeRect, ProcedureID(CountingClass), 1, 1, 2, 2);
    Add(layoutBackground, kDrawingTypeOval, ProcedureID(CountingClass), 1, 1, 2, 2);
    Add(defaultBackground, kDrawingTypeLine, ProcedureID(CountingClass), 1, 1, 2, 2);
    const Handle ownBackground = Info(page).backgroundState;
    struct Case {
        const char* what;
        bool ownBackground;
        uint32_t options;
        size_t backgroundTiles;
        std::vector<int16_t> layoutLayer;   // the types drawn, under the first page only
    };
    const Case cases[] = {
        {"both shown", true, 0, 9, {kDrawingTypeRect}},
        {"backgrounds hidden", true, kNotebookHideBackgrounds, 0, {kDrawingTypeRect}},
        {"layouts hidden", true, kNotebookHideLayouts, 9, {}},
        {"no own background: the layout's background", false, 0, 0, {kDrawingTypeOval}},
        {"no own background, backgrounds hidden: the layout", false, kNotebookHideBackgrounds, 0, {kDrawingTypeRect}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Info(page).backgroundState = c.ownBackground ? ownBackground : Handle();
        Options() = c.options;
        gSeen.clear();
        EXPECT_EQ(Paint(1, Pages(3, 3)), 1);
        EXPECT_EQ(gSeen.size(), c.backgroundTiles);
        for (const DrawSeen& seen : gSeen)
            EXPECT_EQ(seen.type, kDrawingTypeLine);
        gSeen.clear();
        EXPECT_EQ(Paint(0, Pages(3, 3)), 1);
        std::vector<int16_t> types;
        for (const DrawSeen& seen : gSeen)
            types.push_back(seen.type);
        EXPECT_EQ(types, c.layoutLayer);
    }
}

TEST_F(PageLayers, AnInterruptedTileEndsThePaintingWithEverythingPutBack)
{
    Add(defaultBackground, kDrawingTypeRect, ProcedureID(CountingClass), 10, 10, 20, 20);
    State().pagesDown = State().pagesAcross = 3;
    gRefuseDraw = 1;
    EXPECT_EQ(Paint(1, Pages(3, 3)), 0);
    EXPECT_EQ(gSeen.size(), 1u);
    // A background page paints no layer under itself.
    ASSERT_EQ(DisplaySheet(doc.window, defaultBackground, -1), 1);
    gSeen.clear();
    EXPECT_EQ(Paint(1, Pages(3, 3)), 1);
    EXPECT_TRUE(gSeen.empty());
}

TEST_F(PageLayers, LayoutItemsAreNeitherDrawnNorHitWhileLayoutsAreHidden)
{
    ElementTableHandle table = TableOf(page);
    const int16_t proto = Add(page, kDrawingTypeProto + 1, ProcedureID(CountingClass), 10, 10, 60, 60);
    Add(page, kDrawingTypeRect, ProcedureID(CountingClass), 100, 100, 120, 120);
    const LargePointRec onProto = {20 * kPt, 20 * kPt};
    for (uint32_t options : {0u, kNotebookHideLayouts}) {
        SCOPED_TRACE(options);
        Options() = options;
        gSeen.clear();
        SetupDrawing(doc.window, 0);
        LUpdateRect = Pages(1, 1);
        EXPECT_EQ(UpdateATable(doc.window, table), 1);
        CleanupDrawing();
        EXPECT_EQ(gSeen.size(), options ? 1u : 2u);
        EXPECT_EQ(ClickATable(doc.window, table, &onProto, nullptr), options ? -1 : proto);
    }
}

TEST(LayoutNumbering, TitlesAndItemsFromTitleMastersAreNotNumbered)
{
    ElementTableHandle table;
    ASSERT_EQ(MakeNewElemTable(&table, 0), 1);
    struct Case { int16_t type; int32_t masterWord; int16_t series, category; };
    const Case cases[] = {
        {kDrawingTypeTX, 0, 1, 1},
        {kDrawingTypeTX, kDrawingTypeMaster, 0, 0},       // a page's title, made from the title master
        {kDrawingTypeProto, 0, 0, 0},                      // a title placeholder
        {kDrawingTypeProto + 1, kDrawingTypeMaster + 1, 2, 2},
        {kDrawingTypeTXBullet, kDrawingTypeMaster + 2, 3, 1},
    };
    for (const Case& c : cases) {
        const int16_t i = MakeNewElement(0, table, c.type, 0);
        ASSERT_GE(i, 0);
        ElementAt(table, i)->reserved2 = c.masterWord;
    }
    EXPECT_EQ(NumberDrawingElements(0, table), 1);
    int16_t i = (*table)->first;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        ASSERT_GE(i, 0);
        EXPECT_EQ(ElementAt(table, i)->series, c.series);
        EXPECT_EQ(ElementAt(table, i)->category, c.category);
        i = ElementAt(table, i)->next;
    }
    DeleteATable(0, table, 0);
}

// Window pictures: a page over its background and layout, and the same with backgrounds switched off.
TEST_F(PageLayers, APageShowsItsBackgroundAndLayoutBeneathItsOwnElements)
{
    Info(page).masterId = layout;
    Info(page).masterState = Record(layout)->windowState;
    State().pagesDown = State().pagesAcross = 1;
    // A grey full-page band in the background, a frame from the layout, the page's own oval on top.
    const int16_t band = Add(defaultBackground, kDrawingTypeRect, ProcedureID(RectClass), 0, 0, 60, 400);
    ElementAt(TableOf(defaultBackground), band)->attr.graphic.fillPattern = 4;
    Add(layout, kDrawingTypeRect, ProcedureID(RectClass), 20, 20, 120, 200);
    Add(page, kDrawingTypeOval, ProcedureID(OvalClass), 40, 60, 140, 260);
    for (const auto& [options, name] : {std::pair{0u, "page-with-layers"},
                                         std::pair{uint32_t(kNotebookHideBackgrounds), "page-backgrounds-off"}}) {
        Options() = options;
        // The mouse over the page at a place of its own: the status strip shows where it is.
        DisplayInputRec input{};
        input.kind = DisplayInputKind::MouseMoved;
        input.window = doc.window;
        input.where = Point{int16_t(State().activeRect.top + 30), int16_t(State().activeRect.left + 45)};
        WindowLocalToGlobal(doc.window, &input.where);
        HeadlessPostInput(input);
        DataDocumentFixture::Pump();
        const render_support::GoldenResult r = render_support::CompareWithGolden(
            Draw(), std::string("tests/document/windows/golden/") + name + ".png");
        EXPECT_TRUE(r.matches) << r.message;
    }
}

TEST_F(PageLayers, EditBackgroundIsForPagesAndLayouts)
{
    EXPECT_EQ(EditBackgroundCheck(nullptr, FOUR_CHAR_CODE("EDTB")), 1);
    ASSERT_EQ(DisplaySheet(doc.window, layout, -1), 1);
    EXPECT_EQ(EditBackgroundCheck(nullptr, FOUR_CHAR_CODE("EDTB")), 1);
    ASSERT_EQ(DisplaySheet(doc.window, defaultBackground, -1), 1);
    EXPECT_EQ(EditBackgroundCheck(nullptr, FOUR_CHAR_CODE("EDTB")), 0);
}

TEST_F(PageLayers, EditingTheDefaultBackgroundOfAPageAsksAndCopiesItForThePage)
{
    Add(defaultBackground, kDrawingTypeRect, ProcedureID(RectClass), 10, 10, 20, 20);
    const int16_t elements = CountTable(TableOf(defaultBackground), 0);
    // No: nothing shown, nothing changed.
    HeadlessScriptModal(HeadlessModal().Answer(2));
    EXPECT_EQ(EditBackgroundDo(FOUR_CHAR_CODE("EDTB")), 1);
    ASSERT_FALSE(HeadlessModalLog().empty());
    EXPECT_NE(HeadlessModalLog().back().text.find("document’s background"), std::string::npos);
    EXPECT_EQ(Front().id, page);
    EXPECT_EQ(Info(page).backgroundId, defaultBackground);
    EXPECT_EQ(EditingBackground, 0);
    // Yes: the page gets a copy of its own, shown for editing.
    HeadlessScriptModal(HeadlessModal().Answer(1));
    EXPECT_EQ(EditBackgroundDo(FOUR_CHAR_CODE("EDTB")), 1);
    const int16_t copy = Info(page).backgroundId;
    EXPECT_NE(copy, defaultBackground);
    EXPECT_EQ(Front().id, copy);
    EXPECT_EQ(Front().kind, kSheetBackground);
    EXPECT_EQ(Info(page).backgroundState, Record(copy)->windowState);
    EXPECT_EQ(EditingBackground, 1);
    EXPECT_EQ(BackgroundID, copy);
    EXPECT_EQ(CountTable(TableOf(copy), 0), elements) << "the copy holds the default background's elements";
    EXPECT_EQ(fromSheet, SheetToken(SheetRef{page, kSheetDrawing}));
    EXPECT_EQ(NotebookHeader(doc.Notebook())->backgroundId, defaultBackground);
}

TEST_F(PageLayers, ABackgroundSharedWithTheLayoutIsCopiedFromTheMenuAndEditedDirectlyFromThePalette)
{
    ASSERT_EQ(ChooseNewSheet(kSheetMenuBackground), 1);
    const int16_t shared = Front().id;
    ASSERT_EQ(ChooseNewSheet(kSheetMenuDrawing), 1);
    const int16_t second = Front().id;
    for (int16_t id : {layout, page, second}) {
        Info(id).backgroundId = shared;
        Info(id).backgroundState = Record(shared)->windowState;
        if (id != layout) {
            Info(id).masterId = layout;
            Info(id).masterState = Record(layout)->windowState;
        }
    }
    ASSERT_EQ(DisplaySheet(doc.window, page, -1), 1);
    // From the palette: the shared background itself, no question.
    EXPECT_EQ(EditBackgroundDo(0), 1);
    EXPECT_EQ(Front().id, shared);
    EXPECT_EQ(EditingBackground, 1);
    EditingBackground = 0;
    ASSERT_EQ(DisplaySheet(doc.window, page, -1), 1);
    // From the menu: question 1002, and Yes gives only this page a copy.
    HeadlessScriptModal(HeadlessModal().Answer(1));
    EXPECT_EQ(EditBackgroundDo(FOUR_CHAR_CODE("EDTB")), 1);
    ASSERT_FALSE(HeadlessModalLog().empty());
    EXPECT_NE(HeadlessModalLog().back().text.find("layout’s background"), std::string::npos);
    const int16_t copy = Info(page).backgroundId;
    EXPECT_NE(copy, shared);
    EXPECT_EQ(Front().id, copy);
    EXPECT_EQ(EditingBackground, 2);
    EXPECT_EQ(Info(second).backgroundId, shared);
    EXPECT_EQ(Info(layout).backgroundId, shared);
}

// While the default background is being edited and another background is in front, New, Open and Close
// (Revert too, after its own question) first ask whether that one becomes the default: declining stops the
// command and keeps the editing.
TEST_F(PageLayers, FileCommandsFirstAskWhichBackgroundTheEditingLeaves)
{
    ASSERT_EQ(ChooseNewSheet(kSheetMenuBackground), 1);
    const int16_t other = Front().id;
    ASSERT_NE(other, defaultBackground);
    fromSheet = SheetToken(SheetRef{page, kSheetDrawing});
    EditingBackground = 3;
    FileParamRec record{};
    const struct {
        const char* command;
        std::function<int16_t()> run;
    } commands[] = {
        {"New", [] { return NewItemDo(kNewCommand); }},
        {"Open", [&] { return OpenItemDoEnd(&record); }},
        {"Close", [] { return CloseNotebookDo(0); }},
    };
    for (const auto& c : commands) {
        const size_t asked = HeadlessModalLog().size();
        HeadlessScriptModal(HeadlessModal().Answer(2));   // no
        EXPECT_EQ(c.run(), 0) << c.command;
        ASSERT_EQ(HeadlessModalLog().size(), asked + 1) << c.command << ": the question was asked";
        EXPECT_EQ(EditingBackground, 3) << c.command;
        EXPECT_EQ(Front().id, other) << c.command;
        EXPECT_EQ(GetCurrentDocumentWindow(), doc.window) << c.command << ": the document stays";
    }
    // Yes: the shown background becomes the default, the page the editing started from is shown again, and
    // New goes on.
    HeadlessScriptModal(HeadlessModal().Answer(1));
    ASSERT_NE(NewItemDo(kNewCommand), 0);
    EXPECT_EQ(EditingBackground, 0);
    EXPECT_EQ(NotebookHeader(doc.Notebook())->backgroundId, other);
    const DocWindow made = GetCurrentDocumentWindow();
    ASSERT_NE(made, doc.window);
    EXPECT_EQ(CloseNotebookDo(0), 1) << "the new document closes without a question";
    SelectWindow(doc.window);
}

// The preferences may have a new document load a layout file: New then asks for it (cancelled here: the
// document is made, without layouts).
TEST_F(PageLayers, ANewDocumentAsksForALayoutFileWhenThePreferencesSaySo)
{
    (**prefs.prefs).documentFlags |= kPrefsDocDefaultLayout;
    const size_t asked = HeadlessModalLog().size();
    HeadlessScriptModal(HeadlessModal().Cancel());
    EXPECT_EQ(NewItemDo(kNewCommand), 0) << "the load's answer";
    EXPECT_EQ(HeadlessModalLog().size(), asked + 1) << "the open dialog";
    const DocWindow made = GetCurrentDocumentWindow();
    ASSERT_NE(made, doc.window) << "the document was made";
    EXPECT_EQ(CloseNotebookDo(0), 1);
    SelectWindow(doc.window);
    (**prefs.prefs).documentFlags &= ~kPrefsDocDefaultLayout;
}

}  // namespace
