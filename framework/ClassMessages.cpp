// ClassMessages.cpp - message dispatch to class procedures.
#include "framework/ClassMessages.h"

int16_t QVSendMessage(ProcPtr classProc, int16_t message, DocWindow window, void* data)
{
    ClassProc proc = ProcedureOf<int16_t(int16_t, DocWindow, void*)>(classProc);
    return proc ? proc(message, window, data) : 0;
}

ProcPtr ChangeClassIfSplit(DocWindow, ProcPtr classProc) { return classProc; }
