// Counters.h - counter items (kind 15): a number field beside little arrows, with a range, a step and a
// number format. The field takes only number characters, the arrows step the value, and validation
// clamps to the range and rewrites the field with the counter's value.
//
// | function / record                                            | status |
// |--------------------------------------------------------------|--------|
// | CounterRec, CounterStepProc                                  | built  |
// | MakeCounter, InitCounter, SetCounterValue, IncCounter        | built  |
// | CheckCounter, CheckAllCounters, GetCounterValue              | built  |
// | SetCounterRange, SetCounterInc, CounterClick, CounterDraw    | built  |
// | CounterActionProc, CounterKeyHandler                         | built  |
// | CounterEdited, MarkCounterEdited                             | built  |
//
// value always holds the last valid value: text that is not a number never replaces it, and the field is
// rewritten with it when a validation fails. Readable kinds are decimal and currency numbers (257),
// scientific (258) and percent (259) numbers, and dates, times or both (260-262), read as their seconds
// since 1904; only text that reads as none of them beeps. A counter whose format shows dates and times
// (bit 15 set) lets every character be typed, since dates hold slashes, colons, spaces and month names;
// the others take only digits, "-", "." and ",". The counter records are released with the dialog data.
//
// A value the program set (InitCounter, SetCounterValue) stays exact until the user edits the counter: while
// the field still shows the text the counter last wrote there and no arrow stepped it, validation and
// GetCounterValue answer that value itself, not the shown text read back (which the number format may
// round), so a dialog saved untouched writes back what it read. The up and down arrow keys step a focused
// counter by its step, as its arrows do.
#pragma once

#include "framework/dialogs/DialogData.h"

#pragma pack(push, 2)
struct CounterRec {
    int16_t format;             // number format code of the shown value (FormatValue)
    double value;
    double increment;
    double maximum;
    double minimum;
    unsigned char text[kDialogItemTextSize];   // the item's description text; not read by the counters
    ProcID stepProc;            // CounterStepProc, 0 for the plain step
    int16_t userSet;            // 1 once the user stepped the value (arrows, arrow keys) since it was set,
                                // or MarkCounterEdited made it the user's
    unsigned char shown[kDialogItemTextSize];  // what the counter last wrote into the field
};
#pragma pack(pop)

using CounterHandle = THandle<CounterRec>;

// Computes the next value itself from the counter's value (direction 1 up, -1 down) and stores it there.
using CounterStepProc = int16_t(DialogDataHandle data, int16_t item, int16_t direction);

// SetCounterValue's "no value": the field is emptied and value set to 0.
constexpr double kNoCounterValue = 1e300;

CounterHandle MakeCounter(const unsigned char* itemText);
// The counter record of item n, or null when n is no counter.
CounterHandle CounterOf(DialogDataHandle data, int16_t n);
void InitCounter(DialogDataHandle data, int16_t item, const CounterRec* description);
void SetCounterValue(DialogDataHandle data, int16_t item, const double* value);
// Reads, steps (direction 1, -1) or only validates (0), clamps and shows; 1 when the text was a valid
// number within the range.
int16_t IncCounter(DialogDataHandle data, int16_t item, int16_t direction);
// 1 when valid; otherwise the field's text is selected, the user alerted (message 10) and 0.
int16_t CheckCounter(DialogDataHandle data, int16_t item);
int16_t CheckAllCounters(DialogDataHandle data);
int16_t GetCounterValue(DialogDataHandle data, int16_t item, double* out);
// True when the user changed the counter since the program last set its value: its field's text is not
// what the counter wrote there, or an arrow stepped it. False for an item that is no counter.
bool CounterEdited(DialogDataHandle data, int16_t item);
// Marks the counter as the user's (a value converted from one the user typed stays edited).
void MarkCounterEdited(DialogDataHandle data, int16_t item);
void SetCounterRange(DialogDataHandle data, int16_t item, const double* maximum, const double* minimum);
ControlRef SetCounterInc(DialogDataHandle data, int16_t item, const double* increment, CounterStepProc* step);
int16_t CounterClick(DialogDataHandle data, int16_t item, ClickRec* click);
int16_t CounterDraw(DialogDataHandle data, int16_t item, const Rect* r);
void CounterActionProc(ControlRef arrows, ControlPartCode part);
OSStatus CounterKeyHandler(EventHandlerCallRef call, EventRef event, void* userData);
extern const EventTypeSpec kCounterKeyEvents[5];
constexpr uint32_t kCounterKeyEventCount = 5;
