// Movies.cpp - the movie and controller tables, time and playing, the controller bar, and the movie file,
// handle and clipboard calls over the current movie engine.
//
// Owns the two tables (ids from 1, never reused within a run, so a stale id answers invalidMovie or
// badControllerHeight instead of naming another movie), the entered flag and the last error. A movie
// keeps the engine that opened it: its media is closed by that engine.
#include "toolbox/movies/Movies.h"
#include "toolbox/movies/MovieEngine.h"

#include "toolbox/events/Events.h"
#include "toolbox/memory/Handles.h"
#include "toolbox/memory/NeverDestroyed.h"
#include "toolbox/scrap/Scrap.h"

#include <algorithm>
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
};

const MovieEngineRec* gEngine = &kNoMovieEngine;
bool gEntered = false;
OSErr gMoviesError = noErr;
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

OSErr Fail(OSErr err)
{
    gMoviesError = err;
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

Rect PlayButton(const Rect& bar)
{
    Rect r = bar;
    r.right = int16_t(std::min<int>(bar.right, bar.left + kMovieControllerBarHeight));
    return r;
}

void SetRate(MovieState& m, int32_t rate)
{
    if (m.rate == rate)
        return;
    m.rate = rate;
    m.lastTick = TickCount();
    if (m.engine->RateChanged)
        m.engine->RateChanged(&m.media, rate);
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
            t = std::max<int64_t>(0, std::min<int64_t>(t, end));
        } else {
            t = t < 0 ? 0 : end;
            SetRate(m, 0);
        }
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

OSErr OpenBytes(const uint8_t* bytes, size_t length, Movie* movie)
{
    *movie = 0;
    if (!gEntered)
        return Fail(movieToolboxUninitialized);
    if (!gEngine->Open)
        return Fail(movieToolboxUninitialized);
    MovieState m;
    m.engine = gEngine;
    if (OSErr err = gEngine->Open(bytes, length, &m.media); err != noErr)
        return Fail(err);
    m.box = m.media.naturalBox;
    m.volume = m.media.volume;
    m.lastTick = TickCount();
    *movie = gNextId++;
    gMovies.emplace(*movie, m);
    return Fail(noErr);
}

void DrawController(const ControllerState& c, const MovieState& m)
{
    const Rect bar = BarRect(c, m);
    RGBColor saved;
    GetForeColor(&saved);
    const RGBColor grey = {0xC000, 0xC000, 0xC000}, dark = {0x4000, 0x4000, 0x4000};
    RGBForeColor(&grey);
    PaintRect(&bar);
    RGBForeColor(&dark);
    Rect button = PlayButton(bar);
    InsetRect(&button, 4, 3);
    PaintRect(&button);
    RGBForeColor(&saved);
}

}  // namespace

const MovieEngineRec kNoMovieEngine = {.name = "none"};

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

OSErr OpenMovieFile(const FSSpec* file, int16_t* refNum, int8_t permission)
{
    if (!refNum)
        return Fail(paramErr);
    *refNum = 0;
    if (!gEntered)
        return Fail(movieToolboxUninitialized);
    return Fail(FSpOpenDF(file, permission, refNum));
}

OSErr CloseMovieFile(int16_t refNum) { return Fail(FSClose(refNum)); }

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
    constexpr int32_t kMaxMovieFile = 64 << 20;   // bytes read into memory at once
    if (length <= 0 || length > kMaxMovieFile)
        return Fail(couldNotResolveDataRef);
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
    if (err == noErr && (createFlags & createMovieFileDeleteCurFile))
        FSpDelete(file);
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
    if (MovieState* m = Find(movie))
        m->volume = volume;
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

void DisposeMovieController(MovieController mc) { gControllers.erase(mc); }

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
            // A playing movie shows each new frame in its port as it gets time.
            GiveTime(*m, c);
            if (m->port && m->engine->DrawFrame) {
                GrafPtr saved = nullptr;
                GetPort(&saved);
                SetPort(m->port);
                m->engine->DrawFrame(&m->media, m->time, &m->box);
                SetPort(saved);
            }
        }
        return noErr;
    case mcActionDraw: {
        if (!m || !m->port)
            return noErr;
        GrafPtr saved = nullptr;
        GetPort(&saved);
        SetPort(m->port);
        if (m->engine->DrawFrame)
            m->engine->DrawFrame(&m->media, m->time, &m->box);
        if (c->visible)
            DrawController(*c, *m);
        SetPort(saved);
        return noErr;
    }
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

ComponentResult MCSetClip(MovieController mc, RgnHandle, RgnHandle)
{
    // Drawing goes through the port, whose own clip bounds it.
    return FindController(mc) ? ComponentResult(noErr) : ComponentResult(badControllerHeight);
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
    const Rect button = PlayButton(BarRect(*c, *m));
    if (!c->visible || !PtInRect(where, &button))
        return noErr;
    const intptr_t rate = m->rate == 0 ? 0x10000 : 0;
    return MCDoAction(mc, mcActionPlay, reinterpret_cast<void*>(rate));
}
