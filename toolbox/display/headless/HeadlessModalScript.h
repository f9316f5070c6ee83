// HeadlessModalScript.h - what the headless user does in modal windows, alerts and standard dialogs.
//
// A test queues one script per modal it expects, in the order they will open:
//
//     HeadlessScriptModal(HeadlessModal().Type("12").ClickControl('Dlg1', 4).Return());   // a dialog
//     HeadlessScriptModal(HeadlessModal().Answer(2));                                       // then an alert
//     HeadlessScriptModal(HeadlessModal().Reply({"/tmp/x/a.txt"}));                         // then a chooser
//
// Each opening takes the script at the head of the queue:
//  - A modal window or alert (its loop tells the backend through ModalOpened) turns its script's steps into
//    raw input for that window at once, in order, ahead of anything already queued: so a dialog opened from
//    a step of another plays its own script before the outer script's later steps. Controls and items are
//    found when the window opens: a control by its ControlID, an item by its number (the control whose id
//    number is the item number, the first in embedding order). A click is a press and release at the
//    centre of the control; Return and Escape are those keys; typed text goes to the keyboard focus, one
//    key per character (an input-method text for characters outside ASCII); a pop-up choice clicks the
//    pop-up and answers its menu with the item. A key is one press and release of a Mac virtual key code
//    with modifier bits held (Tab, Shift-Tab, the arrow keys ...), to the keyboard focus. A drag presses at a
//    point of an item, moves the mouse there in even steps to a second point and releases it; both points
//    are local to the item's control (its top-left corner is 0, 0) and may lie outside it. A command is sent
//    to the window in its turn, as a menu pick gives it.
//  - A standard dialog answered by the headless backend itself (the colour picker, the file chooser) takes
//    its script with HeadlessTakeModalScript and reads the Reply, Cancel, PickColor or Answer step.
// A step that does not fit the modal (a reply for a window, a control the window lacks) is reported to
// the failure procedure (HeadlessSetFailureProc) and skipped. A modal with no script left runs on whatever
// input is queued; when that runs out its loop is reported as unscripted, naming its title or, for an
// alert, its text, and ends.
//
// Every opening is logged with its title and text (an alert's text after ParamText's substitution).
// HeadlessResetInput drops the queue and the log.
#pragma once

#include "toolbox/color/ColorSync.h"
#include "toolbox/controls/Controls.h"   // ControlID
#include "toolbox/display/DisplayBackend.h"

#include <string>
#include <vector>

enum class HeadlessModalStepKind : uint8_t {
    ClickControl,   // control: press and release at its centre
    ClickItem,      // item: the same, for the dialog or alert item numbered item
    Type,           // text (UTF-8) typed to the keyboard focus
    Return,
    Escape,
    ChoosePopup,    // the pop-up control (or item, when control.signature is 0 and control.id is 0) answers menuItem
    Reply,          // a standard dialog's reply: paths (POSIX, absolute); for a put file, the one path to save to
    Cancel,         // a standard dialog is cancelled
    PickColor,      // the colour picker chooses color, in profile (null: the caller's profile)
    ResizeCustomArea,   // the file chooser's window changes size so that its custom area becomes area
    ChooseShowItem,     // the file chooser's show pop-up chooses the caller's item named text
    SetValue,           // a print or page-setup dialog: the setting named text takes value (HeadlessPrint.h)
    Key,                // keyCode pressed and released with modifiers held
    Drag,               // item: pressed at from, moved to to, released there (item-local points)
    Command,            // commandID sent to the modal window, as a pick of a menu item with that command
};

struct HeadlessModalStep {
    HeadlessModalStepKind kind = HeadlessModalStepKind::Return;
    ControlID control = {0, 0};
    int16_t item = 0;
    MenuItemIndex menuItem = 0;
    std::string text;
    std::string value;                // SetValue
    std::vector<std::string> paths;
    CMColor color{};
    CMProfileRef profile = nullptr;   // PickColor: a reference the queue holds until a picker takes it
    Rect area{};                      // ResizeCustomArea: chooser-window-local
    uint32_t keyCode = 0;             // Key: a Mac virtual key code
    EventModifiers modifiers = 0;     // Key, Type, ClickControl, Drag: the modifier bits held
    Point from{0, 0}, to{0, 0};       // Drag: local to the item's control
    uint32_t commandID = 0;           // Command
};

// One modal's script, built step by step.
struct HeadlessModal {
    std::vector<HeadlessModalStep> steps;

    // With modifiers (optionKey ...) held for the click.
    HeadlessModal& ClickControl(OSType signature, int32_t id, EventModifiers modifiers = 0);
    HeadlessModal& ClickItem(int16_t item);
    HeadlessModal& Answer(int16_t item) { return ClickItem(item); }   // an alert's button
    // With modifiers (cmdKey ...) held for each key of the text.
    HeadlessModal& Type(const std::string& utf8, EventModifiers modifiers = 0);
    HeadlessModal& Return();
    HeadlessModal& Escape();
    // One key (kVK_Tab, kVK_UpArrow ...) with modifiers (shiftKey ...) held.
    HeadlessModal& Key(uint32_t keyCode, EventModifiers modifiers = 0);
    // A press on item at from, the mouse moved to to and released (points local to the item's control). Two
    // such steps in a row at one point, not moved between, are a double click (the second press counts 2).
    HeadlessModal& Drag(int16_t item, Point from, Point to, EventModifiers modifiers = 0);
    // The command sent to the modal window, where its steps have brought it (a test's handler up the
    // window's chain can then look at the dialog as the user sees it).
    HeadlessModal& Command(uint32_t commandID);
    HeadlessModal& ChoosePopup(OSType signature, int32_t id, MenuItemIndex menuItem);
    HeadlessModal& ChoosePopupItem(int16_t item, MenuItemIndex menuItem);
    HeadlessModal& Reply(const std::vector<std::string>& paths);
    HeadlessModal& Cancel();
    // Played in order with the chooser's control clicks, before its answer.
    HeadlessModal& ResizeCustomArea(const Rect& area);
    // The chooser's show pop-up chooses the application's item of that name (a format); played in order
    // with the clicks, before the answer, so the reply is judged by what the choice shows.
    HeadlessModal& ChooseShowItem(const std::string& utf8Name);
    // A print or page-setup dialog sets one of its values before it ends (HeadlessPrint.h says which).
    HeadlessModal& SetValue(const std::string& key, const std::string& value);
    // The script takes its own reference to profile (the test may close its own at once).
    HeadlessModal& PickColor(const CMColor& color, CMProfileRef profile = nullptr);
};

// Queues script for the next modal to open after those already queued.
void HeadlessScriptModal(const HeadlessModal& script);
size_t HeadlessPendingModalScripts();

// For a standard dialog the headless backend answers itself: logs the opening (kind StandardDialog, text
// what) and takes the next script into *script, which then owns any profile reference in it. False when
// none is queued: reported as "unscripted <what>" (the quoted what is the dialog's prompt or title).
bool HeadlessTakeModalScript(const char* what, const char* quoted, HeadlessModal* script);
// Closes the profile references a taken script still holds.
void HeadlessReleaseModalScript(HeadlessModal* script);

struct HeadlessModalOpening {
    DisplayModalKind kind = DisplayModalKind::Window;
    WindowRef window = 0;    // 0 for a standard dialog
    std::string title;       // UTF-8
    std::string text;        // an alert's message texts, one line each, after substitution
    bool scripted = false;   // a script was taken for it
};
std::vector<HeadlessModalOpening> HeadlessModalLog();

// ---- Inside the headless backend ----
// The ModalOpened slot.
void HeadlessModalOpened(WindowRef window, DisplayModalKind kind, const char* text);
// Drops the queue (closing its profile references) and the log.
void HeadlessResetModalScripts();
