// Cellpump.h - the cellpump run: option scanning, the steps of a run, the JSON answer, the exit status.
//
// Options (compared without regard to case; every argument is compared, values too, so a value
// spelled like an option also acts as it; a later option replaces an earlier one):
//   -f path    the workbook
//   -w number  0-based sheet to convert (decimal: leading blanks and a sign, digits up to the first
//              other character; no digits reads 0; -1 is no sheet)
//   -o path    the text file to write; asks for the conversion
//   -l         print the sheet list as JSON
//   -h         write the usage text to the log
// Standard output gets at most one pretty-printed JSON document without a final line feed: the
// sheet list, or for a conversion {"output filename": path}. Success ends with status 0; a failure
// writes one line to the log, leaves standard output empty and ends with kExitFailure.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cellpump {

constexpr int kExitFailure = 1;

extern const char kUsageText[];

struct CellpumpOptions {
    std::optional<std::string> workbookPath;
    std::optional<std::string> outputPath;
    bool conversionRequested = false;
    int64_t sheetNumber = -1;
    bool listRequested = false;
    bool helpRequested = false;
    std::vector<std::string> ignored;   // options that stood last without their value
};

CellpumpOptions ScanArguments(int argc, const char* const* argv);

// The -w value as a decimal integer, saturated to the 64-bit range.
int64_t ReadSheetNumber(std::string_view text);

// One whole run; answers the exit status.
int RunCellpump(int argc, const char* const* argv);

}  // namespace cellpump
