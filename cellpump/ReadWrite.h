// ReadWrite.h - the workbook side of cellpump: open a workbook, list its sheets, write one as text.
//
// The kind of workbook comes from the file's first bytes, whatever its name: a zip package
// ("PK" 03 04) is an XML workbook (.xlsx, .xlsm, .xltx, .xltm alike), a compound file (D0 CF 11 E0
// A1 B1 1A E1) a binary one; anything else is no workbook. Every operation answers false with one
// line for the user when it fails.
#pragma once

#include "cellpump/OutputFile.h"
#include "cellpump/Workbook.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace cellpump {

enum class WorkbookKind { kNone, kXml, kBinary };

// Bytes of a file's start that tell its kind.
constexpr size_t kSignatureBytes = 8;
// The kind of workbook in a file that starts with these bytes (fewer than kSignatureBytes when the
// file is that short).
WorkbookKind KindForSignature(std::string_view start);

// A workbook path names a regular file or a pipe (a FIFO, /dev/stdin fed by a pipe); folders, devices and
// sockets are refused. A pipe is read whole into memory first, up to this many bytes.
constexpr uint64_t kMaxPipedWorkbookBytes = uint64_t(4) << 30;
// Reads fd to its end into out: false with a reason when more than limit bytes come, or a read fails.
bool ReadBounded(int fd, uint64_t limit, std::string& out, std::string& error);

// Opens the workbook file at path with the reader of its kind, from its first bytes; kind says
// which it is (kNone when the file could not be read or is no workbook).
std::unique_ptr<Workbook> OpenWorkbook(const std::string& path, WorkbookKind& kind, std::string& error);
// Opens it with the reader of the given kind, whatever its first bytes.
std::unique_ptr<Workbook> OpenWorkbookFile(const std::string& path, WorkbookKind kind, std::string& error);

class ReadWrite {
public:
    // Opens the workbook at path and logs the kind made, "xlsx" or "xls"; remembers which file it
    // is, so that a conversion never writes over it.
    bool Init(const std::string& path, std::string& error);

    size_t WorkSheetCount() const { return book_ ? book_->SheetCount() : 0; }

    // One object per sheet in order, {"name", "width", "height"}, each logged as
    // "Sheet: name: width x height"; width and height are the columns and rows a conversion writes.
    bool ListWorksheets(nlohmann::json& list, std::string& error);

    // The date text of a serial date in the workbook's date system.
    std::string DateToString(double value) const;

    // Writes sheet (0-based) as text to path (OutputFile.h says how). Without such a sheet, or on any
    // failure, the file at path is left as it was.
    bool WriteWorksheet(int64_t sheet, const std::string& path, std::string& error);

    Workbook* Book() const { return book_.get(); }

private:
    std::unique_ptr<Workbook> book_;
    std::optional<FileIdentity> workbookFile_;
};

}  // namespace cellpump
