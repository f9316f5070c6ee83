// MovieDocumentTest.cpp - a real movie file (made by GStreamer at test time) through the program's movie
// engine: the Import command on a drawing page places it with its poster, a document saved with it finds it
// again when opened, and a movie whose codec is missing when the document opens keeps its poster and says
// why in its alert.
#include "UI_Sources/UIFile/NavServices.h"
#include "UI_Sources/UIFile/NotebookFile.h"
#include "document/notebook/Notebook.h"
#include "document/notebook/ShowSheets.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/DrawingPages.h"
#include "drawing/core/ElementTable.h"
#include "drawing/core/LargeCoords.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/elements/placed/MovieClass.h"
#include "shell/DocumentCommand.h"
#include "shell/ImportCommand.h"
#include "shell/Shell.h"
#include "tests/support/DataDocumentFixture.h"
#include "tests/support/ScratchFiles.h"
#include "tests/support/movies/MovieFixtures.h"
#include "drawing/editor/Selection.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/display/headless/HeadlessModalScript.h"
#include "toolbox/events/CarbonEvents.h"
#include "toolbox/movies/gstreamer/GStreamerMovieEngine.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

namespace {

using test_support::DataDocumentFixture;
using test_support::ScratchFolder;

class MovieDocument : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetMovieEngine(&kGStreamerMovieEngine);
        QuickTimeAvail = EnterMovies() == noErr;
        ASSERT_TRUE(QuickTimeAvail);
        HeadlessResetModalScripts();
    }
    void TearDown() override
    {
        while (GetCurrentDocumentWindow() && GetCurrentDocumentWindow() != doc.window)
            DataWindClass(kMsgClose, GetCurrentDocumentWindow(), nullptr);
        if (GetCurrentDocumentWindow())
            DataWindClass(kMsgClose, GetCurrentDocumentWindow(), nullptr);
        doc.window = 0;
        QuickTimeAvail = 0;
        SetMovieEngine(nullptr);
        HeadlessResetModalScripts();
    }
    Handle Notebook() const { return GetCurrentNoteBook(); }
    // A new drawing page, shown in the document's window.
    void NewPage()
    {
        ASSERT_EQ(MakeNewDrawingWindow(Notebook(), 0, kPageKindDrawing), 1);
        ASSERT_EQ(DisplaySheet(doc.window, NotebookHeader(Notebook())->lastDrawingMade.id, -1), 1);
        ASSERT_TRUE(IsDrawWindow(doc.window));
    }
    // The Import command, the chooser showing movies and answered with path.
    void Import(const std::string& path)
    {
        HeadlessScriptModal(HeadlessModal().ChooseShowItem("Movie").Reply({path}));
        NSImportItemDo(0);
        EXPECT_EQ(HeadlessPendingModalScripts(), 0u) << "the chooser took the file";
    }
    // The movie elements of the front drawing page's table, in display order.
    std::vector<MovieRec> Movies()
    {
        std::vector<MovieRec> found;
        ElementTableHandle table = WindowDrawingTable(GetCurrentDocumentWindow());
        if (!table)
            return found;
        for (int16_t i = (*table)->first; i >= 0; i = ElementAt(table, i)->next) {
            const ElementRec* e = ElementAt(table, i);
            if (e->type == kDrawingTypeMoov && e->data)
                found.push_back(**MovieHandle(e->data));
        }
        return found;
    }
    void Reopen(const std::string& path)
    {
        DataWindClass(kMsgClose, GetCurrentDocumentWindow(), nullptr);
        while (GetCurrentDocumentWindow())
            DataWindClass(kMsgClose, GetCurrentDocumentWindow(), nullptr);
        doc.window = 0;
        FileParamRec record{};
        Str255 name{};
        name[0] = uint8_t(path.size());
        std::memcpy(name + 1, path.data(), path.size());
        ASSERT_EQ(FSMakeFSSpec(0, 0, name, &record.spec), noErr);
        ASSERT_EQ(LoadNotebook(&record), 1);
    }
    // Shows the notebook's drawing page (its first drawing record of a page) in the document's window.
    void ShowFirstPage()
    {
        const DocWindow window = GetCurrentDocumentWindow();
        for (int16_t i = 0; DrawRec* d = NotebookDrawingAt(Notebook(), i); ++i) {
            if (DisplaySheet(window, d->id, -1) == 1 && IsDrawWindow(window) && !Movies().empty())
                return;
        }
    }
    std::string MakeMovie(const std::string& name)
    {
        const std::string path = folder.Path(name);
        std::string why;
        EXPECT_TRUE(test_support::MakeMovieFile(path, test_support::MovieSpec{}, &why)) << why;
        return path;
    }

    ScratchFolder folder{"movie-document"};
    DataDocumentFixture doc;
};

// The page shows the poster (the colour bars: white at the left, blue at the right of the top part); a movie
// file whose codec is missing places nothing and its alert says why.
TEST_F(MovieDocument, TheImportCommandPlacesAMovieFileWithItsPoster)
{
    NewPage();
    Import(MakeMovie("clip.webm"));
    std::vector<MovieRec> movies = Movies();
    ASSERT_EQ(movies.size(), 1u);
    Rect box;
    GetMovieBox(movies[0].movie, &box);
    EXPECT_EQ(box.right - box.left, 160) << "the movie's own size";
    EXPECT_EQ(box.bottom - box.top, 120);
    ElementTableHandle table = WindowDrawingTable(doc.window);
    LargeRectRec at = ElementAt(table, (*table)->last)->defRect;
    Rect r;
    LargeRectToRect(doc.window, &at, &r);
    Rect all;
    GetWindowPortBounds(doc.window, &all);
    InvalWindowRect(doc.window, &all);
    UpdateWindow(doc.window, 0);
    RGBColor left, right;
    ASSERT_TRUE(HeadlessReadPixel(doc.window, int16_t(r.left + 12), int16_t(r.top + 12), &left));
    ASSERT_TRUE(HeadlessReadPixel(doc.window, int16_t(r.right - 12), int16_t(r.top + 12), &right));
    EXPECT_GT(left.green >> 8, 200) << "white";
    EXPECT_GT(right.blue >> 8, 150) << "blue";
    EXPECT_LT(right.green >> 8, 60);

    const std::string bad = folder.Path("bad.mov");
    std::string why;
    ASSERT_TRUE(test_support::MakeMovieFile(bad, {.kind = test_support::MovieKind::kQuickTime}, &why)) << why;
    test_support::WriteBytes(bad, test_support::WithUnknownCodec(test_support::FileBytes(bad)));
    HeadlessScriptModal(HeadlessModal().ChooseShowItem("Movie").Reply({bad}));
    HeadlessScriptModal(HeadlessModal().Answer(1));
    NSImportItemDo(0);
    EXPECT_EQ(Movies().size(), 1u) << "nothing placed";
    const std::vector<HeadlessModalOpening> log = HeadlessModalLog();
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log.back().text.find("could not be placed: it needs a"), std::string::npos) << log.back().text;
    EXPECT_NE(log.back().text.find("which is not installed"), std::string::npos) << log.back().text;
    movies = Movies();
    EXPECT_NE(movies[0].movie, 0u);
    EXPECT_NE(movies[0].controller, 0u);
    ASSERT_TRUE(movies[0].poster);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(movies[0].file.name + 1), movies[0].file.name[0]),
              "clip.webm");
}

// A click on the movie (not selected) activates it: its controller shows under it. A double click starts it
// and the page shows its frames as the event loop runs; a click stops it; the controller's play button
// plays and pauses it too.
TEST_F(MovieDocument, ClicksAndThePlayButtonPlayAndStopAMovieOnThePage)
{
    NewPage();
    const std::string path = folder.Path("blink.webm");
    std::string why;
    ASSERT_TRUE(test_support::MakeMovieFile(path, {.frames = 60, .pattern = "blink"}, &why)) << why;
    Import(path);
    ASSERT_EQ(Movies().size(), 1u);
    const MovieRec m = Movies()[0];
    ElementTableHandle table = WindowDrawingTable(doc.window);
    const int16_t index = (*table)->last;
    const auto click = [&](Point local, uint32_t count) {
        HeadlessPostClick(WindowRef(doc.window), local, count);
        DataDocumentFixture::Pump();
    };
    const auto inside = [&] {
        LargeRectRec at = ElementAt(table, index)->defRect;
        Rect r;
        LargeRectToRect(doc.window, &at, &r);
        return Point{int16_t(r.top + 30), int16_t((r.left + r.right) / 2)};
    };
    UnHiliteAll(doc.window, nullptr);
    click(inside(), 1);
    ASSERT_TRUE(ElementAt(table, index)->flags & kElemFlagSelected);
    EXPECT_TRUE(GetMovieActive(m.movie));
    EXPECT_TRUE(MCGetVisible(m.controller));
    const Point movieAt = inside();
    click(movieAt, 1);
    click(movieAt, 2);
    EXPECT_NE(GetMovieRate(m.movie), 0) << "a double click starts it";
    RunCurrentEventLoop(0.55);
    const int32_t time = GetMovieTime(m.movie);
    EXPECT_GT(time, 25) << "about half a second played (the clicks take the clock a little further)";
    EXPECT_LT(time, 60);
    RGBColor shown;
    ASSERT_TRUE(HeadlessReadPixel(doc.window, movieAt.h, movieAt.v, &shown));
    if (time % 2) {   // frame k (white when k is odd) shows from tick 2k, or 2k + 1 in WebM's milliseconds
        EXPECT_EQ((shown.green >> 8) > 128, (time / 2) % 2 == 1) << "the frame of tick " << time;
    }
    click(movieAt, 1);
    EXPECT_EQ(GetMovieRate(m.movie), 0) << "a click stops it";

    Rect bar;
    ASSERT_EQ(MCGetControllerBoundsRect(m.controller, &bar), noErr);
    const Point play = {int16_t(bar.bottom - kMovieControllerBarHeight / 2), int16_t(bar.left + kMovieControllerBarHeight / 2)};
    click(play, 1);
    EXPECT_NE(GetMovieRate(m.movie), 0) << "the play button plays";
    click(play, 1);
    EXPECT_EQ(GetMovieRate(m.movie), 0) << "and pauses";
}

// Another program's movie dropped as data (video/webm) is kept in a file of its own, which the user names
// (its bytes as they came), and placed as a movie; one that cannot play places nothing and says why, and so
// does one the place chosen for it cannot hold.
TEST_F(MovieDocument, AMovieDroppedAsDataIsSavedToAFileOfItsOwnAndPlaced)
{
    NewPage();
    const std::string bytes = test_support::FileBytes(MakeMovie("dropped.webm"));
    const std::string kept = folder.Path("kept.mov");
    const Point drop = {150, 200};
    HeadlessResetInput();
    HeadlessScriptModal(HeadlessModal().Reply({kept}));
    HeadlessPostDataDrop(WindowRef(doc.window), drop, "video/webm", bytes);
    DataDocumentFixture::Pump();
    std::vector<MovieRec> movies = Movies();
    ASSERT_EQ(movies.size(), 1u);
    EXPECT_NE(movies[0].movie, 0u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(movies[0].file.name + 1), movies[0].file.name[0]), "kept.mov");
    EXPECT_EQ(test_support::FileBytes(kept), bytes) << "the dropped bytes, unchanged";

    HeadlessResetInput();
    HeadlessScriptModal(HeadlessModal().Answer(1));
    HeadlessPostDataDrop(WindowRef(doc.window), drop, "video/webm", bytes.substr(0, 200));
    DataDocumentFixture::Pump();
    EXPECT_EQ(Movies().size(), 1u) << "nothing placed";
    const std::vector<HeadlessModalOpening> log = HeadlessModalLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].text.find("damaged or cut short"), std::string::npos) << log[0].text;

    // A place that cannot hold the movie (sysfs takes no new files, whoever asks): the alert says why
    // instead of the drop coming to nothing as a cancelled save does.
    const std::string unwritable = "/sys/dropped-" + std::to_string(getpid()) + ".webm";
    HeadlessResetInput();
    HeadlessScriptModal(HeadlessModal().Reply({unwritable}));
    HeadlessScriptModal(HeadlessModal().Answer(1));
    HeadlessPostDataDrop(WindowRef(doc.window), drop, "video/webm", bytes);
    DataDocumentFixture::Pump();
    EXPECT_EQ(Movies().size(), 1u) << "nothing placed";
    EXPECT_FALSE(std::filesystem::exists(unwritable));
    const std::vector<HeadlessModalOpening> after = HeadlessModalLog();
    ASSERT_EQ(after.size(), 2u) << "the save dialog, then the alert";
    EXPECT_NE(after[1].text.find("The movie could not be placed: "), std::string::npos) << after[1].text;
    EXPECT_NE(after[1].text.find("permission denied"), std::string::npos) << after[1].text;
}

// Saved and opened again, the movie is found through its alias and plays; replaced meanwhile by a file of a
// codec no decoder knows, it keeps the poster the document stored, and the alert says why.
TEST_F(MovieDocument, ASavedMovieIsFoundAgainOrKeepsItsPosterAndSaysWhy)
{
    NewPage();
    const std::string movie = MakeMovie("clip.mov");
    {
        std::string why;
        ASSERT_TRUE(test_support::MakeMovieFile(movie, {.kind = test_support::MovieKind::kQuickTime}, &why)) << why;
    }
    Import(movie);
    ASSERT_EQ(Movies().size(), 1u);
    const std::string document = folder.Path("movie.qv7");
    ASSERT_EQ(SaveFrontDocumentTo(document), "");

    Reopen(document);
    ShowFirstPage();
    std::vector<MovieRec> movies = Movies();
    ASSERT_EQ(movies.size(), 1u);
    EXPECT_NE(movies[0].movie, 0u) << "found again through its alias";
    EXPECT_TRUE(movies[0].poster);
    EXPECT_EQ(GetMovieDuration(movies[0].movie), 60);

    test_support::WriteBytes(movie, test_support::WithUnknownCodec(test_support::FileBytes(movie)));
    HeadlessScriptModal(HeadlessModal().Answer(1));
    Reopen(document);
    ShowFirstPage();
    movies = Movies();
    ASSERT_EQ(movies.size(), 1u);
    EXPECT_EQ(movies[0].movie, 0u);
    EXPECT_TRUE(movies[0].poster) << "the poster the document keeps";
    const std::vector<HeadlessModalOpening> log = HeadlessModalLog();
    ASSERT_FALSE(log.empty());
    const std::string& text = log.back().text;
    EXPECT_NE(text.find("clip.mov"), std::string::npos) << text;
    EXPECT_NE(text.find("which is not installed"), std::string::npos) << text;
}

}  // namespace
