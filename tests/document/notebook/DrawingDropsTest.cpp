// DrawingDropsTest.cpp - drags of another program dropped on a drawing page: what a page takes, a picture
// and a PDF made elements where the drop puts them, the grid's whole steps and the command key that
// lifts them, a text file imported into the document's data, a PNG file placed as a picture (a damaged one
// told by name and why), pictures and PDF documents dropped as data made elements (or, with shift on a
// selected element, its pictograph), and another program's text made a text box or put into the box edited
// in place.
#include "document/notebook/DragHandlers.h"

#include "document/notebook/Clipboard.h"
#include "document/notebook/DocumentState.h"
#include "document/notebook/ImportPlacement.h"
#include "chart/objects/ChartObjects.h"
#include "document/notebook/ShowSheets.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/DrawingPages.h"
#include "document/windows/Rulers.h"
#include "drawing/core/ElementLoop.h"
#include "drawing/core/LargeCoords.h"
#include "drawing/editor/ElementTables.h"
#include "framework/WindowScaling.h"
#include "shell/preferences/Preferences.h"
#include "shell/Shell.h"
#include "text/BulletText.h"
#include "text/TextElementClass.h"
#include "text/TextEngine.h"
#include "text/richtext/AttributedText.h"
#include "toolbox/intl/UTF8.h"
#include "toolbox/scrap/Scrap.h"
#include "tests/support/BulletBoxes.h"
#include "tests/support/DataDocumentFixture.h"
#include "tests/support/PrefsFixture.h"
#include "tests/support/ElementText.h"
#include "tests/support/ImageFiles.h"
#include "tests/support/PictureFixtures.h"
#include "tests/support/ScratchFiles.h"
#include "toolbox/display/headless/HeadlessModalScript.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/resources/ShareFolder.h"

#include <cairo-pdf.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using test_support::DataDocumentFixture;
// Sizes and positions below are compared in large units, with kPt as the measure of one point and
// as the tolerance for placement by whole pixels.
constexpr int32_t kPt = kLargeUnitsPerPoint;
// Written out as a number, not derived from kPt: a quarter inch is 18 points, so 4608 is right
// only while a point is 256 large units.
constexpr int32_t kStep = 4608;   // a quarter inch

// Cairo hands over the PDF in pieces, so each call appends to the vector passed as the closure.
// Any answer but success would put the surface into an error state.
cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length)
{
    auto* bytes = static_cast<std::vector<uint8_t>*>(closure);
    bytes->insert(bytes->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

// A one-page PDF of 40 x 30 points.
std::vector<uint8_t> SmallPDF()
{
    std::vector<uint8_t> bytes;
    // The surface keeps the address of the local vector, which therefore has to stay in place
    // until the surface is finished. Cairo takes the page size as width, then height, in points.
    cairo_surface_t* s = cairo_pdf_surface_create_for_stream(AppendBytes, &bytes, 40, 30);
    cairo_t* cr = cairo_create(s);
    cairo_rectangle(cr, 5, 5, 10, 10);
    cairo_fill(cr);
    cairo_destroy(cr);
    // Finishing writes the rest of the document through AppendBytes, so the bytes make a complete
    // PDF only from here on.
    cairo_surface_finish(s);
    cairo_surface_destroy(s);
    return bytes;
}

// A picture of 60 x 40 pixels.
std::vector<uint8_t> SmallPicture()
{
    // A Rect runs top, left, bottom, right, so these numbers make a frame 60 wide and 40 high. The
    // tests check the width against 60 and the height against 40.
    const Rect frame = {0, 0, 40, 60};
    PicHandle picture = OpenPicture(&frame);
    FrameRect(&frame);
    ClosePicture();
    // The picture's data are the whole block behind the handle. They are copied out before
    // KillPicture, which frees that block.
    std::vector<uint8_t> bytes(static_cast<size_t>(GetHandleSize(Handle(picture))));
    std::memcpy(bytes.data(), *picture, bytes.size());
    KillPicture(picture);
    return bytes;
}

// The members are built in the order declared: the resource file is open before the preferences
// and the document are made. TearDown runs before any member is destroyed, so the document and the
// preferences are taken down after the resource file is closed.
struct DrawingDrops : ::testing::Test {
    int16_t resources = OpenApplicationResFile();
    test_support::PrefsFixture prefs;
    DataDocumentFixture doc;
    // Read after the document is built, so it holds whatever value that left. SetUp puts 0 in its
    // place as its last step, and TearDown restores this value before the document is destroyed.
    int16_t showWas = ShowNoWindows;

    void SetUp() override
    {
        ASSERT_GT(resources, 0);
        GetDefaultGridSize(&(**prefs.prefs).drawingGrid, false);
        // This reference points into the block behind the preferences handle, so it is used only
        // for the plain assignments that follow, with no call between them that could move the
        // block.
        DrawingGridRec& grid = (**prefs.prefs).drawingGrid;
        grid.unit = kRulerInch;
        // Assigned whole, not added with an or, so no flag set by GetDefaultGridSize remains.
        grid.gridFlags = kRulersShown;
        grid.hSpacing = grid.vSpacing = kStep;
        grid.hSpacingReal = grid.vSpacingReal = kStep;
        (**prefs.prefs).pagesDown = (**prefs.prefs).pagesAcross = 1;
        // Large enough for every drop point used below, the furthest down being 163 and the
        // furthest right 217, and for the text box that ends at 300 across.
        SizeWindow(doc.window, 420, 320, true);
        ASSERT_EQ(MakeNewDrawingWindow(doc.Notebook(), 0, kPageKindDrawing), 1);
        // The new page is found through the id the notebook's header keeps of the last drawing
        // made, and is shown in the document's existing window. From here doc.window is a drawing
        // window, which the next line makes sure of.
        ASSERT_EQ(DisplaySheet(doc.window, NotebookHeader(doc.Notebook())->lastDrawingMade.id, -1), 1);
        ASSERT_TRUE(IsDrawWindow(doc.window));
        ScaleWindow(doc.window, 0x00010001);
        DataDocumentFixture::Pump();
        ShowNoWindows = 0;
    }
    void TearDown() override
    {
        ShowNoWindows = showWas;
        CloseResFile(resources);
    }

    ElementTableHandle Table() const { return WindowDrawingTable(doc.window); }
    // A window without a table counts as 0, the same as an empty page, so a missing table shows up
    // as a wrong count and not as a crash.
    int16_t Count() const { return Table() ? (*Table())->count : 0; }
    void SetSnapping(uint8_t snaps)
    {
        RulerRec ruler{};
        WindowRuler(doc.window, &ruler);
        // Both snap bits are cleared before the new ones go in, so the argument is the complete
        // setting: 0 turns snapping off and kSnapHorizontal alone also turns the vertical off. The
        // ruler's other flags are kept.
        ruler.flags = uint8_t((ruler.flags & ~(kSnapHorizontal | kSnapVertical)) | snaps);
        SetWindowRuler(doc.window, ruler);
    }
    // A drag of one item with the flavours given, pressed on the bare desktop left of the window and
    // released at local (window coordinates): TrackDrag's answer.
    OSErr DragIn(const std::vector<std::pair<FlavorType, std::vector<uint8_t>>>& flavors, Point local,
                 EventModifiers modifiers = 0, const Rect* itemBounds = nullptr, Point* origin = nullptr)
    {
        // All flavours go on item 1, so they are alternative forms of one thing dragged and not
        // several things.
        DragRef drag = nullptr;
        EXPECT_EQ(NewDrag(&drag), noErr);
        for (const auto& [type, bytes] : flavors)
            EXPECT_EQ(AddDragItemFlavor(drag, 1, type, bytes.data(), Size(bytes.size()), 0), noErr);
        // Item bounds are in global coordinates. Without them the receiver has only the drop point
        // to go by.
        if (itemBounds)
            SetDragItemBounds(drag, 1, itemBounds);
        Point target = local;
        WindowLocalToGlobal(doc.window, &target);
        Rect structure{};
        GetWindowBounds(doc.window, kWindowStructureRgn, &structure);
        // The press is 60 pixels left of the window's frame and 7 below the target, so the drag
        // travels both across and up.
        const Point desktop = {int16_t(target.v + 7), int16_t(structure.left - 60)};
        if (origin)
            *origin = desktop;
        // Eleven points in all: the press with two repeats, four halfway across at the target's
        // height, and four on the target, the last being the release. The repeats let the tracking
        // see the pointer rest at each place.
        std::vector<Point> path(3, desktop);
        path.insert(path.end(), 4, Point{target.v, int16_t((desktop.h + target.h) / 2)});
        path.insert(path.end(), 4, target);
        // Old input is cleared before the new gesture is queued, or GetNextEvent below could take
        // a press left by an earlier step.
        HeadlessResetInput();
        FlushEvents(everyEvent, 0);
        // The points are already global, so no window is named for them.
        HeadlessPostDrag(0, path.data(), path.size(), modifiers);
        EventRecord press{};
        // Only the press is taken off the queue. The moves and the release stay there for
        // TrackDrag to follow.
        EXPECT_TRUE(GetNextEvent(mDownMask, &press));
        RgnHandle outline = NewRgn();
        const Rect r = {int16_t(desktop.v - 5), int16_t(desktop.h - 5), int16_t(desktop.v + 5), int16_t(desktop.h + 5)};
        RectRgn(outline, &r);
        // The whole drag, with the drop, happens inside this call. The answer is noErr when the
        // page takes the drop and userCanceledErr when it refuses it.
        const OSErr err = TrackDrag(drag, &press, outline);
        DisposeRgn(outline);
        DisposeDrag(drag);
        // Lets whatever the drop left for the event loop run before the test looks at the page.
        DataDocumentFixture::Pump();
        return err;
    }
    LargePointRec Large(Point local) const
    {
        LargePointRec at{};
        LocalToLarge(doc.window, local, &at);
        return at;
    }
    static LargePointRec Centre(const ElementRec* e)
    {
        // The halving can lose half a large unit, which is far below the one-point tolerance the
        // tests use.
        return {(e->defRect.top + e->defRect.bottom) / 2, (e->defRect.left + e->defRect.right) / 2};
    }
};

TEST_F(DrawingDrops, APageTakesPicturesAndPDFWhereTheDropPutsThemAndRefusesCells)
{
    // A Point is vertical first: 150 down and 200 across.
    const Point drop = {150, 200};
    // The two bytes are the single UTF-16 character "1", low byte first.
    EXPECT_EQ(DragIn({{FOUR_CHAR_CODE("utxt"), {'1', 0}}}, drop), userCanceledErr) << "cells are no drawing's";
    EXPECT_EQ(Count(), 0);
    // Clears the changed mark, so that the check after the picture's drop can only be answered by
    // that drop.
    SetDirty(0);

    // No item bounds: centred on the drop point, the picture's own size.
    ASSERT_EQ(DragIn({{FOUR_CHAR_CODE("PICT"), SmallPicture()}}, drop), noErr);
    ASSERT_EQ(Count(), 1);
    // The last element of the table is the one just placed. The pointer is used only until the
    // next drop, which changes the table.
    const ElementRec* picture = ElementAt(Table(), int16_t((*Table())->last));
    EXPECT_EQ(picture->type, kDrawingTypePict);
    EXPECT_EQ(picture->defRect.right - picture->defRect.left, 60 * kPt);
    EXPECT_EQ(picture->defRect.bottom - picture->defRect.top, 40 * kPt);
    const LargePointRec at = Large(drop);
    EXPECT_NEAR(Centre(picture).h, at.h, kPt);
    EXPECT_NEAR(Centre(picture).v, at.v, kPt);
    EXPECT_TRUE(CheckIfDirty());

    // The PDF's page box, its top-left where the drag's item bounds put it.
    Point corner = {60, 40};
    WindowLocalToGlobal(doc.window, &corner);
    // The box is 40 wide and 30 high and lies well away from the release. Centred on the drop
    // point, the page would have its corner at 135 down and 180 across, not 60 and 40, so the two
    // ways of placing cannot be confused.
    const Rect bounds = {corner.v, corner.h, int16_t(corner.v + 30), int16_t(corner.h + 40)};
    ASSERT_EQ(DragIn({{FOUR_CHAR_CODE("PDF "), SmallPDF()}}, drop, 0, &bounds), noErr);
    ASSERT_EQ(Count(), 2);
    const ElementRec* pdf = ElementAt(Table(), int16_t((*Table())->last));
    EXPECT_EQ(pdf->type, kDrawingTypePDF);
    EXPECT_EQ(pdf->defRect.right - pdf->defRect.left, 40 * kPt);
    EXPECT_EQ(pdf->defRect.bottom - pdf->defRect.top, 30 * kPt);
    const LargePointRec topLeft = Large(Point{60, 40});
    // Compared exactly, without the pixel of tolerance allowed for centring: the corner has to be
    // the same converted point.
    EXPECT_EQ(pdf->defRect.left, topLeft.h);
    EXPECT_EQ(pdf->defRect.top, topLeft.v);

    // Bytes that hold no picture make nothing and the drop is refused.
    EXPECT_EQ(DragIn({{FOUR_CHAR_CODE("PICT"), {1, 2, 3}}}, drop), userCanceledErr);
    EXPECT_EQ(Count(), 2);
}

TEST_F(DrawingDrops, OnASnappingGridTheDropMovesByWholeStepsFromTheOriginUnlessCommandIsHeld)
{
    SetSnapping(kSnapHorizontal | kSnapVertical);
    const Point drop = {163, 217};
    Point origin{};
    ASSERT_EQ(DragIn({{FOUR_CHAR_CODE("PICT"), SmallPicture()}}, drop, 0, nullptr, &origin), noErr);
    ASSERT_EQ(Count(), 1);
    // DragIn gives the starting point in global coordinates, and Large expects window coordinates.
    WindowGlobalToLocal(doc.window, &origin);
    const LargePointRec from = Large(origin);
    const LargePointRec centre = Centre(ElementAt(Table(), int16_t((*Table())->last)));
    // Within a pixel of a whole number of steps from where the drag began (the element's corner is
    // placed in whole pixels).
    auto offGrid = [](int32_t d) { return std::abs(((d % kStep) + kStep + kStep / 2) % kStep - kStep / 2); };
    // offGrid gives the distance to the nearest whole step in either direction. For -4700 the
    // remainder is -92; adding 4608 and 2304 gives 6820, whose remainder is 2212, and 2304 less
    // makes -92, so 92 units off. The added step is needed because C++ remainders of negative
    // numbers are negative.
    EXPECT_LE(offGrid(centre.h - from.h), kPt) << centre.h - from.h;
    EXPECT_LE(offGrid(centre.v - from.v), kPt) << centre.v - from.v;
    const LargePointRec exact = Large(drop);
    // Guards against a drop that happened to fall on the grid, where the checks above would pass
    // without any snapping. The drag rises 7 pixels and a step is 18 points, so the nearest whole
    // steps are clearly somewhere else.
    EXPECT_TRUE(std::abs(centre.h - exact.h) > kPt || std::abs(centre.v - exact.v) > kPt) << "the grid moved it";

    // The command key lifts the snapping for the drag: the picture lands where it was dropped.
    ASSERT_EQ(DragIn({{FOUR_CHAR_CODE("PICT"), SmallPicture()}}, drop, cmdKey), noErr);
    const LargePointRec free = Centre(ElementAt(Table(), int16_t((*Table())->last)));
    EXPECT_NEAR(free.h, exact.h, kPt);
    EXPECT_NEAR(free.v, exact.v, kPt);
    RulerRec ruler{};
    WindowRuler(doc.window, &ruler);
    // The command key may affect only the drag it is held for, so both snap bits have to be set in
    // the window's ruler afterwards.
    EXPECT_EQ(ruler.flags & (kSnapHorizontal | kSnapVertical), kSnapHorizontal | kSnapVertical) << "put back";
}

TEST_F(DrawingDrops, ATabFileDroppedOnAPageIsImportedIntoTheDocumentsDataAndAFileOfNoKindIsRefusedByName)
{
    const test_support::ScratchFolder folder("drawing-drop");
    const std::string file = folder.Path("table.txt");
    // The unnamed stream is destroyed at the end of the statement, which writes out and closes the
    // file before it is dropped.
    std::ofstream(file) << "x\ty\n3\t4\n";
    (**prefs.prefs).importPlacement = kImportPlaceAfterLabels;
    HeadlessResetInput();
    // Scripted before the drop is posted, since the dialog opens and waits for its answer inside
    // Pump.
    HeadlessScriptModal(HeadlessModal().ClickControl(FOUR_CHAR_CODE("okok"), 0));
    HeadlessPostFileDrop(doc.window, Point{150, 200}, {file});
    DataDocumentFixture::Pump();
    EXPECT_EQ(HeadlessPendingModalScripts(), 0u) << "the link dialog was asked";
    SheetRec* sheet = CurrentSheet(doc.Notebook());
    ASSERT_NE(sheet, nullptr);
    CellValueRec v{};
    // The file's first line lands in row 0, and the 4 from its second line in row 1, column 1.
    ASSERT_EQ(CellGet(sheet->content, &v, 0, 0), noErr);
    EXPECT_STREQ(v.text, "x");
    ASSERT_EQ(CellGet(sheet->content, &v, 1, 1), noErr);
    EXPECT_EQ(+v.n.number, 4.0);
    // The import must leave the user's placement preference as it was.
    EXPECT_EQ((**prefs.prefs).importPlacement, kImportPlaceAfterLabels);
    EXPECT_EQ(Count(), 0);

    const std::string junk = folder.Path("noise.bin");
    // Sixty-four control bytes, with no tab or line end among them, under an extension that names
    // no kind the import knows.
    std::ofstream(junk) << std::string(64, '\x01');
    HeadlessResetInput();
    HeadlessScriptModal(HeadlessModal().Answer(1));
    HeadlessPostFileDrop(doc.window, Point{150, 200}, {junk});
    DataDocumentFixture::Pump();
    const std::vector<HeadlessModalOpening> log = HeadlessModalLog();
    // The count of one relies on the reset above: the link dialog of the first drop must not be in
    // the log any more.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].kind, DisplayModalKind::Alert);
    EXPECT_NE(log[0].text.find("noise.bin"), std::string::npos) << log[0].text;
    EXPECT_EQ(Count(), 0);
}

TEST_F(DrawingDrops, APNGFileBecomesAPictureOfItsSizeAndADamagedOneIsToldByNameAndWhy)
{
    const test_support::ScratchFolder folder("png-drop");
    struct NoMovies {   // as on a system without a movie engine: pictures still come in
        // The old value is read before the constructor sets 0, and the destructor puts it back
        // even when a failed ASSERT leaves the test early.
        uint8_t was = QuickTimeAvail;
        NoMovies() { QuickTimeAvail = 0; }
        ~NoMovies() { QuickTimeAvail = was; }
    } noMovies;
    const std::string good = folder.Path("bars.png");
    ASSERT_TRUE(test_support::WritePNG(good, 48, 36));
    HeadlessResetInput();
    HeadlessPostFileDrop(doc.window, Point{150, 200}, {good});
    DataDocumentFixture::Pump();
    // The text after << is evaluated only when the check fails, so the first entry is read only
    // when there is one.
    EXPECT_TRUE(HeadlessModalLog().empty()) << HeadlessModalLog()[0].text;
    ASSERT_EQ(Count(), 1);
    const ElementRec* picture = ElementAt(Table(), int16_t((*Table())->last));
    EXPECT_EQ(picture->type, kDrawingTypePict);
    EXPECT_EQ(picture->defRect.right - picture->defRect.left, 48 * kPt);
    EXPECT_EQ(picture->defRect.bottom - picture->defRect.top, 36 * kPt);

    // A PNG cut short after its header, and one claiming more pixels than a page holds.
    std::string bytes;
    {
        std::ifstream in(good, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    const std::string cut = folder.Path("cut.png"), huge = folder.Path("huge.png");
    // A PNG's signature takes 8 bytes and its header chunk 25, so 40 bytes keep the full header
    // and 7 bytes of what follows: the size can be read, the pixels cannot.
    std::ofstream(cut, std::ios::binary) << bytes.substr(0, 40);
    std::string wide = bytes;
    // The width starts at byte 16, after the 8-byte signature and the chunk's length and type,
    // high byte first. The height stays 36. The chunk's checksum is not recomputed, so the size in
    // the message has to come from the header fields themselves.
    wide[16] = 0, wide[17] = 1, wide[18] = 0, wide[19] = 0;   // IHDR width 65,536
    std::ofstream(huge, std::ios::binary) << wide;
    for (const auto& [path, why] : {std::pair<std::string, std::string>{cut, "damaged"}, {huge, "65536 x 36 pixels"}}) {
        HeadlessResetInput();
        HeadlessScriptModal(HeadlessModal().Answer(1));
        HeadlessPostFileDrop(doc.window, Point{150, 200}, {path});
        DataDocumentFixture::Pump();
        const std::vector<HeadlessModalOpening> log = HeadlessModalLog();
        ASSERT_EQ(log.size(), 1u) << path;
        const std::string name = path.substr(path.rfind('/') + 1);
        EXPECT_NE(log[0].text.find(name), std::string::npos) << log[0].text;
        EXPECT_NE(log[0].text.find(why), std::string::npos) << log[0].text;
        // Still the one picture from the good file: neither bad file adds an element.
        EXPECT_EQ(Count(), 1);
    }
}

// Another program's pictures and PDF documents dropped as data (not as files): each an element of its size
// in points centred on the drop point; data that do not read are told why and place nothing.
TEST_F(DrawingDrops, AnotherProgramsPicturesAndPDFDataBecomeElementsOfTheirSizeCentredOnTheDrop)
{
    const std::vector<uint8_t> pdf = SmallPDF();
    // The 24 bytes are one colour index for each of the 6 x 4 pixels, all naming the second
    // colour.
    const std::string gif = test_support::GifFixture(6, 4, {0xFF0000, 0x0000FF}, std::vector<uint8_t>(24, 1));
    const test_support::ScratchFolder folder("data-drop");
    const struct {
        const char* type;
        std::string bytes;
        int16_t element;
        // For most cases a pixel is a point. The TIFF states 144 dots per inch, so its 64 x 32
        // pixels become 64 * 72 / 144 = 32 by 16 points.
        int32_t width, height;   // points
    } cases[] = {
        {"application/pdf", std::string(pdf.begin(), pdf.end()), kDrawingTypePDF, 40, 30},
        {"image/png", test_support::PngFixture(50, 20), kDrawingTypePict, 50, 20},
        {"image/jpeg", test_support::PixbufFixture(30, 10, "jpeg"), kDrawingTypePict, 30, 10},
        {"image/tiff", test_support::TiffFixture(folder.Path("t.tif"), 64, 32, {.dpi = 144}), kDrawingTypePict, 32, 16},
        {"image/gif", gif, kDrawingTypePict, 6, 4},
        {"image/bmp", test_support::PixbufFixture(12, 9, "bmp"), kDrawingTypePict, 12, 9},
    };
    const Point drop = {150, 200};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // Taken anew in each round, because the elements of earlier rounds stay on the page.
        const int16_t before = Count();
        HeadlessResetInput();
        HeadlessPostDataDrop(doc.window, drop, c.type, c.bytes);
        DataDocumentFixture::Pump();
        EXPECT_TRUE(HeadlessModalLog().empty()) << HeadlessModalLog()[0].text;
        ASSERT_EQ(Count(), before + 1);
        const ElementRec* e = ElementAt(Table(), int16_t((*Table())->last));
        EXPECT_EQ(e->type, c.element);
        EXPECT_EQ(e->defRect.right - e->defRect.left, c.width * kPt);
        EXPECT_EQ(e->defRect.bottom - e->defRect.top, c.height * kPt);
        const LargePointRec at = Large(drop);
        EXPECT_NEAR(Centre(e).h, at.h, kPt);
        EXPECT_NEAR(Centre(e).v, at.v, kPt);
    }
    const struct {
        const char* type;
        std::string bytes;
        // Part of the reason the alert must give. The cases are a GIF without its last 6 bytes,
        // bytes that are no image under an image type, and a PDF that ends after its header line.
        const char* says;
    } refused[] = {
        {"image/gif", gif.substr(0, gif.size() - 6), "its GIF data are cut short or damaged"},
        {"image/png", "no picture at all", "no picture that can be read"},
        {"application/pdf", "%PDF-1.4\n", "holds no page"},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.says);
        const int16_t before = Count();
        HeadlessResetInput();
        HeadlessScriptModal(HeadlessModal().Answer(1));
        HeadlessPostDataDrop(doc.window, drop, r.type, r.bytes);
        DataDocumentFixture::Pump();
        const std::vector<HeadlessModalOpening> log = HeadlessModalLog();
        ASSERT_EQ(log.size(), 1u);
        EXPECT_NE(log[0].text.find(r.says), std::string::npos) << log[0].text;
        EXPECT_EQ(Count(), before);
    }
}

// A picture dropped as data with the shift key on the one element selected fills it as a pictograph once
// the drop is over, and places no picture of its own.
TEST_F(DrawingDrops, APictureDroppedWithShiftOnOneSelectedElementBecomesItsPictograph)
{
    ProcPtr proc = 0;
    ToolToClass(kDrawingTypeRect, &proc);
    // The answer is the element's index in the table, negative when none could be made. The index
    // is kept, not just the pointer, because the element is looked up again after the drop.
    const int16_t rect = MakeNewElement(doc.window, Table(), kDrawingTypeRect, proc);
    ASSERT_GE(rect, 0);
    ElementRec* e = ElementAt(Table(), rect);
    SetLRect(&e->defRect, 100 * kPt, 100 * kPt, 160 * kPt, 200 * kPt);
    // The element is placed by writing its fields directly, so the bounds have to be brought in
    // line by hand.
    e->bounds = e->defRect;
    // The page was empty, so this makes the rectangle the one and only selected element, as the
    // pictograph drop requires.
    e->flags |= kElemFlagSelected;
    const int16_t before = Count();
    HeadlessResetInput();
    HeadlessScriptModal(HeadlessModal().ClickItem(1));   // the pictograph dialog's OK
    HeadlessPostDataDrop(doc.window, Point{150, 200}, "image/png", test_support::PngFixture(20, 10), shiftKey);
    DataDocumentFixture::Pump();
    EXPECT_EQ(HeadlessPendingModalScripts(), 0u) << "the pictograph dialog was shown";
    EXPECT_EQ(Count(), before) << "no picture of its own";
    // The mark that a dragged picture is to become a pictograph must be cleared once it has been
    // used.
    EXPECT_EQ(pasteDraggedPicto, 0);
    ASSERT_TRUE(HoldsSubTable(ElementAt(Table(), rect)->flags));
    // The picture lies in a table of the rectangle's own, which is why the page's count did not
    // change. The field is read as a table only after the flags say that it holds one.
    const ElementTableHandle fill(ElementAt(Table(), rect)->subTable);
    ASSERT_TRUE(IsElementTable(fill));
    EXPECT_EQ(ElementAt(fill, (**fill).first)->type, kDrawingTypePict);
}

TEST_F(DrawingDrops, AnotherProgramsTextBecomesATextBoxOrGoesIntoTheBoxEditedInPlaceAtTheDropPoint)
{
    // Empties the clipboard first, so that any text found on it later must have been put there by
    // the drop.
    KillScraps();
    HeadlessResetInput();
    HeadlessPostTextDrop(doc.window, Point{150, 200}, "Caf\xc3\xa9 sales\n");
    DataDocumentFixture::Pump();
    ASSERT_EQ(Count(), 1);
    const int16_t box = int16_t((*Table())->last);
    EXPECT_EQ(ElementAt(Table(), box)->type, kDrawingTypeTX);
    // The accented letter takes two bytes in UTF-8, so the words are 11 bytes long. Cutting there
    // leaves out whatever the box made of the final line end.
    EXPECT_EQ(test_support::ElementText(doc.window, ElementAt(Table(), box)).substr(0, 11), "Caf\xc3\xa9 sales");
    ScrapRef scrap = 0;
    Size onScrap = 0;
    ASSERT_EQ(GetCurrentScrap(&scrap), noErr);
    EXPECT_NE(GetScrapFlavorSize(scrap, FOUR_CHAR_CODE("TEXT"), &onScrap), noErr) << "the clipboard is left alone";

    // A bullet box edited in place, its caret at the end: the text goes in where it is dropped.
    const int16_t bullets = test_support::OpenBulletBox(doc.window, 20, 20, 120, 300, "abcdef");
    ASSERT_GE(bullets, 0);
    TXHandle live = TXLiveRecord(ElementAt(Table(), bullets));
    ASSERT_TRUE(live);
    // The point lies between "abc" and "def". As the caret is at the end, text inserted at the
    // caret would read "abcdefXY", so the result shows which place was used.
    const Point between = test_support::PointAtCharacter(doc.window, live, 3);
    const int16_t before = Count();
    HeadlessResetInput();
    HeadlessPostTextDrop(doc.window, between, "XY");
    DataDocumentFixture::Pump();
    EXPECT_EQ(Count(), before) << "no new box";
    // The drop must not close the box: the same element is still being edited.
    ASSERT_EQ(TXEditedElement(doc.window, nullptr), bullets);
    // Editing is ended before the text is compared, since the comparison reads the element and not
    // the live record.
    TXEndInPlaceEdit(doc.window);
    EXPECT_EQ(test_support::ElementText(doc.window, ElementAt(Table(), bullets)), "abcXYdef");
    EXPECT_NE(GetScrapFlavorSize(scrap, FOUR_CHAR_CODE("TEXT"), &onScrap), noErr) << "the clipboard is left alone";
}

}  // namespace
