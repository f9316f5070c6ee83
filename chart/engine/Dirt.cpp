// Dirt.cpp - the data-dirt list.
#include "chart/engine/Dirt.h"

FillHandleRec DirtControl{};

OSErr InitDirt()
{
    if (!DirtControl.handle)
        return InitFillHandle(&DirtControl, 60) ? OSErr(noErr) : OSErr(kFillNoMemory);
    return EmptyFillHandle(&DirtControl);
}

OSErr DoDirtyWork(const void*, int16_t, const void*)
{
    return noErr;
}
