// MoviesTest.cpp - movies and controllers over the scripted engine and with no engine: files, handles and
// the clipboard, the controller bar and its bounds, playing by the virtual clock, looping, the action
// filter, and scripts that hold no movie.
#include "toolbox/movies/Movies.h"
#include "toolbox/movies/MovieEngine.h"
#include "toolbox/movies/ScriptedMovieEngine.h"

#include "tests/support/ScratchFiles.h"
#include "tests/support/movies/MovieFixtures.h"
#include "toolbox/display/DisplayInput.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/events/CarbonEvents.h"
#include "toolbox/memory/Handles.h"
#include "toolbox/scrap/Scrap.h"

#include <sys/stat.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <string>

namespace {

// Lets whole rectangles be compared in one EXPECT_EQ and printed when they differ. The order is
// top, left, bottom, right, so a box 160 wide and 120 high at the origin reads {0, 0, 120, 160}.
std::array<int, 4> R(const Rect& r) { return {r.top, r.left, r.bottom, r.right}; }

// Each test runs on the scripted engine with an empty log. Movies opened through FromFile or added
// to made belong to the fixture, so a test must not dispose of them itself; controllers and worlds
// are the test's own to dispose of.
class MoviesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The engine has to be in place before EnterMovies, which answers
        // movieToolboxUninitialized when there is none.
        SetMovieEngine(&kScriptedMovieEngine);
        ASSERT_EQ(EnterMovies(), noErr);
        // Tests read the log from its front or count its lines, so entries left by an earlier test
        // would upset them.
        ClearScriptedMovieLog();
        HeadlessResetInput();
    }
    void TearDown() override
    {
        // Movies go while the engine that opened them is still installed; only then is it taken
        // away.
        for (Movie m : made)
            DisposeMovie(m);
        SetMovieEngine(nullptr);
        HeadlessResetInput();
    }
    FSSpec FileSpecOf(const std::string& path)
    {
        Str255 name;
        // A Str255 holds its length in the first byte and the characters after it, so no
        // terminating zero is copied.
        name[0] = uint8_t(path.size());
        std::memcpy(name + 1, path.data(), path.size());
        FSSpec fileSpec{};
        FSMakeFSSpec(0, 0, name, &fileSpec);
        return fileSpec;
    }
    // The movie a file holding text opens as, or 0 with the error in *err.
    Movie FromFile(const std::string& text, OSErr* err = nullptr)
    {
        // The counter gives each script a file of its own, so a test that opens several never
        // overwrites the file of a movie still open.
        const std::string path = folder.Path("m" + std::to_string(files++) + ".mov");
        // The temporary stream is closed at the end of this statement, so the text is in the file
        // before the next line opens it.
        std::ofstream(path, std::ios::binary) << text;
        const Movie movie = test_support::MovieOfFile(path, err);
        // A refused script yields 0, which is kept out of the list that TearDown disposes of.
        if (movie)
            made.push_back(movie);
        return movie;
    }
    // The movie most tests share: 160 wide, 120 high, volume 200, 60 ticks long, with two frames
    // of grey 0 and 128. The clock tests count 60 ticks to a second, so it plays for one second.
    Movie Sample() { return FromFile(ScriptedMovieScript(160, 120, 200, 60, {0, 128})); }

    test_support::ScratchFolder folder;
    int files = 0;
    std::vector<Movie> made;
};

TEST_F(MoviesTest, AFileGivesItsBoxVolumeLengthAndPoster)
{
    const Movie movie = Sample();
    ASSERT_NE(movie, 0u);
    Rect box;
    GetMovieBox(movie, &box);
    EXPECT_EQ(R(box), (std::array<int, 4>{0, 0, 120, 160}));
    EXPECT_EQ(GetMovieVolume(movie), 200);
    EXPECT_EQ(GetMovieDuration(movie), 60);
    PicHandle poster = GetMoviePosterPict(movie);
    ASSERT_TRUE(poster);
    // The picture's frame as its bytes hold it: big-endian, after the 2-byte size.
    const auto* bytes = reinterpret_cast<const uint8_t*>(*poster);
    // The frame follows the size as top, left, bottom, right at two bytes each, so bottom is at
    // bytes 6 and 7 and right at 8 and 9.
    EXPECT_EQ(bytes[6] << 8 | bytes[7], 120);
    EXPECT_EQ(bytes[8] << 8 | bytes[9], 160);
    KillPicture(poster);
    EXPECT_EQ(ScriptedMovieLog().front(), "open 160x120");
}

TEST_F(MoviesTest, ScriptsThatHoldNoMovieAreRefused)
{
    struct Case {
        std::string text;
        const char* why;
    };
    // Where a limit is tested the value is one step past it if possible: a side of 2001 against
    // the 2000 accepted at the end of this test, a grey of 256 against a byte's 255.
    const Case cases[] = {
        {"", "empty"},
        {"scripted-movie\n", "no box"},
        {"scripted-movie\nbox 0 10\n", "a side of 0"},
        {"scripted-movie\nbox 10 2001\n", "a side past the limit"},
        {"scripted-movie\nbox 10 10\nvolume 300\n", "a volume past full"},
        {"scripted-movie\nbox 10 10\nduration -1\n", "a negative length"},
        {"scripted-movie\nbox 10 10\nframe 256\n", "a grey past white"},
        {"scripted-movie\nbox 10 10 10\n", "a word too many"},
        {"scripted-movie\nbox 10 10\nsound 3\n", "an unknown keyword"},
        {"another-movie\nbox 10 10\n", "another kind of file"},
        {std::string("scripted-movie\nbox 10 10\n") + std::string(5000, '\n'), "longer than a script"},
    };
    for (const Case& c : cases) {
        // Starts as noErr so that a refusal which forgets to report its error fails the check
        // below.
        OSErr err = noErr;
        EXPECT_EQ(FromFile(c.text, &err), 0u) << c.why;
        EXPECT_EQ(err, couldNotResolveDataRef) << c.why;
    }
    std::string frames = "scripted-movie\nbox 10 10\n";
    for (int i = 0; i < 65; ++i)
        frames += "frame 1\n";
    EXPECT_EQ(FromFile(frames), 0u) << "65 frames";
    // Accepting this script shows that blank lines are allowed, so the case above with 5,000 line
    // ends is refused for its length and not for its empty lines.
    EXPECT_NE(FromFile("scripted-movie\nbox 2000 1\n\n"), 0u) << "the largest side, blank lines";
}

TEST_F(MoviesTest, FlatteningWritesAMovieFileAndTheClipboardCarriesTheMovie)
{
    const Movie movie = Sample();
    const FSSpec fileSpec = FileSpecOf(folder.Path("copy.mov"));
    // The delete flag does no harm when there is nothing to delete: the file does not exist yet.
    // The outcome is read from GetMoviesError after each call.
    FlattenMovie(movie, 0, &fileSpec, FOUR_CHAR_CODE("DAZO"), 0, createMovieFileDeleteCurFile, nullptr, nullptr);
    ASSERT_EQ(GetMoviesError(), noErr);
    FlattenMovie(movie, 0, &fileSpec, FOUR_CHAR_CODE("DAZO"), 0, 0, nullptr, nullptr);
    EXPECT_EQ(GetMoviesError(), dupFNErr) << "an existing file is kept without the flag";
    FlattenMovie(movie, 0, &fileSpec, FOUR_CHAR_CODE("DAZO"), 0, createMovieFileDeleteCurFile, nullptr, nullptr);
    EXPECT_EQ(GetMoviesError(), noErr) << "and replaced with it";
    int16_t ref = 0;
    ASSERT_EQ(OpenMovieFile(&fileSpec, &ref, fsRdPerm), noErr);
    Movie again = 0;
    ASSERT_EQ(NewMovieFromFile(&again, ref, nullptr, nullptr, 0, nullptr), noErr);
    // The volume and length are read after the file is closed, so a movie must not need its file
    // reference once it is made.
    CloseMovieFile(ref);
    made.push_back(again);
    EXPECT_EQ(GetMovieVolume(again), 200);
    EXPECT_EQ(GetMovieDuration(again), 60);

    FInfo info{};
    ASSERT_EQ(FSpGetFInfo(&fileSpec, &info), noErr);
    EXPECT_EQ(info.fdType, FOUR_CHAR_CODE("MooV"));

    // What is no regular file is never replaced, and says so: a FIFO stays a FIFO.
    const std::string fifo = folder.Path("pipe.mov");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const FSSpec fifoSpec = FileSpecOf(fifo);
    // The replace flag is given on purpose, as it must not extend to a FIFO. Opening a FIFO for
    // writing normally waits for a reader, so a writer that skipped the file type check could hang
    // here.
    FlattenMovie(movie, 0, &fifoSpec, FOUR_CHAR_CODE("DAZO"), 0, createMovieFileDeleteCurFile, nullptr, nullptr);
    EXPECT_NE(GetMoviesError(), noErr);
    EXPECT_NE(GetMoviesErrorText().find("is not a regular file"), std::string::npos) << GetMoviesErrorText();
    struct stat seen {};
    // lstat looks at the path itself without following a link, so a link put in the FIFO's place
    // would not pass.
    ASSERT_EQ(lstat(fifo.c_str(), &seen), 0);
    EXPECT_TRUE(S_ISFIFO(seen.st_mode));

    ASSERT_EQ(PutMovieOnScrap(movie, 0), noErr);
    const Movie pasted = NewMovieFromScrap(0);
    ASSERT_NE(pasted, 0u);
    made.push_back(pasted);
    Rect box;
    GetMovieBox(pasted, &box);
    EXPECT_EQ(R(box), (std::array<int, 4>{0, 0, 120, 160}));
    ClearCurrentScrap();
    EXPECT_EQ(NewMovieFromScrap(0), 0u) << "an empty clipboard holds no movie";
}

TEST_F(MoviesTest, TheControllerBarLiesUnderTheMovieWhileAttached)
{
    const Movie movie = Sample();
    const Rect at = {10, 20, 130, 180};
    const MovieController mc = NewMovieController(movie, &at, mcWithBadge);
    ASSERT_NE(mc, 0u);
    Rect bounds;
    MCGetControllerBoundsRect(mc, &bounds);
    // While attached, the bounds cover the movie and the bar together: the bar starts at the
    // movie's bottom, 130, and adds its own height.
    EXPECT_EQ(R(bounds), (std::array<int, 4>{10, 20, 130 + kMovieControllerBarHeight, 180}));
    // A Point is given as vertical, then horizontal: 135 is just below the movie's bottom edge at
    // 130, inside the bar.
    EXPECT_TRUE(MCPtInController(mc, Point{135, 30}));
    EXPECT_FALSE(MCPtInController(mc, Point{100, 30})) << "the movie itself is no part of the bar";

    const Rect bigger = {0, 0, 216, 300};
    MCSetControllerBoundsRect(mc, &bigger);
    Rect box;
    GetMovieBox(movie, &box);
    // The bar keeps its height of 16, so 216 - 16 = 200 is left for the movie.
    EXPECT_EQ(R(box), (std::array<int, 4>{0, 0, 200, 300})) << "the movie takes what the bar leaves";

    // Detached, the bar stays where it was while the movie box changes.
    MCSetControllerAttached(mc, false);
    const Rect moved = {50, 50, 80, 90};
    SetMovieBox(movie, &moved);
    MCGetControllerBoundsRect(mc, &bounds);
    // Detached, the bounds are those of the bar alone: the strip from 200 to 216 that it held
    // under the earlier box.
    EXPECT_EQ(R(bounds), (std::array<int, 4>{200, 0, 216, 300}));
    MCSetControllerAttached(mc, true);
    MCGetControllerBoundsRect(mc, &bounds);
    EXPECT_EQ(R(bounds), (std::array<int, 4>{50, 50, 80 + kMovieControllerBarHeight, 90}));

    MCSetVisible(mc, false);
    // The point lies within the bar's rectangle, which runs from 80 down and from 50 to 90 across,
    // so only its being hidden can make the answer false.
    EXPECT_FALSE(MCPtInController(mc, Point{85, 60})) << "a hidden bar takes no clicks";
    DisposeMovieController(mc);
    EXPECT_EQ(MCGetVisible(mc), 0) << "a disposed controller answers nothing";
}

// A bar four squares wide or more: the step buttons (its two rightmost squares) go a step back or forwards
// (six ticks, for an engine that does not know its frames), the slider between goes to the time clicked;
// each stops the movie.
TEST_F(MoviesTest, TheSliderGoesToTheTimeClickedAndTheStepButtonsStep)
{
    const Movie movie = Sample();
    const Rect at = {0, 0, 120, 160};   // the bar: play 0-16, slider 20-124, back 128-144, forwards 144-160
    const MovieController mc = NewMovieController(movie, &at, 0);
    // The movie is set running so that the first click has a rate to stop.
    StartMovie(movie);
    struct Click {
        int16_t h;
        int32_t time;
        const char* why;
    };
    // The order matters, as each step starts from the time the click before it left. The slider is
    // 104 wide, so a click at 72 gives (72 - 20) / 104 * 60 = 30; the steps then go to 36, 30 and
    // 24. Clicks at 126 and 17 fall just outside the track and are held to 60 and 0.
    for (const Click& c : {Click{72, 30, "the slider's middle"}, Click{150, 36, "a step forwards"},
                           Click{136, 30, "a step back"}, Click{136, 24, "another"}, Click{126, 60, "past the track's end"},
                           Click{152, 60, "no step past the end"}, Click{17, 0, "before the track's start"},
                           Click{140, 0, "no step before the start"}}) {
        MCClick(mc, 0, Point{128, c.h}, 0, 0);
        EXPECT_EQ(GetMovieTime(movie), c.time) << c.why;
        EXPECT_EQ(GetMovieRate(movie), 0) << c.why;
    }
    // Four squares of 16 need 64, and this bar is 60 wide. Were there a forwards button it would
    // span 44 to 60, and the click at 50 would move the time from 0 to 6.
    const Rect narrow = {0, 0, 120, 60};
    SetMovieBox(movie, &narrow);
    MCClick(mc, 0, Point{128, 50}, 0, 0);
    EXPECT_EQ(GetMovieTime(movie), 0) << "a bar under four squares has the play button alone";
    DisposeMovieController(mc);
}

// While the event loop runs, a playing movie with a controller and a port gets time on its own: its frames
// are drawn as the clock goes, and once it has stopped at its end nothing more is drawn.
TEST_F(MoviesTest, APlayingMovieGetsTimeFromTheEventLoopUntilItStops)
{
    const Movie movie = Sample();
    GWorldPtr world = nullptr;
    // 136 high: 120 for the movie and 16 for the bar beneath it.
    const Rect at = {0, 0, 136, 160};
    ASSERT_EQ(NewGWorld(&world, 32, &at, CTabHandle(), nullptr, 0), noErr);
    SetMovieGWorld(movie, world, nullptr);
    const Rect box = {0, 0, 120, 160};
    const MovieController mc = NewMovieController(movie, &box, 0);
    // The rate is a 16.16 fixed-point number, 0x10000 being normal speed, and travels as a value
    // inside the pointer argument.
    MCDoAction(mc, mcActionPlay, reinterpret_cast<void*>(intptr_t(0x10000)));
    // Cleared after the play action, so the count below holds only what is drawn while the event
    // loop runs.
    ClearScriptedMovieLog();
    RunCurrentEventLoop(0.5);
    EXPECT_NEAR(GetMovieTime(movie), 30, 2);
    // Reads the log afresh at each call; rfind with position 0 matches only lines that begin with
    // "draw".
    const auto draws = [] {
        return std::count_if(ScriptedMovieLog().begin(), ScriptedMovieLog().end(),
                             [](const std::string& line) { return line.rfind("draw", 0) == 0; });
    };
    EXPECT_GE(draws(), 10) << "about 30 a second";
    // 1.5 seconds have now run against a movie of one second, so it must have stopped at 60 by
    // itself.
    RunCurrentEventLoop(1.0);
    EXPECT_EQ(GetMovieRate(movie), 0);
    EXPECT_EQ(GetMovieTime(movie), 60);
    const auto atEnd = draws();
    RunCurrentEventLoop(0.5);
    EXPECT_EQ(draws(), atEnd) << "a stopped movie is left alone";
    DisposeMovieController(mc);
    DisposeGWorld(world);
}

// The play button is the bar's leftmost square; a click on it plays, a second pauses, and the movie runs
// by the ticks the clock advances while its controller has time.
TEST_F(MoviesTest, ThePlayButtonPlaysAndTheClockMovesTheMovieToItsEnd)
{
    const Movie movie = Sample();
    const Rect at = {0, 0, 120, 160};
    const MovieController mc = NewMovieController(movie, &at, 0);
    const Point play = {128, 8};
    MCClick(mc, 0, play, 0, 0);
    EXPECT_EQ(GetMovieRate(movie), 0x10000);
    HeadlessAdvanceClock(0.5);
    // One call has to catch up with all the time since the last: half a second is 30 ticks.
    MCIdle(mc);
    EXPECT_NEAR(GetMovieTime(movie), 30, 1);
    MCClick(mc, 0, play, 0, 0);
    EXPECT_EQ(GetMovieRate(movie), 0);
    HeadlessAdvanceClock(0.5);
    MCIdle(mc);
    EXPECT_NEAR(GetMovieTime(movie), 30, 1) << "paused";
    MCClick(mc, 0, play, 0, 0);
    // Two seconds are 120 ticks; from 30 that would reach 150, so the time must be held at the
    // end, 60.
    HeadlessAdvanceClock(2);
    MCIdle(mc);
    EXPECT_EQ(GetMovieTime(movie), 60);
    EXPECT_TRUE(IsMovieDone(movie));
    EXPECT_EQ(GetMovieRate(movie), 0) << "a movie stops at its end";
    MCClick(mc, 0, Point{128, 40}, 0, 0);
    EXPECT_EQ(GetMovieRate(movie), 0) << "the bar past the button";
    // The last "rate 0" comes from the movie reaching its end, not from a click. An exact match
    // also shows that the click on the slider sent the engine no further rate.
    const std::vector<std::string> rates = {"rate 65536", "rate 0", "rate 65536", "rate 0"};
    std::vector<std::string> seen;
    for (const std::string& line : ScriptedMovieLog())
        if (line.rfind("rate", 0) == 0)
            seen.push_back(line);
    EXPECT_EQ(seen, rates);
    DisposeMovieController(mc);
}

TEST_F(MoviesTest, LoopingWrapsAndBackAndForthTurnsAtTheEnds)
{
    const Movie movie = Sample();
    const Rect at = {0, 0, 120, 160};
    const MovieController mc = NewMovieController(movie, &at, 0);
    // Set actions take their flag as a value in the pointer argument, while the Get actions
    // further down take the address of a Boolean to fill.
    MCDoAction(mc, mcActionSetLooping, reinterpret_cast<void*>(intptr_t(1)));
    StartMovie(movie);
    HeadlessAdvanceClock(1.25);   // 75 ticks: once through and 15 more
    MCIdle(mc);
    EXPECT_NEAR(GetMovieTime(movie), 15, 1);
    EXPECT_EQ(GetMovieRate(movie), 0x10000);

    MCDoAction(mc, mcActionSetLoopIsPalindrome, reinterpret_cast<void*>(intptr_t(1)));
    HeadlessAdvanceClock(1.0);    // 15 + 60: turns at 60 and comes back to 45
    MCIdle(mc);
    EXPECT_NEAR(GetMovieTime(movie), 45, 3);
    // After the turn the movie runs backwards, which shows as a negative rate of the same size.
    EXPECT_EQ(GetMovieRate(movie), -0x10000);
    Boolean looping = false, palindrome = false;
    MCDoAction(mc, mcActionGetLooping, &looping);
    MCDoAction(mc, mcActionGetLoopIsPalindrome, &palindrome);
    EXPECT_TRUE(looping && palindrome);
    DisposeMovieController(mc);
}

// The filter sees every action first; answering true keeps the controller from doing it.
TEST_F(MoviesTest, TheActionFilterSeesThePlayButtonAndCanKeepItFromPlaying)
{
    // The filter is a lambda without captures, so what it shares with the test must be static. The
    // list is cleared at the start because a static outlives one run of the test.
    static std::vector<int16_t> seen;
    static bool handle = false;
    seen.clear();
    const Movie movie = Sample();
    const Rect at = {0, 0, 120, 160};
    const MovieController mc = NewMovieController(movie, &at, 0);
    MCSetActionFilter(mc, [](MovieController, int16_t action, void*) -> Boolean {
        seen.push_back(action);
        return handle;
    });
    handle = true;
    MCClick(mc, 0, Point{128, 8}, 0, 0);
    EXPECT_EQ(GetMovieRate(movie), 0);
    handle = false;
    MCClick(mc, 0, Point{128, 8}, 0, 0);
    EXPECT_EQ(GetMovieRate(movie), 0x10000);
    // The filter is told of the play action both times, whether or not it then lets the controller
    // act on it.
    EXPECT_EQ(seen, (std::vector<int16_t>{mcActionPlay, mcActionPlay}));
    DisposeMovieController(mc);
}

// A plain TEST, because the fixture's SetUp would install the scripted engine.
TEST(MoviesWithoutEngine, NothingOpensAndNothingPlays)
{
    SetMovieEngine(nullptr);
    EXPECT_EQ(EnterMovies(), movieToolboxUninitialized);
    test_support::ScratchFolder folder;
    const std::string path = folder.Path("a.mov");
    // The script is a well-formed one, so the refusals below come from the absent engine and not
    // from the file's contents.
    std::ofstream(path) << ScriptedMovieScript(10, 10, 256, 10, {});
    Str255 name;
    name[0] = uint8_t(path.size());
    std::memcpy(name + 1, path.data(), path.size());
    FSSpec fileSpec{};
    FSMakeFSSpec(0, 0, name, &fileSpec);
    int16_t ref = 0;
    EXPECT_EQ(OpenMovieFile(&fileSpec, &ref, fsRdPerm), movieToolboxUninitialized);
    // Starts as 1 so that the check for 0 proves the failed call reset it.
    Movie movie = 1;
    Handle h = NewHandle(0);
    EXPECT_EQ(NewMovieFromHandle(&movie, h, 0, nullptr), movieToolboxUninitialized);
    EXPECT_EQ(movie, 0u);
    DisposeHandle(h);
    EXPECT_EQ(NewMovieFromScrap(0), 0u);
    const Rect at = {0, 0, 10, 10};
    EXPECT_EQ(NewMovieController(1, &at, 0), 0u) << "no movie to control";
}

}  // namespace
