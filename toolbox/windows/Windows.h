// Windows.h - toolbox windows: a frame from the window's definition around a content rectangle, a port
// the toolbox draws the content into, a title, controls, an event target, the default and cancel buttons,
// layers and z-order, activation, update regions, dragging, resizing and zooming.
//
// A window reference is a 32-bit even id; a disposed id is never reissued and answers nothing. The port is
// window-local: (0, 0) is its top-left, which for every standard definition is the content's top-left,
// and its pixels are what the display backend shows.
// Every window's target has the standard handler, installed first (so handlers installed later run before
// it), which:
//  - kEventMouseDown: in the frame, drags (title bar), resizes (grow box), or tracks a box (drawn pressed
//    while the mouse is down inside it, normal while outside) and on its release over it sends kEventWindowClose (close box), kEventWindowZoom (zoom box) or collapses; in the content
//    of an inactive window, selects it first; then finds the control under the click and runs
//    HandleControlClick on it;
//  - kEventRawKeyDown: Return and keypad Enter press the default button, Escape (and command-period)
//    the cancel button, when that button exists and is active and enabled; other keys are not handled;
//  - kEventWindowDrawContent: erases the content in the window's background and draws its controls;
//  - kEventWindowActivated / Deactivated: sends kEventWindowHandleActivate / HandleDeactivate;
//  - kEventWindowZoom: zooms toward the other state (ZoomWindowIdeal), then sends kEventWindowZoomed (76)
//    when the bounds changed;
//  - kEventWindowClose: disposes of the window (a handler that takes the close keeps it).
// ShowWindow sends kEventWindowShown (24) to a window that was hidden, HideWindow kEventWindowHidden (25)
// to one that was shown (DisposeWindow hides first).
#pragma once

#include "toolbox/Types.h"
#include "toolbox/cf/CFBase.h"
#include "toolbox/events/CarbonEvents.h"
#include "toolbox/quickdraw/Palettes.h"   // WindowRef
#include "toolbox/quickdraw/QuickDraw.h"

#include <cstdint>
#include <string>

using WindowClass = uint32_t;
using WindowAttributes = uint32_t;
enum : WindowClass {
    kAlertWindowClass = 1,
    kMovableAlertWindowClass = 2,
    kModalWindowClass = 3,
    kMovableModalWindowClass = 4,
    kFloatingWindowClass = 5,
    kDocumentWindowClass = 6,
    kToolbarWindowClass = 12,   // a floating palette with no title bar and its own activation
    // A popup holding an open menu: shown above every layer, with no frame, never activated, and outside
    // the window list (FrontWindow, GetWindowList, FindWindow and the idle update pass never see it); the
    // display backend makes it through its popup slot. Its owner draws its port and presents it.
    kMenuWindowClass = 15,
};
enum : WindowAttributes {
    kWindowNoAttributes = 0,
    kWindowCloseBoxAttribute = 1u << 0,
    kWindowHorizontalZoomAttribute = 1u << 1,
    kWindowVerticalZoomAttribute = 1u << 2,
    kWindowFullZoomAttribute = kWindowHorizontalZoomAttribute | kWindowVerticalZoomAttribute,
    kWindowCollapseBoxAttribute = 1u << 3,
    kWindowResizableAttribute = 1u << 4,
    kWindowStandardDocumentAttributes = 0x1F,   // close, both zooms, collapse, resizable
    kWindowNoActivatesAttribute = 1u << 17,
    kWindowStandardHandlerAttribute = 1u << 25,   // every window gets the standard handler; kept for callers
    kWindowInWindowMenuAttribute = 1u << 27,
    kWindowLiveResizeAttribute = 1u << 28,
};
// Layers, back to front: documents (and plain windows), floating windows (floating, toolbar), modal
// windows (alerts and modal dialogs, movable or not). A window is ordered only among its own layer.
// Menu windows lie above them all, newest in front, outside the window list.
enum WindowActivationScope : uint32_t {
    kWindowActivationScopeNone = 0,
    kWindowActivationScopeIndependent = 1,   // hilited while visible, whatever else is active (palettes)
    kWindowActivationScopeAll = 2,           // the front document or modal window is the one active
};

using WindowRegionCode = uint16_t;
enum : WindowRegionCode {
    kWindowTitleBarRgn = 0,
    kWindowTitleTextRgn = 1,
    kWindowCloseBoxRgn = 2,
    kWindowZoomBoxRgn = 3,
    kWindowDragRgn = 5,
    kWindowGrowRgn = 6,
    kWindowCollapseBoxRgn = 7,
    kWindowStructureRgn = 32,
    kWindowContentRgn = 33,
    kWindowUpdateRgn = 34,
    kWindowOpaqueRgn = 35,
    kWindowGlobalPortRgn = 40,
};
// Where a global point lies (FindWindow).
using WindowPartCode = int16_t;
enum : WindowPartCode {
    inDesk = 0,
    inNoWindow = 0,
    inMenuBar = 1,
    inContent = 3,
    inDrag = 4,
    inGrow = 5,
    inGoAway = 6,
    inZoomIn = 7,    // toward the user state
    inZoomOut = 8,   // toward the standard state
    inCollapseBox = 11,
    inStructure = 15,
};
enum : OSStatus {
    errInvalidWindowRef = -5600,
    errWindowDoesNotHaveProxy = -5602,
    errWindowRegionCodeInvalid = -30593,   // a window definition does not know the region asked for
    errWindowDoesNotFitOnscreen = -5617,
};

constexpr int32_t kMaxWindowSide = 16384;   // pixels, the most either side of a window's content may be

// ---- Window definitions ------------------------------------------------------------------------------------
// A window's frame (its structure, title bar, boxes and content regions, hit testing and frame drawing)
// comes from its definition procedure. Each class has a standard definition; CreateCustomWindow and
// NewCWindow take one of the application's, by procedure or by a registered proc id. The window manager
// asks regions through kWindowMsgGetRegion when the definition's features include
// kWindowCanGetWindowRegion; otherwise the structure and content are the port's rectangle.
using WindowDefProcPtr = int32_t (*)(int16_t varCode, WindowRef window, int16_t message, intptr_t param);
using WindowDefUPP = WindowDefProcPtr;
inline WindowDefUPP NewWindowDefUPP(WindowDefProcPtr proc) { return proc; }
inline void DisposeWindowDefUPP(WindowDefUPP) {}

enum : int16_t {
    kWindowMsgDraw = 0,               // param: 0 the whole frame; a box's hit-test answer (wInGoAway,
                                      // wInZoomIn/Out, wInCollapseBox): that box toggled between its
                                      // normal and pressed looks as the mouse held on it came or went
    kWindowMsgHitTest = 1,            // param: global point, v in the low and h in the high 16 bits
    kWindowMsgInitialize = 3,
    kWindowMsgCleanUp = 4,
    kWindowMsgDrawGrowOutline = 5,    // param: const Rect* (global)
    kWindowMsgDrawGrowBox = 6,
    kWindowMsgGetFeatures = 7,        // param: uint32_t* features; answers 1 when it stored them
    kWindowMsgGetRegion = 8,          // param: GetWindowRegionRec*; answers noErr or an error
    kWindowMsgDragHilite = 9,
    kWindowMsgModified = 10,
    kWindowMsgDrawInCurrentPort = 11,
    kWindowMsgStateChanged = 13,      // param: the kWindowState... bits that changed
    kWindowMsgGetGrowImageRegion = 19,
};
// Answers of kWindowMsgHitTest.
enum : int16_t {
    wNoHit = 0,
    wInContent = 1,
    wInDrag = 2,
    wInGrow = 3,
    wInGoAway = 4,
    wInZoomIn = 5,
    wInZoomOut = 6,
    wInCollapseBox = 9,
    wInStructure = 12,
};
// Feature bits of kWindowMsgGetFeatures.
enum : uint32_t {
    kWindowCanGrow = 1u << 0,
    kWindowCanZoom = 1u << 1,
    kWindowCanCollapse = 1u << 2,
    kWindowIsModal = 1u << 3,
    kWindowCanGetWindowRegion = 1u << 4,
    kWindowHasTitleBar = 1u << 5,
};
// kWindowMsgStateChanged bits.
enum : uint32_t {
    kWindowStateTitleChanged = 1u << 0,
};
struct GetWindowRegionRec {
    RgnHandle winRgn;                // global; the definition fills it
    WindowRegionCode regionCode;
};

enum WindowDefType : uint32_t { kWindowDefProcPtr = 0, kWindowDefProcID = 2 };
struct WindowDefSpec {
    WindowDefType defType = kWindowDefProcPtr;
    WindowDefUPP defProc = nullptr;   // kWindowDefProcPtr
    int16_t procID = 0;               // kWindowDefProcID: definition resource id x 16 + variation code
};

// Proc ids of the standard definitions (resource id x 16 + variation). The variation's low bits add a
// grow box (1) and zoom boxes (2 vertical, 4 horizontal, 6 both) to documents and floating windows.
enum : int16_t {
    kWindowDocumentProc = 1024,
    kWindowGrowDocumentProc = 1025,
    kWindowFullZoomGrowDocumentProc = 1031,
    kWindowPlainDialogProc = 1040,
    kWindowModalDialogProc = 1042,
    kWindowMovableModalDialogProc = 1043,
    kWindowAlertProc = 1044,
    kWindowMovableAlertProc = 1045,
    kWindowFloatProc = 1057,
    kWindowFloatGrowProc = 1059,
};

// Registers defProc as the definition of resource id resID (64 to 67 are the standard ones; paramErr
// for those, for a null procedure or an id out of 0..2047): a window made with proc id resID x 16 + v
// uses it with variation code v. A later registration of the same id replaces the earlier one for
// windows made afterwards.
OSStatus RegisterWindowDefinition(int16_t resID, WindowDefUPP defProc);
// A window of windowClass whose definition is def's; bounds is the port's rectangle (global) and the
// definition says where the content lies inside it. paramErr for a null or unregistered definition, or
// bounds CreateNewWindow refuses.
OSStatus CreateCustomWindow(const WindowDefSpec* def, WindowClass windowClass, WindowAttributes attributes,
                            const Rect* bounds, WindowRef* outWindow);
// The classic form: a window from a 'WIND' record's fields. A standard proc id picks the class and its
// boxes (goAwayFlag: a close box); another is looked up among the registered definitions. Shown and
// selected when visible; null for an unknown proc id or unacceptable bounds. behind: kFirstWindowOfClass
// puts it in front of its layer.
constexpr WindowRef kFirstWindowOfClass = 0xFFFFFFFFu;
WindowRef NewCWindow(const Rect* boundsRect, const char* titleUTF8, Boolean visible, int16_t procID,
                     WindowRef behind, Boolean goAwayFlag, uint32_t refCon);

// Makes a hidden window whose content occupies contentBounds (global), in front of its layer; its port is
// cleared to the window's background (white). paramErr for an empty or oversized (over kMaxWindowSide
// pixels a side) rectangle or a class not listed above.
OSStatus CreateNewWindow(WindowClass windowClass, WindowAttributes attributes, const Rect* contentBounds,
                         WindowRef* outWindow);
// Disposes of the window's controls (through WindowControlProcs), its handlers and target, its port; hides it
// first. An invalid reference is ignored.
void DisposeWindow(WindowRef window);
Boolean IsValidWindowRef(WindowRef window);

WindowClass GetWindowClassOf(WindowRef window);   // 0 for an invalid reference
OSStatus GetWindowClass(WindowRef window, WindowClass* outClass);
OSStatus GetWindowAttributes(WindowRef window, WindowAttributes* outAttributes);
// What the window's definition answered to kWindowMsgGetFeatures when the window was made (kWindowCanGrow
// ...; 0 when it answered nothing).
OSStatus GetWindowFeatures(WindowRef window, uint32_t* outFeatures);
// Sets then clears bits; the frame's boxes follow (a close box appears with kWindowCloseBoxAttribute).
OSStatus ChangeWindowAttributes(WindowRef window, WindowAttributes setThese, WindowAttributes clearThese);
// The window's kind: a 16-bit number its owner chooses (0 in a new window).
void SetWindowKind(WindowRef window, int16_t kind);
int16_t GetWindowKind(WindowRef window);
OSStatus SetWindowActivationScope(WindowRef window, WindowActivationScope scope);
OSStatus GetWindowActivationScope(WindowRef window, WindowActivationScope* scope);

// ---- Visibility, order and activation ---------------------------------------------------------------------
// Windows are ordered front to back inside their layer (modal above floating above documents). The active
// window is the frontmost visible window of the document and modal layers; it and every visible window of
// independent scope are hilited. When the active window changes, the one that was active gets
// kEventWindowDeactivated and then the new one kEventWindowActivated; the standard handler answers those
// with kEventWindowHandleDeactivate (92) and kEventWindowHandleActivate (91).
//
// Shows the window (ordered where it stands) and draws its frame; its content is marked for redrawing
// whole, so the loop's next idle pass draws it (one kEventWindowDrawContent) and presents it.
void ShowWindow(WindowRef window);
void HideWindow(WindowRef window);
Boolean IsWindowVisible(WindowRef window);
// Brings the window to the front of its layer and so, for a document or modal window, activates it.
void SelectWindow(WindowRef window);
void BringToFront(WindowRef window);   // the same order change, whether or not it activates
// Puts window just behind behindWindow (0: at the back of its layer); windows of other layers keep theirs.
void SendBehind(WindowRef window, WindowRef behindWindow);
WindowRef FrontWindow();                 // the frontmost visible window of any layer; 0 when none
WindowRef FrontNonFloatingWindow();      // the frontmost visible document or modal window
WindowRef ActiveNonFloatingWindow();     // the active window (as above); 0 when none
WindowRef GetUserFocusWindow();          // the window keys go to: the active window
// The window list, front to back, hidden windows included; 0 after the last.
WindowRef GetWindowList();
WindowRef GetNextWindow(WindowRef window);
// Of one class (visible only when mustBeVisible).
WindowRef GetFrontWindowOfClass(WindowClass windowClass, Boolean mustBeVisible);
WindowRef GetNextWindowOfClass(WindowRef window, WindowClass windowClass, Boolean mustBeVisible);
void HiliteWindow(WindowRef window, Boolean hilited);   // the frame's look only; activation is unchanged
Boolean IsWindowHilited(WindowRef window);
Boolean IsWindowActive(WindowRef window);
OSStatus CollapseWindow(WindowRef window, Boolean collapse);   // a collapsed window has an empty content
Boolean IsWindowCollapsed(WindowRef window);
OSStatus SetWindowModified(WindowRef window, Boolean modified);
Boolean IsWindowModified(WindowRef window);

// The window keeps its own copy of the title (paramErr for null); an untitled window answers "".
OSStatus SetWindowTitleWithCFString(WindowRef window, CFStringRef title);
OSStatus CopyWindowTitleAsCFString(WindowRef window, CFStringRef* outTitle);   // the caller releases it

// ---- Geometry ---------------------------------------------------------------------------------------------
// The bounds of a region (structure 32, content 33, title bar 0, port 40 ... all global).
// errInvalidWindowRef, paramErr for a null rectangle, errWindowRegionCodeInvalid for a region the
// definition does not know.
OSStatus GetWindowBounds(WindowRef window, WindowRegionCode region, Rect* globalBounds);
// Sets the structure or content bounds (paramErr for another code, an empty or oversized rectangle). The
// window gets kEventWindowBoundsChanging (a handler may rewrite kEventParamCurrentBounds, the content
// bounds that will hold), then moves, then kEventWindowBoundsChanged. A new size gives the window a new
// port of that size, cleared and marked for redrawing whole (the idle pass draws it); a move keeps the port.
OSStatus SetWindowBounds(WindowRef window, WindowRegionCode region, const Rect* globalBounds);
// The display backend's window manager moved or resized window on its own (DisplayInputKind::WindowMoved,
// WindowResized): the record takes the new content bounds (global) as they are, structure and port
// following, with a new port of the new size marked for redrawing whole, as SetWindowBounds does; but no
// bounds event is sent (the event system sends kEventWindowBoundsChanged after this) and the backend is
// not told again. paramErr (nothing changes) for an empty or oversized rectangle, errInvalidWindowRef,
// memFullErr when the new port cannot be made.
OSStatus PlaceWindowFromDisplay(WindowRef window, const Rect* contentBounds);
// Moves the content's top-left to (h, v) global / makes the content w x h; the same events.
void MoveWindow(WindowRef window, int16_t h, int16_t v, Boolean front);
void SizeWindow(WindowRef window, int16_t w, int16_t h, Boolean fUpdate);
Rect* GetWindowPortBounds(WindowRef window, Rect* bounds);   // window-local: (0, 0, height, width)
// Copies a region into rgn, which the caller made: the update region is window-local, every other global.
// errInvalidWindowRef, paramErr for a null region or a code no region has, errWindowRegionCodeInvalid for
// a region the window's definition does not serve.
OSStatus GetWindowRegion(WindowRef window, WindowRegionCode region, RgnHandle rgn);
// Where the global point lies: the part of the frontmost visible window there (its reference in
// *outWindow), inMenuBar in the main screen's menu bar, inDesk elsewhere.
WindowPartCode FindWindow(Point globalPoint, WindowRef* outWindow);

// Screens: the screen holding most of the window's structure (its region code's bounds), and what
// windows may use of a screen: its rectangle less the menu bar (GetMBarHeight) on the main screen.
OSStatus GetWindowGreatestAreaDevice(WindowRef window, WindowRegionCode region, GDHandle* outDevice,
                                     Rect* outGreatestDeviceRect);
OSStatus GetAvailableWindowPositioningBounds(GDHandle device, Rect* availableRect);
// Brings the window onto its screen (the one holding most of it, or screenRect when given). The options:
// kWindowConstrainMoveRegardlessOfFit moves a window larger than the screen to its top-left (otherwise
// such a window stays put); kWindowConstrainMayResize shrinks it to fit; kWindowConstrainAllowPartial
// lets it overhang as long as its title bar is reachable; kWindowConstrainCalcOnly changes nothing and
// answers the structure it would get in *outStructure.
enum : uint32_t {
    kWindowConstrainMayResize = 1u << 0,
    kWindowConstrainMoveRegardlessOfFit = 1u << 1,
    kWindowConstrainAllowPartial = 1u << 2,
    kWindowConstrainCalcOnly = 1u << 3,
    kWindowConstrainStandardOptions = kWindowConstrainMoveRegardlessOfFit,
};
OSStatus ConstrainWindowToScreen(WindowRef window, WindowRegionCode regionCode, uint32_t options,
                                 const Rect* screenRect, Rect* outStructure);

// ---- Tracking -------------------------------------------------------------------------------------------
// Each follows the mouse while the button is down (StillDown and GetMouse), so a test scripts the gesture.
//
// Drags the window by its title bar from startPoint (global): every move proposes content bounds offset
// by the mouse's travel, kept inside dragBounds (null: the desktop, all screens) for the mouse; the
// window gets kEventWindowBoundsChanging with kWindowBoundsChangeUserDrag | kWindowBoundsChangeOriginChanged
// (a handler's rewritten current bounds are where it goes), moves, and when the button is up
// kEventWindowBoundsChanged. A click without travel selects the window only.
void DragWindow(WindowRef window, Point startPoint, const Rect* dragBounds);
// Resizes from startPoint, the grow box: width and height stay within sizeConstraints (left, top the least,
// right, bottom the most; null: 64 x 64 up to the screens); answers whether the size changed and the new
// content bounds. Bounds events carry kWindowBoundsChangeUserResize | kWindowBoundsChangeSizeChanged.
Boolean ResizeWindow(WindowRef window, Point startPoint, const Rect* sizeConstraints, Rect* newContentRect);
// The classic form: answers the new size (height in the high 16 bits, width in the low), 0 when none; the
// caller sizes the window.
int32_t GrowWindow(WindowRef window, Point startPoint, const Rect* sizeConstraints);
// Draws a resizable window's grow box (its definition's kWindowMsgDrawGrowBox) into its port; the standard
// handler does so after the controls whenever it draws the content.
void DrawGrowIcon(WindowRef window);
// Follows a drag of rgn (global) from startPoint: the offset follows the mouse on axis (0 both,
// 1 horizontal only, 2 vertical only), the pointer pinned inside limitRect; released outside slopRect the
// answer is 0x80008000, else the offset, vertical in the high 16 bits, horizontal in the low. actionProc
// (may be null) runs once per poll. No outline is drawn on the screen.
using DragGrayRgnUPP = void (*)();
enum : int16_t { noConstraint = 0, hAxisOnly = 1, vAxisOnly = 2 };
int32_t DragGrayRgn(RgnHandle rgn, Point startPoint, const Rect* limitRect, const Rect* slopRect, int16_t axis,
                    DragGrayRgnUPP actionProc);

// ---- Zoom -----------------------------------------------------------------------------------------------
// A window zooms between two content rectangles: its user state (where the user put it) and its standard
// state (by default what its screen offers, less the frame). Zooming out (inZoomOut, 8) keeps the current
// bounds as the user state and goes to the standard state; zooming in (inZoomIn, 7) goes back to the user
// state. The bounds events carry kWindowBoundsChangeZoom.
void ZoomWindow(WindowRef window, WindowPartCode part, Boolean front);
// With an ideal size (width h, height v; null: ask the window with kEventWindowGetIdealSize, and when
// nobody answers, the screen's): the standard state is that size at the window's top-left, kept on its
// screen. Zooming in goes to the ideal user state when one was set, else to the user state.
OSStatus ZoomWindowIdeal(WindowRef window, WindowPartCode part, Point* ioIdealSize);
// Whether the content is the standard state for idealSize (null: the standard state as it stands); the
// standard state in *outIdealStandardState when non-null.
Boolean IsWindowInStandardState(WindowRef window, const Point* idealSize, Rect* outIdealStandardState);
OSStatus SetWindowStandardState(WindowRef window, const Rect* r);
OSStatus GetWindowStandardState(WindowRef window, Rect* r);
OSStatus SetWindowUserState(WindowRef window, const Rect* r);
OSStatus GetWindowUserState(WindowRef window, Rect* r);
OSStatus SetWindowIdealUserState(WindowRef window, const Rect* r);
OSStatus GetWindowIdealUserState(WindowRef window, Rect* r);

// ---- Reference constant and updates ---------------------------------------------------------------------

// The window's reference constant: 32 bits its owner keeps there (such as the id of a handle); 0 in a new
// window and for an invalid reference.
void SetWRefCon(WindowRef window, uint32_t data);
uint32_t GetWRefCon(WindowRef window);

// The update region (window-local): what has been marked for redrawing. InvalWindowRect/Rgn adds (clipped
// to the content), ValidWindowRect/Rgn takes away; nothing for an invalid reference or a null argument.
// Drawing the content whole empties it. What is marked is drawn when the event loop is idle
// (SendWindowUpdates): one kEventWindowDrawContent per window, between BeginUpdate and EndUpdate.
void InvalWindowRect(WindowRef window, const Rect* bounds);
void ValidWindowRect(WindowRef window, const Rect* bounds);
void InvalWindowRgn(WindowRef window, RgnHandle rgn);   // rgn window-local
void ValidWindowRgn(WindowRef window, RgnHandle rgn);
// BeginUpdate limits the port's visible region to the update region (drawing is clipped to it) and empties
// the update region; EndUpdate restores the visible region and presents what was updated. They pair per
// window; an EndUpdate without BeginUpdate does nothing.
void BeginUpdate(WindowRef window);
void EndUpdate(WindowRef window);
// The loop's idle pass: every visible window with a non-empty update region, front to back, is updated:
// BeginUpdate, its port erased (inside the update region) and made current, kEventWindowDrawContent,
// EndUpdate. Answers how many windows were updated.
int32_t SendWindowUpdates();
Boolean WindowsNeedUpdate();   // whether SendWindowUpdates has anything to do

CGrafPtr GetWindowPort(WindowRef window);   // null for an invalid reference
// The frame's pixels: a port the structure's bounds in size whose coordinates are global, into which the
// definition draws the frame (kWindowMsgDraw) when a visible window is shown, moved or resized, changes
// hilite, title, modified state, attributes or collapse. Null for an invalid or never shown window and
// while the display backend reports frame extents (its window manager draws the frames). A backend shows
// its pixels outside the content region.
CGrafPtr GetWindowFramePort(WindowRef window);
WindowRef GetWindowFromPort(CGrafPtr port);  // 0 when the port is no window's
void SetPortWindowPort(WindowRef window);

// Redraws the content whole now if the window is visible (erase, then kEventWindowDrawContent), empties
// the update region and presents it.
void DrawWindowContent(WindowRef window);
// Tells the display backend that r (window-local; null: the whole content) has new pixels.
void PresentWindowRect(WindowRef window, const Rect* r);
// Presents what drawing outside an update changed in each shown window's port (its buffer's dirty area,
// QDIsPortBufferDirty), as a buffered screen shows a port's drawing: called whenever the application
// waits or polls for input, so that a click's selection, a commit's new text or a tracking loop's feedback
// shows at once. A window between BeginUpdate and EndUpdate is left to EndUpdate.
void PresentDrawnWindows();

// Whether windows are drawn (on unless turned off). A run that shows nothing to anyone (a command-line
// command) turns it off: frames and content are then never drawn (DrawWindowContent and SendWindowUpdates
// empty the update regions without erasing or sending kEventWindowDrawContent, and no frame is made), and
// nothing is presented; everything else is as always: order, visibility, activation and its events, update
// regions, ports and controls. Drawing a window's content through its own messages (printing, exporting)
// is not affected.
void SetWindowsDrawn(Boolean drawn);
Boolean WindowsDrawn();

EventTargetRef GetWindowEventTarget(WindowRef window);   // null for an invalid reference
inline OSStatus InstallWindowEventHandler(WindowRef window, EventHandlerUPP h, uint32_t n,
                                          const EventTypeSpec* list, void* userData, EventHandlerRef* outRef)
{
    return InstallEventHandler(GetWindowEventTarget(window), h, n, list, userData, outRef);
}

// The buttons Return and Escape press (0: none).
OSStatus SetWindowDefaultButton(WindowRef window, ControlRef button);
OSStatus SetWindowCancelButton(WindowRef window, ControlRef button);
OSStatus GetWindowDefaultButton(WindowRef window, ControlRef* button);
OSStatus GetWindowCancelButton(WindowRef window, ControlRef* button);

// Window-local and global coordinates of window's content.
void WindowLocalToGlobal(WindowRef window, Point* pt);
void WindowGlobalToLocal(WindowRef window, Point* pt);

// ---- For the toolbox's own managers (events, controls, display backends) ---------------------------------

// The window's title as UTF-8; empty for an invalid reference or an untitled window.
std::string WindowTitleUTF8(WindowRef window);

// Makes port current for a scope with SetPort (the current device stays: a window draws for the screen),
// then restores the port that was current. Code run inside the scope may dispose of ports (a window
// disposed of or resized): a saved port disposed of meanwhile is not restored, and no port is current
// then. IsValidPort decides that without reading the port.
class WindowPortSwitch {
public:
    explicit WindowPortSwitch(CGrafPtr port);
    ~WindowPortSwitch();
    WindowPortSwitch(const WindowPortSwitch&) = delete;
    WindowPortSwitch& operator=(const WindowPortSwitch&) = delete;

private:
    CGrafPtr saved_ = nullptr;
};
