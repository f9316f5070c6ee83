// Alerts.h - the one alert routine every error and confirmation of the application goes through, its
// wrappers, the error-code table of ShowError, and the watch-cursor entry points of older code.
//
// Messages: message n is string n of 'STR#' 1200 when 0 < n < 1000, else string n mod 1000 of 'STR#'
// (n div 1000) x 1000 + 999 (message 2100 is string 100 of list 2999). Message 0 is the empty text.
// Message texts are legacy bytes (Mac Roman, or Shift-JIS in the Japanese edition); the arguments ^1-^3
// are UTF-8 and are converted into the message's encoding before use.
//
// Alerts: 'ALRT' 1000 (OK), 1001 (yes/no), 1002 (three buttons), 1003 (three buttons for message 1, saving
// changes), 1005 (name conflict), 1006 (yes/no for message 1008, printing across orientations), 1008
// (system requirement). Each alert's item list shows ^0, the message text with its own ^1-^3 already
// replaced by the arguments.
//
// Windowless runs (ShowNoWindows), and a program serving scripts with no display (no one to answer: see
// DisplayServingExternalInput): no alert is shown. DoAlert answers 1 (the OK of a one-button alert), but
// YesNoAlert answers 0 ("no") and ThreeAlert 0 ("don't save") in a windowless run, -1 (Cancel) with no one
// to answer: nothing is ever confirmed by default, and with no one at the display nothing is saved or
// closed. Every alert not shown is written to standard error with its message text, so nothing is lost
// silently; a caller that reports failures in its own words (a command-line run) may keep the text
// instead, and a script's request takes the first that came while it ran into its reply (UnshownAlertSince).
#pragma once

#include "toolbox/Types.h"

#include <cstdint>
#include <string>

// The nesting depth of modal dialogs and alerts; the dialog toolkit indexes its per-level data by it.
extern int16_t gSavedDataCnt;

// The arguments ^1 to ^3 of the next alert: UTF-8, length-prefixed. The wrappers set all three (Zero for
// an argument they do not fill); they stay set until the next alert.
extern ConstStringPtr ParamPtrs[3];
extern ConstStringPtr Zero;   // the empty string

// Whether alerts not shown are written to standard error (the default); either way the last one's text is
// kept for LastUnshownAlertText.
extern bool gWriteUnshownAlerts;
// The message text (UTF-8, arguments in place) of the last alert not shown since the run started; empty
// when there was none.
std::string LastUnshownAlertText();
// No alert is shown now: windows are not shown, or no one is at a display to answer.
bool NoOneToAnswer();
// Alerts and questions not shown since the run started.
uint32_t UnshownAlertCount();
// The text of the first alert not shown after the first count (UnshownAlertCount before a piece of work);
// empty when none came. A question's text says what it was answered ("... answered Cancel").
std::string UnshownAlertSince(uint32_t count);

// Nothing sets it: the watch cursor is never installed.
extern uint8_t aWatchInstalled;

// Runs alert alertID with message (0: the parameters of the previous alert stay) and answers the item
// hit; 1 at once when ShowNoWindows is set. Alert 1002 with message 1 becomes 1003. The alert's kind
// (stop, caution or note) follows the message number; the loaded 'ALRT' is centred on the main screen.
int16_t DoAlert(int16_t alertID, int16_t message);

int16_t OKAlert(int16_t message);   // alert 1000, no arguments; 1
// Alert 1000 with three length-prefixed UTF-8 arguments (null: empty); the item hit.
int16_t OK3Alert(int16_t message, ConstStringPtr arg1, ConstStringPtr arg2, ConstStringPtr arg3);
int16_t ErrorNumAlert(int16_t message, int32_t number);   // alert 1000, ^1 the number in decimal
// 1006 for message 1008, else 1001; ^1 the C string (UTF-8, null: empty). 1 for yes (item 1), else 0.
int16_t YesNoAlert(int16_t message, const char* text);
// 1002 (1003 for message 1); ^1 the C string. 1 for item 1 (yes/save), -1 for item 2 (cancel), else 0.
int16_t ThreeAlert(int16_t message, const char* text);
int16_t GestaltAlert(const char* text);    // alert 1008, message 6, ^1 the text; the item hit
int16_t ContinueAlert(const char* text);   // alert 1000, message 6, ^1 the text; 1 for item 1, else 0

// Shows the error code in the context of message context: 0 without an alert for a silent code; the
// code's own message when it has one (OKAlert); otherwise the context message with the code as ^1
// (ErrorNumAlert). Answers the alert's answer.
int16_t ShowError(int16_t context, int16_t code);
// *message = the code's own message, 0 when it has none (the context message is then shown with the
// code); answers 0 for a silent code (1234, the cancel code, and 32765), else 1.
int16_t GetErrorMsg(int16_t context, int16_t code, int16_t* message);
// The text of message (legacy bytes, length-prefixed; empty for 0 and for a message with no string).
StringPtr GetErrorString(int16_t message, Str255 text);
// The text of message as an alert shows it, in UTF-8, with ^1 the C string (UTF-8, null: empty) and ^2, ^3
// empty: for the questions the desktop asks in dialogs of its own.
std::string AlertMessageText(int16_t message, const char* text);

void Show_Watch();                           // shows nothing
int16_t Stop_Watch(uint32_t themeCursor);    // sets that theme cursor; 0 (the watch was never up)
void InitWatch();                            // the arrow cursor
int16_t IsWatchInstalled();                  // 0
