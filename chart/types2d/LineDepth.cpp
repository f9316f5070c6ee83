// LineDepth.cpp - depth bands and front-element list of line and step charts (see the header's status
// table).
//
// The front-element list: MakeIndexHandle starts it in the caller's fill record and makes its handle
// indexHandle; EndIndexHandle trims it in place (the fill record and indexHandle keep naming the same
// handle); whoever disposes it (DeleteIndexHandle or DestroyIndexHandle) clears indexHandle, so the other
// one then finds no list and disposes nothing.
#include "chart/types2d/LineDepth.h"

#include "framework/Utilities.h"

Handle indexHandle = nullptr;

void GetDepthOnSeries(int16_t, SeriesDepthRec* depth)
{
    *depth = SeriesDepthRec{};
}

OSErr FillDepthHandle(FilledLineRec*)
{
    return noErr;
}

void DeleteDepthHandle() {}

Handle MakeIndexHandle(FillHandleRec* fill)
{
    indexHandle = InitFillHandle(fill, 64);
    return indexHandle;
}

OSErr FillIndexHandle(FillHandleRec* fill, int16_t element)
{
    return FillHandle(fill, &element, sizeof element);
}

Handle EndIndexHandle(FillHandleRec* fill)
{
    Handle trimmed = EndFillHandle(fill);
    if (trimmed)
        indexHandle = trimmed;
    return trimmed;
}

void DestroyIndexHandle(FillHandleRec* fill)
{
    if (!indexHandle)
        return;
    DestroyFillHandle(fill);
    indexHandle = nullptr;
}

void DeleteIndexHandle()
{
    if (indexHandle)
        DeleteHandle(indexHandle);
    indexHandle = nullptr;
}

OSErr BuildDepthPieces()
{
    DeleteIndexHandle();
    return noErr;
}
