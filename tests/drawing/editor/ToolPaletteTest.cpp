// ToolPaletteTest.cpp - the tool palette window headless: its buttons show a window's tool, clicks on them
// choose and lock tools, the close box closes it for good, its place is kept; its attribute controls draw
// the served selection and send what the user picks.
#include "drawing/editor/ToolPalette.h"

#include "document/windows/DocumentWindows.h"
#include "drawing/editor/ElementChanges.h"
#include "drawing/editor/ToolData.h"
#include "drawing/editor/ToolPaletteClass.h"
#include "drawing/elements/PolyClass.h"
#include "drawing/elements/ShapeClasses.h"
#include "framework/ClassMessages.h"
#include "framework/WindowState.h"
#include "shell/MenuBar.h"
#include "shell/preferences/Preferences.h"
#include "shell/WindowPositioning.h"
#include "tests/support/DataDocumentFixture.h"
#include "tests/support/WindowFixture.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/display/headless/HeadlessModalScript.h"
#include "toolbox/resources/StringResources.h"
#include "toolbox/windows/Nibs.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Creates the palette before following the global pointer, so a caller need not depend on an
// earlier call having set it.
CToolPalette& Palette()
{
    CreateNewToolPalette();
    return *CToolPalette::stGlobalToolPalette;
}

// Finds a tool button by its signature and number. The status of the lookup is not looked at, and
// c starts at 0 for a number that has no button.
ControlRef Button(int16_t n)
{
    const ControlID id{kToolButtonSignature, n};
    ControlRef c = 0;
    GetControlByID(ToolPaletteWindow(), &id, &c);
    return c;
}

// Collects the numbers of the buttons that are on, in rising order from 1. Expected lists must
// therefore be in rising order too, and an empty list means that no button is pressed.
std::vector<int16_t> Pressed()
{
    std::vector<int16_t> out;
    for (int16_t n = 1; n <= kToolButtonCount; ++n)
        if (GetControl32BitValue(Button(n)))
            out.push_back(n);
    return out;
}

// Reads the item chosen in a button's pop-up menu, a value apart from the on or off state that
// Pressed reads. It stays 0 if the control gives no value.
int32_t MenuValue(int16_t n)
{
    int32_t v = 0;
    GetControlData(Button(n), 0, kControlBevelButtonMenuValueTag, sizeof v, &v, nullptr);
    return v;
}

// The window and its element table are new for each test, while the palette is one global object
// that the tests share. What a test leaves in the palette must therefore be undone in SetUp or
// TearDown.
class PaletteWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The palette as the application makes it: after the menus, so that its pop-up buttons hold theirs.
        static bool remade = false;
        // Done once in the process: a palette that other tests made before the menus existed is
        // thrown away here, and the tests after the first keep the new one.
        if (!remade) {
            remade = true;
            CreateSpecialMenus();
            delete CToolPalette::stGlobalToolPalette;
            // delete leaves the pointer dangling, so it is cleared before the next palette is
            // asked for.
            CToolPalette::stGlobalToolPalette = nullptr;
            CreateNewToolPalette();
        }
        ASSERT_TRUE(ToolPaletteWindow()) << "the palette is made from its nib";
        window_.State().activeRect = Rect{0, 0, 300, 400};
        InitOtherInfo(window_.window, 1);
        ASSERT_EQ(MakeNewElemTable(&table_, 0), 1);
        window_.State().classData = table_;
        // The tool lock is not tied to a window, so one left by an earlier test would otherwise
        // carry over into this one.
        UnlockTool();
    }
    void TearDown() override
    {
        // The palette outlives the test, so it is turned to no window before the table and the
        // window's other info are freed.
        SetToolPalette(0, 0);
        UpdatePaletteFor(0);
        DeleteATable(window_.window, table_, 0);
        DisposeHandle(window_.State().otherInfo);
    }
    // A click (or double click) on a tool button as the user makes it.
    void ClickButton(int16_t n, uint32_t clicks = 1)
    {
        Rect r{};
        GetControlBounds(Button(n), &r);
        // The bounds are local to the palette window, and the click lands 5 pixels inside the
        // button's top left corner. It is posted as input, so the events are pumped before the
        // caller checks any result.
        HeadlessPostClick(ToolPaletteWindow(), Point{int16_t(r.top + 5), int16_t(r.left + 5)}, clicks);
        test_support::DataDocumentFixture::Pump();
    }
    test_support::WindowFixture window_{ProcedureID(DrawWindClass)};
    ElementTableHandle table_;
};

TEST_F(PaletteWindow, TheButtonsShowTheWindowsTool)
{
    struct Case {
        int16_t tool;
        std::vector<int16_t> pressed;
        int16_t storedTool;   // the window's tool afterwards
        // The items shown by the pop-up menus of the rectangle and dropper buttons. Two tools
        // share each button: with button 8 down, item 1 is the rectangle and item 2 the round
        // rectangle.
        int32_t rectValue, dropperValue;
    };
    // The rows run in order on one window and lean on each other. The -1 row expects tool 1
    // because the row before stored it, and the last row leaves the pen chosen for the polygon
    // check below.
    const Case cases[] = {
        {kToolRoundRectangle, {8}, 7, 2, 1},
        {kToolRectangle, {8}, 5, 1, 1},
        {kToolBucketDropper, {12}, 45, 1, 2},
        {kToolEyedropper, {12}, 44, 1, 1},
        {1, {}, 1, 1, 1},             // no button: none pressed, the tool is still stored
        {-1, {}, 1, 1, 1},            // only the buttons change
        {kToolPen, {6}, 39, 1, 1},
    };
    for (const Case& c : cases) {
        SetToolPalette(window_.window, c.tool);
        // The whole list is compared, so this also shows that the button of the row before has
        // come up again.
        EXPECT_EQ(Pressed(), c.pressed) << c.tool;
        EXPECT_EQ(window_.State().currentTool, c.storedTool) << c.tool;
        EXPECT_EQ(MenuValue(kRectButton), c.rectValue) << c.tool;
        EXPECT_EQ(MenuValue(kDropperButton), c.dropperValue) << c.tool;
    }
    // The same tool again does not end polygon making; another tool does.
    SetPolyMode(1);
    // The pen is already the window's tool from the last row, so this call changes nothing; the
    // line tool after it is a real change.
    SetToolPalette(window_.window, kToolPen);
    EXPECT_EQ(PolyMode, 1);
    SetToolPalette(window_.window, kToolLine);
    EXPECT_EQ(PolyMode, 0);

    ResetToolPalette(0);
    EXPECT_EQ(Pressed(), std::vector<int16_t>{1}) << "no window: the arrow";
}

TEST_F(PaletteWindow, ClicksChooseAndADoubleClickLocks)
{
    // The palette must be serving this window first, as the clicks below are expected to change
    // this window's tool.
    UpdatePaletteFor(window_.window);
    ClickButton(10);
    EXPECT_EQ(window_.State().currentTool, kToolCircle);
    EXPECT_EQ(Pressed(), std::vector<int16_t>{10});
    EXPECT_FALSE(IsToolLocked());
    // A count of 2 makes this a double click, which chooses the pen and locks it in one go. The
    // single click on button 10 chose its tool without a lock.
    ClickButton(6, 2);
    EXPECT_EQ(window_.State().currentTool, kToolPen);
    EXPECT_TRUE(IsToolLocked());
    ClickButton(3);
    EXPECT_FALSE(IsToolLocked()) << "a single click on any button unlocks";
    EXPECT_EQ(window_.State().currentTool, kToolLine);
}

TEST_F(PaletteWindow, TheCloseBoxClosesItUntilItIsOpenedAgain)
{
    OpenToolPalette();
    EXPECT_TRUE(IsToolPaletteVisible());
    // The close is posted as display input and not called directly, so the test goes through the
    // window's own event handling.
    DisplayInputRec close{};
    close.kind = DisplayInputKind::WindowClose;
    close.window = ToolPaletteWindow();
    HeadlessPostInput(close);
    test_support::DataDocumentFixture::Pump();
    // Open and visible are two separate states: the close box clears both, while hiding, tested at
    // the end, leaves the palette open.
    EXPECT_FALSE(ToolPaletteIsOpen());
    EXPECT_FALSE(IsToolPaletteVisible());
    // A drawing window's activation shows the palette only when it is open.
    DrawWindClass(kMsgActivate, window_.window, nullptr);
    EXPECT_FALSE(IsToolPaletteVisible());
    OpenToolPalette();
    EXPECT_TRUE(IsToolPaletteVisible());
    HideToolPalette();
    EXPECT_TRUE(ToolPaletteIsOpen()) << "hiding is not closing";
}

TEST_F(PaletteWindow, ItsPlaceIsKeptInThePreferencesAndAPlaceOffEveryScreenIsNotTaken)
{
    const PrefsHandle saved = currentPrefs;
    // A zeroed record stands in for the preferences during the test, so the positions written here
    // never reach the saved ones, which are put back at the end.
    currentPrefs = PrefsHandle(NewHandleClear(sizeof(PrefsRec)));
    MoveWindow(ToolPaletteWindow(), 300, 200, false);
    EventRef moved = nullptr;
    ASSERT_EQ(CreateEvent(nullptr, kEventClassWindow, kEventWindowBoundsChanged, 0, 0, &moved), noErr);
    // The event is sent straight to the window's target and handled before the call returns, so
    // the preferences can be read right after it.
    SendEventToEventTarget(moved, GetWindowEventTarget(ToolPaletteWindow()));
    ReleaseEvent(moved);
    Rect structure{};
    // The place kept is the corner of the structure region, frame included. MoveWindow places the
    // content, so the expected values are read back here and are not simply 200 and 300.
    GetWindowBounds(ToolPaletteWindow(), kWindowStructureRgn, &structure);
    // A copy, because the loop below writes other positions into the same preferences field.
    const Point kept = (**currentPrefs).toolPalettePosition;
    EXPECT_EQ(kept.v, structure.top);
    EXPECT_EQ(kept.h, structure.left);

    // The next palette made (the next start) goes where the first was left, or to the default place when
    // that place lies on no screen.
    struct Case {
        Point saved;
        bool taken;
    };
    // Points are given as v, h: the second case lies far above and to the right of the screen, the
    // third far below and to the right.
    for (const Case& c : {Case{kept, true}, Case{Point{-5000, 12000}, false}, Case{Point{30000, 30000}, false}}) {
        (**currentPrefs).toolPalettePosition = c.saved;
        // Made directly beside the shared palette, since the position is looked at while a palette
        // is being made; each round deletes its own.
        auto* next = new CToolPalette();
        ASSERT_TRUE(next->ToolPaletteWindow());
        Rect placed{};
        GetWindowBounds(next->ToolPaletteWindow(), kWindowStructureRgn, &placed);
        Rect screen{};
        GetDeviceRect(GetMainDevice(), &screen);
        if (c.taken) {
            EXPECT_EQ(placed.top, c.saved.v);
            EXPECT_EQ(placed.left, c.saved.h);
        } else {
            // The default place need not be known here: if the part shared with the main screen
            // equals the window's rectangle, the window lies wholly on that screen.
            Rect common{};
            EXPECT_TRUE(SectRect(&placed, &screen, &common) && EqualRect(&common, &placed)) << c.saved.v;
        }
        delete next;
    }
    DisposeHandle(currentPrefs);
    currentPrefs = saved;
}

TEST_F(PaletteWindow, LineWeightItemsAndTheTransparencySliderSendOneChangeEach)
{
    const int16_t rect = MakeNewElement(window_.window, table_, kDrawingTypeRect, ProcedureID(RectClass));
    ElementAt(table_, rect)->flags |= kElemFlagSelected;
    SetLRect(&ElementAt(table_, rect)->bounds, 0, 0, 5120, 5120);
    UpdatePaletteFor(window_.window);
    CToolPalette& p = Palette();
    struct Weight {
        int16_t item, width;
    };
    // Widths count 256 to the point and do not rise with the item number: item 7 gives 64, a
    // quarter point, item 4 gives 768, three points, and item 1 gives 0.
    for (const Weight& w : {Weight{7, 64}, Weight{8, 128}, Weight{1, 0}, Weight{4, 768}, Weight{12, 12}}) {
        p.SetWeightFromMenu(w.item);
        EXPECT_EQ(ElementAt(table_, rect)->attr.graphic.penWidth, w.width) << w.item;
        // One choice must reach two places, the selected element and the window's graphic
        // defaults.
        EXPECT_EQ((**WindowOtherInfo(window_.window)).graphicDefaults.penWidth, w.width) << "the palette follows";
    }
    // Item 9 asks the pen dialog from the width shown; its Cancel changes nothing.
    HeadlessResetInput();
    // The script has to be waiting before the item is chosen, because the dialog runs inside that
    // call. Typing 2.5 gives 2.5 * 256 = 640.
    HeadlessScriptModal(HeadlessModal().Type("2.5").Return());
    p.SetWeightFromMenu(9);
    EXPECT_EQ(ElementAt(table_, rect)->attr.graphic.penWidth, 640);
    // Had Escape accepted the 4, the width would be 1024 and not still 640.
    HeadlessScriptModal(HeadlessModal().Type("4").Escape());
    p.SetWeightFromMenu(9);
    EXPECT_EQ(ElementAt(table_, rect)->attr.graphic.penWidth, 640);
    // No script left over proves that both dialogs really opened; without this, the cancel check
    // would also pass if no dialog had come up.
    EXPECT_EQ(HeadlessPendingModalScripts(), 0u);
    // Items count from 1 and colours from 0, so item 5 stores colour 4.
    p.SetColorFromMenu(window_.window, 5, false, false);
    EXPECT_EQ(ElementAt(table_, rect)->attr.graphic.lineBackColor, 4);
    p.SetColorFromMenu(window_.window, 123, true, true);
    EXPECT_EQ(ElementAt(table_, rect)->attr.graphic.fillColor, 0) << "items past the colours change nothing";
    // The argument is opacity and the element stores its complement: 40 becomes 100 - 40 = 60.
    p.SetTransparency(40, true);
    EXPECT_EQ(ElementAt(table_, rect)->attr.graphic.transparency, 60);

    // The pop-up's slider shows opacity, and its label follows the thumb.
    IBNibRef nib = nullptr;
    ASSERT_EQ(CreateNibReference(CFSTR("transparency"), &nib), noErr);
    WindowRef popup = 0;
    ASSERT_EQ(CreateWindowFromNib(nib, CFSTR("transparency"), &popup), noErr);
    DisposeNibReference(nib);
    // The pop-up uses the same signature as the palette's own transparency control, so the lookup
    // must be made in the pop-up window.
    const ControlID sliderID{kTranControlSignature, 1}, labelID{kTranControlSignature, 2};
    ControlRef slider = 0, label = 0;
    GetControlByID(popup, &sliderID, &slider);
    GetControlByID(popup, &labelID, &label);
    ASSERT_TRUE(slider && label);
    SetControl32BitValue(slider, 75);
    // Setting the value from code does not run the slider's action, so the feedback is called by
    // hand. At 75 the label reads 100 - 75, which is 25%.
    drawSliderFeedback(slider);
    CFStringRef text = nullptr;
    GetControlData(label, 0, kControlStaticTextCFStringTag, sizeof text, &text, nullptr);
    char buffer[16] = {};
    CFStringGetCString(text, buffer, sizeof buffer, kCFStringEncodingUTF8);
    // The control hands out a string that the caller owns, so it is released here.
    CFRelease(text);
    EXPECT_STREQ(buffer, "25%");
    Rect s{}, l{};
    GetControlBounds(slider, &s);
    GetControlBounds(label, &l);
    // The thumb's centre travels the slider's width less 5 pixels at each end, and the label is
    // centred on it. For a slider from 20 to 130 and a label 30 wide: 75 - 15 + 20 + 5 = 85, so
    // the label spans 85 to 115 around the thumb at 100.
    EXPECT_EQ(l.left, int16_t(0.75 * (s.right - s.left - 10)) - (l.right - l.left) / 2 + s.left + 5);
    DisposeWindow(popup);
}

// Draws the control for several pen widths and counts black pixels down its middle column and
// along its middle row.
TEST_F(PaletteWindow, TheLineWidthControlDrawsThePenAsItIs)
{
    const int16_t rect = MakeNewElement(window_.window, table_, kDrawingTypeRect, ProcedureID(RectClass));
    ElementAt(table_, rect)->flags |= kElemFlagSelected;
    const ControlID id{kWidthControlSignature, 1};
    ControlRef width = 0;
    GetControlByID(ToolPaletteWindow(), &id, &width);
    ASSERT_TRUE(width);
    Rect b{};
    GetControlBounds(width, &b);
    b.bottom = int16_t(b.bottom - 1);
    b.right = int16_t(b.right - 1);
    struct Case {
        int16_t pen;
        int16_t rows;     // rows of the middle column that are black (a thick line fills its rows)
        bool patterned;   // a one-pixel line in a grey pattern: some pixels of its row black, some white
    };
    // At 256 to the point, 768 fills three rows, 100 and 200 are thinner than a pixel and come out
    // as a pattern, and 10 leaves nothing black. The row count is not checked for patterned cases.
    for (const Case& c : {Case{100, 0, true}, Case{10, 0, false}, Case{200, 0, true}, Case{768, 3, false}}) {
        ElementAt(table_, rect)->attr.graphic.penWidth = c.pen;
        // The width was written straight into the element, so the palette must take up the
        // selection again before it draws.
        UpdatePaletteFor(window_.window);
        SetPortWindowPort(ToolPaletteWindow());
        CToolPalette::DrawLineWidthControl(width, 0);
        // A pixel that cannot be read counts as not black. Red alone is enough to tell black from
        // the greys and white expected here.
        auto black = [&](int16_t h, int16_t v) {
            RGBColor px{};
            return HeadlessReadPixel(ToolPaletteWindow(), h, v, &px) && px.red < 0x1000;
        };
        const int16_t mid = int16_t((b.left + b.right) / 2);
        int16_t rows = 0;
        for (int16_t v = int16_t(b.top + 1); v < b.bottom - 1; ++v)
            rows = int16_t(rows + (black(mid, v) ? 1 : 0));
        const int16_t y = int16_t(b.top + (b.bottom - b.top - 1) / 2);
        int16_t dots = 0;
        // Leaves out 4 pixels at each end, so a solid line would give exactly the width less 8; a
        // patterned one must stay below that.
        for (int16_t h = int16_t(b.left + 4); h < b.right - 4; ++h)
            dots = int16_t(dots + (black(h, y) ? 1 : 0));
        if (c.patterned) {
            EXPECT_GT(dots, 0) << c.pen;
            EXPECT_LT(dots, b.right - b.left - 8) << c.pen;
        } else {
            EXPECT_EQ(rows, c.rows) << c.pen;
            if (c.rows == 0) {
                EXPECT_EQ(dots, 0) << c.pen;
            }
        }
    }
}

}  // namespace

// Moves the mouse over the middle of each part and compares the help tag shown with the tool tip
// strings and the part's rectangle.
TEST_F(PaletteWindow, AttributeControlsShowTheHelpOfThePartUnderTheMouse)
{
    OpenToolPalette();
    WindowRef palette = ToolPaletteWindow();
    auto control = [&](uint32_t signature, int32_t n) {
        const ControlID id{signature, n};
        ControlRef c = 0;
        GetControlByID(palette, &id, &c);
        return c;
    };
    // Help tags report their hot rectangle in screen coordinates, so the two corners of a local
    // rectangle are converted before comparing.
    auto global = [&](Rect r) {
        Point a{r.top, r.left}, b{r.bottom, r.right};
        WindowLocalToGlobal(palette, &a);
        WindowLocalToGlobal(palette, &b);
        return Rect{a.v, a.h, b.v, b.h};
    };
    Rect fills{}, lines{}, width{}, tran{};
    GetControlBounds(control(kColorControlSignature, 1), &fills);
    GetControlBounds(control(kColorControlSignature, 2), &lines);
    GetControlBounds(control(kWidthControlSignature, 1), &width);
    GetControlBounds(control(kTranControlSignature, 1), &tran);
    Rect outer{}, inner{}, back{};
    struct Case {
        const char* what;
        Rect hot;      // window-local; empty: no tag
        Str255 text;   // string of the tool tips
        int16_t index;
    };
    std::vector<Case> cases;
    CalcFillPatternRects(&fills, &outer, &inner, 1);
    cases.push_back({"fill pattern", outer, {}, 78});
    CalcFillForeColorRects(&fills, &outer, &inner, 1);
    cases.push_back({"fill colour", outer, {}, 80});
    // Fills back and not outer, because outer must still hold the foreground square from the call
    // before: its right edge is where the visible strip begins.
    CalcFillBackColorRects(&fills, &back, &inner, 1);
    // The background square's visible strip right of the foreground square.
    cases.push_back({"fill background", Rect{back.top, outer.right, back.bottom, back.right}, {}, 83});
    CalcFillPatternRects(&lines, &outer, &inner, 2);
    cases.push_back({"line pattern", outer, {}, 79});
    CalcFillForeColorRects(&lines, &outer, &inner, 2);
    cases.push_back({"line colour", outer, {}, 81});
    cases.push_back({"line width", width, {}, 82});
    cases.push_back({"transparency", tran, {}, 92});
    // Index 0 marks the case where no tag may appear.
    cases.push_back({"the fills control above its parts", Rect{}, {}, 0});

    ASSERT_EQ(HMSetTagDelay(0), noErr);
    for (Case& c : cases) {
        // Takes down the tag of the case before, which could otherwise pass for this one's and
        // would spoil the last case, where none is expected.
        HMHideTag();
        Point where{};
        if (c.index) {
            where = Point{int16_t((c.hot.top + c.hot.bottom) / 2), int16_t((c.hot.left + c.hot.right) / 2)};
            GetIndString(c.text, 8011, c.index);
            // These are Pascal strings with the length in the first byte, and a missing string
            // comes back with length 0.
            ASSERT_GT(c.text[0], 0) << c.what << ": the string is there";
        } else {
            // A point of the fills control that lies in none of its parts.
            for (int16_t v = fills.top; v < fills.bottom && !where.v; ++v)
                for (int16_t h = fills.left; h < fills.right && !where.v; ++h) {
                    const Point p{v, h};
                    // Each check gets its own copy of the rectangle, so that none can alter what
                    // the next one sees.
                    Rect r1 = fills, r2 = fills, r3 = fills;
                    if (!PointInPatPart(p, &r1) && !PointInBackPart(p, &r2) && !PointInForePart(p, &r3))
                        where = p;
                }
            // A v of 0 means that no point has been found yet; the first point found makes it
            // nonzero and ends both loops.
            ASSERT_NE(where.v, 0) << "the control has room outside its parts";
        }
        WindowLocalToGlobal(palette, &where);
        DisplayInputRec move{};
        move.kind = DisplayInputKind::MouseMoved;
        move.where = where;
        HeadlessPostInput(move);
        test_support::DataDocumentFixture::Pump();
        // Gives timers a moment to fire before the tag is looked for, also in the case where none
        // may come.
        RunCurrentEventLoop(0.05);
        HMShownTagRec shown;
        if (!c.index) {
            EXPECT_FALSE(HMGetShownTag(&shown)) << c.what;
            continue;
        }
        ASSERT_TRUE(HMGetShownTag(&shown)) << c.what;
        // The texts are Mac Roman: compared up to their colon, which comes before any non-ASCII character.
        const std::string want(reinterpret_cast<const char*>(c.text + 1), c.text[0]);
        // Without a colon, find gives npos and substr takes the whole text, so such strings are
        // compared in full.
        EXPECT_EQ(shown.text.substr(0, want.find(':')), want.substr(0, want.find(':'))) << c.what;
        const Rect hot = global(c.hot);
        // For the background square the case holds only the visible strip, which need not be the
        // tag's whole rectangle, so it is enough that the mouse lies inside that.
        if (c.index != 83)
            EXPECT_TRUE(EqualRect(&shown.hotRect, &hot)) << c.what;
        else
            EXPECT_TRUE(PtInRect(where, &shown.hotRect)) << c.what;
    }
    HMHideTag();
    // The delay is shared by all help tags, so the default is put back for later tests.
    HMSetTagDelay(kHMDefaultTagDelay);

    // Only a request for content is answered.
    HMHelpContentRec content{};
    HMContentProvidedType provided = kHMContentProvided;
    EXPECT_EQ(CToolPalette::GetHelpContentForUserControls(control(kWidthControlSignature, 1), Point{0, 0},
                                                          kHMDisposeContent, &provided, &content),
              noErr);
    // The record started out zeroed, so a type of 0 shows that nothing was filled in.
    EXPECT_EQ(content.content[0].contentType, 0u);
}
