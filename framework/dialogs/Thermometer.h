// Thermometer.h - the progress window of long operations: a title, a bar and a Cancel button (dialog
// 1776). The operation keeps its own loop and calls in now and then; the window can wait a delay before it
// shows, so short work never shows it, redraws the bar at most every drawInterval ticks and looks for a
// click on Cancel at most every eventInterval ticks. A cancel is answered with kThermometerCancelled
// from then on.
//
// | function / global                                         | status |
// |-----------------------------------------------------------|--------|
// | ThermometerRec, NewThermometer, PutUpThermometer          | built  |
// | UpdateThermometer, DrawTherm, DisposeThermometer          | built  |
// | UpdateThermValue, SetThermoField                          | built  |
// | InitThermometer, SetThermometer, TrashThermometer         | built  |
// | ThermIsUp, thermHdl                                       | built  |
//
// Every call takes a null handle and does nothing with it (no window is made while ShowNoWindows is set,
// and the operation then runs without one). Dialog 1776: item 1 Cancel, item 2 the title (up to 127
// bytes), item 3 the bar (a progress control of 0 to 1000 made here; its reference holds the record).
#pragma once

#include "framework/dialogs/DialogData.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <cstdint>

constexpr int16_t kThermometerDialog = 1776;
constexpr int16_t kThermometerCancelled = 1234;   // silent for ShowError
constexpr int16_t kThermometerTitleItem = 2;
constexpr int16_t kThermometerBarItem = 3;
constexpr int32_t kThermometerBarRange = 1000;
constexpr uint32_t kThermometerFullPause = 15;   // ticks the full bar stays before a finished update returns

#pragma pack(push, 2)
struct ThermometerRec {
    int32_t maxValue;
    int32_t curValue;
    int32_t drawInterval;    // ticks between redraws at least; 10 when made
    int32_t eventInterval;   // ticks between looks for a Cancel click at least; 30 when made
    WindowRef dialog;
    uint32_t nextDraw;       // tick after which the bar may be redrawn
    uint32_t nextEvent;      // tick after which a click may be looked for
    int16_t textSet;         // 1 once a new title has been put in
    int16_t cancelled;       // 1 once the user cancelled; sticky
    uint32_t showTime;       // non-zero: the tick after which the hidden window shows
    int16_t noCancel;        // non-zero: Cancel hidden, no click looked for
    GrafPtr savedPort;       // the current port when the thermometer was made
};
#pragma pack(pop)

using ThermometerHandle = THandle<ThermometerRec>;

extern int16_t ThermIsUp;            // 1 from a thermometer's making until one is disposed
extern ThermometerHandle thermHdl;   // the application-wide thermometer, or null

// Selectors of SetThermoField.
enum : int16_t {
    kThermoMaxValue = 0,
    kThermoCurValue = 1,
    kThermoDrawInterval = 2,
    kThermoEventInterval = 3,
    kThermoNoCancel = 4,
};

// The record and its hidden dialog titled title (length-prefixed), or null (ShowNoWindows, no memory, no
// dialog). The current port is as before.
ThermometerHandle NewThermometer(const unsigned char* title, int32_t maximum);
// Delay 0 shows the window now; otherwise it shows at the first update after delay ticks. Answers 0.
int16_t PutUpThermometer(ThermometerHandle therm, int32_t delay);
// title (length-prefixed) or null keeps it; changed redraws the bar when its interval has passed;
// finished fills the bar and pauses kThermometerFullPause ticks (unless cancelled). Answers
// kThermometerCancelled once the user has cancelled, else 0.
int16_t UpdateThermometer(ThermometerHandle therm, const unsigned char* title, int16_t changed, int16_t finished);
// Item 3's bar set from the record and drawn; 1.
int16_t DrawTherm(DialogDataHandle data, int16_t item, const Rect* unused);
void DisposeThermometer(ThermometerHandle therm);
// v < 0 advances the value by -v, v > 0 sets it, 0 only polls; then an update. 0 for a null handle.
int16_t UpdateThermValue(ThermometerHandle therm, int32_t v);
void SetThermoField(ThermometerHandle therm, int16_t selector, int32_t value);

// The application-wide thermometer: nothing when one is up already. An empty title takes string index of
// list listID.
void InitThermometer(const unsigned char* title, int16_t listID, int16_t index, int32_t maximum, int16_t noCancel,
                     int32_t delay);
void SetThermometer(int32_t value, const unsigned char* title, int16_t changed, int16_t finished);
void TrashThermometer();
