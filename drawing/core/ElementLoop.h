// ElementLoop.h - walks over an element table in display-list order, forward (drawing order) or backward
// (front-most first, the order of hit tests), skipping elements whose flags hit a mask.
//
// A walk locks the table handle from StartLoop to EndLoop; a loop that StartLoop refused needs no EndLoop.
// The walk reads the current element's links when it advances: a callback may change the current element's
// fields but not its links.
//
// A table read from a document may have damaged links. A walk never leaves the table's slots and takes at
// most as many steps as the table has slots; a link outside the table, a list longer than that (a cycle)
// or a handle too small for its capacity ends the walk as if the list ended there, with the loop's status
// set to kElemTableDamaged. Callers read the status after the walk and pass it on.
#pragma once

#include "drawing/core/ElementTable.h"
#include "framework/WindowEvents.h"

// Message data of the element messages that act on one element of a table (hit test, delete, hilite and
// unhilite, collect, rotate, set font, hit, reset of the PDF index); in memory only. A walk passes its own
// copy, so the sender stores the current element's class procedure before sending.
struct ElementMsgRec {
    DocWindow window;
    ElementTableHandle table;
    ProcPtr classProc;
    ElementRec* element;
    int16_t index;
    LargePointRec clickPoint;
    LargeRectRec rotateRect;      // kMsgRotate turns about this: the whole selection's or group's rectangle
    int16_t rotateCommand;        // RotateCommand; a hilite hit test sets it to 1 instead (a hilite-test flag)
    ClickRec click;               // kMsgClick: the window's click record, copied in before and out after a hit
    uint8_t unhilite;             // 1 while kMsgUnhilite redraws the handles in erase mode
};

struct ElementLoopRec {
    DocWindow window;
    ElementTableHandle table;
    ElementTableRec* lockedTable;
    ElementRec* firstSlot;
    ElementRec* element;
    ElementMsgRec message;
    int16_t marker;         // -1
    int16_t index;
    int16_t direction;      // 1 forward (next links), 0 backward (previous links)
    SignedByte savedState;  // the handle's state before the walk
    uint32_t skipMask;
    int32_t steps;          // links followed so far; never more than the table's slot count
    OSErr status;           // noErr, or kElemTableDamaged once the walk met a damaged link
};

using ElementLoopProc = int16_t (*)(DocWindow window, ElementLoopRec* loop);

int16_t StartLoop(DocWindow window, ElementTableHandle table, ElementLoopRec* loop, int16_t direction,
                  uint32_t skipMask);
int16_t NextInLoop(ElementLoopRec* loop);
int16_t EndLoop(ElementLoopRec* loop);
int16_t FirstElement(ElementLoopRec* loop);
int16_t NextElement(ElementLoopRec* loop);
int16_t SetNext(ElementLoopRec* loop);
// The drivers answer as their callbacks do; a damaged table ends the walk early, makes ProcessLoop answer 0
// and stores kElemTableDamaged through walkStatus when one is given (noErr otherwise).
int16_t ProcessLoop(DocWindow window, ElementLoopProc callback, ElementTableHandle table,
                    OSErr* walkStatus = nullptr);
int16_t Process1Loop(DocWindow window, ElementLoopProc callback, ElementTableHandle table,
                     OSErr* walkStatus = nullptr);

void FastClearMem(int32_t count, void* buffer);
