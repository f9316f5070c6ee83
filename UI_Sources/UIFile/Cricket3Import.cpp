// Cricket3Import.cpp - the reader of Cricket Graph III data files.
#include "UI_Sources/UIFile/Cricket3Import.h"

#include "core/CellBlock.h"
#include "core/NumberFormat.h"
#include "core/ResourceStrings.h"
#include "fileio/streams/PlatformConversion.h"
#include "formula/NumericRoutines.h"
#include "framework/Utilities.h"
#include "toolbox/intl/TextEncoding.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr int16_t kInfinityTexts = 2081;   // 'STR#': 5 plus infinity, 6 minus infinity
constexpr int64_t kHeadSize = 128;
constexpr int64_t kFormatRecord = 304;
constexpr int64_t kFormatKept = 46;
constexpr int64_t kColumnHead = 36;
constexpr int64_t kTitleAt = 37, kTitleSize = 64;
constexpr int64_t kTextOffsetsAt = 160;
constexpr int64_t kValuesAt = 166;
constexpr int64_t kValueSize = 10;
constexpr int16_t kLastValueRow = kImportLastRow;   // row 0 holds the titles
constexpr int16_t kLastColumn = kImportLastColumn;

uint16_t BE16(const uint8_t* p) { return uint16_t((p[0] << 8) | p[1]); }
uint32_t BE32(const uint8_t* p) { return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3]; }

struct File {
    FSIORefNum ref;
    int64_t size;

    // Reads length bytes at position: 2502 when they are not all in the file.
    OSErr Read(int64_t position, int64_t length, void* out) const
    {
        if (position < 0 || length < 0 || position > size || length > size - position)
            return kImportMalformed;
        if (length == 0)
            return noErr;
        if (OSErr err = SetFPos(ref, fsFromStart, int32_t(position)))
            return err;
        int32_t count = int32_t(length);
        return FSRead(ref, &count, out);
    }
};

struct Format {
    uint16_t id;
    uint16_t display;
};

int16_t Region()
{
    if (!Intl0Stuff || GetHandleSize(Intl0Stuff) < Size(sizeof(Intl0Rec)))
        return 0;
    return int16_t(uint16_t(Intl0Version(*reinterpret_cast<const Intl0Rec*>(*Intl0Stuff))) >> 8);
}

// Mac Roman text (n bytes) as a cell's text: UTF-8, control characters dropped, cut at 255 bytes on a
// character boundary. False when nothing is left.
bool MacText(const uint8_t* text, int64_t n, CellValueRec* v)
{
    std::u16string units;
    for (int64_t k = 0; k < n; ++k) {
        if (text[k] < 32 || text[k] == 0x7F)
            continue;
        std::u16string one;
        units += toolbox_intl::DecodeText(kTextEncodingMacRoman, text + k, 1, one) ? one : u"?";
    }
    const std::string utf8 = toolbox_intl::UTF8FromUTF16(units);
    size_t keep = std::min<size_t>(utf8.size(), 255);
    while (keep > 0 && keep < utf8.size() && (uint8_t(utf8[keep]) & 0xC0) == 0x80)
        --keep;
    std::memcpy(v->text, utf8.data(), keep);
    v->text[keep] = 0;
    v->flags = keep ? kCellText : 0;
    return keep > 0;
}

// The title: at most 63 bytes, the 64th taken as the end whatever it holds.
OSErr StoreTitle(Handle cells, const uint8_t* column, int16_t sheetColumn)
{
    const uint8_t* title = column + kTitleAt;
    const uint8_t* end = static_cast<const uint8_t*>(std::memchr(title, 0, size_t(kTitleSize - 1)));
    CellValueRec v{};
    if (!MacText(title, end ? end - title : kTitleSize - 1, &v))
        return noErr;
    return CellBufferFFSet(cells, &v, 0, sheetColumn);
}

// One numeric column from its block's bytes (length of them).
void GetNumericalData(Handle cells, const uint8_t* block, int64_t length, int16_t sheetColumn, CellFormat format,
                      ImportLeftOut* leftOut)
{
    const int64_t count = BE16(block + 4);
    const int64_t fits = std::max<int64_t>(0, (length - kValuesAt) / kValueSize);
    const int64_t rows = std::min<int64_t>({count, fits, kLastValueRow});
    NoteDataAt(leftOut, int32_t(std::min(count, fits)), sheetColumn);   // the last value's row
    if (rows > 0) {
        const int32_t extent = CellGetSize(cells);
        const int16_t lastRow = std::max<int16_t>(int16_t(extent & 0xFFFF), int16_t(rows));
        if (CellExpandSize(cells, lastRow, std::max<int16_t>(int16_t(extent >> 16), sheetColumn)) != noErr)
            return;
    }
    for (int64_t j = 0; j < rows; ++j) {
        const uint8_t* x = block + kValuesAt + j * kValueSize;
        QVIO::PdFloat stored;
        for (int k = 0; k < 10; ++k)
            stored.bytes[k] = x[9 - k];   // big-endian to the stored little-endian order
        const double value = QVIO_x80tod(&stored);
        CellValueRec v{};
        const int16_t kind = NaNCheck(value);
        if (kind == kNaNCheckFinite) {
            v.flags = kCellNumber | kCellFormatted;
            v.n.number = value;
            v.n.format = int16_t(format);
        } else if (kind == kNaNCheckPlusInfinity || kind == kNaNCheckMinusInfinity) {
            unsigned char text[256] = {};
            QVGetIndString(text, kInfinityTexts, kind == kNaNCheckPlusInfinity ? 5 : 6);
            std::memcpy(v.text, text + 1, text[0]);
            v.text[text[0]] = 0;
            if (!v.text[0])
                continue;
            v.flags = kCellText;
        } else {
            continue;   // a NaN: the cell stays empty, the rows below keep their places
        }
        if (CellBufferFFSet(cells, &v, int16_t(j + 1), sheetColumn) != noErr)
            return;
    }
}

// One text column: offsets from the end of the offset table, each text to its zero, never past the block.
void GetAlphaData(Handle cells, const uint8_t* block, int64_t length, int16_t sheetColumn, ImportLeftOut* leftOut)
{
    const int64_t count = BE16(block + 4);
    if (kTextOffsetsAt + 4 * count > length)
        return;
    NoteDataAt(leftOut, int32_t(count), sheetColumn);
    const int64_t areaAt = kTextOffsetsAt + 4 * count;
    const int64_t areaSize = length - areaAt;
    const int64_t rows = std::min<int64_t>(count, kLastValueRow);
    for (int64_t j = 0; j < rows; ++j) {
        const int64_t offset = BE32(block + kTextOffsetsAt + 4 * j);
        if (offset >= areaSize)
            continue;
        const uint8_t* text = block + areaAt + offset;
        const int64_t room = std::min<int64_t>(areaSize - offset, 255);
        const uint8_t* end = static_cast<const uint8_t*>(std::memchr(text, 0, size_t(room)));
        const int64_t n = end ? end - text : room;
        if (n == 0)
            continue;
        CellValueRec v{};
        if (!MacText(text, n, &v))
            continue;
        if (CellBufferFFSet(cells, &v, int16_t(j + 1), sheetColumn) != noErr)
            return;
    }
}

}  // namespace

CellFormat GetCorrectFormat(uint16_t formatId, int16_t c, int16_t region)
{
    if (formatId >= 0x500)
        return 0;
    auto pick = [&](std::initializer_list<int16_t> codes, uint16_t style, bool otherwiseStyle) -> CellFormat {
        int16_t digits = 0;
        for (int16_t code : codes) {
            if (code == c)
                return CellFormat((style << 8) | uint16_t(digits));
            ++digits;
        }
        return otherwiseStyle ? CellFormat(style << 8) : 0;
    };
    switch (formatId >> 8) {
    case 0:
        return pick({-2, 68, 70, 72, 74}, kNumStyleFixed, false);   // 68 to 74: 1 to 4 digits
    case 1:
        return pick({63, 69, 72, 75, 78}, kNumStyleScientific, true);
    case 3:
        return pick({66, 70, 72, 74, 76}, kNumStylePercent, true);
    case 4: {
        constexpr uint16_t kCurrency = 0x11;
        auto currency = [&](bool region_ok, uint16_t digits) -> CellFormat {
            return region_ok ? CellFormat((kCurrency << 8) | digits) : 0;
        };
        switch (c) {
        case 64: return currency(region == 0, 0);
        case 67: return currency(region == 0, 2);
        case 68: return currency(region == 2, 2);
        case 73: return currency(region == 1 || region == 14, 0);
        case 74: return currency(region == 3, 0);
        default: return 0;
        }
    }
    default:
        return 0;
    }
}

bool IsCricketGraphData(FSIORefNum refNum, int64_t size)
{
    const File file{refNum, size};
    uint8_t head[kHeadSize];
    uint8_t first[4] = {};
    bool found = false;
    if (file.Read(0, kHeadSize, head) == noErr) {
        int64_t H[10];
        for (int k = 0; k < 10; ++k)
            H[k] = BE32(head + 4 * k);
        const int64_t formatsAt = kHeadSize + H[2] + H[3];
        const int64_t directoryAt = formatsAt + H[7] + H[4];
        found = H[7] % kFormatRecord == 0 && H[5] >= 8 && H[5] % 4 == 0 && directoryAt <= size &&
                H[5] <= size - directoryAt && file.Read(directoryAt, 4, first) == noErr && BE32(first) == 156;
    }
    SetFPos(refNum, fsFromStart, 0);
    return found;
}

OSErr Cricket3Import(ImportRec* request)
{
    if (!request || !IsValidHdl(request->cells))
        return paramErr;
    Handle cells = request->cells;
    if (OSErr err = CellSetSize(cells, 0, 0))
        return err;
    int32_t eof = 0;
    if (OSErr err = GetEOF(request->refNum, &eof))
        return err;
    const File file{request->refNum, eof};

    uint8_t head[kHeadSize];
    if (OSErr err = file.Read(0, kHeadSize, head))
        return err == kImportMalformed ? OSErr(eofErr) : err;
    int64_t H[10];
    for (int k = 0; k < 10; ++k)
        H[k] = BE32(head + 4 * k);
    const int64_t formatsAt = kHeadSize + H[2] + H[3];
    const int64_t directoryAt = formatsAt + H[7] + H[4];
    const int64_t directorySize = H[5];
    if (directorySize < 4 || directoryAt > file.size || directorySize > file.size - directoryAt)
        return kImportMalformed;

    std::vector<uint8_t> directory(static_cast<size_t>(directorySize));
    if (OSErr err = file.Read(directoryAt, directorySize, directory.data()))
        return err;
    const int64_t d0 = BE32(directory.data());
    if (d0 != 156)
        return kImportMalformed;

    // The format records: the first 46 bytes of each.
    const int64_t formatCount = H[7] / kFormatRecord;
    if (formatsAt > file.size || formatCount * kFormatRecord > file.size - formatsAt)
        return kImportMalformed;
    std::vector<Format> formats;
    formats.reserve(size_t(formatCount));
    for (int64_t k = 0; k < formatCount; ++k) {
        uint8_t record[kFormatKept];
        if (OSErr err = file.Read(formatsAt + k * kFormatRecord, kFormatKept, record))
            return err;
        formats.push_back({BE16(record), BE16(record + 44)});
    }

    const int16_t region = Region();
    const int64_t columns = directorySize / 4 - 1;
    int64_t at = directoryAt + directorySize + d0;
    int32_t sheetColumn = 0;   // the sheet's column of column i, counted on past the sheet's last
    std::vector<uint8_t> block;
    for (int64_t i = 1; i <= columns; ++i) {
        const int64_t length = BE32(directory.data() + 4 * i);
        if (length < kColumnHead || at > file.size || length > file.size - at)
            return kImportMalformed;   // a column block past the end of the file
        if (sheetColumn <= kLastColumn) {
            block.assign(size_t(length), 0);
            if (OSErr err = file.Read(at, length, block.data()))
                return err;
            const uint16_t flags = BE16(block.data() + 8);
            const bool titled = (flags & 0x10) && length >= kTitleAt + kTitleSize;
            if (titled && StoreTitle(cells, block.data(), int16_t(sheetColumn)) != noErr) {
                // the column stops at a failed title, as at a failed value
            } else if (flags & 0x1) {
                const uint16_t formatId = BE16(block.data() + 34);
                int16_t display = -1;
                for (const Format& f : formats)
                    if (f.id == formatId) {
                        display = int16_t(f.display >> 8);
                        break;
                    }
                GetNumericalData(cells, block.data(), length, int16_t(sheetColumn),
                                 GetCorrectFormat(formatId, display, region),
                                 &request->leftOut);
            } else {
                GetAlphaData(cells, block.data(), length, int16_t(sheetColumn), &request->leftOut);
            }
        } else {
            // Past the sheet's last column: not read, but counted when the column holds anything.
            uint8_t head[kColumnHead];
            if (file.Read(at, kColumnHead, head) == noErr && (BE16(head + 4) > 0 || (BE16(head + 8) & 0x10)))
                NoteDataAt(&request->leftOut, 0, sheetColumn);
        }
        at += length;
        ++sheetColumn;
    }
    CellTrim(cells);
    return noErr;
}
