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
// s is a date format.
bool ParseSheetPart(GsfInput* part, const std::vector<uint8_t>& dateStyles, bool wantValues,
                    CellSink& sink, std::string& error);

// Parses the shared-string part into strings.
bool ParseSharedStringsPart(GsfInput* part, SharedStrings& strings, std::string& error);

// Replaces the _xHHHH_ escapes SpreadsheetML uses for characters XML cannot carry.
void AppendUnescaped(std::string_view text, std::string& out);

}  // namespace cellpump
