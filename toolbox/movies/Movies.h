// Movies.h - movies and movie controllers: opening movie files and clipboard movies, playing them in a
// window's port, their poster pictures, and the controller bar that shows under a movie.
//
// Movies and controllers are 32-bit ids (0 none) into this layer's tables, so that they can sit in
// packed records. What a movie holds (its box, sound volume, length, poster and frames) comes from the
// current movie engine (MovieEngine.h); this layer keeps each movie's place (port and box), time, rate
// and active state, and each controller's bar, visibility and looping. Nothing works before EnterMovies
// has succeeded: with no engine it answers movieToolboxUninitialized and every other call answers that
// code or does nothing.
//
// Time counts in ticks (60 a second) and runs only while a movie plays and MCIdle or MoviesTask gives
// it time: the movie advances by the ticks elapsed since it last had time, times its rate. Rates are
// Fixed (16.16): 0x10000 plays forwards at normal speed.
//
// The controller bar is kMovieControllerBarHeight pixels high and lies under the movie box while
// attached; its bounds are the movie box and the bar together. The play button is the bar's leftmost
// square; a bar at least four squares wide also has the step buttons (back, forwards: one frame) as its
// rightmost two squares and, between, the time slider, which shows how much has played and goes to the
// time clicked. While a movie with a controller plays in a port, the toolbox gives it time on its own
// (about 30 times a second, from the event loop), so each frame shows as it comes. Main thread only.
#pragma once

#include "toolbox/Types.h"
#include "toolbox/files/Files.h"
#include "toolbox/memory/Handles.h"
#include "toolbox/quickdraw/Palettes.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <cstddef>
#include <cstdint>
#include <string>

using Movie = uint32_t;             // 0 none
using MovieController = uint32_t;   // 0 none
using TimeValue = int32_t;          // ticks
using ComponentResult = int32_t;

enum : OSErr {
    couldNotResolveDataRef = -2000,     // the file holds no movie this engine can read
    invalidMovie = -2010,               // no such movie
    movieToolboxUninitialized = -2020,  // EnterMovies has not succeeded (no movie engine)
    badControllerHeight = -2030,        // no such controller
};

constexpr int16_t kMovieControllerBarHeight = 16;   // pixels

// NewMovieFromFile flags, FlattenMovie and controller creation flags.
enum : int32_t {
    newMovieActive = 1 << 0,
    createMovieFileDeleteCurFile = 1 << 31,
    mcTopLeftMovie = 1 << 0,
    mcWithBadge = 1 << 2,
};

// Controller actions (MCDoAction); params as noted.
enum : int16_t {
    mcActionIdle = 1,                   // none
    mcActionDraw = 2,                   // the window (WindowRef cast to a pointer-sized value)
    mcActionActivate = 3,
    mcActionDeactivate = 4,
    mcActionPlay = 8,                   // Fixed rate as a pointer-sized value: 0 stops
    mcActionGoToTime = 12,              // TimeValue as a pointer-sized value: stops there and shows that frame
    mcActionStep = 18,                  // frames as a pointer-sized value (negative: back): stops and shows it
    mcActionSetLooping = 21,            // Boolean as a pointer-sized value
    mcActionGetLooping = 22,            // Boolean* out
    mcActionSetLoopIsPalindrome = 23,   // Boolean as a pointer-sized value
    mcActionGetLoopIsPalindrome = 24,   // Boolean* out
    mcActionSetDragEnabled = 52,        // Boolean as a pointer-sized value
};

// Called before the controller carries out an action (its own, from a click, or one MCDoAction asks);
// answering true means the filter handled it and the controller does nothing more.
using MCActionFilterProcPtr = Boolean (*)(MovieController mc, int16_t action, void* params);

// Whether bytes (a file's first ones: 12 are enough) begin a movie file of a container the movie engine
// reads: Matroska or WebM (an EBML header), Ogg, AVI (a RIFF file of form 'AVI '), QuickTime or MP4 (a
// first atom 'ftyp', 'moov', 'mdat', 'wide', 'free', 'skip' or 'pnot'). Told by the bytes alone, not the
// file's name.
Boolean IsMovieFileData(const uint8_t* bytes, size_t length);

OSErr EnterMovies();
void ExitMovies();
OSErr GetMoviesError();   // the result of the last call that reports through it
// Why that call failed, in one line ("it needs the H.264 decoder, which is not installed"); empty after a
// success.
const std::string& GetMoviesErrorText();

// Movie files. OpenMovieFile opens the file's data fork (fsRdPerm and the others, as FSpOpenDF);
// NewMovieFromFile reads the movie the open file holds (resId, name and dataRefWasChanged may be null;
// resId answers 128, the first movie).
OSErr OpenMovieFile(const FSSpec* file, int16_t* refNum, int8_t permission);
OSErr CloseMovieFile(int16_t refNum);
OSErr NewMovieFromFile(Movie* movie, int16_t refNum, int16_t* resId, StringPtr name, int16_t flags,
                       Boolean* dataRefWasChanged);
// The movie the bytes of a movie file hold (a flattened movie, as on the clipboard and in drags).
OSErr NewMovieFromHandle(Movie* movie, Handle h, int16_t flags, Boolean* dataRefWasChanged);
// The movie on the clipboard ('moov'), or 0.
Movie NewMovieFromScrap(int32_t flags);
// Puts the movie's flattened bytes on the clipboard as 'moov'.
OSErr PutMovieOnScrap(Movie movie, int32_t flags);
// The movie's flattened bytes in a new handle (the caller disposes of it).
OSErr PutMovieIntoHandle(Movie movie, Handle h);
// Writes the movie into a new movie file (type 'MooV', the given creator); with
// createMovieFileDeleteCurFile an existing file is replaced, else it answers dupFNErr. Reports through
// GetMoviesError.
void FlattenMovie(Movie movie, int32_t flattenFlags, const FSSpec* file, OSType creator, int16_t scriptTag,
                  int32_t createFlags, int16_t* resId, ConstStr255Param resName);
void DisposeMovie(Movie movie);

int16_t GetMovieVolume(Movie movie);   // 0x100 full; 0 for no movie
void SetMovieVolume(Movie movie, int16_t volume);
void GetMovieBox(Movie movie, Rect* box);
void SetMovieBox(Movie movie, const Rect* box);
// The port the movie draws into (port-local coordinates for its box).
void SetMovieGWorld(Movie movie, CGrafPtr port, GDHandle device);
void GetMovieGWorld(Movie movie, CGrafPtr* port, GDHandle* device);
void GoToBeginningOfMovie(Movie movie);
OSErr PrerollMovie(Movie movie, TimeValue time, int32_t rate);
void SetMovieActive(Movie movie, Boolean active);
Boolean GetMovieActive(Movie movie);
// A new picture of the movie's poster frame (the caller kills it), or null.
PicHandle GetMoviePosterPict(Movie movie);
void StartMovie(Movie movie);
void StopMovie(Movie movie);
Boolean IsMovieDone(Movie movie);
int32_t GetMovieRate(Movie movie);
TimeValue GetMovieTime(Movie movie);
TimeValue GetMovieDuration(Movie movie);
// Gives every playing movie time (the controllers' MCIdle does it for its own).
void MoviesTask(Movie movie, int32_t maxMilliseconds);

MovieController NewMovieController(Movie movie, const Rect* movieRect, int32_t flags);
void DisposeMovieController(MovieController mc);
Movie MCGetMovie(MovieController mc);
OSErr MCSetActionFilter(MovieController mc, MCActionFilterProcPtr filter);
ComponentResult MCDoAction(MovieController mc, int16_t action, void* params);
ComponentResult MCGetControllerBoundsRect(MovieController mc, Rect* bounds);
ComponentResult MCSetControllerBoundsRect(MovieController mc, const Rect* bounds);
ComponentResult MCSetVisible(MovieController mc, Boolean visible);
ComponentResult MCGetVisible(MovieController mc);
ComponentResult MCSetControllerAttached(MovieController mc, Boolean attached);
ComponentResult MCIsControllerAttached(MovieController mc);
// Clips the controller bar (clip) and the movie (movieClip) to regions of the port; null leaves one as
// it is. The regions are copied.
ComponentResult MCSetClip(MovieController mc, RgnHandle clip, RgnHandle movieClip);
ComponentResult MCActivate(MovieController mc, WindowRef window, Boolean activate);
// Gives the movie time and answers 0.
ComponentResult MCIdle(MovieController mc);
// Whether the port-local point lies in the controller bar or, attached, the movie.
ComponentResult MCPtInController(MovieController mc, Point where);
// A click at the port-local point: on the play button it plays or pauses (through mcActionPlay).
ComponentResult MCClick(MovieController mc, WindowRef window, Point where, int32_t when, int32_t modifiers);
