// ElementDragsTest.cpp - a page's selected elements dragged out of their window with the mouse: offered to
// another program as PDF and a picture (made only when it takes them), cut onto the trash, brought back to
// their own page (a move, one undo) or to another document's page (a copy), a text box going as its text,
// text dropped on a page becoming a text box, and elements dragged into a chart library becoming an item.
#include "document/notebook/DragHandlers.h"

#include "tests/document/windows/ChartPageFixture.h"

#include "document/notebook/DocumentState.h"
#include "document/notebook/Undo.h"
#include "document/windows/library/LibraryCollect.h"
#include "document/windows/library/LibraryOldFiles.h"
#include "document/windows/library/LibraryRecords.h"
#include "document/windows/library/LibraryWindows.h"
#include "document/windows/SplitWindows.h"
#include "drawing/editor/DrawClipboard.h"
#include "drawing/editor/WindowDrags.h"
#include "framework/WindowScaling.h"
#include "text/TextElementClass.h"
#include "text/TextEngine.h"
#include "text/richtext/AttributedText.h"
#include "tests/support/ElementText.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScratchFiles.h"
#include "toolbox/display/headless/HeadlessModalScript.h"
#include "toolbox/files/Files.h"
#include "framework/WindowTable.h"
#include "toolbox/scrap/Scrap.h"
#include "toolbox/intl/UTF8.h"
#include "drawing/elements/placed/MovieClass.h"
#include "framework/MemoryWarnings.h"
#include "shell/Shell.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/movies/Movies.h"
#include "toolbox/movies/ScriptedMovieEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace test_support::chart_page;
using test_support::ScopedEnv;
using test_support::ScratchFolder;

// Fixture that adds a third element, box, to the chart page, whose chart and rect are already
// there, so an untouched page counts 3 in the tests below. A test usually builds an event with
// Gesture, scripts what lies outside, then calls Run. DragIn goes the other way, bringing foreign
// flavours in from the desktop.
struct ElementDrags : ChartPage {
    // Element index of the rectangle added in SetUp, and -1 until then. Page points (60, 80) lie
    // inside it, which is why most gestures start there.
    int16_t box = -1;

    // The page's elements dragged into a new library of the format, stored under names, and found again when
    // the library is opened again.
    void DragElementsIntoALibrary(bool oldFormat);

    // The window gets a fixed size, scale and zero origin before anything is added, because every
    // gesture is written in page points that must land on visible parts of the page. The selection
    // is left on box alone.
    void SetUp() override
    {
        ChartPage::SetUp();
        SizeWindow(doc.window, 420, 320, true);
        ScaleWindow(doc.window, 0x00010001);
        (**GetWindowState(doc.window)).originV = (**GetWindowState(doc.window)).originH = 0;
        box = AddRect(doc.window, 40, 40, 80, 120);
        SelectOnly({box});
        DataDocumentFixture::Pump();
    }
    // Input is reset while the window still exists, so events or scripts left by a test that
    // stopped early are not carried into the next one.
    void TearDown() override
    {
        HeadlessResetInput();
        ChartPage::TearDown();
    }
    // Sets the selected flag directly instead of clicking, so no event is queued and no drag can
    // start. The indices belong to the current page.
    void SelectOnly(std::initializer_list<int16_t> which) const
    {
        UnHiliteAll(doc.window, Page());   // the chart too: a press then goes to the selection, not the chart
        for (int16_t i : which)
            ElementAt(Page(), i)->flags |= kElemFlagSelected;
    }
    // Turns page points of any window into local coordinates of doc.window, going through global
    // ones. Gesture posts its whole path relative to doc.window, so even a point on another window
    // has to be expressed this way.
    Point At(DocWindow window, int32_t v, int32_t h) const
    {
        Point p{};
        LargeToLocal(window, v * kPt, h * kPt, &p);
        WindowLocalToGlobal(window, &p);
        WindowGlobalToLocal(doc.window, &p);
        return p;
    }
    Point At(int32_t v, int32_t h) const { return At(doc.window, v, h); }
    // Left of the window, over none of the application's windows.
    Point Outside() const
    {
        Rect bounds{};
        GetWindowBounds(doc.window, kWindowStructureRgn, &bounds);
        // 60 pixels below the top of the window's frame and 80 to the left of it. Converted to
        // local coordinates, the point lies beyond the window's left edge, so it is no valid page
        // position.
        Point p = {int16_t(bounds.top + 60), int16_t(bounds.left - 80)};
        WindowGlobalToLocal(doc.window, &p);
        return p;
    }
    // Queues a press at the first point, moves through the others and a release at the last; the press is
    // taken from the queue as the event loop takes it. Input is reset first: a drop outside is scripted
    // after this and before Run.
    EventRecord Gesture(const std::vector<Point>& points, EventModifiers modifiers = 0) const
    {
        std::vector<Point> held;
        // The press point is queued once and each later point four times, so that the drag lingers
        // at every stop. Four points give 1 + 3 * 4 = 13 positions.
        for (const Point& p : points)
            held.insert(held.end(), held.empty() ? 1 : 4, p);
        UpdateWindow(doc.window, 0);
        HeadlessResetInput();
        FlushEvents(everyEvent, 0);
        HeadlessPostDrag(doc.window, held.data(), held.size(), modifiers);
        const EventTypeSpec pressKind{kEventClassMouse, kEventMouseDown};
        EventRef press = nullptr;
        // The press has to leave the queue here, since Run hands the returned record straight to
        // ClickProc. Left queued, it would be seen a second time while the drag tracks the moves
        // that follow it.
        EXPECT_EQ(ReceiveNextEvent(1, &pressKind, kEventDurationNoWait, true, &press), noErr);
        if (press)
            ReleaseEvent(press);
        EventRecord event{};
        event.what = mouseDown;
        event.where = points.front();
        // An event record carries its position in global coordinates, while the points of the path
        // are local to doc.window.
        WindowLocalToGlobal(doc.window, &event.where);
        event.modifiers = modifiers;
        event.when = TickCount();
        return event;
    }
    // ClickProc tracks the whole queued path before it returns. The pump afterwards lets work that
    // was put off until the event loop happen before the test looks at the page.
    void Run(EventRecord event) const
    {
        ClickProc(doc.window, &event);
        DataDocumentFixture::Pump();
    }
    // A drag of one item with the flavours given, pressed on the desktop left of the window and released at
    // local (window coordinates): TrackDrag's answer.
    OSErr DragIn(const std::vector<std::pair<FlavorType, std::string>>& flavors, Point local) const
    {
        DragRef drag = nullptr;
        EXPECT_EQ(NewDrag(&drag), noErr);
        // The flavours all go under item reference 1, so the receiver sees one item in several
        // forms and not several items.
        for (const auto& [type, bytes] : flavors)
            EXPECT_EQ(AddDragItemFlavor(drag, 1, type, bytes.data(), Size(bytes.size()), 0), noErr);
        std::vector<Point> path(3, Outside());
        path.insert(path.end(), 4, local);
        // This drag is posted against no window, so its path must be global, unlike the one in
        // Gesture.
        for (Point& p : path)
            WindowLocalToGlobal(doc.window, &p);
        HeadlessResetInput();
        FlushEvents(everyEvent, 0);
        HeadlessPostDrag(0, path.data(), path.size(), 0);
        EventRecord down{};
        // The press is taken from the queue and kept, as TrackDrag needs the event that began the
        // drag. Only the moves and the release stay queued for it.
        EXPECT_TRUE(GetNextEvent(mDownMask, &down));
        RgnHandle outline = NewRgn();
        // The outline is a 10 by 10 square centred on the press, in global coordinates like the
        // event.
        const Rect r = {int16_t(down.where.v - 5), int16_t(down.where.h - 5), int16_t(down.where.v + 5),
                        int16_t(down.where.h + 5)};
        RectRgn(outline, &r);
        // The result is kept until the region and the drag are disposed and the loop has run.
        // Callers read noErr as a drop that was taken, and another value as one that was refused.
        const OSErr err = TrackDrag(drag, &down, outline);
        DisposeRgn(outline);
        DisposeDrag(drag);
        DataDocumentFixture::Pump();
        return err;
    }
    // Keeps the order in which the flavours were offered, so comparing with a list checks the
    // order as well as the set.
    static std::vector<OSType> Types(const HeadlessDropRec& drop)
    {
        std::vector<OSType> types;
        for (const auto& f : drop.flavors)
            types.push_back(f.type);
        return types;
    }
};

// The same drag runs twice, against a receiver that refuses and one that accepts. The offer must
// be equal in both, while data may exist only in the second, which shows that the flavours are
// promised and rendered on demand.
TEST_F(ElementDrags, AnotherProgramIsOfferedPDFAndAPictureMadeOnlyWhenItTakesThem)
{
    SelectOnly({box, rect});
    const LargeRectRec was = ElementAt(Page(), box)->bounds;
    const std::vector<OSType> offered = {FOUR_CHAR_CODE("PDF "), FOUR_CHAR_CODE("PICT")};

    // A program that refuses: the flavours are offered, none is made.
    EventRecord press = Gesture({At(60, 80), At(60, 160), Outside(), Outside()});
    // Scripted after Gesture, because Gesture resets the input and would drop the script. Here
    // false makes the receiver refuse.
    HeadlessScriptDropOutside(nullptr, false);
    Run(press);
    HeadlessDropRec drop = HeadlessLastDropOutside();
    ASSERT_TRUE(drop.dropped);
    EXPECT_EQ(Types(drop), offered) << "never the application's own flavour";
    for (const auto& f : drop.flavors)
        EXPECT_TRUE(f.data.empty());

    press = Gesture({At(60, 80), At(60, 160), Outside(), Outside()});
    HeadlessScriptDropOutside(nullptr, true);
    Run(press);
    drop = HeadlessLastDropOutside();
    ASSERT_EQ(Types(drop), offered);
    // The size is asserted first because the next check reads four bytes from the start of the
    // data.
    ASSERT_GT(drop.flavors[0].data.size(), 4u);
    EXPECT_EQ(std::string(drop.flavors[0].data.begin(), drop.flavors[0].data.begin() + 4), "%PDF");
    EXPECT_GT(drop.flavors[1].data.size(), 10u) << "the picture of the selection";
    EXPECT_EQ(CountTable(Page(), 0), 3) << "the page keeps its elements";
    EXPECT_EQ(ElementAt(Page(), box)->bounds.left, was.left);
}

// Drags to the trash twice, first with box locked and then unlocked with the option key down. The
// first must leave all three elements, the second two, and a single undo must bring back the
// third.
TEST_F(ElementDrags, OnTheTrashTheElementsAreCutEvenWithOptionButALockedOneIsNotDragged)
{
    const ScratchFolder home("element-trash");
    // Set before FindFolder is called, so the trash is found and created inside the scratch folder
    // and the user's own one is not touched.
    const ScopedEnv dataHome("XDG_DATA_HOME", home.Path());
    FSVolumeRefNum volume = 0;
    int32_t folder = 0;
    ASSERT_EQ(FindFolder(kOnSystemDisk, kTrashFolderType, kCreateFolder, &volume, &folder), noErr);
    const std::string trash = home.Path() + "/Trash/files";

    ElementAt(Page(), box)->flags |= kElemFlagLocked;
    EventRecord press = Gesture({At(60, 80), At(60, 160), Outside(), Outside()});
    HeadlessScriptDropOutside(trash.c_str(), true);
    Run(press);
    EXPECT_FALSE(HeadlessLastDropOutside().dropped) << "a locked element starts no drag";
    EXPECT_EQ(CountTable(Page(), 0), 3);

    // Only the locked bit is cleared. The selected bit from SetUp stays, so the second gesture
    // drags the same selection.
    ElementAt(Page(), box)->flags &= ~uint32_t(kElemFlagLocked);
    press = Gesture({At(60, 80), At(60, 160), Outside(), Outside()}, optionKey);
    HeadlessScriptDropOutside(trash.c_str(), true);
    Run(press);
    EXPECT_TRUE(HeadlessLastDropOutside().dropped);
    EXPECT_EQ(CountTable(Page(), 0), 2) << "cut";
    EXPECT_TRUE(CheckIfDirty());
    EXPECT_EQ(DoUndo(doc.window), 1);
    EXPECT_EQ(CountTable(Page(), 0), 3);
}

TEST_F(ElementDrags, BroughtBackToTheirOwnPageTheElementsMoveAsOneUndoStep)
{
    const LargeRectRec was = ElementAt(Page(), box)->bounds;
    // Out to the desktop and back 72 points right and 36 down (whole grid steps) of the press.
    Run(Gesture({At(60, 80), At(60, 160), Outside(), At(96, 152), At(96, 152)}));
    const LargeRectRec now = ElementAt(Page(), box)->bounds;
    EXPECT_EQ(now.left - was.left, 72 * kPt);
    EXPECT_EQ(now.top - was.top, 36 * kPt);
    EXPECT_EQ(CountTable(Page(), 0), 3) << "moved, not copied";
    // One undo must restore both coordinates. Were the move recorded as a cut and a paste in
    // separate steps, a single undo would not be enough.
    EXPECT_EQ(DoUndo(doc.window), 1);
    EXPECT_EQ(ElementAt(Page(), box)->bounds.left, was.left);
    EXPECT_EQ(ElementAt(Page(), box)->bounds.top, was.top);
}

TEST_F(ElementDrags, TextDroppedOnAPageBecomesATextBoxThatDragsOutAsItsText)
{
    // Empties the clipboard first, so finding no TEXT on it after the drop proves that the drop
    // did not pass through it.
    KillScraps();
    DragRef drag = nullptr;
    ASSERT_EQ(NewDrag(&drag), noErr);
    // Holds a two-byte UTF-8 character and a tab, so a wrong text conversion or a tab taken as a
    // cell separator would show in the comparisons below.
    const std::string dropped = "Caf\xc3\xa9 sales\tup";
    ASSERT_EQ(AddDragItemFlavor(drag, 1, FOUR_CHAR_CODE("TEXT"), dropped.data(), Size(dropped.size()), 0), noErr);
    // Pressed on the desktop and released on the page.
    const Point from = Outside(), to = At(200, 100);
    std::vector<Point> path(3, from);
    path.insert(path.end(), 4, to);
    HeadlessResetInput();
    FlushEvents(everyEvent, 0);
    std::vector<Point> global = path;
    for (Point& p : global)
        WindowLocalToGlobal(doc.window, &p);
    HeadlessPostDrag(0, global.data(), global.size(), 0);
    EventRecord down{};
    ASSERT_TRUE(GetNextEvent(mDownMask, &down));
    RgnHandle outline = NewRgn();
    const Rect r = {int16_t(down.where.v - 5), int16_t(down.where.h - 5), int16_t(down.where.v + 5),
                    int16_t(down.where.h + 5)};
    RectRgn(outline, &r);
    EXPECT_EQ(TrackDrag(drag, &down, outline), noErr);
    DisposeRgn(outline);
    DisposeDrag(drag);
    DataDocumentFixture::Pump();

    // Three elements were there before, so the drop made exactly one. It is the last in the table,
    // which is how its index is found.
    ASSERT_EQ(CountTable(Page(), 0), 4);
    const int16_t made = int16_t((**Page()).last);
    const ElementRec* e = ElementAt(Page(), made);
    EXPECT_EQ(e->type, kDrawingTypeTX);
    EXPECT_TRUE(e->flags & kElemFlagSelected);
    EXPECT_EQ(test_support::ElementText(doc.window, e), dropped);
    LargePointRec at{};
    LocalToLarge(doc.window, to, &at);
    // The box's corner belongs where the mouse was let go. One point of tolerance covers the
    // rounding between window pixels and page units.
    EXPECT_NEAR(e->bounds.top, at.v, kPt);
    EXPECT_NEAR(e->bounds.left, at.h, kPt);
    ScrapRef scrap = 0;
    Size onScrap = 0;
    ASSERT_EQ(GetCurrentScrap(&scrap), noErr);
    EXPECT_NE(GetScrapFlavorSize(scrap, FOUR_CHAR_CODE("TEXT"), &onScrap), noErr) << "the clipboard is left alone";

    // The text box alone dragged out: its text, no picture.
    SelectOnly({made});
    Point inside{};
    LargeToLocal(doc.window, e->bounds.top + 4 * kPt, e->bounds.left + 10 * kPt, &inside);
    const EventRecord press = Gesture({inside, At(220, 200), Outside(), Outside()});
    HeadlessScriptDropOutside(nullptr, true);
    Run(press);
    const HeadlessDropRec out = HeadlessLastDropOutside();
    ASSERT_EQ(Types(out), (std::vector<OSType>{FOUR_CHAR_CODE("TEXT"), FOUR_CHAR_CODE("styl"), FOUR_CHAR_CODE("RTF ")}));
    EXPECT_EQ(std::string(out.flavors[0].data.begin(), out.flavors[0].data.end()), dropped);
    // One style of 20 bytes after a 16-bit count, in the machine's order: start, line height, ascent, font,
    // face, filler, size, red, green, blue.
    const std::vector<uint8_t>& styl = out.flavors[1].data;
    // 2 bytes of count and 20 of style make 22. The offsets below count from the start of the
    // data: style start at 2, line height at 6, ascent at 8, face at 12, size at 14 and the three
    // colours at 16, 18 and 20.
    ASSERT_EQ(styl.size(), 22u);
    // Copied out byte by byte because the data is a plain byte vector with no promise of
    // alignment. The four-byte start sits at offset 2 and is read in the same way.
    const auto i16 = [&](size_t at) { int16_t v; std::memcpy(&v, styl.data() + at, 2); return v; };
    int32_t start = -1;
    std::memcpy(&start, styl.data() + 2, 4);
    EXPECT_EQ(i16(0), 1);
    EXPECT_EQ(start, 0);
    EXPECT_GT(i16(6), 0) << "line height";
    EXPECT_GT(i16(8), 0) << "ascent";
    EXPECT_LE(i16(8), i16(6));
    EXPECT_EQ(styl[12], 0) << "plain face";
    EXPECT_EQ(i16(14), 12) << "size";
    EXPECT_EQ(i16(16), 0);
    EXPECT_EQ(i16(18), 0);
    EXPECT_EQ(i16(20), 0) << "black";
    const std::string rtf(out.flavors[2].data.begin(), out.flavors[2].data.end());
    // A search backwards from position 0 can only match at the very start, so this tests the
    // prefix.
    EXPECT_EQ(rtf.rfind("{\\rtf", 0), 0u) << rtf.substr(0, 40);
    EXPECT_NE(rtf.find("sales"), std::string::npos);
}

// Takes a movie through a full round trip: imported from a file, dragged out as flat data, read
// back as a movie, then dropped again while the application is suspended. That last drop must
// wait, as placing it asks where to save the file.
TEST_F(ElementDrags, AMovieGoesAsItselfAndOneDroppedWhileInTheBackgroundIsPlacedOnceTheApplicationIsInFront)
{
    // Swaps in the scripted engine for this test. The destructor puts the flag back and removes
    // the engine even when an ASSERT leaves the test early.
    struct MovieEngine {
        uint8_t was = QuickTimeAvail;
        MovieEngine()
        {
            SetMovieEngine(&kScriptedMovieEngine);
            QuickTimeAvail = EnterMovies() == noErr;
        }
        ~MovieEngine()
        {
            SetMovieEngine(nullptr);
            QuickTimeAvail = was;
        }
    } engine;
    ASSERT_TRUE(QuickTimeAvail);
    const ScratchFolder folder("movie-drag");
    const std::string path = folder.Path("clip.mov");
    const std::string script = ScriptedMovieScript(160, 120, 200, 60, {0, 128});
    std::ofstream(path) << script;
    Str255 name{};
    // A Pascal string: the length goes in byte 0 and the characters start at byte 1.
    name[0] = uint8_t(path.size());
    std::memcpy(name + 1, path.data(), path.size());
    FSSpec file{};
    FSMakeFSSpec(0, 0, name, &file);
    ASSERT_EQ(ImportMoovDo(doc.window, &file, 0), 0);
    const int16_t movie = int16_t((**Page()).last);
    ASSERT_EQ(ElementAt(Page(), movie)->type, kDrawingTypeMoov);

    // Dragged out alone: its movie, flattened, and nothing else.
    SelectOnly({movie});
    Point inside{};
    const LargeRectRec bounds = ElementAt(Page(), movie)->bounds;
    LargeToLocal(doc.window, bounds.top + 10 * kPt, bounds.left + 10 * kPt, &inside);
    const EventRecord press = Gesture({inside, At(220, 200), Outside(), Outside()});
    HeadlessScriptDropOutside(nullptr, true);
    Run(press);
    const HeadlessDropRec out = HeadlessLastDropOutside();
    ASSERT_EQ(Types(out), std::vector<OSType>{FOUR_CHAR_CODE("MooV")});
    const std::string flat(out.flavors[0].data.begin(), out.flavors[0].data.end());
    // The flattened bytes go into a handle of their own, since a movie is read back from a handle.
    // Its box must still be 160 wide, the width given to the script above.
    Handle h = NewHandle(Size(flat.size()));
    std::memcpy(*h, flat.data(), flat.size());
    Movie back = 0;
    EXPECT_EQ(NewMovieFromHandle(&back, h, 0, nullptr), noErr) << "a movie again";
    Rect box{};
    GetMovieBox(back, &box);
    EXPECT_EQ(box.right - box.left, 160);
    DisposeMovie(back);
    DisposeHandle(h);

    // Dropped while another program is in front: nothing is asked until the application comes forward.
    const int16_t suspendedWas = gSuspendEvtReceived;
    // Makes the application look suspended without a real switch. The old value is put back once
    // the activation has been handled.
    gSuspendEvtReceived = 1;
    const int16_t before = CountTable(Page(), 0);
    HeadlessResetInput();
    EXPECT_EQ(DragIn({{FOUR_CHAR_CODE("MooV"), flat}}, At(200, 260)), noErr);
    EXPECT_EQ(CountTable(Page(), 0), before);
    EXPECT_TRUE(HeadlessModalLog().empty()) << "no save request in the background";
    // The drop was accepted but only noted: the element count is unchanged and this flag is what
    // the later activation acts on. It must be 0 again after the movie is placed, or the movie
    // could be placed twice.
    EXPECT_EQ(pasteDraggedMovie, 1);
    // The reply to the save request is queued only now, after the log was seen to be empty. The
    // activation posted next brings up the request and uses it.
    HeadlessScriptModal(HeadlessModal().Reply({folder.Path("dropped.mov")}));
    DisplayInputRec front;
    front.kind = DisplayInputKind::AppActivate;
    front.active = true;
    HeadlessPostInput(front);
    DataDocumentFixture::Pump();
    gSuspendEvtReceived = suspendedWas;
    EXPECT_EQ(pasteDraggedMovie, 0);
    ASSERT_EQ(CountTable(Page(), 0), before + 1);
    EXPECT_EQ(ElementAt(Page(), int16_t((**Page()).last))->type, kDrawingTypeMoov);
    EXPECT_TRUE(std::filesystem::exists(folder.Path("dropped.mov")));
}

// Carries the chart and the box from one document window to another by way of the desktop. Unlike
// a drop on the elements' own page, this leaves the source alone, and the copies keep their
// arrangement and their offset from the pointer.
TEST_F(ElementDrags, ThroughTheDesktopOntoAnotherDocumentsPageTheSelectionIsCopied)
{
    SelectOnly({chart, box});
    WindowCreationRec rec{};
    rec.kind = kWindowKindData;
    rec.title[0] = 5;
    std::memcpy(rec.title + 1, "Other", 5);
    ASSERT_EQ(DataWindClass(kMsgNew, kDocumentVersion, &rec), 1);
    const DocWindow other = rec.window;
    SizeWindow(other, 420, 320, true);
    Rect bounds{};
    GetWindowBounds(doc.window, kWindowStructureRgn, &bounds);
    // Placed 40 pixels to the right of the first window so that the two do not overlap and a point
    // on one can never hit the other.
    MoveWindow(other, int16_t(bounds.right + 40), bounds.top, false);
    Handle book = GetNoteBookForQVWindow(other);
    NewPage(other, book);
    ScaleWindow(other, 0x00010001);
    (**GetWindowState(other)).originV = (**GetWindowState(other)).originH = 0;
    // Creating the second document and its page may leave it in front, so the first is made
    // current again. The gesture has to start in its window.
    SwitchToDoc(GetDocumentIndexForQVDocWindow(doc.window));
    SelectWindow(doc.window);
    DataDocumentFixture::Pump();
    LargeRectRec selection{};
    // Bounds of the selection before the drag, kept for comparison with the bounds of everything
    // on the other page, which held nothing before the drop.
    ASSERT_GE(TableLRect(doc.window, Page(), &selection, 1, nullptr), 0);

    // Pressed 20 points below and 40 right of the box's corner; let go at (100, 140) of the other page.
    Run(Gesture({At(60, 80), At(60, 20), Outside(), At(other, 80, 200), At(other, 100, 140), At(other, 100, 140)}));
    ElementTableHandle copied = WindowDrawingTable(other);
    ASSERT_TRUE(IsElementTable(copied));
    EXPECT_EQ(CountTable(copied, 0), 2) << "the chart and the box";
    EXPECT_EQ(ChartsOf(copied).size(), 1u);
    LargeRectRec placed{};
    ASSERT_GE(TableLRect(other, copied, &placed, 0, nullptr), 0);
    EXPECT_NEAR(placed.bottom - placed.top, selection.bottom - selection.top, kPt);
    // Pressed at (60, 80) and released at (100, 140), the whole selection shifts by 100 - 60 = 40
    // down and 140 - 80 = 60 right. The chart must shift with the box, so the bounds of both are
    // compared.
    EXPECT_NEAR(placed.top - selection.top, (100 - 60) * kPt, kPt);
    EXPECT_NEAR(placed.left - selection.left, (140 - 80) * kPt, kPt);
    EXPECT_EQ(CountTable(Page(), 0), 3) << "the source keeps its elements";
    // The drop also makes the receiving document the current one.
    EXPECT_EQ(GetDocumentIndexForQVDocWindow(GetCurrentDocumentWindow()), GetDocumentIndexForQVDocWindow(other));
    DataWindClass(kMsgClose, other, nullptr);
}

// In either library format: a version-7 library and one of the older resource-file format.
TEST_F(ElementDrags, ElementsDraggedIntoALibraryWindowBecomeAnItemUnderTheNameGiven)
{
    // An ASSERT that fails in the helper returns only from the helper, so the other format is
    // still tried. The trace text in it tells which of the two failed.
    for (const bool oldFormat : {false, true})
        DragElementsIntoALibrary(oldFormat);
}

void ElementDrags::DragElementsIntoALibrary(bool oldFormat)
{
    SCOPED_TRACE(oldFormat ? "an old-format library" : "a version-7 library");
    const ScratchFolder dir("element-library");
    FileParamRec record{};
    const std::string name = oldFormat ? "Mine.lb6" : "Mine.lb7";
    const std::string path = dir.Path(name);
    Str255 pname{};
    pname[0] = uint8_t(path.size());
    std::memcpy(pname + 1, path.data(), path.size());
    FSMakeFSSpec(0, 0, pname, &record.spec);
    ASSERT_EQ(FSPathMakeRef(reinterpret_cast<const UInt8*>(dir.Path().c_str()), &record.parentRef, nullptr), noErr);
    record.utf8Name[0] = uint8_t(name.size());
    std::memcpy(record.utf8Name + 1, name.data(), name.size());
    ASSERT_TRUE(oldFormat ? MakeNewLibrary(&record) : MakeNewV7Library(&record));
    ASSERT_TRUE(OpenALibraryAt(path.c_str()));
    DocWindow library = 0;
    // The library's window is found by walking the window table, skipping empty and freed slots,
    // and taking the window that has a library attached.
    for (int16_t i = 0; Windows && i < WindowsAllocated; ++i) {
        const DocWindow w = DocWindow((*Windows)[i].window);
        if (w && w != DocWindow(kFreeWindowSlot) && WindowLibrary(w))
            library = w;
    }
    ASSERT_NE(library, DocWindow(0));
    Rect bounds{};
    GetWindowBounds(doc.window, kWindowStructureRgn, &bounds);
    MoveWindow(library, int16_t(bounds.right + 40), bounds.top, false);
    SelectWindow(doc.window);
    DataDocumentFixture::Pump();
    // Captures library by reference, as names does. The variable is set anew when the library is
    // reopened, and the lambdas must then follow the new window.
    auto inLibrary = [&](int16_t v, int16_t h) {
        Point p = {v, h};
        WindowLocalToGlobal(library, &p);
        WindowGlobalToLocal(doc.window, &p);
        return p;
    };
    auto names = [&]() {
        std::vector<std::string> found;
        const LibHeaderRec* header = LibHeader(WindowLibrary(library));
        // A library without a header gives an empty list. Item names are Pascal strings, so the
        // length is taken from byte 0.
        for (int16_t i = 0; header && i < header->count; ++i) {
            const LibItemDescRec desc = GetLibraryItem(library, i);
            found.emplace_back(reinterpret_cast<const char*>(desc.name + 1), desc.name[0]);
        }
        return found;
    };
    const int16_t itemsBefore = CountTable(Page(), 0);
    SelectOnly({chart, box});

    // Cancelled in the name dialog: nothing stored.
    ShowNoWindows = 0;
    EventRecord press = Gesture({At(60, 80), At(60, 300), inLibrary(40, 40), inLibrary(50, 50), inLibrary(50, 50)});
    // A name is typed before Escape, so an item stored in spite of the cancel would show up in the
    // list.
    HeadlessScriptModal(HeadlessModal().Type("Nope").Escape());
    Run(press);
    EXPECT_TRUE(names().empty());

    press = Gesture({At(60, 80), At(60, 300), inLibrary(40, 40), inLibrary(50, 50), inLibrary(50, 50)});
    HeadlessScriptModal(HeadlessModal().Type("Quarter").Return());
    Run(press);
    // No script left over means the dialog really appeared and used it; a name alone would not
    // prove that it was asked for.
    EXPECT_EQ(HeadlessPendingModalScripts(), 0u) << "the name was asked";
    EXPECT_EQ(names(), std::vector<std::string>{"Quarter"});
    EXPECT_EQ(CountTable(Page(), 0), itemsBefore) << "the page keeps its elements";

    // The same through the desktop: the library takes the page's elements from the drag layer.
    press = Gesture({At(60, 80), At(60, 300), Outside(), inLibrary(50, 50), inLibrary(50, 50)});
    HeadlessScriptModal(HeadlessModal().Type("Again").Return());
    Run(press);
    ASSERT_EQ(names().size(), 2u);

    // Passed over the library and out again: it shows the item it had selected before.
    SelectLibItem(library, 0);
    Rect second{};
    GetLibItemRect(library, WindowLibrary(library), 1, &second);
    // The middle of the second item, while the first is the selected one. Hovering there may mark
    // the second as the target, so a selection that is not restored would read 1 instead of 0.
    const Point overSecond = inLibrary(int16_t((second.top + second.bottom) / 2), int16_t((second.left + second.right) / 2));
    press = Gesture({At(60, 80), At(60, 160), Outside(), overSecond, overSecond, Outside(), Outside()});
    HeadlessScriptDropOutside(nullptr, false);
    Run(press);
    EXPECT_EQ(LibHeader(WindowLibrary(library))->selected, 0);
    EXPECT_EQ(names().size(), 2u) << "nothing stored";
    // Closing and opening again reads the items from the file, so the check covers what was saved
    // and not just what the window held. The names are sorted because their order in the library
    // is not part of the test.
    CloseALibrary(library);
    ASSERT_TRUE(OpenALibraryAt(path.c_str()));
    library = DocWindow(0);
    for (int16_t i = 0; Windows && i < WindowsAllocated; ++i) {
        const DocWindow w = DocWindow((*Windows)[i].window);
        if (w && w != DocWindow(kFreeWindowSlot) && WindowLibrary(w))
            library = w;
    }
    std::vector<std::string> stored = names();
    std::sort(stored.begin(), stored.end());
    EXPECT_EQ(stored, (std::vector<std::string>{"Again", "Quarter"})) << "both items are in the file";
    CloseALibrary(library);
}

// A split window: its data pane takes text as cells, its drawing pane text as a text box, and neither a
// flavour of the other kind.
TEST_F(ElementDrags, EachPaneOfASplitWindowTakesWhatItsKindTakes)
{
    // Taken before the split, so the later checks look at the same page whichever pane is active.
    const ElementTableHandle page = Page();
    ASSERT_EQ(SplitWindClass(kMsgNew, doc.window, nullptr), 1);
    ASSERT_NE(SplitWindClass(kMsgCheckForSplit, doc.window, nullptr), 0);
    DataDocumentFixture::Pump();
    Rect data{}, drawing{};
    ASSERT_EQ(GetSplitPaneRect(doc.window, 0, &data), 1);
    ASSERT_EQ(GetSplitPaneRect(doc.window, 1, &drawing), 1);
    const Point inData = {int16_t(data.top + 150), int16_t(data.left + 110)};   // past the row labels
    const Point inDrawing = {int16_t(drawing.top + 120), int16_t(drawing.left + 60)};
    std::u16string units = u"7\t8";
    // The text as raw UTF-16 in the machine's byte order, two bytes per unit: three units make 6
    // bytes.
    const std::string utxt(reinterpret_cast<const char*>(units.data()), units.size() * 2);
    // Counts matching cells in the top left 40 rows by 12 columns, so the test need not know which
    // cell lies under the drop point. std::to_string gives six decimals, so 7.0 is looked for as
    // 7.000000.
    auto cellsHolding = [&](const std::string& text) {
        int n = 0;
        for (int16_t r = 0; r < 40; r++)
            for (int16_t c = 0; c < 12; c++)
                n += doc.Show(r, c) == text;
        return n;
    };
    // Counted before any drop, since the sheet may already hold a 7. The drop must add exactly one
    // to this number.
    const int sevens = cellsHolding(std::to_string(7.0));
    const int16_t elements = CountTable(page, 0);

    // Both refusals come first, and the element count after them shows that a refused drop leaves
    // nothing behind on the page.
    EXPECT_NE(DragIn({{FOUR_CHAR_CODE("utxt"), utxt}}, inDrawing), noErr) << "cells are no page's";
    EXPECT_NE(DragIn({{FOUR_CHAR_CODE("PICT"), std::string(64, 'x')}}, inData), noErr) << "nor pictures a sheet's";
    EXPECT_EQ(CountTable(page, 0), elements);

    ASSERT_EQ(DragIn({{FOUR_CHAR_CODE("utxt"), utxt}}, inData), noErr);
    EXPECT_EQ(cellsHolding(std::to_string(7.0)), sevens + 1) << "the text became cells of the data pane";
    EXPECT_EQ(cellsHolding(std::to_string(8.0)), 1);

    ASSERT_EQ(DragIn({{FOUR_CHAR_CODE("TEXT"), "Note"}}, inDrawing), noErr);
    ASSERT_EQ(CountTable(page, 0), elements + 1) << "a text box on the drawing pane's page";
    EXPECT_EQ(test_support::ElementText(doc.window, ElementAt(page, int16_t((**page).last))), "Note");
    EXPECT_NE(SplitWindClass(kMsgCheckForSplit, doc.window, nullptr), 0) << "still split";
}

// Paints one dark rectangle on a white offscreen world and expects the mask to be that rectangle.
// The bounds check its extent, and the two points check that white stays out, at (2, 2), and dark
// is in, at (5, 7).
TEST(DragImageMask, IsThePixelsThatAreNotWhite)
{
    GWorldPtr world = nullptr;
    const Rect all = {0, 0, 20, 30};
    ASSERT_EQ(NewGWorld(&world, 32, &all, nullptr, nullptr, 0), noErr);
    CGrafPtr port = nullptr;
    GDHandle device = nullptr;
    GetGWorld(&port, &device);
    SetGWorld(world, nullptr);
    // New pixels are made white first, because anything not white would become part of the mask.
    EraseRect(&all);
    const Rect dark = {4, 6, 12, 25};
    PaintRect(&dark);
    // The former port is restored before the world is disposed of, so that the current port never
    // refers to a world that is gone.
    SetGWorld(port, device);
    RgnHandle mask = makeDragImageMask(GetGWorldPixMap(world));
    ASSERT_TRUE(mask);
    Rect bounds{};
    GetRegionBounds(mask, &bounds);
    EXPECT_TRUE(EqualRect(&bounds, &dark));
    EXPECT_FALSE(PtInRgn(Point{2, 2}, mask));
    EXPECT_TRUE(PtInRgn(Point{5, 7}, mask));
    DisposeRgn(mask);
    DisposeGWorld(world);
}

}  // namespace
