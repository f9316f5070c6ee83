// HeadlessDisplay.h - the backend tests run on: windows stay pixels in their ports, input comes from a
// script the test fills, pop-up menus answer from a queue of their own, modal windows, alerts and standard
// dialogs such as the colour picker from the modal scripts of HeadlessModalScript.h, and the clock moves
// only by the rules below.
//
// Input is a queue of raw inputs (DisplayInput.h), each due at its `when` (0: at once). The clock, in
// seconds, moves when the test says (HeadlessAdvanceClock), to the deadline or the next timer when a loop
// waits with nothing due, to the time asked by Delay, and by one tick (1/60 s) at every poll of live
// state, so every loop that waits on the clock ends. A poll also plays one step of a gesture: a move, a
// drag or a modifier change at the head of the queue is taken as the pointer's or keyboard's new state
// (and leaves the queue); a release at the head lifts the button but stays queued for the loop. After a
// gesture's end the button is up. Once the queue is empty no input can come (InputCanCome), so a loop
// that would wake only to idle its controls waits as one with nothing to wait for.
//
// Guards, so that no test hangs: a loop that polls kHeadlessGuardPolls times in a row past its script
// is reported to the failure procedure and every button is lifted (StillDown then answers false); a loop
// that waits kHeadlessGuardPolls times in a row with nothing queued is reported and from then gets no
// input and no time (its wait answers "no input can ever come") until the test posts input again. A
// modal loop that empties the queue without being quit is an unscripted modal: the failure procedure is
// called with a message naming the window's title. A pop-up menu tracked with its queue empty is reported
// the same way and answers 0 (dismissed); so is a colour picker run with no modal script left, which
// answers userCanceledErr.
#pragma once

#include "toolbox/color/ColorPicker.h"
#include "toolbox/display/DisplayBackend.h"

#include <string>
#include <vector>

extern const DisplayBackendRec kHeadlessDisplay;

constexpr uint32_t kHeadlessGuardPolls = 100000;

// ---- Input ----
// Queues input as given (its points global); one with a `when` later than the clock's waits for it.
// Inputs stay in order of `when`, and in the order posted at equal times.
void HeadlessPostInput(const DisplayInputRec& input);
// Conveniences; points are window-local (content coordinates; global for window 0), made global with the
// window's content bounds when posted.
// A press and release of button at local: a MouseDown then a MouseUp.
void HeadlessPostClick(WindowRef window, Point local, uint32_t clickCount = 1, EventModifiers modifiers = 0,
                       uint16_t button = kMouseButtonPrimary);
// A gesture: press at points[0], drag through the others one step per poll, release at the last.
void HeadlessPostDrag(WindowRef window, const Point* points, size_t count, EventModifiers modifiers = 0);
// A key pressed and released: KeyDown then KeyUp (text: charCode when it is printable ASCII).
void HeadlessPostKey(WindowRef window, uint32_t keyCode, char charCode, EventModifiers modifiers = 0);
// A desktop key (X keysym) with desktop modifiers, mapped as a desktop backend maps them; false for a key
// that has no Mac key code (nothing is posted).
bool HeadlessPostDesktopKey(WindowRef window, uint32_t keysym, uint32_t desktopModifiers);
void HeadlessPostCommand(WindowRef window, uint32_t commandID);   // window 0: to the application
// Another program's files (absolute paths) dropped on window at local with modifiers held, as a desktop
// backend gives a drop: a FilesDropped input with the paths posted as its request.
void HeadlessPostFileDrop(WindowRef window, Point local, const std::vector<std::string>& paths,
                          EventModifiers modifiers = 0);
// Another program's text (its bytes as they came) dropped on window at local: a TextDropped input.
void HeadlessPostTextDrop(WindowRef window, Point local, std::string bytes, EventModifiers modifiers = 0);
// Another program's data of a kind (a MIME type: "image/png", "application/pdf" ...) dropped on window at
// local: a DataDropped input.
void HeadlessPostDataDrop(WindowRef window, Point local, std::string type, std::string bytes,
                          EventModifiers modifiers = 0);
// The keys held now, before any queued input (for code that reads the key map, such as a command-period
// poll): keyCodes held, every other key up; modifiers follow the modifier keys among them.
void HeadlessHoldKeys(const uint32_t* keyCodes, size_t count);
// The next pop-up menu tracked answers item (0: dismissed without a choice).
void HeadlessScriptPopupChoice(MenuItemIndex item);
// Queues a modal script (HeadlessModalScript.h) for a colour picker: the user moves to color (colorProc hears it once) and chooses it. With
// profile null the colour is in the profile the caller passed; else in profile, of which the script keeps
// a reference that the picker hands to the caller (who closes it).
void HeadlessScriptColorPick(const CMColor& color, CMProfileRef profile = nullptr);
// Queues a modal script for a colour picker that is cancelled: noErr, newColorChosen false, the record's colour unchanged.
void HeadlessScriptColorPickCancel();
// The file chooser (toolbox/files/Navigation.h) takes the next modal script: an open or folder choice
// reads its Reply (absolute paths; more than one only with kNavAllowMultipleFiles, each one the dialog
// offers), a save its Reply of the one path to save as (its folder must exist); Cancel or Escape cancels.
// A save onto an existing file then takes the next script as the question whether to replace it (Return
// or item 1 replaces; anything else cancels the save). The questions whether to save changes (1 Save,
// 2 Cancel, 3 Don't Save) and to discard them (1 Discard, 2 Cancel) take Return (1), Escape (2) or an item.
// A reply the dialog cannot take is reported and answers as a cancel. The script's ClickControl and
// ResizeCustomArea steps first click, in order, the controls of the chooser's custom area
// (NavChooserCustomClick at their centre) and give the area its new rectangle (NavChooserSetCustomArea).
// ChooseShowItem steps choose, in order with those, the application's items of the show pop-up
// (NavChooserChoosePopupItem).
// What the last open or folder chooser showed in its pop-up when it came up: the application's items and
// the one chosen (1-based; 0 none). Kept until the next chooser.
struct HeadlessChooserShown {
    std::vector<std::string> items;
    int16_t chosen = 0;
};
HeadlessChooserShown HeadlessLastChooserShown();
// A drag released over none of the application's windows lands on folder (an absolute path; null or ""
// for nothing that is a folder) and is taken when takes is set. It stays so until scripted again.
void HeadlessScriptDropOutside(const char* folder, bool takes);
// What the last drop outside was offered: every flavour that is not sender-only, by item, with its data
// when the drop was taken (a promised flavour is made only then).
struct HeadlessDropRec {
    struct Flavor {
        uint32_t item = 0;
        OSType type = 0;
        std::vector<uint8_t> data;
    };
    bool dropped = false;   // false: no drag was released outside since the reset
    Point where = {0, 0};   // global
    std::vector<Flavor> flavors;
};
HeadlessDropRec HeadlessLastDropOutside();
// Drops every queued input, pop-up answer and modal script, and the log of modals opened; lifts buttons
// and keys; clears the guards; drops land on nothing again and the last drop is forgotten.
void HeadlessResetInput();
size_t HeadlessPendingInput();   // queued inputs not yet consumed

using HeadlessFailureProc = void (*)(const std::string& message);
// Where unscripted modals, pop-ups and guards are reported; null restores the default (a line on stderr).
void HeadlessSetFailureProc(HeadlessFailureProc proc);

// ---- Screens ----
// The screens this test runs on, the main one first (each with its menu-bar height); the toolbox's
// device list follows at once. paramErr (nothing changes) for a list QDSetScreenDevices refuses.
OSErr HeadlessSetScreens(const ScreenDeviceRec* screens, int16_t count);
void HeadlessResetScreens();   // one main screen 1920 x 1080 at 32 bits, menu bar 22 px

// ---- What the backend was told ----
struct HeadlessWindowInfo {
    WindowRef window = 0;
    Boolean shown = false;
    Boolean popup = false;
    Rect bounds = {0, 0, 0, 0};       // content, global, as last told (or moved by a window-manager input)
    std::string title;                // UTF-8, as last told
    DisplayModality modality = DisplayModality::None;
    WindowRef parent = 0;
    uint32_t presents = 0;            // PresentWindow calls since the window was made
    Rect lastDamaged = {0, 0, 0, 0};  // window-local, of the last PresentWindow
    uint32_t framePresents = 0;       // PresentWindowFrame calls since the window was made
    Rect lastFrameDamaged = {0, 0, 0, 0};   // global, of the last PresentWindowFrame
    Rect textInputRect = {0, 0, 0, 0};      // global: where its focused field's caret was last said to be
    Boolean fullScreen = false;       // made to cover the main screen
};
// Every native window, front to back as last ordered (windows never ordered keep their creation order,
// behind the ordered ones).
std::vector<HeadlessWindowInfo> HeadlessWindowList();
Boolean HeadlessIsWindowShown(WindowRef window);
uint32_t HeadlessPresentCount(WindowRef window);
MenuItemIndex HeadlessLastPopupCurrentItem();       // currentItem of the last pop-up tracked
// Called as each menu opens, drawn and shown, before its scripted choice is taken: the menu and the popup
// window it shows in (whose port holds the menu's pixels, its top-left the menu's). Null: none.
using HeadlessPopupProc = void (*)(MenuRef menu, WindowRef popup);
void HeadlessSetPopupTrackedProc(HeadlessPopupProc proc);
uint32_t HeadlessBeepCount();                       // beeps since start-up (compare before and after)
// Every address handed to the desktop to open (OpenURI) since start-up, in order; nothing is opened.
std::vector<std::string> HeadlessOpenedURIs();
DisplayCursorRec HeadlessCurrentCursor();           // the cursor last set (an arrow before any)
// The record the last colour picker run received, as the caller filled it; all zero before any run.
NColorPickerInfo HeadlessLastColorPickRequest();

// ---- Pixels ----
// The colour of the window port's pixel at (h, v), window-local; false outside the port or for no window.
bool HeadlessReadPixel(WindowRef window, int16_t h, int16_t v, RGBColor* color);
// Writes the window's content as a PNG file at path: noErr, errInvalidWindowRef, or ioErr.
OSStatus HeadlessWritePNG(WindowRef window, const char* path);
// The whole window as the screen would show it: its structure's bounds, the frame port's pixels with the
// content port's over the content region (a collapsed window: the frame only; a window whose frame the
// toolbox does not draw: the content only). The same answers as HeadlessWritePNG.
OSStatus HeadlessWriteWindowPNG(WindowRef window, const char* path);

// ---- Clock ----
// Moves the clock on by seconds (a negative step is ignored).
void HeadlessAdvanceClock(EventTime seconds);
// The date and time (GetDateTime) moves with the clock, whole seconds: it read the system's date when
// the backend first answered it, or secs (since 1904, local) when this was last called.
void HeadlessSetDateTime(uint32_t secs);
