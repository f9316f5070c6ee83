// MemReserve.h - the low-memory reserve (three 20,480-byte blocks) and the start-up of the calculation core.
//
// Only ReserveOne is ever released (by MemCheck, when compacting and purging cannot make room); MemOK
// and GutsIdle restore it from idle time. MemState: 0 the reserve is complete; 1 ReserveOne is released
// or could not be restored; 2 or 3 ReserveTwo or ReserveThree could not be restored: the heap is
// critically short and cell growth is refused while it lasts.
//
// GutsInit runs an ordered table of start-up steps. The steps that belong to the number formats, the
// scanners, the token strings, the dirt list and the canonical formats, and the two set-up calls before
// them, are filled in by those subsystems with SetGutsStep; a step not yet installed succeeds.
#pragma once

#include "toolbox/memory/Handles.h"

constexpr Size kReserveBlockSize = 20480;

extern Handle ReserveOne;
extern Handle ReserveTwo;
extern Handle ReserveThree;
extern int16_t MemState;

OSErr GutsInit();        // 0, or the code of the first failing step (6005-6012)
OSErr GutsIdle();        // restores the reserve; 0
OSErr MemBoot();         // allocates the three blocks; 0
int16_t MemInit();       // re-allocates empty blocks (three, two, one): 0, or the first that failed
int16_t MemOK();         // 0 when the reserve is complete, else MemInit
int16_t MemStatus();     // MemState
int16_t MemCheck(Size size);   // 0 when room for size bytes is there or was made, else -1
OSErr BarUpdate();       // called whenever the reserve changes; 0

// The steps of GutsInit, in the order they run. The first two run before the others and their result
// is ignored; each later step's failure ends the start-up with its code.
enum GutsStepID : int16_t {
    kGutsSelectSystemFont = 0,     // TextFont 0 in the current port
    kGutsInstallUFHandlers,        // the four 'QVUF' Apple-event handlers, when Apple events exist
    kGutsMyFormatInit,             // 6005 number formats
    kGutsMemBoot,                  // 6006 the memory reserve (built in; cannot be replaced)
    kGutsStrDataInit,              // 6007 locale strings for scanning
    kGutsInitGetAToken,            // 6008 token scanner
    kGutsSKeyInit,                 // 6009 token strings
    kGutsNPartsInit,               // 6010 number parts
    kGutsInitDirt,                 // 6011 dirt list
    kGutsGetCoreCanon,             // 6012 canonical format list (called with no resource file)
    kGutsStepCount
};

using GutsStepProc = OSErr (*)();
void SetGutsStep(GutsStepID step, GutsStepProc proc);   // null uninstalls; kGutsMemBoot is ignored
