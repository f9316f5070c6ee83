// MovieClass.h - movie elements (type 43): the movie record, the class procedure, making a movie element
// from a file, the clipboard or a drop, playing by clicks, activation with the window, the idle task,
// finding the movies of an opened document again, and the flattened form of the record.
//
// | function / record                                   | status                                       |
// |-----------------------------------------------------|----------------------------------------------|
// | MovieRec, MoovClass, MakeMoovObject                  | built; filling a layout placeholder waits   |
// |                                                     | for the placeholder lookup of the document   |
// |                                                     | windows                                      |
// | ImportMoovDo, MakeMovieObjectFromScrap,             | built                                        |
// | CopyMovieToScrap, SaveTheMovie, MovieGetFile        |                                              |
// | ActivateMovies, DeactivateAllMovies, MyMoviesTask,  | built                                        |
// | PtInActiveMovie, DoMovieActivate, DoMovieDeactivate,|                                              |
// | DoMovieUpdate, SetUpMovieDraw, GetMovieElement,     |                                              |
// | MakeMovieControls, MyPlayerFilter                   |                                              |
// | GetNumMoviesInFile, DoMyMovieAction                 | built                                        |
// | convertForMovieStorage, convertFromMovieStorage     | built                                        |
//
// A movie element's data handle is its MovieRec; the notebook's movie list (document/notebook/MovieList.h)
// holds every record whose movie is open in the document. The element shows the poster picture the record
// keeps while its movie is inactive or missing, and the movie with its controller bar while active. With
// no movie toolbox (QuickTimeAvail 0) nothing plays: importing and pasting do nothing, clicks only select.
#pragma once

#include "core/DocList.h"
#include "drawing/core/ElementTable.h"
#include "toolbox/files/Files.h"
#include "toolbox/movies/Movies.h"

#include <cstddef>
#include <cstdint>

#pragma pack(push, 2)
// OFFSET SIZE FIELD   (in memory; the document stores it through its own translator, big-endian)
//    0    4  movie: the open movie, or 0 (not found, or not yet opened)
//    4    4  window: the window the movie is shown in and draws into
//    8    2  volume: the movie's sound volume, taken when made and at every deactivation
//   10    2  flags: 0 for every movie made here; bit 0 asks DoMyMovieAction to rewind a finished movie
//   12    4  controller: the movie's controller, or 0
//   16   70  file: the movie file
//   86    4  posterLength: bytes of the poster in the stored form, else 0
//   90    4  poster: the poster frame's picture, or null
//   94    4  aliasLength: bytes of the alias in the stored form, else 0
//   98    4  alias: the alias from the document's file to the movie file, or null
struct MovieRec {
    Movie movie;
    DocWindow window;
    int16_t volume;
    int16_t flags;
    MovieController controller;
    FSSpec file;
    int32_t posterLength;
    PicHandle poster;
    int32_t aliasLength;
    Handle alias;
};
static_assert(sizeof(MovieRec) == 102);
static_assert(offsetof(MovieRec, file) == 16 && offsetof(MovieRec, posterLength) == 86);
#pragma pack(pop)

using MovieHandle = THandle<MovieRec>;

constexpr int16_t kMovieRewindFlag = 0x1;   // MovieRec::flags bit 0
constexpr uint32_t kMovieAnchorTypeMask = 0xFF;

// Alert messages (string list of the alerts) and the prompt of the movie's save request.
constexpr int16_t kMovieNoMemoryAlert = 7;
constexpr int16_t kMovieNotReadAlert = 65;      // ^1: the movie file's name, ^2: why
constexpr int16_t kMovieNotFoundAlert = 66;     // ^1: the stored file name
constexpr int16_t kMovieFailedAlert = 92;       // ^1: why
constexpr int16_t kMovieSavePromptList = 6022;
constexpr int16_t kMovieSavePromptItem = 29;

// DoMyMovieAction actions.
enum : int16_t {
    kMovieActionStillPlaying = 1,   // 1 when a movie of the window still plays (rewinding flagged finished ones)
    kMovieActionStop = 2,
    kMovieActionAttach = 3,
    kMovieActionDeactivate = 4,
    kMovieActionRestart = 5,
};

int16_t MoovClass(int16_t message, DocWindow window, void* data);

// Imports a movie file (file null: asks for one) as a new selected movie element. 0.
int16_t ImportMoovDo(DocWindow window, const FSSpec* file, int32_t ignored);
// Imports the movie file as a new selected movie element (the movie toolbox present): noErr when placed,
// else the failure, already reported in an alert.
OSErr ImportMovieFile(DocWindow window, const FSSpec& file);
// A movie element from a dropped movie or the clipboard's; 1 when made or an error was reported, 0 when
// nothing was made (no movie, or its save was cancelled).
int16_t MakeMovieObjectFromScrap(DocWindow window, Movie movie, Point where);
// Puts the movie of the window's single selected element on the clipboard. 1.
int16_t CopyMovieToScrap(DocWindow window);
// element: the element the movie already has (a movie found again), or null for a new element.
// 0, memFullErr (-108), or the movie toolbox's error.
OSErr MakeMoovObject(DocWindow window, ElementRec* element, MovieHandle record, Boolean isNew, const Point* where);
// Asks where to keep the movie and writes it there: 0 saved, 1 cancelled, -1 when it could not be written
// (the alert has said why, and no file is left).
int16_t SaveTheMovie(DocWindow window, Movie movie, FSSpec* file);
// 0 when a movie file was chosen, 1 when cancelled.
int16_t MovieGetFile(FSSpec* file, void* ignored);
// Finds the movies of the current notebook, the document just read. 1.
int16_t GetAllQuickTimeObjects(void* fileParam);
int16_t resolveMoviesInTable(ElementTableHandle table, DocWindow window, Boolean activate);
int16_t ActivateMovies(DocWindow window, Boolean activate);
int16_t DeactivateAllMovies();
int16_t MyMoviesTask(void* unused);
// 1 when the global point lies in a movie of the current document shown in the drawing window under it.
int16_t PtInActiveMovie(DocWindow window, Point global);
void DoMovieActivate(DocWindow window, ElementRec* element);
void DoMovieDeactivate(DocWindow window, ElementRec* element);
void DoMovieUpdate(DocWindow window, MovieHandle record);
int16_t SetUpMovieDraw(DocWindow window, MovieHandle record, Boolean cleanUp, Boolean* selected, Boolean* active);
// The index of the element of the window's table whose data handle is record, or -1.
int16_t GetMovieElement(DocWindow window, MovieHandle record, ElementRec** element);
OSErr MakeMovieControls(MovieHandle record, const Rect* movieRect, Rect* controllerRect);
Boolean MyPlayerFilter(MovieController mc, int16_t action, void* params);
int32_t GetNumMoviesInFile();
int16_t DoMyMovieAction(DocWindow window, int16_t action);

// The flattened form: the first 86 bytes, poster length and bytes, alias length and bytes, in the record's
// own handle grown to 102 + both lengths. convertForMovieStorage leaves both lengths 0 when the record
// cannot grow; convertFromMovieStorage makes new poster and alias handles from the bytes (null when a
// length does not fit the handle or a handle cannot be made).
// A record read back from a serialised drawing names no movie, window, controller, poster or alias of this
// process (the handles it held belong to the drawing it was written from): they are cleared, the file
// stays, so the movie is found again from its file. Does nothing to a block shorter than a record.
void ForgetMovieHandles(Handle record);
void convertForMovieStorage(MovieHandle record);
void convertFromMovieStorage(MovieHandle record);
