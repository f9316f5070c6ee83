// MovieClassTest.cpp - movie elements over the scripted movie engine and with none: importing, clicks that
// start, stop and activate, deselection that shrinks the element and keeps the volume, deleting one movie
// of several, the player filter's looping, drawing the movie or its poster, pasting with a cancelled save,
// finding moved movie files again, and the flattened record.
#include "drawing/elements/placed/MovieClass.h"
#include "drawing/elements/placed/PublisherClass.h"

#include "document/notebook/MovieList.h"
#include "chart/objects/ChartObjects.h"
#include "document/windows/DocumentWindows.h"
#include "drawing/core/DrawingSetup.h"
#include "drawing/core/ElementLoop.h"
#include "drawing/core/HitTest.h"
#include "drawing/core/LargeCoords.h"
#include "drawing/core/QuartzSwitch.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/editor/Tracking.h"
#include "drawing/elements/ElementClass.h"
#include "drawing/elements/ShapeClasses.h"
#include "framework/ClassMessages.h"
#include "framework/WindowState.h"
#include "shell/Shell.h"
#include "tests/drawing/core/DrawingTestSupport.h"
#include "tests/support/NotebookFixture.h"
#include "tests/support/ScratchFiles.h"
#include "tests/support/WindowFixture.h"
#include "toolbox/display/DisplayInput.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/display/headless/HeadlessModalScript.h"
#include "toolbox/files/Aliases.h"
#include "toolbox/memory/Handles.h"
#include "toolbox/movies/ScriptedMovieEngine.h"
#include "toolbox/scrap/Scrap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

using namespace drawing_test;
using test_support::NotebookFixture;
using test_support::WindowFixture;

namespace {

// Element rectangles and click points are in large units and QuickDraw coordinates in points, so
// the tests multiply by this when they go from points to elements.
constexpr int32_t kPt = kLargeUnitsPerPoint;
// Height in points that the controller bar adds below the picture; an element covers it while its
// movie is selected.
constexpr int kBar = kMovieControllerBarHeight;

// Copies a rectangle into an array in the order top, left, bottom, right, so that one EXPECT_EQ
// compares and prints all four sides.
std::array<int32_t, 4> R(const LargeRectRec& r) { return {r.top, r.left, r.bottom, r.right}; }

// Builds a Pascal string, a length byte followed by the characters, so the path may have at most
// 255 bytes.
FSSpec FileSpecOf(const std::string& path)
{
    Str255 name;
    name[0] = uint8_t(path.size());
    std::memcpy(name + 1, path.data(), path.size());
    FSSpec fileSpec{};
    FSMakeFSSpec(0, 0, name, &fileSpec);
    return fileSpec;
}

// A drawing window of the notebook's document with an element table, the scripted engine entered.
class MovieClassTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Static, so the reserve is set up once for the whole run and not for each test.
        static ReserveSetUp reserve;
        ASSERT_EQ(MakeNewElemTable(&table, 0), 1);
        // The window's state must point to the table before any message is sent, since calls such
        // as ImportMoovDo get only the window.
        w.State().classData = table;
        w.State().activeRect = {0, 0, 300, 400};
        SetPort(w.Port());
        // The hit port is a global that outlives a test, so only the first test to run has to
        // create it.
        if (!HitWorld) {
            ASSERT_NE(CreateHitPort(), nullptr);
        }
        // Quartz is off by default, so the pixel checks read what QuickDraw drew; the poster test
        // switches it on for one pass.
        SetQuartzAvailable(0);
        UseEngine(true);
        HeadlessResetInput();
        // The log is cleared last, so that nothing recorded while the engine was entered counts
        // towards a test.
        ClearScriptedMovieLog();
    }
    // The order matters: movies are deleted while the engine, the table and the notebook's list
    // still exist, then the list goes, then the window lets go of the table before the table is
    // disposed of, and the engine is switched off last.
    void TearDown() override
    {
        // The indexes are gathered first, so the walk along the links does not depend on what a
        // delete message does to them.
        std::vector<int16_t> all;
        ForEachLinked(table, [&](int16_t i) { all.push_back(i); });
        for (int16_t i : all) {
            ElementMsgRec m = Message(i);
            MoovClass(kMsgDelete, w.window, &m);
        }
        SetNotebookMovieList(book.notebook, nullptr);
        w.State().classData = nullptr;
        DisposeHandle(table);
        UseEngine(false);
        HeadlessResetInput();
    }
    static void UseEngine(bool on)
    {
        SetMovieEngine(on ? &kScriptedMovieEngine : nullptr);
        // When the engine is off the && skips EnterMovies, and when entering fails the flag stays
        // false, so it is true only with a working engine.
        QuickTimeAvail = on && EnterMovies() == noErr;
    }
    // Writes a script that the engine reads as a movie 160 wide and 120 high, the size the
    // rectangle checks rely on.
    std::string WriteMovie(const std::string& name, int volume = 200)
    {
        const std::string path = folder.Path(name);
        // Makes the parent folders too, so that a name like "a/media/clip.mov" works.
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path) << ScriptedMovieScript(160, 120, volume, 60, {0, 128});
        return path;
    }
    // Imports a movie file; the index of the new element, or -1.
    int16_t Import(const std::string& name = "clip.mov")
    {
        const FSSpec fileSpec = FileSpecOf(WriteMovie(name));
        // ImportMoovDo returns 0 whether or not it made an element, so success is read from the
        // table's count. An import into a layout placeholder keeps the count and would give -1
        // here.
        const int16_t before = (*table)->count;
        EXPECT_EQ(ImportMoovDo(w.window, &fileSpec, 0), 0);
        if ((*table)->count == before)
            return -1;
        return (*table)->last;
    }
    // The message holds a pointer into the table's block, so the tests build a new one for each
    // use instead of keeping it while elements are added.
    ElementMsgRec Message(int16_t index)
    {
        ElementMsgRec m{};
        m.window = w.window;
        m.table = table;
        m.index = index;
        m.element = ElementAt(table, index);
        m.classProc = m.element->classProc;
        return m;
    }
    // Takes the point in points, vertical first. The default of 50, 50 lies inside the 120 by 160
    // picture; the result is 0 when the click misses.
    int16_t Click(int16_t index, uint32_t clickCount, int v = 50, int h = 50)
    {
        ElementMsgRec m = Message(index);
        m.clickPoint = {v * kPt, h * kPt};
        m.click.clickCount = clickCount;
        return MoovClass(kMsgClick, w.window, &m);
    }
    // Returns a copy. Movie and controller numbers taken from it can still be tested after the
    // record is cleared, but a later change is seen only by calling this again.
    MovieRec Record(int16_t index) { return **MovieHandle(ElementAt(table, index)->data); }
    Handle List() { return NotebookMovieList(book.notebook); }

    // Declared before the notebook, which is constructed from it, and therefore destroyed after
    // it.
    WindowFixture w;
    NotebookFixture book{w};
    ElementTableHandle table;
    test_support::ScratchFolder folder;
};

TEST_F(MovieClassTest, AnImportedMovieIsSelectedAndCoversItsControllerBar)
{
    const int16_t i = Import();
    ASSERT_GE(i, 0);
    const ElementRec* e = ElementAt(table, i);
    EXPECT_EQ(e->type, kDrawingTypeMoov);
    EXPECT_EQ(e->classProc, ProcedureID(MoovClass));
    EXPECT_TRUE(e->flags & kElemFlagSelected);
    // Placed at the origin, 160 points wide and 120 plus the bar high.
    EXPECT_EQ(R(e->defRect), (std::array<int32_t, 4>{0, 0, (120 + kBar) * kPt, 160 * kPt}));
    EXPECT_EQ(R(e->bounds), R(e->defRect));
    // Pattern 1 for both fill and line means neither is drawn, so only the movie or its poster is
    // seen.
    EXPECT_EQ(+e->attr.graphic.fillPattern, 1);
    EXPECT_EQ(+e->attr.graphic.linePattern, 1);
    const MovieRec m = Record(i);
    EXPECT_EQ(+m.volume, 200);
    EXPECT_EQ(+m.flags, 0);
    EXPECT_TRUE(m.poster);
    EXPECT_TRUE(m.alias) << "the file is found again through its alias";
    EXPECT_TRUE(MCGetVisible(m.controller));
    EXPECT_EQ(MovieListCount(List()), 1);
    // The list holds the element's own data handle, not a copy of the record.
    EXPECT_EQ(MovieListAt(List(), 0), ElementAt(table, i)->data);
}

TEST_F(MovieClassTest, ADoubleClickStartsASelectedMovieAndASingleClickStopsIt)
{
    const int16_t i = Import();
    ASSERT_GE(i, 0);
    const Movie movie = Record(i).movie;
    EXPECT_NE(Click(i, 2), 0);
    // Rates are 16.16 fixed-point numbers, so 0x10000 is 1.0, normal speed forwards.
    EXPECT_EQ(GetMovieRate(movie), 0x10000);
    EXPECT_NE(Click(i, 1), 0);
    EXPECT_EQ(GetMovieRate(movie), 0);
    // At v 250, h 350 the click is below the bar and to the right of the 160 point width.
    EXPECT_EQ(Click(i, 2, 250, 350), 0) << "a click outside misses and starts nothing";
    EXPECT_EQ(GetMovieRate(movie), 0);
}

TEST_F(MovieClassTest, ClickingAnUnselectedMovieActivatesItAndDeselectingShrinksItAndKeepsTheVolume)
{
    const int16_t i = Import();
    ASSERT_GE(i, 0);
    const MovieRec m = Record(i);
    EXPECT_FALSE(GetMovieActive(m.movie)) << "a new movie shows its poster until it plays";
    EXPECT_NE(Click(i, 2), 0);
    EXPECT_TRUE(GetMovieActive(m.movie));
    // The volume is changed on the open movie only, as a user would through the controller; the
    // record still holds 200 until deselecting copies 77 into it.
    SetMovieVolume(m.movie, 77);
    ElementMsgRec msg = Message(i);
    ASSERT_NE(MoovClass(kMsgUnhilite, w.window, &msg), 0);
    // The test clears the flag itself, so that the next click meets an element that is not
    // selected.
    ElementAt(table, i)->flags &= ~uint32_t(kElemFlagSelected);
    EXPECT_EQ(R(ElementAt(table, i)->defRect), (std::array<int32_t, 4>{0, 0, 120 * kPt, 160 * kPt}))
        << "the movie without its bar";
    EXPECT_EQ(+Record(i).volume, 77);
    EXPECT_FALSE(GetMovieActive(m.movie));
    EXPECT_FALSE(MCGetVisible(m.controller));

    // A single click reverses all that deselecting did: the movie is active, its controller is
    // visible and the bar's height is back in the rectangle.
    EXPECT_NE(Click(i, 1), 0);
    EXPECT_TRUE(GetMovieActive(m.movie));
    EXPECT_TRUE(MCGetVisible(m.controller));
    EXPECT_EQ(R(ElementAt(table, i)->defRect), (std::array<int32_t, 4>{0, 0, (120 + kBar) * kPt, 160 * kPt}));
    EXPECT_EQ(GetMovieRate(m.movie), 0) << "activating does not play";
}

TEST_F(MovieClassTest, AClickOnThePlayButtonGoesToTheController)
{
    const int16_t i = Import();
    ASSERT_GE(i, 0);
    const Movie movie = Record(i).movie;
    ElementMsgRec m = Message(i);
    // The picture ends at 120 points, so v 128 is 8 points down in the bar, and h 8 is at its left
    // end, on the play button.
    m.clickPoint = {(120 + 8) * kPt, 8 * kPt};
    // A modifier is set beforehand so that the 0 expected below is a visible change and not just
    // the starting value.
    m.click.modifiers = shiftKey;
    EXPECT_EQ(MoovClass(kMsgClick, w.window, &m), 1);
    EXPECT_EQ(+m.click.modifiers, 0) << "the controller took the click";
    EXPECT_EQ(GetMovieRate(movie), 0x10000);
}

TEST_F(MovieClassTest, DeletingAMovieSparesTheOthers)
{
    const int16_t first = Import("a.mov"), second = Import("b.mov");
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    const Handle kept = ElementAt(table, second)->data;
    const Movie keptMovie = Record(second).movie;
    // A movie element whose movie was never found is not in the list.
    const int16_t lost = MakeNewElement(w.window, table, kDrawingTypeMoov, ProcedureID(MoovClass));
    // A cleared record has movie 0 and was never added to the list, so deleting it must still
    // answer 1 and leave the count at 2.
    ElementAt(table, lost)->data = NewHandleClear(sizeof(MovieRec));

    ElementMsgRec m = Message(lost);
    EXPECT_EQ(MoovClass(kMsgDelete, w.window, &m), 1);
    EXPECT_EQ(MovieListCount(List()), 2);
    m = Message(first);
    EXPECT_EQ(MoovClass(kMsgDelete, w.window, &m), 1);
    ASSERT_EQ(MovieListCount(List()), 1);
    EXPECT_EQ(MovieListAt(List(), 0), kept);
    // The engine gives volume 0 for a closed movie, as the quitting test below shows, so 200
    // proves that this one is open.
    EXPECT_EQ(GetMovieVolume(keptMovie), 200) << "the other movie is still open";
    EXPECT_EQ(Click(second, 2), 1);
    EXPECT_EQ(GetMovieRate(keptMovie), 0x10000);
}

TEST_F(MovieClassTest, PlayingWithControlLoopsBackAndForthAndWithShiftForwards)
{
    const int16_t i = Import();
    ASSERT_GE(i, 0);
    const MovieController mc = Record(i).controller;
    struct Case {
        uint32_t key;   // 0: none
        bool looping, palindrome;
    };
    // The case with no key comes last, so it also shows that looping left on by the earlier cases
    // is switched off again.
    const Case cases[] = {{kVK_Control, true, true}, {kVK_Shift, true, false}, {0, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        HeadlessHoldKeys(&c.key, c.key ? 1 : 0);
        // The play action carries its rate, 1.0 in fixed point, in the pointer argument itself.
        // Going through the controller is what lets the player filter see the action and read the
        // held keys.
        MCDoAction(mc, mcActionPlay, reinterpret_cast<void*>(intptr_t(0x10000)));
        // Both start as the opposite of what is expected, so a query that writes nothing fails.
        Boolean looping = !c.looping, palindrome = !c.palindrome;
        MCDoAction(mc, mcActionGetLooping, &looping);
        MCDoAction(mc, mcActionGetLoopIsPalindrome, &palindrome);
        EXPECT_EQ(bool(looping), c.looping);
        EXPECT_EQ(bool(palindrome), c.palindrome);
    }
}

// An active movie draws through its controller on screen; printing leaves the controller alone (the poster
// is drawn instead).
TEST_F(MovieClassTest, OnlyTheScreenShowsAnActiveMovieThroughItsController)
{
    const int16_t i = Import();
    ASSERT_GE(i, 0);
    EXPECT_NE(Click(i, 2), 0);
    // Clearing after the click leaves only what the draw message itself causes in the log.
    ClearScriptedMovieLog();
    ASSERT_EQ(MoovClass(kMsgDraw, w.window, ElementAt(table, i)), 1);
    EXPECT_GE(std::count_if(ScriptedMovieLog().begin(), ScriptedMovieLog().end(),
                            [](const std::string& s) { return s.rfind("draw", 0) == 0; }),
              1);
    RGBColor frame, bar;
    // GetCPixel takes h before v: 80, 60 is the middle of the 160 by 120 picture, and 80, 128 is 8
    // points down in the bar.
    GetCPixel(80, 60, &frame);
    GetCPixel(80, 128, &bar);
    EXPECT_LT(frame.red, 0x1000) << "the first frame is black";
    EXPECT_EQ(bar.red, 0xC0C0) << "the controller bar under it";
    ClearScriptedMovieLog();
    // Printing is signalled by a global, so it is set just around the one draw message and put
    // back to 0 for the tests that follow.
    IAmPrinting = 1;
    ASSERT_EQ(MoovClass(kMsgDraw, w.window, ElementAt(table, i)), 1);
    IAmPrinting = 0;
    EXPECT_TRUE(ScriptedMovieLog().empty()) << "nothing through the controller";
}

TEST_F(MovieClassTest, WithoutAMovieEngineOnlyThePosterShowsAndImportDoesNothing)
{
    UseEngine(false);
    const FSSpec fileSpec = FileSpecOf(WriteMovie("clip.mov"));
    EXPECT_EQ(ImportMoovDo(w.window, &fileSpec, 0), 0);
    EXPECT_EQ((*table)->count, 0);
    EXPECT_EQ(MakeMovieObjectFromScrap(w.window, 0, Point{0, 0}), 0);

    // An element as a document holds it: a poster, no movie.
    const int16_t i = MakeNewElement(w.window, table, kDrawingTypeMoov, ProcedureID(MoovClass));
    ElementRec* e = ElementAt(table, i);
    SetLRect(&e->defRect, 10 * kPt, 10 * kPt, 60 * kPt, 90 * kPt);
    e->bounds = e->defRect;
    e->attr.graphic.fillPattern = e->attr.graphic.linePattern = 1;
    MovieHandle record = MovieHandle(NewHandleClear(sizeof(MovieRec)));
    // The poster's frame is 10 by 10 while the element is 50 high and 80 wide, so black away from
    // the corner shows that the poster was scaled.
    const Rect frame = {0, 0, 10, 10};
    PicHandle poster = OpenPicture(&frame);
    PaintRect(&frame);
    ClosePicture();
    (**record).poster = poster;
    // The element is looked up again because handles were allocated since its pointer was taken.
    ElementAt(table, i)->data = record;
    Rect all = {0, 0, 300, 400};
    EraseRect(&all);
    for (uint8_t quartz : {0, 1}) {
        SCOPED_TRACE(int(quartz));
        SetQuartzAvailable(quartz);
        // Erased before each pass, so that the Quartz pass cannot succeed on pixels left by
        // QuickDraw.
        EraseRect(&all);
        ASSERT_EQ(MoovClass(kMsgDraw, w.window, ElementAt(table, i)), 1);
        RGBColor c;
        // The element runs from 10 to 90 across and 10 to 60 down: h 50, v 30 is inside, and h 95
        // is 5 points past the right edge.
        GetCPixel(50, 30, &c);
        EXPECT_LT(c.red, 0x1000) << "the poster stretched over the element";
        GetCPixel(95, 30, &c);
        EXPECT_GT(c.red, 0xF000) << "nothing outside";
    }
    SetQuartzAvailable(0);
    EXPECT_NE(Click(i, 1, 30, 50), 0) << "a click selects";
    // With no controller to make room for, selecting leaves the rectangle at its old height.
    EXPECT_EQ(R(ElementAt(table, i)->defRect), (std::array<int32_t, 4>{10 * kPt, 10 * kPt, 60 * kPt, 90 * kPt}));
}

TEST_F(MovieClassTest, APastedMovieWhoseSaveIsCancelledMakesNothing)
{
    const int16_t i = Import();
    ASSERT_GE(i, 0);
    // The import left its movie selected, which is what the copy takes.
    ASSERT_EQ(CopyMovieToScrap(w.window), 1);
    const int16_t before = (*table)->count;
    // The answer is queued before the call, because the save dialog runs inside
    // MakeMovieObjectFromScrap.
    HeadlessScriptModal(HeadlessModal().Cancel());
    EXPECT_EQ(MakeMovieObjectFromScrap(w.window, 0, Point{0, 0}), 0);
    EXPECT_EQ((*table)->count, before);

    HeadlessScriptModal(HeadlessModal().Reply({folder.Path("pasted.mov")}));
    EXPECT_EQ(MakeMovieObjectFromScrap(w.window, 0, Point{0, 0}), 1);
    ASSERT_EQ((*table)->count, before + 1);
    EXPECT_TRUE(std::filesystem::exists(folder.Path("pasted.mov"))) << "the movie was saved to its own file";
    EXPECT_EQ(MovieListCount(List()), 2);
}

// The document and its movie folder moved together: the alias finds the file without asking, and the
// document is marked changed.
TEST_F(MovieClassTest, AMovedMovieFoundThroughItsAliasMarksTheDocumentChanged)
{
    std::filesystem::create_directories(folder.Path("a"));
    std::ofstream(folder.Path("a/doc")) << "";
    w.State().fileSpec = FileSpecOf(folder.Path("a/doc"));
    const int16_t i = Import("a/media/clip.mov");
    ASSERT_GE(i, 0);
    MovieHandle record = MovieHandle(ElementAt(table, i)->data);
    (**record).aliasLength = int32_t(GetHandleSize((**record).alias));
    // Closes the movie and clears it in the record while the alias stays, the state from which a
    // movie has to be found again.
    DeactivateAllMovies();
    EXPECT_EQ(+Record(i).movie, 0u);

    // Renaming the common parent keeps the path from the document to the movie, media/clip.mov,
    // the same, although both full paths change.
    std::filesystem::rename(folder.Path("a"), folder.Path("b"));
    w.State().fileSpec = FileSpecOf(folder.Path("b/doc"));
    // The mark is cleared after the import, so the one checked below can only come from finding
    // the movie.
    SetWindowModified(w.window, false);
    // The search goes through the notebook's drawings, so the table has to belong to one of them.
    book.AddDrawing(0, table);
    EXPECT_EQ(GetAllQuickTimeObjects(nullptr), 1);
    EXPECT_TRUE(HeadlessModalLog().empty()) << "no alert, no chooser";
    const MovieRec m = Record(i);
    ASSERT_NE(m.movie, 0u);
    EXPECT_FALSE(MCGetVisible(m.controller)) << "a movie found again starts with its controller hidden";
    EXPECT_TRUE(IsWindowModified(w.window));
    EXPECT_EQ(MovieListCount(List()), 1);
    // Takes the table back from the notebook, since TearDown disposes of it and it must not be
    // released twice.
    NotebookDrawingAt(book.notebook, 0)->elements = nullptr;
}

TEST_F(MovieClassTest, TheClassTableGivesMoviesAndEditionsTheirClasses)
{
    struct Case {
        int16_t type;
        ClassProc proc;
    };
    const Case cases[] = {
        {kDrawingTypeMoov, MoovClass},
        {kDrawingTypePublisher, PublisherClass},
        {kDrawingTypeSubscriber, SubscriberClass},
    };
    for (const Case& c : cases) {
        ProcPtr proc = 0;
        ToolToClass(c.type, &proc);
        EXPECT_EQ(proc, ProcedureID(c.proc)) << c.type;
    }
}

// A file that holds no movie is reported (alert 92) and leaves no element, record or list entry behind.
TEST_F(MovieClassTest, AFileThatIsNoMovieIsReportedAndLeavesNothing)
{
    const std::string path = folder.Path("notes.mov");
    std::ofstream(path) << "not a movie";
    const FSSpec file = FileSpecOf(path);
    // Windowless, an alert is written to standard error instead of shown.
    ShowNoWindows = 1;
    testing::internal::CaptureStderr();
    EXPECT_EQ(ImportMoovDo(w.window, &file, 0), 0);
    const std::string logged = testing::internal::GetCapturedStderr();
    // Windows are allowed again before the checks, so that a failing one does not leave the global
    // set.
    ShowNoWindows = 0;
    EXPECT_NE(logged.find("message 92"), std::string::npos) << logged;
    EXPECT_EQ((*table)->count, 0);
    EXPECT_EQ(MovieListCount(List()), 0);
}

// Resizing tracks a plain rectangle over the element's bounds (proportional with Shift) and then fits the
// movie to the new bounds.
TEST_F(MovieClassTest, ResizingTracksARectangleAndFitsTheMovieToTheNewBounds)
{
    const int16_t i = Import();
    ASSERT_GE(i, 0);
    for (bool shift : {false, true}) {
        SCOPED_TRACE(shift);
        const uint32_t key = kVK_Shift;
        HeadlessHoldKeys(&key, shift ? 1 : 0);
        TrackerRec t{};
        NewTrackerObject(&t);
        ElementTrackRec rec{&t, table, i, {10 * kPt, 10 * kPt}};
        ASSERT_EQ(MoovClass(kMsgSizeSetup, w.window, &rec), 1);
        EXPECT_EQ(+t.image.classProc, ProcedureID(RectClass));
        EXPECT_EQ(R(t.image.defRect), R(ElementAt(table, i)->bounds));
        EXPECT_EQ(+t.proportional, shift ? 1 : 0);
        // The tracker may hold data of its own or share the element's handle; only its own may be
        // disposed of here.
        if (t.image.data && t.image.data != ElementAt(table, i)->data)
            DisposeHandle(t.image.data);
    }
    HeadlessResetInput();
    TrackerRec t{};
    NewTrackerObject(&t);
    // The tracker's rectangle is the new size, 200 points high and 300 wide in large units; the
    // movie's box comes back in points.
    SetLRect(&t.image.defRect, 0, 0, 200 * kPt, 300 * kPt);
    ElementTrackRec rec{&t, table, i, {0, 0}};
    ASSERT_EQ(MoovClass(kMsgResize, w.window, &rec), 1);
    Rect box;
    GetMovieBox(Record(i).movie, &box);
    EXPECT_EQ(box.bottom, 200);
    EXPECT_EQ(box.right, 300);
    EXPECT_TRUE(MCGetVisible(Record(i).controller)) << "the controller is shown again after the change";
}

TEST_F(MovieClassTest, TheIdleTaskGivesPlayingMoviesTimeAndQuittingClosesThem)
{
    const int16_t i = Import();
    ASSERT_GE(i, 0);
    const Movie movie = Record(i).movie;
    EXPECT_NE(Click(i, 2), 0);
    HeadlessAdvanceClock(0.5);
    EXPECT_EQ(MyMoviesTask(nullptr), 0);
    // Half a second at rate 1.0 gives 0.5 x 60 = 30 time units; the margin of 2 allows for
    // rounding of the clock.
    EXPECT_NEAR(GetMovieTime(movie), 30, 2);
    EXPECT_EQ(GetNumMoviesInFile(), 1);
    EXPECT_EQ(DoMyMovieAction(w.window, kMovieActionStillPlaying), 1);
    DoMyMovieAction(w.window, kMovieActionStop);
    EXPECT_EQ(GetMovieRate(movie), 0);
    EXPECT_EQ(DeactivateAllMovies(), 1);
    EXPECT_EQ(Record(i).movie, 0u);
    EXPECT_EQ(Record(i).controller, 0u);
    // The movie number was copied before closing, as the record now holds 0; volume 0 is the
    // engine's answer for a movie that is no longer open.
    EXPECT_EQ(GetMovieVolume(movie), 0) << "the movie is closed";
}

TEST_F(MovieClassTest, AMovieFillsTheLayoutPlaceholderTheWindowNames)
{
    const int16_t slot = MakeNewElement(w.window, table, kDrawingTypeProto + 1, 0);
    LargeRectRec place;
    SetLRect(&place, 20 * kPt, 30 * kPt, 100 * kPt, 130 * kPt);
    ElementAt(table, slot)->defRect = place;
    ElementAt(table, slot)->bounds = place;
    ElementAt(table, slot)->origin = {0, 0x1200};
    // Names the placeholder by its index. The import then fills that slot instead of adding one,
    // so the global is set back to -1 straight afterwards.
    ProtoChartToUse = slot;
    const int16_t before = (*table)->count;
    // ImportMoovDo is called directly here, because the Import helper recognises a success only by
    // a larger count.
    const FSSpec file = FileSpecOf(WriteMovie("clip.mov"));
    EXPECT_EQ(ImportMoovDo(w.window, &file, 0), 0);
    ProtoChartToUse = -1;
    ASSERT_EQ((*table)->count, before) << "no new slot";
    const ElementRec* e = ElementAt(table, slot);
    EXPECT_EQ(e->type, kDrawingTypeMoov);
    EXPECT_TRUE(e->flags & 0x20000);
    EXPECT_EQ(e->origin.h, 0x1200 + (kDrawingTypeProto + 1 - 20)) << "the placeholder's type minus 20";
    EXPECT_EQ(R(e->defRect), R(place)) << "the placeholder's rectangles stay";
    Rect box;
    // The box is in points and follows the placeholder: top 20, left 30, right 130, not the
    // movie's own 160 width.
    GetMovieBox(Record(slot).movie, &box);
    EXPECT_EQ(box.top, 20);
    EXPECT_EQ(box.left, 30);
    EXPECT_EQ(box.right, 130);
}

TEST(MovieStorage, TheFlattenedRecordCarriesThePosterAndTheAlias)
{
    MovieHandle record = MovieHandle(NewHandleClear(sizeof(MovieRec)));
    Handle poster = NewHandle(5), alias = NewHandle(3);
    std::memcpy(*poster, "PICTS", 5);
    std::memcpy(*alias, "ALI", 3);
    (**record).volume = 99;
    (**record).poster = PicHandle(poster);
    (**record).alias = alias;
    convertForMovieStorage(record);
    // The two blocks are stored inside the record's handle: 102 + 5 + 3 = 110 bytes. The poster's
    // bytes start at 90, directly after its four-byte length at 86.
    ASSERT_EQ(GetHandleSize(record), 102 + 5 + 3);
    EXPECT_EQ(std::memcmp(reinterpret_cast<char*>(*record) + 90, "PICTS", 5), 0);
    // The poster and alias fields now hold flattened bytes: reading back makes new handles.
    convertFromMovieStorage(record);
    const MovieRec m = **record;
    EXPECT_EQ(+m.volume, 99);
    EXPECT_EQ(+m.posterLength, 5);
    EXPECT_EQ(+m.aliasLength, 3);
    ASSERT_TRUE(m.poster && m.alias);
    EXPECT_EQ(std::memcmp(*m.poster, "PICTS", 5), 0);
    EXPECT_EQ(std::memcmp(*m.alias, "ALI", 3), 0);
    EXPECT_NE(Handle(m.poster), poster) << "new handles";

    // A poster length past the handle gives no handles.
    int32_t huge = 1 << 20;
    // Overwrites the stored poster length at offset 86 with 1048576, far more than the handle
    // holds.
    std::memcpy(reinterpret_cast<char*>(*record) + 86, &huge, 4);
    // The handles made by the first reading are released through the copy in m, because the second
    // reading replaces the fields that held them.
    DisposeHandle(m.poster);
    DisposeHandle(m.alias);
    convertFromMovieStorage(record);
    EXPECT_FALSE((**record).poster);
    EXPECT_FALSE((**record).alias);
    EXPECT_EQ(+(**record).posterLength, 0);
    // Flattening copied the poster and alias and did not dispose of them, so the original handles
    // are still the test's to release.
    for (Handle h : {Handle(record), poster, alias})
        DisposeHandle(h);
}

}  // namespace
