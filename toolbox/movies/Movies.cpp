// Movies.cpp - the movie and controller tables, time and playing, the controller bar, and the movie file,
// handle and clipboard calls over the current movie engine.
//
// Owns the two tables (ids from 1, never reused within a run, so a stale id answers invalidMovie or
// badControllerHeight instead of naming another movie), the entered flag, the last error and its reason,
// and the playback timer. A movie keeps the engine that opened it: its media is closed by that engine.
//
// The playback timer gives playing movies time between the application's own idle calls, as a movie
// toolbox does on its own: while a movie with a controller and a port plays, it fires every
// kPlaybackInterval and idles those controllers, so each new frame shows as it comes; it is removed when
// none plays. A port disposed of meanwhile is never drawn into.
#include "toolbox/movies/Movies.h"
#include "toolbox/movies/MovieEngine.h"

#include "toolbox/cf/CFURL.h"
#include "toolbox/events/CarbonEvents.h"
#include "toolbox/events/Events.h"
#include "toolbox/memory/Handles.h"
#include "toolbox/memory/NeverDestroyed.h"
#include "toolbox/scrap/Scrap.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <vector>

namespace {

struct MovieState {
    const MovieEngineRec* engine = nullptr;
    MovieMediaRec media;
    Rect box{};
    CGrafPtr port = nullptr;
    int16_t volume = 0x100;
    int32_t rate = 0;        // Fixed
    int32_t time = 0;        // ticks
    uint32_t lastTick = 0;   // when the movie last had time
    bool active = false;
};

struct ControllerState {
    Movie movie = 0;
    bool visible = true;
    bool attached = true;
    bool active = false;
    bool looping = false;
    bool palindrome = false;
    bool dragEnabled = true;
    Rect detachedBar{};      // the bar's place while detached
    MCActionFilterProcPtr filter = nullptr;
    RgnHandle clip = nullptr;        // the bar's clip and the movie's (copies), or null: the port's own
    RgnHandle movieClip = nullptr;
};

const MovieEngineRec* gEngine = &kNoMovieEngine;
bool gEntered = false;
OSErr gMoviesError = noErr;
std::string gMoviesErrorText;
EventLoopTimerRef gPlaybackTimer = nullptr;
constexpr EventTimerInterval kPlaybackInterval = 1.0 / 30;   // seconds: a frame of most movies
constexpr int32_t kMaxMovieFile = 256 << 20;   // bytes of a movie file read into memory
// The tables stay to the very end: the engines' records of movies still open at exit are not lost.
toolbox_memory::NeverDestroyed<std::map<Movie, MovieState>> gMovieTable;
toolbox_memory::NeverDestroyed<std::map<MovieController, ControllerState>> gControllerTable;
std::map<Movie, MovieState>& gMovies = *gMovieTable;
std::map<MovieController, ControllerState>& gControllers = *gControllerTable;
uint32_t gNextId = 1;

MovieState* Find(Movie movie)
{
    auto it = gMovies.find(movie);
    return it == gMovies.end() ? nullptr : &it->second;
}

ControllerState* FindController(MovieController mc)
{
    auto it = gControllers.find(mc);
    return it == gControllers.end() ? nullptr : &it->second;
}

OSErr Fail(OSErr err, std::string why = std::string())
{
    gMoviesError = err;
    gMoviesErrorText = err == noErr ? std::string() : std::move(why);
    return err;
}

Rect BarRect(const ControllerState& c, const MovieState& m)
{
    if (!c.attached)
        return c.detachedBar;
    Rect bar = m.box;
    bar.top = m.box.bottom;
    bar.bottom = int16_t(m.box.bottom + kMovieControllerBarHeight);
    return bar;
}

// The bar's parts: the play button at its left end; on a bar wide enough, the two step buttons (back,
// forwards) at its right end and the time slider between.
struct BarParts {
    Rect play{}, slider{}, stepBack{}, stepForward{};
    bool full = false;
};

constexpr int kButton = kMovieControllerBarHeight;   // pixels: the buttons are squares of the bar's height

BarParts PartsOf(const Rect& bar)
{
    BarParts p;
    p.play = bar;
    p.play.right = int16_t(std::min<int>(bar.right, bar.left + kButton));
    if (bar.right - bar.left < 4 * kButton)
        return p;
    p.full = true;
    p.stepForward = bar;
    p.stepForward.left = int16_t(bar.right - kButton);
    p.stepBack = p.stepForward;
    OffsetRect(&p.stepBack, -kButton, 0);
    p.slider = bar;
    p.slider.left = int16_t(p.play.right + 4);
    p.slider.right = int16_t(p.stepBack.left - 4);
    return p;
}

void StartPlaybackTimer();

void TellEngine(const MovieState& m)
{
    if (m.engine->RateChanged)
        m.engine->RateChanged(&m.media, m.time, m.rate, m.volume);
}

void SetRate(MovieState& m, int32_t rate)
{
    if (m.rate == rate)
        return;
    m.rate = rate;
    m.lastTick = TickCount();
    TellEngine(m);
    if (rate != 0)
        StartPlaybackTimer();
}

// Advances a playing movie by the ticks since it last had time; at either end it stops, or loops.
void GiveTime(MovieState& m, const ControllerState* c)
{
    const uint32_t now = TickCount();
    if (m.rate == 0) {
        m.lastTick = now;
        return;
    }
    const int64_t step = int64_t(now - m.lastTick) * m.rate / 0x10000;
    m.lastTick = now;
    int64_t t = m.time + step;
    const int32_t end = m.media.duration;
    if (t >= end || t < 0) {
        if (c && c->looping && end > 0) {
            if (c->palindrome) {
                t = t >= end ? 2 * int64_t(end) - t : -t;
                m.rate = -m.rate;
            } else {
                t = ((t % end) + end) % end;
            }
            m.time = int32_t(std::max<int64_t>(0, std::min<int64_t>(t, end)));
            TellEngine(m);   // the sound goes back with the pictures
            return;
        }
        m.time = t < 0 ? 0 : end;
        SetRate(m, 0);
        return;
    }
    m.time = int32_t(t);
}

const ControllerState* ControllerOf(Movie movie)
{
    for (const auto& [id, c] : gControllers)
        if (c.movie == movie)
            return &c;
    return nullptr;
}

std::string TooLarge()
{
    return "it is larger than " + std::to_string(kMaxMovieFile >> 20) + " MB, the most a movie here may hold";
}

bool PlaysOnScreen(const ControllerState& c)
{
    const MovieState* m = Find(c.movie);
    return m && m->rate != 0 && m->port;
}

void PlaybackTimerFired(EventLoopTimerRef, void*)
{
    std::vector<MovieController> playing;
    for (const auto& [id, c] : gControllers)
        if (PlaysOnScreen(c))
            playing.push_back(id);
    for (MovieController mc : playing)
        MCIdle(mc);   // may dispose of controllers: each is looked up again
    if (std::none_of(gControllers.begin(), gControllers.end(), [](const auto& entry) { return PlaysOnScreen(entry.second); })
        && gPlaybackTimer) {
        RemoveEventLoopTimer(gPlaybackTimer);
        gPlaybackTimer = nullptr;
    }
}

void StartPlaybackTimer()
{
    if (!gPlaybackTimer)
        InstallEventLoopTimer(GetMainEventLoop(), kPlaybackInterval, kPlaybackInterval, PlaybackTimerFired, nullptr,
                              &gPlaybackTimer);
}

OSErr OpenBytes(const uint8_t* bytes, size_t length, Movie* movie)
{
    *movie = 0;
    if (!gEntered || !gEngine->Open)
        return Fail(movieToolboxUninitialized, "movies cannot play here");
    if (length > size_t(kMaxMovieFile))
        return Fail(couldNotResolveDataRef, TooLarge());
    MovieState m;
    m.engine = gEngine;
    std::string why;
    if (OSErr err = gEngine->Open(bytes, length, &m.media, &why); err != noErr) {
        if (err == movieToolboxUninitialized) {
            // The engine could not start: from now on there is none.
            gEngine = &kNoMovieEngine;
            gEntered = false;
        }
        return Fail(err, why.empty() ? "it holds no movie that can be played" : why);
    }
    m.box = m.media.naturalBox;
    m.volume = m.media.volume;
    m.lastTick = TickCount();
    *movie = gNextId++;
    gMovies.emplace(*movie, m);
    return Fail(noErr);
}

// Runs fn with the movie's port current and clip (the controller's movie clip, when it has one) set,
// then puts both back. Nothing runs for a movie without a port, or one whose port is gone.
template <typename Fn>
void InMoviePort(const MovieState& m, RgnHandle clip, Fn fn)
{
    if (!m.port || !IsValidPort(m.port))
        return;
    GrafPtr saved = nullptr;
    GetPort(&saved);
    SetPort(m.port);
    RgnHandle portClip = clip ? NewRgn() : nullptr;
    if (portClip) {
        GetClip(portClip);
        SetClip(clip);
    }
    fn();
    if (portClip) {
        SetClip(portClip);
        DisposeRgn(portClip);
    }
    if (saved && IsValidPort(saved))
        SetPort(saved);
}

void DrawFrame(const MovieState& m, const ControllerState* c)
{
    if (m.engine->DrawFrame)
        InMoviePort(m, c ? c->movieClip : nullptr, [&] { m.engine->DrawFrame(&m.media, m.time, &m.box); });
}

// The bar: grey, the play button (a block while stopped, two bars while playing), and on a wide bar the
// part of the slider already played, its knob at the movie's time, and the step buttons.
void PaintBar(const ControllerState& c, const MovieState& m)
{
    const Rect bar = BarRect(c, m);
    const BarParts parts = PartsOf(bar);
    RGBColor saved;
    GetForeColor(&saved);
    const RGBColor grey = {0xC000, 0xC000, 0xC000}, dark = {0x4000, 0x4000, 0x4000}, played = {0x8000, 0x8000, 0x8000};
    RGBForeColor(&grey);
    PaintRect(&bar);
    RGBForeColor(&dark);
    Rect button = parts.play;
    InsetRect(&button, 4, 3);
    if (m.rate == 0) {
        PaintRect(&button);
    } else {
        Rect left = button, right = button;
        left.right = int16_t(left.left + 3);
        right.left = int16_t(right.right - 3);
        PaintRect(&left);
        PaintRect(&right);
    }
    if (parts.full) {
        const int width = parts.slider.right - parts.slider.left;
        const int at = m.media.duration > 0 ? int(int64_t(m.time) * width / m.media.duration) : 0;
        Rect done = parts.slider;
        InsetRect(&done, 0, 6);
        done.right = int16_t(done.left + at);
        RGBForeColor(&played);
        if (at > 0)
            PaintRect(&done);
        RGBForeColor(&dark);
        Rect knob = {int16_t(parts.slider.top + 3), int16_t(parts.slider.left + at - 2), int16_t(parts.slider.bottom - 3),
                     int16_t(parts.slider.left + at + 2)};
        PaintRect(&knob);
        for (const Rect& step : {parts.stepBack, parts.stepForward}) {
            Rect mark = step;
            InsetRect(&mark, 6, 4);
            PaintRect(&mark);
        }
    }
    RGBForeColor(&saved);
}

void DrawController(const ControllerState& c, const MovieState& m)
{
    InMoviePort(m, c.clip, [&] { PaintBar(c, m); });
}

// The movie's frame and, when shown, its bar: what a playing movie shows at each new time.
void ShowMovie(const MovieState& m, const ControllerState& c)
{
    DrawFrame(m, &c);
    if (c.visible)
        DrawController(c, m);
}

// Stops the movie at time (within 0 and its duration) and shows it there.
void GoToTime(MovieState& m, const ControllerState& c, int64_t time)
{
    SetRate(m, 0);
    m.time = int32_t(std::clamp<int64_t>(time, 0, m.media.duration));
    ShowMovie(m, c);
}

int32_t StepTime(const MovieState& m, int32_t steps)
{
    if (m.engine->StepTime)
        return m.engine->StepTime(&m.media, m.time, steps);
    constexpr int32_t kTicksAStep = 6;   // a tenth of a second
    return int32_t(std::clamp<int64_t>(int64_t(m.time) + int64_t(steps) * kTicksAStep, 0, m.media.duration));
}

}  // namespace

const MovieEngineRec kNoMovieEngine = {.name = "none"};

Boolean IsMovieFileData(const uint8_t* bytes, size_t length)
{
    if (!bytes || length < 8)
        return false;
    if (bytes[0] == 0x1A && bytes[1] == 0x45 && bytes[2] == 0xDF && bytes[3] == 0xA3)
        return true;   // EBML: Matroska, WebM
    if (std::memcmp(bytes, "OggS", 4) == 0)
        return true;
    if (length >= 12 && std::memcmp(bytes, "RIFF", 4) == 0 && std::memcmp(bytes + 8, "AVI ", 4) == 0)
        return true;
    // A QuickTime or MP4 file is a sequence of atoms: a 32-bit big-endian size (1: a 64-bit size follows;
    // else at least the 8 bytes of the header, and below what four bytes of text would make it), then the
    // type.
    const uint32_t size = uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 | bytes[3];
    if (size != 1 && (size < 8 || size >= 0x20000000))
        return false;
    for (const char* type : {"ftyp", "moov", "mdat", "wide", "free", "skip", "pnot"})
        if (std::memcmp(bytes + 4, type, 4) == 0)
            return true;
    return false;
}

void SetMovieEngine(const MovieEngineRec* engine)
{
    gEngine = engine ? engine : &kNoMovieEngine;
    gEntered = false;
}

const MovieEngineRec* CurrentMovieEngine() { return gEngine; }

OSErr EnterMovies()
{
    if (!gEngine->Enter || gEngine->Enter() != noErr)
        return Fail(movieToolboxUninitialized);
    gEntered = true;
    return Fail(noErr);
}

void ExitMovies() { gEntered = false; }

OSErr GetMoviesError() { return gMoviesError; }

const std::string& GetMoviesErrorText() { return gMoviesErrorText; }

OSErr OpenMovieFile(const FSSpec* file, int16_t* refNum, int8_t permission)
{
    if (!refNum)
        return Fail(paramErr);
    *refNum = 0;
    if (!gEntered)
        return Fail(movieToolboxUninitialized);
    return Fail(FSpOpenDF(file, permission, refNum));
}

// Reports nothing through GetMoviesError: a movie's failure to open stays readable after its file is closed.
OSErr CloseMovieFile(int16_t refNum) { return FSClose(refNum); }

OSErr NewMovieFromFile(Movie* movie, int16_t refNum, int16_t* resId, StringPtr name, int16_t,
                       Boolean* dataRefWasChanged)
{
    if (!movie)
        return Fail(paramErr);
    *movie = 0;
    if (dataRefWasChanged)
        *dataRefWasChanged = false;
    if (name)
        name[0] = 0;
    if (!gEntered)
        return Fail(movieToolboxUninitialized);
    int32_t length = 0;
    if (OSErr err = GetEOF(refNum, &length); err != noErr)
        return Fail(err);
    if (length <= 0)
        return Fail(couldNotResolveDataRef, "the file is empty");
    if (length > kMaxMovieFile)
        return Fail(couldNotResolveDataRef, TooLarge());
    std::vector<uint8_t> bytes(static_cast<size_t>(length));
    int32_t count = length;
    if (OSErr err = SetFPos(refNum, fsFromStart, 0); err != noErr)
        return Fail(err);
    if (OSErr err = FSRead(refNum, &count, bytes.data()); err != noErr && err != eofErr)
        return Fail(err);
    bytes.resize(size_t(count));
    if (resId)
        *resId = 128;
    return OpenBytes(bytes.data(), bytes.size(), movie);
}

OSErr NewMovieFromHandle(Movie* movie, Handle h, int16_t, Boolean* dataRefWasChanged)
{
    if (!movie)
        return Fail(paramErr);
    *movie = 0;
    if (dataRefWasChanged)
        *dataRefWasChanged = false;
    if (!h || !*h)
        return Fail(paramErr);
    std::vector<uint8_t> bytes(reinterpret_cast<uint8_t*>(*h), reinterpret_cast<uint8_t*>(*h) + GetHandleSize(h));
    return OpenBytes(bytes.data(), bytes.size(), movie);
}

Movie NewMovieFromScrap(int32_t)
{
    if (!gEntered) {
        Fail(movieToolboxUninitialized);
        return 0;
    }
    ScrapRef scrap{};
    Size size = 0;
    if (GetCurrentScrap(&scrap) != noErr || GetScrapFlavorSize(scrap, FOUR_CHAR_CODE("moov"), &size) != noErr
        || size <= 0) {
        Fail(noErr);
        return 0;
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    if (GetScrapFlavorData(scrap, FOUR_CHAR_CODE("moov"), &size, bytes.data()) != noErr)
        return 0;
    bytes.resize(size_t(size));
    Movie movie = 0;
    OpenBytes(bytes.data(), bytes.size(), &movie);
    return movie;
}

OSErr PutMovieIntoHandle(Movie movie, Handle h)
{
    MovieState* m = Find(movie);
    if (!m || !h)
        return Fail(invalidMovie);
    if (!m->engine->Flatten)
        return Fail(movieToolboxUninitialized);
    return Fail(m->engine->Flatten(&m->media, h));
}

OSErr PutMovieOnScrap(Movie movie, int32_t)
{
    Handle h = NewHandle(0);
    if (!h)
        return Fail(memFullErr);
    OSErr err = PutMovieIntoHandle(movie, h);
    ScrapRef scrap{};
    if (err == noErr && (err = ClearCurrentScrap()) == noErr && (err = GetCurrentScrap(&scrap)) == noErr)
        err = PutScrapFlavor(scrap, FOUR_CHAR_CODE("moov"), 0, GetHandleSize(h), *h);
    DisposeHandle(h);
    return Fail(err);
}

void FlattenMovie(Movie movie, int32_t, const FSSpec* file, OSType creator, int16_t scriptTag, int32_t createFlags,
                  int16_t* resId, ConstStr255Param)
{
    if (resId)
        *resId = 128;
    Handle h = NewHandle(0);
    if (!h) {
        Fail(memFullErr);
        return;
    }
    OSErr err = PutMovieIntoHandle(movie, h);
    // A file there is replaced in one step, by a new file renamed over it: should the writing fail, the
    // old file stays as it was (deleting it first lost it), and what is no regular file is never replaced.
    FSRef existing{};
    UInt8 path[4096];
    if (err == noErr && (createFlags & createMovieFileDeleteCurFile) && FSpMakeFSRef(file, &existing) == noErr &&
        FSRefMakePath(&existing, path, sizeof path) == noErr) {
        std::string why;
        if (!WriteFileAtomically(reinterpret_cast<const char*>(path), *h, size_t(GetHandleSize(h)))) {
            const bool special = errno == EEXIST || errno == EISDIR;
            err = special ? OSErr(dupFNErr) : FSNoteWriteErrno(errno);
            if (special)
                why = std::string(reinterpret_cast<const char*>(path)) + " is not a regular file";
        }
        FInfo info{};
        if (err == noErr && FSpGetFInfo(file, &info) == noErr) {
            info.fdType = FOUR_CHAR_CODE("MooV");
            info.fdCreator = creator;
            FSpSetFInfo(file, &info);   // a volume that keeps no Finder information still has the movie
        }
        DisposeHandle(h);
        Fail(err, std::move(why));
        return;
    }
    if (err == noErr)
        err = FSpCreate(file, creator, FOUR_CHAR_CODE("MooV"), scriptTag);
    int16_t ref = 0;
    if (err == noErr && (err = FSpOpenDF(file, fsWrPerm, &ref)) == noErr) {
        int32_t count = GetHandleSize(h);
        err = FSWrite(ref, &count, *h);
        FSClose(ref);
        if (err != noErr)
            FSpDelete(file);   // no half-written movie file is left
    }
    DisposeHandle(h);
    Fail(err);
}

void DisposeMovie(Movie movie)
{
    MovieState* m = Find(movie);
    if (!m)
        return;
    for (auto& [id, c] : gControllers)
        if (c.movie == movie)
            c.movie = 0;
    if (m->engine->Close)
        m->engine->Close(&m->media);
    gMovies.erase(movie);
}

int16_t GetMovieVolume(Movie movie)
{
    const MovieState* m = Find(movie);
    return m ? m->volume : 0;
}

void SetMovieVolume(Movie movie, int16_t volume)
{
    MovieState* m = Find(movie);
    if (!m || m->volume == volume)
        return;
    m->volume = volume;
    if (m->engine->VolumeChanged)
        m->engine->VolumeChanged(&m->media, volume);
}

void GetMovieBox(Movie movie, Rect* box)
{
    const MovieState* m = Find(movie);
    *box = m ? m->box : Rect{};
}

void SetMovieBox(Movie movie, const Rect* box)
{
    if (MovieState* m = Find(movie))
        m->box = *box;
}

void SetMovieGWorld(Movie movie, CGrafPtr port, GDHandle)
{
    if (MovieState* m = Find(movie))
        m->port = port;
}

void GetMovieGWorld(Movie movie, CGrafPtr* port, GDHandle* device)
{
    const MovieState* m = Find(movie);
    if (port)
        *port = m ? m->port : nullptr;
    if (device)
        *device = nullptr;
}

void GoToBeginningOfMovie(Movie movie)
{
    if (MovieState* m = Find(movie))
        m->time = 0;
}

OSErr PrerollMovie(Movie movie, TimeValue, int32_t)
{
    return Fail(Find(movie) ? OSErr(noErr) : OSErr(invalidMovie));
}

void SetMovieActive(Movie movie, Boolean active)
{
    if (MovieState* m = Find(movie)) {
        m->active = active;
        if (!active)
            SetRate(*m, 0);
    }
}

Boolean GetMovieActive(Movie movie)
{
    const MovieState* m = Find(movie);
    return m && m->active;
}

PicHandle GetMoviePosterPict(Movie movie)
{
    const MovieState* m = Find(movie);
    return m && m->engine->Poster ? m->engine->Poster(&m->media) : nullptr;
}

void StartMovie(Movie movie)
{
    if (MovieState* m = Find(movie)) {
        if (m->time >= m->media.duration)
            m->time = 0;
        SetMovieActive(movie, true);
        SetRate(*m, 0x10000);
    }
}

void StopMovie(Movie movie)
{
    if (MovieState* m = Find(movie))
        SetRate(*m, 0);
}

Boolean IsMovieDone(Movie movie)
{
    const MovieState* m = Find(movie);
    return !m || (m->rate >= 0 ? m->time >= m->media.duration : m->time <= 0);
}

int32_t GetMovieRate(Movie movie)
{
    const MovieState* m = Find(movie);
    return m ? m->rate : 0;
}

TimeValue GetMovieTime(Movie movie)
{
    const MovieState* m = Find(movie);
    return m ? m->time : 0;
}

TimeValue GetMovieDuration(Movie movie)
{
    const MovieState* m = Find(movie);
    return m ? m->media.duration : 0;
}

void MoviesTask(Movie movie, int32_t)
{
    for (auto& [id, m] : gMovies)
        if (movie == 0 || id == movie)
            GiveTime(m, ControllerOf(id));
}

MovieController NewMovieController(Movie movie, const Rect* movieRect, int32_t)
{
    MovieState* m = Find(movie);
    if (!m || !movieRect) {
        Fail(invalidMovie);
        return 0;
    }
    m->box = *movieRect;
    const MovieController mc = gNextId++;
    gControllers.emplace(mc, ControllerState{.movie = movie});
    Fail(noErr);
    return mc;
}

void DisposeMovieController(MovieController mc)
{
    ControllerState* c = FindController(mc);
    if (!c)
        return;
    if (c->clip)
        DisposeRgn(c->clip);
    if (c->movieClip)
        DisposeRgn(c->movieClip);
    gControllers.erase(mc);
}

Movie MCGetMovie(MovieController mc)
{
    const ControllerState* c = FindController(mc);
    return c ? c->movie : 0;
}

OSErr MCSetActionFilter(MovieController mc, MCActionFilterProcPtr filter)
{
    ControllerState* c = FindController(mc);
    if (!c)
        return badControllerHeight;
    c->filter = filter;
    return noErr;
}

ComponentResult MCDoAction(MovieController mc, int16_t action, void* params)
{
    ControllerState* c = FindController(mc);
    if (!c)
        return badControllerHeight;
    if (c->filter && c->filter(mc, action, params))
        return noErr;
    // The filter may have run further actions: look the records up again.
    c = FindController(mc);
    MovieState* m = c ? Find(c->movie) : nullptr;
    if (!c)
        return badControllerHeight;
    const bool flag = reinterpret_cast<intptr_t>(params) != 0;
    switch (action) {
    case mcActionIdle:
        if (m && m->rate != 0) {
            // A playing movie shows each new frame in its port as it gets time (and its bar the time).
            GiveTime(*m, c);
            ShowMovie(*m, *c);
        }
        return noErr;
    case mcActionDraw:
        if (m)
            ShowMovie(*m, *c);
        return noErr;
    case mcActionStep:
        if (m)
            GoToTime(*m, *c, StepTime(*m, int32_t(reinterpret_cast<intptr_t>(params))));
        return noErr;
    case mcActionGoToTime:
        if (m)
            GoToTime(*m, *c, int32_t(reinterpret_cast<intptr_t>(params)));
        return noErr;
    case mcActionActivate:
    case mcActionDeactivate:
        c->active = action == mcActionActivate;
        return noErr;
    case mcActionPlay:
        if (m) {
            if (reinterpret_cast<intptr_t>(params) != 0 && m->time >= m->media.duration)
                m->time = 0;
            SetRate(*m, int32_t(reinterpret_cast<intptr_t>(params)));
        }
        return noErr;
    case mcActionSetLooping:
        c->looping = flag;
        return noErr;
    case mcActionGetLooping:
        *static_cast<Boolean*>(params) = c->looping;
        return noErr;
    case mcActionSetLoopIsPalindrome:
        c->palindrome = flag;
        return noErr;
    case mcActionGetLoopIsPalindrome:
        *static_cast<Boolean*>(params) = c->palindrome;
        return noErr;
    case mcActionSetDragEnabled:
        c->dragEnabled = flag;
        return noErr;
    default:
        return noErr;
    }
}

ComponentResult MCGetControllerBoundsRect(MovieController mc, Rect* bounds)
{
    const ControllerState* c = FindController(mc);
    const MovieState* m = c ? Find(c->movie) : nullptr;
    if (!m)
        return badControllerHeight;
    const Rect bar = BarRect(*c, *m);
    if (c->attached)
        UnionRect(&m->box, &bar, bounds);
    else
        *bounds = bar;
    return noErr;
}

ComponentResult MCSetControllerBoundsRect(MovieController mc, const Rect* bounds)
{
    ControllerState* c = FindController(mc);
    MovieState* m = c ? Find(c->movie) : nullptr;
    if (!m)
        return badControllerHeight;
    if (!c->attached) {
        c->detachedBar = *bounds;
        return noErr;
    }
    m->box = *bounds;
    m->box.bottom = int16_t(std::max<int>(bounds->top, bounds->bottom - kMovieControllerBarHeight));
    return noErr;
}

ComponentResult MCSetVisible(MovieController mc, Boolean visible)
{
    ControllerState* c = FindController(mc);
    if (!c)
        return badControllerHeight;
    c->visible = visible;
    return noErr;
}

ComponentResult MCGetVisible(MovieController mc)
{
    const ControllerState* c = FindController(mc);
    return c && c->visible;
}

ComponentResult MCSetControllerAttached(MovieController mc, Boolean attached)
{
    ControllerState* c = FindController(mc);
    MovieState* m = c ? Find(c->movie) : nullptr;
    if (!m)
        return badControllerHeight;
    if (c->attached && !attached)
        c->detachedBar = BarRect(*c, *m);
    c->attached = attached;
    return noErr;
}

ComponentResult MCIsControllerAttached(MovieController mc)
{
    const ControllerState* c = FindController(mc);
    return c && c->attached;
}

namespace {

// Keeps a copy of from in *kept (made the first time); null from leaves *kept as it is.
void KeepClip(RgnHandle from, RgnHandle* kept)
{
    if (!from)
        return;
    if (!*kept)
        *kept = NewRgn();
    if (*kept)
        CopyRgn(from, *kept);
}

}  // namespace

ComponentResult MCSetClip(MovieController mc, RgnHandle clip, RgnHandle movieClip)
{
    ControllerState* c = FindController(mc);
    if (!c)
        return badControllerHeight;
    KeepClip(clip, &c->clip);
    KeepClip(movieClip, &c->movieClip);
    return noErr;
}

ComponentResult MCActivate(MovieController mc, WindowRef, Boolean activate)
{
    return MCDoAction(mc, activate ? mcActionActivate : mcActionDeactivate, nullptr);
}

ComponentResult MCIdle(MovieController mc) { return MCDoAction(mc, mcActionIdle, nullptr); }

ComponentResult MCPtInController(MovieController mc, Point where)
{
    const ControllerState* c = FindController(mc);
    const MovieState* m = c ? Find(c->movie) : nullptr;
    if (!m || !c->visible)
        return 0;
    const Rect bar = BarRect(*c, *m);
    return PtInRect(where, &bar);
}

ComponentResult MCClick(MovieController mc, WindowRef, Point where, int32_t, int32_t)
{
    const ControllerState* c = FindController(mc);
    const MovieState* m = c ? Find(c->movie) : nullptr;
    if (!m)
        return badControllerHeight;
    if (!c->visible)
        return noErr;
    const BarParts parts = PartsOf(BarRect(*c, *m));
    if (PtInRect(where, &parts.play)) {
        const intptr_t rate = m->rate == 0 ? 0x10000 : 0;
        return MCDoAction(mc, mcActionPlay, reinterpret_cast<void*>(rate));
    }
    if (!parts.full)
        return noErr;
    if (PtInRect(where, &parts.stepBack))
        return MCDoAction(mc, mcActionStep, reinterpret_cast<void*>(intptr_t(-1)));
    if (PtInRect(where, &parts.stepForward))
        return MCDoAction(mc, mcActionStep, reinterpret_cast<void*>(intptr_t(1)));
    Rect slider = parts.slider;
    InsetRect(&slider, -4, 0);   // the ends of the slider reach its knob's half width past the track
    if (!PtInRect(where, &slider))
        return noErr;
    const int width = std::max(1, parts.slider.right - parts.slider.left);
    const int at = std::clamp(where.h - parts.slider.left, 0, width);
    const intptr_t time = intptr_t(int64_t(m->media.duration) * at / width);
    return MCDoAction(mc, mcActionGoToTime, reinterpret_cast<void*>(time));
}
