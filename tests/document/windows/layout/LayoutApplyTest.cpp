// LayoutApplyTest.cpp - a layout given to a page: the first placement by categories (text blocks, a title in
// the top fifth), masters the page lacks added as placeholders, and the update that follows the masters
// (placeholders of a deleted master go, unlinked pictures are absorbed, real items stay).
#include "document/windows/layout/LayoutApply.h"

#include "document/notebook/Notebook.h"
#include "document/notebook/SheetMenus.h"
#include "document/notebook/ShowSheets.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/layout/LayoutPages.h"
#include "document/windows/layout/Masters.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/editor/Tracking.h"
#include "drawing/elements/ShapeClasses.h"
#include "framework/ClassMessages.h"
#include "framework/WindowScaling.h"
#include "framework/WindowState.h"
#include "text/TextElementClass.h"
#include "tests/support/DataDocumentFixture.h"
#include "tests/support/PrefsFixture.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/resources/ShareFolder.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using test_support::DataDocumentFixture;
// Bounds are kept in 1/256 of a point, so a top of 20 points is stored as 5120. The tests give
// points and multiply by this.
constexpr int32_t kPt = 256;

struct LayoutApply : ::testing::Test {
    // Members are built in the order declared, so the resource file is open before the preferences
    // and the document are made. It has to stay first.
    int16_t resources = OpenApplicationResFile();
    test_support::PrefsFixture prefs;
    DataDocumentFixture doc;
    int16_t layout = -1, page = -1;

    void SetUp() override
    {
        ASSERT_GT(resources, 0);
        SizeWindow(doc.window, 400, 300, true);
        // A new sheet comes to the front, which is how its id is learnt. The layout is made first,
        // so each test starts with the page shown.
        ASSERT_EQ(ChooseNewSheet(kSheetMenuLayout), 1);
        layout = Front().id;
        ASSERT_EQ(ChooseNewSheet(kSheetMenuDrawing), 1);
        page = Front().id;
    }
    void TearDown() override { CloseResFile(resources); }
    SheetRef Front() const
    {
        SheetRef r{};
        GetFrontSheet(doc.window, &r);
        return r;
    }
    // Null when the notebook has no drawing of that id. TableOf and StateOf use the answer
    // unchecked, so they need an id that exists.
    DrawRec* Record(int16_t id) const
    {
        DrawRec* d = nullptr;
        return IDtoPDrawHandle(doc.Notebook(), id, &d) ? d : nullptr;
    }
    void Show(int16_t id)
    {
        if (Front().id != id) {
            EXPECT_EQ(DisplaySheet(doc.window, id, -1), 1) << id;
        }
    }
    ElementTableHandle TableOf(int16_t id) const { return ElementTableHandle(Record(id)->elements); }
    Handle StateOf(int16_t id) const { return Record(id)->windowState; }

    // An element made by cls's tool on drawing id (shown for it) over the rectangle in points.
    int16_t Make(int16_t id, ClassProc cls, int16_t tool, int32_t top, int32_t left, int32_t bottom, int32_t right)
    {
        // The tool, the tracker and the new element all belong to the sheet in front, so the
        // drawing is shown before anything else. It stays in front afterwards: a call of Master
        // leaves the layout shown.
        Show(id);
        WStateRec& s = **GetWindowState(doc.window);
        s.currentTool = tool;
        TrackerRec t{};
        NewTrackerObject(&t);
        t.creating = 1;
        t.startRect = t.currentRect = {top * kPt, left * kPt, bottom * kPt, right * kPt};
        t.image.type = tool;
        cls(kMsgSetup, doc.window, &t);
        // Set again after the setup message, so that creation gets the rectangle asked for
        // whatever setup left in the tracker.
        t.currentRect = {top * kPt, left * kPt, bottom * kPt, right * kPt};
        // Creation answers the element's index plus one, so 1 means element 0 and anything below 1
        // is a failure.
        const int16_t answer = cls(kMsgCreate, doc.window, &t);
        EXPECT_GT(answer, 0);
        s.currentTool = 0;
        ElementTableHandle table = TableOf(id);
        ElementAt(table, int16_t(answer - 1))->flags &= ~uint32_t(kElemFlagSelected);
        // The exact rectangle is forced on the element, so tests can reason about positions
        // whatever size the class gave it.
        ElementAt(table, int16_t(answer - 1))->bounds = {top * kPt, left * kPt, bottom * kPt, right * kPt};
        return int16_t(answer - 1);
    }
    int16_t Master(int16_t type, int32_t top, int32_t left, int32_t bottom, int32_t right)
    {
        return Make(layout, MasterClass, type, top, left, bottom, right);
    }
    int16_t Text(int32_t top, int32_t left, int32_t bottom, int32_t right)
    {
        return Make(page, TXClass, kDrawingTypeTX, top, left, bottom, right);
    }
    // Fresh is 1 for a first placement, which matches the page's items to masters, and 0 for an
    // update of a page that already has the layout. The page is shown first because making a
    // master leaves the layout in front.
    int16_t Apply(int16_t fresh)
    {
        Show(page);
        return CopyTemplateTo(StateOf(page), StateOf(layout), fresh);
    }
    // The items are copies in linked order, so they don't follow later changes to the table.
    std::vector<ElementRec> PageItems() const
    {
        std::vector<ElementRec> items;
        ElementTableHandle t = TableOf(page);
        ForEachLinked(t, [&](int16_t i) {
            items.push_back(*ElementAt(t, i));
            return true;
        });
        return items;
    }
};

TEST_F(LayoutApply, SevenTextBlocksAndOneTextMasterLinkTheFirstAndLeaveTheRest)
{
    // A single text master for seven candidates: the text made first takes it and the other six
    // must stay unlinked.
    Master(101, 100, 50, 300, 500);
    std::vector<int16_t> texts;
    for (int k = 0; k < 7; ++k)
        texts.push_back(Text(300 + 40 * k, 20, 330 + 40 * k, 200));   // all below the top fifth
    ASSERT_EQ(Apply(1), 1);
    ElementTableHandle t = TableOf(page);
    EXPECT_TRUE(ElementAt(t, texts[0])->flags & kElemFlagFromProto);
    EXPECT_EQ(MasterKindOfWord(ElementAt(t, texts[0])), 101);
    for (int k = 1; k < 7; ++k)
        EXPECT_FALSE(ElementAt(t, texts[k])->flags & kElemFlagFromProto) << k;
    // Types from kDrawingTypeProto up are placeholders. A master that no item takes would arrive
    // as one, so zero shows the text used it up.
    int protos = 0;
    for (const ElementRec& e : PageItems())
        protos += e.type >= kDrawingTypeProto;
    EXPECT_EQ(protos, 0) << "the master was matched";
}

TEST_F(LayoutApply, ATextInTheTopFifthBecomesTheTitleWhenTheLayoutHasOne)
{
    // A layout made from a page whose title placeholder was made real: an item of master kind 100.
    const int16_t made = Master(101, 10, 10, 40, 300);
    // The item made as a text master is re-marked as coming from kind 100. This is the only thing
    // that differs in the layout from the next test, where the same text is not taken as title.
    SetMasterOrigin(ElementAt(TableOf(layout), made), 100, 0);
    Master(100, 20, 50, 80, 500);
    // A fifth of 792 is 158.4 points, and the text ends at 60.
    const int16_t title = Text(30, 20, 60, 300);   // in the top fifth of a 792-point page
    ASSERT_EQ(Apply(1), 1);
    EXPECT_EQ(MasterKindOfWord(ElementAt(TableOf(page), title)), 100);
    EXPECT_TRUE(ElementAt(TableOf(page), title)->flags & kElemFlagFromProto);
}

TEST_F(LayoutApply, WithoutATitleItemTheTitleMasterArrivesAsAPlaceholder)
{
    Master(100, 20, 50, 80, 500);
    const int16_t text = Text(30, 20, 60, 300);
    ASSERT_EQ(Apply(1), 1);
    EXPECT_FALSE(ElementAt(TableOf(page), text)->flags & kElemFlagFromProto);
    int titles = 0;
    for (const ElementRec& e : PageItems())
        if (e.type == kDrawingTypeProto) {
            ++titles;
            EXPECT_EQ(e.classProc, ProcedureID(ProtoClass));
            // The placeholder sits at its master's top, 20 points, and not at the text's 30.
            EXPECT_EQ(e.bounds.top, 20 * kPt);
        }
    EXPECT_EQ(titles, 1);
}

TEST_F(LayoutApply, AnUpdateRemovesPlaceholdersOfDeletedMastersAndAbsorbsPictures)
{
    const int16_t chart = Master(103, 300, 50, 500, 500);
    Master(101, 100, 50, 200, 500);
    ASSERT_EQ(Apply(1), 1);
    int protos = 0;
    for (const ElementRec& e : PageItems())
        protos += e.type >= kDrawingTypeProto;
    ASSERT_EQ(protos, 2);
    // The chart master goes; a picture master comes, and the page holds an unlinked picture (a bitmap).
    ElementTableHandle l = TableOf(layout);
    // The chart master is turned into a plain rectangle in place, type and class together, so it
    // stops being a master while the indices of the other elements stay valid.
    ElementAt(l, chart)->type = kDrawingTypeRect;
    ElementAt(l, chart)->classProc = ProcedureID(RectClass);
    Master(105, 550, 50, 700, 300);
    const int16_t picture = MakeNewElement(doc.window, TableOf(page), 15, ProcedureID(RectClass));
    // Far from the picture master and smaller than it, so that a move to 550 points can only come
    // from the update.
    ElementAt(TableOf(page), picture)->bounds = {10 * kPt, 10 * kPt, 20 * kPt, 20 * kPt};
    ASSERT_EQ(Apply(0), 1);
    std::vector<int16_t> protoTypes;
    for (const ElementRec& e : PageItems())
        if (e.type >= kDrawingTypeProto)
            protoTypes.push_back(e.type);
    // Type 121 is the placeholder of the text master, kind 101, which is still on the layout.
    EXPECT_EQ(protoTypes, std::vector<int16_t>{121}) << "the chart placeholder went; no picture placeholder";
    const ElementRec& p = *ElementAt(TableOf(page), picture);
    EXPECT_TRUE(p.flags & kElemFlagFromProto);
    EXPECT_EQ(MasterKindOfWord(&p), 105);
    EXPECT_EQ(p.bounds.top, 550 * kPt) << "moved and sized to the master";
}

TEST_F(LayoutApply, PlacementCodesBringAnEdgeOrCentreOntoTheMaster)
{
    const int16_t i = MakeNewElement(doc.window, TableOf(page), kDrawingTypeRect, ProcedureID(RectClass));
    // The master is 100 points high and 200 wide, with its centre at 150 down and 200 across.
    const LargeRectRec m = {100 * kPt, 100 * kPt, 200 * kPt, 300 * kPt};
    struct Case { int16_t code; int32_t top, left; };
    // For an item 50 points square: code 0 joins the top left corners; 2 keeps the top and centres
    // across, 200 - 25 = 175; 8 joins the bottom right corners, 200 - 50 and 300 - 50; 9 centres
    // both ways, 125 and 175; 10 doesn't move it.
    for (const Case& c : {Case{0, 100, 100}, Case{2, 100, 175}, Case{8, 150, 250}, Case{9, 125, 175}, Case{10, 0, 0}}) {
        SCOPED_TRACE(c.code);
        ElementRec* e = ElementAt(TableOf(page), i);
        // Put back at the origin for each case. Otherwise code 10 would be judged from where code
        // 9 left the item.
        e->bounds = e->defRect = {0, 0, 50 * kPt, 50 * kPt};
        SetMasterOrigin(e, 101, c.code);
        ShiftIt(doc.window, TableOf(page), i, &m);
        EXPECT_EQ(ElementAt(TableOf(page), i)->bounds.top, c.top * kPt);
        EXPECT_EQ(ElementAt(TableOf(page), i)->bounds.left, c.left * kPt);
    }
}

TEST_F(LayoutApply, AMasterWithAFillPatternBelowThreeLeavesTheFillColour)
{
    const int16_t m = Master(105, 100, 100, 200, 200);
    ElementAt(TableOf(layout), m)->attr.graphic.fillPattern = 2;
    // The two colours differ, 9 on the master and 4 on the item, so a copied colour would show.
    ElementAt(TableOf(layout), m)->attr.graphic.fillColor = 9;
    const int16_t i = MakeNewElement(doc.window, TableOf(page), kDrawingTypeRect, ProcedureID(RectClass));
    ElementAt(TableOf(page), i)->attr.graphic.fillColor = 4;
    // The item is linked by hand, flag and origin, since no layout is applied here.
    ElementAt(TableOf(page), i)->flags |= kElemFlagFromProto;
    SetMasterOrigin(ElementAt(TableOf(page), i), 101, 0);
    // The update still answers 1, although the colour is not taken over.
    EXPECT_EQ(UpdateFromMaster(TableOf(page), i, ElementAt(TableOf(layout), m)), 1);
    EXPECT_EQ(ElementAt(TableOf(page), i)->attr.graphic.fillColor, 4);
}

TEST_F(LayoutApply, LeavingAnEditedLayoutReappliesItToItsPagesAndComesBackToTheFrontSheet)
{
    Master(101, 100, 50, 200, 500);
    ASSERT_EQ(Apply(1), 1);
    OtherInfoRec* info = reinterpret_cast<OtherInfoRec*>(*Record(page)->drawInfo);
    // CopyTemplateTo is called directly here, so the page's link to its layout is written by hand.
    // It needs both the id and the window state, as ApplyTheTemplate leaves them.
    info->masterId = layout;
    info->masterState = StateOf(layout);
    // Leaving the layout unchanged touches no page.
    Show(layout);
    // Cleared only once the layout is in front, so that nothing done before counts as a change
    // when it is left.
    TempDirtyFlag = 0;
    Show(page);
    for (const ElementRec& e : PageItems())
        EXPECT_NE(e.type, kDrawingTypeProto);
    // The layout gains a title master and is redrawn after the change; leaving it updates the page.
    Master(100, 10, 50, 60, 500);
    // Set by hand in place of a redraw. Showing the page next is what leaves the layout and starts
    // the update.
    TempDirtyFlag = 1;
    Show(page);
    EXPECT_EQ(Front().id, page);
    // The flag is used up by the update, so leaving the layout again without a change would not
    // repeat it.
    EXPECT_EQ(TempDirtyFlag, 0);
    // Only the title's type is counted, because the page also holds the text placeholder from the
    // first placement.
    int titles = 0;
    for (const ElementRec& e : PageItems())
        titles += e.type == kDrawingTypeProto;
    EXPECT_EQ(titles, 1);
}

}  // namespace
