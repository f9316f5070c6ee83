// BiffWorkbook.h - binary workbooks (.xls): BIFF5 and BIFF8 workbook streams in a compound file.
//
// libgsf reads the compound file; the "Workbook" (BIFF8) or "Book" (BIFF5) stream is read whole and
// walked record by record. The workbook globals give the sheets (BOUNDSHEET, with each sheet's
// stream offset), the 1904 date system (DATEMODE), the code page of BIFF5 byte strings (CODEPAGE),
// the shared strings (SST with its CONTINUE records), cell formats (XF) and number formats (FORMAT).
// An encrypted workbook (FILEPASS) is refused. A sheet's substream gives its cells: LABELSST,
// LABEL, RSTRING, NUMBER, RK, MULRK, BOOLERR, FORMULA (cached result, text in the STRING record
// that follows), BLANK and MULBLANK. Its DIMENSIONS record is passed on as a hint only.
#pragma once

#include "cellpump/Workbook.h"

#include <gsf/gsf-fwd.h>

#include <memory>
#include <string>

namespace cellpump {

// Opens the compound file read from source. Null with a reason when it is none, holds no workbook
// stream, or the stream is damaged or encrypted.
std::unique_ptr<Workbook> OpenBiff(GsfInput* source, std::string& error);

}  // namespace cellpump
