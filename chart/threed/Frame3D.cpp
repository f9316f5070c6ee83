// Frame3D.cpp - the common back and front of a three-dimensional chart build (see the header).
#include "chart/threed/Frame3D.h"

#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartRecords.h"
#include "chart/engine/Dirt.h"
#include "chart/threed/ChartElements3d.h"
#include "chart/threed/Globals3d.h"
#include "chart/threed/WallGrids3D.h"
#include "chart/threed/Walls3D.h"
#include "core/ListErrors.h"
#include "core/MemReserve.h"
#include "drawing/core/ElementCopy.h"
#include "drawing/core/ElementTable.h"

#include <cstdlib>

// Wraps the series step of a 3-D chart build between shared preparation and shared finishing.
// Build3dChartOver runs the back part first, because that part loads the view and can set the
// rebuild bit that then decides between building the series and copying it. The front part comes
// last and relinks tick labels within theEHH, steered by LabelMoveToBackFlags, which must be
// filled before it runs.
int32_t LabelMoveToBackFlags = 0;

OSErr Build3dCommonBack()
{
    if (theDirty.generalDirt != 0 || theDirty.axisDirt != 0 || (theDirty.options3dDirt & 0x1F0) || GetDirt(2)
        || GetDirt(1) || GetDirt(55))
        theDirty.state |= kDirtyRebuildAll;
    if (MemOK() != 0)
        return kListNoMemory;
    if (OSErr err = Init3dGlobals())
        return err;
    if (OSErr err = Set3dTickListInfo())
        return err;
    // Composes the matrix from the axes and options loaded by Init3dGlobals, so it cannot run
    // earlier.
    if (OSErr err = InitUser3dToLarge())
        return err;
    return Build3dBackPlanes();
}

OSErr Build3dCommonFront()
{
    if (OSErr err = BuildAxisLines(0))
        return err;
    ElementTableHandle table = theEHH;
    const int16_t last = (*table)->last;
    int16_t index = (*table)->first;
    while (index >= 0 && index != last) {
        // The successor is read before the element is relinked. Moved labels land outside the
        // stretch still to be walked, since last was taken before the loop.
        const int16_t next = ElementAt(table, index)->next;
        const ElementRec* e = ElementAt(table, index);
        const int16_t part = int16_t(std::abs(int32_t(e->partId)));
        if (part >= 269 && part <= 271) {
            const int16_t series = e->series;
            RemoveElement(table, index);
            // The bit is the series number modulo 32: series 1 and 33 share bit 1.
            if (LabelMoveToBackFlags & (int32_t(1) << (uint16_t(series) % 32)))
                InsertBefore(table, index, (*table)->first);
            else
                InsertAfter(table, index, (*table)->last);
        }
        index = next;
    }
    return noErr;
}

OSErr Build3dChartOver(OSErr (*build)(), const int16_t* parts, size_t count, const int16_t* reused)
{
    if (MemOK() != 0)
        return kListNoMemory;
    OSErr status = Build3dCommonBack();
    if (status == noErr) {
        // Without a last build to copy from (a chart just opened or made) the series are built.
        bool dirty = !TheOldChart || (theDirty.state & kDirtyRebuildAll);
        for (size_t i = 0; !dirty && i < count; ++i)
            dirty = GetDirt(parts[i]) != 0;
        status = dirty ? build() : CopyList(reused);
    }
    if (status == noErr)
        status = Build3dCommonFront();
    if (status == noErr && MemOK() != 0)
        status = kListNoMemory;
    // An element that could not be made answers -1 on its way up: memory.
    return status < 0 ? OSErr(kListNoMemory) : status;
}
