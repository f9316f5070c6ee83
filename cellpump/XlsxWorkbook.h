// XlsxWorkbook.h - ECMA-376 SpreadsheetML workbooks (.xlsx): a zip package of XML parts.
//
// Parts read: _rels/.rels (where the workbook part is), the workbook part (sheet order and names,
// the 1904 date system), its relationships (sheet, shared-string and style parts), the shared
// strings (rich-text runs joined, phonetic runs left out), the styles (cell formats to number formats,
// which of them are dates) and the sheets' cells. A sheet's XML is inflated and parsed a chunk at a
// time; its dimension element is ignored, the cells themselves give the bounds.
#pragma once

#include "cellpump/Workbook.h"

#include <gsf/gsf-fwd.h>

#include <memory>
#include <string>

namespace cellpump {

// Opens the package read from source (the workbook keeps its own reference). Null with a reason when
// source is no zip package or holds no workbook.
std::unique_ptr<Workbook> OpenXlsx(GsfInput* source, std::string& error);

}  // namespace cellpump
