// Printing.h - printing: the print record and its session calls over the printing framework
// (toolbox/printing), the Page Setup and Print dialogs with the job-name prefixes and print-settings keys the
// print-dialog extension shares, the conversion of old documents' print records, the printing progress
// dialog, the Page Setup, Print and Export commands, and the headers and footers of printed pages.
//
// | function                                            | status | built by |
// |-----------------------------------------------------|--------|----------|
// | QVPrintInfo, OpenPrinter, ReleasePrintInfo,         | built  |          |
// | ClosePrinter, POpenDocument, POpenPage, PClosePage, |        |          |
// | PCloseDocument, ValidatePrintRecord, ForceDefaultRes|        |          |
// | PrintStyleDialog, PrintJobDialog, SlideStlDlgInit,  | built  |          |
// | SlideStlItems, DrawWinJobDlgInit, DrawWinJobItems,  |        |          |
// | DataWinJobDlgInit, DataWinJobItems,                 |        |          |
// | SlideWinJobDlgInit, SlideWinJobItems,               |        |          |
// | Show_Pr_Dlg, Hide_Pr_Dlg,                           |        |          |
// | PrintCancelled, PageFromPrintInfo, GetInPrintingLoop|        |          |
// | SetPrintInfoWithTHPrint, IsAPostScriptDevice,       | built  |          |
// | CopyIncrementedPrintDest, CopyAppendedPrintDest,    |        |          |
// | UpdatePageFormat, PrintPicFile, CheckForChartAppend,|        |          |
// | pstrcmp                                             |        |          |
// | PrintSettingsKeyIsTrue                              | built  |          |
// | PageSetupItemCheck, PageSetupItemDo, PrintItemCheck,| built  |          |
// | PrintItemDo, ExportItemCheck, NSExportItemDo,       |        |          |
// | TrySettingPaperWithWindowsPageFormat,               |        |          |
// | GetDefaultPrinter (PrintCommands.cpp)               |        |          |
// | header and footer (PrintHeaderFooter.cpp)           | built  |          |
//
// A print: the print record filled with the window's page format and settings, OpenPrinter,
// ValidatePrintRecord, PrintJobDialog, then the window's print procedure (kMsgPrint with the record):
// POpenDocument, per page POpenPage ... PClosePage, PCloseDocument; last ClosePrinter. A page's QuickDraw
// port (PMSessionGetGraphicsContext) draws straight into the job's PDF, one pixel a point. POpenPage answers
// kPMCancel, and the session's error becomes kPMCancel, once the user cancels in the progress dialog
// (its Cancel button, Escape or command-period); the document then sends and writes nothing.
#pragma once

#include "core/DocList.h"
#include "toolbox/menus/Menus.h"

#include "toolbox/cf/CFString.h"
#include "toolbox/cf/CFURL.h"
#include "toolbox/memory/Handles.h"
#include "framework/Utilities.h"
#include "toolbox/memory/Procedures.h"
#include "toolbox/printing/Printing.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <string>

// ---- The print record and its session ------------------------------------------------------------------

// One printing session with its page format and print settings (a caller's local, cleared before use).
struct QVPrintInfo {
    int16_t printFlag = 0;          // 1 while the window is asked to print
    PMPrintSession session;         // owned while open
    PMPageFormat pageFormat;        // the caller may put the window's retained one here before OpenPrinter
    PMPrintSettings printSettings;  // likewise
    CFStringRef jobTitle = nullptr; // the window title used as the job name, or null; the caller's
};

// The print options of the current job (0x4 data sheets print their labels, 0x8 their grid lines, 0x40
// drawing pages print only the current page): printOptions, drawing/core/LargeCoords.h.
// Print-dialog protocol with the print-dialog extension.
inline constexpr const char* kDrawingJobPrefix = "fenholtsw.DrawingContext::";
inline constexpr const char* kDataJobPrefix = "fenholtsw.DataContext::";
inline constexpr const char* kPrintOnlyCurrentKey = "com.fenholtsw.corvantine.printsettingticket.printonlycurrent";
inline constexpr const char* kPrintGridLabelsKey = "com.fenholtsw.corvantine.printsettingticket.printgridlabels";
inline constexpr const char* kPrintGridLinesKey = "com.fenholtsw.corvantine.printsettingticket.printgridlines";
inline constexpr const char* kPrintSlidesKey = "com.fenholtsw.corvantine.printsettingticket.printslides";
inline constexpr const char* kPrintHandoutsKey = "com.fenholtsw.corvantine.printsettingticket.printhandouts";
inline constexpr const char* kPrintSpeakerNotesKey = "com.fenholtsw.corvantine.printsettingticket.printspeakernotes";
// Whether the key of the settings holds the boolean true (any other value, or none, counts as false).
Boolean PrintSettingsKeyIsTrue(PMPrintSettings settings, const char* key);

// The slide job's print choice: 1 when the print dialog opens for a slide window; bits 0x1, 0x2, 0x4 of its
// appended check boxes (0x8 the fifth item's). The Print dialog shows the three as the check boxes of its
// "Slides" tab (slides, handouts, speaker notes), under these keys.
extern int16_t handOutFlags;
// The status of the last printer opening and page-format validation.
extern int16_t PrinterError;

// Creates the session, then validates the settings in the record or makes and defaults new ones, then the
// page format likewise: 0 or the first error, everything made then released and the record left empty.
OSStatus OpenPrinter(QVPrintInfo* info);
// Releases and clears the session, page format and settings (each when present): 0.
OSStatus ReleasePrintInfo(QVPrintInfo* info);
// Releases the session and clears all three (the caller keeps its own references to the other two): 0.
OSStatus ClosePrinter(QVPrintInfo* info);
// The document and its pages (16-bit statuses, 0 success).
int16_t POpenDocument(QVPrintInfo* info);
int16_t POpenPage(QVPrintInfo* info);
int16_t PClosePage(QVPrintInfo* info);
int16_t PCloseDocument(QVPrintInfo* info);
// The status of the last POpenDocument that failed or of the last PCloseDocument.
OSStatus LastPrintDocumentError();
// Validates the page format (its status into PrinterError), then, when that worked, the settings: false when
// either failed, else whether either changed.
Boolean ValidatePrintRecord(QVPrintInfo* info);
// The page format at the current printer's default resolution, validated: true when all of it worked.
Boolean ForceDefaultRes(QVPrintInfo* info);

// The Page Setup dialog for a window of the class procedure given (slide windows get the handout item):
// true when confirmed.
Boolean PrintStyleDialog(QVPrintInfo* info, ProcPtr windowClass);
// The Print dialog: the job named from the record's title (":" as "-") with the prefix of the window's
// context, every page, one copy; on confirmation the print options are read back from the keys: true when
// the user chose to print.
Boolean PrintJobDialog(QVPrintInfo* info, ProcPtr windowClass);
// The page-setup dialog's slide item (its init and item procedures).
void SlideStlDlgInit(PMPrintSettings settings, PMDialog dialog);
void SlideStlItems(PMDialog dialog, int16_t item);
// Print dialogs with appended items, for PMSessionPrintDialogMain (the Print command does not install them).
// Drawing windows ('DITL' 2000): the init sets print option 0x40 and shows it in the first item, whose click
// toggles it. Data windows (2001): options 0x4 and 0x8 in the first two items, toggled by their clicks.
// Slide windows (2003): handOutFlags bits 0x1, 0x2 and 0x4 in the first three items, toggled by their
// clicks, bit 0x8 shown in the fifth, whose click opens the handout set-up. Items before the appended ones
// go to the item procedure each init replaced.
void DrawWinJobDlgInit(PMPrintSettings settings, PMDialog dialog);
void DrawWinJobItems(PMDialog dialog, int16_t item);
void DataWinJobDlgInit(PMPrintSettings settings, PMDialog dialog);
void DataWinJobItems(PMDialog dialog, int16_t item);
void SlideWinJobDlgInit(PMPrintSettings settings, PMDialog dialog);
void SlideWinJobItems(PMDialog dialog, int16_t item);

// The printing progress dialog (485): mode 3 has no Cancel; the title given, or the front window's cut
// at its first colon. Hide_Pr_Dlg is safe when none shows; both answer true. Showing and hiding it
// deactivate and activate the window below, which redraws at once: a print shows it before it sets the
// output globals (IAmPrinting ...) and hides it after it has put them back.
Boolean Show_Pr_Dlg(int16_t mode, ConstStr255Param title);
Boolean Hide_Pr_Dlg();
// Whether the user asked, since the last look, to stop the print: the progress dialog's Cancel, Escape or
// command-period. Events it takes are for the progress dialog; others stay queued.
Boolean PrintCancelled();

// The page rectangle of the format at 72 dpi: its adjusted page rectangle, bottom and right scaled by 72 /
// the resolution; without a format, *rect unchanged.
void PageFromPrintInfo(PMPageFormat format, Rect* rect);
// Whether a print document is open.
Boolean GetInPrintingLoop();
// An old print record (120 bytes or more, stored big-endian) into the record's page format and settings.
void SetPrintInfoWithTHPrint(QVPrintInfo* info, Handle oldRecord);
// Whether the session makes PostScript for its printer (never: it makes PDF).
Boolean IsAPostScriptDevice(QVPrintInfo* info);
// url with " n" (the counter moved on first; 0 counts as 1) or " text" inserted before its last "."; null
// when the counter wraps to 0. The caller's.
CFURLRef CopyIncrementedPrintDest(CFURLRef url, int16_t* counter);
CFURLRef CopyAppendedPrintDest(CFURLRef url, CFStringRef text);
// The notebook's first (drawing) or second (data sheet) paper record from the page format's paper.
void UpdatePageFormat(Handle notebook, PMPageFormat format, Boolean first);
// The paper record of a notebook (20 bytes, points): what UpdatePageFormat writes.
#pragma pack(push, 2)
struct PaperRecordRec {
    int16_t paperHeight;
    int16_t paperWidth;
    int16_t leftMargin;
    int16_t topMargin;
    int16_t rightEdge;       // paper width less the right margin
    int16_t bottomEdge;      // paper height less the bottom margin
    int16_t zero[2];
    int16_t landscape;       // 1 landscape and reverse landscape
    int16_t zero2;
};
#pragma pack(pop)
static_assert(sizeof(PaperRecordRec) == 20);
int16_t PrintPicFile();   // -9072
// Starts a new chart's data request: shows the current sheet again, or from the outliner or sorter the
// document's data sheet (its remembered one, else its first, else a new one); with setPlotOptions the new
// chart is placed at once; the append type becomes 3 and the append-data window opens. True.
Boolean CheckForChartAppend(Boolean setPlotOptions);
// Length-prefixed strings compared byte by byte: -1, 0 or 1.
int16_t pstrcmp(ConstStr255Param a, ConstStr255Param b);

// ---- The commands (PrintCommands.cpp) -------------------------------------------------------------------

// The system's default printer, retained (the caller releases it), or none.
PMPrinter GetDefaultPrinter();
// A Windows document's paper: the printer's paper of the notebook's first (first) or second stored
// description's size, turned as its landscape flag says, into the record's page format.
void TrySettingPaperWithWindowsPageFormat(Handle notebook, QVPrintInfo* info, Boolean first);
int16_t PageSetupItemCheck(MenuRef menu, uint32_t command);
int16_t PageSetupItemDo(uint32_t command);
int16_t PrintItemCheck(MenuRef menu, uint32_t command);
// 'prnt'; 'FNRP' with the print dialog for a desktop print request, 'PTNO' without one.
int16_t PrintItemDo(uint32_t command);
int16_t ExportItemCheck(MenuRef menu, uint32_t command);
int16_t NSExportItemDo(uint32_t command);
// Whether windows of the class print their pages (kMsgPrint): the data sheet's, the drawing page's, the
// outline's and the sorter views'; the other views print once their print procedures exist.
Boolean WindowClassPrints(ProcPtr windowClass);
// Prints the front view of window as Print does, without the dialog, pages first to last (from 1;
// kPMPrintAllPages: to the end) of its page format, into a PDF file at path (written whole, or the file
// that was there stays): noErr, kPMNotImplemented for a view that cannot print, kPMNoPages, or the error.
OSStatus PrintWindowToFile(DocWindow window, const std::string& path, uint32_t first, uint32_t last);

// ---- Headers and footers (PrintHeaderFooter.cpp) --------------------------------------------------------

// Headers and footers of printed pages, as the notebook's print-header record describes them (shown when
// the notebook's page set-up flag 0x4 is set). Locations: 1-3 at the top, 4 and 6 in the middle, 7-9 at the bottom,
// -1 when none is shown; the height is the text's size + 5, 0 when none is shown. DrawUserSignature draws
// the text of page pageNumber (sheet: its SheetRec, whose name goes before the document title) in page,
// except on the first page when the record says so; kind is not used.
Boolean ShouldShowHeaderFooter(DocWindow window);
int16_t GetHeaderFooterLocation(DocWindow window);
int16_t GetHeaderFooterHeight(DocWindow window);
void DrawUserSignature(DocWindow window, const Rect* page, int16_t kind, int16_t pageNumber, Boolean firstPage,
                       const void* sheet);

// Fills a zeroed 356-byte print-header record with the defaults: the page number before the document title,
// three blanks and the date and time of printing (date style 14, time style 0x60), at the bottom right of
// every page, in the default text at 12 points. 0.
int16_t InitDefaultPrintHeader(Handle header);
// The composed text: name (when given, followed by ":") and the document title before text with three
// blanks between; the page number with three blanks before (after false) or after text. At most 255 bytes,
// cut on a character.
void ConcatFileNDate(DocWindow window, std::string* text, ConstStr255Param name);
void ConcatPageNum(int16_t pageNumber, std::string* text, Boolean after);

// The working form of a print-header record, as the dialog edits it.
#pragma pack(push, 2)
struct UserSignatureRec {
    int16_t show = 0;            // printed at all
    int16_t position = 9;        // 1 to 9, not 5: the cells of a 3 x 3 grid over the page, row by row
    int16_t dateChoice = 0;      // 0 the moment of printing; 1 to 3 the stored date
    uint8_t showNames = 0;       // the sheet or page name and the document title
    uint8_t allPages = 0;        // the first printed page too
    uint8_t showNumber = 0;      // the page number
    uint8_t numberAfter = 0;     // the number after the text (else before it)
    int32_t date = 0;            // the stored date, seconds since 1904
    uint8_t text[30] = {};       // the text attributes (a TextElement)
    int16_t dateFormat = 0;      // the date's cell format: its high byte the date (low nibble) and time
                                 // (0x70) styles with 0x80; both styles 0 print no date
};
#pragma pack(pop)
static_assert(sizeof(UserSignatureRec) == 46);

// The position the dialog showed last (9 at first).
extern int16_t lastLocation;
// The record's fields into the working form (a record without a position leaves position as it was; one
// outside 1 to 9, or 5, becomes 9), and back (with show off no position is written). The date converts
// between the record's real and the working form's 32-bit integer. Records shorter than 356 bytes are
// left alone.
void CopyPrintHeaderInfoToUserSignature(Handle header, UserSignatureRec* out);
void CopyUserSignatureToPrintHeader(const UserSignatureRec* in, Handle header);
// Sets or clears the notebook option that its pages carry the header or footer.
void SetShouldShowHeaderFooter(DocWindow window, Boolean on);
// The header and footer dialog (8004) for window's document: true when confirmed with OK. For a data or
// drawing window the document's record and its show option then take the choices, the stored date becomes
// now, and the document is marked changed. False, changing nothing, when cancelled or when the document
// has no record.
Boolean UserSignatureDialog(DocWindow window);
