// DerivedData.cpp - the shared set-up of the derived-data procedures. Binning is in Binning.cpp, box
// statistics in BoxStatistics.cpp, quality control in QCStatistics.cpp.
#include "chart/derived/DerivedData.h"

#include "chart/engine/ChartStatus.h"
#include "core/CellBlock.h"
#include "core/SparseList.h"

void FreeDerivedSlick(SlickRec* slick)
{
    if (slick->cells)
        DisposeHandle(slick->cells);
    if (slick->form)
        DisposeHandle(slick->form);
    *slick = SlickRec{};
}

OSErr PutDerivedNumber(Handle cells, double number, int16_t row, int16_t column)
{
    CellValueRec cell{};
    cell.flags = kCellNumber;
    cell.n.number = number;
    return CellBufferSet(cells, &cell, row, column);
}

OSErr InitFormAndCells(SlickRec* slick)
{
    *slick = SlickRec{};
    slick->cells = CellNewHandle();
    if (slick->cells)
        slick->form = NewListHandle(kListKindBS);
    if (!slick->cells || !slick->form) {
        FreeDerivedSlick(slick);
        return kChartErrNoMemory;
    }
    return noErr;
}
