// MovieFileFuzz.cpp - movie files as a user may import or drop them, through the program's movie engine: the
// bytes give a movie or a refusal with a reason in one line, never a crash or a hang. A movie's box lies
// within its bounds, its poster is a picture of that box, its frames at the start, the middle and the end
// draw into a world, a step goes forwards and back within its length, and its bytes flatten back unchanged.
//
// Input: the movie file as it stands.
#include "toolbox/memory/Handles.h"
#include "toolbox/movies/Movies.h"
#include "toolbox/movies/gstreamer/GStreamerMovieEngine.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace {

void Check(bool ok)
{
    if (!ok)
        __builtin_trap();
}

void Act(MovieController mc, int16_t action, intptr_t value)
{
    MCDoAction(mc, action, reinterpret_cast<void*>(value));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    static const bool entered = [] {
        SetMovieEngine(&kGStreamerMovieEngine);
        return EnterMovies() == noErr;
    }();
    Check(entered);
    Handle bytes = NewHandle(Size(size));
    Check(bytes != nullptr);
    if (size)
        std::memcpy(*bytes, data, size);
    Movie movie = 0;
    const OSErr err = NewMovieFromHandle(&movie, bytes, 0, nullptr);
    if (err != noErr) {
        const std::string& why = GetMoviesErrorText();
        Check(movie == 0 && err == couldNotResolveDataRef && !why.empty() && why.find('\n') == std::string::npos);
        DisposeHandle(bytes);
        return 0;
    }
    Rect box{};
    GetMovieBox(movie, &box);
    Check(box.top == 0 && box.left == 0 && box.bottom > 0 && box.right > 0 && box.bottom <= 8192 && box.right <= 8192);
    const TimeValue duration = GetMovieDuration(movie);
    Check(duration >= 0);
    if (PicHandle poster = GetMoviePosterPict(movie)) {
        const auto* p = reinterpret_cast<const uint8_t*>(*Handle(poster));
        Check(GetHandleSize(Handle(poster)) >= 10 && (p[6] << 8 | p[7]) == box.bottom && (p[8] << 8 | p[9]) == box.right);
        KillPicture(poster);
    }
    GWorldPtr world = nullptr;
    const Rect bounds = {0, 0, 80, 80};
    Check(NewGWorld(&world, 32, &bounds, CTabHandle(), nullptr, 0) == noErr);
    SetMovieGWorld(movie, world, nullptr);
    const Rect at = {0, 0, 64, 80};
    const MovieController mc = NewMovieController(movie, &at, 0);
    Check(mc != 0);
    for (TimeValue time : {TimeValue(0), duration / 2, duration}) {
        Act(mc, mcActionGoToTime, time);
        Check(GetMovieTime(movie) == time);
    }
    Act(mc, mcActionGoToTime, 0);
    Act(mc, mcActionStep, 1);
    const TimeValue stepped = GetMovieTime(movie);
    Check(stepped >= 0 && stepped <= duration);
    Act(mc, mcActionStep, -1);
    Check(GetMovieTime(movie) <= stepped);
    Handle flat = NewHandle(0);
    Check(PutMovieIntoHandle(movie, flat) == noErr && size_t(GetHandleSize(flat)) == size &&
          std::memcmp(*flat, data, size) == 0);
    DisposeHandle(flat);
    DisposeMovieController(mc);
    DisposeMovie(movie);
    DisposeGWorld(world);
    DisposeHandle(bytes);
    return 0;
}
