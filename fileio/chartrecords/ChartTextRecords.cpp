// ChartTextRecords.cpp - stream operators of the label, legend, title and bullet records.
#include "fileio/chartrecords/ChartTextRecords.h"

namespace QVIO {

QVIO_CHART_RECORD_IO(LegendLabelData, 4)
QVIO_CHART_RECORD_IO(tLegendInfoData, 4)
QVIO_CHART_RECORD_IO(BulletGutterData, 4)
QVIO_CHART_RECORD_IO(BulletOptionsData, 4)
QVIO_CHART_RECORD_IO(TextAttributesData, 4)
QVIO_CHART_RECORD_IO(PieLabelData, 4)
QVIO_CHART_RECORD_IO(FrameAttributesData, 2)
QVIO_CHART_RECORD_IO(OldFrameData, 4)

namespace {

// The title's fixed field in the stream's kind: 128 bytes in memory and common files, 64 in the older
// files; 2-byte characters in Windows memory.
long TitleFieldBytes(const VPRInfo& vpr)
{
    return vpr.IsCommonFile() ? 128 : StringArrayClass::CalculateIOBytesForFixedArray(128, 128, 64, 64, vpr);
}

unsigned long CharBytes(const VPRInfo& vpr)
{
    return vpr.IsWinMem() ? 2 : 1;
}

}  // namespace

QVStream& operator>>(QVStream& in, AxisTitlesData& d)
{
    const VPRInfo& vpr = in.GetVPRInfo();
    d.title.SetInputParams(TitleFieldBytes(vpr), CharBytes(vpr), kStringTypeCString);
    in.BeginStructIO(4);
    in >> d.text >> d.value2 >> d.value3 >> d.value4 >> d.value5 >> d.title >> d.point1 >> d.point2;
    in.EndStructIO();
    return in;
}

QVStream& operator<<(QVStream& out, const AxisTitlesData& d)
{
    const VPRInfo& vpr = out.GetVPRInfo();
    d.title.SetOutputParams(true, TitleFieldBytes(vpr), CharBytes(vpr), kStringTypeCString);
    if (!out.DataOutput())
        return out;
    out.BeginStructIO(4);
    out << d.text << d.value2 << d.value3 << d.value4 << d.value5 << d.title << d.point1 << d.point2;
    out.EndStructIO();
    return out;
}

namespace {

// The label text's form: a common file's unbounded C string, else a fixed field of 8 one-byte characters
// (version 5) or 16 two-byte characters (Windows memory of another version).
void SetLabelTextInput(StringArrayClass& s, const VPRInfo& vpr)
{
    if (vpr.IsCommonFile())
        s.SetInputParamsForCommonFile();
    else if (vpr.IsVersion(kVersion5))
        s.SetInputParams(8, 1, kStringTypeCString);
    else
        s.SetInputParams(16, 2, kStringTypeCString);
}

void SetLabelTextOutput(StringArrayClass& s, const VPRInfo& vpr)
{
    if (vpr.IsCommonFile())
        s.SetOutputParamsForCommonFile();
    else if (vpr.IsVersion(kVersion5))
        s.SetOutputParams(true, 8, 1, kStringTypeCString);
    else
        s.SetOutputParams(true, 16, 2, kStringTypeCString);
}

}  // namespace

QVStream& operator>>(QVStream& in, LabelInfoData& d)
{
    const VPRInfo& vpr = in.GetVPRInfo();
    in.BeginStructIO(4);
    in >> d.value1 >> d.value2 >> d.value3 >> d.point1 >> d.point2;
    if (vpr.IsWin50FileOrCommonFile() || vpr.IsWinMem()) {
        SetLabelTextInput(d.text, vpr);
        in >> d.text;
    }
    in.EndStructIO();
    return in;
}

QVStream& operator<<(QVStream& out, const LabelInfoData& d)
{
    if (!out.DataOutput())
        return out;
    const VPRInfo& vpr = out.GetVPRInfo();
    out.BeginStructIO(4);
    out << d.value1 << d.value2 << d.value3 << d.point1 << d.point2;
    if (vpr.IsCommonFile() || vpr.IsWinMem()) {
        SetLabelTextOutput(d.text, vpr);
        out << d.text;
    }
    out.EndStructIO();
    return out;
}

}  // namespace QVIO
