// ChartRequestHeader.h - the one-line keyword header that precedes a chart request arriving as text (from
// the clipboard or a script), and the text of such a request turned into its header and cells.
//
// | function       | status | built by |
// |----------------|--------|----------|
// | ImportParams   | built  |          |
// | ExtenalToCell  | built  |          |
//
// The line: keyword 1 ("chart"), a semicolon, then "keyword[=value];" in any order; the keywords are
// 'STR#' 2060. Texts keep at most 63 bytes (cut on a character boundary), numbers are whole numbers from
// -32,767 to 32,767 (a value outside that range, or one that is no number, leaves the field as it was).
#pragma once

#include "UI_Sources/UIFile/CellText.h"

#include <cstdint>

#pragma pack(push, 2)
struct ExternChartRequestRec {
    uint32_t flags;        // 0x1 colour, 0x2 reserved, 0x4 hidden, 0x8 note given
    char templateName[64];
    int16_t width;         // points
    int16_t height;        // points
    char note[64];
    char fontName[64];
    int16_t fontSize;      // points
    char library[64];      // a chart library's file name
};
static_assert(sizeof(ExternChartRequestRec) == 266);
static_assert(offsetof(ExternChartRequestRec, width) == 68 && offsetof(ExternChartRequestRec, note) == 72 &&
              offsetof(ExternChartRequestRec, fontSize) == 200 && offsetof(ExternChartRequestRec, library) == 202);
#pragma pack(pop)

enum : uint32_t {
    kChartRequestColor = 0x1,
    kChartRequestReserved = 0x2,
    kChartRequestHidden = 0x4,
    kChartRequestNote = 0x8,
};

constexpr OSErr kErrNotAChartRequest = 2950;   // the line does not begin with "chart;"
constexpr int32_t kChartRequestLineBytes = 1024;

// Fills the request (zeroed first) from a header line (zero-terminated UTF-8): 0, 2950 when it does not
// begin with keyword 1 and a semicolon, or the keyword loader's (2998) or the scanner's error.
OSErr ImportParams(ExternChartRequestRec* request, const char* line);

// Reads the text's first line (up to a carriage return or line feed; a CR LF pair is one line end) as the
// request's header and the rest as tab-delimited cells: a new cell block, or null when the line is longer
// than 1,024 bytes, is no request header, or the cells cannot be made. Once the header is read, it and its
// line end have been removed from the text handle (which stays the caller's).
Handle ExtenalToCell(Handle text, ExternChartRequestRec* request, TextCutRec* cut = nullptr);
