// ChartCellsFuzz.cpp - cells files as the chart command reads them: any bytes give a grid within the row,
// column and size limits, of well-formed UTF-8 fields with at least one number (or a date or time in a value
// column), or one line of reason; the file read and the bytes decoded in memory agree.
//
// Input: the cells file as it stands.
#include "document/slides/ChartCommand.h"
#include "tests/support/ScratchFiles.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace {

void Check(bool ok)
{
    if (!ok)
        __builtin_trap();
}

// Whether the bytes are UTF-8 as a strict decoder takes it (what the cells become in the document).
bool WellFormed(const std::string& s)
{
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        size_t n = 0;
        char32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            n = 1, cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            n = 2, cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            n = 3, cp = c & 0x07;
        } else {
            return false;
        }
        if (s.size() - i <= n)
            return false;
        for (size_t k = 1; k <= n; ++k) {
            const unsigned char t = static_cast<unsigned char>(s[i + k]);
            if ((t & 0xC0) != 0x80)
                return false;
            cp = cp << 6 | (t & 0x3F);
        }
        if ((n == 2 && cp < 0x800) || (n == 3 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += n + 1;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    std::string text(reinterpret_cast<const char*>(data), size);
    const bool converted = DecodeCellsText(&text);
    Check(WellFormed(text));
    CellGrid grid;
    std::string error;
    const bool parsed = ParseCells(text, &grid, &error);
    if (!parsed) {
        Check(!error.empty() && error.find('\n') == std::string::npos);
    } else {
        Check(!grid.rows.empty() && grid.rows.size() <= kMostCellRows);
        Check(grid.columns >= 1 && grid.columns <= kMostCellColumns);
        // A date or a time below the first row and right of the first column is a value to chart too.
        bool anyNumber = false;
        for (size_t r = 0; r < grid.rows.size(); ++r) {
            const auto& row = grid.rows[r];
            Check(!row.empty() && row.size() <= grid.columns);
            for (size_t c = 0; c < row.size(); ++c) {
                const std::string_view field = row[c];
                Check(field.find_first_of("\t\r\n") == std::string::npos);
                // Every field is a view of the text the grid holds.
                Check(field.data() >= grid.text->data() && field.data() + field.size() <= grid.text->data() + grid.text->size());
                double value = 0;
                CellValueRec date{};
                anyNumber = anyNumber || CellNumber(field, &value) || (r > 0 && c > 0 && CellDate(field, &date));
            }
        }
        Check(anyNumber);
    }

    // The same bytes as a file.
    test_support::ScratchFile file("chart-cells-fuzz", ".txt");
    FILE* out = std::fopen(file.Path().c_str(), "wb");
    Check(out != nullptr && std::fwrite(data, 1, size, out) == size && std::fclose(out) == 0);
    CellGrid read;
    std::string readError;
    Check(ReadCellsFile(file.Path(), &read, &readError) == parsed);
    if (parsed)
        Check(read.rows == grid.rows && read.columns == grid.columns && read.fromWindows1252 == converted);
    else
        Check(readError == error);
    return 0;
}
