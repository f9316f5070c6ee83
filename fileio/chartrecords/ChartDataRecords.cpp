// ChartDataRecords.cpp - stream operators of the data, curve and formula-state records, and the process-data
// list's adapter.
#include "fileio/chartrecords/ChartDataRecords.h"

#include "fileio/lists/FormulaTokens.h"

#include <algorithm>

namespace QVIO {

// Moves chart data, curve and formula-state records between stream layouts. A record's Fields
// template names its members once and serves both reading and writing, so a layout difference is
// settled there by asking that stream's VPRInfo. ProcessDataAdapter and CurveDirtyClass::Translate
// sit above these records: they drive an input and an output stream together and measure progress
// by the input's marker. The formula state has no stored offsets, so its parts must be taken
// strictly in order.
QVIO_RECORD_STRUCT_IO(CurveInfoData, 4)
QVIO_RECORD_STRUCT_IO(InputPairData, 8)
QVIO_RECORD_STRUCT_IO(DataParamData, 2)
QVIO_RECORD_STRUCT_IO(ValueParamData, 8)
QVIO_RECORD_STRUCT_IO(CurveParamData, 8)
QVIO_RECORD_STRUCT_IO(ProcessDataFormatData, 4)
QVIO_RECORD_STRUCT_IO(ItemInfoData, 4)
QVIO_RECORD_STRUCT_IO(BinInfoRecData, 8)

namespace {

// Asked separately for the stream being read and the one being written, which is how a narrow
// record becomes a wide one and the reverse.
bool WideLayout(const VPRInfo& vpr)
{
    return vpr.IsWin50FileOrCommonFile() || vpr.IsWinMem();
}

// The Macintosh layout's 16-bit row, column and length.
void CheckNarrowForm(const FormEntryData& d)
{
    // 32767 passes and 32768 throws. Unchecked, a row of 40000 would be stored in 16 bits as
    // -25536.
    if (d.startRow > 32767)
        LException::Throw(kQVErrFormEntryTooLarge, "FormEntry value overflow startRow");
    if (d.startColumn > 32767)
        LException::Throw(kQVErrFormEntryTooLarge, "FormEntry value overflow startCol");
    if (d.length > 32767)
        LException::Throw(kQVErrFormEntryTooLarge, "FormEntry value overflow length");
}

}  // namespace

template <typename Self, typename IO>
void DataRecordData::Fields(Self& d, IO& io)
{
    io(d.values);
    // In the common file the six values lie 16 bytes apart and take 10 each, so the last ends at
    // 90; the filler aligns to 92 and brings the record to 96.
    if (WideLayout(io.Vpr()))
        io.Filler(uint32_t{0xCCCCCCCCu});
}
QVIO_RECORD_STRUCT_IO(DataRecordData, 8)

// ---- The process-data form -----------------------------------------------------------------------------------

template <typename Self, typename IO>
void FormEntryData::Fields(Self& d, IO& io)
{
    if (WideLayout(io.Vpr())) {
        // The wide order differs from the narrow one: length comes before the row and column here
        // and after them below.
        io.Struct(4, [&] { io(d.entry, d.length, d.startRow, d.startColumn, d.fourth); });
        return;
    }
    // The narrow layout has no fourth value, so reading clears it rather than leaving an old one.
    // Writing checks the ranges before the first byte of the entry goes out.
    if constexpr (IO::kReading)
        d.fourth = 0;
    else
        CheckNarrowForm(d);
    io.Struct(2, [&] {
        io(d.entry, StoredAs<int16_t>(d.startRow), StoredAs<int16_t>(d.startColumn), StoredAs<int16_t>(d.length));
    });
}
QVIO_RECORD_IO(FormEntryData)

template <typename Self, typename IO>
void FormHeaderData::Fields(Self& d, IO& io)
{
    const bool wide = WideLayout(io.Vpr());
    io.Struct(wide ? 4 : 2, [&] {
        io(d.value1, d.value2);
        // Both layouts share the first two values; this one is the difference between 4 and 8
        // stored bytes.
        io.OnlyIf(wide, d.wide);
    });
}
QVIO_RECORD_IO(FormHeaderData)

void ProcessDataAdapter::Translate(QVStream& in, QVStream& out, int32_t size, int16_t id, int16_t, int16_t,
                                   TranslationData& td)
{
    const int32_t start = in.GetMarker();
    if (id == 1)
        FormHeaderClass().Translate(in, out, td);
    else
        FormEntryClass().Translate(in, out, td);
    // Compares what was consumed from the input, not what was written, since the output entry may
    // have another size: 8 bytes narrow become 20 wide.
    if (static_cast<int16_t>(in.GetMarker() - start) != size)
        LException::Throw(kQVErrItemMismatch, "a process-data item of another size than its record");
}

// ---- The chart settings block ---------------------------------------------------------------------------------

template <typename Self, typename IO>
void StuffData::Fields(Self& d, IO& io)
{
    io(d.general);
    io.Array(8, d.axes);
}
QVIO_RECORD_STRUCT_IO(StuffData, 8)

// ---- Curve definitions ---------------------------------------------------------------------------------------

template <typename Self, typename IO>
void CurveDefineOptionsData::Fields(Self& d, IO& io)
{
    io(d.value1, d.value2);
    // Only one of the two members is streamed, 16 bits narrow or 32 bits wide. The common file
    // then has value4 at offset 8, ending at 18, and the record padded to 24.
    io.Pair(WideLayout(io.Vpr()), d.value3, d.value3Wide);
    io(d.value4);
}
QVIO_RECORD_STRUCT_IO(CurveDefineOptionsData, 8)

template <typename Self, typename IO>
void tFIdentTableData::Fields(Self& d, IO& io)
{
    io.Struct(8, kAlign2, [&] {
        io(d.value1, d.value2, d.handle, d.value3, d.value4, d.value5);
        io.Bytes(d.bytes);
    });
}
QVIO_RECORD_IO(tFIdentTableData)

// ---- The curve formula state -------------------------------------------------------------------------------

namespace {

// At packing 2 the fields add up without gaps: 4 + 2 + 4 + 4 + 4 + 10 + 64.
constexpr int32_t kIdentEntrySize = 92;

int8_t CopyByte(QVStream& in, QVStream& out)
{
    int8_t b = 0;
    in >> b;
    out << b;
    return b;
}

// Negative once the input has passed the item's end; callers test for that.
int32_t BytesLeft(QVStream& in, int32_t itemEnd) { return itemEnd - in.GetMarker(); }

}  // namespace

void FindNextTokenStream(QVStream& in, QVStream& out, int32_t itemEnd)
{
    if (BytesLeft(in, itemEnd) < 2)
        LException::Throw(kQVErrReadingFile, "no formula token stream before the item's end");
    const bool little = in.GetEndian() == kEndianLittle;
    uint8_t first = uint8_t(CopyByte(in, out)), second = uint8_t(CopyByte(in, out));
    // Masking the top bit accepts both 0x7FFF and 0xFFFF. In little-endian input the pair arrives
    // as FF 7F, so the second byte is the high one.
    auto isMarker = [&] {
        const uint8_t hi = little ? second : first, lo = little ? first : second;
        return (hi & 0x7F) == 0x7F && lo == 0xFF;
    };
    // The window slides one byte at a time, so a marker at an odd offset is found too.
    while (!isMarker()) {
        if (BytesLeft(in, itemEnd) < 1)
            LException::Throw(kQVErrReadingFile, "no formula token stream before the item's end");
        first = second;
        second = uint8_t(CopyByte(in, out));
    }
    // The marker has already been copied. Stepping both streams back lets the token translation
    // read it again and overwrite the copy in the output.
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
    // A negative size counts as an empty item.
    const int32_t end = start + std::max<int32_t>(size, 0);
    int16_t value = 0;
    for (int i = 0; i < 2; ++i) {
        in >> value;
        out << value;
    }
    CurveDefineOptionsClass().Translate(in, out, td);
    FormulaTokensClass tokens;
    for (int i = 0; i < 3; ++i) {
        // The first token stream directly follows the options record; only the second and third
        // are searched for, and bytes lying between streams are copied along.
        if (i > 0)
            FindNextTokenStream(in, out, end);
        tokens.Translate(in, out, td);
        if (BytesLeft(in, end) < 0)
            LException::Throw(kQVErrReadingFile, "a formula token stream past its curve formula state");
    }
    if (BytesLeft(in, end) > 0)
        SkipNull(in, out);
    // Ends after copying the terminator or at the item's end. With the bytes 0, 'a', 0, 0 the
    // first is skipped as optional, this loop copies two, and the last is optional again.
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
    // No count is stored, so it comes from the room left: 200 bytes give two entries, and the
    // remaining 16 are copied unchanged by the last loop.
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

template <typename Self, typename IO>
void LinkLocationData::Fields(Self& d, IO& io)
{
    io(d.value, d.point);
    io.Bytes(d.bytes);
}
// Alignment 4 matters in the common file, where 2 + 4 + 32 = 38 bytes are rounded up to 40.
QVIO_RECORD_STRUCT_IO(LinkLocationData, 4)

template <typename Self, typename IO>
void MatrixMapData::Fields(Self& d, IO& io)
{
    io(d.text, d.value1, d.float1, d.float2);
    io.Bytes(d.bytes);
    io(d.value2);
}
QVIO_RECORD_STRUCT_IO(MatrixMapData, 8)

}  // namespace QVIO
