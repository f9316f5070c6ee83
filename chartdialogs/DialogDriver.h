// DialogDriver.h - the one driver every chart option dialog runs through, and what the dialogs share of
// it: the edited chart made current, a byte snapshot of its format list taken before the dialog opens and
// compared afterwards (so the caller learns whether anything changed), the title from 'STR#' 4023, and the
// modal loop that ends only when the dialog's save procedure accepts the ending item.
//
// | function / global                                  | status                                       |
// |----------------------------------------------------|----------------------------------------------|
// | DoDialog, EndDialog, SaveOldChartFormat,           | built                                        |
// | RestoreOldChartFormat, CompareForChange,           |                                              |
// | FixSubordinateDialogLocation, OptionDialogTitle    |                                              |
// | the gl_ globals, theRuler, saveOldChartID, ResIDs  | built                                        |
// | GenericCheckboxInit, ShowFromOptionDialog          | built                                        |
// | StoreFailed, RunningDialogSnapshot,                 | built                                        |
// | SetFormatIfChanged                                  |                                              |
//
// An option dialog is an entry procedure and an Init, Save and Dispose triple. The entry procedure sets
// the gl_ globals, runs DoDialog and answers 1 (the chart changed: the caller rebuilds it) or 0, or, when
// the dialog could not run, gl_transferDestination. A save procedure answers 0 to keep the dialog open
// (a counter refused); for OK (1) and Show (3) it writes the items into the format list, for any other
// item it puts the snapshot back (RestoreOldChartFormat). The dialogs are modal: the globals hold the one
// chart-level dialog running and at most one dialog opened over it.
//
// A save checks every read and write of the format list. When one fails it calls StoreFailed: the user is
// told, the format list goes back to the snapshot (nothing half written stays) and the save answers 0, so
// the dialog stays open and reports no success; Cancel then leaves the chart as it was. gl_transferItem
// starts at 0 with each top-level dialog (a nested one keeps its outer dialog's), so what a dialog answers
// never depends on the dialogs run before it.
#pragma once

#include "core/DocList.h"
#include "framework/dialogs/DialogData.h"

#include <cstdint>

using DialogInitProc = int16_t(DialogDataHandle dialog);   // 0 abandons the dialog before it shows
using DialogSaveProc = int16_t(DialogDataHandle dialog, int16_t item, Handle snapshot);   // 0 keeps it open
using DialogDisposeProc = void(DialogDataHandle dialog);

enum OptionDialogLevel : int16_t {
    kDialogLevelChart = 0,    // the dialog edits the selected chart of a drawing window
    kDialogLevelNested = 1,   // the dialog edits the format list its caller made current
};

constexpr int16_t kOptionTitleList = 4023;     // 'STR#': the option dialogs' titles
constexpr int16_t kOptionTitle3DPrefix = 59;   // item put before the titles of three-dimensional charts
constexpr int16_t kMsgStoreFailed = 73;        // alert message: the dialog's settings could not be stored

extern int16_t gl_currentLevel;          // OptionDialogLevel
extern int16_t gl_currentOrientation;    // the axis number (1-6) an axis dialog edits
extern int16_t gl_currentAxis;           // the partner axis of the axis edited (1 the primary one)
extern int16_t gl_thingsHaveChanged;     // the entry procedure's answer
extern int16_t gl_transferItem;          // 1 once a save procedure of the running top-level dialog ran
extern int16_t gl_transferDestination;   // 1 after a dialog ran to its end, 0 when one could not run
extern int16_t gl_is3D;                  // the chart's general flags hold 0x4
extern WindowRef gl_theWindow;           // the last top-level option dialog
extern DocWindow gl_currentChartWindow;  // the chart window of the running dialog, for click procedures
extern uint8_t theRuler[30];             // the chart window's ruler bytes; byte 0 its units code
extern int16_t saveOldChartID;           // the chart current when the snapshot was taken
extern int16_t ResIDs[10];               // dialog id per nesting depth (the toolkit's gSavedDataCnt)

// Runs one option dialog (dialogId its 'DLGI'; topLevel 1 for a dialog of its own, 0 for one over another
// dialog; titleIndex its title in 'STR#' 4023). 0 when it did not run, else the ending item, 2 when the
// format list ends as it began or nothing was touched.
int16_t DoDialog(DialogInitProc* init, DialogSaveProc* save, DialogDisposeProc* dispose, int16_t dialogId,
                 int16_t topLevel, DocWindow chartWindow, int16_t titleIndex);
// An option dialog's entry procedure after its own set-up: DoDialog at gl_currentLevel = level (a top-level
// dialog unless nested), then the procedure's answer. It counts as a change when the dialog ended with OK,
// or with the format unchanged while *shownStatus (the dialog's "something was shown differently" mark)
// is set: 1 changed, 0 not, when the dialog ran to its end; otherwise gl_transferDestination.
int16_t RunOptionDialog(DialogInitProc* init, DialogSaveProc* save, DialogDisposeProc* dispose, int16_t dialogId,
                        int16_t level, DocWindow chartWindow, int16_t titleIndex, const int16_t* shownStatus);
// What an option dialog's Show button does once the toolkit accepted its click: under the busy cursor the
// save procedure writes the items (as for item, the Show item, with no snapshot) and the chart is redrawn
// in chartWindow; when both succeed, or whatever they answer when always is set, *shownStatus becomes 1 and
// the dialog counts as unedited again. The port goes back to gl_theWindow.
void ShowFromOptionDialog(DialogDataHandle dialog, int16_t item, DocWindow chartWindow, int16_t* shownStatus,
                          DialogSaveProc* save, bool always = false);
// A save procedure's answer when a format record could not be read or written: the alert, the format list
// put back from snapshot (the running dialog's own, RunningDialogSnapshot, when the save was called
// without one, as Show calls it; dirty when *shownStatus is set, since a Show rebuilt the chart from what
// is now undone) and 0, which keeps the dialog open.
int16_t StoreFailed(Handle snapshot, int16_t shownStatus);
// The snapshot of the innermost option dialog running, null when none runs.
Handle RunningDialogSnapshot();
// SetFormat, unless the format list holds the record already, byte for byte, or lacks it and its default is
// the record (then 0 and nothing written):
// every write marks its part for rebuilding, so an unchanged record written back would leave the list
// changed and the chart rebuilt for nothing. The answer is SetFormat's (above 0 an error).
OSErr SetFormatIfChanged(int16_t partId, int16_t series, int16_t category, const void* buffer, int32_t size);
// A copy of theFormatList (saveOldChartID = theChartID); null when the list is empty or memory is short.
Handle SaveOldChartFormat();
// Puts the snapshot back into its chart's format list (with dirty: every part is rebuilt next time).
void RestoreOldChartFormat(Handle snapshot, int16_t dirty);
// 1 when the handles differ in size or in any byte.
int16_t CompareForChange(Handle a, Handle b);
// Places the dialog about to open over gl_theWindow: centred across, 8 pixels above its middle, never
// above the menu bar.
void FixSubordinateDialogLocation();
// The save procedure on the ending item; when it accepts, the dispose procedure: 1, else 0.
int16_t EndDialog(int16_t item, DialogDataHandle dialog, DialogSaveProc* save, DialogDisposeProc* dispose,
                  Handle snapshot);
// The window title of an option dialog: item titleIndex of 'STR#' 4023, after item 59 for the titles of
// three-dimensional charts that name an axis or a plane; on a spider chart the axis titles (6, 10) follow
// the name of the spoke's category, cut to fit a dialog dialogWidth pixels wide. Length-prefixed UTF-8.
void OptionDialogTitle(int16_t titleIndex, unsigned char* out, int16_t dialogWidth);

// Sets check box item to 1 when value AND mask is non-zero, else to 0 (its control follows); answers it.
int16_t GenericCheckboxInit(DialogDataHandle dialog, int16_t item, int32_t value, int32_t mask);
