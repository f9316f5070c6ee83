// FilledLines.cpp - filled areas under lines (see the header's status table).
#include "chart/types2d/FilledLines.h"

OSErr InitFilledLine(FilledLineRec* record, int16_t)
{
    *record = FilledLineRec{};
    return noErr;
}
