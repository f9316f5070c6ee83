// HeadlessDisplay.h - the backend tests run on: windows stay pixels in their ports, input comes from a
// queue the test fills, pop-up menus and the colour picker answer from queues of their own, and the clock
// moves only when told.
//
// A modal loop that empties the input queue without being quit is an unscripted modal: the failure
// procedure is called with a message naming the window's title, and the loop ends with eventLoopQuitErr,
// so a test never hangs. A pop-up menu tracked with its queue empty is reported the same way and
// answers 0 (dismissed); so is a colour picker run with its queue empty, which answers userCanceledErr.
#pragma once

#include "toolbox/color/ColorPicker.h"
#include "toolbox/display/DisplayBackend.h"

#include <string>

extern const DisplayBackendRec kHeadlessDisplay;

// Input, consumed in order. Points are window-local (content coordinates); they are made global with the
// window's content bounds when posted.
void HeadlessPostClick(WindowRef window, Point local, uint32_t clickCount = 1, EventModifiers modifiers = 0);
void HeadlessPostKey(WindowRef window, uint32_t keyCode, char charCode, EventModifiers modifiers = 0);
void HeadlessPostCommand(WindowRef window, uint32_t commandID);   // window 0: to the application
// The next pop-up menu tracked answers item (0: dismissed without a choice).
void HeadlessScriptPopupChoice(MenuItemIndex item);
// The next colour picker run: the user moves to color (colorProc hears it once) and chooses it. With
// profile null the colour is in the profile the caller passed; else in profile, of which the script keeps
// a reference that the picker hands to the caller (who closes it).
void HeadlessScriptColorPick(const CMColor& color, CMProfileRef profile = nullptr);
// The next colour picker run is cancelled: noErr, newColorChosen false, the record's colour unchanged.
void HeadlessScriptColorPickCancel();
// Drops every queued input, pop-up answer and colour pick.
void HeadlessResetInput();
size_t HeadlessPendingInput();   // queued inputs not yet consumed

using HeadlessFailureProc = void (*)(const std::string& message);
// Where unscripted modals and pop-ups are reported; null restores the default (a line on stderr).
void HeadlessSetFailureProc(HeadlessFailureProc proc);

// What the backend was last told of a window.
Boolean HeadlessIsWindowShown(WindowRef window);
uint32_t HeadlessPresentCount(WindowRef window);   // PresentWindow calls since the window was made
MenuItemIndex HeadlessLastPopupCurrentItem();       // currentItem of the last pop-up tracked
uint32_t HeadlessBeepCount();                       // beeps since start-up (compare before and after)
// The record the last colour picker run received, as the caller filled it; all zero before any run.
NColorPickerInfo HeadlessLastColorPickRequest();

// The clock: seconds since start-up, moved only by HeadlessAdvanceClock (a negative step is ignored).
void HeadlessAdvanceClock(EventTime seconds);
