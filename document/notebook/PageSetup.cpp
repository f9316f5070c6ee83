// PageSetup.cpp - a notebook's printing set-up and the sheet font routines.
#include "document/notebook/PageSetup.h"

#include "framework/Utilities.h"
#include "toolbox/quickdraw/QuickDraw.h"

namespace {

// Values older documents leave in a print-object field that holds no object.
constexpr uint32_t kNoPrintObject = 1;
constexpr uint32_t kStalePrintObject = 0xBBBBBBBB;

// The drawing page when no printer gives one: a letter page, in points.
constexpr int32_t kDefaultPageWidth = 612;
constexpr int32_t kDefaultPageHeight = 792;
constexpr uint32_t kNewPageScale = 0x00030002;   // 3:2
constexpr uint16_t kNewPageOptions = 1;

// The print object reference, or 0 for the markers of none and of one left from another run. By value: the
// notebook's fields are packed and may be misaligned.
uint32_t ClearIfEmpty(uint32_t field)
{
    return field == kNoPrintObject || field == kStalePrintObject ? 0 : field;
}

// A page dimension in points as the page set-up keeps it: rounded down to a multiple of 4 points, LCS.
int32_t PageUnits(int32_t points) { return (points * 256 / 1024) * 1024; }

}   // namespace

void InitDefaultPageStuff(DocWindow, Handle notebook)
{
    NoteBookRec* nb = NotebookHeader(notebook);
    if (!nb)
        return;
    nb->dataPrintSettings = ClearIfEmpty(nb->dataPrintSettings);
    nb->dataPageFormat = ClearIfEmpty(nb->dataPageFormat);
    nb->drawPrintSettings = ClearIfEmpty(nb->drawPrintSettings);
    nb->drawPageFormat = ClearIfEmpty(nb->drawPageFormat);
    InitPrintRecords(notebook);
    nb = NotebookHeader(notebook);
    if (nb->pageSetup.pageHeight == 0) {
        nb->pageSetup.pageHeight = PageUnits(kDefaultPageHeight);
        nb->pageSetup.pageWidth = PageUnits(kDefaultPageWidth);
        nb->pageSetup.pageOptions = kNewPageOptions;
        nb->pageSetup.pageScale = kNewPageScale;
    }
    if (!IsValidHdl(nb->printHeader))
        nb->printHeader = nullptr;
    if (!nb->printHeader) {
        Handle header = NewZeroHandle(kPrintHeaderSize);   // may move the notebook
        NotebookHeader(notebook)->printHeader = header;
    }
}

int16_t InitPrintRecords(Handle notebook)
{
    NoteBookRec* nb = NotebookHeader(notebook);
    if (!nb)
        return 1;
    for (Handle* field : {&nb->drawPrintRecord, &nb->dataPrintRecord, &nb->legacyPrint[0], &nb->legacyPrint[1],
                          &nb->legacyPrint[2]}) {
        DeleteHandle(*field);
        *field = nullptr;
    }
    return 1;
}

void GetLastSheetFontStuff(Handle notebook, int16_t family, SheetRec* sheet)
{
    const SheetRec* newest = nullptr;
    int16_t newestId = -1;
    for (int16_t i = 0; const SheetRec* other = NotebookSheetAt(notebook, i); ++i) {
        bool inFamily = family == 0 ? (other->flags & kSheetFlagsNotData) == 0
                                    : (other->flags & (kSheetFlagText | kSheetFlagOutliner)) != 0;
        if (inFamily && other->id != sheet->id && other->id > newestId) {
            newest = other;
            newestId = other->id;
        }
    }
    if (!newest)
        return;
    sheet->font = newest->font;
    sheet->size = newest->size;
    sheet->face = newest->face;
    sheet->textColor = newest->textColor;
}

int16_t GetFontHeight(SheetRec* sheet)
{
    // Measured in a port of its own: no port's text state changes, not even the one used when none is
    // current.
    GrafPtr saved = nullptr;
    GetPort(&saved);
    CGrafPtr port = CreateNewPort();
    FontInfo info{};
    if (port) {
        SetPort(port);
        TextFont(sheet->font);
        TextSize(sheet->size);
        TextFace(Style(sheet->face));
        GetFontInfo(&info);
        SetPort(saved);
        DisposePort(port);
    }
    sheet->ascent = info.ascent;
    sheet->descent = info.descent;
    sheet->leading = info.leading;
    return static_cast<int16_t>(info.ascent + info.descent + info.leading + 2);
}
