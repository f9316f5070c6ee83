// GStreamerMovieEngineTest.cpp - real movie files (made by GStreamer at test time) through the movie toolbox
// and the GStreamer engine: their box, length, volume and poster, frames drawn at a time into a port and
// clipped, stepping and playing through the controller, the bytes written back unchanged, and files that
// cannot play refused with a reason, never a hang.
#include "toolbox/movies/gstreamer/GStreamerMovieEngine.h"

#include "tests/support/ScratchFiles.h"
#include "tests/support/movies/MovieFixtures.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/memory/Handles.h"
#include "toolbox/movies/Movies.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <gst/gst.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using test_support::MakeMovieFile;
using test_support::MovieKind;
using test_support::MovieSpec;

namespace {

FSSpec FileSpecOf(const std::string& path)
{
    Str255 name;
    name[0] = uint8_t(path.size());
    std::memcpy(name + 1, path.data(), path.size());
    FSSpec fileSpec{};
    FSMakeFSSpec(0, 0, name, &fileSpec);
    return fileSpec;
}

int Grey(const RGBColor& c) { return (c.red + c.green + c.blue) / 3 >> 8; }

// This process's threads that run (or last ran) a pipeline's streaming task, which names its thread after
// the element and pad it serves ("qtdemux0:sink"), as id and name.
std::vector<std::pair<std::string, std::string>> StreamingThreads()
{
    std::vector<std::pair<std::string, std::string>> threads;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(entry.path() / "comm");
        std::string name;
        if (std::getline(comm, name) && name.find(':') != std::string::npos)
            threads.emplace_back(entry.path().filename().string(), name);
    }
    return threads;
}

class GStreamerMovieEngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetMovieEngine(&kGStreamerMovieEngine);
        ASSERT_EQ(EnterMovies(), noErr);
        const Rect bounds = {0, 0, 200, 200};
        ASSERT_EQ(NewGWorld(&world, 32, &bounds, CTabHandle(), nullptr, 0), noErr);
        GetGWorld(&savedPort, &savedDevice);
        SetGWorld(world, nullptr);
    }
    void TearDown() override
    {
        for (MovieController mc : controllers)
            DisposeMovieController(mc);
        for (Movie m : made)
            DisposeMovie(m);
        SetGWorld(savedPort, savedDevice);
        DisposeGWorld(world);
        SetMovieEngine(nullptr);
    }
    std::string Make(const MovieSpec& spec, const std::string& name)
    {
        const std::string path = folder.Path(name);
        std::string why;
        EXPECT_TRUE(MakeMovieFile(path, spec, &why)) << why;
        return path;
    }
    // The movie of the file, or 0 with the error in *err and the reason in *why.
    Movie Open(const std::string& path, OSErr* err = nullptr, std::string* why = nullptr)
    {
        const Movie movie = test_support::MovieOfFile(path, err);
        if (why)
            *why = GetMoviesErrorText();
        if (movie)
            made.push_back(movie);
        return movie;
    }
    MovieController Controller(Movie movie, const Rect& at)
    {
        SetMovieGWorld(movie, world, nullptr);
        const MovieController mc = NewMovieController(movie, &at, mcWithBadge);
        controllers.push_back(mc);
        return mc;
    }
    int GreyAt(int h, int v)
    {
        RGBColor c;
        GetCPixel(int16_t(h), int16_t(v), &c);
        return Grey(c);
    }
    void Fill(int grey)
    {
        const uint16_t g = uint16_t(grey * 0x101);
        const RGBColor c = {g, g, g};
        RGBForeColor(&c);
        const Rect all = {0, 0, 200, 200};
        PaintRect(&all);
        ForeColor(blackColor);
    }

    test_support::ScratchFolder folder;
    GWorldPtr world = nullptr;
    CGrafPtr savedPort = nullptr;
    GDHandle savedDevice = nullptr;
    std::vector<Movie> made;
    std::vector<MovieController> controllers;
};

// Each container the base and good plug-ins read: the box, the length in ticks, full volume, and a poster
// that is the first frame (the colour bars: white at the left, blue at the right of the top part).
TEST_F(GStreamerMovieEngineTest, EachKindOfFileGivesItsBoxLengthVolumeAndPoster)
{
    struct Case {
        MovieKind kind;
        const char* name;
    };
    for (const Case& c : {Case{MovieKind::kWebM, "bars.webm"}, Case{MovieKind::kOgg, "bars.ogv"},
                          Case{MovieKind::kQuickTime, "bars.mov"}}) {
        SCOPED_TRACE(c.name);
        const Movie movie = Open(Make(MovieSpec{.kind = c.kind}, c.name));
        ASSERT_NE(movie, 0u) << GetMoviesErrorText();
        Rect box;
        GetMovieBox(movie, &box);
        EXPECT_EQ((std::array<int, 4>{box.top, box.left, box.bottom, box.right}), (std::array<int, 4>{0, 0, 120, 160}));
        EXPECT_EQ(GetMovieDuration(movie), 60) << "30 frames at 30 a second";
        EXPECT_EQ(GetMovieVolume(movie), 0x100);
        PicHandle poster = GetMoviePosterPict(movie);
        ASSERT_TRUE(poster);
        Fill(0);
        const Rect at = {0, 0, 120, 160};
        DrawPicture(poster, &at);
        KillPicture(poster);
        EXPECT_GT(GreyAt(5, 5), 200) << "the white bar";
        RGBColor right;
        GetCPixel(155, 5, &right);
        EXPECT_GT(right.blue >> 8, 150) << "the blue bar";
        EXPECT_LT(right.red >> 8, 60);
    }
}

// A movie of alternating black and white frames (videotestsrc's blink: frame 0 black): the frame drawn at
// each time is the one of that time, going forwards, far ahead and back again.
TEST_F(GStreamerMovieEngineTest, TheFrameDrawnIsTheOneOfTheMoviesTime)
{
    const Movie movie = Open(Make(MovieSpec{.pattern = "blink"}, "blink.webm"));
    ASSERT_NE(movie, 0u) << GetMoviesErrorText();
    const MovieController mc = Controller(movie, Rect{0, 0, 120, 160});
    struct Step {
        int32_t time;   // ticks: frame k shows from tick 2k (WebM keeps milliseconds: tick 2k + 1 is inside it)
        bool white;
    };
    for (const Step& s : {Step{1, false}, Step{3, true}, Step{5, false}, Step{7, true}, Step{41, false},
                          Step{59, true}, Step{60, true}, Step{3, true}, Step{1, false}}) {
        SCOPED_TRACE(s.time);
        MCDoAction(mc, mcActionGoToTime, reinterpret_cast<void*>(intptr_t(s.time)));
        EXPECT_EQ(GetMovieTime(movie), s.time);
        if (s.white)
            EXPECT_GT(GreyAt(80, 60), 200);
        else
            EXPECT_LT(GreyAt(80, 60), 55);
    }
}

// The step buttons go a frame at a time, by the frames' own times, and stop at the ends.
TEST_F(GStreamerMovieEngineTest, StepsGoAFrameAtATimeAndStopAtTheEnds)
{
    const Movie movie = Open(Make(MovieSpec{.kind = MovieKind::kOgg, .frames = 4, .pattern = "blink"}, "four.ogv"));
    ASSERT_NE(movie, 0u) << GetMoviesErrorText();
    const MovieController mc = Controller(movie, Rect{0, 0, 120, 160});
    const Point back = {128, 136}, forwards = {128, 152};   // the bar's two rightmost squares
    std::vector<int32_t> times;
    for (int i = 0; i < 4; ++i) {
        MCClick(mc, 0, forwards, 0, 0);
        times.push_back(GetMovieTime(movie));
    }
    EXPECT_EQ(times, (std::vector<int32_t>{2, 4, 6, 6})) << "the last frame starts at tick 6";
    EXPECT_GT(GreyAt(80, 60), 200) << "frame 3 is white";
    times.clear();
    for (int i = 0; i < 4; ++i) {
        MCClick(mc, 0, back, 0, 0);
        times.push_back(GetMovieTime(movie));
    }
    EXPECT_EQ(times, (std::vector<int32_t>{4, 2, 0, 0}));
    EXPECT_LT(GreyAt(80, 60), 55) << "frame 0 is black";
}

// Playing by the clock shows each frame in the port, inside the clip the controller was given only.
TEST_F(GStreamerMovieEngineTest, PlayingShowsTheFramesInsideTheMoviesClip)
{
    const Movie movie = Open(Make(MovieSpec{.pattern = "blink"}, "clip.webm"));
    ASSERT_NE(movie, 0u) << GetMoviesErrorText();
    const MovieController mc = Controller(movie, Rect{0, 0, 120, 160});
    Fill(128);
    RgnHandle left = NewRgn();
    const Rect half = {0, 0, 200, 80};
    RectRgn(left, &half);
    MCSetClip(mc, nullptr, left);
    DisposeRgn(left);
    MCDoAction(mc, mcActionPlay, reinterpret_cast<void*>(intptr_t(0x10000)));
    // Frame k (white when k is odd) shows from tick 2k (from 2k + 1 at least: WebM keeps milliseconds); the
    // clock's fractions decide the ticks exactly.
    for (double seconds : {0.5, 0.05, 0.05, 0.1}) {
        HeadlessAdvanceClock(seconds);
        MCIdle(mc);
        const int32_t time = GetMovieTime(movie);
        SCOPED_TRACE(time);
        if (time % 2 == 0)
            continue;   // a tick on a frame's edge
        if ((time / 2) % 2)
            EXPECT_GT(GreyAt(40, 60), 200);
        else
            EXPECT_LT(GreyAt(40, 60), 55);
        EXPECT_EQ(GreyAt(120, 60), 128) << "outside the movie's clip nothing is drawn";
    }
    HeadlessAdvanceClock(2);
    MCIdle(mc);
    EXPECT_TRUE(IsMovieDone(movie));
    EXPECT_EQ(GetMovieRate(movie), 0) << "stopped at its end";
}

// A movie with sound plays, changes volume and stops; a machine without a sound output plays it silently.
TEST_F(GStreamerMovieEngineTest, AMovieWithSoundPlaysAndStops)
{
    const Movie movie = Open(Make(MovieSpec{.sound = true}, "sound.webm"));
    ASSERT_NE(movie, 0u) << GetMoviesErrorText();
    const MovieController mc = Controller(movie, Rect{0, 0, 120, 160});
    MCDoAction(mc, mcActionPlay, reinterpret_cast<void*>(intptr_t(0x10000)));
    SetMovieVolume(movie, 0x80);
    HeadlessAdvanceClock(0.25);
    MCIdle(mc);
    EXPECT_NEAR(GetMovieTime(movie), 15, 1);
    MCDoAction(mc, mcActionPlay, nullptr);
    EXPECT_EQ(GetMovieRate(movie), 0);
    EXPECT_EQ(GetMovieVolume(movie), 0x80);
}

// The threads a movie streamed on, its sound's among them, end as the movie is disposed: none of them waits on
// in the process for a later movie's work.
TEST_F(GStreamerMovieEngineTest, NoThreadAMovieStreamedOnOutlivesIt)
{
    const std::string path = Make(MovieSpec{.sound = true}, "threads.webm");
    // The threads the file was made on are left out where they still serve the same task (the test's own
    // pipeline made it); one the movie's tasks took over bears the name of the movie's task.
    const auto before = StreamingThreads();
    const Movie movie = test_support::MovieOfFile(path);
    ASSERT_NE(movie, 0u) << GetMoviesErrorText();
    SetMovieGWorld(movie, world, nullptr);
    const Rect at = {0, 0, 120, 160};
    const MovieController mc = NewMovieController(movie, &at, 0);
    MCDoAction(mc, mcActionGoToTime, reinterpret_cast<void*>(intptr_t(30)));
    MCDoAction(mc, mcActionPlay, reinterpret_cast<void*>(intptr_t(0x10000)));
    HeadlessAdvanceClock(0.25);
    MCIdle(mc);
    std::vector<std::string> streaming;
    for (const auto& thread : StreamingThreads())
        if (std::find(before.begin(), before.end(), thread) == before.end())
            streaming.push_back(thread.first);
    ASSERT_FALSE(streaming.empty());
    DisposeMovieController(mc);
    DisposeMovie(movie);
    // A joined thread leaves the process's thread list a moment after its join returns; one handed back to a
    // shared pool stays there, idle, for half a second and more.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
    for (const std::string& id : streaming) {
        const std::filesystem::path task = "/proc/self/task/" + id;
        while (std::filesystem::exists(task) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        EXPECT_FALSE(std::filesystem::exists(task)) << "thread " << id;
    }
}

// A signal of a movie's decoder that comes after the movie has closed (a streaming thread its pipeline's
// going to NULL did not stop) finds nothing of the movie to touch: the handlers read a record of their own,
// and the pipeline a stray pad would be linked into is gone, so the pad stays unlinked.
TEST_F(GStreamerMovieEngineTest, ADecodersSignalAfterItsMovieClosedTouchesNothingOfIt)
{
    const std::string path = Make(MovieSpec{.sound = true}, "late-signal.webm");
    ASSERT_NE(Open(path), 0u) << GetMoviesErrorText();   // GStreamer is running from here
    struct Caught {
        std::mutex lock;
        GstElement* decoder = nullptr;
    } caught;
    const guint padAdded = g_signal_lookup("pad-added", GST_TYPE_ELEMENT);
    const gulong hook = g_signal_add_emission_hook(
        padAdded, 0,
        [](GSignalInvocationHint*, guint, const GValue* values, gpointer data) -> gboolean {
            auto* c = static_cast<Caught*>(data);
            GObject* instance = G_OBJECT(g_value_get_object(&values[0]));
            std::lock_guard<std::mutex> hold(c->lock);
            if (!c->decoder && std::strcmp(G_OBJECT_TYPE_NAME(instance), "GstDecodeBin") == 0)
                c->decoder = GST_ELEMENT(gst_object_ref(instance));
            return TRUE;
        },
        &caught, nullptr);
    const Movie movie = test_support::MovieOfFile(path);
    g_signal_remove_emission_hook(padAdded, hook);
    ASSERT_NE(movie, 0u) << GetMoviesErrorText();
    DisposeMovie(movie);
    ASSERT_NE(caught.decoder, nullptr);
    GstPad* pad = GST_PAD(gst_object_ref_sink(gst_pad_new("late", GST_PAD_SRC)));
    g_signal_emit_by_name(caught.decoder, "pad-added", pad);
    g_signal_emit_by_name(caught.decoder, "no-more-pads");
    EXPECT_FALSE(gst_pad_is_linked(pad));
    gst_object_unref(pad);
    gst_object_unref(caught.decoder);   // its handlers' records go with it
}

// Flattening gives the file's bytes back as they were read: the clipboard and a new movie file carry them.
TEST_F(GStreamerMovieEngineTest, FlatteningWritesTheFilesBytesUnchanged)
{
    const std::string path = Make(MovieSpec{.kind = MovieKind::kOgg}, "keep.ogv");
    const Movie movie = Open(path);
    ASSERT_NE(movie, 0u) << GetMoviesErrorText();
    Handle h = NewHandle(0);
    ASSERT_EQ(PutMovieIntoHandle(movie, h), noErr);
    const std::string bytes = test_support::FileBytes(path);
    ASSERT_EQ(size_t(GetHandleSize(h)), bytes.size());
    EXPECT_EQ(std::memcmp(*h, bytes.data(), bytes.size()), 0);
    DisposeHandle(h);
    const FSSpec copy = FileSpecOf(folder.Path("copy.mov"));
    FlattenMovie(movie, 0, &copy, FOUR_CHAR_CODE("DAZO"), 0, createMovieFileDeleteCurFile, nullptr, nullptr);
    ASSERT_EQ(GetMoviesError(), noErr);
    EXPECT_EQ(test_support::FileBytes(folder.Path("copy.mov")), bytes);
}

// Files that cannot play answer couldNotResolveDataRef with a reason in one line.
TEST_F(GStreamerMovieEngineTest, FilesThatCannotPlayAreRefusedWithAReason)
{
    const std::string mov = test_support::FileBytes(Make(MovieSpec{.kind = MovieKind::kQuickTime}, "good.mov"));
    const std::string webm = test_support::FileBytes(Make(MovieSpec{}, "good.webm"));
    struct Case {
        std::string bytes;
        const char* reason;   // a part of the reason
        const char* why;
    };
    const Case cases[] = {
        {test_support::WithUnknownCodec(mov), "which is not installed", "a codec with no decoder"},
        {webm.substr(0, 200), "damaged or cut short", "the header alone"},
        {std::string(300, 'x'), "not a movie", "text"},
        {std::string(), "empty", "an empty file"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const std::string path = folder.Path("bad" + std::to_string(n++) + ".mov");
        test_support::WriteBytes(path, c.bytes);
        OSErr err = noErr;
        std::string why;
        EXPECT_EQ(Open(path, &err, &why), 0u);
        EXPECT_EQ(err, couldNotResolveDataRef);
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
        EXPECT_EQ(why.find('\n'), std::string::npos) << "one line: " << why;
    }
    // A file cut short plays what it holds: later times show its last frame decoded.
    const std::string cut = folder.Path("cut.webm");
    test_support::WriteBytes(cut, webm.substr(0, webm.size() / 3));
    const Movie movie = Open(cut);
    ASSERT_NE(movie, 0u) << GetMoviesErrorText();
    const MovieController mc = Controller(movie, Rect{0, 0, 120, 160});
    Fill(0);
    MCDoAction(mc, mcActionGoToTime, reinterpret_cast<void*>(intptr_t(55)));
    EXPECT_GT(GreyAt(5, 5), 200) << "a frame of the bars";
}

// Movie files are told by their first bytes: each container the fixtures make, not pictures or text.
TEST_F(GStreamerMovieEngineTest, MovieFilesAreToldByTheirFirstBytes)
{
    for (MovieKind kind : {MovieKind::kWebM, MovieKind::kOgg, MovieKind::kQuickTime}) {
        const std::string bytes = test_support::FileBytes(Make(MovieSpec{.kind = kind, .frames = 2}, "kind"));
        EXPECT_TRUE(IsMovieFileData(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size())) << int(kind);
    }
    const std::string avi("RIFF\x24\0\0\0AVI LIST", 16);
    EXPECT_TRUE(IsMovieFileData(reinterpret_cast<const uint8_t*>(avi.data()), avi.size())) << "AVI";
    struct Case {
        std::string bytes;
        const char* why;
    };
    const Case others[] = {
        {"\x89PNG\r\n\x1a\n\0\0\0\rIHDR", "a PNG picture"},
        {"%PDF-1.4\n%", "a PDF document"},
        {std::string("\0\0\0\x04moov", 8), "an atom too short to hold its own header"},
        {"mdat mdat is a word", "text that names an atom"},
        {std::string("\x1A\x45\xDF", 3), "cut short"},
        {"A\tB\n1\t2\n", "cells"},
        {std::string("RIFF\0\0\0\0WAVEfmt ", 16), "a RIFF file of another form"},
    };
    for (const Case& c : others)
        EXPECT_FALSE(IsMovieFileData(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size())) << c.why;
}

}  // namespace
