// DerivedData.cpp - the shared set-up of the derived-data procedures, and the procedures not built yet.
// Binning is in Binning.cpp, quality control in QCStatistics.cpp.
#include "chart/derived/DerivedData.h"

#include "chart/engine/ChartStatus.h"
#include "core/CellBlock.h"
#include "core/SparseList.h"

namespace {

void FreeDerived(SlickRec* slick)
{
    if (slick->cells)
        DisposeHandle(slick->cells);
    if (slick->form)
        DisposeHandle(slick->form);
    *slick = SlickRec{};
}

// A procedure whose computation is not built: no slick, and the status that says so.
OSErr NotBuilt(SlickRec* slick)
{
    *slick = SlickRec{};
    return kDerivedDataNotBuilt;
}

}  // namespace

OSErr InitFormAndCells(SlickRec* slick)
{
    *slick = SlickRec{};
    slick->cells = CellNewHandle();
    if (slick->cells)
        slick->form = NewListHandle(kListKindBX);
    if (!slick->cells || !slick->form) {
        FreeDerived(slick);
        return kChartErrNoMemory;
    }
    return noErr;
}

OSErr DoProcBox(SlickRec* slick) { return NotBuilt(slick); }
