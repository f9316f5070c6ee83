// ToolDataTest.cpp - the drawing tools' shared attributes and the attribute tools on a page: the
// eyedropper picks up, the bucket pours on the selection, blend and shadow take the palette's settings, a
// double click applies the tool and moves the palette on; the tools' data is made whole or not at all.
#include "drawing/editor/ToolData.h"

#include "document/windows/DocumentWindows.h"
#include "drawing/editor/ChartEditing.h"
#include "drawing/editor/ElementChanges.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/editor/ToolPalette.h"
#include "drawing/elements/ShapeClasses.h"
#include "framework/ClassMessages.h"
#include "framework/WindowState.h"
#include "tests/support/NotebookFixture.h"
#include "tests/support/WindowFixture.h"
#include "tests/support/render/ElementRender.h"
#include "drawing/editor/ToolPaletteClass.h"
#include "drawing/core/DrawingSetup.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Element coordinates are held in 1/256 of a point, so a rectangle 40 points square at top 10 runs
// from 2560 to 12800. Clicks and rendered pixels are in whole points, so values are multiplied or
// divided by this when crossing between the two.
constexpr int32_t kPoint = 256;

// What a class was sent: the message, the mask and a copy of the records.
struct Sent {
    int16_t message;
    AttribChangeMask mask;
    GraphicElement graphic;
    TextElement text;
};
// A class procedure is a plain function with no way to reach the fixture, so its record is kept in
// a global. SetUp empties it, and tests clear it again before an action whose messages they count.
std::vector<Sent> gSent;
// Set messages are noted and answered with 1 without touching the element, so an element of this
// class keeps the attributes a test gave it however often it is poured on. Everything else,
// including a set message with null data, goes on to RectClass, which lets the element behave as a
// rectangle.
int16_t RecordingClass(int16_t message, DocWindow window, void* data)
{
    if ((message == kMsgSetGraphics || message == kMsgSetAttributes) && data) {
        auto* change = static_cast<AttribChangeRec*>(data);
        // Both records are copied in full whatever the mask says, because the change record
        // belongs to the sender. A test can therefore also look at fields whose mask bit is not
        // set.
        gSent.push_back({message, change->mask, change->graphic, change->text});
        return 1;
    }
    return RectClass(message, window, data);
}

// A page window with its drawing information and element table; the tools' data made afresh.
class ToolPage : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tools' data, the pick-up, the picked-up picture and the tool lock are globals that
        // outlive a test, so each is put back before the page is built. Tests may then write to
        // toolSettings freely.
        ASSERT_EQ(InitToolData(), 1);
        graphicPickUp = 0;
        DeleteHandle(EDGraphicPicto);
        // Cleared after the delete because TearDown deletes the same global again; a stale handle
        // would be freed twice.
        EDGraphicPicto = nullptr;
        UnlockTool();
        window_.State().activeRect = Rect{0, 0, 300, 400};
        InitOtherInfo(window_.window, 1);
        ASSERT_EQ(MakeNewElemTable(&table_, 0), 1);
        // The window and the fixture share this one handle, so elements added through table_ are
        // the ones the window's code finds. TearDown deletes it through table_.
        window_.State().classData = table_;
        gSent.clear();
    }
    void TearDown() override
    {
        DeleteATable(window_.window, table_, 0);
        DisposeHandle(window_.State().otherInfo);
        DeleteHandle(EDGraphicPicto);
        EDGraphicPicto = nullptr;
    }
    // An element of the type and class at (top, left) points, 40 points square.
    int16_t Add(int16_t type, ClassProc cls, int16_t top, int16_t left)
    {
        // Type and class are given separately, which lets a test pair the rectangle type with
        // RecordingClass.
        const int16_t i = MakeNewElement(window_.window, table_, type, ProcedureID(cls));
        ElementRec* e = ElementAt(table_, i);
        SetLRect(&e->defRect, top * kPoint, left * kPoint, (top + 40) * kPoint, (left + 40) * kPoint);
        // The bounds must be set as well as the defining rectangle: DoubleClick finds its centre
        // from them.
        e->bounds = e->defRect;
        return i;
    }
    // Every linked element is deselected first, then the one is flagged. The flags are written
    // directly, so GetSelectedInfo has to run afterwards for the window's selection information to
    // agree with them.
    void SelectOnly(int16_t index)
    {
        ForEachLinked(table_, [&](int16_t i) { ElementAt(table_, i)->flags &= ~uint32_t(kElemFlagSelected); });
        ElementAt(table_, index)->flags |= kElemFlagSelected;
        GetSelectedInfo(window_.window);
    }
    // A double click at the centre of the element with the window's current tool.
    int16_t DoubleClick(int16_t index, uint16_t modifiers = 0)
    {
        const ElementRec* e = ElementAt(table_, index);
        ClickRec click{};
        click.clickCount = 2;
        click.modifiers = modifiers;
        // The sum is halved and then taken from 1/256 units to points. For an element added at
        // (10, 100) that is (2560 + 12800) / 2 / 256 = 30 down and (25600 + 35840) / 2 / 256 = 120
        // across.
        const Point local{int16_t((e->bounds.top + e->bounds.bottom) / 2 / kPoint),
                          int16_t((e->bounds.left + e->bounds.right) / 2 / kPoint)};
        click.where = local;
        // The result tells whether the droppers took the click: 1 when an attribute tool handled
        // it, even with nothing to pour, and 0 when it was left for others.
        return CheckForEyeDblClick(window_.window, &click, local, 1);
    }
    int16_t Tool() const { return window_.State().currentTool; }
    void SetTool(int16_t tool) { window_.State().currentTool = tool; }
    GraphicElement& Graphic(int16_t i) { return ElementAt(table_, i)->attr.graphic; }

    test_support::WindowFixture window_{ProcedureID(DrawWindClass)};
    ElementTableHandle table_;
};

TEST(InitToolData, DefaultsWithTheBlendRaisedAndEveryBlockChecked)
{
    ASSERT_EQ(InitToolData(), 1);
    GraphicElement defaults{};
    TextElement text{};
    InitDefaults(&defaults, &text);
    EXPECT_EQ(EDGraphicPtr->blendKind, 141);
    EXPECT_EQ(EDGraphicPtr->blendCentre, 238);
    EXPECT_EQ(EDGraphicPtr->shadeLevels, 40);
    EXPECT_EQ(EDGraphicPtr->fillPattern, defaults.fillPattern);
    EXPECT_EQ(std::memcmp(toolSettings, EDGraphicPtr, sizeof(GraphicElement)), 0);
    // The comparison covers the whole block, any padding included, which is why the local record
    // is zeroed before InitDefaults fills it.
    EXPECT_EQ(std::memcmp(EDTextPtr, &text, sizeof(TextElement)), 0);

    // A heap that has room for none, one or two of the three blocks: nothing is made, nothing is lost, and
    // the tools keep the data they had.
    GraphicElement* const kept = toolSettings;
    for (int64_t room : {0, 40, 80}) {
        const int64_t before = HeapBytesInUse();
        // The limit is a total, not an allowance, so the room is added to what is already in use.
        SetHeapLimit(before + room);
        EXPECT_EQ(InitToolData(), 0) << room;
        // The limit is lifted before the checks so that it cannot affect later allocations, such
        // as the palette made at the end.
        SetHeapLimit(0);
        EXPECT_EQ(HeapBytesInUse(), before) << "a failed start frees what it made (" << room << ")";
        // The pointer itself is compared: a failed start must leave the old block in place, not an
        // equal copy of it.
        EXPECT_EQ(toolSettings, kept);
    }
    EXPECT_EQ(CreateNewToolPalette(), 1);
}

TEST(ToolToClass, TheToolsThatMakeNothingHaveNoClass)
{
    for (int16_t tool : {0, 1, 30, 32, 39, 44, 45, 46, 47, 79, 99, 126, -1}) {
        // Starts as a non-null value, so a zero afterwards shows that ToolToClass wrote it.
        ProcPtr proc = ProcPtr(1);
        ToolToClass(tool, &proc);
        EXPECT_EQ(proc, ProcPtr(0)) << tool;
    }
    ProcPtr bullet = 0;
    ToolToClass(kDrawingTypeTXBullet, &bullet);
    EXPECT_NE(bullet, ProcPtr(0));
}

TEST_F(ToolPage, TheBucketPoursWhatTheEyedropperPickedUpOnTheSelection)
{
    const int16_t rect = Add(kDrawingTypeRect, RectClass, 10, 10);
    const int16_t oval = Add(kDrawingTypeOval, OvalClass, 10, 100);
    GraphicElement& r = Graphic(rect);
    r.fillColor = 7;
    r.fillBackColor = 9;
    r.fillPattern = 4;
    r.lineColor = 3;
    r.penWidth = 768;
    r.dashCode = 2;
    const uint8_t ovalTransparency = Graphic(oval).transparency = 30;

    SetTool(kToolBucketDropper);
    SelectOnly(oval);
    // A copy, not a reference: compared through a reference, the element would always equal
    // itself.
    const GraphicElement untouched = Graphic(oval);
    EXPECT_EQ(DoubleClick(oval), 1);
    EXPECT_EQ(std::memcmp(&Graphic(oval), &untouched, sizeof untouched), 0) << "nothing picked up yet";
    EXPECT_EQ(Tool(), kToolArrow) << "the bucket with nothing to pour gives way";

    SetTool(kToolEyedropper);
    SelectOnly(rect);
    EXPECT_EQ(DoubleClick(rect), 1);
    EXPECT_EQ(Tool(), kToolBucketDropper);
    EXPECT_EQ(graphicPickUp, 1);

    // No SetTool is needed here, since the pick-up has already moved the tool on to the bucket.
    SelectOnly(oval);
    EXPECT_EQ(DoubleClick(oval), 1);
    EXPECT_EQ(Tool(), kToolArrow);
    const GraphicElement& o = Graphic(oval);
    EXPECT_EQ(o.fillColor, 7);
    EXPECT_EQ(o.fillBackColor, 9);
    EXPECT_EQ(o.fillPattern, 4);
    EXPECT_EQ(o.lineColor, 3);
    EXPECT_EQ(o.penWidth, 768);
    EXPECT_EQ(o.dashCode, 2);
    EXPECT_EQ(o.transparency, ovalTransparency) << "transparency is no part of the pour";
    EXPECT_EQ(Graphic(rect).fillColor, 7);

    // Locked, the bucket stays with the droppers: it hands back to the eyedropper.
    SetTool(kToolBucketDropper);
    // The lock changes only where the tool goes after the pour: unlocked, the bucket gave way to
    // the arrow above.
    LockTool();
    EXPECT_EQ(DoubleClick(oval), 1);
    EXPECT_EQ(Tool(), kToolEyedropper);
    UnlockTool();

    // A single click, or any other tool, is not for the droppers.
    ClickRec single{};
    single.clickCount = 1;
    SetTool(kToolEyedropper);
    // The point is the rectangle's centre, so the click is refused for its count and not for
    // missing an element.
    EXPECT_EQ(CheckForEyeDblClick(window_.window, &single, Point{30, 30}, 0), 0);
    SetTool(kToolArrow);
    EXPECT_EQ(DoubleClick(rect), 0);
}

// The palette's route on a page: a rectangle given a fill colour from the palette's fills control, the
// eyedropper on it and the bucket on an oval: the oval takes the rectangle's fill, field by field, and the
// page draws as its reference picture.
TEST_F(ToolPage, ThePouredPageMatchesItsReferencePicture)
{
    test_support::NotebookFixture book{window_};   // its colours: 0 white, 1 black, 5 blue
    book.UseGreyColors();
    book.BuildColorTable();
    const int16_t rect = Add(kDrawingTypeRect, RectClass, 10, 10);
    const int16_t oval = Add(kDrawingTypeOval, OvalClass, 10, 100);
    CreateNewToolPalette();
    SelectOnly(rect);
    // The palette is brought up to date with the selection before the colour is set, so the order
    // of these calls matters.
    UpdatePaletteFor(window_.window);
    // Blue is colour 5 in the fixture's table but is passed as 6, one above its index.
    CToolPalette::stGlobalToolPalette->SetColorFromMenu(window_.window, 6, true, true);   // blue fill
    const GraphicElement filled = Graphic(rect);
    // If the fills already matched, the equal colours after the pour would prove nothing.
    ASSERT_NE(filled.fillColor, Graphic(oval).fillColor);
    SetTool(kToolEyedropper);
    EXPECT_EQ(DoubleClick(rect), 1);
    SelectOnly(oval);
    EXPECT_EQ(DoubleClick(oval), 1);
    const GraphicElement& o = Graphic(oval);
    EXPECT_EQ(o.fillColor, filled.fillColor);
    EXPECT_EQ(o.fillPattern, filled.fillPattern);
    EXPECT_EQ(o.fillBackColor, filled.fillBackColor);
    EXPECT_EQ(o.lineColor, filled.lineColor);
    EXPECT_EQ(o.penWidth, filled.penWidth);
    const LargeRectRec ovalPlace = {10 * kPoint, 100 * kPoint, 50 * kPoint, 140 * kPoint};
    EXPECT_TRUE(EqualLargeRect(&ElementAt(table_, oval)->bounds, &ovalPlace)) << "the pour moves nothing";
    // The palette is reached through a global while the window belongs to the fixture, so it is
    // updated for no window before the test ends.
    UpdatePaletteFor(0);

    // Deselected so that nothing drawn for a selection can enter the picture.
    ForEachLinked(table_, [&](int16_t i) { ElementAt(table_, i)->flags &= ~uint32_t(kElemFlagSelected); });
    const LargeRectRec savedUpdate = LUpdateRect;
    // The update rectangle is a global. It is opened to the full 300 by 400 points for the drawing
    // and put back straight after.
    LUpdateRect = LargeRectRec{0, 0, 300 * kPoint, 400 * kPoint};
    const render_support::Picture page =
        render_support::RenderTable(window_.window, table_, render_support::DrawPath::Quartz);
    LUpdateRect = savedUpdate;
    // RGB takes across, then down. The oval spans 100 to 140 across, so its middle is (120, 30);
    // the rectangle ends at 50, so 75 falls in the gap between them.
    EXPECT_EQ(page.RGB(120, 30), page.RGB(30, 30)) << "the oval's middle in the rectangle's colour";
    EXPECT_NE(page.RGB(120, 30), page.RGB(75, 30)) << "not the page's";
    const auto result = render_support::CompareWithGolden(
        render_support::Cropped(page, 0, 0, 160, 60), "tests/drawing/editor/golden/palette-pour.png");
    EXPECT_TRUE(result.matches) << result.message;
}

TEST_F(ToolPage, APickUpFromTextAttributesPoursItsBoxFillAndAHairline)
{
    const int16_t label = Add(kDrawingTypeRect, RecordingClass, 10, 10);
    ElementRec* e = ElementAt(table_, label);
    // The text flag is what makes this a text source; its type is still the plain rectangle.
    e->flags |= kElemFlagText;
    e->attr.text.option1 = 12;   // box fill colour
    e->attr.text.option3 = 5;    // box back colour
    e->attr.text.option2 = 6;    // box pattern
    const int16_t rect = Add(kDrawingTypeRect, RectClass, 10, 100);
    SetTool(kToolEyedropper);
    // The label is not selected at this point: the eyedropper reads the element under the mouse,
    // whereas the bucket pours on the selection.
    EXPECT_EQ(DoubleClick(label), 1);
    SelectOnly(rect);
    SetTool(kToolBucketDropper);
    EXPECT_EQ(DoubleClick(rect), 1);
    const GraphicElement& g = Graphic(rect);
    EXPECT_EQ(g.fillColor, 12);
    // The box colour serves for both fill and line, 12 in front and 5 behind. The box pattern 6
    // goes to the fill alone, while the line gets pattern 1 and a pen of 1.
    EXPECT_EQ(g.lineColor, 12);
    EXPECT_EQ(g.fillBackColor, 5);
    EXPECT_EQ(g.lineBackColor, 5);
    EXPECT_EQ(g.fillPattern, 6);
    EXPECT_EQ(g.linePattern, 1);
    EXPECT_EQ(g.penWidth, 1);

    // Poured with a text element under the mouse, the text pour goes out with its own mask, and only that.
    gSent.clear();
    SelectOnly(label);
    SetTool(kToolBucketDropper);
    EXPECT_EQ(DoubleClick(label), 1);
    ASSERT_EQ(gSent.size(), 1u);
    EXPECT_EQ(gSent[0].message, kMsgSetAttributes);
    // Compared as a whole, so a bit gained or lost in the mask fails the test.
    EXPECT_EQ(gSent[0].mask, 0x53680000u);
    EXPECT_EQ(gSent[0].text.option1, 12);
}

TEST_F(ToolPage, EachPourGivesTheTargetItsOwnCopyOfThePictureFill)
{
    const int16_t source = Add(kDrawingTypeRect, RectClass, 10, 10);
    ElementTableHandle picture;
    ASSERT_EQ(MakeNewElemTable(&picture, 0), 1);
    const int16_t dot = MakeNewElement(window_.window, picture, kDrawingTypeOval, ProcedureID(OvalClass));
    SetLRect(&ElementAt(picture, dot)->bounds, 0, 0, 10 * kPoint, 10 * kPoint);
    ElementAt(table_, source)->subTable = picture;
    // The handle and the flag go together: the sub-table word counts as a table only when the
    // flags say so.
    ElementAt(table_, source)->flags |= kElemFlagSubTable;
    const int16_t a = Add(kDrawingTypeRect, RectClass, 10, 100);
    const int16_t b = Add(kDrawingTypeOval, OvalClass, 100, 10);

    SetTool(kToolEyedropper);
    EXPECT_EQ(DoubleClick(source), 1);
    ASSERT_TRUE(EDGraphicPicto);
    for (int16_t target : {a, b}) {
        SelectOnly(target);
        // Each pour sends the tool back to the arrow, so the bucket is chosen again. The pick-up
        // itself remains, and one serves all the pours here.
        SetTool(kToolBucketDropper);
        EXPECT_EQ(DoubleClick(target), 1);
        const ElementRec* t = ElementAt(table_, target);
        ASSERT_TRUE(HoldsSubTable(t->flags)) << target;
        ASSERT_TRUE(IsElementTable(t->subTable));
        EXPECT_NE(t->subTable, Handle(picture)) << "a copy, not the source's table";
        EXPECT_EQ((**ElementTableHandle(t->subTable)).count, 1);
        EXPECT_EQ(ElementAt(ElementTableHandle(t->subTable), (**ElementTableHandle(t->subTable)).first)->type,
                  kDrawingTypeOval);
    }
    EXPECT_EQ(ElementAt(table_, source)->subTable, Handle(picture));
    EXPECT_EQ((**picture).count, 1) << "the source keeps its picture";

    // An element whose sub-table word holds a plain value keeps it through a pour.
    const int16_t placed = Add(kDrawingTypeRect, RectClass, 100, 100);
    ElementAt(table_, placed)->flags |= kElemFlagSubTable | kElemFlagPlainValue;
    // The word holds the number 7, not a table. Replacing it with the picked-up picture, or
    // treating it as a handle, would lose the value.
    ElementAt(table_, placed)->subTable = Handle::FromId(7);
    SelectOnly(placed);
    SetTool(kToolBucketDropper);
    EXPECT_EQ(DoubleClick(placed), 1);
    EXPECT_EQ(ElementAt(table_, placed)->subTable.Id(), 7u);
    // The flags and the value are cleared before TearDown, so that deleting the table does not
    // meet a 7 where a handle could be.
    ElementAt(table_, placed)->flags &= ~uint32_t(kElemFlagSubTable | kElemFlagPlainValue);
    ElementAt(table_, placed)->subTable = nullptr;
}

TEST_F(ToolPage, BlendTakesThePaletteBlendAndTheFillColoursOfALoneSelection)
{
    const int16_t one = Add(kDrawingTypeRect, RecordingClass, 10, 10);
    const int16_t two = Add(kDrawingTypeRect, RecordingClass, 10, 100);
    Graphic(one).fillColor = 21;
    Graphic(one).fillBackColor = 22;
    toolSettings->fillColor = 31;
    toolSettings->fillBackColor = 32;
    // Differs from the 141 that InitToolData sets, so finding 142 in the message shows that the
    // palette's current setting was used. The centre is left at its initial 238.
    toolSettings->blendKind = 142;
    struct Case {
        std::vector<int16_t> selected;
        uint16_t modifiers;
        AttribChangeMask mask;
        uint8_t fill, back;
    };
    // A lone selection keeps its own fill colours, 21 and 22, under the new blend. With two
    // selected the palette's 31 and 32 go out instead. With control the mask leaves the colours
    // out, though the record still carries 21 and 22.
    const Case cases[] = {
        {{one}, 0, kAttrBlend | kAttrFillForeColor | kAttrFillBackColor, 21, 22},
        {{one, two}, 0, kAttrBlend | kAttrFillForeColor | kAttrFillBackColor, 31, 32},
        {{one}, 0x1000, kAttrBlend, 21, 22},   // control: the blend only
    };
    for (const Case& c : cases) {
        ForEachLinked(table_, [&](int16_t i) { ElementAt(table_, i)->flags &= ~uint32_t(kElemFlagSelected); });
        for (int16_t i : c.selected)
            ElementAt(table_, i)->flags |= kElemFlagSelected;
        GetSelectedInfo(window_.window);
        gSent.clear();
        SetTool(kToolGradient);
        // The click is on the first element in each case, yet every selected element is sent the
        // change. RecordingClass leaves the colours alone, so the later cases start from the same
        // 21 and 22.
        EXPECT_EQ(DoubleClick(one, c.modifiers), 1);
        ASSERT_EQ(gSent.size(), c.selected.size());
        EXPECT_EQ(gSent[0].mask, c.mask);
        EXPECT_EQ(gSent[0].graphic.blendKind, 142);
        EXPECT_EQ(gSent[0].graphic.blendCentre, 238);
        EXPECT_EQ(gSent[0].graphic.fillColor, c.fill);
        EXPECT_EQ(gSent[0].graphic.fillBackColor, c.back);
        EXPECT_EQ(Tool(), kToolArrow);
    }
}

TEST_F(ToolPage, ShadowGoesToATextObjectAsItsDropShadow)
{
    const int16_t rect = Add(kDrawingTypeRect, RecordingClass, 10, 10);
    const int16_t text = Add(kDrawingTypeTX, RecordingClass, 10, 100);
    ElementAt(table_, text)->data = NewHandleClear(8);
    toolSettings->shadowColor = 4;
    toolSettings->shadowH = 3;
    toolSettings->shadowV = -2;
    toolSettings->shadowKind = 0;   // offsets without a kind: a drop shadow

    SelectOnly(rect);
    SetTool(kToolFills);
    EXPECT_EQ(DoubleClick(rect), 1);
    ASSERT_EQ(gSent.size(), 1u);
    EXPECT_EQ(gSent[0].message, kMsgSetGraphics);
    EXPECT_EQ(gSent[0].mask, kAttrShadow);
    EXPECT_EQ(gSent[0].graphic.shadowH, 3);
    EXPECT_EQ(gSent[0].graphic.shadowV, -2);
    // Kind 0 with offsets 3 and -2 goes out as kind 1.
    EXPECT_EQ(gSent[0].graphic.shadowKind, 1);

    gSent.clear();
    SelectOnly(text);
    SetTool(kToolFills);
    EXPECT_EQ(DoubleClick(text), 1);
    ASSERT_EQ(gSent.size(), 1u);
    EXPECT_EQ(gSent[0].message, kMsgSetAttributes);
    EXPECT_EQ(gSent[0].mask, kAttrIsText | kAttrTextDropShadow);
    // The text record packs the shadow into four bytes: colour, horizontal offset, vertical offset
    // and kind. The offsets are read back as signed bytes, since -2 is stored as 0xFE.
    EXPECT_EQ(gSent[0].text.dropShadow[0], 4);
    EXPECT_EQ(int8_t(gSent[0].text.dropShadow[1]), 3);
    EXPECT_EQ(int8_t(gSent[0].text.dropShadow[2]), -2);
    EXPECT_EQ(gSent[0].text.dropShadow[3], 1);
}

}  // namespace
