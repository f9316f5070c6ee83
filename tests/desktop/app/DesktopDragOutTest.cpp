// DesktopDragOutTest.cpp - drags with real input between the program's windows and out of it: a page's
// chart dragged into a chart library (stored under the name typed) and across the desktop onto another
// document's page (copied with its data); a page's elements and a sheet's cells dragged onto a window of
// another program (a plain GTK window of the test's own that takes drops) arrive as PDF and PNG, a text box
// as its text and its RTF, and a sheet's cells as tab-separated text, the program's windows keeping what
// they had.
#include "tests/desktop/app/AppFixture.h"

#include "document/notebook/ShowSheets.h"
#include "document/notebook/sheetwindow/SheetSelection.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/DrawingPages.h"
#include "document/windows/library/LibraryRecords.h"
#include "document/windows/library/LibraryWindows.h"
#include "chart/objects/ChartObjects.h"
#include "framework/WindowTable.h"
#include "drawing/core/ElementTable.h"
#include "drawing/core/LargeCoords.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/editor/Selection.h"
#include "drawing/editor/Tracking.h"
#include "drawing/elements/ShapeClasses.h"
#include "text/TextElementClass.h"
#include "framework/WindowScaling.h"
#include "framework/WindowState.h"
#include "tests/support/DataDocumentFixture.h"
#include "tests/support/NewLibrary.h"
#include "tests/support/ShapeElements.h"
#include "tests/desktop/XTestInput.h"

#include <X11/keysym.h>
#include <gtk/gtk.h>

#include <atomic>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace {

using namespace desktop_test;
using DesktopDragOut = DesktopApp;

constexpr int32_t kPt = 256;
// How long the hand waits for the program: a sanitized build on a loaded machine answers a drag many times
// more slowly than an ordinary one, and a hand that goes on regardless lets go before the drag arrives.
constexpr int kWaitMs = 20000;
constexpr EventTime kHandLimit = 60;

// From the hand's thread: whether done answered true within kWaitMs, asked every 20 ms.
bool WaitFor(const std::function<bool()>& done)
{
    for (int waited = 0; waited < kWaitMs; waited += 20) {
        if (done())
            return true;
        Pause(20);
    }
    return false;
}

// The other program's window: it takes drops of the targets given and keeps what each brought.
struct TargetWindow {
    explicit TargetWindow(std::vector<std::string> wanted) : targets(std::move(wanted))
    {
        window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
        gtk_window_set_decorated(GTK_WINDOW(window), FALSE);
        gtk_window_set_default_size(GTK_WINDOW(window), 200, 160);
        gtk_window_move(GTK_WINDOW(window), 700, 420);
        GtkWidget* box = gtk_event_box_new();
        gtk_container_add(GTK_CONTAINER(window), box);
        std::vector<GtkTargetEntry> entries;
        for (std::string& t : targets)
            entries.push_back({t.data(), 0, guint(entries.size())});
        gtk_drag_dest_set(box, GTK_DEST_DEFAULT_MOTION, entries.data(), gint(entries.size()), GDK_ACTION_COPY);
        // On the drop every target is asked for; the drop is finished once all have come.
        g_signal_connect(box, "drag-drop", G_CALLBACK(+[](GtkWidget* w, GdkDragContext* context, gint, gint,
                                                         guint time, gpointer self) {
            auto* t = static_cast<TargetWindow*>(self);
            for (const std::string& name : t->targets)
                gtk_drag_get_data(w, context, gdk_atom_intern(name.c_str(), FALSE), time);
            return TRUE;
        }), this);
        g_signal_connect(box, "drag-motion", G_CALLBACK(+[](GtkWidget*, GdkDragContext*, gint, gint, guint,
                                                           gpointer self) {
            ++static_cast<TargetWindow*>(self)->motions;
            return FALSE;   // the default handling answers the drag's source
        }), this);
        g_signal_connect(box, "drag-data-received", G_CALLBACK(+[](GtkWidget*, GdkDragContext* context, gint, gint,
                                                                  GtkSelectionData* data, guint, guint time,
                                                                  gpointer self) {
            auto* t = static_cast<TargetWindow*>(self);
            gchar* name = gdk_atom_name(gtk_selection_data_get_target(data));
            const gint length = gtk_selection_data_get_length(data);
            const guchar* bytes = gtk_selection_data_get_data(data);
            // Text as a GTK program reads it (the line ends its own); anything else as it came.
            if (guchar* text = std::string(name).rfind("text/", 0) == 0 ? gtk_selection_data_get_text(data) : nullptr) {
                t->received[name] = reinterpret_cast<const char*>(text);
                g_free(text);
            } else {
                t->received[name] = length > 0 ? std::string(reinterpret_cast<const char*>(bytes), size_t(length)) : "";
            }
            g_free(name);
            if (t->received.size() == t->targets.size()) {
                gtk_drag_finish(context, TRUE, FALSE, time);
                t->finished = true;
            }
        }), this);
        gtk_widget_show_all(window);
    }
    ~TargetWindow() { gtk_widget_destroy(window); }
    TargetWindow(const TargetWindow&) = delete;
    TargetWindow& operator=(const TargetWindow&) = delete;

    Point Centre() const
    {
        int x = 0, y = 0;
        gdk_window_get_origin(gtk_widget_get_window(window), &x, &y);
        return Point{int16_t(y + 80), int16_t(x + 100)};
    }

    std::vector<std::string> targets;
    std::map<std::string, std::string> received;
    bool finished = false;
    std::atomic<int> motions{0};   // the drag's positions heard over the window
    GtkWidget* window = nullptr;
};

// From the hand's thread: a press at from, moves to the other program's window at to, and the release once
// that window has heard the drag over it twice, one point apart. By then the drag's source has the answer to
// the first (a source sends the next position only once the last one is answered), so the release drops
// onto a receiver that said it takes the drag, however long the program took to hand the drag over.
void DragOntoTarget(Point from, Point to, const TargetWindow& target)
{
    XTestMove(from.h, from.v);
    XTestButton(1, true);
    XTestSync();
    Pause(150);
    constexpr int kSteps = 16;
    for (int step = 1; step <= kSteps; ++step) {
        XTestMove(from.h + (to.h - from.h) * step / kSteps, from.v + (to.v - from.v) * step / kSteps);
        XTestSync();
        Pause(40);
    }
    WaitFor([&] { return target.motions > 0; });
    const int heard = target.motions;
    XTestMove(to.h + 1, to.v);
    XTestSync();
    WaitFor([&] { return target.motions > heard; });
    Pause(100);
    XTestButton(1, false);
    XTestSync();
    Pause(300);
}

std::vector<int16_t> ChartIds(ElementTableHandle page)
{
    std::vector<int16_t> ids;
    if (IsElementTable(page))
        ForEachLinked(page, [&](int16_t i) {
            if (IsItAChart(ElementAt(page, i)->type))
                ids.push_back(ElementAt(page, i)->series);
        });
    return ids;
}

TEST_F(DesktopDragOut, AChartGoesIntoALibraryUnderTheNameTypedAndAcrossTheDesktopOntoAnotherPage)
{
    const DocWindow window = OpenChartDocument("column", "\tA\tB\nx\t1\t2\ny\t3\t4\n", 40, 60, 480, 400);
    ASSERT_NE(window, 0u);
    ElementTableHandle page = WindowDrawingTable(window);
    ASSERT_EQ(ChartIds(page).size(), 1u);
    int16_t chart = -1;
    ForEachLinked(page, [&](int16_t i) {
        if (IsItAChart(ElementAt(page, i)->type) && chart < 0)
            chart = i;
    });
    const LargeRectRec bounds = ElementAt(page, chart)->bounds;

    const DocWindow library = test_support::MakeAndOpenLibrary(folder_.Path(), "Mine.lb7");
    ASSERT_NE(library, 0u);
    MoveWindow(library, 600, 80, false);
    ShowWindow(library);
    // The chart selected as an element of the page (not opened for its parts).
    UnHiliteAll(window, page);
    ElementAt(page, chart)->flags |= kElemFlagSelected;
    SelectWindow(window);
    ASSERT_TRUE(RunLoopUntil([&] { return IsWindowVisible(library) && !WindowsNeedUpdate(); }, 10));

    Point inChart{};
    // Its middle: away from the handles at its corners.
    LargeToLocal(window, (bounds.top + bounds.bottom) / 2, (bounds.left + bounds.right) / 2, &inChart);
    const Point from = Global(window, inChart);
    Rect cell{};
    GetWindowPortBounds(library, &cell);
    const Point into = Global(library, Point{int16_t(cell.top + 60), int16_t(cell.left + 60)});
    auto items = [&] { return LibHeader(WindowLibrary(library)) ? LibHeader(WindowLibrary(library))->count : -1; };
    // The name is typed once the drop's name dialog is on the screen.
    const ModalDialogWatch nameDialog;
    EXPECT_TRUE(HandStep(
        [&] {
            SlowDragFromTo(from, into);
            if (!nameDialog.WaitShown())
                return;
            XTestType("Quarter");
            XTestTap(XK_Return);
            XTestSync();
            Pause(300);
        },
        [&] { return items() == 1; }, kHandLimit))
        << "the chart stored in the library";
    ASSERT_EQ(items(), 1);
    const LibItemDescRec desc = GetLibraryItem(library, 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(desc.name + 1), desc.name[0]), "Quarter");
    CloseALibrary(library);

    // Across the desktop between the windows onto a second document's page: a copy with its own data.
    const DocWindow second = NewDocumentOnAPage(600, 60, 420, 360);
    ASSERT_TRUE(second);
    SelectWindow(window);
    page = WindowDrawingTable(window);
    UnHiliteAll(window, page);
    ElementAt(page, chart)->flags |= kElemFlagSelected;
    ASSERT_TRUE(RunLoopUntil([] { return !WindowsNeedUpdate(); }, 10));
    Point onSecond{};
    LargeToLocal(second, 60 * kPt, 60 * kPt, &onSecond);
    const Point to = Global(second, onSecond);
    EXPECT_TRUE(HandStep([&] { SlowDragFromTo(from, to); }, [&] { return ChartIds(WindowDrawingTable(second)).size() == 1; },
                         kHandLimit))
        << "the chart copied onto the second page";
    EXPECT_EQ(ChartIds(WindowDrawingTable(window)).size(), 1u) << "the first page keeps its chart";
}

// The document's window shows a new drawing page at full size from its top-left corner.
bool ShowNewPageFromItsCorner(DocWindow window)
{
    if (!ShowNewFullSizePage(window))
        return false;
    (**GetWindowState(window)).originV = (**GetWindowState(window)).originH = 0;
    return true;
}

// The window in front and drawn whole.
bool ShowInFront(DocWindow window)
{
    SelectWindow(window);
    Rect all{};
    GetWindowPortBounds(window, &all);
    InvalWindowRect(window, &all);
    return RunLoopUntil([] { return !WindowsNeedUpdate(); }, 10);
}

TEST_F(DesktopDragOut, APagesElementsArriveAsPDFAndPNG)
{
    const DocWindow window = NewDocument(60, 60, 480, 360);
    ASSERT_TRUE(window);
    ASSERT_TRUE(ShowNewPageFromItsCorner(window));
    const int16_t rect = test_support::MakeShape(window, RectClass, 40, 40, 100, 120);
    const int16_t oval = test_support::MakeShape(window, OvalClass, 60, 160, 120, 240);
    for (int16_t i : {rect, oval})
        ElementAt(WindowDrawingTable(window), i)->flags |= kElemFlagSelected;
    ASSERT_TRUE(ShowInFront(window));

    TargetWindow target({"application/pdf", "image/png"});
    ASSERT_TRUE(RunLoopUntil([&] { return gtk_widget_get_mapped(target.window) != FALSE; }));
    RunLoopFor(0.3);
    Point press{};
    LargeToLocal(window, 70 * kPt, 80 * kPt, &press);
    const Point from = Global(window, press), to = target.Centre();
    EXPECT_TRUE(HandStep([&] { DragOntoTarget(from, to, target); }, [&] { return target.finished; }, kHandLimit))
        << "no drop arrived";

    ASSERT_EQ(target.received.size(), 2u);
    EXPECT_EQ(target.received["application/pdf"].substr(0, 5), "%PDF-");
    EXPECT_EQ(target.received["image/png"].substr(1, 3), "PNG");
    EXPECT_EQ(CountTable(WindowDrawingTable(window), 0), 2) << "the page keeps its elements";
    RunLoopFor(0.3);
}

TEST_F(DesktopDragOut, ATextBoxArrivesAsItsTextAndItsRTF)
{
    const DocWindow window = NewDocument(60, 60, 480, 360);
    ASSERT_TRUE(window);
    ASSERT_TRUE(ShowNewPageFromItsCorner(window));
    TrackerRec t{};
    NewTrackerObject(&t);
    t.creating = 1;
    t.image.type = kDrawingTypeTX;
    t.image.classProc = ProcedureID(TXClass);
    t.anchor = t.current = t.startPoint = {40 * kPt, 40 * kPt};
    t.image.defRect = t.image.bounds = t.startRect = t.currentRect = {40 * kPt, 40 * kPt, 40 * kPt, 40 * kPt};
    const int16_t made = QVSendMessage(ProcedureID(TXClass), kMsgCreate, window, &t);
    ASSERT_GT(made, 0);
    ElementTableHandle page = WindowDrawingTable(window);
    ASSERT_TRUE(InitATXClassObject(window, page, int16_t(made - 1), "Revenue grew"));
    UnHiliteAll(window, page);
    ElementAt(page, int16_t(made - 1))->flags |= kElemFlagSelected;
    const LargeRectRec box = ElementAt(page, int16_t(made - 1))->bounds;
    ASSERT_TRUE(ShowInFront(window));

    TargetWindow target({"text/plain;charset=utf-8", "text/rtf"});
    ASSERT_TRUE(RunLoopUntil([&] { return gtk_widget_get_mapped(target.window) != FALSE; }));
    RunLoopFor(0.3);
    Point press{};
    LargeToLocal(window, box.top + 4 * kPt, box.left + 10 * kPt, &press);
    const Point from = Global(window, press), to = target.Centre();
    EXPECT_TRUE(HandStep([&] { DragOntoTarget(from, to, target); }, [&] { return target.finished; }, kHandLimit))
        << "no drop arrived";
    EXPECT_EQ(target.received["text/plain;charset=utf-8"], "Revenue grew");
    EXPECT_EQ(target.received["text/rtf"].rfind("{\\rtf", 0), 0u) << target.received["text/rtf"].substr(0, 40);
    EXPECT_NE(target.received["text/rtf"].find("Revenue grew"), std::string::npos);
    EXPECT_EQ(CountTable(page, 0), 1) << "the page keeps its text box";
    RunLoopFor(0.3);
}

TEST_F(DesktopDragOut, ASheetsCellsArriveAsTabSeparatedText)
{
    const DocWindow window = NewDocument(60, 60, 480, 360);
    ASSERT_TRUE(window);
    ASSERT_TRUE(TypeCells(window, 0, 0, {{"1", "2"}, {"3", "four"}}));
    SheetRec* sheet = CurrentSheet(GetNoteBookForQVWindow(window));
    ASSERT_TRUE(sheet);
    const CellRect block = {0, 0, 1, 1};
    MoveCellSelectionTo(&block, true, true);
    ASSERT_TRUE(RunLoopUntil([] { return !WindowsNeedUpdate(); }, 10));

    TargetWindow target({"text/plain;charset=utf-8"});
    ASSERT_TRUE(RunLoopUntil([&] { return gtk_widget_get_mapped(target.window) != FALSE; }));
    RunLoopFor(0.3);
    const Point from = Global(window, CellCentre(window, 0, 0)), to = target.Centre();
    EXPECT_TRUE(HandStep([&] { DragOntoTarget(from, to, target); }, [&] { return target.finished; }, kHandLimit))
        << "no drop arrived";
    EXPECT_EQ(target.received["text/plain;charset=utf-8"], "1\t2\n3\tfour");
    RunLoopFor(0.3);
}

}  // namespace
