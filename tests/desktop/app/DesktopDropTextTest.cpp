// DesktopDropTextTest.cpp - text dragged from another program's window with real pointer input: onto a data
// sheet the tab-separated text becomes cells at the cell under the release point; onto a page, a text box
// holding it, or, while a box is edited in place there, the text goes into that box where it is dropped.
#include "tests/desktop/app/AppFixture.h"

#include "core/CellBlock.h"
#include "document/notebook/sheetwindow/SheetDrawing.h"
#include "drawing/core/ElementTable.h"
#include "drawing/editor/ElementTables.h"
#include "framework/WindowState.h"
#include "tests/support/BulletBoxes.h"
#include "tests/support/PackedFields.h"
#include "text/TextElementClass.h"
#include "text/TextEngine.h"

#include <gtk/gtk.h>

#include <memory>
#include <string>

namespace {

using namespace desktop_test;
using DesktopDropText = DesktopApp;

// The other program's window: a plain GTK window whose content offers text when dragged.
struct TextSource {
    explicit TextSource(std::string offered) : text(std::move(offered))
    {
        window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
        gtk_window_set_decorated(GTK_WINDOW(window), FALSE);
        gtk_window_set_default_size(GTK_WINDOW(window), 140, 100);
        gtk_window_move(GTK_WINDOW(window), 700, 500);
        GtkWidget* box = gtk_event_box_new();
        gtk_container_add(GTK_CONTAINER(window), box);
        // The target list starts empty (null, 0) and the next call fills it with GTK's text
        // targets; without them the drag would have no type to offer.
        gtk_drag_source_set(box, GDK_BUTTON1_MASK, nullptr, 0, GDK_ACTION_COPY);
        gtk_drag_source_add_text_targets(box);
        // The unary plus turns the captureless lambda into a plain function pointer, so the object
        // reaches it only as user data. The handler runs when a drop asks for the data, which is
        // after the constructor has returned, so this object must stay alive at the same address.
        g_signal_connect(box, "drag-data-get", G_CALLBACK(+[](GtkWidget*, GdkDragContext*, GtkSelectionData* data, guint,
                                                              guint, gpointer self) {
            const std::string& text = static_cast<TextSource*>(self)->text;
            // The length is passed in bytes, so tabs and newlines go through as they are.
            gtk_selection_data_set_text(data, text.c_str(), gint(text.size()));
        }), this);
        gtk_widget_show_all(window);
    }
    // Destroying the window also takes down the event box and its handler, so no later request can
    // reach a dead object.
    ~TextSource() { gtk_widget_destroy(window); }
    // A copy would destroy the same window a second time, and the handler would still point at the
    // first object.
    TextSource(const TextSource&) = delete;
    TextSource& operator=(const TextSource&) = delete;

    std::string text;
    GtkWidget* window = nullptr;
};

// A press on the source's window, a hand's moves across to target (global) and the release there.
void DragFromSourceTo(const TextSource& source, Point target)
{
    int sx = 0, sy = 0;
    gdk_window_get_origin(gtk_widget_get_window(source.window), &sx, &sy);
    // Half of the 140 by 100 default size, so the press lands mid-window on the event box: with
    // the origin at (700, 500) that is (770, 550).
    DragAcrossTo(sx + 70, sy + 50, target);
}

TEST_F(DesktopDropText, TabbedTextDraggedFromAnotherProgramBecomesCellsAtTheDropCell)
{
    const DocWindow window = NewDocument(40, 60, 600, 400);
    ASSERT_TRUE(window);
    const TextSource source("Region\tSales\nNorth\t12\nSouth\t9\n");
    ASSERT_TRUE(RunLoopUntil([&] { return gtk_widget_get_mapped(source.window) != FALSE; }));
    // The mapped flag is GTK's own state; the extra loop time lets the window system show and
    // place the window before its origin is read and pressed.
    RunLoopFor(0.2);

    DragFromSourceTo(source, Global(WindowRef(window), CellCentre(window, 2, 2)));

    CellValueRec value{};
    // Cells are addressed row first. The drop at (2, 2) puts the second line's second field, 12,
    // at (3, 3). Asking for the number flag also checks that the field was read as a number and
    // not kept as text.
    ASSERT_TRUE(RunLoopUntil([&] {
        return CellGet(WindowSheet(window)->content, &value, 3, 3) == noErr && (value.flags & kCellNumber);
    })) << "the text reached the sheet";
    EXPECT_EQ(test_support::Unpacked(value.n.number), 12.0);
    ASSERT_EQ(CellGet(WindowSheet(window)->content, &value, 2, 2), noErr);
    EXPECT_STREQ(value.text, "Region");
    // Third line, first field: two rows below the drop cell, in the same column.
    ASSERT_EQ(CellGet(WindowSheet(window)->content, &value, 4, 2), noErr);
    EXPECT_STREQ(value.text, "South");
    EXPECT_EQ(WaitForScreenToMatch(WindowRef(window)), 0) << "the sheet shows the cells as its dump draws it";
}

TEST_F(DesktopDropText, TextDraggedFromAnotherProgramOntoAPageBecomesATextBox)
{
    const DocWindow window = OpenChartDocument("column", "\tNorth\tSouth\nQ1\t12\t9\nQ2\t15\t11\n");
    ASSERT_TRUE(window);
    const ElementTableHandle table((**GetWindowState(window)).classData);
    int16_t before = 0;
    ForEachLinked(table, [&](int16_t) { ++before; });
    // Held by pointer so that the window can be destroyed before the test ends.
    auto source = std::make_unique<TextSource>("Sales up 12%");
    ASSERT_TRUE(RunLoopUntil([&] { return gtk_widget_get_mapped(source->window) != FALSE; }));
    RunLoopFor(0.2);
    Rect content{};
    GetWindowPortBounds(WindowRef(window), &content);
    // Point takes the vertical coordinate first: 80 above the bottom edge, 120 in from the left.
    DragFromSourceTo(*source, Global(WindowRef(window), Point{int16_t(content.bottom - 80), int16_t(content.left + 120)}));
    int16_t box = -1;
    ASSERT_TRUE(RunLoopUntil([&] {
        // Each poll searches afresh, and the last text element visited wins. The count below shows
        // that the drop added exactly one element.
        box = -1;
        ForEachLinked(table, [&](int16_t i) {
            if (ElementAt(table, i)->type == kDrawingTypeTX)
                box = i;
        });
        return box >= 0;
    }, 10)) << "a text box made";
    int16_t after = 0;
    ForEachLinked(table, [&](int16_t) { ++after; });
    EXPECT_EQ(after, before + 1);
    TXHandle text = ExtractTX(window, ElementAt(table, box), 1);
    ASSERT_TRUE(text);
    const char* chars = nullptr;
    int32_t length = 0;
    ASSERT_TRUE(TXGetText(text, &chars, &length));
    EXPECT_NE(std::string(chars, size_t(length)).find("Sales up 12%"), std::string::npos);
    TXDispose(text);
    source.reset();   // the other program's window goes: it may lie over the page
    EXPECT_EQ(WaitForScreenToMatch(WindowRef(window)), 0) << "the page as its dump draws it";
}

TEST_F(DesktopDropText, TextDroppedOnABoxEditedInPlaceGoesInWhereItIsDropped)
{
    const DocWindow window = OpenChartDocument("column", "\tNorth\tSouth\nQ1\t12\t9\nQ2\t15\t11\n");
    ASSERT_TRUE(window);
    const int16_t box = test_support::OpenBulletBox(window, 30, 30, 90, 300, "abcdef");
    ASSERT_GE(box, 0);
    const ElementTableHandle table((**GetWindowState(window)).classData);
    TXHandle live = TXLiveRecord(ElementAt(table, box));
    ASSERT_TRUE(live);
    // Offset 3 of "abcdef" lies between c and d, which is where the dropped text must go in.
    const Point between = test_support::PointAtCharacter(window, live, 3);
    ASSERT_TRUE(RunLoopUntil([] { return !WindowsNeedUpdate(); }, 10));

    const TextSource source("XY");
    ASSERT_TRUE(RunLoopUntil([&] { return gtk_widget_get_mapped(source.window) != FALSE; }));
    RunLoopFor(0.2);
    DragFromSourceTo(source, Global(WindowRef(window), between));
    // Six characters plus the two dropped make 8, so the wait ends only when both are in.
    ASSERT_TRUE(RunLoopUntil([&] { return (**live).textLength > 7; }, 10)) << "the text went into the box";
    ASSERT_EQ(TXEditedElement(window, nullptr), box) << "still edited, no new box";
    // The edit is ended first, so the text checked below is what the element keeps afterwards,
    // read through a fresh extract and not the live record.
    TXEndInPlaceEdit(window);
    TXHandle text = ExtractTX(window, ElementAt(table, box), 1);
    ASSERT_TRUE(text);
    const char* chars = nullptr;
    int32_t length = 0;
    ASSERT_TRUE(TXGetText(text, &chars, &length));
    EXPECT_EQ(std::string(chars, size_t(length)), "abcXYdef");
    TXDispose(text);
}

}  // namespace
