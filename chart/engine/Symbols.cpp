// Symbols.cpp - data-point symbols (see the header's status table).
#include "chart/engine/Symbols.h"

OSErr BuildSymbols(int16_t)
{
    return noErr;
}
