// ChartTextRecords.cpp - stream operators of the label, legend, title and bullet records.
#include "fileio/chartrecords/ChartTextRecords.h"

namespace QVIO {

QVIO_RECORD_STRUCT_IO(LegendLabelData, 4)
QVIO_RECORD_STRUCT_IO(tLegendInfoData, 4)
QVIO_RECORD_STRUCT_IO(BulletGutterData, 4)
QVIO_RECORD_STRUCT_IO(BulletOptionsData, 4)
QVIO_RECORD_STRUCT_IO(TextAttributesData, 4)
QVIO_RECORD_STRUCT_IO(PieLabelData, 4)
QVIO_RECORD_STRUCT_IO(FrameAttributesData, 2)
QVIO_RECORD_STRUCT_IO(OldFrameData, 4)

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

template <typename Self, typename IO>
void AxisTitlesData::Fields(Self& d, IO& io)
{
    const VPRInfo& vpr = io.Vpr();
    io(d.text, d.value2, d.value3, d.value4, d.value5);
    io.String(d.title, TitleFieldBytes(vpr), CharBytes(vpr), kStringTypeCString);
    io(d.point1, d.point2);
}
QVIO_RECORD_STRUCT_IO(AxisTitlesData, 4)

// The label text is a common file's unbounded C string, else a fixed field of 8 one-byte characters (version 5)
// or 16 two-byte characters (Windows memory of another version). Only the wide layout has it; version-5 files
// are read but never written, so the writer writes it to common files and Windows memory only.
template <typename Self, typename IO>
void LabelInfoData::Fields(Self& d, IO& io)
{
    const VPRInfo& vpr = io.Vpr();
    io(d.value1, d.value2, d.value3, d.point1, d.point2);
    const bool text =
        IO::kReading ? vpr.IsWin50FileOrCommonFile() || vpr.IsWinMem() : vpr.IsCommonFile() || vpr.IsWinMem();
    if (!text)
        return;
    if (vpr.IsCommonFile())
        io.CommonString(d.text);
    else if (vpr.IsVersion(kVersion5))
        io.String(d.text, 8, 1, kStringTypeCString);
    else
        io.String(d.text, 16, 2, kStringTypeCString);
}
QVIO_RECORD_STRUCT_IO(LabelInfoData, 4)

}  // namespace QVIO
