// MovieClass.cpp - the movie element class: drawing the movie or its poster, clicks that play and stop,
// activation and deactivation, fitting the movie to its element, resizing, deleting, the controller's
// action filter, the window's and the application's movie walks, and making the element.
//
// A record handle is never dereferenced across a call that may allocate: every step reads the fields it
// needs into locals first. Movie and controller ids are checked by the movie toolbox, so a record whose
// movie was disposed of (or never found) only draws its poster.
#include "drawing/elements/placed/MovieClass.h"

#include "document/notebook/MovieList.h"
#include "document/notebook/Notebook.h"
#include "drawing/core/DrawingSetup.h"
#include "drawing/core/ElementLoop.h"
#include "drawing/core/LargeCoords.h"
#include "drawing/core/QuartzSwitch.h"
#include "drawing/core/graphics/OffWorld.h"
#include "drawing/editor/ElementChanges.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/editor/Tracking.h"
#include "document/windows/DocumentWindows.h"
#include "drawing/elements/ElementClass.h"
#include "drawing/elements/ShapeClasses.h"
#include "drawing/elements/ShapeDrawing.h"
#include "drawing/elements/placed/PlacedPicture.h"
#include "framework/ClassMessages.h"
#include "framework/InputUtilities.h"
#include "framework/WindowState.h"
#include "shell/Shell.h"
#include "toolbox/events/Events.h"
#include "toolbox/memory/Handles.h"
#include "toolbox/windows/Windows.h"

#include <cstring>

namespace {

// Keeps a movie element, its movie record and the toolbox's movie and controller in step.
// MoovClass routes element messages to the handlers, while the window and application routines
// walk the current notebook's movie list and find each record's element by its data handle.
// FitMovie is the shared core: it places movie and controller over the element before drawing,
// activation, deactivation or idling. An active movie's element also covers the controller, an
// inactive one only the movie. SetUpMovieDraw opens the drawing port around FitMovie, and
// CleanupDrawing has to follow it.
constexpr int32_t kWithBadge = mcWithBadge;   // controller creation flags
constexpr int32_t kPrerollRate = 0;
constexpr TimeValue kPrerollTime = -1;
constexpr uint32_t kFromPlaceholderFlag = kElemFlagFromProto;
constexpr int16_t kPlaceholderTypeBase = 20;   // a filled placeholder keeps its type minus this

// Returns a copy, which stays good when the record's block moves. It doesn't follow later changes,
// so writes go through the handle itself.
MovieRec Fields(MovieHandle record) { return **record; }

// A movie record the class may read and write whole: an element's data read from a drawing may be any block.
bool IsMovieRecord(Handle record) { return IsValidHdl(record) && GetHandleSize(record) >= Size(sizeof(MovieRec)); }

bool Running() { return QuickTimeAvail != 0; }

Handle CurrentMovieList() { return NotebookMovieList(GetCurrentNoteBook()); }

bool IsNoNotebook(Handle notebook) { return !notebook || notebook.Id() == kNoWindowMarker; }

// The element's rectangles become the window-pixel rectangle r in large coordinates.
void SetElementRect(DocWindow window, ElementRec* e, const Rect& r)
{
    LargeRectRec l;
    RectToLargeRect(window, &r, &l);
    e->defRect = l;
    e->bounds = l;
}

// Draws fill and frame first, then one of three things over them: a solid rectangle for a hit
// test, the live movie, or the poster. The rectangle is normalized in a local copy, so the element
// keeps its own corner order.
int16_t Draw(DocWindow window, ElementRec* e)
{
    RectClass(kMsgDraw, window, e);
    Rect r;
    LargeRectRec d = e->defRect;
    NormalLRect(&d);
    LargeRectToRect(window, &d, &r);
    // A hit test paints the whole rectangle on both paths: a poster's white parts are part of the movie.
    if (e->flags & kElemFlagHitDrawing) {
        PaintRect(&r);
        return 1;
    }
    MovieHandle record = MovieHandle(e->data);
    if (!record || !IsMovieRecord(record))
        return 1;
    const MovieRec m = Fields(record);
    // The live movie is drawn only on screen and only while active. Printing and offscreen drawing
    // use the poster, because the movie plays into its window's port.
    if (Running() && !GetOffWorldGlobal() && !IAmPrinting && m.movie && GetMovieActive(m.movie)) {
        DoMovieUpdate(window, record);
        return 1;
    }
    if (!m.poster || !IsValidHdl(m.poster))
        return 1;
    if (!IsQuartzAvailable()) {
        DrawPicture(m.poster, &r);
        return 1;
    }
    WindowQuartzContext block(window);
    if (!block.context)
        return 1;
    const Rect port = ShapePortBounds();
    // Quartz measures y from the bottom of the port. With a port from 0 to 400, a rectangle with
    // top 50 and bottom 150 starts at y = 400 - 150 = 250 and is 100 high.
    const CGRect flipped = CGRectMake(r.left - port.left, port.bottom - r.bottom, r.right - r.left, r.bottom - r.top);
    CGContextSaveGState(block.context);
    DrawPictureInContext(block.context, *m.poster, size_t(GetHandleSize(m.poster)), flipped);
    CGContextRestoreGState(block.context);
    return 1;
}

// The controller gets the click first, and only a click outside it reaches ElementClass as an
// ordinary element click. A movie that is then found selected is started or stopped; one that
// isn't selected is activated.
int16_t Click(DocWindow window, ElementMsgRec* msg)
{
    MovieHandle record = MovieHandle(msg->element->data);
    const bool hasRecord = record && IsMovieRecord(record);
    const MovieRec m = hasRecord ? Fields(record) : MovieRec{};
    if (Running() && m.controller) {
        Point local;
        LargeToLocal(window, msg->clickPoint.v, msg->clickPoint.h, &local);
        if (MCPtInController(m.controller, local)) {
            MCClick(m.controller, window, local, int32_t(msg->click.when), 0);
            // The controller has used up the click, so code that reads the message afterwards
            // finds no modifier keys in it.
            msg->click.modifiers = 0;
            return 1;
        }
    }
    const int16_t hit = ElementClass(kMsgClick, window, msg);
    if (!hit || !Running() || !m.movie)
        return hit;
    // The element is looked up again by index, since ElementClass may have moved the table.
    ElementRec* e = ElementAt(msg->table, msg->index);
    if (e->flags & kElemFlagSelected) {
        // Only a click count of exactly 2 starts the movie. A single or a third click stops it.
        if (msg->click.clickCount == 2)
            StartMovie(m.movie);
        else
            StopMovie(m.movie);
    } else {
        DoMovieActivate(window, e);
    }
    return hit;
}

// Takes the record apart before ElementClass removes the element. The record leaves the list
// first, so no walk can meet it half disposed, and the controller goes before the movie it
// controls.
int16_t Delete(DocWindow window, ElementMsgRec* msg)
{
    ElementRec* e = ElementAt(msg->table, msg->index);
    MovieHandle record = MovieHandle(e->data);
    if (record && IsMovieRecord(record)) {
        RemoveFromMovieList(CurrentMovieList(), record);
        const MovieRec m = Fields(record);
        if (Running()) {
            DisposeMovieController(m.controller);
            DisposeMovie(m.movie);
        }
        if (m.poster)
            DeleteHandle(m.poster);
        if (m.alias)
            DeleteHandle(m.alias);
        DisposeHandle(record);
        e = ElementAt(msg->table, msg->index);
        // The record is gone by now. Clearing the field keeps the delete handling in ElementClass
        // from meeting a stale handle.
        e->data = nullptr;
    }
    return ElementClass(kMsgDelete, window, msg);
}

int16_t SizeSetup(ElementTrackRec* rec)
{
    const int16_t answer = ElementClass(kMsgSizeSetup, 0, rec);
    if (!answer)
        return answer;
    TrackerRec* t = rec->tracker;
    const ElementRec* e = ElementAt(rec->table, rec->index);
    // Tracking draws a plain rectangle through RectClass, so the movie isn't touched until Resize
    // runs at the end.
    t->image.classProc = ProcedureID(RectClass);
    t->image.defRect = e->bounds;
    if (!t->square && ShiftKey())
        t->proportional = 1;
    return answer;
}

// Lets ElementClass handle the resize first, then fits the movie box to the element's bounds. The
// answer is that of ElementClass, whether or not there is a movie to fit.
int16_t Resize(DocWindow window, ElementTrackRec* rec)
{
    const int16_t answer = ElementClass(kMsgResize, window, rec);
    const ElementRec* e = ElementAt(rec->table, rec->index);
    MovieHandle record = MovieHandle(e->data);
    if (!record || !IsMovieRecord(record))
        return answer;
    const MovieRec m = Fields(record);
    if (!Running() || !m.movie)
        return answer;
    LargeRectRec b = e->bounds;
    Rect r;
    LargeRectToRect(window, &b, &r);
    // A visible controller is hidden while the movie box changes and shown again afterwards. One
    // that was already hidden stays hidden.
    const bool visible = m.controller && MCGetVisible(m.controller);
    if (visible)
        MCSetVisible(m.controller, false);
    SetMovieBox(m.movie, &r);
    if (visible)
        MCSetVisible(m.controller, true);
    return answer;
}

// Calls fn for each record of the list that is a live handle, until fn answers false.
void ForEachMovie(Handle list, bool (*fn)(MovieHandle record, void* info), void* info)
{
    // The list may lose entries while fn runs (a deleted movie): re-read the count every step.
    for (int32_t i = 0; i < MovieListCount(list); ++i) {
        // An entry that isn't a usable movie record is skipped without ending the walk, so the
        // callbacks may read the record without checking it again.
        MovieHandle record = MovieHandle(MovieListAt(list, i));
        if (record && IsMovieRecord(record) && !fn(record, info))
            return;
    }
}

}  // namespace

// Clears the ids and handles without disposing of what they refer to, so the caller must be sure
// that nothing live hangs on them. Volume and flags keep their values.
void ForgetMovieHandles(Handle record)
{
    if (!IsMovieRecord(record))
        return;
    MovieRec& m = **MovieHandle(record);
    m.movie = 0;
    m.window = 0;
    m.controller = 0;
    m.poster = nullptr;
    m.alias = nullptr;
}

int16_t MoovClass(int16_t message, DocWindow window, void* data)
{
    if (!data)
        return ElementClass(message, window, data);
    switch (message) {
    case kMsgClick:
        return Click(window, static_cast<ElementMsgRec*>(data));
    case kMsgDraw:
        return Draw(window, static_cast<ElementRec*>(data));
    case kMsgDelete:
        return Delete(window, static_cast<ElementMsgRec*>(data));
    case kMsgUnhilite: {
        auto* msg = static_cast<ElementMsgRec*>(data);
        // ElementClass handles the unhilite before the movie is deactivated, and the element is
        // then fetched afresh because the table may have moved.
        const int16_t answer = ElementClass(kMsgUnhilite, window, msg);
        ElementRec* e = ElementAt(msg->table, msg->index);
        MovieHandle record = MovieHandle(e->data);
        if (record && IsMovieRecord(record) && (**record).movie)
            DoMovieDeactivate(window, e);
        return answer;
    }
    // Both messages are refused here and don't reach ElementClass.
    case kMsgSize:
    case kMsgDuplicate:
        return 0;
    case kMsgSizeSetup:
        return SizeSetup(static_cast<ElementTrackRec*>(data));
    case kMsgResize:
        return Resize(window, static_cast<ElementTrackRec*>(data));
    default:
        return ElementClass(message, window, data);
    }
}

// Returns the table index of the first linked element whose data is this very handle, or -1. The
// element pointer is good only until the table moves.
int16_t GetMovieElement(DocWindow window, MovieHandle record, ElementRec** element)
{
    if (element)
        *element = nullptr;
    ElementTableHandle table = WindowDrawingTable(window);
    int16_t found = -1;
    // The callback answers true to go on to the next element and false to stop at the match.
    ForEachLinked(table, [&](int16_t i) {
        if (ElementAt(table, i)->data != Handle(record))
            return true;
        found = i;
        return false;
    });
    if (found >= 0 && element)
        *element = ElementAt(table, found);
    return found;
}

namespace {

// Fits the movie (and its controller) to its element in the window and clips both to the port's clip:
// 1 when the element was found and is linked, 0 otherwise. The port is taken as it is.
int16_t FitMovie(DocWindow window, MovieHandle record, Boolean* selected, Boolean* active)
{
    ElementRec* e = nullptr;
    if (GetMovieElement(window, record, &e) < 0)
        return 0;
    const MovieRec m = Fields(record);
    const bool isActive = m.movie && GetMovieActive(m.movie);
    // Both answers are filled before the unlinked test, so they hold even when 0 is returned for
    // an unlinked element. When no element is found they stay untouched, and a caller has to
    // preset them.
    if (selected)
        *selected = (e->flags & kElemFlagSelected) != 0;
    if (active)
        *active = isActive;
    if ((e->flags & kElemFlagUnlinked) || !m.movie)
        return 0;
    LargeRectRec d = e->defRect;
    NormalLRect(&d);
    Rect r;
    LargeRectToRect(window, &d, &r);
    if (RgnHandle clip = NewRgn()) {
        GetClip(clip);
        MCSetClip(m.controller, clip, clip);
        DisposeRgn(clip);
    }
    if (isActive && m.controller && MCGetVisible(m.controller)) {
        // While the controller shows, the element's rectangle covers movie and controller
        // together, so it's the controller bounds that are set, not the movie box.
        MCSetControllerBoundsRect(m.controller, &r);
    } else if (isActive) {
        SetMovieBox(m.movie, &r);
    } else {
        // An inactive element covers the movie alone. The controller is detached while the box is
        // set, so that it doesn't take part in the change, and is attached again afterwards.
        MCSetControllerAttached(m.controller, false);
        SetMovieBox(m.movie, &r);
        MCSetControllerAttached(m.controller, true);
    }
    return 1;
}

}  // namespace

// With cleanUp false the drawing port stays open for the caller, who must call CleanupDrawing even
// when the answer is 0.
int16_t SetUpMovieDraw(DocWindow window, MovieHandle record, Boolean cleanUp, Boolean* selected, Boolean* active)
{
    SetupDrawing(window, 0);
    const int16_t answer = FitMovie(window, record, selected, active);
    if (cleanUp)
        CleanupDrawing();
    return answer;
}

// Runs inside the window's update: the update's port, clip and region stay as they are (a set-up and
// clean-up here would open the clip for the elements drawn after the movie).
void DoMovieUpdate(DocWindow window, MovieHandle record)
{
    if (!FitMovie(window, record, nullptr, nullptr))
        return;
    const MovieController mc = (**record).controller;
    // For the draw action the toolbox expects the window itself as the parameter, hence the cast
    // of its id to a pointer.
    MCDoAction(mc, mcActionDraw, reinterpret_cast<void*>(uintptr_t(window)));
    MCIdle(mc);
}

// Makes the movie live and widens its element to take in the controller. With a 160 by 120 movie
// and a controller 16 high below it, the element becomes 160 by 136.
void DoMovieActivate(DocWindow window, ElementRec* element)
{
    MovieHandle record = MovieHandle(element->data);
    if (!record || !IsMovieRecord(record))
        return;
    // This fit has to come before SetMovieActive: the element still has the movie's size, and the
    // branch for inactive movies treats it so.
    SetUpMovieDraw(window, record, false, nullptr, nullptr);
    const MovieRec m = Fields(record);
    SetMovieActive(m.movie, true);
    PrerollMovie(m.movie, kPrerollTime, kPrerollRate);
    Rect bounds;
    // If the bounds can't be had, the element keeps its rectangle.
    if (MCGetControllerBoundsRect(m.controller, &bounds) == noErr)
        SetElementRect(window, element, bounds);
    MCSetVisible(m.controller, true);
    CleanupDrawing();
}

// Undoes DoMovieActivate: the controller is hidden and the element shrinks back to the movie box.
// The present volume is saved in the record.
void DoMovieDeactivate(DocWindow window, ElementRec* element)
{
    MovieHandle record = MovieHandle(element->data);
    if (!record || !IsMovieRecord(record))
        return;
    // The movie is still active here, so a visible controller is fitted together with the movie
    // before the box is read back.
    SetUpMovieDraw(window, record, false, nullptr, nullptr);
    const MovieRec m = Fields(record);
    (**record).volume = GetMovieVolume(m.movie);
    MCSetVisible(m.controller, false);
    Rect box;
    GetMovieBox(m.movie, &box);
    SetElementRect(window, element, box);
    SetMovieActive(m.movie, false);
    InvalWindowRect(window, &box);
    CleanupDrawing();
}

// Makes the controller and stores it in the record, 0 included when it fails. The controller's
// bounds are reported as they are before the movie box is set to movieRect once more.
OSErr MakeMovieControls(MovieHandle record, const Rect* movieRect, Rect* controllerRect)
{
    const Movie movie = (**record).movie;
    const MovieController mc = NewMovieController(movie, movieRect, kWithBadge);
    (**record).controller = mc;
    if (!mc)
        return memFullErr;
    MCSetActionFilter(mc, MyPlayerFilter);
    MCDoAction(mc, mcActionSetDragEnabled, reinterpret_cast<void*>(intptr_t(false)));
    MCGetControllerBoundsRect(mc, controllerRect);
    SetMovieBox(movie, movieRect);
    return noErr;
}

// Sets looping anew each time play is chosen. Shift alone loops forward, Control loops back and
// forth with or without Shift, and neither key turns both settings off. Answering false lets the
// controller carry out the action itself.
Boolean MyPlayerFilter(MovieController mc, int16_t action, void*)
{
    if (action != mcActionPlay)
        return false;
    const uint32_t keys = GetCurrentKeyModifiers();
    const bool shift = keys & shiftKey, control = keys & controlKey;
    MCDoAction(mc, mcActionSetLooping, reinterpret_cast<void*>(intptr_t(shift || control)));
    MCDoAction(mc, mcActionSetLoopIsPalindrome, reinterpret_cast<void*>(intptr_t(control)));
    return false;
}

// Attaches a movie to the window, makes its controller and enters its record in the notebook's
// list. A new movie also gets a poster and an element, either a layout placeholder or a fresh one;
// an existing movie is fitted to the element passed in.
OSErr MakeMoovObject(DocWindow window, ElementRec* element, MovieHandle record, Boolean isNew, const Point*)
{
    Handle notebook = GetCurrentNoteBook();
    // The list is secured before the record, the movie or the table is changed.
    if (EnsureNotebookMovieList(notebook) != noErr)
        return memFullErr;
    ElementTableHandle table = WindowDrawingTable(window);
    const Movie movie = (**record).movie;
    if (isNew) {
        (**record).volume = GetMovieVolume(movie);
        (**record).flags = 0;
    }
    (**record).window = window;

    // A new movie fills the layout placeholder the window names, when there is one.
    const int16_t placeholder = isNew && table && ProtoChartToUse >= 0 && ProtoChartToUse < (*table)->capacity
                                    ? ProtoChartToUse
                                    : int16_t(-1);
    // The placeholder replaces whatever element the caller passed, so the movie takes the
    // placeholder's size below.
    if (placeholder >= 0)
        element = ElementAt(table, placeholder);
    Rect movieRect;
    // Without an element the movie keeps its own box, and the new element is sized from it later.
    if (!element) {
        GetMovieBox(movie, &movieRect);
    } else {
        LargeRectRec b = element->bounds;
        NormalLRect(&b);
        LargeRectToRect(window, &b, &movieRect);
        SetMovieBox(movie, &movieRect);
    }
    SetMovieGWorld(movie, GetWindowPort(window), nullptr);
    if (isNew) {
        GoToBeginningOfMovie(movie);
        PrerollMovie(movie, kPrerollTime, kPrerollRate);
    }
    Rect controllerRect;
    if (OSErr err = MakeMovieControls(record, &movieRect, &controllerRect); err != noErr)
        return err;

    if (isNew) {
        Rect united;
        // The new element takes the size of movie and controller together.
        UnionRect(&movieRect, &controllerRect, &united);
        PicHandle poster = GetMoviePosterPict(movie);
        int16_t index = -1;
        if (poster && placeholder >= 0)
            index = placeholder;
        else if (poster && table)
            index = NewElement(window, table);
        // Without a poster or a table entry the poster and controller are given up again. The
        // movie and its record are left to the caller.
        if (!poster || index < 0) {
            if (poster)
                KillPicture(poster);
            DisposeMovieController((**record).controller);
            (**record).controller = 0;
            return memFullErr;
        }
        WStateHandle state = GetWindowState(window);
        const int32_t top = state ? (**state).originV : 0, left = state ? (**state).originH : 0;
        // Fetched only now, because NewElement may have moved the table. The former type must be
        // read before it is overwritten.
        ElementRec* e = ElementAt(table, index);
        const int16_t formerType = e->type;
        e->classProc = ProcedureID(MoovClass);
        e->type = kDrawingTypeMoov;
        e->data = record;
        if (placeholder >= 0) {
            // The placeholder's rectangles stay; its type is kept in the low byte of the anchor.
            e->flags |= kFromPlaceholderFlag;
            // Only the masked bits of origin.h change. A placeholder of type 25 is kept there as
            // 25 - 20 = 5.
            e->origin.h = int32_t((uint32_t(e->origin.h) & ~kMovieAnchorTypeMask)
                                  | (uint32_t(formerType - kPlaceholderTypeBase) & kMovieAnchorTypeMask));
        } else {
            // The element starts at the window's origin, and its pixel size is turned into large
            // units.
            SetLRect(&e->defRect, top, left, top + (united.bottom - united.top) * kLargeUnitsPerPoint,
                     left + (united.right - united.left) * kLargeUnitsPerPoint);
            e->bounds = e->defRect;
        }
        e->attr.graphic.fillPattern = 1;
        e->attr.graphic.linePattern = 1;
        e->flags |= kElemFlagSelected;
        (**record).poster = poster;
        // A copy is passed, since the element may move in memory during the call.
        const LargeRectRec bounds = e->bounds;
        InvalLRect(window, &bounds);
        GetSelectedInfo(window);
    } else {
        // The controller of an existing movie stays hidden until the movie is activated.
        MCSetVisible((**record).controller, false);
    }
    // The append comes last, so a record whose controller or element couldn't be made doesn't
    // enter the list.
    if (AppendToMovieList(NotebookMovieList(notebook), record) != noErr)
        return memFullErr;
    return noErr;
}

// Activating reaches only selected movies of this window, deactivating only active ones. Other
// fitted movies of the window just get idle time.
int16_t ActivateMovies(DocWindow window, Boolean activate)
{
    // ForEachMovie takes a plain function pointer, so the lambda can't capture and gets its
    // arguments through this struct.
    struct Info {
        DocWindow window;
        Boolean activate;
    } info{window, activate};
    ForEachMovie(CurrentMovieList(), [](MovieHandle record, void* p) {
        const Info& in = *static_cast<Info*>(p);
        const MovieRec m = Fields(record);
        if (!m.movie || m.window != in.window)
            return true;
        // Preset because FitMovie leaves both alone when it finds no element.
        Boolean selected = false, active = false;
        if (SetUpMovieDraw(in.window, record, false, &selected, &active)) {
            if (in.activate && selected) {
                MCActivate(m.controller, in.window, true);
                MCSetVisible(m.controller, true);
            } else if (!in.activate && active) {
                MCActivate(m.controller, in.window, false);
            }
            MCIdle(m.controller);
        }
        // Runs also when the set-up answered 0, since the port was opened before the fit was
        // tried.
        CleanupDrawing();
        return true;
    }, &info);
    return 1;
}

// Disposes of the controllers and movies but keeps the records with their posters. With the movie
// id at 0 the later walks pass over them and the elements draw their posters.
int16_t DeactivateAllMovies()
{
    Handle notebook = GetCurrentNoteBook();
    if (IsNoNotebook(notebook))
        return 1;
    ForEachMovie(NotebookMovieList(notebook), [](MovieHandle record, void*) {
        const MovieRec m = Fields(record);
        DisposeMovieController(m.controller);
        DisposeMovie(m.movie);
        (**record).controller = 0;
        (**record).movie = 0;
        return true;
    }, nullptr);
    return 1;
}

// Gives each movie of the current notebook its idle time, in whatever window it lies. The caller's
// port is saved before the walk and put back after it.
int16_t MyMoviesTask(void*)
{
    Handle notebook = GetCurrentNoteBook();
    if (IsNoNotebook(notebook) || !NotebookMovieList(notebook))
        return 0;
    GrafPtr saved = nullptr;
    GetPort(&saved);
    ForEachMovie(NotebookMovieList(notebook), [](MovieHandle record, void*) {
        const MovieRec m = Fields(record);
        if (!m.movie)
            return true;
        if (CGrafPtr port = GetWindowPort(m.window))
            SetPort(port);
        if (SetUpMovieDraw(m.window, record, false, nullptr, nullptr))
            MCIdle(m.controller);
        CleanupDrawing();
        return true;
    }, nullptr);
    SetPort(saved);
    return 0;
}

// Tells whether a global point lies in a movie of this window or on its controller.
int16_t PtInActiveMovie(DocWindow window, Point global)
{
    WindowRef under = 0;
    FindWindow(global, &under);
    // A point where another window lies on top doesn't count, even if a movie of this window is
    // underneath.
    if (!under || under != window)
        return 0;
    Point local = global;
    WindowGlobalToLocal(window, &local);
    struct Info {
        DocWindow window;
        Point local;
        bool in;
    } info{window, local, false};
    ForEachMovie(CurrentMovieList(), [](MovieHandle record, void* p) {
        auto& in = *static_cast<Info*>(p);
        const MovieRec m = Fields(record);
        if (!m.movie || m.window != in.window)
            return true;
        Rect box;
        GetMovieBox(m.movie, &box);
        in.in = PtInRect(in.local, &box) || (m.controller && MCPtInController(m.controller, in.local));
        // The walk ends at the first movie that contains the point.
        return !in.in;
    }, &info);
    return info.in;
}

int32_t GetNumMoviesInFile() { return MovieListCount(CurrentMovieList()); }

// Deactivate and restart go through the notebook's whole movie list and answer 0. The other
// actions look only at the linked movie elements of the given window.
int16_t DoMyMovieAction(DocWindow window, int16_t action)
{
    if (action == kMovieActionDeactivate || action == kMovieActionRestart) {
        ForEachMovie(CurrentMovieList(), [](MovieHandle record, void* p) {
            const int16_t act = *static_cast<int16_t*>(p);
            const MovieRec m = Fields(record);
            if (!m.movie)
                return true;
            if (act == kMovieActionDeactivate) {
                SetMovieActive(m.movie, false);
                return true;
            }
            // Restart stops the movie, and makes it active again only if its element is selected.
            StopMovie(m.movie);
            ElementRec* e = nullptr;
            if (GetMovieElement(m.window, record, &e) >= 0 && (e->flags & kElemFlagSelected))
                SetMovieActive(m.movie, true);
            return true;
        }, &action);
        return 0;
    }
    ElementTableHandle table = WindowDrawingTable(window);
    int16_t answer = 0;
    ForEachLinked(table, [&](int16_t i) {
        ElementRec* e = ElementAt(table, i);
        MovieHandle record = MovieHandle(e->data);
        if (e->type != kDrawingTypeMoov || !record || !IsMovieRecord(record))
            return;
        const MovieRec m = Fields(record);
        if (!m.movie)
            return;
        switch (action) {
        case kMovieActionStillPlaying:
            // One unfinished movie is enough for the answer 1. A finished movie with the rewind
            // flag goes back to its beginning and counts as still playing; one without the flag
            // leaves the answer as it was.
            if (!IsMovieDone(m.movie)) {
                answer = 1;
            } else if (m.flags & kMovieRewindFlag) {
                GoToBeginningOfMovie(m.movie);
                answer = 1;
            }
            break;
        case kMovieActionStop:
            StopMovie(m.movie);
            break;
        case kMovieActionAttach:
            SetMovieGWorld(m.movie, GetWindowPort(window), nullptr);
            (**record).window = window;
            // The element is looked up again rather than reached through e, which may be stale
            // after the toolbox calls.
            ElementAt(table, i)->flags &= ~uint32_t(kElemFlagHidden);
            break;
        default:
            break;
        }
    });
    return answer;
}
