// DesktopDropDataTest.cpp - pictures and PDF documents dragged as data (not as files) from another X client
// (drop_source, a small GTK program the test starts) with real pointer input: each becomes an element of its
// size in points on the page it is dropped on, whatever else the program offers beside it (its name as text).
#include "tests/desktop/app/AppFixture.h"
#include "tests/desktop/app/OtherProgram.h"

#include "drawing/core/ElementTable.h"
#include "drawing/core/LargeCoords.h"
#include "framework/WindowState.h"
#include "tests/support/PictureFixtures.h"

#include <cairo-pdf.h>
#include <gtk/gtk.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace desktop_test;

int16_t ElementCount(ElementTableHandle table)
{
    int16_t n = 0;
    ForEachLinked(table, [&](int16_t) { ++n; });
    return n;
}

class DesktopDropData : public DesktopApp {
protected:
    std::string Write(const std::string& name, const std::string& bytes)
    {
        const std::string path = folder_.Path(name);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        return path;
    }
};

std::string PdfOf(double width, double height)
{
    std::string bytes;
    cairo_surface_t* s = cairo_pdf_surface_create_for_stream(
        [](void* closure, const unsigned char* data, unsigned int length) {
            static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
            return CAIRO_STATUS_SUCCESS;
        },
        &bytes, width, height);
    cairo_t* cr = cairo_create(s);
    cairo_rectangle(cr, 4, 4, 10, 10);
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_finish(s);
    cairo_surface_destroy(s);
    return bytes;
}

TEST_F(DesktopDropData, PicturesAndPDFDataFromAnotherProgramBecomeElementsOfTheirSize)
{
    const DocWindow window = NewDocumentOnAPage(40, 60, 620, 460);
    ASSERT_TRUE(window);
    const ElementTableHandle table((**GetWindowState(window)).classData);
    const std::string name = Write("name.txt", "figure");
    const struct {
        const char* target;
        std::string bytes;
        int16_t type;
        int32_t width, height;   // points
    } cases[] = {
        {"application/pdf", PdfOf(40, 30), kDrawingTypePDF, 40, 30},
        {"image/png", test_support::PngFixture(48, 36), kDrawingTypePict, 48, 36},
        {"image/jpeg", test_support::PixbufFixture(40, 20, "jpeg"), kDrawingTypePict, 40, 20},
        {"image/tiff", test_support::TiffFixture(folder_.Path("t.tif"), 60, 40, {.dpi = 144}), kDrawingTypePict, 30, 20},
        {"image/gif", test_support::GifFixture(30, 10, {0xFF0000, 0x0000FF}, std::vector<uint8_t>(300, 1)),
         kDrawingTypePict, 30, 10},
        {"image/bmp", test_support::PixbufFixture(24, 12, "bmp"), kDrawingTypePict, 24, 12},
    };
    int16_t at = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        const std::string data = Write(std::string("data-") + std::to_string(at), c.bytes);
        // The picture first, its name as text after it: the window takes the picture.
        DropSource source(760, 520, {{c.target, data}, {"text/plain", name}});
        const int16_t before = ElementCount(table);
        Rect content{};
        GetWindowPortBounds(WindowRef(window), &content);
        EXPECT_TRUE(source.DragTo(Global(WindowRef(window), Point{int16_t(content.top + 120 + 40 * (at % 4)),
                                                                  int16_t(content.left + 150 + 60 * at)})))
            << "the drag began and the page took it: " << source.Said();
        // However long a sanitized program on a loaded machine takes over the drop.
        ASSERT_TRUE(RunLoopUntil([&] { return ElementCount(table) == before + 1; }, 30))
            << "no element placed; the source said: " << source.Said();
        EXPECT_NE(source.Said().find(std::string("sent ") + c.target), std::string::npos) << source.Said();
        bool found = false;
        ForEachLinked(table, [&](int16_t i) {
            const ElementRec* e = ElementAt(table, i);
            if (e->type != c.type || e->defRect.right - e->defRect.left != c.width * kLargeUnitsPerPoint)
                return;
            found = found || e->defRect.bottom - e->defRect.top == c.height * kLargeUnitsPerPoint;
        });
        EXPECT_TRUE(found) << "a " << c.width << " x " << c.height << " element of type " << c.type;
        ++at;
        EXPECT_TRUE(RunLoopUntil([&] { return source.Said().find("ended") != std::string::npos; }, 15))
            << "the other program's drag was finished: " << source.Said();
    }
    EXPECT_EQ(WaitForScreenToMatch(WindowRef(window)), 0) << "the page as its dump draws it";
}

// A web browser drags a picture as the addresses it came from and as the picture itself: the addresses name
// no file here, so the window takes the picture, and nothing is refused.
TEST_F(DesktopDropData, APictureOfferedWithItsWebAddressIsTakenAsThePicture)
{
    const DocWindow window = NewDocumentOnAPage(40, 60, 620, 460);
    ASSERT_TRUE(window);
    const ElementTableHandle table((**GetWindowState(window)).classData);
    const std::string uris = Write("uris.txt", "https://example.invalid/figure.png\r\n");
    const std::string png = Write("figure.png", test_support::PngFixture(44, 22));
    DropSource source(760, 520, {{"text/uri-list", uris}, {"image/png", png}});
    const int16_t before = ElementCount(table);
    Rect content{};
    GetWindowPortBounds(WindowRef(window), &content);
    EXPECT_TRUE(source.DragTo(Global(WindowRef(window), Point{int16_t(content.top + 160), int16_t(content.left + 200)})))
        << "the drag began and the page took it: " << source.Said();
    ASSERT_TRUE(RunLoopUntil([&] { return ElementCount(table) == before + 1; }, 30))
        << "no element placed; the source said: " << source.Said();
    EXPECT_NE(source.Said().find("sent image/png"), std::string::npos) << source.Said();
    bool found = false;
    ForEachLinked(table, [&](int16_t i) {
        const ElementRec* e = ElementAt(table, i);
        found = found || (e->type == kDrawingTypePict && e->defRect.right - e->defRect.left == 44 * kLargeUnitsPerPoint);
    });
    EXPECT_TRUE(found);
    RunLoopFor(0.5);
    EXPECT_EQ(GetModalLoopWindow(), WindowRef(0)) << "no address was refused";
    EXPECT_TRUE(RunLoopUntil([&] { return source.Said().find("ended") != std::string::npos; }, 15))
        << "the other program's drag was finished: " << source.Said();
}

}  // namespace
