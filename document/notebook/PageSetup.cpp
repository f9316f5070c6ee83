// PageSetup.cpp - a notebook's printing set-up and the sheet font routines.
#include "document/notebook/PageSetup.h"

#include "framework/Utilities.h"
#include "shell/preferences/Preferences.h"
#include "shell/printing/Printing.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <cstring>

namespace {

// Values older documents leave in a print-object field that holds no object.
constexpr uint32_t kNoPrintObject = 1;
constexpr uint32_t kStalePrintObject = 0xBBBBBBBB;

constexpr uint32_t kNewPageScale = 0x00030002;   // 3:2
constexpr uint16_t kNewPageOptions = 1;
constexpr uint16_t kPageShowsHeaderFooter = 0x4;

// The print object, or none for the markers of none and of one left from another run.
template <typename T>
T ClearIfEmpty(T field)
{
    return field.Id() == kNoPrintObject || field.Id() == kStalePrintObject ? T() : field;
}

// A page dimension in points as the page set-up keeps it: rounded down to a multiple of 4 points, LCS.
int32_t PageUnits(int32_t points) { return (points * 256 / 1024) * 1024; }

// One pair of the notebook's print objects (drawings when drawings, else data sheets), made when either is
// missing: from the legacy print record when there is one, else from the printer's defaults and the
// Windows paper description. The notebook holds one reference to each.
void MakePrintObjects(Handle notebook, bool drawings)
{
    NoteBookRec* nb = NotebookHeader(notebook);
    PMPrintSettings& settings = drawings ? nb->drawPrintSettings : nb->dataPrintSettings;
    PMPageFormat& format = drawings ? nb->drawPageFormat : nb->dataPageFormat;
    if (settings && format)
        return;
    Handle& legacy = drawings ? nb->drawPrintRecord : nb->dataPrintRecord;
    if (!IsValidHdl(legacy))
        legacy = nullptr;
    const Handle old = legacy;
    const bool windowsPaper = (drawings ? nb->winDrawPageFormat : nb->winDataPageFormat)[0] != 0 ||
                              (drawings ? nb->winDrawPageFormat : nb->winDataPageFormat)[1] != 0;
    QVPrintInfo info;
    PrinterError = int16_t(OpenPrinter(&info));
    if (PrinterError == noErr) {
        if (old)
            SetPrintInfoWithTHPrint(&info, old);
        else if (windowsPaper)
            TrySettingPaperWithWindowsPageFormat(notebook, &info, drawings);
    }
    nb = NotebookHeader(notebook);
    PMPrintSettings& s = drawings ? nb->drawPrintSettings : nb->dataPrintSettings;
    PMPageFormat& f = drawings ? nb->drawPageFormat : nb->dataPageFormat;
    for (PMObject o : {PMObject(s), PMObject(f)})
        if (o.Id())
            PMRelease(o);
    s = info.printSettings;
    f = info.pageFormat;
    for (PMObject o : {PMObject(s), PMObject(f)})
        if (o.Id())
            PMRetain(o);
    ReleasePrintInfo(&info);
}

}   // namespace

void InitDefaultPageStuff(DocWindow, Handle notebook)
{
    NoteBookRec* nb = NotebookHeader(notebook);
    if (!nb)
        return;
    const SignedByte lock = HGetState(notebook);
    HLock(notebook);
    nb->dataPrintSettings = ClearIfEmpty(nb->dataPrintSettings);
    nb->dataPageFormat = ClearIfEmpty(nb->dataPageFormat);
    nb->drawPrintSettings = ClearIfEmpty(nb->drawPrintSettings);
    nb->drawPageFormat = ClearIfEmpty(nb->drawPageFormat);
    MakePrintObjects(notebook, true);
    MakePrintObjects(notebook, false);
    InitPrintRecords(notebook);
    nb = NotebookHeader(notebook);
    if (nb->pageSetup.pageHeight == 0) {
        if (currentPrefs && ((**currentPrefs).documentFlags & kPrefsDocPageSize)) {
            std::memcpy(&nb->pageSetup, &(**currentPrefs).defaultPageSize, sizeof nb->pageSetup);
        } else {
            Rect page{};
            PageFromPrintInfo(nb->drawPageFormat, &page);
            nb->pageSetup.pageHeight = PageUnits(page.bottom - page.top);
            nb->pageSetup.pageWidth = PageUnits(page.right - page.left);
            nb->pageSetup.pageOptions = kNewPageOptions;
        }
        nb->pageSetup.pageScale = kNewPageScale;
    }
    if (!IsValidHdl(nb->printHeader))
        nb->printHeader = nullptr;
    if (!nb->printHeader) {
        // A new record comes with its showing: the pages carry the default footer.
        Handle header = NewZeroHandle(kPrintHeaderSize);   // the notebook is locked: it does not move
        if (header) {
            InitDefaultPrintHeader(header);
            nb->pageSetup.pageOptions = uint16_t(nb->pageSetup.pageOptions | kPageShowsHeaderFooter);
        }
        nb->printHeader = header;
    }
    HSetState(notebook, lock);
    PrinterError = 0;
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
