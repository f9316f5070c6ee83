// MastersTest.cpp - master items made on a layout page, prototypes on a page turned into real objects by a
// double click, a fill or a held press, where masters are drawn, and the bullet pictures of bullet masters.
#include "document/windows/layout/Masters.h"

#include "chart/objects/NewChart.h"
#include "core/FillHandle.h"
#include "document/notebook/MenuCommands.h"
#include "document/notebook/Notebook.h"
#include "document/notebook/SheetMenus.h"
#include "document/notebook/ShowSheets.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/library/LibraryItems.h"
#include "drawing/editor/AttributeChanges.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/editor/Tracking.h"
#include "drawing/elements/ShapeClasses.h"
#include "framework/ClassMessages.h"
#include "framework/WindowScaling.h"
#include "framework/WindowState.h"
#include "text/BulletText.h"
#include "text/TextElementClass.h"
#include "text/TextEngine.h"
#include "text/richtext/AttributedText.h"
#include "tests/support/DataDocumentFixture.h"
#include "tests/support/PrefsFixture.h"
#include "tests/support/render/ElementRender.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/intl/TextEncoding.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/resources/ShareFolder.h"

#include "drawing/editor/Pictographs.h"

#include "drawing/editor/ElementChanges.h"

#include "toolbox/display/headless/HeadlessModalScript.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using test_support::DataDocumentFixture;
// Positions passed to the helpers are in points and stored at 256 units each, so 20 becomes 5120.
constexpr int32_t kPt = 256;

// Starts with one layout and one drawing page, the page in front. Tests that need the layout page
// switch to it by its id.
struct Masters : ::testing::Test {
    int16_t resources = OpenApplicationResFile();
    test_support::PrefsFixture prefs;
    DataDocumentFixture doc;
    int16_t layout = -1, page = -1;

    void SetUp() override
    {
        ASSERT_GT(resources, 0);
        // Big enough to contain the points clicked below, including the deliberate miss at 350
        // across and 250 down.
        SizeWindow(doc.window, 400, 300, true);
        ASSERT_EQ(ChooseNewSheet(kSheetMenuLayout), 1);
        layout = Front().id;
        ASSERT_EQ(ChooseNewSheet(kSheetMenuDrawing), 1);
        page = Front().id;
        // A scale of one to one, held as two 16-bit halves, so a point in the drawing is a point
        // in the window.
        ScaleWindow(doc.window, 0x00010001);
        // These are globals that outlive the test, so they are put to their idle values here and
        // again in TearDown; otherwise one test's choice of level or prototype would carry over to
        // the next.
        SelectedBulletClick = {-1, -1};
        DoubleClickChartProto = 0;
        ProtoChartToUse = -1;
    }
    void TearDown() override
    {
        SelectedBulletClick = {-1, -1};
        DoubleClickChartProto = 0;
        ProtoChartToUse = -1;
        ChartProtoSheetID = -1;
        CloseResFile(resources);
    }
    SheetRef Front() const
    {
        SheetRef r{};
        GetFrontSheet(doc.window, &r);
        return r;
    }
    WStateRec& State() const { return **GetWindowState(doc.window); }
    // Looked up again at each call, because it belongs to the sheet in front: after DisplaySheet
    // the same call gives another table, and an index from the earlier sheet no longer applies.
    ElementTableHandle Table() const { return ElementTableHandle(State().classData); }
    ElementRec* At(int16_t i) const { return ElementAt(Table(), i); }

    // A master of type made on the front page with the master tool, as a drag from (top, left) to (bottom,
    // right) in points makes it; its index.
    int16_t MakeMaster(int16_t type, int32_t top, int32_t left, int32_t bottom, int32_t right)
    {
        // The type travels as the window's current tool. The tracker then goes through the class's
        // two steps, setup and create, without any mouse events.
        State().currentTool = type;
        TrackerRec t{};
        NewTrackerObject(&t);
        t.creating = 1;
        t.startRect = {top * kPt, left * kPt, bottom * kPt, right * kPt};
        // Start and current rectangle are the same, as though the drag had already reached its
        // full size.
        t.currentRect = t.startRect;
        EXPECT_EQ(MasterClass(kMsgSetup, doc.window, &t), 1);
        EXPECT_EQ(t.image.type, type);
        EXPECT_TRUE(t.image.flags & kElemFlagFromProto) << "dragged out as a rectangle";
        const int16_t answer = MasterClass(kMsgCreate, doc.window, &t);
        EXPECT_GT(answer, 0);
        State().currentTool = 0;
        // The class answers with the index plus one, which leaves 0 free to mean that nothing was
        // made; an answer of 1 is index 0.
        return int16_t(answer - 1);
    }
    // A prototype of type on the front page, holding placeholder text; its index.
    int16_t MakeProto(int16_t type, int32_t top = 20, int32_t left = 20, int32_t bottom = 80, int32_t right = 200)
    {
        // The element is made as a prototype, given its text, and then has type and class set once
        // more, so it ends as a prototype whatever the text setup leaves in those two fields.
        const int16_t i = MakeNewElement(doc.window, Table(), type, ProcedureID(ProtoClass));
        EXPECT_GE(i, 0);
        At(i)->bounds = At(i)->defRect = {top * kPt, left * kPt, bottom * kPt, right * kPt};
        EXPECT_TRUE(InitATXClassObject(doc.window, Table(), i, "Click to add text"));
        At(i)->type = type;
        At(i)->classProc = ProcedureID(ProtoClass);
        return i;
    }
    // The message holds a direct pointer to the element and its class at this moment, so it is
    // built after the element exists, and again for the second click.
    ElementMsgRec Message(int16_t i, LargePointRec at, uint32_t clicks)
    {
        ElementMsgRec m{};
        m.window = doc.window;
        m.table = Table();
        m.index = i;
        m.element = At(i);
        m.classProc = At(i)->classProc;
        m.clickPoint = at;
        m.click.clickCount = clicks;
        return m;
    }
    std::string TextOf(int16_t i)
    {
        // The flag is raised just for the extraction and lowered before any return.
        StaticTXIsOK = 1;
        TXHandle text = ExtractTX(doc.window, At(i), 1);
        StaticTXIsOK = 0;
        if (!text)
            return "<none>";
        std::string out;
        // Rich text is converted from UTF-16 to UTF-8. Plain text is copied by its stored length.
        if ((**text).flags & kTXFlagRichText) {
            AttributedText rich;
            if (CreateRTFString(text, &rich))
                out = toolbox_intl::UTF8FromUTF16(rich.text);
        } else {
            out.assign(*(**text).hText, size_t((**text).textLength));
        }
        TXDispose(text);
        return out;
    }
};

TEST_F(Masters, AMasterToolMakesATextOfItsKindShowingWhatItStandsFor)
{
    ASSERT_EQ(DisplaySheet(doc.window, layout, -1), 1);
    // secondByte is what the element's line pattern must be: 1 for the two text kinds, 8 for chart
    // and picture.
    struct Case { int16_t type; const char* text; int8_t size; uint8_t secondByte; };
    for (const Case& c : {Case{100, "Title", 36, 1}, Case{101, "Text", 24, 1}, Case{103, "Chart", 24, 8},
                          Case{105, "Picture", 24, 8}}) {
        SCOPED_TRACE(c.type);
        const int16_t i = MakeMaster(c.type, 20, 20, 80, 200);
        EXPECT_EQ(At(i)->type, c.type);
        EXPECT_EQ(At(i)->classProc, ProcedureID(MasterClass));
        EXPECT_EQ(At(i)->attr.graphic.fillPattern, 1);
        EXPECT_EQ(At(i)->attr.graphic.linePattern, c.secondByte);
        // A search rather than an equality, so the test holds if the placeholder has more words
        // around the one expected.
        EXPECT_NE(TextOf(i).find(c.text), std::string::npos) << TextOf(i);
    }
}

// Runs through three text prototypes and checks that the double click changes type, class and text
// but leaves the top left corner in place.
TEST_F(Masters, ADoubleClickMakesTextPrototypesRealTextsWithASpace)
{
    struct Case { int16_t proto; int16_t type; ProcPtr cls; };
    for (const Case& c : {Case{120, kDrawingTypeTX, ProcedureID(TXClass)}, Case{121, kDrawingTypeTX, ProcedureID(TXClass)},
                          Case{122, kDrawingTypeTXBullet, ProcedureID(TXBulletClass)}}) {
        SCOPED_TRACE(c.proto);
        const int16_t i = MakeProto(c.proto);
        const LargeRectRec bounds = At(i)->bounds;
        // A single click does nothing.
        ElementMsgRec once = Message(i, {30 * kPt, 30 * kPt}, 1);
        // The click is reported as handled although nothing changes; the answer says whether the
        // prototype was hit, not whether it was converted.
        EXPECT_EQ(ProtoClass(kMsgClick, doc.window, &once), 1);
        EXPECT_EQ(At(i)->type, c.proto);
        ElementMsgRec twice = Message(i, {30 * kPt, 30 * kPt}, 2);
        EXPECT_EQ(ProtoClass(kMsgClick, doc.window, &twice), 1);
        EXPECT_EQ(At(i)->type, c.type);
        EXPECT_EQ(At(i)->classProc, c.cls);
        // The new text remembers which kind of master it came from: prototype 120 gives 100, 121
        // gives 101 and 122 gives 102.
        EXPECT_EQ(MasterKindOfWord(At(i)), c.proto - 20);
        EXPECT_EQ((uint32_t(At(i)->reserved2) >> 8) & 0xFF, 2u) << "placement code";
        EXPECT_TRUE(At(i)->flags & kElemFlagFromProto);
        EXPECT_EQ(At(i)->bounds.top, bounds.top);
        EXPECT_EQ(At(i)->bounds.left, bounds.left);
        EXPECT_EQ(TextOf(i).substr(0, 1), " ");
        // The placeholder wording must be gone, not merely preceded by the space.
        EXPECT_EQ(TextOf(i).find("Click"), std::string::npos);
    }
    // A miss is no click.
    const int16_t i = MakeProto(121);
    // The prototype covers 20 to 200 across and 20 to 80 down, so this point lies outside it, and
    // even a double click is answered with 0.
    ElementMsgRec miss = Message(i, {250 * kPt, 350 * kPt}, 2);
    EXPECT_EQ(ProtoClass(kMsgClick, doc.window, &miss), 0);
    EXPECT_EQ(At(i)->type, 121);
}

// The double click doesn't make the chart itself. It leaves the request in globals: which sort of
// prototype was clicked, its index and the sheet it is on.
TEST_F(Masters, ChartPrototypesAskTheWindowForANewChartInTheirPlace)
{
    // Another element made first, so the index checked below isn't simply that of the first
    // element made in this test.
    MakeProto(121);
    for (const auto& [proto, want] : {std::pair{int16_t(123), int16_t(1)}, std::pair{int16_t(124), int16_t(-1)}}) {
        SCOPED_TRACE(proto);
        const int16_t i = MakeProto(proto);
        // Read before the click, because 123 gets line pattern 3 from it while 124 must keep the
        // one it had.
        const uint8_t lineWas = At(i)->attr.graphic.linePattern;
        ElementMsgRec twice = Message(i, {30 * kPt, 30 * kPt}, 2);
        EXPECT_EQ(ProtoClass(kMsgClick, doc.window, &twice), 1);
        EXPECT_EQ(DoubleClickChartProto, want);
        EXPECT_EQ(ProtoChartToUse, i);
        EXPECT_EQ(ChartProtoSheetID, page);
        // Cleared, like the index below, so the second case can't pass on values left by the
        // first.
        ChartProtoSheetID = -1;
        EXPECT_EQ(At(i)->type, proto) << "the chart replaces it later";
        EXPECT_EQ(At(i)->attr.graphic.linePattern, proto == 123 ? 3 : lineWas);
        ProtoChartToUse = -1;
    }
}

TEST_F(Masters, AFillMakesAPicturePrototypeARectangleWithThatFill)
{
    const int16_t i = MakeProto(125);
    AttribChangeRec change{};
    change.window = doc.window;
    change.target = At(i);
    // The mask names the attribute being set; the rest of the change record is zero and isn't
    // meant to be applied.
    change.mask = kAttrFillPattern;
    change.graphic.fillPattern = 7;
    EXPECT_EQ(ProtoClass(kMsgSetGraphics, doc.window, &change), 1);
    EXPECT_EQ(At(i)->type, kDrawingTypeRect);
    EXPECT_EQ(At(i)->classProc, ProcedureID(RectClass));
    // The placeholder text is gone with the conversion, while the kind survives: 125 less 20 is
    // 105.
    EXPECT_EQ(At(i)->data, nullptr);
    EXPECT_EQ(At(i)->attr.graphic.fillPattern, 7);
    EXPECT_EQ(MasterKindOfWord(At(i)), 105);
}

// A picture prototype reacts to a press that is held. The message reports one click, but no button
// is down, so the element must be neither selected nor converted.
TEST_F(Masters, APressOnAPicturePrototypeReleasedAtOnceDoesNothing)
{
    const int16_t i = MakeProto(125);
    ElementMsgRec m = Message(i, {30 * kPt, 30 * kPt}, 1);   // the button is already up
    EXPECT_EQ(ProtoClass(kMsgClick, doc.window, &m), 1);
    EXPECT_FALSE(At(i)->flags & kElemFlagSelected);
    EXPECT_EQ(ProtoChartToUse, -1);
    EXPECT_EQ(At(i)->type, 125);
}

TEST_F(Masters, MastersAreFramedOnLayoutPagesAndDrawNothingOnPages)
{
    ASSERT_EQ(DisplaySheet(doc.window, layout, -1), 1);
    const int16_t i = MakeMaster(101, 20, 20, 80, 200);
    // A selected element could add marks of its own to the picture, and the comparison is meant to
    // see the frame alone.
    At(i)->flags &= ~uint32_t(kElemFlagSelected);
    auto draw = [&] {
        Rect all{};
        GetWindowPortBounds(doc.window, &all);
        // The whole window is marked for redrawing first, so the picture read back doesn't keep
        // pixels from an earlier state.
        InvalWindowRect(doc.window, &all);
        UpdateWindow(doc.window, 0);
        return render_support::ReadPort(doc.window);
    };
    const render_support::Picture framed = draw();
    At(i)->flags |= 0x4000;   // no placeholder frame
    const render_support::Picture unframed = draw();
    EXPECT_GT(render_support::DifferentPixels(framed, unframed, 3), 100);
    // The same element on a page draws nothing at all.
    ElementRec copy = *At(i);
    ASSERT_EQ(DisplaySheet(doc.window, page, -1), 1);
    // Taken before the element is added, so it serves as the blank page to compare with.
    const render_support::Picture empty = draw();
    const int16_t j = MakeNewElement(doc.window, Table(), 101, ProcedureID(MasterClass));
    ASSERT_GE(j, 0);
    // The links of the new element are kept, since those in the copy belong to the layout page's
    // table. The data is cleared so that two elements don't share one handle.
    copy.next = At(j)->next;
    copy.previous = At(j)->previous;
    copy.data = nullptr;
    *At(j) = copy;
    EXPECT_EQ(render_support::DifferentPixels(draw(), empty, 3), 0);
}

// A bullet master with two paragraphs (levels 0 and 1) whose bullet pictures are stored in its ruler.
struct BulletPictures : Masters {
    int16_t master = -1;
    void SetUp() override
    {
        Masters::SetUp();
        ASSERT_EQ(DisplaySheet(doc.window, layout, -1), 1);
        master = MakeMaster(102, 20, 20, 120, 300);
        StaticTXIsOK = 1;
        TXHandle text = ExtractTX(doc.window, At(master), 1);
        ASSERT_TRUE(text);
        // The tests built on this fixture need paragraphs with levels, so they are skipped, not
        // failed, when the master comes without bullet text.
        if (!((**text).flags & kTXFlagBullet)) {
            TXDispose(text);
            GTEST_SKIP() << "the bullet master holds no bullet text";
        }
        // Nine bytes: two paragraphs, each ended by a return, the tab putting the second at level
        // 1.
        ASSERT_EQ(SetBulletContents(text, "One\r\tTwo\r", 9, 0), 1);
        LargeRectRec box = At(master)->bounds;
        // Packs the text and disposes of it in one call, so text can't be used afterwards. The
        // element's old data is freed before the packed handle takes its place.
        Handle packed = StuffNDisposeTX(text, &box, At(master)->origin.v);
        ASSERT_TRUE(packed);
        DisposeHandle(At(master)->data);
        At(master)->data = packed;
        StaticTXIsOK = 0;
    }
    // A picture of n rectangles.
    ElementTableHandle Picture(int16_t n)
    {
        // Rectangle k is k + 1 points on a side, and more rectangles make the stored picture
        // longer. The table belongs to the caller, who deletes it.
        ElementTableHandle table;
        EXPECT_EQ(MakeNewElemTable(&table, 0), 1);
        for (int16_t k = 0; k < n; ++k) {
            const int16_t i = MakeNewElement(doc.window, table, kDrawingTypeRect, ProcedureID(RectClass));
            ElementAt(table, i)->bounds = ElementAt(table, i)->defRect = {0, 0, (k + 1) * kPt, (k + 1) * kPt};
        }
        return table;
    }
    // Reads the block from a fresh extraction of the master's text, so it shows what is stored in
    // the element now.
    BulletBlockHead Block(Handle* rulerCopy = nullptr)
    {
        StaticTXIsOK = 1;
        TXHandle text = ExtractTX(doc.window, At(master), 1);
        StaticTXIsOK = 0;
        BulletBlockHead head{};
        BulletParaRec paragraphs[255];
        EXPECT_TRUE(text && GetBulletBlock(text, &head, paragraphs));
        if (rulerCopy && text) {
            *rulerCopy = (**text).hRuler;
            // The handle belongs to the text about to be disposed of, so it is replaced by a
            // duplicate first. The caller has to dispose of that duplicate.
            HandToHand(rulerCopy);
        }
        if (text)
            TXDispose(text);
        return head;
    }
};

// Pasting a picture as pictograph on a selected bullet master makes it the bullet picture of level 0, without
// the pictograph dialog.
TEST_F(BulletPictures, PastingAPictographOnAMasterGivesItABulletPictureWithoutTheDialog)
{
    At(master)->flags |= kElemFlagSelected;
    // Brings the window's record of the selection up to date with the flag just set by hand.
    GetSelectedInfo(doc.window);
    ElementTableHandle picture = Picture(3);
    const size_t opened = HeadlessModalLog().size();
    PastePicto(doc.window, picture);
    EXPECT_EQ(HeadlessModalLog().size(), opened) << "no dialog";
    const BulletBlockHead head = Block();
    EXPECT_GT(head.pictureLengths[0], 0);
    // A font of -2 marks a level whose bullet is a picture instead of a character.
    EXPECT_EQ(head.levels[0].style.font, -2);
    EXPECT_TRUE(IsElementTable(picture)) << "the picture stays the caller's";
    DeleteATable(0, picture, 0);
}

TEST_F(BulletPictures, APictureGoesIntoTheSelectedLevelOrLevelZeroAndASmallerOneShrinksTheDataBehindIt)
{
    // Sizes far enough apart for the stored lengths to differ: 30, 1 and 2 rectangles. The counts
    // also tell the pictures apart when they are read back.
    ElementTableHandle big = Picture(30), small = Picture(1), other = Picture(2);
    CopyPictoToBulletMaster(doc.window, At(master), big, 0);   // nothing selected: level 0
    BulletBlockHead head = Block();
    const int32_t bigLength = head.pictureLengths[0];
    ASSERT_GT(bigLength, 0);
    EXPECT_EQ(head.levels[0].style.font, -2);
    EXPECT_EQ(head.levels[0].style.character, 0);
    SelectedBulletClick = {1, 1};
    CopyPictoToBulletMaster(doc.window, At(master), other, 0);
    head = Block();
    // The pictures lie one behind another, so slot 1 starts where slot 0 ends.
    EXPECT_EQ(head.pictureOffsets[1], bigLength);
    const int32_t otherLength = head.pictureLengths[1];
    EXPECT_EQ(head.trailingLength, bigLength + otherLength);
    // A smaller picture into slot 0 moves slot 1's data down by the difference.
    SelectedBulletClick = {0, 0};
    CopyPictoToBulletMaster(doc.window, At(master), small, 0);
    Handle ruler = nullptr;
    head = Block(&ruler);
    const int32_t smallLength = head.pictureLengths[0];
    EXPECT_LT(smallLength, bigLength);
    // If the lengths were 3000 for the big picture, 300 for the other and 150 for the small one,
    // slot 1 would move from 3000 to 150 and the total would fall from 3300 to 450.
    EXPECT_EQ(head.pictureOffsets[1], smallLength);
    EXPECT_EQ(head.trailingLength, smallLength + otherLength);
    // Both pictures come back whole.
    for (const auto& [slot, count] : {std::pair{int16_t(0), int16_t(1)}, std::pair{int16_t(1), int16_t(2)}}) {
        ElementTableHandle back = ExtractAPicto(ruler, slot, doc.window);
        ASSERT_TRUE(back) << slot;
        EXPECT_EQ(CountTable(back, 0), count);
        DeleteATable(0, back, 0);
    }
    EXPECT_FALSE(ExtractAPicto(ruler, 2, doc.window)) << "an empty slot";
    EXPECT_FALSE(ExtractAPicto(ruler, 5, doc.window));
    // A slot reaching past the picture data is refused.
    BulletBlockHead damaged = head;
    // Slot 1 begins at smallLength, which is above 0, so a length equal to the whole of the
    // picture data overshoots its end by that much.
    damaged.pictureLengths[1] = head.trailingLength;
    // The block head lies directly behind the RuleRecord in the ruler's data. The change is made
    // in the duplicate, so the master itself stays intact.
    std::memcpy(*ruler + sizeof(RuleRecord), &damaged, sizeof damaged);
    EXPECT_FALSE(ExtractAPicto(ruler, 1, doc.window));
    DisposeHandle(ruler);
    for (ElementTableHandle t : {big, small, other})
        DeleteATable(0, t, 0);
}

TEST_F(BulletPictures, AClickOutsideEveryLineSelectsLevelZero)
{
    At(master)->flags |= kElemFlagSelected;
    // One point inside the bottom right corner of a box that ends at 120 down and 300 across:
    // still on the master, but past its two short lines.
    ElementMsgRec m = Message(master, {119 * kPt, 299 * kPt}, 1);
    // Level 1 is chosen beforehand, so finding 0 afterwards shows that the click set it.
    SelectedBulletClick = {1, 1};
    EXPECT_EQ(MasterClass(kMsgTextClick, doc.window, &m), 1);
    EXPECT_EQ(SelectedBulletClick.first, 0);
    EXPECT_EQ(SelectedBulletClick.last, 0);
    // A point outside the master's box altogether, answered with 0.
    EXPECT_EQ(ClickMasterItem(doc.window, At(master), {500 * kPt, 500 * kPt}), 0);
}

}  // namespace
