// MemReserve.h - the low-memory reserve (three 20,480-byte blocks) and the start-up of the calculation core.
//
// Only ReserveOne is ever released (by MemCheck, when compacting and purging cannot make room); MemOK
// and GutsIdle restore it from idle time. MemState: 0 the reserve is complete; 1 ReserveOne is released
// or could not be restored; 2 or 3 ReserveTwo or ReserveThree could not be restored: the heap is
// critically short and cell growth is refused while it lasts.
//
// GutsInit starts the calculation core: the system font in the current port, then the number formats,
// the reserve, the scanners, the token strings, the number parts, the dirt list and the canonical formats,
// in that order; the first step that fails ends the start-up with its code.
#pragma once

#include "toolbox/memory/Handles.h"

constexpr Size kReserveBlockSize = 20480;

extern Handle ReserveOne;
extern Handle ReserveTwo;
extern Handle ReserveThree;
extern int16_t MemState;

// 0, or the code of the first failing step: 6005 MyFormatInit, 6006 MemBoot, 6007 StrDataInit,
// 6008 InitGetAToken, 6009 SKeyInit, 6010 NPartsInit, 6011 InitDirt, 6012 GetCoreCanon.
OSErr GutsInit();
OSErr GutsIdle();        // restores the reserve; 0
OSErr MemBoot();         // allocates the three blocks; 0
int16_t MemInit();       // re-allocates empty blocks (three, two, one): 0, or the first that failed
int16_t MemOK();         // 0 when the reserve is complete, else MemInit
int16_t MemStatus();     // MemState
int16_t MemCheck(Size size);   // 0 when room for size bytes is there or was made, else -1
OSErr BarUpdate();       // called whenever the reserve changes; 0
