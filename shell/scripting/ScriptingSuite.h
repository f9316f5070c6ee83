// ScriptingSuite.h - the application's own scripting events: class 'DAZO' (charts, libraries, output, data
// options), class 'QVRI' (cell selection and the scripting defaults) and 'misc' 'past' and 'copy'. Most events
// only fill in the scripting state record (ScriptedCharts.h); 'PLOT' runs the chart request and replies with
// the chart.
//
// | function                                        | status | built by |
// |-------------------------------------------------|--------|----------|
// | InstallHandlers and the sixteen handlers        | built  |          |
//
// Guards: while one of the application's own modal dialogs runs, every handler answers -1708 ('SLCT', 'USNG'
// and 'NODF' also put 'errn' -1708 into the reply); while a chart request or a scripted selection runs,
// 'SLCT', 'USNG' and 'NODF' beep and answer -1708.
#pragma once

#include "toolbox/appleevents/AppleEvents.h"

#include <cstdint>

// Makes the state record, the parameter layer and the suspended-event queue, and installs the handlers: 0,
// or the failing step's code (255 the layer, 254 the queue, 253-242 a handler, as the table in the source).
int16_t InstallHandlers();

OSErr HandlePlotChart(const AppleEvent* event, AppleEvent* reply, SRefCon refcon);
OSErr HandleOpenLibrary(const AppleEvent* event, AppleEvent* reply, SRefCon refcon);
OSErr HandleSetAxisLengths(const AppleEvent* event, AppleEvent* reply, SRefCon refcon);
OSErr HandleSetOutputTo(const AppleEvent* event, AppleEvent* reply, SRefCon refcon);
OSErr HandleGetDataFrom(const AppleEvent* event, AppleEvent* reply, SRefCon refcon);
OSErr HandleSetInfo3D(const AppleEvent* event, AppleEvent* reply, SRefCon refcon);
OSErr HandleCloseLibrary(const AppleEvent* event, AppleEvent* reply, SRefCon refcon);
OSErr HandleSetOptions(const AppleEvent* event, AppleEvent* reply, SRefCon refcon);
OSErr HandleReturnNames(const AppleEvent* event, AppleEvent* reply, SRefCon refcon);
OSErr HandleOpenScheme(const AppleEvent* event, AppleEvent* reply, SRefCon refcon);
OSErr HandleCloseFile(const AppleEvent* event, AppleEvent* reply, SRefCon refcon);
OSErr HandleSelectData(const AppleEvent* event, AppleEvent* reply, SRefCon refcon);
OSErr HandleSetDefault(const AppleEvent* event, AppleEvent* reply, SRefCon refcon);
OSErr HandleSetNoDefault(const AppleEvent* event, AppleEvent* reply, SRefCon refcon);
OSErr HandlePaste(const AppleEvent* event, AppleEvent* reply, SRefCon refcon);
OSErr HandleCopy(const AppleEvent* event, AppleEvent* reply, SRefCon refcon);

// How many times a suite handler got past its guard (tests read it to tell that none ran).
extern uint32_t gScriptHandlerRuns;
