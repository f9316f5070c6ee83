// DefaultParts.cpp - FormatItem and the generic part defaults.
#include "chart/engine/DefaultParts.h"

#include "chart/engine/ChartGlobals.h"
#include "core/SparseList.h"

#include <cstring>

OSErr FormatItem(FormatRequestRec* request)
{
    if (!(request->flags & kFormatWrite)) {
        ChartDefaultProc proc = IsChartType(theChartType) ? DefaultParts[theChartType] : nullptr;
        return proc ? proc(request) : DefaultPart(request);
    }
    // Store: make the sub-lists from the request's level down, then the record.
    for (int16_t level = request->level; level <= 3; ++level) {
        int16_t key = FormatKeyAt(request, level);
        if (FormatRecordAt(request, level)) {
            OSErr err = SetListItem(theFormatList, request->position, key, request->buffer, request->size);
            if (err != noErr)
                return err;
            if (request->partId == kPartGeneral && request->series == 0 && request->size >= int32_t(sizeof(GeneralRec)))
                std::memcpy(&theGeneral, request->buffer, sizeof(GeneralRec));
            return noErr;
        }
        int32_t sub = NewListItem(theFormatList, request->position, kListKindBS, key);
        if (sub == 0)
            return ListError != noErr ? ListError : OSErr(kChartErrNoMemory);
        request->position += sub;
        request->level = int16_t(level + 1);
    }
    return kChartErrTooDeep;
}

OSErr DefaultPart(FormatRequestRec*)
{
    return noErr;
}
