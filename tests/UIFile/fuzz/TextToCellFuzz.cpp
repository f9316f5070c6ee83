// TextToCellFuzz.cpp - another program's clipboard text turned into cells: any bytes (any encoding, NUL
// bytes, unbalanced quotes, overlong fields and lines) give a sound cell block inside the sheet's limits,
// its extent ending at its last cell, every text cell at most 255 bytes of well-formed UTF-8 without
// control characters, and the block written back as text and read again gives the same text cells at the
// same places.
//
// Input: the first byte chooses the delimiter (tab, comma or space by its value modulo 3), the rest is the
// text.
#include "UI_Sources/UIFile/CellText.h"
#include "toolbox/intl/TextEncoding.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <utility>

namespace {

void Check(bool ok)
{
    if (!ok)
        __builtin_trap();
}

bool WellFormed(const std::string& s)
{
    std::u16string units;
    return toolbox_intl::DecodeText(kTextEncodingUTF8, reinterpret_cast<const uint8_t*>(s.data()), s.size(), units);
}

using Cells = std::map<std::pair<int, int>, std::pair<uint8_t, std::string>>;

// The block's cells: text cells with their text, others with their flags alone. Checks every text cell.
Cells Read(Handle block)
{
    Check(CellSanity(block) == noErr);
    const int32_t extent = CellGetSize(block);
    const int lastRow = int16_t(extent & 0xFFFF), lastColumn = int16_t(extent >> 16);
    Check(lastRow >= 0 && lastRow <= 32000 && lastColumn >= 0 && lastColumn <= 255);
    Cells out;
    CellValueRec v;
    for (int c = 0; c <= lastColumn; ++c)
        for (int r = 0; r <= lastRow; ++r) {
            Check(CellGet(block, &v, int16_t(r), int16_t(c)) == noErr);
            if (v.flags & kCellText) {
                const std::string text(v.text);
                Check(!text.empty() && text.size() <= 255 && WellFormed(text));
                for (unsigned char ch : text)
                    Check(ch >= 32);
                out[{r, c}] = {kCellText, text};
            } else if (v.flags & kCellNumber) {
                out[{r, c}] = {uint8_t(v.flags & (kCellNumber | kCellDate)), {}};
            } else
                Check(v.flags == 0);
        }
    // The extent ends at the last cell (an empty block is one empty cell).
    int lastFilledRow = 0, lastFilledColumn = 0;
    for (const auto& [at, cell] : out) {
        lastFilledRow = std::max(lastFilledRow, at.first);
        lastFilledColumn = std::max(lastFilledColumn, at.second);
    }
    Check(lastRow == lastFilledRow && lastColumn == lastFilledColumn);
    return out;
}

Handle HandleOf(const void* bytes, size_t size)
{
    Handle h = NewHandle(Size(size));
    Check(bool(h));
    if (size)
        std::memcpy(*h, bytes, size);
    return h;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    static constexpr char kDelimiters[3] = {'\t', ',', ' '};
    const char delimiter = kDelimiters[data[0] % 3];
    Handle text = HandleOf(data + 1, size - 1);
    TextCutRec cut;
    Handle block = TextToCell(text, delimiter, &cut);
    DisposeHandle(text);
    Check(bool(block));
    const Cells first = Read(block);
    Check(cut.rowsDropped >= 0 && cut.fieldsDropped >= 0 && cut.fieldsShortened >= 0);

    // Written out and read back (tab-delimited, as a paste between programs goes), the text cells return.
    Handle out = CellToText(block);
    DisposeHandle(block);
    Check(bool(out) == !first.empty());
    if (!out)
        return 0;
    std::u16string units(size_t(GetHandleSize(out) / 2), u'\0');
    std::memcpy(units.data(), *out, units.size() * 2);
    DisposeHandle(out);
    const std::string utf8 = toolbox_intl::UTF8FromUTF16(units);
    Handle again = HandleOf(utf8.data(), utf8.size());
    Handle second = TextToCell(again, '\t', nullptr);
    DisposeHandle(again);
    Check(bool(second));
    const Cells back = Read(second);
    DisposeHandle(second);
    for (const auto& [at, cell] : first) {
        if (cell.first != kCellText)
            continue;
        const auto found = back.find(at);
        Check(found != back.end() && found->second == cell);
    }
    return 0;
}
