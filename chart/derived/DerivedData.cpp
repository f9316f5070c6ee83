// DerivedData.cpp - the shared set-up of the derived-data procedures. Binning is in Binning.cpp, box
// statistics in BoxStatistics.cpp, quality control in QCStatistics.cpp.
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
