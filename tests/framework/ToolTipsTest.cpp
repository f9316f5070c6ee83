// ToolTipsTest.cpp - tool tips as the mouse moves: over the strip buttons of the current document window
// (no split tip outside drawing and data windows, no new-page tip in outline, sorter and slide windows),
// over the template tools, nothing elsewhere; PopUpInfo shows its tag at the rectangle made global.
#include "tests/framework/WindowTableFixture.h"

#include "document/notebook/Notebook.h"
#include "document/slides/Slides.h"
#include "document/windows/DocumentWindows.h"
#include "framework/ClassMessages.h"
#include "framework/ScrollBarButtons.h"
#include "framework/ToolTips.h"
#include "framework/WindowClasses.h"
#include "framework/WindowEvents.h"
#include "toolbox/dialogs/HelpTags.h"

#include <string>

namespace {

// Adds to the window table fixture a maker of shown windows of a chosen class and a way to send
// them one mouse-moved event and read the tag back. Tests give points in the window's own
// coordinates.
class ToolTipsTest : public WindowTableTest {
protected:
    void TearDown() override
    {
        // The tag and the two window globals outlive a test, so they are cleared before the base
        // class tears down; otherwise the next test could start with a tag showing or a global
        // that names a window of this one.
        HMHideTag();
        global_NoteBook = 0;
        TemplateToolWindow = 0;
        WindowTableTest::TearDown();
    }
    // A shown table window of class cls, its content at bounds.
    static WindowRef MakeWindow(ProcPtr cls, const Rect& bounds = {200, 300, 500, 700})
    {
        WindowCreationRec rec{};
        rec.kind = kWindowKindPlain;
        // WindClass makes the window with its state; the class under test is put in afterwards, so
        // it is not sent kMsgNew here.
        EXPECT_EQ(WindClass(kMsgNew, 0, &rec), 1);
        (**GetWindowState(rec.window)).classProc = cls;
        SetWindowBounds(rec.window, kWindowContentRgn, &bounds);
        ShowWindow(rec.window);
        return rec.window;
    }
    // The tag a mouse-moved event over window at local shows ("" none), and its hot rectangle; with
    // fresh, no tag shows before.
    static std::string Move(WindowRef window, Point local, Rect* hot = nullptr, bool fresh = true)
    {
        // A tag left from an earlier move would be read below as if this move had shown it.
        if (fresh)
            HMHideTag();
        Rect content{};
        GetWindowBounds(window, kWindowContentRgn, &content);
        // A Point is vertical first. With the default bounds, local (100, 100) is sent as v 300, h
        // 400.
        const Point where = {int16_t(local.v + content.top), int16_t(local.h + content.left)};
        EventRef e = nullptr;
        CreateEvent(nullptr, kEventClassMouse, kEventMouseMoved, 0, 0, &e);
        SetEventParameter(e, kEventParamWindowRef, typeWindowRef, sizeof window, &window);
        SetEventParameter(e, kEventParamMouseLocation, typeQDPoint, sizeof where, &where);
        EXPECT_EQ(HandleWindowEvents(nullptr, e, nullptr), eventNotHandledErr) << "others still see it";
        ReleaseEvent(e);
        HMShownTagRec shown;
        if (!HMGetShownTag(&shown))
            return "";
        // Where no tag shows, hot is left as it was, so a caller may read it only when it expects
        // a tip.
        if (hot)
            *hot = shown.hotRect;
        return shown.text;
    }
    // The middle of a strip button in window coordinates, read from the shared SBarButtons table;
    // lay the strip out with SetScrollBarButtons first.
    static Point Centre(int16_t id)
    {
        const Rect r = (*SBarButtons)[GetButtonNumber(SBarButtons, id)].rect;
        return {int16_t((r.top + r.bottom) / 2), int16_t((r.left + r.right) / 2)};
    }
};

TEST_F(ToolTipsTest, TheStripsButtonsShowTheirTipsInTheCurrentDocumentWindowAsItsClassAllows)
{
    struct Case { const char* what; ProcPtr cls; int16_t button; const char* tip; };
    const Case cases[] = {
        {"drawing window, split", ProcedureID(DrawWindClass), kSplitButton, "Split the window"},
        {"data window, split", ProcedureID(DataWindClass), kSplitButton, "Split the window"},
        {"outline window, split", ProcedureID(OutlinerClass), kSplitButton, ""},
        {"drawing window, new page", ProcedureID(DrawWindClass), kNewDrawingButton, "New sheet"},
        {"sorter window, new page", ProcedureID(SorterClass), kNewDrawingButton, ""},
        {"slide window, new page", ProcedureID(SlideClass), kNewDrawingButton, ""},
        {"outline window, next sheet", ProcedureID(OutlinerClass), kNextSheetButton, "Next sheet"},
        {"drawing window, data view", ProcedureID(DrawWindClass), kDataViewButton, "Show the data sheet"},
    };
    for (const Case& c : cases) {
        WindowRef w = MakeWindow(c.cls);
        // The global must be set before the layout, because SetScrollBarButtons answers 0 for a
        // window that is not the current document window.
        global_NoteBook = w;
        ASSERT_EQ(SetScrollBarButtons(w), 275) << c.what;
        Rect hot{};
        EXPECT_EQ(Move(w, Centre(c.button), &hot), c.tip) << c.what;
        if (*c.tip) {
            Rect want = (*SBarButtons)[GetButtonNumber(SBarButtons, c.button)].rect;
            // The content starts at left 300, top 200; OffsetRect takes the horizontal distance
            // first, unlike the fields of a Point.
            OffsetRect(&want, 300, 200);
            EXPECT_TRUE(EqualRect(&hot, &want)) << c.what << ": over the button, in global coordinates";
        }
        EXPECT_EQ(Move(w, {100, 100}), "") << c.what << ": away from the strip";
    }

    // Moving within a button keeps its tag as it shows.
    HMShownTagRec first, again;
    // After the loop global_NoteBook still names the last case's drawing window, and the button
    // table still holds its layout.
    Move(global_NoteBook, Centre(kDataViewButton));
    ASSERT_TRUE(HMGetShownTag(&first));
    Point beside = Centre(kDataViewButton);
    beside.h = int16_t(beside.h + 2);
    // With fresh false the earlier tag is still up when this event arrives. The text alone could
    // not tell a kept tag from one hidden and shown again, so the tag's window is compared too.
    EXPECT_EQ(Move(global_NoteBook, beside, nullptr, false), "Show the data sheet");
    ASSERT_TRUE(HMGetShownTag(&again));
    EXPECT_EQ(again.window, first.window) << "the same tag, not a new one";

    // The same point in a window that is not the current document window shows nothing.
    WindowRef current = MakeWindow(ProcedureID(DrawWindClass));
    WindowRef other = MakeWindow(ProcedureID(DrawWindClass), {100, 900, 400, 1300});
    global_NoteBook = current;
    ASSERT_EQ(SetScrollBarButtons(current), 275);
    EXPECT_EQ(SetScrollBarButtons(other), 0) << "only the current document window is laid out";
    // Both windows are 400 wide and 300 high, so the local point falls on the same spot in each;
    // what differs is which one is current.
    EXPECT_EQ(Move(other, Centre(kSplitButton)), "");
}

TEST_F(ToolTipsTest, TheTemplateToolsShowTheirTipsBelowThePalettesInset)
{
    WindowRef palette = MakeWindow(ProcedureID(TemplateToolClass), {100, 900, 170, 1020});
    TemplateToolWindow = palette;
    (**GetWindowState(palette)).viewRect.top = 6;
    const char* tips[5] = {"Title master", "Text master", "Chart master", "Picture master", "Edit the background"};
    for (int16_t i = 0; i < 5; i++) {
        const Rect r = ToolBoundN(i);
        EXPECT_EQ(r.top, 6) << "the inset is added";
        // Two pixels inside the tool's top left corner: r.top 6 gives local v 8, which Move sends
        // as global v 108.
        EXPECT_EQ(Move(palette, {int16_t(r.top + 2), int16_t(r.left + 2)}), tips[i]) << i;
    }
    // Each tool's rectangle starts at 6, so none can hold v 4.
    EXPECT_EQ(Move(palette, {4, 22}), "") << "between the tools, above the strip";
}

TEST_F(ToolTipsTest, PopUpInfoShowsItsTagOverTheRectangleMadeGlobalAndLeavesTheRectangle)
{
    WindowRef w = MakeWindow(ProcedureID(DrawWindClass));
    // PopUpInfo is given no window; the current port settles what the rectangle is local to.
    SetPortWindowPort(w);
    const Rect local = {10, 20, 30, 60};
    Rect r = local;
    EXPECT_EQ(PopUpInfo(&r, kToolTipStrings, 49), 1);
    EXPECT_TRUE(EqualRect(&r, &local));
    HMShownTagRec shown;
    ASSERT_TRUE(HMGetShownTag(&shown));
    EXPECT_EQ(shown.text, "Next sheet");
    // The content's top left is (200, 300): 10 + 200 = 210, 20 + 300 = 320, 30 + 200 = 230 and 60
    // + 300 = 360.
    const Rect global = {210, 320, 230, 360};
    EXPECT_TRUE(EqualRect(&shown.hotRect, &global));
}

}  // namespace
