// XlsxPrivate.h - the streaming parsers of the large SpreadsheetML parts, shared by XlsxWorkbook.cpp.
#pragma once

#include "cellpump/Workbook.h"

#include <gsf/gsf-fwd.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace cellpump {

// Parses one sheet part, inflating it a chunk at a time. dateStyles[s] is non-zero when cell format
// s is a date format; with wantValues, a cell naming a string beyond strings damages the sheet.
bool ParseSheetPart(GsfInput* part, const std::vector<uint8_t>& dateStyles, const SharedStrings& strings,
                    bool wantValues, CellSink& sink, std::string& error);

enum class PieceOutcome {
    kWritten,     // the sheet's whole text is in out
    kWrongWidth,  // what is in out is padded to another width than the sheet's, which width now holds
    kDeclined,    // what is in out is to be discarded (see Workbook::WriteSheetInPieces)
};

// Writes the text of one sheet part parsed in pieces on several threads (PieceParse.h) to out,
// padding the rows to width; width 0 leaves it to the sheet's dimension, or else its first rows.
// The shared strings and date styles are complete.
PieceOutcome WriteSheetPartInPieces(GsfInput* part, const std::vector<uint8_t>& dateStyles,
                                    const SharedStrings& strings, bool uses1904, TextOutput& out,
                                    const PieceOptions& options, uint32_t& width);

// Parses the shared-string part into strings: in pieces when options allow, else (or when that
// declines) on one thread.
bool ParseSharedStringsPart(GsfInput* part, SharedStrings& strings, const PieceOptions& options, std::string& error);

// Replaces the _xHHHH_ escapes SpreadsheetML uses for characters XML cannot carry.
void AppendUnescaped(std::string_view text, std::string& out);

}  // namespace cellpump
