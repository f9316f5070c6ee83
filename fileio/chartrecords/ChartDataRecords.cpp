// ChartDataRecords.cpp - stream operators of the data, curve and formula-state records, and the process-data
// list's adapter.
#include "fileio/chartrecords/ChartDataRecords.h"

#include "fileio/lists/FormulaTokens.h"

#include <algorithm>

namespace QVIO {

QVIO_CHART_RECORD_IO(CurveInfoData, 4)
QVIO_CHART_RECORD_IO(InputPairData, 8)
QVIO_CHART_RECORD_IO(DataParamData, 2)
QVIO_CHART_RECORD_IO(ValueParamData, 8)
QVIO_CHART_RECORD_IO(CurveParamData, 8)
QVIO_CHART_RECORD_IO(ProcessDataFormatData, 4)
QVIO_CHART_RECORD_IO(ItemInfoData, 4)
QVIO_CHART_RECORD_IO(BinInfoRecData, 8)

namespace {

bool WideLayout(const VPRInfo& vpr)
{
    return vpr.IsWin50FileOrCommonFile() || vpr.IsWinMem();
}

}  // namespace

QVStream& operator>>(QVStream& in, DataRecordData& d)
{
    in.BeginStructIO(8);
    for (PdFloat& v : d.values)
        in >> v;
    if (WideLayout(in.GetVPRInfo())) {
        uint32_t filler = 0;
        in >> filler;
    }
    in.EndStructIO();
    return in;
}

QVStream& operator<<(QVStream& out, const DataRecordData& d)
{
    if (!out.DataOutput())
        return out;
    out.BeginStructIO(8);
    for (const PdFloat& v : d.values)
        out << v;
    if (WideLayout(out.GetVPRInfo()))
        out << uint32_t{0xCCCCCCCCu};
    out.EndStructIO();
    return out;
}

// ---- The process-data form -----------------------------------------------------------------------------------

QVStream& operator>>(QVStream& in, FormEntryData& d)
{
    if (WideLayout(in.GetVPRInfo())) {
        in.BeginStructIO(4);
        in >> d.entry >> d.length >> d.startRow >> d.startColumn >> d.fourth;
    } else {
        in.BeginStructIO(2);
        int16_t row = 0, column = 0, length = 0;
        in >> d.entry >> row >> column >> length;
        d.startRow = row;
        d.startColumn = column;
        d.length = length;
        d.fourth = 0;
    }
    in.EndStructIO();
    return in;
}

QVStream& operator<<(QVStream& out, const FormEntryData& d)
{
    if (!out.DataOutput())
        return out;
    if (WideLayout(out.GetVPRInfo())) {
        out.BeginStructIO(4);
        out << d.entry << d.length << d.startRow << d.startColumn << d.fourth;
    } else {
        out.BeginStructIO(2);
        if (d.startRow > 32767)
            LException::Throw(kQVErrFormEntryTooLarge, "FormEntry value overflow startRow");
        if (d.startColumn > 32767)
            LException::Throw(kQVErrFormEntryTooLarge, "FormEntry value overflow startCol");
        if (d.length > 32767)
            LException::Throw(kQVErrFormEntryTooLarge, "FormEntry value overflow length");
        out << d.entry << static_cast<int16_t>(d.startRow) << static_cast<int16_t>(d.startColumn)
            << static_cast<int16_t>(d.length);
    }
    out.EndStructIO();
    return out;
}

QVStream& operator>>(QVStream& in, FormHeaderData& d)
{
    const bool wide = WideLayout(in.GetVPRInfo());
    in.BeginStructIO(wide ? 4 : 2);
    in >> d.value1 >> d.value2;
    if (wide)
        in >> d.wide;
    else
        d.wide = 0;
    in.EndStructIO();
    return in;
}

QVStream& operator<<(QVStream& out, const FormHeaderData& d)
{
    if (!out.DataOutput())
        return out;
    const bool wide = WideLayout(out.GetVPRInfo());
    out.BeginStructIO(wide ? 4 : 2);
    out << d.value1 << d.value2;
    if (wide)
        out << d.wide;
    out.EndStructIO();
    return out;
}

void ProcessDataAdapter::Translate(QVStream& in, QVStream& out, int32_t size, int16_t id, int16_t, int16_t,
                                   TranslationData& td)
{
    const int32_t start = in.GetMarker();
    if (id == 1)
        FormHeaderClass().Translate(in, out, td);
    else
        FormEntryClass().Translate(in, out, td);
    if (static_cast<int16_t>(in.GetMarker() - start) != size)
        LException::Throw(kQVErrItemMismatch, "a process-data item of another size than its record");
}

// ---- The chart settings block ---------------------------------------------------------------------------------

QVStream& operator>>(QVStream& in, StuffData& d)
{
    in.BeginStructIO(8);
    in >> d.general;
    in.BeginArrayIO(8);
    for (AxisData& a : d.axes)
        in >> a;
    in.EndArrayIO();
    in.EndStructIO();
    return in;
}

QVStream& operator<<(QVStream& out, const StuffData& d)
{
    if (!out.DataOutput())
        return out;
    out.BeginStructIO(8);
    out << d.general;
    out.BeginArrayIO(8);
    for (const AxisData& a : d.axes)
        out << a;
    out.EndArrayIO();
    out.EndStructIO();
    return out;
}

// ---- Curve definitions ---------------------------------------------------------------------------------------

QVStream& operator>>(QVStream& in, CurveDefineOptionsData& d)
{
    in.BeginStructIO(8);
    in >> d.value1 >> d.value2;
    if (WideLayout(in.GetVPRInfo())) {
        in >> d.value3Wide;
        d.value3 = static_cast<int16_t>(static_cast<uint32_t>(d.value3Wide) & 0xFFFF);
    } else {
        in >> d.value3;
        d.value3Wide = d.value3;
    }
    in >> d.value4;
    in.EndStructIO();
    return in;
}

QVStream& operator<<(QVStream& out, const CurveDefineOptionsData& d)
{
    if (!out.DataOutput())
        return out;
    out.BeginStructIO(8);
    out << d.value1 << d.value2;
    if (WideLayout(out.GetVPRInfo()))
        out << d.value3Wide;
    else
        out << d.value3;
    out << d.value4;
    out.EndStructIO();
    return out;
}

QVStream& operator>>(QVStream& in, tFIdentTableData& d)
{
    const EStructAlignment saved = in.GetAlignment();
    in.BeginStructIO(8, kAlign2);
    in >> d.value1 >> d.value2 >> d.handle >> d.value3 >> d.value4 >> d.value5;
    in.BeginArrayIO(1);
    for (int8_t& b : d.bytes)
        in >> b;
    in.EndArrayIO();
    in.EndStructIO(saved);
    return in;
}

QVStream& operator<<(QVStream& out, const tFIdentTableData& d)
{
    if (!out.DataOutput())
        return out;
    const EStructAlignment saved = out.GetAlignment();
    out.BeginStructIO(8, kAlign2);
    out << d.value1 << d.value2 << d.handle << d.value3 << d.value4 << d.value5;
    out.BeginArrayIO(1);
    for (int8_t b : d.bytes)
        out << b;
    out.EndArrayIO();
    out.EndStructIO(saved);
    return out;
}

// ---- The curve formula state -------------------------------------------------------------------------------

namespace {

constexpr int32_t kIdentEntrySize = 92;

int8_t CopyByte(QVStream& in, QVStream& out)
{
    int8_t b = 0;
    in >> b;
    out << b;
    return b;
}

int32_t BytesLeft(QVStream& in, int32_t itemEnd) { return itemEnd - in.GetMarker(); }

}  // namespace

void FindNextTokenStream(QVStream& in, QVStream& out, int32_t itemEnd)
{
    if (BytesLeft(in, itemEnd) < 2)
        LException::Throw(kQVErrReadingFile, "no formula token stream before the item's end");
    const bool little = in.GetEndian() == kEndianLittle;
    uint8_t first = uint8_t(CopyByte(in, out)), second = uint8_t(CopyByte(in, out));
    auto isMarker = [&] {
        const uint8_t hi = little ? second : first, lo = little ? first : second;
        return (hi & 0x7F) == 0x7F && lo == 0xFF;
    };
    while (!isMarker()) {
        if (BytesLeft(in, itemEnd) < 1)
            LException::Throw(kQVErrReadingFile, "no formula token stream before the item's end");
        first = second;
        second = uint8_t(CopyByte(in, out));
    }
    in.SetMarker(-2, kStreamFromCurrent);
    out.SetMarker(-2, kStreamFromCurrent);
}

bool SkipNull(QVStream& in, QVStream& out)
{
    int8_t b = 0;
    in >> b;
    if (b == 0) {
        out << b;
        return true;
    }
    in.SetMarker(-1, kStreamFromCurrent);
    return false;
}

void CurveDirtyClass::Translate(QVStream& in, QVStream& out, int32_t size, TranslationData& td)
{
    const int32_t start = in.GetMarker();
    const int32_t end = start + std::max<int32_t>(size, 0);
    int16_t value = 0;
    for (int i = 0; i < 2; ++i) {
        in >> value;
        out << value;
    }
    CurveDefineOptionsClass().Translate(in, out, td);
    FormulaTokensClass tokens;
    for (int i = 0; i < 3; ++i) {
        if (i > 0)
            FindNextTokenStream(in, out, end);
        tokens.Translate(in, out, td);
        if (BytesLeft(in, end) < 0)
            LException::Throw(kQVErrReadingFile, "a formula token stream past its curve formula state");
    }
    if (BytesLeft(in, end) > 0)
        SkipNull(in, out);
    for (int32_t left = BytesLeft(in, end); left > 0; --left)
        if (CopyByte(in, out) == 0)
            break;
    if (BytesLeft(in, end) > 0)
        SkipNull(in, out);
    if (BytesLeft(in, end) < 2)
        LException::Throw(kQVErrReadingFile, "a curve formula state shorter than its fields");
    in >> value;
    out << value;
    const EStructAlignment savedIn = in.GetAlignment(), savedOut = out.GetAlignment();
    in.BeginStructIO(8, kAlign2);
    out.BeginStructIO(8, kAlign2);
    const int32_t entries = std::max(BytesLeft(in, end), 0) / kIdentEntrySize;
    in.BeginArrayIO(8);
    out.BeginArrayIO(8);
    tFIdentTableClass table;
    for (int32_t i = 0; i < entries; ++i) {
        table.Translate(in, out, td);
        // An entry puts back the stream's own packing when it ends (what GetAlignment reports), not the
        // packing 2 this record opened: the next entry would then have to change packing inside the record.
        in.SetPackValue(kAlign2);
        out.SetPackValue(kAlign2);
    }
    in.EndArrayIO();
    out.EndArrayIO();
    in.EndStructIO(savedIn);
    out.EndStructIO(savedOut);
    for (int32_t left = BytesLeft(in, end); left > 0; --left)
        CopyByte(in, out);
}

// ---- Link locations and the matrix map -----------------------------------------------------------------------

QVStream& operator>>(QVStream& in, LinkLocationData& d)
{
    in.BeginStructIO(4);
    in >> d.value >> d.point;
    in.BeginArrayIO(1);
    for (int8_t& b : d.bytes)
        in >> b;
    in.EndArrayIO();
    in.EndStructIO();
    return in;
}

QVStream& operator<<(QVStream& out, const LinkLocationData& d)
{
    if (!out.DataOutput())
        return out;
    out.BeginStructIO(4);
    out << d.value << d.point;
    out.BeginArrayIO(1);
    for (int8_t b : d.bytes)
        out << b;
    out.EndArrayIO();
    out.EndStructIO();
    return out;
}

QVStream& operator>>(QVStream& in, MatrixMapData& d)
{
    in.BeginStructIO(8);
    in >> d.text >> d.value1 >> d.float1 >> d.float2;
    in.BeginArrayIO(1);
    for (int8_t& b : d.bytes)
        in >> b;
    in.EndArrayIO();
    in >> d.value2;
    in.EndStructIO();
    return in;
}

QVStream& operator<<(QVStream& out, const MatrixMapData& d)
{
    if (!out.DataOutput())
        return out;
    out.BeginStructIO(8);
    out << d.text << d.value1 << d.float1 << d.float2;
    out.BeginArrayIO(1);
    for (int8_t b : d.bytes)
        out << b;
    out.EndArrayIO();
    out << d.value2;
    out.EndStructIO();
    return out;
}

}  // namespace QVIO
