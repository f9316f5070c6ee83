// Chart3dRecords.cpp - stream operators of the three-dimensional chart records.
#include "fileio/chartrecords/Chart3dRecords.h"

namespace QVIO {

QVIO_RECORD_STRUCT_IO(tTicks3dFormatData, 4)
QVIO_RECORD_STRUCT_IO(tLabels3dFormatData, 4)
QVIO_RECORD_STRUCT_IO(tOptions3dColumnData, 8)
QVIO_RECORD_STRUCT_IO(tOptions3dLineData, 8)
QVIO_RECORD_STRUCT_IO(tOptions3dValueData, 2)
QVIO_RECORD_STRUCT_IO(t3dGridData, 4)
QVIO_RECORD_STRUCT_IO(tOrientationData, 2)
QVIO_RECORD_STRUCT_IO(t3dDragStuffData, 8)
QVIO_RECORD_STRUCT_IO(t3dTickData, 4)
QVIO_RECORD_STRUCT_IO(t3dLabelData, 4)

namespace {

bool WideLayout(const VPRInfo& vpr)
{
    return vpr.IsWin50FileOrCommonFile() || vpr.IsWinMem();
}

constexpr uint16_t kFiller16 = 0xCCCC;

}  // namespace

// ---- 3-D options --------------------------------------------------------------------------------------------

// The wide layout moves value 4 forward to the third place.
template <typename Self, typename IO>
void tOptions3dData::Fields(Self& d, IO& io)
{
    const bool wide = WideLayout(io.Vpr());
    io(d.value1, d.value2);
    if (wide)
        io(d.value4);
    io(d.flags, d.axisLength3, d.axisLength1, d.axisLength2, d.point);
    if (!wide)
        io(d.value4);
    io(d.point1, d.point2, d.point3, d.values5);
}
QVIO_RECORD_STRUCT_IO(tOptions3dData, 8)

// ---- Ribbon options -----------------------------------------------------------------------------------------

// The wide layout has a filler after value 1 and stores the depth before the width.
template <typename Self, typename IO>
void tOptions3dRibbonData::Fields(Self& d, IO& io)
{
    io(d.value1);
    if (WideLayout(io.Vpr())) {
        io.Filler(kFiller16);
        io(d.depth, d.width);
    } else {
        io(d.width, d.depth);
    }
}
QVIO_RECORD_STRUCT_IO(tOptions3dRibbonData, 8)

// ---- Titles -------------------------------------------------------------------------------------------------

namespace {

long TitleFieldBytes(const VPRInfo& vpr)
{
    return StringArrayClass::CalculateIOBytesForFixedArray(128, 64, 64, 64, vpr);
}

unsigned long TitleCharBytes(const VPRInfo& vpr)
{
    return vpr.IsWinMem() ? 2 : 1;
}

}  // namespace

// The label's fields stand in the title's own structure (no bracket of their own), so in a common file the
// text starts right after the last label value, at 50. Each stream's form of the title is set as it streams.
template <typename Self, typename IO>
void t3dTitleData::Fields(Self& d, IO& io)
{
    const VPRInfo& vpr = io.Vpr();
    io.Struct(4, [&] {
        t3dLabelData::Fields(d.label, io);
        if (vpr.IsCommonFile())
            io.CommonString(d.title);
        else
            io.String(d.title, TitleFieldBytes(vpr), TitleCharBytes(vpr), kStringTypePascal);
    });
}

QVIO_RECORD_IO(t3dTitleData)

}  // namespace QVIO
