// PlacedEPSTest.cpp - placed EPS elements: made from their bounding box, converted to PDF once and drawn
// from the conversion, their entries in the document's list through deletion and a damaged list, fonts
// of their comments, and geometry that leaves the bounding box alone.
#include "drawing/elements/placed/PlacedEPS.h"

#include "UI_Sources/UIFile/NotebookFile.h"
#include "document/notebook/EpsPdfList.h"
#include "document/windows/DocumentWindows.h"
#include "drawing/core/ElementLoop.h"
#include "drawing/core/FontNumbers.h"
#include "drawing/editor/Tracking.h"
#include "drawing/elements/ElementClass.h"
#include "framework/ClassMessages.h"
#include "framework/Utilities.h"
#include "toolbox/fonts/Fonts.h"
#include "tests/drawing/elements/SceneFixture.h"
#include "toolbox/display/headless/HeadlessModalScript.h"

#include <string>

using test_support::Painted;
using test_support::SceneFixture;

namespace {

// A letter page whose lower-left 40 x 30 points are black.
constexpr char kLetterEPS[] =
    "%!PS-Adobe-3.0 EPSF-3.0\n"
    "%%BoundingBox: 0 0 612 792\n"
    "%%EndComments\n"
    "0 setgray 0 0 40 30 rectfill\n"
    "%%EOF\n";

// A 60 x 40 point EPS offset on its page: a black 20-point square at its lower-left corner.
constexpr char kSmallEPS[] =
    "%!PS-Adobe-3.0 EPSF-3.0\n"
    "%%BoundingBox: 100 200 160 240\n"
    "%%EndComments\n"
    "0 setgray 100 200 20 20 rectfill\n"
    "%%EOF\n";

// Copies the characters without their closing NUL, so the handle's size is the text's length.
// Where MakeEPSObject returns 1 the tests leave the handle to the element; where it returns 0 they
// dispose of it themselves.
Handle Text(const char* text)
{
    Handle h = nullptr;
    EXPECT_EQ(PtrToHand(text, &h, Size(std::strlen(text))), noErr);
    return h;
}

// Conversions hang off the notebook's pdfData list, whose indices count from 1 while its entries
// array counts from 0. The tests watch that list, the index kept in each element and the drawn
// pixels together.
struct PlacedEPS : SceneFixture {
    void SetUp() override
    {
        SceneFixture::SetUp();
        ProtoChartToUse = -1;
    }
    void TearDown() override
    {
        // One test points this global at the fixture's notebook, so it is cleared before the
        // teardown goes further.
        LoadedNoteBook = nullptr;
        SceneFixture::TearDown();
        const Handle list = book.Book().pdfData;
        // In tests that convert nothing pdfData is still null, so the list is dereferenced only
        // after this check.
        if (IsValidHdl(list)) {
            // Count and entry are read through the handle on each pass, so nothing relies on the
            // list block staying at one address. An entry may be null here, as index 3 is after
            // its deletion.
            for (uint32_t n = 1; n <= (**THandle<EPSPDFListRec>(list)).count; n++)
                DeleteHandle((**THandle<EPSPDFListRec>(list)).entries[n - 1]);
            // The list goes last, because the entries' handles are read out of it.
            DisposeHandle(list);
        }
        book.Book().pdfData = nullptr;
    }
    ElementRec* Last() { return ElementAt(table, (*table)->last); }
    // With kElemFlagPDFIndex set, an EPS element's subTable is no handle to memory but carries the
    // 1-based list index as its id.
    int32_t Index(const ElementRec* e) { return int32_t(e->subTable.Id()); }
    // Needs an existing list. Tests that expect no conversion compare pdfData with nullptr
    // instead.
    uint32_t ListCount() { return (**THandle<EPSPDFListRec>(book.Book().pdfData)).count; }
};

TEST_F(PlacedEPS, ALetterBoundingBoxMakesALetterElementConvertedOnce)
{
    ASSERT_EQ(MakeEPSObject(window.window, Text(kLetterEPS), nullptr), 1);
    ElementRec* e = Last();
    // The unary plus hands the macro a promoted value rather than a reference to the record's
    // field.
    EXPECT_EQ(+e->type, kDrawingTypeEPS);
    // The two rectangles run in opposite directions: bounds grows downward, so its height is
    // bottom - top, while defRect keeps the PostScript box with y upward, so its height is top -
    // bottom.
    const LargeRectRec b = e->bounds, d = e->defRect;
    EXPECT_EQ(b.bottom - b.top, 792 * kPt);
    EXPECT_EQ(b.right - b.left, 612 * kPt);
    EXPECT_EQ(d.top, 792 * kPt) << "PostScript orientation: top holds the upper y";
    EXPECT_EQ(d.left, 0);
    EXPECT_EQ(d.bottom, 0);
    EXPECT_EQ(d.right, 612 * kPt);

    // Placed at the scroll origin, 792 points tall: the converted page's lower-left lies far below the
    // window, so move the element up to see its black corner.
    OffsetLRect(&e->bounds, 0, -(792 - 60) * kPt);
    // Moved up by 732 points, the element's lower edge lies at 792 - 732 = 60. The black corner
    // then covers x 0 to 40 and y 30 to 60, which holds (10, 50) but not (60, 20).
    render_support::Picture p = Render();
    EXPECT_TRUE(e->flags & kElemFlagPDFIndex);
    EXPECT_EQ(Index(e), 1);
    EXPECT_EQ(ListCount(), 1u);
    EXPECT_EQ(p.RGB(10, 50), 0x000000u) << "the page's black corner at the element's lower-left";
    EXPECT_FALSE(Painted(p, 60, 20));

    // Comparing the handle as well as the count catches a second conversion that replaces the
    // first under the same index.
    const Handle conversion = GetPDFDataForEPSClass(1);
    Render();
    EXPECT_EQ(ListCount(), 1u) << "drawn again from the same conversion";
    EXPECT_EQ(GetPDFDataForEPSClass(1), conversion);
}

TEST_F(PlacedEPS, NotAnEPSMakesNothing)
{
    // The first text has no bounding box comment; the second defers its box to the trailer with
    // (atend), and no trailer gives it.
    for (const char* text : {"no comments at all\n", "%!PS\n%%BoundingBox: (atend)\n%%EOF\n"}) {
        Handle eps = Text(text);
        // The answer is queued before the call, since an alert raised inside it takes its answer
        // from the script.
        HeadlessScriptModal(HeadlessModal().Answer(1));
        EXPECT_EQ(MakeEPSObject(window.window, eps, nullptr), 0) << text;
        EXPECT_TRUE(IsValidHdl(eps)) << "the handle stays with the caller";
        DisposeHandle(eps);
    }
    EXPECT_EQ(+(*table)->count, 0);
}

TEST_F(PlacedEPS, ResizingMovesTheBoundsAndTheNaturalSizePageFollowsTheLowerLeft)
{
    ASSERT_EQ(MakeEPSObject(window.window, Text(kSmallEPS), nullptr), 1);
    ElementRec* e = Last();
    // SetLRect takes top, left, bottom, right, so this is 40 high and 60 wide, the size of the
    // box. The black square covers x 10 to 30 and y 30 to 50.
    SetLRect(&e->bounds, 10 * kPt, 10 * kPt, 50 * kPt, 70 * kPt);
    render_support::Picture p = Render();
    EXPECT_EQ(p.RGB(15, 45), 0x000000u);
    EXPECT_FALSE(Painted(p, 35, 45));

    SetLRect(&e->bounds, 10 * kPt, 10 * kPt, 80 * kPt, 110 * kPt);   // larger: the page keeps its size
    p = Render();
    // With the lower edge at 80 the square covers x 10 to 30 and y 60 to 80. Stretched from 60 to
    // 100 points wide it would reach x 43 and paint (35, 75), so the next check tells the two
    // apart.
    EXPECT_EQ(p.RGB(15, 75), 0x000000u);
    EXPECT_FALSE(Painted(p, 35, 75));
    EXPECT_FALSE(Painted(p, 15, 45));
    const LargeRectRec d = e->defRect;
    EXPECT_EQ(d.top, 240 * kPt) << "the bounding box is untouched";
    EXPECT_EQ(ListCount(), 1u);
}

TEST_F(PlacedEPS, DeletingIndexThreeEmptiesEntryThree)
{
    Handle conversions[4];
    for (Handle& h : conversions) {
        // The bytes need not be a whole PDF, as nothing here draws them. Appending in order gives
        // conversions[i] the index i + 1, and the list owns the handles from then on.
        h = Text("%PDF-1.4");
        SetPDFDataForEPSClass(h, kEPSPDFAppend);
    }
    ASSERT_EQ(MakeEPSObject(window.window, Text(kSmallEPS), nullptr), 1);
    ElementRec* e = Last();
    // No drawing has run, so the index and its flag are set by hand, as a conversion would leave
    // them.
    e->subTable = Handle::FromId(3);
    e->flags |= kElemFlagPDFIndex;
    ElementMsgRec m{};
    m.window = window.window;
    m.table = table;
    m.index = (*table)->last;
    m.element = e;
    m.classProc = e->classProc;
    // The message goes straight to the class procedure, so the test sees what the class itself
    // does on deletion.
    EXPECT_EQ(EPSClass(kMsgDelete, window.window, &m), 1);
    EXPECT_FALSE(IsValidHdl(conversions[2])) << "the conversion is freed";
    // Indices are positions in the list. Closing the gap would turn index 4 into 3 and leave the
    // other elements pointing at the wrong conversion.
    EXPECT_EQ(ListCount(), 4u) << "the count is unchanged";
    EXPECT_EQ((**THandle<EPSPDFListRec>(book.Book().pdfData)).entries[2], nullptr);
    EXPECT_EQ(GetPDFDataForEPSClass(2), conversions[1]) << "other entries stay";
    EXPECT_EQ(GetPDFDataForEPSClass(4), conversions[3]);
}

// A damaged document's element can carry an index the list does not hold: deleting it empties no entry
// and adds none (each such deletion once appended an empty entry, so the list grew without end).
TEST_F(PlacedEPS, DeletingAnIndexPastTheListChangesNothing)
{
    Handle conversions[4];
    for (Handle& h : conversions) {
        h = Text("%PDF-1.4");
        SetPDFDataForEPSClass(h, kEPSPDFAppend);
    }
    // 5 is the first index past the four entries. 0xFFFFFFF0 is -16 when read as signed, so a
    // signed comparison with the count would let it through.
    for (uint32_t index : {5u, 40u, 0x00C00007u, 0xFFFFFFF0u}) {
        // Each pass makes its own element, so none works on one that has already had its delete
        // message.
        ASSERT_EQ(MakeEPSObject(window.window, Text(kSmallEPS), nullptr), 1);
        ElementRec* e = Last();
        e->subTable = Handle::FromId(index);
        e->flags |= kElemFlagPDFIndex;
        ElementMsgRec m{};
        m.window = window.window;
        m.table = table;
        m.index = (*table)->last;
        m.element = e;
        m.classProc = e->classProc;
        EXPECT_EQ(EPSClass(kMsgDelete, window.window, &m), 1) << index;
        EXPECT_EQ(ListCount(), 4u) << index;
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(GetPDFDataForEPSClass(k + 1), conversions[k]) << index;
    }
}

TEST_F(PlacedEPS, ADamagedListBringsNewConversions)
{
    ASSERT_EQ(MakeEPSObject(window.window, Text(kSmallEPS), nullptr), 1);
    ElementRec* e = Last();
    SetLRect(&e->bounds, 10 * kPt, 10 * kPt, 50 * kPt, 70 * kPt);
    Render();
    ASSERT_EQ(Index(e), 1);
    // FixupEPSPDFList takes no arguments: it finds the element through the notebook, so the table
    // must belong to a drawing there and LoadedNoteBook must be set before the call.
    book.AddDrawing(0, Handle(table));

    (**THandle<EPSPDFListRec>(book.Book().pdfData)).entries[0] = Handle::FromId(0x00ABCDEF);   // damaged
    LoadedNoteBook = book.notebook;
    EXPECT_EQ(FixupEPSPDFList(), 1) << "the document changed";
    // The whole list is dropped, not just the bad entry, so the element's old index 1 must be
    // reset too; otherwise it could name some other conversion in the next list.
    EXPECT_EQ(book.Book().pdfData, nullptr);
    EXPECT_EQ(Index(e), kEPSIndexReset);

    const render_support::Picture p = Render();
    EXPECT_EQ(p.RGB(15, 45), 0x000000u) << "drawn again after a fresh conversion";
    EXPECT_EQ(Index(e), 1) << "a new index in the new list";
    EXPECT_EQ(ListCount(), 1u);
}

TEST_F(PlacedEPS, MovesLeaveTheBoundingBoxAlone)
{
    ASSERT_EQ(MakeEPSObject(window.window, Text(kSmallEPS), nullptr), 1);
    ElementRec* e = Last();
    SetLRect(&e->bounds, 10 * kPt, 10 * kPt, 50 * kPt, 70 * kPt);
    TrackerRec t{};
    t.anchor = LargePointRec{0, 0};
    // Points are vertical first: a drag of 5 down and 7 right takes top from 10 to 15 and left
    // from 10 to 17.
    t.current = LargePointRec{5 * kPt, 7 * kPt};
    ElementTrackRec rec{&t, table, (*table)->last, {}};
    EXPECT_EQ(EPSClass(kMsgOffset, window.window, &rec), 1);
    const LargeRectRec b = e->bounds, d = e->defRect;
    EXPECT_EQ(b.top, 15 * kPt);
    EXPECT_EQ(b.left, 17 * kPt);
    EXPECT_EQ(d.left, 100 * kPt);
    // This message and the next are answered without a record, so the class must not read one for
    // them.
    EXPECT_EQ(EPSClass(kMsgCanFlip, window.window, nullptr), 0);
    EXPECT_EQ(EPSClass(kMsgSetGraphics, window.window, nullptr), 1);
}

TEST_F(PlacedEPS, CollectsTheInstalledFontsItsCommentsName)
{
    Str255 ps{};
    // The name is asked of the font tables instead of being written out, so the comment names a
    // font that is installed.
    ASSERT_TRUE(GetPSFntName(kFontFamilyHelvetica, 0, ps));
    // A Pascal string keeps its length in byte 0 and its characters from byte 1.
    const std::string name(reinterpret_cast<const char*>(ps + 1), ps[0]);
    // The installed font stands on a %%+ continuation line, so it is found only if the reader goes
    // on past the first line and past an unknown name.
    const std::string text = "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 10 10\n%%DocumentFonts: NoSuchFont-Foo\n%%+ "
                             + name + "\n%%EndComments\n";
    ASSERT_EQ(MakeEPSObject(window.window, Text(text.c_str()), nullptr), 1);
    // The scan must be open before the collect message, which adds to it; EndFontScan then hands
    // over the records, and the test disposes of them.
    ASSERT_NE(StartFontScan(), nullptr);
    ElementLoopRec loop{};
    loop.element = Last();
    EXPECT_EQ(EPSClass(kMsgCollect, window.window, &loop), 1);
    Handle found = EndFontScan();
    ASSERT_NE(found, nullptr);
    ASSERT_EQ(GetHandleSize(found), Size(sizeof(FontScanItemRec))) << "the font that is not installed is passed over";
    const FontScanItemRec item = *reinterpret_cast<const FontScanItemRec*>(*found);
    EXPECT_EQ(item.family, kFontFamilyHelvetica);
    EXPECT_EQ(item.style, 0);
    // The comments give no size; the record states 12.
    EXPECT_EQ(item.size, 12);
    DisposeHandle(found);
}

TEST_F(PlacedEPS, WithoutAConversionThePreviewIsDrawnAsAnImageWithoutItsWhite)
{
    // A 48 x 48 preview: white, with a black square in its top-left quarter.
    const Rect frame{0, 0, 48, 48}, quarter{0, 0, 24, 24};
    // Drawing from here to ClosePicture is recorded in the preview, the erased white included.
    PicHandle preview = OpenPicture(&frame);
    ASSERT_NE(preview, nullptr);
    EraseRect(&frame);
    PaintRect(&quarter);
    ClosePicture();
    // A blue square under the element's lower-right: the preview's white leaves it showing.
    ElementRec* under = AddShape(kDrawingTypeRect, 40, 40, 70, 70);
    under->attr.graphic.fillPattern = 3;
    under->attr.graphic.fillColor = 5;
    // PostScript that fails: no conversion, so the preview shows.
    const char* failing = "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 48 48\n%%EndComments\nnosuchoperator\n";
    ASSERT_EQ(MakeEPSObject(window.window, Text(failing), preview), 1);
    ElementRec* e = Last();
    // The element matches the preview's 48 points, so the black quarter covers 10 to 34 both ways
    // and the white reaches 58.
    SetLRect(&e->bounds, 10 * kPt, 10 * kPt, 58 * kPt, 58 * kPt);
    const render_support::Picture p = Render();
    EXPECT_FALSE(e->flags & kElemFlagPDFIndex) << "no index without a conversion";
    EXPECT_EQ(book.Book().pdfData, nullptr);
    EXPECT_EQ(p.RGB(20, 20), 0x000000u) << "the preview's black quarter";
    // (65, 65) lies on the blue square but outside the element, so it gives the colour to expect
    // without naming it. The check after this one rules out that both points are simply white.
    EXPECT_EQ(p.RGB(50, 50), p.RGB(65, 65)) << "the blue square shows through the preview's white";
    EXPECT_NE(p.RGB(50, 50), 0xFFFFFFu);
}

TEST_F(PlacedEPS, QuickDrawShowsACrossedBoxWithoutPreview)
{
    ASSERT_EQ(MakeEPSObject(window.window, Text(kSmallEPS), nullptr), 1);
    SetLRect(&Last()->bounds, 10 * kPt, 10 * kPt, 50 * kPt, 90 * kPt);
    const render_support::Picture p = Render(render_support::DrawPath::QuickDraw);
    EXPECT_TRUE(Painted(p, 10, 30)) << "frame";
    // The box spans x 10 to 90 and y 10 to 50, so its centre is (50, 30). At x 20 the diagonals
    // pass y 15 and y 45, which leaves (20, 40) clear.
    EXPECT_TRUE(Painted(p, 50, 30)) << "both diagonals cross in the middle";
    EXPECT_FALSE(Painted(p, 20, 40));
    EXPECT_EQ(book.Book().pdfData, nullptr) << "QuickDraw converts nothing";
}

}  // namespace
