// DesktopDropMovieTest.cpp - movies dragged from another X client (drop_source) with real pointer input, with
// and without a window manager: a movie file a file manager offers (a text/uri-list) becomes a movie element
// that shows its poster and plays through its controller; a movie offered as data (video/webm) is kept in the
// file the user names in the save dialog and placed the same way; a file named as a movie whose bytes are no
// movie, and data that are no movie, say why in an alert and leave the page as it was, no file written.
#include "tests/desktop/app/AppFixture.h"
#include "tests/desktop/app/OtherProgram.h"
#include "tests/desktop/GtkWidgets.h"

#include "drawing/core/ElementTable.h"
#include "drawing/core/LargeCoords.h"
#include "drawing/editor/ElementTables.h"
#include "document/notebook/DocumentState.h"
#include "drawing/elements/placed/MovieClass.h"
#include "framework/Alerts.h"
#include "framework/WindowState.h"
#include "shell/Shell.h"
#include "tests/support/movies/MovieFixtures.h"
#include "toolbox/movies/gstreamer/GStreamerMovieEngine.h"

#include <gst/gst.h>
#include <gtk/gtk.h>
#include <X11/keysym.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace desktop_test;

// The GStreamer elements the fixture is made with and the movie engine plays it with, that are not installed.
std::string MissingPlugins()
{
    if (!gst_init_check(nullptr, nullptr, nullptr))
        return "GStreamer itself";
    std::string missing;
    for (const char* name : {"videotestsrc", "vp8enc", "webmmux", "matroskademux", "vp8dec", "appsrc", "appsink"}) {
        GstElementFactory* factory = gst_element_factory_find(name);
        if (!factory)
            missing += std::string(missing.empty() ? "" : ", ") + name;
        else
            gst_object_unref(factory);
    }
    return missing;
}

std::vector<int16_t> MovieElements(ElementTableHandle table)
{
    std::vector<int16_t> movies;
    ForEachLinked(table, [&](int16_t i) {
        if (ElementAt(table, i)->type == kDrawingTypeMoov)
            movies.push_back(i);
    });
    return movies;
}

int16_t ElementCount(ElementTableHandle table)
{
    int16_t n = 0;
    ForEachLinked(table, [&](int16_t) { ++n; });
    return n;
}

class DesktopDropMovie : public DesktopApp, public ::testing::WithParamInterface<WindowManagement> {
protected:
    void SetUp() override
    {
        DesktopApp::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        UseWindowManagement(GetParam());
        if (IsSkipped())
            return;
        if (const std::string missing = MissingPlugins(); !missing.empty())
            GTEST_SKIP() << "GStreamer lacks what a WebM movie is made and played with: " << missing;
        SetMovieEngine(&kGStreamerMovieEngine);
        QuickTimeAvail = EnterMovies() == noErr;
        ASSERT_TRUE(QuickTimeAvail) << "the movie engine's module is beside the tests";
    }
    void TearDown() override
    {
        DesktopApp::TearDown();
        QuickTimeAvail = 0;
        SetMovieEngine(nullptr);
    }

    std::string Write(const std::string& name, const std::string& bytes)
    {
        const std::string path = folder_.Path(name);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        return path;
    }
    std::string MakeMovie(const std::string& name)
    {
        const std::string path = folder_.Path(name);
        std::string why;
        EXPECT_TRUE(test_support::MakeMovieFile(path, test_support::MovieSpec{}, &why)) << why;
        return path;
    }
    // The window's page on the screen (global): from the page's top-left to the scroll bars, without the strip
    // above it (whose pointer position changes as the pointer moves); local to the window in *local.
    XTestRect PageOnScreen(DocWindow window, Rect* local = nullptr)
    {
        Rect content{};
        GetWindowPortBounds(WindowRef(window), &content);
        WStateHandle state = GetWindowState(window);
        Point origin{};
        LargeToLocal(window, (**state).originV, (**state).originH, &origin);
        const Rect page = {origin.v, origin.h, int16_t(content.bottom - 16), int16_t(content.right - 16)};
        if (local)
            *local = page;
        const Point topLeft = Global(WindowRef(window), Point{page.top, page.left});
        return XTestRect{topLeft.h, topLeft.v, page.right - page.left, page.bottom - page.top};
    }
    // The page's pixels on the screen once it shows what its dump draws, the pointer away on the bare desktop
    // and no help tag left over it.
    std::vector<uint32_t> PagePixels(DocWindow window, const XTestRect& area)
    {
        XTestMove(1240, 30);
        XTestSync();
        EXPECT_TRUE(RunLoopUntil([] { return XTestPopupWindows().empty(); })) << "a help tag stays";
        EXPECT_EQ(WaitForScreenToMatch(WindowRef(window)), 0) << "the page as its dump draws it";
        return XTestScreenPixels(area);
    }
    // A blank place on the page, away from what the drops place: a click there brings the program to the
    // front and selects nothing.
    Point BlankPlace(DocWindow window)
    {
        Rect page{};
        PageOnScreen(window, &page);
        return Point{int16_t(page.bottom - 40), int16_t(page.left + 300)};
    }
    // drop_source offering offers, dragged onto the window's page: what it said.
    std::string DropOnPage(DocWindow window, const std::vector<std::pair<std::string, std::string>>& offers)
    {
        DropSource source(760, 520, offers);
        Rect content{};
        GetWindowPortBounds(WindowRef(window), &content);
        EXPECT_TRUE(source.DragTo(Global(WindowRef(window), Point{int16_t(content.top + 200), int16_t(content.left + 260)})))
            << "the drag began and the page took it: " << source.Said();
        EXPECT_TRUE(RunLoopUntil([&] { return source.Said().find("ended") != std::string::npos; }, 30))
            << "the other program's drag was finished: " << source.Said();
        return source.Said();
    }
    // The movie element just placed: it shows the poster (the colour bars: white at the left of the top part,
    // blue at its right) where the page showed nothing before; a click activates it, and the play button
    // of its controller plays it. The screen shows what the window's dump draws throughout.
    void ExpectShownAndPlayed(DocWindow window, const std::vector<uint32_t>& before, const XTestRect& area)
    {
        const ElementTableHandle table((**GetWindowState(window)).classData);
        const std::vector<int16_t> movies = MovieElements(table);
        ASSERT_EQ(movies.size(), 1u);
        const int16_t index = movies[0];
        const MovieHandle record(ElementAt(table, index)->data);
        ASSERT_TRUE(record && (**record).movie && (**record).poster);
        const Movie movie = (**record).movie;
        Rect box{};
        GetMovieBox(movie, &box);
        EXPECT_EQ(box.right - box.left, 160) << "the movie's own size";
        EXPECT_EQ(box.bottom - box.top, 120);
        LargeRectRec placed = ElementAt(table, index)->defRect;
        Rect shown{};
        LargeRectToRect(window, &placed, &shown);
        Rect page{};
        PageOnScreen(window, &page);
        const std::vector<uint32_t> after = PagePixels(window, area);
        ASSERT_EQ(after.size(), before.size());
        const auto at = [&](const std::vector<uint32_t>& pixels, int h, int v) {
            return pixels[size_t(v - page.top) * size_t(area.width) + size_t(h - page.left)];
        };
        const int v = shown.top + 20, white = shown.left + 8, blue = shown.right - 8;
        EXPECT_EQ(at(before, blue, v), at(before, white, v)) << "the page was blank there";
        const uint32_t left = at(after, white, v), right = at(after, blue, v);
        EXPECT_GT((left >> 8) & 0xFF, 150u) << std::hex << left << ": white";
        EXPECT_GT(right & 0xFF, 150u) << std::hex << right << ": blue";
        EXPECT_LT((right >> 8) & 0xFF, 60u) << std::hex << right;

        // A click on the page beside it, one on the movie (its controller shows), one on the play button.
        ClickAt(WindowRef(window), BlankPlace(window));
        ASSERT_TRUE(RunLoopUntil([&] { return !(ElementAt(table, index)->flags & kElemFlagSelected); }));
        ClickAt(WindowRef(window), Point{int16_t(shown.top + 60), int16_t((shown.left + shown.right) / 2)});
        ASSERT_TRUE(RunLoopUntil([&] { return GetMovieActive(movie) && MCGetVisible((**record).controller); }))
            << "a click activates it";
        Rect bar{};
        ASSERT_EQ(MCGetControllerBoundsRect((**record).controller, &bar), noErr);
        ClickAt(WindowRef(window), Point{int16_t(bar.bottom - kMovieControllerBarHeight / 2),
                                         int16_t(bar.left + kMovieControllerBarHeight / 2)});
        EXPECT_TRUE(RunLoopUntil([&] { return GetMovieTime(movie) > 10; }, 10)) << "the play button plays it";
        EXPECT_EQ(WaitForScreenToMatch(WindowRef(window)), 0) << "the movie and its bar as the dump draws them";
    }
};

// Each alert that shows is read (its reason, ^1) and answered with Return (again while it stays), while the
// watch lives.
struct AlertWatch {
    AlertWatch()
    {
        EveryTick([state = state](int tick) {
            if (!state->on)
                return true;
            const WindowRef modal = GetModalLoopWindow();
            if (!modal || !IsWindowVisible(modal)) {
                state->showing = false;
                return false;
            }
            if (WindowsNeedUpdate() || (state->showing && tick - state->answeredAt < 40))
                return false;
            if (!state->showing)
                state->reasons.emplace_back(reinterpret_cast<const char*>(ParamPtrs[0] + 1), ParamPtrs[0][0]);
            state->showing = true;
            XTestTap(XK_Return);
            XTestSync();
            state->answeredAt = tick;
            return false;
        });
    }
    ~AlertWatch() { state->on = false; }
    AlertWatch(const AlertWatch&) = delete;
    AlertWatch& operator=(const AlertWatch&) = delete;

    struct State {
        bool on = true, showing = false;
        int answeredAt = 0;
        std::vector<std::string> reasons;
    };
    std::shared_ptr<State> state = std::make_shared<State>();
};

TEST_P(DesktopDropMovie, AMovieFileFromAFileManagerShowsItsPosterAndPlays)
{
    const DocWindow window = NewDocumentOnAPage(40, 60, 620, 460);
    ASSERT_TRUE(window);
    const std::string movie = MakeMovie("clip.webm");
    const std::string uris = Write("uris.txt", FileUri(movie) + "\r\n");
    const XTestRect area = PageOnScreen(window);
    const std::vector<uint32_t> before = PagePixels(window, area);
    const ElementTableHandle table((**GetWindowState(window)).classData);
    const std::string said = DropOnPage(window, {{"text/uri-list", uris}});
    ASSERT_TRUE(RunLoopUntil([&] { return MovieElements(table).size() == 1; }, 30))
        << "no movie placed; the source said: " << said;
    const MovieHandle record(ElementAt(table, MovieElements(table)[0])->data);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>((**record).file.name + 1), (**record).file.name[0]), "clip.webm")
        << "kept by the file dropped";
    EXPECT_TRUE((**record).alias);
    ExpectShownAndPlayed(window, before, area);
}

// The save dialog asks where to keep the dropped movie; the name typed there, Save clicked: the file holds the
// bytes the other program gave.
TEST_P(DesktopDropMovie, AMovieOfferedAsDataIsKeptInTheFileNamedAndPlays)
{
    const DocWindow window = NewDocumentOnAPage(40, 60, 620, 460);
    ASSERT_TRUE(window);
    const std::string bytes = test_support::FileBytes(MakeMovie("offered.webm"));
    const std::string data = Write("offered-data", bytes);
    const std::string keep = folder_.Path("kept");
    std::filesystem::create_directories(keep);
    const XTestRect area = PageOnScreen(window);
    const std::vector<uint32_t> before = PagePixels(window, area);
    const ElementTableHandle table((**GetWindowState(window)).classData);

    struct Answer {
        bool on = true;
        int stage = 0, stageAt = 0, clickedAt = -1000;
    };
    const auto answer = std::make_shared<Answer>();
    EveryTick([answer, keep](int tick) {
        if (!answer->on)
            return true;
        GtkWidget* dialog = Shown(GTK_TYPE_FILE_CHOOSER_DIALOG);
        if (!dialog)
            return false;
        GtkWidget* entry = FindWidget(dialog, [](GtkWidget* w) { return GTK_IS_ENTRY(w) && gtk_widget_get_mapped(w); });
        if (!entry)
            return false;
        GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
        if (answer->stage == 0) {
            gtk_file_chooser_set_current_folder(chooser, keep.c_str());
            answer->stage = 1;
        } else if (answer->stage == 1) {
            gchar* folder = gtk_file_chooser_get_current_folder(chooser);
            const bool there = folder && keep == folder;
            g_free(folder);
            if (there) {
                ClickWidget(entry);
                Chord(XK_Control_L, XK_a);
                XTestType("dropped.webm");
                XTestSync();
                answer->stage = 2;
            }
        } else if (std::string(gtk_entry_get_text(GTK_ENTRY(entry))) == "dropped.webm" && tick - answer->clickedAt > 60) {
            // A press lost while the chooser completes the name typed: a person clicks again.
            ClickWidget(gtk_dialog_get_widget_for_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT));
            answer->clickedAt = tick;
        }
        return false;
    });
    const std::string said = DropOnPage(window, {{"video/webm", data}});
    // Placing waits for the program to be in front when the other program had the keys: a click on the page
    // brings it there, as a person's does.
    if (!RunLoopUntil([&] { return Shown(GTK_TYPE_FILE_CHOOSER_DIALOG) || !MovieElements(table).empty(); }, 5)) {
        ClickAt(WindowRef(window), BlankPlace(window));
    }
    const bool placed = RunLoopUntil([&] { return MovieElements(table).size() == 1 && !GetModalLoopWindow(); }, 60);
    answer->on = false;
    ASSERT_TRUE(placed) << "no movie placed (the save dialog at stage " << answer->stage << "); the source said: " << said;
    EXPECT_NE(said.find("sent video/webm"), std::string::npos) << said;
    const std::string kept = keep + "/dropped.webm";
    EXPECT_EQ(test_support::FileBytes(kept), bytes) << "the bytes the other program gave, as they came";
    const MovieHandle record(ElementAt(table, MovieElements(table)[0])->data);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>((**record).file.name + 1), (**record).file.name[0]),
              "dropped.webm");
    ExpectShownAndPlayed(window, before, area);
}

// A file named as a movie that holds none, and data offered as a movie that are none: the alert says why in
// one line; no element, the page as it was, and no file left anywhere.
TEST_P(DesktopDropMovie, WhatIsNoMovieSaysWhyAndLeavesThePageAsItWas)
{
    const std::string temporary = folder_.Path("tmp");
    std::filesystem::create_directories(temporary);
    const test_support::ScopedEnv tmpdir("TMPDIR", temporary);
    const DocWindow window = NewDocumentOnAPage(40, 60, 620, 460);
    ASSERT_TRUE(window);
    std::string notAMovie;
    for (int i = 0; i < 200; i++)
        notAMovie += "These are the minutes of the meeting, not a movie.\n";
    const std::string broken = Write("broken.webm", notAMovie);
    const std::string uris = Write("uris.txt", FileUri(broken) + "\r\n");
    const std::string data = Write("broken-data", notAMovie);
    const ElementTableHandle table((**GetWindowState(window)).classData);
    const auto filesBefore = std::distance(std::filesystem::directory_iterator(folder_.Path()), {});
    const struct {
        const char* what;
        std::vector<std::pair<std::string, std::string>> offers;
    } cases[] = {{"a file", {{"text/uri-list", uris}}}, {"data", {{"video/webm", data}}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const XTestRect area = PageOnScreen(window);
        const std::vector<uint32_t> before = PagePixels(window, area);
        const int16_t elements = ElementCount(table);
        SetDirty(0);
        AlertWatch alerts;
        const std::string said = DropOnPage(window, c.offers);
        const bool told = RunLoopUntil([&] { return !alerts.state->reasons.empty() && !GetModalLoopWindow(); }, 20);
        if (!told) {
            // The refusal of data may wait for the program to be in front, as a person's click brings it.
            ClickAt(WindowRef(window), BlankPlace(window));
        }
        ASSERT_TRUE(told || RunLoopUntil([&] { return !alerts.state->reasons.empty() && !GetModalLoopWindow(); }, 20))
            << "no alert; the source said: " << said;
        ASSERT_EQ(alerts.state->reasons.size(), 1u);
        const std::string& why = alerts.state->reasons[0];
        EXPECT_GT(why.size(), 10u) << why;
        EXPECT_EQ(why.find('\n'), std::string::npos) << "one line: " << why;
        EXPECT_EQ(ElementCount(table), elements) << "nothing placed";
        EXPECT_TRUE(PagePixels(window, area) == before) << "the page shows what it showed";
        EXPECT_FALSE(CheckIfDirty()) << "the document has nothing to save";
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.Path()), {}), filesBefore)
        << "no file written beside the dropped ones";
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temporary), {}), 0) << "no temporary file left";
}

INSTANTIATE_TEST_SUITE_P(Desktop, DesktopDropMovie, BothWindowManagements(), WindowManagementName);

}  // namespace
