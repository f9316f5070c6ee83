// ShowSheetsTest.cpp - switching the view of a document window with the leaving and arriving messages,
// sheet tokens, and deleting sheets and drawings with another view shown instead.
#include "document/notebook/ShowSheets.h"

#include "chart/engine/Dirt.h"
#include "document/notebook/DocumentState.h"
#include "document/slides/Slides.h"
#include "document/windows/DocumentWindows.h"
#include "drawing/core/ElementTable.h"
#include "framework/ClassMessages.h"
#include "framework/WindowState.h"
#include "tests/support/ChartFixture.h"
#include "tests/support/NotebookFixture.h"
#include "tests/support/WindowFixture.h"

#include <gtest/gtest.h>

#include <new>
#include <vector>

using test_support::ChartFixture;
using test_support::NotebookFixture;
using test_support::WindowFixture;

namespace {

// The messages a view class received, in order.
std::vector<int16_t> gReceived;

// A view that refuses to be left.
int16_t RefusingClass(int16_t message, DocWindow, void*)
{
    gReceived.push_back(message);
    // Only the leaving message is answered with 0. DisplaySheet takes that as a refusal, while
    // every other message gets 1 and so cannot be what stops a switch.
    return message == kMsgOut ? 0 : 1;
}

// A window showing data sheet 1 of a small notebook. Tests add sheets and drawings to it, switch
// with DisplaySheet, then read the outcome from the window state, the notebook record and Front().
struct ShowSheetsTest : ::testing::Test {
    // Declared before doc, which is constructed from it; members are built in this order and
    // destroyed in reverse.
    WindowFixture window{ProcedureID(DataWindClass)};
    NotebookFixture doc{window};

    ShowSheetsTest()
    {
        // The list is a global that outlives each fixture, so messages from an earlier test must
        // be dropped here.
        gReceived.clear();
        // The state a data sheet is shown with: returning from a drawing to a sheet puts this one
        // back in the window.
        doc.Book().sheetViewState = window.state;
    }
    ~ShowSheetsTest() override
    {
        // A test may end with a drawing's state in the window. The original goes back before the
        // owned handles are deleted, because the window fixture is destroyed after this body and
        // would otherwise hold a deleted state.
        SetWRefCon(window.window, window.state.Id());
        for (Handle h : owned)
            DeleteHandle(h);
    }

    // A drawing of these flags with a window state of its own (DrawWindClass), element table and
    // information record, all disposed of with the test unless the drawing is deleted.
    int16_t AddShownDrawing(uint16_t flags = 0)
    {
        WStateHandle state(NewHandleClear(sizeof(WStateRec)));
        // The handle's memory is only zeroed bytes, so the record is constructed in place before
        // its fields are set.
        new (*state) WStateRec();
        (**state).classProc = ProcedureID(DrawWindClass);
        (**state).docIndex = doc.docIndex;
        ElementTableHandle elements;
        EXPECT_NE(MakeNewElemTable(&elements, 0), 0);
        Handle table = elements, info = NewHandleClear(sizeof(OtherInfoRec));
        (**OtherInfoHandle(info)).backgroundId = -1;
        // The state is handed over before the id exists, so its drawingID can only be filled in
        // afterwards.
        int16_t id = doc.AddDrawing(flags, table, state);
        (**state).drawingID = id;
        // The drawing just added is the last record, hence the index drawingCount - 1.
        NotebookDrawingAt(doc.notebook, int16_t(doc.Book().drawingCount - 1))->drawInfo = info;
        // Each drawing appends exactly three handles, in the order state, table, information
        // record. Tests rely on this: the n-th drawing, counted from 0, starts at owned[3 * n], so
        // the third one's information record is owned[8].
        owned.insert(owned.end(), {Handle(state), table, info});
        return id;
    }
    SheetRef Front() const
    {
        SheetRef front;
        GetFrontSheet(window.window, &front);
        return front;
    }

    std::vector<Handle> owned;
};

TEST_F(ShowSheetsTest, ShowingASheetAsksTheLeavingViewAndEntersTheNewOne)
{
    int16_t second = AddSheet(window.window, doc.notebook, kContentData);
    // The last argument tells which list the id belongs to: -1 for drawings, 0 or 1 for the
    // sheets. The same number can name one of each.
    EXPECT_EQ(DisplaySheet(window.window, second, 1), 1);
    EXPECT_EQ(doc.Book().currentSheetId, second);
    EXPECT_EQ(doc.Book().lastDataSheetId, second);
    EXPECT_EQ(window.State().classProc, ProcedureID(DataWindClass));
    EXPECT_TRUE(window.State().flags & 0x20000) << "the data view entered";

    // The sorter already shown answers 1 at once; the outliner already shown answers 0.
    window.State().classProc = ProcedureID(SorterClass);
    // Only classProc was changed by hand, so a view counts as already shown by its window class,
    // even though currentSheetId still names the second sheet.
    EXPECT_EQ(DisplaySheet(window.window, doc.Book().sorterId, 0), 1);
    window.State().classProc = ProcedureID(OutlinerClass);
    EXPECT_EQ(DisplaySheet(window.window, doc.Book().outlinerId, 1), 0);
    EXPECT_EQ(doc.Book().currentSheetId, second) << "neither switched";
}

TEST_F(ShowSheetsTest, ARefusedOrImpossibleSwitchLeavesTheWindowAsItWas)
{
    window.State().classProc = ProcedureID(RefusingClass);
    EXPECT_EQ(DisplaySheet(window.window, 2, 1), 0);
    // The leaving message is the only one sent: after a refusal the old view gets no further
    // message.
    EXPECT_EQ(gReceived, std::vector<int16_t>{kMsgOut});
    EXPECT_EQ(doc.Book().currentSheetId, 1);

    // Views that do not exist are refused before the leaving view is asked; a page read lazily exists.
    gReceived.clear();
    int16_t lazy = doc.AddDrawing(kDrawRecNotInstalled);
    struct Case { int16_t id; int16_t kind; const char* why; };
    for (Case c : {Case{42, 1, "no such sheet"}, Case{42, -1, "no such drawing"}, Case{-1, 1, "a negative id"}})
        EXPECT_EQ(DisplaySheet(window.window, c.id, c.kind), 0) << c.why;
    EXPECT_TRUE(gReceived.empty());
    // The ordinary class must be back before the lazy page is shown, since the refusing one would
    // block that switch too.
    window.State().classProc = ProcedureID(DataWindClass);
    EXPECT_EQ(doc.Book().currentSheetId, 1);
    EXPECT_EQ(DisplaySheet(window.window, lazy, -1), 1) << "its window state is made as it is shown";
    EXPECT_TRUE(IsDrawWindow(window.window));
}

TEST_F(ShowSheetsTest, ShowingADrawingTakesItsWindowState)
{
    int16_t page = AddShownDrawing();
    // A recognisable scroll origin, followed from the window to the sheet record on leaving and
    // back to the window on return.
    window.State().originV = 1024;
    ASSERT_EQ(DisplaySheet(window.window, page, -1), 1);
    EXPECT_EQ(+doc.Sheet(0).scrollV, 1024) << "the sheet left keeps its scroll origin";
    WStateHandle state = GetWindowState(window.window);
    EXPECT_EQ(state, WStateHandle(owned[0]));
    // The drawing's element table and information record are reached through its window state once
    // it is shown.
    EXPECT_EQ((**state).classData, owned[1]);
    EXPECT_EQ((**state).otherInfo, owned[2]);
    EXPECT_EQ(doc.Book().lastPageId, page);
    EXPECT_FALSE(window.State().flags & 0x20000) << "the data view left";
    EXPECT_EQ(Front().id, page);
    EXPECT_EQ(Front().kind, kSheetDrawing);
    EXPECT_EQ(DisplaySheet(window.window, page, -1), 0) << "already shown";

    ASSERT_EQ(DisplaySheet(window.window, 1, 1), 1);
    EXPECT_EQ(GetWindowState(window.window), window.state);
    EXPECT_EQ(window.State().originV, 1024) << "the sheet's origin back";
}

TEST_F(ShowSheetsTest, TokensNameTheirKindAndTheirView)
{
    int16_t page = AddShownDrawing();
    struct Case { SheetRef ref; int16_t type; bool valid; };
    const Case cases[] = {
        {{page, kSheetDrawing}, -1, true},
        {{page, kSheetBackground}, -1, true},   // the drawing of that id, whatever its category
        {{1, kSheetData}, 0, true},
        {{2, kSheetOutliner}, 0, true},
        {{9, kSheetText}, 0, false},
        {{9, kSheetTemplate}, -1, false},
        {{1, 7}, 0, false},
    };
    for (const Case& c : cases) {
        int32_t token = SheetToken(c.ref);
        // The kind sits above the low 16 bits and the id within them: kind 7 with id 1 gives 7 *
        // 65536 + 1 = 458753. That token is invalid although sheet 1 exists, because no such kind
        // does.
        EXPECT_EQ(token, c.ref.kind * 65536 + c.ref.id);
        EXPECT_EQ(TokenToType(token), c.type) << c.ref.id << "/" << c.ref.kind;
        EXPECT_EQ(ValidToken(token), c.valid) << c.ref.id << "/" << c.ref.kind;
    }
    SheetRef ref = {5, kSheetDrawing};
    // Drawing 5 is matched by the negative number -5. A positive 5 with another kind does not
    // match, and a sorter does not match even when id and kind are both equal.
    EXPECT_EQ(UseTheTestToken(-5, &ref, kSheetDrawing), 1);
    EXPECT_EQ(UseTheTestToken(5, &ref, kSheetData), 0);
    ref.kind = kSheetSorter;
    EXPECT_EQ(UseTheTestToken(5, &ref, kSheetSorter), 0);
    DisplayToken(SheetToken({page, kSheetDrawing}));
    EXPECT_EQ(Front().id, page);
}

TEST_F(ShowSheetsTest, DeletingTheFrontDataSheetShowsTheNextOrThePrevious)
{
    int16_t second = AddSheet(window.window, doc.notebook, kContentData);
    int16_t third = AddSheet(window.window, doc.notebook, kContentData);
    ASSERT_EQ(DisplaySheet(window.window, second, 1), 1);
    // With sheets 1, second and third, deleting second moves forward to third. Third then has
    // nothing after it, so its deletion falls back to sheet 1.
    EXPECT_EQ(DeleteAnySheetID(second, nullptr, kSheetData), 1);
    EXPECT_EQ(Front().id, third) << "the next data sheet";
    EXPECT_TRUE(CheckIfDirty());
    EXPECT_EQ(DeleteAnySheetID(third, nullptr, kSheetData), 1);
    EXPECT_EQ(Front().id, 1) << "the last one: the previous data sheet";
    EXPECT_EQ(SheetToPtr(doc.notebook, third), nullptr);
}

TEST_F(ShowSheetsTest, DeletingTheOnlyDataSheetShowsTheLastPage)
{
    int16_t page = AddShownDrawing();
    // Showing the page once before returning to the sheet records it as the last page, which the
    // deletion below then shows.
    ASSERT_EQ(DisplaySheet(window.window, page, -1), 1);
    ASSERT_EQ(DisplaySheet(window.window, 1, 1), 1);
    EXPECT_EQ(DeleteAnySheetID(1, nullptr, kSheetData), 1);
    EXPECT_EQ(Front().id, page);
    EXPECT_EQ(Front().kind, kSheetDrawing);
    EXPECT_EQ(doc.Book().lastDataSheetId, -1);
}

TEST_F(ShowSheetsTest, ASheetChartsUseIsNeverDeleted)
{
    ChartFixture charts(doc);
    charts.SetSeriesSheet({{1, 2}, {3, 4}});
    charts.AddDataChart(1, 1, 0, 2, 2);
    ASSERT_EQ(InitDirt(), noErr);
    // The document is marked unchanged first, so the dirty check below can only reflect the
    // refused deletion.
    SetDirty(0);
    EXPECT_EQ(DeleteAnySheetID(1, nullptr, kSheetData), 0);
    EXPECT_NE(SheetToPtr(doc.notebook, 1), nullptr);
    EXPECT_FALSE(CheckIfDirty()) << "a refusal changes nothing";
}

TEST_F(ShowSheetsTest, DeletingTheOnlyFrontPageShowsTheFirstDataSheet)
{
    int16_t page = AddShownDrawing();
    ASSERT_EQ(DisplaySheet(window.window, page, -1), 1);
    // Without this the destructor would delete the same handles a second time.
    owned.clear();   // the deletion disposes of the drawing's handles
    EXPECT_EQ(DeleteAnySheetID(page, nullptr, kSheetDrawing), 1);
    EXPECT_EQ(Front().id, 1);
    EXPECT_EQ(Front().kind, kSheetData);
    EXPECT_EQ(doc.Book().drawingCount, 0);
    EXPECT_EQ(doc.Book().lastPageId, -1);
    EXPECT_EQ(drawWindDeleted, 1);
    EXPECT_EQ(DeleteDrawingSheetID(doc.notebook, page), 0) << "gone";
}

TEST_F(ShowSheetsTest, DeletingABackgroundUnlinksThePagesThatUsedIt)
{
    int16_t background = AddShownDrawing(kDrawRecBackground);
    int16_t page = AddShownDrawing();
    int16_t other = AddShownDrawing();
    // Three handles per drawing: the background has 0 to 2, page 3 to 5 and other 6 to 8, so these
    // are the two pages' information records.
    OtherInfoHandle pageInfo(owned[5]), otherInfo(owned[8]);
    (**pageInfo).backgroundId = background;
    (**pageInfo).backgroundState = owned[0];
    (**otherInfo).masterId = 77;
    ASSERT_EQ(DisplaySheet(window.window, page, -1), 1);
    // Clears the update left by showing the page, so that a pending one afterwards comes from the
    // deletion.
    window.Validate();
    // This shifts the remaining entries down by three, so owned must not be indexed by the old
    // positions from here on.
    owned.erase(owned.begin(), owned.begin() + 3);   // the background's handles go with it
    EXPECT_EQ(DeleteAnySheetID(background, nullptr, kSheetBackground), 1);
    EXPECT_EQ((**pageInfo).backgroundId, -1);
    EXPECT_EQ((**pageInfo).backgroundState, nullptr);
    EXPECT_EQ((**otherInfo).masterId, 77) << "another link stays";
    EXPECT_TRUE(window.NeedsUpdate()) << "the front page lost its background";
    const SheetRef ref = {page, kSheetDrawing};
    EXPECT_EQ(FindAnotherDrawSheet(&ref), other);
}

TEST_F(ShowSheetsTest, AnotherDrawingIsOfTheSameCategoryWithAWindowState)
{
    int16_t first = AddShownDrawing();
    int16_t template_ = AddShownDrawing(kDrawRecTemplate);
    int16_t second = AddShownDrawing();
    int16_t noState = doc.AddDrawing(0);
    struct Case { SheetRef ref; int16_t want; const char* why; };
    // The order is first, template_, second, noState. From first, the template is passed over for
    // its category and second is found. From second, only noState follows and it has no window
    // state, so the search turns back, skips the template and reaches first.
    const Case cases[] = {
        {{first, kSheetDrawing}, second, "forward first"},
        {{second, kSheetDrawing}, first, "then backward"},
        {{noState, kSheetDrawing}, second, "backward from the end"},
        {{template_, kSheetTemplate}, -1, "no other template"},
        {{99, kSheetDrawing}, second, "an unknown id searches from the end"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindAnotherDrawSheet(&c.ref), c.want) << c.why;
}

}  // namespace
