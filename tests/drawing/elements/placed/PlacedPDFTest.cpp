// PlacedPDFTest.cpp - placed PDF elements: the page drawn at its natural size whatever the element's size,
// the hit area, bad bytes, the box without preview on the QuickDraw path, documents over blocks, and
// making elements.
#include "drawing/elements/placed/PlacedPDF.h"

#include "document/windows/DocumentWindows.h"
#include "drawing/elements/ElementClass.h"
#include "framework/ClassMessages.h"
#include "tests/drawing/elements/SceneFixture.h"

#include <cairo-pdf.h>

#include <vector>

using test_support::Painted;
using test_support::SceneFixture;

namespace {

// Cairo's write callback: it may run several times for one document, so it adds to the vector
// behind the closure and reports success to let cairo go on.
cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length)
{
    auto* out = static_cast<std::vector<uint8_t>*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

// A 40 x 30 point page, white, with a red 10-point square in its top-left corner and a blue one in its
// bottom-right corner.
Handle TwoSquaresPDF()
{
    // Declared before the surface and still alive when it is destroyed, because cairo writes into
    // it up to that point.
    std::vector<uint8_t> bytes;
    cairo_surface_t* s = cairo_pdf_surface_create_for_stream(AppendBytes, &bytes, 40, 30);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 1, 0, 0);
    cairo_rectangle(cr, 0, 0, 10, 10);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0, 0, 1);
    cairo_rectangle(cr, 30, 20, 10, 10);
    cairo_fill(cr);
    cairo_destroy(cr);
    // The document is complete only once the surface is destroyed, so the bytes are copied to the
    // handle afterwards.
    cairo_surface_destroy(s);
    Handle h = nullptr;
    EXPECT_EQ(PtrToHand(bytes.data(), &h, Size(bytes.size())), noErr);
    return h;
}

constexpr uint32_t kRed = 0xFF0000, kBlue = 0x0000FF, kWhite = 0xFFFFFF;

struct PlacedPDF : SceneFixture {
    // A PDF element over (top, left, bottom, right) points holding data (no preview).
    ElementRec* AddPDF(Handle data, int t, int l, int b, int r)
    {
        ElementRec* e = AddShape(kDrawingTypePDF, t, l, b, r);
        // AddShape alone does not make a PDF element; with this procedure set, drawing reaches
        // PDFClass.
        e->classProc = ProcedureID(PDFClass);
        e->attr.graphic.fillPattern = e->attr.graphic.linePattern = 1;
        e->data = data;
        // Zero states that no preview comes with the data, so the whole handle is the PDF.
        e->polyOffset = 0;
        return e;
    }
};

TEST_F(PlacedPDF, TheQuartzPageKeepsItsNaturalSizeAtTheLowerLeftCorner)
{
    ElementRec* e = AddPDF(TwoSquaresPDF(), 10, 10, 40, 50);
    render_support::Picture p = Render();
    // The element is exactly the page's size, so red covers 10 to 20 both ways and blue covers x
    // 40 to 50, y 30 to 40.
    EXPECT_EQ(p.RGB(14, 14), kRed);
    EXPECT_EQ(p.RGB(45, 35), kBlue);
    EXPECT_EQ(p.RGB(30, 25), kWhite);

    // Twice the size: the page stays 40 x 30 pixels, its lower-left corner at the element's.
    SetLRect(&e->defRect, 10 * kPt, 10 * kPt, 70 * kPt, 90 * kPt);
    e->bounds = e->defRect;
    p = Render();
    // The lower edge is now at 70, so the 30-point page starts at y 40: red covers y 40 to 50 and
    // blue y 60 to 70, both at the same x as before.
    EXPECT_EQ(p.RGB(14, 44), kRed) << "the red square moved down with the lower edge";
    EXPECT_EQ(p.RGB(45, 65), kBlue);
    EXPECT_EQ(p.RGB(14, 14), kWhite) << "the page is not stretched over the element";
    EXPECT_EQ(p.RGB(80, 65), kWhite);
}

TEST_F(PlacedPDF, TransparencyDoesNotApply)
{
    ElementRec* e = AddPDF(TwoSquaresPDF(), 10, 10, 40, 50);
    e->attr.graphic.transparency = 80;
    EXPECT_EQ(Render().RGB(14, 14), kRed);
}

TEST_F(PlacedPDF, HitTestsReachEightPixelsOutside)
{
    ElementRec* e = AddPDF(TwoSquaresPDF(), 30, 30, 60, 70);
    // With this flag Render paints the hit area instead of the page. The element spans x 30 to 70,
    // so 8 pixels more on each side give 22 to 78: 23 and 76 are inside, 20 is outside.
    e->flags |= kElemFlagHitDrawing;
    const render_support::Picture p = Render();
    EXPECT_TRUE(Painted(p, 23, 45)) << "7 pixels left of the page";
    EXPECT_TRUE(Painted(p, 76, 45));
    EXPECT_FALSE(Painted(p, 20, 45)) << "10 pixels left";
    EXPECT_FALSE(Painted(p, 45, 20));
}

TEST_F(PlacedPDF, BadBytesDrawNothing)
{
    struct Case {
        Handle data;
        int32_t previewLength;
        const char* why;
    };
    Handle cut = TwoSquaresPDF();
    SetHandleSize(cut, 40);
    Handle good = TwoSquaresPDF();
    // The last two rows hold a good PDF, so only the preview length can stop the drawing; 1 << 20
    // bytes is far more than the handle holds.
    const Case cases[] = {
        {cut, 0, "a cut file"},
        {NewHandleClear(200), 0, "zeros"},
        {good, 1 << 20, "a preview length past the handle"},
        {TwoSquaresPDF(), -4, "a negative preview length"},
    };
    for (const Case& c : cases) {
        ResetTable();
        ElementRec* e = AddPDF(c.data, 10, 10, 40, 50);
        e->polyOffset = c.previewLength;
        const render_support::Picture p = Render();
        // Samples every third pixel each way, and the assertion ends the test at the first one
        // that is not white.
        for (int y = 0; y < p.height; y += 3)
            for (int x = 0; x < p.width; x += 3)
                ASSERT_EQ(p.RGB(x, y), kWhite) << c.why << " at " << x << "," << y;
    }
}

TEST_F(PlacedPDF, WithoutPreviewQuickDrawShowsACrossedWhiteBox)
{
    AddPDF(TwoSquaresPDF(), 10, 10, 70, 90);
    const render_support::Picture p = Render(render_support::DrawPath::QuickDraw);
    EXPECT_TRUE(Painted(p, 10, 30)) << "frame";
    // The box is 80 wide and 60 high, so at x 20 the diagonal is at 10 + 10 x 60 / 80 = 17.5,
    // which may round to either row.
    EXPECT_TRUE(Painted(p, 20, 17) || Painted(p, 20, 18)) << "diagonal from the top-left";
    EXPECT_EQ(p.RGB(12, 18), kWhite) << "no page drawn";
    EXPECT_FALSE(Painted(p, 100, 80)) << "outside";
}

TEST_F(PlacedPDF, CannotFlip)
{
    EXPECT_EQ(PDFClass(kMsgCanFlip, window.window, nullptr), 0);
}

TEST(CreatePDFDocument, TakesOverTheBlock)
{
    Handle pdf = TwoSquaresPDF();
    Ptr block = NewPtr(GetHandleSize(pdf));
    BlockMove(*pdf, block, GetHandleSize(pdf));
    // The block belongs to CreatePDFDocument from this call on, whether or not it succeeds, so a
    // caller must not dispose of it. The handle is a separate copy and stays with the test.
    CGPDFDocumentRef doc = CreatePDFDocument(block, size_t(GetHandleSize(pdf)));
    ASSERT_NE(doc, nullptr);
    EXPECT_TRUE(IsValidPtr(block)) << "kept while the document lives";
    CGPDFDocumentRelease(doc);
    EXPECT_FALSE(IsValidPtr(block)) << "freed with the document";

    Ptr junk = NewPtrClear(64);
    EXPECT_EQ(CreatePDFDocument(junk, 64), nullptr);
    EXPECT_FALSE(IsValidPtr(junk)) << "freed at once when no document can be made";
    DisposeHandle(pdf);
}

TEST_F(PlacedPDF, MakePDFObjectPlacesThePageAtThePoint)
{
    ProtoChartToUse = -1;
    const PDFPlaceRec place{TwoSquaresPDF(), 0, {}, {0, 0, 30 * kPt, 40 * kPt}};
    const Point at{20, 15};   // v, h
    ASSERT_EQ(MakePDFObject(window.window, &place, nullptr, &at), 1);
    const ElementRec* e = ElementAt(table, (*table)->last);
    EXPECT_EQ(+e->type, kDrawingTypePDF);
    EXPECT_EQ(+e->polyOffset, 0);
    const LargeRectRec d = e->defRect;
    // The point becomes the top-left corner and the page adds its own size: 20 + 30 = 50 for the
    // bottom, 15 + 40 = 55 for the right.
    EXPECT_EQ(d.top, 20 * kPt);
    EXPECT_EQ(d.left, 15 * kPt);
    EXPECT_EQ(d.bottom, 50 * kPt);
    EXPECT_EQ(d.right, 55 * kPt);
    // An exact comparison: the new element is selected and carries no other flag.
    EXPECT_EQ(+e->flags, +kElemFlagSelected);
    EXPECT_EQ(Render().RGB(19, 24), kRed);
}

}  // namespace
