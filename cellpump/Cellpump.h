// Cellpump.h - the cellpump run: option scanning, the steps of a run, the JSON answer, the exit status.
//
// Options (compared without regard to case; every argument is compared, values too, so a value
// spelled like an option also acts as it; a later option replaces an earlier one):
//   -f path    the workbook
//   -w number  0-based sheet to convert: decimal digits and nothing else
//   -o path    the text file to write; with -w, asks for the conversion
//   -l         print the sheet list as JSON
//   -h         write the usage text to the log
// Standard output gets at most one pretty-printed JSON document without a final line feed: the
// sheet list, or for a conversion {"output filename": path}. Success ends with status 0. A command
// line that cannot be carried out (an option standing last without its value, a -w value that is no
// sheet number, -o without -w or -w without -o) writes one line to the log and ends with kExitUsage
// before the workbook is opened; any other failure writes one line to the log, leaves standard output
// empty and ends with kExitFailure.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cellpump {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

extern const char kUsageText[];

struct CellpumpOptions {
    std::optional<std::string> workbookPath;
    std::optional<std::string> outputPath;
    std::optional<std::string> sheetText;   // the -w value as given
    std::optional<int64_t> sheetNumber;     // the -w value, when it is a sheet number
    bool listRequested = false;
    bool helpRequested = false;
    std::string usageError;                 // the first fault of the command line; empty when none
};

CellpumpOptions ScanArguments(int argc, const char* const* argv);

// The -w value as a sheet number: one or more decimal digits and nothing else, at most INT64_MAX;
// none for any other text.
std::optional<int64_t> ReadSheetNumber(std::string_view text);

// One whole run; answers the exit status.
int RunCellpump(int argc, const char* const* argv);

}  // namespace cellpump
