// DesktopDropFilesTest.cpp - files dragged from another program's window (a text/uri-list) with real
// pointer input: a PDF or a PNG dropped on a page becomes a PDF or picture element of its own size, and a
// tab-separated text file dropped on a sheet is imported at the cell under the release point.
#include "tests/desktop/app/AppFixture.h"
#include "tests/desktop/app/OtherProgram.h"

#include "core/CellBlock.h"
#include "document/notebook/sheetwindow/SheetDrawing.h"
#include "document/windows/DocumentWindows.h"
#include "drawing/core/ElementTable.h"
#include "drawing/core/LargeCoords.h"
#include "drawing/editor/ElementTables.h"
#include "framework/ScrollBarButtons.h"
#include "framework/WindowState.h"
#include "tests/support/ImageFiles.h"
#include "tests/support/PackedFields.h"

#include <cairo-pdf.h>
#include <gtk/gtk.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace desktop_test;

// The other program's window: its content offers the addresses as a text/uri-list when dragged.
struct UriSource {
    explicit UriSource(std::vector<std::string> offered) : uris(std::move(offered))
    {
        window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
        gtk_window_set_decorated(GTK_WINDOW(window), FALSE);
        gtk_window_set_default_size(GTK_WINDOW(window), 140, 100);
        gtk_window_move(GTK_WINDOW(window), 800, 560);
        GtkWidget* box = gtk_event_box_new();
        gtk_container_add(GTK_CONTAINER(window), box);
        gtk_drag_source_set(box, GDK_BUTTON1_MASK, nullptr, 0, GDK_ACTION_COPY);
        gtk_drag_source_add_uri_targets(box);
        g_signal_connect(box, "drag-data-get", G_CALLBACK(+[](GtkWidget*, GdkDragContext*, GtkSelectionData* data, guint,
                                                              guint, gpointer self) {
            std::vector<gchar*> list;
            for (std::string& uri : static_cast<UriSource*>(self)->uris)
                list.push_back(uri.data());
            list.push_back(nullptr);
            gtk_selection_data_set_uris(data, list.data());
        }), this);
        gtk_widget_show_all(window);
    }
    ~UriSource() { gtk_widget_destroy(window); }
    UriSource(const UriSource&) = delete;
    UriSource& operator=(const UriSource&) = delete;

    std::vector<std::string> uris;
    GtkWidget* window = nullptr;
};

// A press on the source's window, a hand's moves across to target (global) and the release there.
void DragFromSourceTo(const UriSource& source, Point target)
{
    ASSERT_TRUE(RunLoopUntil([&] { return gtk_widget_get_mapped(source.window) != FALSE; }));
    RunLoopFor(0.2);
    int sx = 0, sy = 0;
    gdk_window_get_origin(gtk_widget_get_window(source.window), &sx, &sy);
    DragAcrossTo(sx + 70, sy + 50, target);
}

int16_t ElementCount(ElementTableHandle table)
{
    int16_t n = 0;
    ForEachLinked(table, [&](int16_t) { ++n; });
    return n;
}

class DesktopDropFiles : public DesktopApp {
protected:
    // The file at path dragged from another program onto the page of a chart document: it becomes one
    // element more, of type and width x height points, and the page shows it as its dump draws it.
    void DropOnAPage(const std::string& path, int16_t type, int32_t width, int32_t height)
    {
        const DocWindow window = OpenChartDocument("column", "\tNorth\tSouth\nQ1\t12\t9\nQ2\t15\t11\n");
        ASSERT_TRUE(window);
        const ElementTableHandle table((**GetWindowState(window)).classData);
        const int16_t before = ElementCount(table);
        const UriSource source({FileUri(path)});
        Rect content{};
        GetWindowPortBounds(WindowRef(window), &content);
        DragFromSourceTo(source,
                         Global(WindowRef(window), Point{int16_t(content.bottom - 80), int16_t(content.left + 120)}));
        ASSERT_TRUE(RunLoopUntil([&] { return ElementCount(table) == before + 1; }, 10)) << "an element placed";

        bool found = false;
        ForEachLinked(table, [&](int16_t i) {
            const ElementRec* e = ElementAt(table, i);
            if (e->type != type)
                return;
            found = true;
            EXPECT_EQ(e->defRect.right - e->defRect.left, width * kLargeUnitsPerPoint);
            EXPECT_EQ(e->defRect.bottom - e->defRect.top, height * kLargeUnitsPerPoint);
        });
        EXPECT_TRUE(found) << "a " << width << " x " << height << " element of type " << type;
        EXPECT_EQ(WaitForScreenToMatch(WindowRef(window)), 0) << "the page as its dump draws it";
    }
};

TEST_F(DesktopDropFiles, APDFDroppedOnAPageBecomesAPDFElementOfItsOwnSize)
{
    const std::string pdf = folder_.Path("figure.pdf");
    cairo_surface_t* page = cairo_pdf_surface_create(pdf.c_str(), 40, 30);
    cairo_t* cr = cairo_create(page);
    cairo_rectangle(cr, 5, 5, 10, 10);
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_finish(page);
    cairo_surface_destroy(page);
    DropOnAPage(pdf, kDrawingTypePDF, 40, 30);
}

TEST_F(DesktopDropFiles, APNGDroppedOnAPageBecomesAPictureOfItsOwnSize)
{
    const std::string png = folder_.Path("bars.png");
    ASSERT_TRUE(test_support::WritePNG(png, 48, 36));
    DropOnAPage(png, kDrawingTypePict, 48, 36);
}

TEST_F(DesktopDropFiles, ATabTextFileDroppedOnASheetIsImportedAtTheDropCell)
{
    const std::string text = folder_.Path("figures.txt");
    std::ofstream(text) << "City\tVisitors\nOslo\t120\n";
    const DocWindow window = NewDocument(40, 60, 600, 400);
    ASSERT_TRUE(window);
    const UriSource source({FileUri(text)});
    // The import asks how to link the file; OK keeps a plain copy.
    EveryTick([](int tick) {
        const WindowRef modal = GetModalLoopWindow();
        if (modal && IsWindowVisible(modal) && !WindowsNeedUpdate()) {
            XTestTap(0xFF0D);   // Return
            return true;
        }
        return tick > 300;
    });
    DragFromSourceTo(source, Global(WindowRef(window), CellCentre(window, 3, 2)));
    CellValueRec value{};
    ASSERT_TRUE(RunLoopUntil([&] {
        return CellGet(WindowSheet(window)->content, &value, 4, 3) == noErr && (value.flags & kCellNumber);
    }, 15)) << "the file's cells reached the sheet";
    EXPECT_EQ(test_support::Unpacked(value.n.number), 120.0);
    ASSERT_EQ(CellGet(WindowSheet(window)->content, &value, 3, 2), noErr);
    EXPECT_STREQ(value.text, "City");
}

}  // namespace
