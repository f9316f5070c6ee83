// DisplayBackend.h - what shows the toolbox's windows and gives it input: one record of procedures.
//
// The toolbox draws every window's content and frame itself into the window's port (toolbox/windows),
// and its menus and help tags into popup windows; a backend only shows those pixels, gives raw input
// (DisplayInput.h) and the live state of pointer and keyboard, keeps the clock, and offers the services
// of the desktop (screens, cursor, beep, colour picker). Nothing outside toolbox/display asks which
// backend runs. The headless backend (display/headless) is current until SetDisplayBackend names another;
// tests run on it.
//
// Coordinates given to and taken from a backend are global (screen) coordinates, in pixels, with the
// main screen's top-left at (0, 0). A null slot is allowed everywhere but name; the Display... calls below
// say what then happens.
#pragma once

#include "toolbox/Types.h"
#include "toolbox/display/DisplayInput.h"
#include "toolbox/display/DisplayPrint.h"
#include "toolbox/menus/Menus.h"
#include "toolbox/quickdraw/Palettes.h"   // WindowRef
#include "toolbox/quickdraw/QuickDraw.h"   // ScreenDeviceRec

#include <cstdint>
#include <string>
#include <vector>

struct NColorPickerInfo;   // toolbox/color/ColorPicker.h
struct NavChooserRec;      // toolbox/files/Navigation.h
struct OpaqueDragRef;      // toolbox/drag/Drag.h (DragRef)

// How a window holds the user's attention, for a backend that tells its window manager.
enum class DisplayModality : uint8_t {
    None,          // a document, floating or popup window
    Application,   // an application-modal window: the others take no input while it is up
    Window,        // a sheet: modal to its parent only
};

// What kind of modal opened (ModalOpened).
enum class DisplayModalKind : uint8_t {
    Window,           // a modal window or dialog
    Alert,            // an alert: its text is its message
    StandardDialog,   // a dialog of the backend's own (colour picker, file chooser)
};

// The cursor to show.
enum class DisplayCursorShape : uint8_t {
    Arrow, IBeam, Crosshair, Plus, Watch, ClosedHand, OpenHand, PointingHand, ContextualMenu,
    Copy, NotAllowed, ResizeLeftRight, ResizeUpDown, Custom,
};
struct DisplayCursorRec {
    DisplayCursorShape shape = DisplayCursorShape::Arrow;
    uint16_t data[16] = {};        // Custom: a 16 x 16 one-bit image, row by row, bit 15 the leftmost pixel
    uint16_t mask[16] = {};        // Custom: which pixels are drawn
    Point hotSpot = {0, 0};        // Custom: the pixel that points, (v, h) from the top-left
    Boolean visible = true;        // false while the cursor is hidden
    Boolean obscured = false;      // hidden until the mouse moves (the toolbox then sets it again, shown)
};

// The user's settings for timing, in ticks (1/60 s).
struct DisplaySettingsRec {
    uint32_t doubleClickTicks = 30;      // the longest time between the clicks of a double click
    uint32_t caretBlinkTicks = 32;       // the caret's blink half-period
    int16_t keyRepeatDelayTicks = 24;    // before a key held down repeats
    int16_t keyRepeatIntervalTicks = 6;  // between repeats
};

struct DisplayBackendRec {
    const char* name = "";
    // Screens: writes up to max of them into screens, the main one first, each with its menu-bar height,
    // and answers how many there are. Null: one main screen of 1920 x 1080 at 32 bits, menu bar 22 px.
    int16_t (*GetScreens)(ScreenDeviceRec* screens, int16_t max) = nullptr;

    // ---- Windows (all null: the backend shows nothing) ----
    // After the toolbox made window (its port, bounds, class and title exist).
    void (*NewNativeWindow)(WindowRef window) = nullptr;
    // The same for a popup window (a menu, a help tag): shown above every other window, with no frame
    // and never activated. Null: NewNativeWindow.
    void (*NewPopupWindow)(WindowRef window) = nullptr;
    // Before the toolbox disposes of window.
    void (*DisposeNativeWindow)(WindowRef window) = nullptr;
    // ShowWindow / HideWindow.
    void (*ShowNativeWindow)(WindowRef window, Boolean visible) = nullptr;
    // The toolbox's z-order changed: window now lies just behind behind (0: in front of all).
    void (*OrderNativeWindow)(WindowRef window, WindowRef behind) = nullptr;
    // window's content rectangle (global) is now contentBounds: a move, a resize or both.
    void (*SetNativeWindowBounds)(WindowRef window, const Rect* contentBounds) = nullptr;
    // window's title (UTF-8) changed.
    void (*SetNativeWindowTitle)(WindowRef window, const char* title) = nullptr;
    // window became modal as modality says, to parent for DisplayModality::Window (0 otherwise).
    void (*SetNativeWindowModality)(WindowRef window, DisplayModality modality, WindowRef parent) = nullptr;
    // window covers the whole main screen, above the menu bar and the panels (false: back to its bounds).
    // The toolbox has given the window the main screen's bounds already. Null: nothing more is done.
    void (*SetNativeWindowFullScreen)(WindowRef window, Boolean fullScreen) = nullptr;
    // A backend whose window manager draws the frames answers true with the frame's thickness on each
    // side in extents (top, left, bottom, right, pixels), and the toolbox then draws no frame of its own.
    // Null or false: the toolbox draws the frames.
    Boolean (*GetNativeFrameExtents)(WindowRef window, Rect* extents) = nullptr;
    // The window's port has new pixels inside damaged (window-local coordinates).
    void (*PresentWindow)(WindowRef window, const Rect* damaged) = nullptr;
    // The window's frame has new pixels inside damaged (global coordinates, inside the structure): the
    // toolbox drew it, or part of it, into the window's frame port (GetWindowFramePort), whose pixels
    // outside the content region are the frame's. Never called while GetNativeFrameExtents answers true.
    void (*PresentWindowFrame)(WindowRef window, const Rect* damaged) = nullptr;

    // ---- Input ----
    // Waits until input arrives or the clock passes deadline (kEventDurationForever: no limit), and
    // answers true with *input filled. False when the deadline came with no input, and also, before the
    // deadline, when no input can ever come (headless: its script is over). Null: never any input.
    Boolean (*WaitForInput)(EventTime deadline, DisplayInputRec* input) = nullptr;
    // Whether input can still come: false once the backend knows none ever will (headless: its script is
    // over). A loop with nothing to wait for but the next idle of its controls then waits with no
    // deadline, and so ends as WaitForInput says. Null: input can always come.
    Boolean (*InputCanCome)() = nullptr;
    // Called from any thread by DisplayPostExternalInput: a WaitForInput under way returns soon (it may
    // answer false), so that the wrapper can hand out the External input. Null: the wait is woken through
    // DisplayWaitExternalInput, which a backend that blocks with nothing queued uses instead.
    void (*WakeForExternalInput)() = nullptr;
    // One poll of the live state (StillDown, Button, GetMouse, GetKeys, EventAvail, TickCount, menu
    // tracking ...): where the pointer is, the buttons and keys held and the modifiers, now. Polls come at
    // most one a tick: DisplayReadLiveInput first waits (DisplaySleep) until a tick has passed on the clock
    // since the previous poll began, so a loop that polls never spins. The headless backend moves its
    // clock one tick and plays one step of a scripted gesture at each poll (and so never waits). Null:
    // nothing held, at (0, 0).
    void (*ReadLiveInput)(DisplayLiveInputRec* live) = nullptr;
    // For a backend that scripts menu choices (headless): the toolbox draws and tracks each menu it opens
    // (toolbox/menus) and asks here which item of menu, opened at globalTopLeft with currentItem marked,
    // the script picks, 0 to dismiss; it then plays that pick as a move onto the item and a release. Null:
    // the toolbox tracks the live pointer (ReadLiveInput) instead.
    MenuItemIndex (*TrackPopupMenu)(MenuRef menu, Point globalTopLeft, MenuItemIndex currentItem) = nullptr;
    // A modal loop for the window titled title (UTF-8; an alert's text for an alert) found no input to run
    // on. Null: nothing is said.
    void (*ReportUnscriptedModal)(const char* title) = nullptr;
    // A modal window or alert has opened and its loop is about to run (once per window, not per pass of
    // ModalDialog); text is an alert's message (UTF-8, lines joined by newlines), else its title. A
    // backend that scripts the user (headless) plays that modal's script here. Null: nothing happens.
    void (*ModalOpened)(WindowRef window, DisplayModalKind kind, const char* text) = nullptr;

    // ---- Feedback and clock ----
    // Null: silent.
    void (*Beep)() = nullptr;
    // The cursor to show from now on. Null: the desktop's own stays.
    void (*SetCursor)(const DisplayCursorRec* cursor) = nullptr;
    // Seconds since start-up. Null: the process's monotonic clock.
    EventTime (*Now)() = nullptr;
    // The date and time: seconds since midnight, 1 January 1904, local time, in 32 bits (GetDateTime).
    // Null: the system's clock and time zone.
    uint32_t (*DateTime)() = nullptr;
    // Waits, taking no input, until the clock reads until (Delay, and the pacing of polls). The headless
    // backend moves its clock there. Null: the thread sleeps in real time until the clock (Now, or the
    // monotonic clock) reads until, and no longer than the real time asked for, in case the clock lags.
    void (*Sleep)(EventTime until) = nullptr;

    // ---- Services ----
    // Runs the colour picker modally on info (never null; newColorChosen false on entry), as
    // toolbox/color/ColorPicker.h describes. Null: no picker can be shown, NPickColor answers
    // userCanceledErr.
    OSErr (*PickColor)(NColorPickerInfo* info) = nullptr;
    // Runs the file chooser or question modally for chooser (toolbox/files/Navigation.h): shows what it
    // asks, offers only what NavDialogOffersItem allows, asks before replacing a file unless
    // kNavDontConfirmReplacement is set, and writes the user's answer into userAction, paths, saveFileName
    // and replacing. Null: no chooser can be shown, and every dialog answers as cancelled.
    OSErr (*RunFileChooser)(NavChooserRec* chooser) = nullptr;

    // ---- Printing (toolbox/printing draws the pages; DisplayPrint.h) ----
    // Runs the page-setup dialog modally: shows dialog's page set-up for the printer its settings name,
    // with dialog's buttons below its own, and writes the user's choice back (accepted, page, settings;
    // button when one of dialog's buttons ended it). Null: no dialog can be shown; it answers as cancelled.
    OSStatus (*RunPageSetupDialog)(DisplayPageSetupDialogRec* dialog) = nullptr;
    // Runs the print dialog modally: printer, copies and pages, the page set-up, and one more panel for each
    // of dialog's tabs; writes the user's choice back (accepted, page, settings, the tabs' check boxes).
    // Null: no dialog can be shown; it answers as cancelled.
    OSStatus (*RunPrintDialog)(DisplayPrintDialogRec* dialog) = nullptr;
    // Sends the job's PDF to the printer its settings name and waits until the printing system has taken it
    // whole: noErr, or an error (the job then printed nothing). Never called with a job the user cancelled.
    // Null: there is no printer, and it answers -30872 (no printer).
    OSStatus (*SubmitPrintJob)(const DisplayPrintJobRec* job) = nullptr;

    // The toolbox follows the pointer for its own tracking (open menus) from a call with grabbed true until
    // one with false. A backend that shows the menu bar elsewhere than at the top of the screen keeps giving
    // that tracking's pointer and input in the bar's coordinates until then, a click's release included (a
    // menu opened by a click stays open for the next click). Null: nothing.
    void (*SetPointerGrab)(Boolean grabbed) = nullptr;

    // ---- The menu bar, the clipboard and the desktop ----
    // The menu bar's image (MenuBarImage) has new pixels inside damaged (global, in the bar's rectangle at
    // the top of the main screen). A backend that shows the bar elsewhere than there turns a press on it
    // into the MouseDown (window 0) at the point the bar has at the top of the main screen, and gives the
    // pointer of the menu tracking that follows in those coordinates. Null: the bar is not shown.
    void (*PresentMenuBar)(const Rect* damaged) = nullptr;
    // The focused text field of window has its caret (or selection) at rect (global): where an input
    // method shows what it composes. Null: nothing is told.
    void (*SetTextInputRect)(WindowRef window, const Rect* rect) = nullptr;
    // Fills settings with the desktop user's own; what the desktop does not say stays as it is. Null: the
    // defaults of DisplaySettingsRec.
    void (*GetUserSettings)(DisplaySettingsRec* settings) = nullptr;
    // Opens uri (a file: or https: address) with the desktop's program for it, handed over as one
    // argument: noErr, or an error when nothing opens it. Null: nothing is opened, and noErr.
    OSStatus (*OpenURI)(const char* uri) = nullptr;
    // The scrap (toolbox/scrap) now holds flavors: the backend offers them to other programs through the
    // desktop's clipboard, reading each from the scrap when one asks. Null: the scrap stays in-process.
    void (*ClipboardOwn)(const OSType* flavors, uint32_t count) = nullptr;
    // After a ClipboardChanged input: the bytes another program's clipboard gives for flavor, converted
    // to the flavour's own form; scrapFlavorNotFoundErr when it has none. Null: none.
    OSStatus (*ClipboardRead)(OSType flavor, std::vector<uint8_t>* bytes) = nullptr;
    // A drag of this application (toolbox/drag) was released at where (global) over none of its windows.
    // The backend offers whatever lies there the drag's flavours, each read with GetFlavorData (which
    // asks the sender for promised ones), never a sender-only one, and answers true when it took the drop.
    // *folder (never null, empty on entry) becomes the path of the folder the drop landed on (the desktop's
    // trash, say), left empty when it was no folder; it is said whether or not the drop was taken. Null:
    // nothing lies outside the application's windows, false.
    Boolean (*DropOutside)(OpaqueDragRef* drag, Point where, std::string* folder) = nullptr;
    // A drag of this application has left all of its windows at where (global) with the button held. A
    // desktop that runs drags of its own takes it over: it offers the drag's flavours (never a sender-only
    // one, each read with GetFlavorData when a receiver asks), begun from sender's native window, and runs
    // the drag until the button is released: noErr when another program took the drop, userCanceledErr
    // when it was refused or landed on nothing; the toolbox then sees the button up. When the pointer comes
    // back over one of the application's windows with the button still held, the desktop's drag is
    // cancelled and *back set: the toolbox's tracking goes on (so too, at once, for a drag with nothing
    // other programs could take). Null: the toolbox keeps tracking and asks DropOutside at the release.
    OSErr (*DragOut)(OpaqueDragRef* drag, WindowRef sender, Point where, Boolean* back) = nullptr;
};

const DisplayBackendRec* CurrentDisplayBackend();   // never null
// null: back to headless. The screen list is read again from the new backend.
void SetDisplayBackend(const DisplayBackendRec* backend);

// The slots, with their fallbacks when null.
int16_t DisplayGetScreens(ScreenDeviceRec* screens, int16_t max);
void DisplayNewWindow(WindowRef window);
void DisplayNewPopupWindow(WindowRef window);
void DisplayDisposeWindow(WindowRef window);
void DisplayShowWindow(WindowRef window, Boolean visible);
void DisplayOrderWindow(WindowRef window, WindowRef behind);
void DisplaySetWindowBounds(WindowRef window, const Rect* contentBounds);
void DisplaySetWindowTitle(WindowRef window, const char* title);
void DisplaySetWindowModality(WindowRef window, DisplayModality modality, WindowRef parent);
void DisplaySetWindowFullScreen(WindowRef window, Boolean fullScreen);
Boolean DisplayGetFrameExtents(WindowRef window, Rect* extents);   // false, extents all 0, when none
void DisplayPresentWindow(WindowRef window, const Rect* damaged);
void DisplayPresentWindowFrame(WindowRef window, const Rect* damaged);
// Hands out an External input first whenever one was posted (before waiting, and when the wait ends).
Boolean DisplayWaitForInput(EventTime deadline, DisplayInputRec* input);
Boolean DisplayInputCanCome();
// Thread-safe: the loop's next wait answers an External input (posts made before it is taken make one).
void DisplayPostExternalInput();
// Whether an External input waits to be handed out.
bool DisplayExternalInputPending();
// The External input posted so far is not handed out (its work is being done now: posts after this call
// make another).
void DisplayClearExternalInput();
// Blocks the calling thread until an External input is posted or seconds (real time; < 0 no limit) pass;
// true when one waits.
bool DisplayWaitExternalInput(double seconds);
// While set, input can always come (a server loop waits for other programs), whatever the backend says.
// Set only by a program that serves other programs with no display (--headless --serve): nobody is there
// to answer an alert, a question or a dialog, so none of them waits (the alerts say what they would have
// shown on standard error and in the request's reply; a modal loop with no input of its own ends at once).
void DisplaySetServingExternalInput(bool serving);
bool DisplayServingExternalInput();
// The backend's own answer (InputCanCome): whether input of a user, scripted or real, can still come,
// whatever other programs post.
Boolean DisplayUserInputCanCome();
void DisplayReadLiveInput(DisplayLiveInputRec* live);   // at most one poll a tick: see ReadLiveInput
MenuItemIndex DisplayTrackPopupMenu(MenuRef menu, Point globalTopLeft, MenuItemIndex currentItem);
void DisplaySetPointerGrab(Boolean grabbed);
void DisplayReportUnscriptedModal(const char* title);
void DisplayModalOpened(WindowRef window, DisplayModalKind kind, const char* text);
void SysBeep(int16_t duration);
void DisplaySetCursor(const DisplayCursorRec* cursor);
EventTime DisplayNow();
uint32_t DisplayDateTime();
// The system's own date and time, as DisplayDateTime answers with no DateTime slot.
uint32_t SystemDateTime();
void DisplaySleep(EventTime until);
OSErr DisplayPickColor(NColorPickerInfo* info);
OSErr DisplayRunFileChooser(NavChooserRec* chooser);   // userCanceledErr with no slot
// The dialogs answer noErr with accepted false when the backend has none; the job -30872 (no printer).
OSStatus DisplayRunPageSetupDialog(DisplayPageSetupDialogRec* dialog);
OSStatus DisplayRunPrintDialog(DisplayPrintDialogRec* dialog);
OSStatus DisplaySubmitPrintJob(const DisplayPrintJobRec* job);
void DisplayPresentMenuBar(const Rect* damaged);
// Whether the current backend shows the menu bar (it has a PresentMenuBar slot).
bool DisplayShowsMenuBar();
void DisplaySetTextInputRect(WindowRef window, const Rect* rect);
DisplaySettingsRec DisplayGetUserSettings();
OSStatus DisplayOpenURI(const char* uri);   // paramErr for a null or empty address
void DisplayClipboardOwn(const OSType* flavors, uint32_t count);
OSStatus DisplayClipboardRead(OSType flavor, std::vector<uint8_t>* bytes);
Boolean DisplayDropOutside(OpaqueDragRef* drag, Point where, std::string* folder);   // false, folder empty, when null
bool DisplayTakesDragsOut();   // the backend has a DragOut slot
// userCanceledErr, *back false, when null.
OSErr DisplayDragOut(OpaqueDragRef* drag, WindowRef sender, Point where, Boolean* back);

// Paths the desktop hands over: documents to open (from the desktop or another start of the program) and
// files dropped on a window. A backend posts the paths and gets the request's id, which an OpenDocuments or
// FilesDropped input carries; the toolbox takes the paths once by that id (an unknown or taken id gives
// none). Ids start at 1.
uint32_t DisplayPostOpenRequest(const std::vector<std::string>& paths);
std::vector<std::string> DisplayTakeOpenRequest(uint32_t request);
bool DisplayOpenRequestHasPaths(uint32_t request);   // a request not yet taken that names documents
// The bytes of a text another program dropped, posted by a backend and taken once by the TextDropped
// input's id, as the paths above (an unknown or taken id gives none).
uint32_t DisplayPostDroppedText(std::string bytes);
std::string DisplayTakeDroppedText(uint32_t request);
// The same for data another program dropped, with the desktop's name of its kind (a MIME type such as
// "image/png"), taken once by the DataDropped input's id (an unknown or taken id gives an empty record).
struct DisplayDroppedDataRec {
    std::string type;
    std::string bytes;
};
uint32_t DisplayPostDroppedData(std::string type, std::string bytes);
DisplayDroppedDataRec DisplayTakeDroppedData(uint32_t request);
