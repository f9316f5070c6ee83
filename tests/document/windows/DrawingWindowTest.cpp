// DrawingWindowTest.cpp - a drawing page shown in a document window on the headless display: rulers, grid
// snapping, ruler and object guides, the status fields, interrupted updates, clicks and keys, pages read
// lazily, and reference pictures of a page at 50, 100 and 200 %.
#include "document/windows/DrawingWindow.h"

#include "document/notebook/DocumentState.h"
#include "document/notebook/ShowSheets.h"
#include "document/notebook/Undo.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/DrawingPages.h"
#include "document/windows/MenuCommands.h"
#include "document/windows/ObjectGuides.h"
#include "document/windows/Rulers.h"
#include "document/windows/StatusBox.h"
#include "drawing/editor/AttributeChanges.h"
#include "drawing/editor/DrawClipboard.h"
#include "drawing/dialogs/RulersDialog.h"
#include "drawing/editor/Selection.h"
#include "drawing/editor/ToolPalette.h"
#include "drawing/editor/Tracking.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/editor/WindowDrags.h"
#include "drawing/editor/WindowUpdate.h"
#include "drawing/elements/ShapeClasses.h"
#include "framework/ClassMessages.h"
#include "framework/WindowScaling.h"
#include "shell/EditCommands.h"
#include "text/FontPanel.h"
#include "tests/support/DataDocumentFixture.h"
#include "tests/support/ElementDump.h"
#include "tests/support/ShapeElements.h"
#include "tests/support/PrefsFixture.h"
#include "tests/support/render/ElementRender.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/controls/Controls.h"
#include "toolbox/display/headless/HeadlessModalScript.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/resources/ShareFolder.h"
#include "toolbox/windows/Toolbars.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace {

using test_support::DataDocumentFixture;
constexpr int32_t kPt = 256;

// The preferences' default grid: rulers shown, inches, a quarter inch both ways.
test_support::PrefsFixture& WithRulers(test_support::PrefsFixture& prefs, uint8_t flags = kRulersShown)
{
    GetDefaultGridSize(&(**prefs.prefs).drawingGrid, false);
    DrawingGridRec& grid = (**prefs.prefs).drawingGrid;
    grid.unit = kRulerInch;
    grid.gridFlags = flags;
    grid.hSpacing = grid.vSpacing = 4608;
    grid.hSpacingReal = grid.vSpacingReal = 4608.0;
    (**prefs.prefs).pagesDown = (**prefs.prefs).pagesAcross = 1;
    return prefs;
}

std::string FieldText(DocWindow window, int16_t id)
{
    ControlRef control = 0;
    const ControlID cid = {kStatusControlSignature, id};
    if (GetControlByID(window, &cid, &control) != noErr || !control)
        return "<none>";
    CFStringRef text = nullptr;
    GetControlData(control, 0, kControlStaticTextCFStringTag, sizeof text, &text, nullptr);
    char buffer[300] = {};
    if (text) {
        CFStringGetCString(text, buffer, sizeof buffer, kCFStringEncodingUTF8);
        CFRelease(text);
    }
    return buffer;
}

bool FieldVisible(DocWindow window, int16_t id)
{
    ControlRef control = 0;
    const ControlID cid = {kStatusControlSignature, id};
    return GetControlByID(window, &cid, &control) == noErr && control && IsControlVisible(control);
}

// A document window showing a new drawing page at 100 %, rulers shown, 360 x 260 pixels.
struct PageWindow : ::testing::Test {
    int16_t resources = OpenApplicationResFile();
    test_support::PrefsFixture prefsHolder;
    test_support::PrefsFixture& prefs = WithRulers(prefsHolder);
    DataDocumentFixture doc;
    int16_t page = -1;

    void SetUp() override
    {
        ASSERT_GT(resources, 0);
        SizeWindow(doc.window, 360, 260, true);
        ASSERT_EQ(MakeNewDrawingWindow(doc.Notebook(), 0, kPageKindDrawing), 1);
        page = NotebookHeader(doc.Notebook())->lastDrawingMade.id;
        ASSERT_EQ(DisplaySheet(doc.window, page, -1), 1);
        ASSERT_TRUE(IsDrawWindow(doc.window));
        ScaleWindow(doc.window, 0x00010001);
        DataDocumentFixture::Pump();
    }
    void TearDown() override { CloseResFile(resources); }

    WStateRec& State() const { return **GetWindowState(doc.window); }
    ElementTableHandle Table() const { return ElementTableHandle(State().classData); }
    Rect Area() const { return State().activeRect; }

    // A shape of cls from (top, left) to (bottom, right) in points, made as a drag makes it; its index.
    int16_t AddShape(ClassProc cls, int32_t top, int32_t left, int32_t bottom, int32_t right)
    {
        const int16_t i = test_support::MakeShape(doc.window, cls, top, left, bottom, right);
        EXPECT_GE(i, 0);
        return i;
    }
    render_support::Picture Draw()
    {
        Rect all{};
        GetWindowPortBounds(doc.window, &all);
        InvalWindowRect(doc.window, &all);
        UpdateWindow(doc.window, 0);
        return render_support::ReadPort(doc.window);
    }
    // A press at the first point, the mouse held through the others (each held a few polls) and released at
    // the last, handled as the event loop hands a press to the page; the page is drawn before.
    void Press(const std::vector<Point>& points, EventModifiers modifiers = 0)
    {
        std::vector<Point> held;
        for (const Point& p : points)
            held.insert(held.end(), held.empty() ? 1 : 4, p);
        UpdateWindow(doc.window, 0);
        HeadlessResetInput();
        FlushEvents(everyEvent, 0);
        HeadlessPostDrag(doc.window, held.data(), held.size(), modifiers);
        const EventTypeSpec pressKind{kEventClassMouse, kEventMouseDown};
        EventRef press = nullptr;
        ASSERT_EQ(ReceiveNextEvent(1, &pressKind, kEventDurationNoWait, true, &press), noErr);
        ReleaseEvent(press);
        EventRecord event{};
        event.what = mouseDown;
        event.where = points.front();
        WindowLocalToGlobal(doc.window, &event.where);
        event.modifiers = modifiers;
        event.when = TickCount();
        ClickProc(doc.window, &event);
        DataDocumentFixture::Pump();
    }
    // A second document's window 40 pixels right of this one, showing a new drawing page at 100 % (page)
    // or its data sheet; this document stays the current one and its window in front.
    DocWindow OtherDocumentBeside(bool page)
    {
        WindowCreationRec rec{};
        rec.kind = kWindowKindData;
        rec.title[0] = 5;
        std::memcpy(rec.title + 1, "Other", 5);
        EXPECT_EQ(DataWindClass(kMsgNew, kDocumentVersion, &rec), 1);
        const DocWindow other = rec.window;
        SizeWindow(other, 360, 260, true);
        Rect bounds{};
        GetWindowBounds(doc.window, kWindowStructureRgn, &bounds);
        MoveWindow(other, int16_t(bounds.right + 40), bounds.top, false);
        if (page) {
            Handle book = GetNoteBookForQVWindow(other);
            EXPECT_EQ(MakeNewDrawingWindow(book, 0, kPageKindDrawing), 1);
            EXPECT_EQ(DisplaySheet(other, NotebookHeader(book)->lastDrawingMade.id, -1), 1);
            ScaleWindow(other, 0x00010001);
            (**GetWindowState(other)).originV = (**GetWindowState(other)).originH = 0;
        }
        SwitchToDoc(GetDocumentIndexForQVDocWindow(doc.window));
        SelectWindow(doc.window);
        DataDocumentFixture::Pump();
        return other;
    }
    // The local point of a place on the page, in points.
    Point At(int32_t v, int32_t h) const
    {
        Point p{};
        LargeToLocal(doc.window, v * kPt, h * kPt, &p);
        return p;
    }
    // A place (points) on another window's page, as a point of this window.
    Point OnWindow(DocWindow other, int32_t v, int32_t h) const
    {
        Point p{};
        LargeToLocal(other, v * kPt, h * kPt, &p);
        WindowLocalToGlobal(other, &p);
        WindowGlobalToLocal(doc.window, &p);
        return p;
    }
    bool Selected(int16_t i) const { return ElementAt(Table(), i)->flags & kElemFlagSelected; }
    void MoveMouse(Point local)
    {
        DisplayInputRec input{};
        input.kind = DisplayInputKind::MouseMoved;
        input.window = doc.window;
        input.where = local;
        WindowLocalToGlobal(doc.window, &input.where);
        HeadlessPostInput(input);
        DataDocumentFixture::Pump();
    }
    // The origin moved so that local point p shows the large point (v, h).
    void ScrollSoThat(Point p, int32_t v, int32_t h)
    {
        LargePointRec at{};
        LocalToLarge(doc.window, p, &at);
        State().originV += v - at.v;
        State().originH += h - at.h;
    }
    uint32_t Pixel(const render_support::Picture& picture, int16_t h, int16_t v) const { return picture.RGB(h, v); }
};

TEST_F(PageWindow, ShowingThePageLaysOutItsRulersAndStatusStripAndLeavingHidesTheStrip)
{
    // The status strip lies below the window's toolbar.
    const int16_t strip = int16_t(36 + GetWindowToolbarHeight(doc.window));
    EXPECT_EQ(State().topInset, strip);
    EXPECT_EQ(State().labelHeight, kRulerThickness);
    EXPECT_EQ(State().labelWidth, kRulerThickness);
    EXPECT_EQ(Area().top, strip + kRulerThickness);
    EXPECT_EQ(Area().left, kRulerThickness);
    EXPECT_EQ(FieldText(doc.window, 2), "Inches");
    EXPECT_EQ(FieldText(doc.window, 6), "100%");
    EXPECT_EQ(FieldText(doc.window, 1), " ") << "nothing selected: a single blank";
    for (int16_t id = 1; id <= 6; ++id)
        EXPECT_TRUE(FieldVisible(doc.window, id)) << id;

    ASSERT_EQ(DisplaySheet(doc.window, doc.Sheet().id, 1), 1);
    EXPECT_TRUE(IsDataWindow(doc.window));
    for (int16_t id = 1; id <= 6; ++id)
        EXPECT_FALSE(FieldVisible(doc.window, id)) << "the data view has its edit strip there";
}

TEST_F(PageWindow, HidingTheRulersGivesTheirRoomToThePage)
{
    SetRuler(doc.window, 0, 1);
    EXPECT_EQ(State().labelHeight, 0);
    EXPECT_EQ(Area().top, 36 + GetWindowToolbarHeight(doc.window));
    EXPECT_EQ(Area().left, 0);
    SetRuler(doc.window, 1, 1);
    EXPECT_EQ(Area().left, kRulerThickness);
}

TEST(RulerUnits, ALengthInAUnitIsItsSizeIn256thsOfAPoint)
{
    struct Case { int16_t unit; double length, micro; };
    for (const Case& c : {Case{1, 1, 18432}, Case{2, 2.54, 18432.78}, Case{3, 12, 3072}, Case{4, 1, 3072},
                          Case{5, 1, 3273.5}, Case{0, 1, 0}, Case{6, 1, 0}})
        EXPECT_NEAR(UnitsToMicroPoints(c.unit, &c.length), c.micro, 1e-9) << c.unit;
}

// The Rulers command: a new unit resets both spacings to the unit's own value, the check boxes set their
// flags, and OK stores the record in the page, whose status box then shows the unit.
TEST_F(PageWindow, TheRulersCommandStoresTheDialogsUnitSpacingsAndFlags)
{
    HeadlessResetInput();
    HeadlessScriptModal(HeadlessModal().ChoosePopupItem(4, 2).ClickItem(13).ClickItem(17).Return());
    ASSERT_EQ(RulerDo(FOUR_CHAR_CODE("RNGS")), 1);
    const std::vector<HeadlessModalOpening> opened = HeadlessModalLog();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].title, "Rulers and Grids");
    RulerRec ruler{};
    ASSERT_TRUE(WindowRuler(doc.window, &ruler));
    EXPECT_EQ(+ruler.units, kRulerCentimetre);
    EXPECT_EQ(+ruler.flags, kRulersShown | kVerticalGridLines | kSnapVertical);
    EXPECT_DOUBLE_EQ(ruler.hSpacing, 3628.5) << "half a centimetre, whatever it held";
    EXPECT_DOUBLE_EQ(ruler.vSpacing, 3628.5);
    EXPECT_EQ(+ruler.spacing.h, 3628);
    EXPECT_EQ(+ruler.spacing.v, 3628);
    EXPECT_EQ(State().labelHeight, kRulerThickness) << "the rulers still show";

    // A typed spacing in the record's unit: 0.3 cm.
    HeadlessScriptModal(HeadlessModal().Type("0.3").Return());
    ASSERT_EQ(RulerDo(FOUR_CHAR_CODE("RNGS")), 1);
    ASSERT_TRUE(WindowRuler(doc.window, &ruler));
    EXPECT_NEAR(ruler.hSpacing, 2177.1, 1e-9);
    EXPECT_EQ(+ruler.spacing.h, 2177);
    EXPECT_DOUBLE_EQ(ruler.vSpacing, 3628.5) << "the other spacing as it was";

    // Clearing the rulers' box hides them.
    HeadlessScriptModal(HeadlessModal().ClickItem(5).Return());
    ASSERT_EQ(RulerDo(FOUR_CHAR_CODE("RNGS")), 1);
    EXPECT_EQ(State().labelHeight, 0);
}

// A spacing past its unit's range keeps the dialog open with the range alert and the counter at its
// maximum; Cancel then leaves the page's record as it was.
TEST_F(PageWindow, AnOutOfRangeSpacingKeepsTheRulersDialogOpenAndCancelChangesNothing)
{
    RulerRec before{};
    WindowRuler(doc.window, &before);
    HeadlessResetInput();
    HeadlessScriptModal(HeadlessModal().ChoosePopupItem(4, 3).Type("200").Return().Escape());
    HeadlessScriptModal(HeadlessModal().Answer(1));   // the range alert
    EXPECT_EQ(RulerDo(FOUR_CHAR_CODE("RNGS")), 0);
    const std::vector<HeadlessModalOpening> opened = HeadlessModalLog();
    ASSERT_EQ(opened.size(), 3u) << "the dialog, the alert, the dialog again";
    EXPECT_EQ(opened[1].kind, DisplayModalKind::Alert);
    EXPECT_EQ(opened[2].title, "Rulers and Grids");
    RulerRec after{};
    WindowRuler(doc.window, &after);
    EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);
}

TEST_F(PageWindow, SnappingRoundsToTheNearestStepWithHalvesAwayFromZero)
{
    RulerRec ruler;
    ASSERT_TRUE(WindowRuler(doc.window, &ruler));
    ruler.spacing = {256, 256};
    ruler.hSpacing = ruler.vSpacing = 256.0;
    struct Case { int32_t in, out; };
    ruler.flags = kSnapHorizontal | kSnapVertical;
    SetWindowRuler(doc.window, ruler);
    for (Case c : {Case{-100, 0}, Case{-128, -256}, Case{128, 256}, Case{127, 0}, Case{1000, 1024}}) {
        LargePointRec p = {c.in, c.in};
        LargeToGrid(doc.window, &p);
        EXPECT_EQ(p.h, c.out) << c.in;
        EXPECT_EQ(p.v, c.out) << c.in;
    }
    ruler.flags = kSnapHorizontal;
    SetWindowRuler(doc.window, ruler);
    LargePointRec p = {-128, -128};
    LargeToGrid(doc.window, &p);
    EXPECT_EQ(p.h, -256);
    EXPECT_EQ(p.v, -128) << "no vertical snapping asked for";
    ruler.flags = 0;
    SetWindowRuler(doc.window, ruler);
    p = {333, 333};
    LargeToGrid(doc.window, &p);
    EXPECT_EQ(p.h, 333);
    EXPECT_EQ(p.v, 333);
}

TEST(RulerUnits, LengthsConvertByTheUnitsDivisor)
{
    EXPECT_DOUBLE_EQ(LCSToRuler(18432, kRulerInch), 1.0);
    EXPECT_DOUBLE_EQ(LCSToRuler(7257, kRulerCentimetre), 1.0);
    EXPECT_DOUBLE_EQ(LCSToRuler(256, kRulerPoint), 1.0);
    EXPECT_DOUBLE_EQ(LCSToRuler(3072, kRulerPica), 1.0);
    EXPECT_DOUBLE_EQ(LCSToRuler(6547, kRulerCicero), 2.0);
    EXPECT_EQ(RulerToLCS(1.5, kRulerInch), 27648);
    EXPECT_EQ(RulerToLCS(-0.9, kRulerPoint), -230) << "truncated toward zero";
}

TEST_F(PageWindow, TheLocationIsThePositionOnThePageUnderTheMouseInTheRulerUnits)
{
    RulerRec ruler;
    WindowRuler(doc.window, &ruler);
    const Point mouse = {int16_t(Area().top + 40), int16_t(Area().left + 60)};
    MoveMouse(mouse);
    struct Case {
        uint8_t units;
        int32_t v, h;
        const char* text;
    };
    const int32_t pageWidth = State().pageWidth;
    for (Case c : {Case{kRulerPoint, 30 * kPt, pageWidth + 88 * kPt, "X:88 Y:30"},   // the second page across
                   Case{kRulerCentimetre, 5 * 7257, 3 * 7257, "X:3 Y:5"},
                   Case{kRulerInch, 9216, 27648, "X:1.50 Y:0.50"}}) {
        ruler.units = c.units;
        SetWindowRuler(doc.window, ruler);
        ScrollSoThat(mouse, c.v, c.h);
        UpdateStatusBox(doc.window, kStatusLocation);
        EXPECT_EQ(FieldText(doc.window, 4), c.text);
    }
}

TEST_F(PageWindow, TheSizeFieldShowsTheSelectionTheTrackedSizeOrTheOffset)
{
    RulerRec ruler;
    WindowRuler(doc.window, &ruler);
    ruler.units = kRulerCentimetre;
    SetWindowRuler(doc.window, ruler);
    const int16_t rect = AddShape(RectClass, 10, 10, 46, 82);   // 1 by 0.5 inch: 2.54 by 1.27 cm
    OtherInfoRec& info = *reinterpret_cast<OtherInfoRec*>(*State().otherInfo);
    info.oneSelected = 1;
    info.selElement = rect;
    UpdateStatusBox(doc.window, kStatusSize);
    EXPECT_EQ(FieldText(doc.window, 3), "2.54 X 1.27");
    UpdateStatusBox(doc.window, kStatusObject);
    EXPECT_EQ(FieldText(doc.window, 1), "Rectangle");

    TrackerRec t{};
    t.currentRect = {0, 0, 7257, 2 * 7257};
    t.startPoint = {0, 0};
    t.current = {-7257, 7257};
    CurrentTracker = &t;
    UpdateStatusBox(doc.window, kStatusSize | kStatusTracked);
    EXPECT_EQ(FieldText(doc.window, 3), "2.00 X 1.00");
    UpdateStatusBox(doc.window, kStatusSize | kStatusOffset);
    EXPECT_EQ(FieldText(doc.window, 3), "\u2206X1.00 \u2206Y-1.00");
    CurrentTracker = nullptr;

    // Codes naming no field change nothing; a message of length 255 is not written.
    UpdateStatusBox(doc.window, 3);
    UpdateStatusBox(doc.window, 10);
    EXPECT_EQ(FieldText(doc.window, 3), "\u2206X1.00 \u2206Y-1.00");
    unsigned char overlong[256] = {255};
    DrawMessageText(overlong, nullptr, 0);
    EXPECT_EQ(FieldText(doc.window, 1), "Rectangle");

    info.oneSelected = 0;
    info.severalSelected = 1;
    UpdateStatusBox(doc.window, kStatusObject);
    EXPECT_EQ(FieldText(doc.window, 1), "Several objects");
}

// The page reports its default text attributes; a text change with nothing selected becomes the
// attributes of new text, marks the document changed and leaves nothing to undo.
TEST_F(PageWindow, ThePageReportsItsDefaultTextAttributesAndATextChangeWithNothingSelectedIsForNewText)
{
    OtherInfoRec& info = *reinterpret_cast<OtherInfoRec*>(*State().otherInfo);
    info.textDefaults.font = 21;
    info.textDefaults.size = 14;
    info.textDefaults.style = 1;   // bold
    ASSERT_TRUE(IsWindowActive(doc.window));
    ASSERT_EQ(DrawWindClass(kMsgCalcText, doc.window, nullptr), 1);
    FontSelectionQDStyle shown{};
    ASSERT_TRUE(QVFontPanelSelection(&shown)) << "the font panel is told";
    EXPECT_EQ(shown.fontFamily, 21);
    EXPECT_EQ(shown.size, 14);
    EXPECT_EQ(shown.fontStyle, 1);
    EXPECT_EQ(QVFontPanelReceiver(), GetWindowEventTarget(doc.window));
    AttribChangeRec change{};
    change.window = doc.window;
    ASSERT_EQ(DrawWindClass(kMsgGetAttributes, doc.window, &change), 1);
    EXPECT_EQ(change.text.font, 21);
    EXPECT_EQ(change.text.size, 14);
    change.text.size = 24;
    change.mask = kAttrIsText | kAttrTextSize;
    SetDirty(0);
    EXPECT_EQ(DrawWindClass(kMsgSetAttributes, doc.window, &change), 1);
    const OtherInfoRec& after = *reinterpret_cast<OtherInfoRec*>(*State().otherInfo);
    EXPECT_EQ(after.newText.size, 24);
    EXPECT_TRUE(CheckIfDirty());
    EXPECT_FALSE(State().undo) << "nothing to undo";
}

// A graphic change reaches the selected elements only, and Undo puts their attributes back; with nothing
// selected it is the attributes of new elements.
TEST_F(PageWindow, AGraphicChangeColoursTheSelectionWithUndoOrElseNewElements)
{
    const int16_t a = AddShape(RectClass, 20, 20, 60, 80);
    const int16_t b = AddShape(RectClass, 100, 30, 120, 50);
    const GraphicElement was = ElementAt(Table(), a)->attr.graphic;
    ElementAt(Table(), a)->flags |= kElemFlagSelected;
    AttribChangeRec change{};
    change.window = doc.window;
    change.mask = kAttrFillForeColor;
    change.graphic.fillColor = 7;
    ASSERT_EQ(DrawWindClass(kMsgSetGraphics, doc.window, &change), 1);
    EXPECT_EQ(ElementAt(Table(), a)->attr.graphic.fillColor, 7);
    EXPECT_EQ(ElementAt(Table(), b)->attr.graphic.fillColor, was.fillColor) << "not selected";
    DoUndo(doc.window);
    EXPECT_EQ(ElementAt(Table(), a)->attr.graphic.fillColor, was.fillColor);

    UnHiliteAll(doc.window, ElementTableHandle());
    CommitUndo(doc.window);
    change.graphic.fillColor = 9;
    ASSERT_EQ(DrawWindClass(kMsgSetGraphics, doc.window, &change), 1);
    EXPECT_EQ(reinterpret_cast<OtherInfoRec*>(*State().otherInfo)->newGraphic.fillColor, 9);
    EXPECT_EQ(ElementAt(Table(), a)->attr.graphic.fillColor, was.fillColor);
    EXPECT_FALSE(State().undo);
}

TEST_F(PageWindow, TheZoomFieldFollowsTheScale)
{
    ScaleWindow(doc.window, 3 << 16 | 2);
    EXPECT_EQ(FieldText(doc.window, 6), "150%");
    State().scale = -1;
    UpdateStatusBox(doc.window, kStatusZoom);
    EXPECT_EQ(FieldText(doc.window, 6), "Fit to Window");
}

// The red of a guide mark at a window pixel.
bool IsMark(uint32_t rgb) { return (rgb >> 16) > 0x90 && ((rgb >> 8) & 0xFF) < 0x40 && (rgb & 0xFF) < 0x40; }

TEST_F(PageWindow, RulerGuidesFollowTheMouseAndEraseOnlyTheMarkThatMoved)
{
    Draw();
    const Rect a = Area();
    const Point first = {int16_t(a.top + 50), int16_t(a.left + 80)};
    DrawRulerGuides(doc.window, &a, first, 0);
    render_support::Picture p = render_support::ReadPort(doc.window);
    EXPECT_TRUE(IsMark(Pixel(p, first.h, int16_t(a.top - 8)))) << "the top ruler's mark";
    EXPECT_TRUE(IsMark(Pixel(p, int16_t(a.left - 8), first.v))) << "the left ruler's mark";
    EXPECT_EQ(GuidePoint(doc.window, 0).h, first.h);

    const Point across = {first.v, int16_t(first.h + 20)};
    DrawRulerGuides(doc.window, &a, across, 0);
    p = render_support::ReadPort(doc.window);
    EXPECT_FALSE(IsMark(Pixel(p, first.h, int16_t(a.top - 8)))) << "the old top mark erased";
    EXPECT_TRUE(IsMark(Pixel(p, across.h, int16_t(a.top - 8))));
    EXPECT_TRUE(IsMark(Pixel(p, int16_t(a.left - 8), first.v))) << "the left mark stays";

    // Above the page area: a top mark only.
    const Point above = {int16_t(a.top - 30), across.h};
    DrawRulerGuides(doc.window, &a, above, 0);
    p = render_support::ReadPort(doc.window);
    EXPECT_FALSE(IsMark(Pixel(p, int16_t(a.left - 8), first.v)));
    EXPECT_TRUE(IsMark(Pixel(p, across.h, int16_t(a.top - 8))));

    ClearRulerGuides(doc.window, &a);
    EXPECT_EQ(GuidePoint(doc.window, 0).h, 0);
    p = render_support::ReadPort(doc.window);
    EXPECT_FALSE(IsMark(Pixel(p, across.h, int16_t(a.top - 8))));
    ClearRulerGuides(doc.window, &a);   // nothing shown: nothing to do
    EXPECT_EQ(GuidePoint(doc.window, 0).v, 0);
}

TEST_F(PageWindow, ObjectGuidesMarkCornersAndCentreAndLeaveTheRulerGuides)
{
    Draw();
    const Rect a = Area();
    const Point mouse = {int16_t(a.top + 10), int16_t(a.left + 10)};
    DrawRulerGuides(doc.window, &a, mouse, 0);
    const Rect box = {int16_t(a.top + 20), int16_t(a.left + 30), int16_t(a.top + 60), int16_t(a.left + 90)};
    LargeRectRec tracked{};
    RectToLargeRect(doc.window, &box, &tracked);
    DrawObjectGuides(doc.window, &tracked, &a, 0);
    const Point topLeft = GuidePoint(doc.window, 1), centre = GuidePoint(doc.window, 2),
                bottomRight = GuidePoint(doc.window, 3);
    EXPECT_EQ(topLeft.h, a.left + 30);
    EXPECT_EQ(centre.h, a.left + 60);
    EXPECT_EQ(centre.v, a.top + 40);
    EXPECT_EQ(bottomRight.v, a.top + 60);
    render_support::Picture p = render_support::ReadPort(doc.window);
    EXPECT_TRUE(IsMark(Pixel(p, centre.h, int16_t(a.top - 8))));

    // Growing it to the right moves the centre's and the corner's top marks only.
    tracked.right += 20 * kPt;
    DrawObjectGuides(doc.window, &tracked, &a, 0);
    EXPECT_EQ(GuidePoint(doc.window, 1).h, topLeft.h);
    EXPECT_GT(GuidePoint(doc.window, 3).h, bottomRight.h);
    EXPECT_EQ(GuidePoint(doc.window, 3).v, bottomRight.v);

    ClearObjectGuides(doc.window, &a);
    for (int16_t i = 1; i <= 3; ++i)
        EXPECT_EQ(GuidePoint(doc.window, i).h, 0) << i;
    EXPECT_EQ(GuidePoint(doc.window, 0).h, mouse.h) << "the ruler guide stays";
    p = render_support::ReadPort(doc.window);
    EXPECT_TRUE(IsMark(Pixel(p, mouse.h, int16_t(a.top - 8))));
}

TEST_F(PageWindow, AnInterruptedUpdateEndsTwoSecondsLaterOrWhenForced)
{
    UpdateWindow(doc.window, 0);
    auto pending = [&] {
        RgnHandle r = NewRgn();
        GetWindowRegion(doc.window, kWindowUpdateRgn, r);
        const bool empty = EmptyRgn(r);
        DisposeRgn(r);
        return !empty;
    };
    ASSERT_FALSE(pending());
    // An interruption 120 ticks back must not read as 0 (no interruption): early in a run the clock may
    // not have reached that far yet.
    Delay(240, nullptr);
    // Every reading of the headless clock moves it one tick: the reading in ClearUpdateInterrupted comes one
    // tick after the one here.
    const uint32_t now = TickCount();
    State().updateInterrupted = now - 119;   // 120 ticks before that reading
    ClearUpdateInterrupted(doc.window, 0);
    EXPECT_FALSE(pending());
    EXPECT_NE(State().updateInterrupted, 0u);
    State().updateInterrupted = TickCount() - 120;   // 121 ticks
    ClearUpdateInterrupted(doc.window, 0);
    EXPECT_TRUE(pending());
    EXPECT_EQ(State().updateInterrupted, 0u);

    UpdateWindow(doc.window, 0);
    State().updateInterrupted = TickCount();
    ClearUpdateInterrupted(doc.window, 1);
    EXPECT_TRUE(pending()) << "forced";
}

// The page breaks of a one-page page: a half-opaque blue line down the page's left edge and one along its
// top edge, nothing inside; shown paper bounds add a red frame from the page's corner.
TEST_F(PageWindow, PageBreaksLineThePagesTopAndLeftEdgesAndThePaperBoundsShowInRed)
{
    State().originV = State().originH = -20 * kPt;   // the page's corner 20 points into the page area
    Point corner{};
    LargeToLocal(doc.window, 0, 0, &corner);
    auto bluish = [](uint32_t rgb) { return int((rgb & 0xFF)) - int((rgb >> 16) & 0xFF); };
    auto reddish = [](uint32_t rgb) { return int((rgb >> 16) & 0xFF) - int(rgb & 0xFF); };
    render_support::Picture p = Draw();
    EXPECT_GE(bluish(Pixel(p, corner.h, int16_t(corner.v + 60))), 40) << "the left edge";
    // The top edge's line starts a unit up in Quartz: it lies on the row just above the page.
    EXPECT_GE(bluish(Pixel(p, int16_t(corner.h + 60), int16_t(corner.v - 1))), 40) << "the top edge";
    EXPECT_EQ(Pixel(p, int16_t(corner.h + 60), int16_t(corner.v + 60)), 0xFFFFFFu) << "inside the page";
    EXPECT_EQ(Pixel(p, int16_t(corner.h - 10), int16_t(corner.v + 60)), 0xFFFFFFu) << "left of the page";

    NotebookHeader(doc.Notebook())->options |= 0x40;
    p = Draw();
    EXPECT_GT(reddish(Pixel(p, corner.h, int16_t(corner.v + 60))), 0) << "the paper's left side";
    EXPECT_EQ(Pixel(p, int16_t(corner.h + 60), int16_t(corner.v + 60)), 0xFFFFFFu);
    NotebookHeader(doc.Notebook())->options &= ~0x40u;
}

// A key pressed while a page of 10,000 elements is drawn stops the drawing (the front elements are not
// drawn, the interruption is recorded); the next pass draws the rest. While printing, or in a window that
// is not active, the same drawing runs to its end.
TEST_F(PageWindow, AKeyDuringTheDrawingOfALargePageStopsItAndTheNextPassDrawsTheRest)
{
    const int16_t first = AddShape(RectClass, 10, 10, 30, 30);
    ElementAt(Table(), first)->attr.graphic.fillColor = 1;   // filled black
    ElementTableHandle table = Table();
    for (int k = 1; k < 10000; ++k) {
        const int16_t i = NewElement(doc.window, table);
        ASSERT_GE(i, 0);
        CopyElement(ElementAt(table, first), ElementAt(table, i));
        // The front-most one lies apart, so its pixels show whether it was drawn.
        const int32_t left = (k == 9999 ? 100 : 10 + k % 20) * kPt;
        ElementRec* e = ElementAt(table, i);
        e->bounds = e->defRect = LargeRectRec{10 * kPt, left, 30 * kPt, left + 20 * kPt};
    }
    State().originV = State().originH = 0;
    Point front{};
    LargeToLocal(doc.window, 20 * kPt, 110 * kPt, &front);
    const int16_t allowWas = gAllowInterrupt;
    gAllowInterrupt = 1;
    SelectWindow(doc.window);
    HeadlessResetInput();
    FlushEvents(everyEvent, 0);
    auto drawWithKey = [&] {
        Rect all{};
        GetWindowPortBounds(doc.window, &all);
        InvalWindowRect(doc.window, &all);
        State().updateInterrupted = 0;
        HeadlessPostKey(doc.window, 8, 'c', cmdKey);
        UpdateWindow(doc.window, 0);
        FlushEvents(everyEvent, 0);
        return render_support::ReadPort(doc.window);
    };
    render_support::Picture p = drawWithKey();
    EXPECT_NE(State().updateInterrupted, 0u);
    EXPECT_EQ(Pixel(p, front.h, front.v), 0xFFFFFFu) << "the front element is left for the next pass";
    EXPECT_EQ(LookForInterrupt, 0) << "only for the length of the update";
    ClearUpdateInterrupted(doc.window, 1);
    UpdateWindow(doc.window, 0);
    EXPECT_EQ(Pixel(render_support::ReadPort(doc.window), front.h, front.v), 0u) << "drawn on the next pass";

    IAmPrinting = 1;
    drawWithKey();
    IAmPrinting = 0;
    EXPECT_EQ(State().updateInterrupted, 0u) << "printing is never interrupted";
    gAllowInterrupt = 0;
    p = drawWithKey();
    EXPECT_EQ(State().updateInterrupted, 0u) << "an inactive window's drawing is never interrupted";
    gAllowInterrupt = allowWas;
}

TEST_F(PageWindow, ClicksSelectWhatLiesUnderThemAndTheRulerStripsTakeNone)
{
    const int16_t rect = AddShape(RectClass, 20, 20, 60, 80);
    Point inside{};
    LargeToLocal(doc.window, 40 * kPt, 50 * kPt, &inside);
    doc.Click(inside);
    EXPECT_TRUE(ElementAt(Table(), rect)->flags & kElemFlagSelected);

    const Point ruler = {int16_t(Area().top - 5), inside.h};
    doc.Click(ruler);
    EXPECT_TRUE(ElementAt(Table(), rect)->flags & kElemFlagSelected) << "a click in the top ruler changes nothing";

    Point empty{};
    LargeToLocal(doc.window, 150 * kPt, 200 * kPt, &empty);
    doc.Click(empty);
    EXPECT_FALSE(ElementAt(Table(), rect)->flags & kElemFlagSelected);
}

// Clicks with the arrow: a click selects one element, shift adds or takes one away (shift with control is
// no extension), a click on nothing deselects; a band dragged from empty space selects what lies wholly
// inside it.
TEST_F(PageWindow, ClicksSelectShiftTogglesAndARubberBandTakesWhatLiesWhollyInside)
{
    const int16_t a = AddShape(RectClass, 20, 20, 60, 80);
    const int16_t b = AddShape(OvalClass, 100, 30, 140, 90);
    const int16_t c = AddShape(RectClass, 30, 150, 200, 250);
    using Want = std::array<bool, 3>;
    auto selection = [&] { return Want{Selected(a), Selected(b), Selected(c)}; };
    struct Step {
        Point at;
        EventModifiers modifiers;
        Want want;
        const char* why;
    };
    const Step steps[] = {
        {At(40, 50), 0, {true, false, false}, "a click selects"},
        {At(120, 60), shiftKey, {true, true, false}, "shift adds"},
        {At(40, 50), shiftKey, {false, true, false}, "shift takes a selected one away"},
        {At(40, 50), shiftKey | controlKey, {true, false, false}, "shift-control is no extension"},
        {At(10, 120), 0, {false, false, false}, "a click on nothing deselects"},
    };
    for (const Step& step : steps) {
        Press({step.at}, step.modifiers);
        EXPECT_EQ(selection(), step.want) << step.why;
    }
    // From empty space round a and b; c lies partly outside.
    Press({At(10, 10), At(80, 60), At(150, 120)});
    EXPECT_EQ(selection(), (Want{true, true, false})) << "the band";
    EXPECT_TRUE((**WindowOtherInfo(doc.window)).severalSelected);
}

// A drag of the selection moves every selected unlocked element by exactly the mouse's move, as one undo
// step, and marks the document changed; released where it started it moves nothing.
TEST_F(PageWindow, ADragMovesTheSelectionByTheMouseAsOneUndoStep)
{
    const int16_t a = AddShape(RectClass, 20, 20, 60, 80);
    const int16_t b = AddShape(OvalClass, 100, 30, 140, 90);
    const int16_t locked = AddShape(RectClass, 150, 20, 170, 40);
    const int16_t c = AddShape(RectClass, 30, 150, 60, 200);
    for (int16_t i : {a, b, locked})
        ElementAt(Table(), i)->flags |= kElemFlagSelected;
    ElementAt(Table(), locked)->flags |= kElemFlagLocked;
    std::vector<LargeRectRec> before;
    for (int16_t i : {a, b, locked, c})
        before.push_back(ElementAt(Table(), i)->bounds);
    SetDirty(0);
    Press({At(40, 50), At(40, 86), At(40, 122)});   // 72 points right
    const int16_t order[] = {a, b, locked, c};
    for (size_t k = 0; k < 4; ++k) {
        const bool moves = order[k] == a || order[k] == b;
        LargeRectRec want = before[k];
        if (moves)
            OffsetLRect(&want, 72 * kPt, 0);
        EXPECT_EQ(ElementAt(Table(), order[k])->bounds.left, want.left) << "element " << k;
        EXPECT_EQ(ElementAt(Table(), order[k])->bounds.top, want.top) << "element " << k;
    }
    EXPECT_TRUE(CheckIfDirty());
    EXPECT_TRUE(Selected(a) && Selected(b)) << "the selection stays";
    EXPECT_FALSE(ElementAt(Table(), a)->flags & kElemFlagInDragImage);
    DoUndo(doc.window);
    EXPECT_EQ(ElementAt(Table(), a)->bounds.left, before[0].left) << "one undo step puts both back";
    EXPECT_EQ(ElementAt(Table(), b)->bounds.left, before[1].left);

    Press({At(40, 50), At(40, 90), At(40, 50)});
    EXPECT_EQ(ElementAt(Table(), a)->bounds.left, before[0].left) << "back where it started";
}

// A press on a handle of the selection resizes that element; the handles of a locked element and, with an
// attribute tool, every handle are no handles: the press drags instead.
TEST_F(PageWindow, AHandleResizesButNotALockedElementsNorWithAnAttributeTool)
{
    const int16_t a = AddShape(RectClass, 20, 20, 60, 80);
    ElementAt(Table(), a)->flags |= kElemFlagSelected;
    Press({At(60, 80), At(70, 90), At(80, 100)});
    LargeRectRec r = ElementAt(Table(), a)->defRect;
    EXPECT_EQ(r.top, 20 * kPt);
    EXPECT_EQ(r.left, 20 * kPt);
    EXPECT_EQ(r.bottom, 80 * kPt) << "the bottom-right handle followed the mouse";
    EXPECT_EQ(r.right, 100 * kPt);

    State().currentTool = kToolEyedropper;
    Press({At(80, 100), At(85, 105), At(90, 110)});
    r = ElementAt(Table(), a)->defRect;
    EXPECT_EQ(r.bottom - r.top, 60 * kPt) << "an attribute tool drags the element";
    EXPECT_EQ(r.top, 30 * kPt);
    State().currentTool = kToolArrow;

    ElementAt(Table(), a)->flags |= kElemFlagLocked;
    Press({At(90, 110), At(100, 120), At(110, 130)});
    r = ElementAt(Table(), a)->defRect;
    EXPECT_EQ(r.bottom, 90 * kPt) << "a locked element is neither resized nor moved";
    EXPECT_EQ(r.right, 110 * kPt);
}

// The selection dragged out of its page, over no window, onto a second document's page and released there
// is copied onto that page under the mouse, keeping its place beside the pointer; the page it came from
// keeps it where it was.
TEST_F(PageWindow, ASelectionDraggedOntoAnotherDocumentsPageIsCopiedThere)
{
    const int16_t a = AddShape(RectClass, 20, 20, 60, 80);
    const int16_t b = AddShape(OvalClass, 100, 30, 140, 90);
    for (int16_t i : {a, b})
        ElementAt(Table(), i)->flags |= kElemFlagSelected;
    const LargeRectRec aWas = ElementAt(Table(), a)->bounds, bWas = ElementAt(Table(), b)->bounds;

    const DocWindow other = OtherDocumentBeside(true);
    const int16_t otherDoc = GetDocumentIndexForQVDocWindow(other);
    Rect bounds{};
    GetWindowBounds(doc.window, kWindowStructureRgn, &bounds);

    auto onOther = [&](int32_t v, int32_t h) { return OnWindow(other, v, h); };
    const Point between = {At(40, 50).v, int16_t(bounds.right - bounds.left + 20)};
    Press({At(40, 50), At(40, 200), between, onOther(60, 60), onOther(90, 100), onOther(100, 120)});

    EXPECT_EQ(ElementAt(Table(), a)->bounds.left, aWas.left) << "the source keeps its elements";
    EXPECT_EQ(ElementAt(Table(), b)->bounds.top, bWas.top);
    EXPECT_EQ(CountTable(Table(), 0), 2);
    ElementTableHandle copied = WindowDrawingTable(other);
    ASSERT_TRUE(IsElementTable(copied));
    ASSERT_EQ(CountTable(copied, 0), 2) << "both copied onto the other page";
    LargeRectRec placed{};
    ASSERT_GE(TableLRect(other, copied, &placed, 0, nullptr), 0);
    // Released at (100, 120) with the press 20 points below and 30 right of the selection's corner.
    EXPECT_EQ(placed.top, 80 * kPt);
    EXPECT_EQ(placed.left, 90 * kPt);
    EXPECT_EQ(placed.bottom - placed.top, bWas.bottom - aWas.top);
    EXPECT_EQ(GetDocumentIndexForQVDocWindow(GetCurrentDocumentWindow()), otherDoc)
        << "the other document is the current one";
    DataWindClass(kMsgClose, other, nullptr);
}

// Another window counts for a drag only where it takes one (a drawing page, not a data sheet), unless every
// window is to count; the window's own area never counts. A drag released over no window ends there:
// nothing moves and nothing is copied.
TEST_F(PageWindow, OnlyADrawingPageTakesADragAndAReleaseOverNoWindowEndsIt)
{
    const int16_t a = AddShape(RectClass, 20, 20, 60, 80);
    ElementAt(Table(), a)->flags |= kElemFlagSelected;
    const LargeRectRec aWas = ElementAt(Table(), a)->bounds;
    const DocWindow sheet = OtherDocumentBeside(false);
    Point onSheet{20, 40};
    WindowLocalToGlobal(sheet, &onSheet);
    WindowGlobalToLocal(doc.window, &onSheet);
    Rect bounds{};
    GetWindowBounds(doc.window, kWindowStructureRgn, &bounds);
    const Point nowhere = {At(40, 50).v, int16_t(bounds.right - bounds.left + 20)};
    struct Case {
        Point at;
        int16_t everyWindow;
        int16_t counts;
        const char* why;
    };
    const Case cases[] = {
        {At(40, 50), 1, 0, "the window's own area, even with every window counting"},
        {onSheet, 0, 0, "a data sheet takes no elements"},
        {onSheet, 1, 1, "unless every window counts"},
        {nowhere, 0, 1, "no window: the drag may go on to another program"},
    };
    for (const Case& c : cases) {
        specialTrackerBreak = c.everyWindow;
        EXPECT_EQ(AreWeInAnotherWindow(doc.window, c.at), c.counts) << c.why;
    }
    specialTrackerBreak = 0;
    DataWindClass(kMsgClose, sheet, nullptr);

    const DocWindow page = OtherDocumentBeside(true);
    Point onPage{60, 60};
    WindowLocalToGlobal(page, &onPage);
    WindowGlobalToLocal(doc.window, &onPage);
    EXPECT_EQ(AreWeInAnotherWindow(doc.window, onPage), 1) << "another document's page";
    Press({At(40, 50), At(40, 200), onPage, nowhere, nowhere});
    EXPECT_EQ(ElementAt(Table(), a)->bounds.left, aWas.left) << "nothing moved";
    EXPECT_EQ(CountTable(WindowDrawingTable(page), 0), 0) << "nothing copied";
    DataWindClass(kMsgClose, page, nullptr);
}

// The mouse route over a page, with injected input: a band round two shapes, both dragged 72 points right
// with shift held while they move, the oval shift-clicked off, the rectangle dragged onto a second
// document's page. The element tables afterwards, field by field.
TEST_F(PageWindow, TheMouseRouteSelectsMovesDeselectsAndCopiesOntoAnotherPage)
{
    const int16_t rect = AddShape(RectClass, 40, 40, 100, 120);
    const int16_t oval = AddShape(OvalClass, 60, 160, 120, 240);
    const ElementRec rectWas = *ElementAt(Table(), rect), ovalWas = *ElementAt(Table(), oval);
    const DocWindow other = OtherDocumentBeside(true);

    Press({At(20, 20), At(80, 140), At(140, 260)});
    ASSERT_TRUE(Selected(rect) && Selected(oval)) << "the band";
    const uint32_t shift[] = {56};
    HeadlessHoldKeys(shift, 1);
    Press({At(70, 80), At(70, 116), At(70, 152)});
    HeadlessHoldKeys(nullptr, 0);
    Press({At(90, 272)}, shiftKey);
    ASSERT_FALSE(Selected(oval)) << "shift-clicked off";
    auto onOther = [&](int32_t v, int32_t h) { return OnWindow(other, v, h); };
    Press({At(70, 152), At(70, 300), onOther(50, 50), onOther(80, 90), onOther(100, 110)});

    // An oval's class moves its anchor point with it, a rectangle's keeps it at (0, 0).
    using test_support::ElementDifferences;
    using test_support::Moved;
    EXPECT_EQ(ElementDifferences(*ElementAt(Table(), rect), Moved(rectWas, 0, 72 * kPt, true)), "");
    EXPECT_EQ(ElementDifferences(*ElementAt(Table(), oval), Moved(ovalWas, 0, 72 * kPt, false, true)), "");
    ElementTableHandle copied = WindowDrawingTable(other);
    ASSERT_EQ(CountTable(copied, 0), 1) << "the rectangle copied";
    // Pressed 30 points below and 40 right of its corner, released at (100, 110) of the other page.
    const ElementRec& copy = *ElementAt(copied, (**copied).first);
    EXPECT_EQ(ElementDifferences(copy, Moved(rectWas, 30 * kPt, 30 * kPt, true)), "");
    // The first page as the route leaves it: the moved shapes, the rectangle's handles.
    SwitchToDoc(GetDocumentIndexForQVDocWindow(doc.window));
    const render_support::GoldenResult r =
        render_support::CompareWithGolden(Draw(), "tests/document/windows/golden/mouse-route.png");
    EXPECT_TRUE(r.matches) << r.message;
    DataWindClass(kMsgClose, other, nullptr);
}

// A press with the rectangle tool, a drag and a release make a rectangle through the editor, its corners on
// the grid; the palette goes back to the selection tool.
TEST_F(PageWindow, TheRectangleToolDragsOutARectangleOnTheGrid)
{
    RulerRec ruler;
    WindowRuler(doc.window, &ruler);
    ruler.flags |= kSnapHorizontal | kSnapVertical;
    ruler.spacing = {9 * kPt, 9 * kPt};
    ruler.hSpacing = ruler.vSpacing = 9.0 * kPt;
    SetWindowRuler(doc.window, ruler);
    State().currentTool = kDrawingTypeRect;
    Point from{}, to{};
    LargeToLocal(doc.window, 19 * kPt, 17 * kPt, &from);
    LargeToLocal(doc.window, 62 * kPt, 100 * kPt, &to);
    Press({from, Point{int16_t((from.v + to.v) / 2), int16_t((from.h + to.h) / 2)}, to});

    ElementTableHandle table = Table();
    ASSERT_GE((**table).first, 0) << "a rectangle was made";
    const ElementRec& e = *ElementAt(table, (**table).first);
    EXPECT_EQ(e.type, kDrawingTypeRect);
    EXPECT_EQ(e.defRect.top, 18 * kPt);
    EXPECT_EQ(e.defRect.left, 18 * kPt);
    EXPECT_EQ(e.defRect.bottom, 63 * kPt);
    EXPECT_EQ(e.defRect.right, 99 * kPt);
    EXPECT_EQ(State().currentTool, 0) << "back to the selection tool";
    EXPECT_TRUE(CheckIfDirty());
}

// Duplicate, through the Edit menu's command: the copy is the new selection, one grid step (a quarter
// inch) down and right; duplicating the copy puts the next as far again; a new selection starts again
// from one step. Clear, Duplicate and Copy are offered only with a selection.
TEST_F(PageWindow, DuplicateCopiesTheSelectionAGridStepAwayAndTheNextAsFarFromTheCopy)
{
    const int16_t a = AddShape(RectClass, 20, 20, 60, 80);
    const int16_t b = AddShape(RectClass, 100, 30, 120, 50);
    AddShape(RectClass, 150, 150, 170, 170);
    EXPECT_EQ(GenericMenuCheck(FOUR_CHAR_CODE("DUPL")), 0) << "nothing selected";
    EXPECT_EQ(GenericMenuCheck(FOUR_CHAR_CODE("clea")), 0);
    EXPECT_EQ(GenericMenuCheck(FOUR_CHAR_CODE("copy")), 0);
    ElementAt(Table(), a)->flags |= kElemFlagSelected;
    ElementAt(Table(), b)->flags |= kElemFlagSelected;
    EXPECT_EQ(GenericMenuCheck(FOUR_CHAR_CODE("DUPL")), 1);
    EXPECT_EQ(GenericMenuCheck(FOUR_CHAR_CODE("clea")), 1);
    EXPECT_EQ(GenericMenuCheck(FOUR_CHAR_CODE("copy")), 1);
    SetDirty(0);

    const LargeRectRec first = ElementAt(Table(), a)->bounds;
    auto selectedTops = [&] {
        std::vector<int32_t> tops;
        ForEachLinked(Table(), [&](int16_t i) {
            if (ElementAt(Table(), i)->flags & kElemFlagSelected)
                tops.push_back(ElementAt(Table(), i)->bounds.top);
            return true;
        });
        return tops;
    };
    constexpr int32_t kStep = 4608;
    GenericMenuDo(FOUR_CHAR_CODE("DUPL"));
    EXPECT_EQ(CountTable(Table(), 0), 5);
    EXPECT_EQ(selectedTops(), (std::vector<int32_t>{first.top + kStep, 100 * kPt + kStep})) << "the copies alone";
    EXPECT_TRUE(CheckIfDirty());
    GenericMenuDo(FOUR_CHAR_CODE("DUPL"));
    EXPECT_EQ(CountTable(Table(), 0), 7);
    EXPECT_EQ(selectedTops(), (std::vector<int32_t>{first.top + 2 * kStep, 100 * kPt + 2 * kStep}));

    UnHiliteAll(doc.window, ElementTableHandle());
    ElementAt(Table(), a)->flags |= kElemFlagSelected;
    GenericMenuDo(FOUR_CHAR_CODE("DUPL"));
    EXPECT_EQ(selectedTops(), std::vector<int32_t>{first.top + kStep}) << "a new selection, one step again";
    int16_t copy = -1;
    ForEachLinked(Table(), [&](int16_t i) {
        if (ElementAt(Table(), i)->flags & kElemFlagSelected)
            copy = i;
        return true;
    });
    ASSERT_GE(copy, 0);
    EXPECT_EQ(ElementAt(Table(), copy)->bounds.left, first.left + kStep);
    EXPECT_EQ(ElementAt(Table(), copy)->bounds.right - ElementAt(Table(), copy)->bounds.left, first.right - first.left);
}

// A copy that would lie wholly off the page comes back to 10 points inside its edge; one still meeting
// the page stays where the step put it.
TEST_F(PageWindow, ADuplicateWhollyOffThePageComesBackToItsEdge)
{
    const int32_t width = State().docWidth;
    const int32_t right = width / kPt;
    const int16_t off = AddShape(RectClass, 20, right - 12, 30, right - 4);   // past the pad after one step
    const int16_t meets = AddShape(RectClass, 40, right - 40, 50, right - 20);
    ElementAt(Table(), off)->flags |= kElemFlagSelected;
    ElementAt(Table(), meets)->flags |= kElemFlagSelected;
    const LargeRectRec meetsBefore = ElementAt(Table(), meets)->bounds;
    ASSERT_EQ(DupDraw(doc.window), 1);
    std::vector<LargeRectRec> copies;
    ForEachLinked(Table(), [&](int16_t i) {
        if (ElementAt(Table(), i)->flags & kElemFlagSelected)
            copies.push_back(ElementAt(Table(), i)->bounds);
        return true;
    });
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(copies[0].right, width - 2560) << "pulled back to the pad's right edge";
    EXPECT_EQ(copies[0].top, 20 * kPt + 4608);
    EXPECT_EQ(copies[1].left, meetsBefore.left + 4608) << "meets the pad: left where the step put it";
}

// Clear deletes the selection, marks the document changed, and Undo brings the elements back.
TEST_F(PageWindow, ClearDeletesTheSelectionAndUndoBringsItBack)
{
    const int16_t a = AddShape(RectClass, 20, 20, 60, 80);
    AddShape(RectClass, 100, 30, 120, 50);
    ElementAt(Table(), a)->flags |= kElemFlagSelected;
    SetDirty(0);
    GenericMenuDo(FOUR_CHAR_CODE("clea"));
    EXPECT_EQ(CountTable(Table(), 0), 1);
    EXPECT_TRUE(CheckIfDirty());
    EXPECT_EQ(GenericMenuCheck(FOUR_CHAR_CODE("clea")), 0) << "nothing left selected";
    DoUndo(doc.window);
    EXPECT_EQ(CountTable(Table(), 0), 2);
}

TEST_F(PageWindow, AnArrowKeyMovesTheSelectionOneStepAndMarksTheDocumentChanged)
{
    const int16_t rect = AddShape(RectClass, 20, 20, 60, 80);
    const LargeRectRec before = ElementAt(Table(), rect)->bounds;
    SetDirty(0);
    doc.Press(DataDocumentFixture::kRight);
    EXPECT_EQ(ElementAt(Table(), rect)->bounds.left, before.left) << "nothing selected: nothing moves";
    EXPECT_FALSE(CheckIfDirty()) << "nor is the document changed";

    ElementAt(Table(), rect)->flags |= kElemFlagSelected;
    doc.Press(DataDocumentFixture::kRight);
    EXPECT_EQ(ElementAt(Table(), rect)->bounds.left, before.left + kPt) << "one point, once";
    EXPECT_TRUE(CheckIfDirty());
    doc.Press(DataDocumentFixture::kDown, shiftKey);
    EXPECT_EQ(ElementAt(Table(), rect)->bounds.top, before.top + 4608) << "a grid step with shift";
    doc.Press(DataDocumentFixture::kUp);
    EXPECT_EQ(ElementAt(Table(), rect)->bounds.top, before.top + 4608 - kPt);

    constexpr uint32_t kEscape = 53;
    doc.Press(kEscape);
    EXPECT_FALSE(ElementAt(Table(), rect)->flags & kElemFlagSelected) << "Escape deselects";
}

TEST_F(PageWindow, APageReadLazilyGetsItsWindowStateWithItsPageCountsClamped)
{
    (**prefs.prefs).pagesDown = 0;
    (**prefs.prefs).pagesAcross = 15;
    DrawRec* rec = MakeNewEmptyDrawingWindow(doc.Notebook(), 0, kPageKindDrawing);
    ASSERT_TRUE(rec);
    EXPECT_EQ(MakeNewEmptyDrawingWindow(doc.Notebook(), 0, kPageKindBackground), nullptr);
    const int16_t lazy = rec->id;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(rec->name + 1), rec->name[0]), "Page 2");
    ASSERT_EQ(DisplaySheet(doc.window, lazy, -1), 1);
    EXPECT_EQ(State().drawingID, lazy);
    EXPECT_EQ(State().pagesDown, 1);
    EXPECT_EQ(State().pagesAcross, 10);
    DrawRec shown{};
    ASSERT_TRUE(IDtoDrawHandle(doc.Notebook(), lazy, &shown));
    EXPECT_FALSE(shown.flags & kDrawRecNotInstalled);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(shown.name + 1), shown.name[0]), "Page 2")
        << "the page keeps its name";
}

// The page drawn with its rulers, a light grid, guides, a rectangle and an oval, at three zooms.
struct PagePictures : PageWindow {
    void SetUp() override
    {
        PageWindow::SetUp();
        RulerRec ruler;
        WindowRuler(doc.window, &ruler);
        ruler.flags |= kVerticalGridLines | kHorizontalGridLines;
        ruler.spacing = {18432, 18432};
        ruler.hSpacing = ruler.vSpacing = 18432.0;
        SetWindowRuler(doc.window, ruler);
        AddShape(RectClass, 18, 18, 90, 126);
        AddShape(OvalClass, 54, 90, 126, 198);
    }
    void Expect(int32_t scale, const char* name)
    {
        ScaleWindow(doc.window, scale);
        State().originV = State().originH = 0;
        Draw();
        // The mouse over the page: its guides in the rulers, its place in the status strip.
        const Rect a = Area();
        MoveMouse(Point{int16_t(a.top + 30), int16_t(a.left + 45)});
        const render_support::GoldenResult r = render_support::CompareWithGolden(
            render_support::ReadPort(doc.window), std::string("tests/document/windows/golden/") + name + ".png");
        EXPECT_TRUE(r.matches) << r.message;
    }
};

TEST_F(PagePictures, AtHalfSize) { Expect(1 << 16 | 2, "page-50"); }
TEST_F(PagePictures, AtFullSize) { Expect(0x00010001, "page-100"); }
TEST_F(PagePictures, AtDoubleSize) { Expect(2 << 16 | 1, "page-200"); }

}  // namespace
