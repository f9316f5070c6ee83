// ReadWrite.h - the workbook side of cellpump: open a workbook, list its sheets, write one as text.
//
// The kind of workbook comes from the path: ".xlsx" anywhere in it (any case) is an XML workbook,
// otherwise ".xls" anywhere is a binary one (so "book.xlsm" is read as binary and fails), anything
// else is no workbook. Every operation answers false with one line for the user when it fails.
#pragma once

#include "cellpump/Workbook.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace cellpump {

enum class WorkbookKind { kNone, kXml, kBinary };
WorkbookKind KindForPath(std::string_view path);

// Opens the workbook file at path as the given kind.
std::unique_ptr<Workbook> OpenWorkbookFile(const std::string& path, WorkbookKind kind, std::string& error);

class ReadWrite {
public:
    // Opens the workbook at path and logs the kind made, "xlsx" or "xls".
    bool Init(const std::string& path, std::string& error);

    size_t WorkSheetCount() const { return book_ ? book_->SheetCount() : 0; }

    // One object per sheet in order, {"name", "width", "height"}, each logged as
    // "Sheet: name: width x height"; width and height are the columns and rows a conversion writes.
    bool ListWorksheets(nlohmann::json& list, std::string& error);

    // The date text of a serial date in the workbook's date system.
    std::string DateToString(double value) const;

    // Writes sheet (0-based) as text to path. Without such a sheet, or on any failure, the file at
    // path is left as it was.
    bool WriteWorksheet(int64_t sheet, const std::string& path, std::string& error);

    Workbook* Book() const { return book_.get(); }

private:
    std::unique_ptr<Workbook> book_;
};

}  // namespace cellpump
