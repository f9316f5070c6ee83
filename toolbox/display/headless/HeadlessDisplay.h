// HeadlessDisplay.h - the backend tests run on: windows stay pixels in their ports, input comes from a
// queue the test fills, pop-up menus answer from a second queue, and the clock moves only when told.
//
// A modal loop that empties the input queue without being quit is an unscripted modal: the failure
// procedure is called with a message naming the window's title, and the loop ends with eventLoopQuitErr,
// so a test never hangs. A pop-up menu tracked with its queue empty is reported the same way and
// answers 0 (dismissed).
#pragma once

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
// Drops every queued input and pop-up answer.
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

// The clock: seconds since start-up, moved only by HeadlessAdvanceClock (a negative step is ignored).
void HeadlessAdvanceClock(EventTime seconds);
