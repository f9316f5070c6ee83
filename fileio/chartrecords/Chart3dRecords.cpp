// Chart3dRecords.cpp - stream operators of the three-dimensional chart records.
#include "fileio/chartrecords/Chart3dRecords.h"

namespace QVIO {

QVIO_CHART_RECORD_IO(tTicks3dFormatData, 4)
QVIO_CHART_RECORD_IO(tLabels3dFormatData, 4)
QVIO_CHART_RECORD_IO(tOptions3dColumnData, 8)
QVIO_CHART_RECORD_IO(tOptions3dLineData, 8)
QVIO_CHART_RECORD_IO(tOptions3dValueData, 2)
QVIO_CHART_RECORD_IO(t3dGridData, 4)
QVIO_CHART_RECORD_IO(tOrientationData, 2)
QVIO_CHART_RECORD_IO(t3dDragStuffData, 8)
QVIO_CHART_RECORD_IO(t3dTickData, 4)
QVIO_CHART_RECORD_IO(t3dLabelData, 4)

namespace {

bool WideLayout(const VPRInfo& vpr)
{
    return vpr.IsWin50FileOrCommonFile() || vpr.IsWinMem();
}

constexpr uint16_t kFiller16 = 0xCCCC;

}  // namespace

// ---- 3-D options --------------------------------------------------------------------------------------------

QVStream& operator>>(QVStream& in, tOptions3dData& d)
{
    in.BeginStructIO(8);
    in >> d.value1 >> d.value2;
    if (WideLayout(in.GetVPRInfo()))
        in >> d.value4 >> d.flags >> d.axisLength3 >> d.axisLength1 >> d.axisLength2 >> d.point;
    else
        in >> d.flags >> d.axisLength3 >> d.axisLength1 >> d.axisLength2 >> d.point >> d.value4;
    in >> d.point1 >> d.point2 >> d.point3;
    for (int32_t& v : d.values5)
        in >> v;
    in.EndStructIO();
    return in;
}

QVStream& operator<<(QVStream& out, const tOptions3dData& d)
{
    if (!out.DataOutput())
        return out;
    out.BeginStructIO(8);
    out << d.value1 << d.value2;
    if (WideLayout(out.GetVPRInfo()))
        out << d.value4 << d.flags << d.axisLength3 << d.axisLength1 << d.axisLength2 << d.point;
    else
        out << d.flags << d.axisLength3 << d.axisLength1 << d.axisLength2 << d.point << d.value4;
    out << d.point1 << d.point2 << d.point3;
    for (int32_t v : d.values5)
        out << v;
    out.EndStructIO();
    return out;
}

// ---- Ribbon options -----------------------------------------------------------------------------------------

QVStream& operator>>(QVStream& in, tOptions3dRibbonData& d)
{
    in.BeginStructIO(8);
    in >> d.value1;
    if (WideLayout(in.GetVPRInfo())) {
        uint16_t filler = 0;
        in >> filler >> d.depth >> d.width;
    } else {
        in >> d.width >> d.depth;
    }
    in.EndStructIO();
    return in;
}

QVStream& operator<<(QVStream& out, const tOptions3dRibbonData& d)
{
    if (!out.DataOutput())
        return out;
    out.BeginStructIO(8);
    out << d.value1;
    if (WideLayout(out.GetVPRInfo()))
        out << kFiller16 << d.depth << d.width;
    else
        out << d.width << d.depth;
    out.EndStructIO();
    return out;
}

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
    if constexpr (IO::kReading) {
        if (vpr.IsCommonFile())
            d.title.SetInputParamsForCommonFile();
        else
            d.title.SetInputParams(TitleFieldBytes(vpr), TitleCharBytes(vpr), kStringTypePascal);
    } else {
        if (vpr.IsCommonFile())
            d.title.SetOutputParamsForCommonFile();
        else
            d.title.SetOutputParams(true, TitleFieldBytes(vpr), TitleCharBytes(vpr), kStringTypePascal);
    }
    io.Struct(4, [&] {
        t3dLabelData::Fields(d.label, io);
        io(d.title);
    });
}

QVIO_RECORD_IO(t3dTitleData)

}  // namespace QVIO
