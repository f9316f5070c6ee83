// ClassMessages.h - sending messages to class procedures, the one form every class procedure has, and the
// message numbers the drawing core sends.
//
// | function / type          | status                                | built by                            |
// |--------------------------|---------------------------------------|-------------------------------------|
// | QVSendMessage, ClassProc | built                                 |                                     |
// | ClassMessage             | least slice: the messages the drawing | class-procedure framework, windows  |
// |                          | core sends                            | and dialog toolkit                  |
//
// A class procedure is stored in records (element slots, window states) as its procedure id (ProcedureID).
// Windows and elements get their messages through QVSendMessage, which calls the procedure with
// (message, window, data) and answers its 16-bit result.
#pragma once

#include "core/DocList.h"
#include "framework/Utilities.h"

// Every class procedure: (message, window, data) -> 16-bit answer; 0 for a message it does not handle.
using ClassProc = int16_t (*)(int16_t message, DocWindow window, void* data);

// Messages of the element classes that the drawing core sends.
enum ClassMessage : int16_t {
    kMsgDraw = 45,      // draw the element; data: the ElementRec*
    kMsgDelete = 48,    // the element is being deleted: free what the class owns; data: the ElementMsgRec*
    kMsgHilite = 49,    // draw the selection handles; data: the ElementMsgRec*
    kMsgCollect = 64,   // add the element's fonts to the font scan (AddFontStyle); data: the ElementLoopRec*
    kMsgSetFont = 78,   // replace the element's fonts (MatchFont on textFontHandle); data: the ElementLoopRec*
    kMsgHit = 121,      // data: the ElementMsgRec*; non-zero when the class decided the hit itself
};

// Calls the class procedure named by classProc with (message, window, data) and answers its result. A null
// id, or an id that does not name a ClassProc, answers 0.
int16_t QVSendMessage(ProcPtr classProc, int16_t message, DocWindow window, void* data);
