// Printing.h - printing sessions, page formats, print settings, printers and papers, and the page-setup and
// print dialogs: the printing framework the application prints through.
//
// Objects are reference counted (PMRetain, PMRelease; a Create or Copy call gives the caller one
// reference, a Get call none) and named by 32-bit ids, so that records can hold them: a released object's
// id names nothing any more, and every call checks the id it is given (kPMInvalidParameter, or null
// answers, for an id of the wrong kind or of nothing). Sizes are points at 72 to the inch.
//
// A session prints one document at a time. PMSessionBeginCGDocumentNoDialog opens a private temporary PDF
// (made exclusively in the private temporary folder and never given a name, so nothing stays behind on any
// path out); each page between PMSessionBeginPageNoDialog and PMSessionEndPageNoDialog is drawn through
// the page's QuickDraw port or 2D context (PMSessionGetGraphicsContext) straight into that PDF as vector
// drawing with text as text, and only that page is held while it is drawn. PMSessionEndDocumentNoDialog
// hands the finished document on as one job: to the printer of the settings through the display backend
// (SubmitPrintJob), or, with a file destination (PMSessionSetDestination), into that file, written beside it
// and renamed over it once whole. A session whose error is set (PMSessionSetError: kPMCancel when the
// user cancels) sends and writes nothing. The caller begins the pages from the settings' first page on (the
// n-th page begun is page first + n - 1); pages outside the settings' page ranges are drawn into nothing.
//
// Page geometry: the paper rectangle of a page format is the paper turned by the orientation, its top-left
// at minus the margins; the page rectangle (the printable area) has its top-left at (0, 0). The adjusted
// rectangles are those at the page format's resolution and scale: (value x resolution / 72) x 100 / scale.
// A page's QuickDraw port is the adjusted page rectangle, one pixel per adjusted unit; its 2D context has
// its origin at the page rectangle's bottom-left, y up, in the same units.
//
// Print settings hold values (CFString, CFBoolean, CFNumber) under string keys. The keys the desktop's
// printing system reads are named as GtkPrintSettings names them (kPMPrinterKey ...); every other key
// (the application's own) is kept as it is set and comes back from a dialog as it went in, a boolean as a
// boolean. The data representations (PM...CreateDataRepresentation) are XML property lists of the values.
#pragma once

#include "toolbox/Types.h"
#include "toolbox/cf/CFArray.h"
#include "toolbox/cf/CFData.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/cf/CFURL.h"
#include "toolbox/memory/Handles.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// ---- Objects -----------------------------------------------------------------------------------------------

enum class PMKind : uint8_t { Session = 1, PageFormat = 2, PrintSettings = 3, Printer = 4, Paper = 5 };

// An object of one kind, by id (0: none). Exactly 4 bytes and 2-byte aligned: records packed to 2 hold it.
#pragma pack(push, 2)
template <PMKind K>
class PMRef {
public:
    PMRef() = default;
    PMRef(std::nullptr_t) {}
    static PMRef FromId(uint32_t id) { PMRef r; r.id_ = id; return r; }
    uint32_t Id() const { return id_; }
    explicit operator bool() const { return id_ != 0; }
    friend bool operator==(PMRef a, PMRef b) { return a.id_ == b.id_; }

private:
    uint32_t id_ = 0;
};
#pragma pack(pop)

using PMPrintSession = PMRef<PMKind::Session>;
using PMPageFormat = PMRef<PMKind::PageFormat>;
using PMPrintSettings = PMRef<PMKind::PrintSettings>;
using PMPrinter = PMRef<PMKind::Printer>;
using PMPaper = PMRef<PMKind::Paper>;
static_assert(sizeof(PMPageFormat) == 4 && alignof(PMPageFormat) == 2);

constexpr PMPageFormat kPMNoPageFormat{};
constexpr PMPrintSettings kPMNoPrintSettings{};

// Any object, for PMRetain and PMRelease.
class PMObject {
public:
    template <PMKind K>
    PMObject(PMRef<K> ref) : id_(ref.Id()) {}
    uint32_t Id() const { return id_; }

private:
    uint32_t id_;
};

OSStatus PMRetain(PMObject object);
OSStatus PMRelease(PMObject object);   // the last release frees the object; its id then names nothing

// ---- Results and constants ---------------------------------------------------------------------------------

enum : OSStatus {
    kPMNoError = 0,
    kPMCancel = 128,                    // the user cancelled
    kPMGeneralError = -30870,
    kPMOutOfScope = -30871,             // a call out of order: a page outside a document, a second document
    kPMInvalidParameter = -50,          // paramErr: a null pointer, an id of nothing or of another kind
    kPMNoDefaultPrinter = -30872,       // no printer to send the job to
    kPMNotImplemented = -30873,         // a document format or context kind not offered
    kPMNoSuchEntry = -30874,
    kPMInvalidPrintSettings = -30875,   // settings (or their stored form) that cannot be used
    kPMInvalidPageFormat = -30876,      // a page format (or its stored form) that cannot be used
    kPMValueOutOfRange = -30877,
    kPMNoPages = -30890,                // the document ended with no page printed: nothing was sent
};

enum PMOrientation : uint16_t { kPMPortrait = 1, kPMLandscape = 2, kPMReversePortrait = 3, kPMReverseLandscape = 4 };
enum PMDestinationType : uint16_t {
    kPMDestinationInvalid = 0,
    kPMDestinationPrinter = 1,
    kPMDestinationFile = 2,
};
enum PMPrinterResolutionKind : uint16_t { kPMMinimumResolution = 1, kPMMaximumResolution = 2, kPMDefaultResolution = 3 };

constexpr uint32_t kPMPrintAllPages = 0xFFFFFFFF;   // a last page meaning "to the end"

struct PMRect {
    double top = 0, left = 0, bottom = 0, right = 0;
};
struct PMResolution {
    double hRes = 72, vRes = 72;   // dots per inch
};
struct PMPaperMargins {
    double top = 0, left = 0, bottom = 0, right = 0;
};

// Graphics context kinds of PMSessionGetGraphicsContext.
inline constexpr const char* kPMGraphicsContextQuickDraw = "org.corvantine.graphicscontext.quickdraw";
inline constexpr const char* kPMGraphicsContextCoreGraphics = "org.corvantine.graphicscontext.coregraphics";
// Document formats.
inline constexpr const char* kPMDocumentFormatPDF = "application/pdf";
inline constexpr const char* kPMDocumentFormatPostScript = "application/postscript";

// Keys of the print settings that the desktop's printing system reads.
inline constexpr const char* kPMPrinterKey = "printer";             // string: the printer's name
inline constexpr const char* kPMCopiesKey = "n-copies";             // number
inline constexpr const char* kPMPrintPagesKey = "print-pages";      // "all" or "ranges"
inline constexpr const char* kPMPageRangesKey = "page-ranges";      // "0-2,5": pages from 0, as GTK keeps them
inline constexpr const char* kPMOutputURIKey = "output-uri";        // "file:///...": the file printer's file
inline constexpr const char* kPMJobNameKey = "job-name";            // string

// ---- Papers and printers -----------------------------------------------------------------------------------
// The printers are the desktop's; the framework itself knows one: the generic printer, whose papers are the
// standard sizes, upright, with margins of a quarter inch, and whose default paper follows the user's
// locale (LC_PAPER): A4 where it says so, else US Letter.

OSStatus PMCreateGenericPrinter(PMPrinter* printer);
// The printers of the local print server: a CFArray of PMPrinter values (the array holds a reference to
// each; CFArrayGetValueAtIndex gives the id as a pointer-sized value: PMPrinterFromArrayValue).
OSStatus PMServerCreatePrinterList(void* server, CFArrayRef* printerList);
PMPrinter PMPrinterFromArrayValue(const void* value);
PMPaper PMPaperFromArrayValue(const void* value);
Boolean PMPrinterIsDefault(PMPrinter printer);
// The printer's name: a CFString the printer keeps (not the caller's).
CFStringRef PMPrinterGetName(PMPrinter printer);
// A CFArray of PMPaper values the printer keeps (not the caller's).
OSStatus PMPrinterGetPaperList(PMPrinter printer, CFArrayRef* paperList);
OSStatus PMPrinterGetPrinterResolution(PMPrinter printer, PMPrinterResolutionKind kind, PMResolution* resolution);
// A paper of the given size and margins (points), its id and name as given.
OSStatus PMPaperCreateCustom(PMPrinter printer, CFStringRef id, CFStringRef name, double width, double height,
                             const PMPaperMargins* margins, PMPaper* paper);
OSStatus PMPaperGetWidth(PMPaper paper, double* width);
OSStatus PMPaperGetHeight(PMPaper paper, double* height);
OSStatus PMPaperGetMargins(PMPaper paper, PMPaperMargins* margins);
OSStatus PMPaperGetID(PMPaper paper, CFStringRef* id);            // kept by the paper
OSStatus PMPaperCreateLocalizedName(PMPaper paper, PMPrinter printer, CFStringRef* name);   // the caller's

// ---- Page formats ------------------------------------------------------------------------------------------

// A page format on the default paper of the generic printer, upright, 100 %, 72 dpi.
OSStatus PMCreatePageFormat(PMPageFormat* format);
OSStatus PMCreatePageFormatWithPMPaper(PMPageFormat* format, PMPaper paper);
OSStatus PMCopyPageFormat(PMPageFormat source, PMPageFormat destination);
OSStatus PMGetPageFormatPaper(PMPageFormat format, PMPaper* paper);   // kept by the format
OSStatus PMGetOrientation(PMPageFormat format, PMOrientation* orientation);
OSStatus PMSetOrientation(PMPageFormat format, PMOrientation orientation, Boolean lock);
OSStatus PMGetScale(PMPageFormat format, double* scale);                // percent
OSStatus PMSetScale(PMPageFormat format, double scale);
OSStatus PMGetResolution(PMPageFormat format, PMResolution* resolution);
OSStatus PMSetResolution(PMPageFormat format, const PMResolution* resolution);
OSStatus PMGetAdjustedPageRect(PMPageFormat format, PMRect* pageRect);
OSStatus PMGetAdjustedPaperRect(PMPageFormat format, PMRect* paperRect);
OSStatus PMGetUnadjustedPageRect(PMPageFormat format, PMRect* pageRect);
OSStatus PMGetUnadjustedPaperRect(PMPageFormat format, PMRect* paperRect);
// The stored form (an XML property list), and a page format made from one: kPMInvalidPageFormat for data
// that is not one or holds a paper of no size, margins past the paper or a scale outside 1 to 1000 %.
OSStatus PMPageFormatCreateDataRepresentation(PMPageFormat format, CFDataRef* data);
OSStatus PMPageFormatCreateWithDataRepresentation(CFDataRef data, PMPageFormat* format);

// ---- Print settings ----------------------------------------------------------------------------------------

// Empty settings: every page, one copy, no printer named.
OSStatus PMCreatePrintSettings(PMPrintSettings* settings);
OSStatus PMCopyPrintSettings(PMPrintSettings source, PMPrintSettings destination);
// Sets key to value (a CFString, CFBoolean or CFNumber; null removes the key); lock is not kept.
OSStatus PMPrintSettingsSetValue(PMPrintSettings settings, CFStringRef key, CFTypeRef value, Boolean lock);
// The value under key, kept by the settings (null and kPMNoSuchEntry when there is none).
OSStatus PMPrintSettingsGetValue(PMPrintSettings settings, CFStringRef key, CFTypeRef* value);
OSStatus PMPrintSettingsSetJobName(PMPrintSettings settings, CFStringRef name);
OSStatus PMPrintSettingsGetJobName(PMPrintSettings settings, CFStringRef* name);   // kept by the settings
OSStatus PMGetCopies(PMPrintSettings settings, uint32_t* copies);
OSStatus PMSetCopies(PMPrintSettings settings, uint32_t copies, Boolean lock);
// The pages to print, from 1; a last page of kPMPrintAllPages prints to the end. Several ranges chosen in
// the print dialog answer their first and last page, and only pages inside them print.
OSStatus PMGetFirstPage(PMPrintSettings settings, uint32_t* first);
OSStatus PMGetLastPage(PMPrintSettings settings, uint32_t* last);
OSStatus PMSetFirstPage(PMPrintSettings settings, uint32_t first, Boolean lock);
OSStatus PMSetLastPage(PMPrintSettings settings, uint32_t last, Boolean lock);
// The pages the print dialog offers (kept, not shown by every dialog).
OSStatus PMSetPageRange(PMPrintSettings settings, uint32_t minPage, uint32_t maxPage);
OSStatus PMGetPageRange(PMPrintSettings settings, uint32_t* minPage, uint32_t* maxPage);
// The stored form (an XML property list of the values), and settings made from one: kPMInvalidPrintSettings
// for data that is not one (other than a dictionary of string, boolean and number values, or too large).
OSStatus PMPrintSettingsCreateDataRepresentation(PMPrintSettings settings, CFDataRef* data);
OSStatus PMPrintSettingsCreateWithDataRepresentation(CFDataRef data, PMPrintSettings* settings);

// ---- Sessions ----------------------------------------------------------------------------------------------

OSStatus PMCreateSession(PMPrintSession* session);
OSStatus PMSessionError(PMPrintSession session);
OSStatus PMSessionSetError(PMPrintSession session, OSStatus error);
OSStatus PMSessionGetCurrentPrinter(PMPrintSession session, PMPrinter* printer);   // kept by the session
OSStatus PMSessionSetCurrentPMPrinter(PMPrintSession session, PMPrinter printer);
OSStatus PMPrinterSetDefault(PMPrinter printer);   // the generic printer is the only default: no change
OSStatus PMSessionDefaultPrintSettings(PMPrintSession session, PMPrintSettings settings);
OSStatus PMSessionDefaultPageFormat(PMPrintSession session, PMPageFormat format);
// Brings values into range (a scale past 1 to 1000 %, a resolution outside 36 to 2400 dpi, a paper of no
// size, a first page of 0, copies of 0); *changed says whether anything was changed.
OSStatus PMSessionValidatePrintSettings(PMPrintSession session, PMPrintSettings settings, Boolean* changed);
OSStatus PMSessionValidatePageFormat(PMPrintSession session, PMPageFormat format, Boolean* changed);
// Where the next document goes: the printer, or a file (url, a file: URL) in format (PDF or PostScript).
OSStatus PMSessionSetDestination(PMPrintSession session, PMPrintSettings settings, PMDestinationType type,
                                 CFStringRef format, CFURLRef url);
OSStatus PMSessionGetDestinationType(PMPrintSession session, PMPrintSettings settings, PMDestinationType* type);
// A file destination's location (a file: URL) and format ("application/pdf" or "application/postscript"), the
// caller's; kPMInvalidParameter, *out null, when the destination is not a file.
OSStatus PMSessionCopyDestinationLocation(PMPrintSession session, PMPrintSettings settings, CFURLRef* location);
OSStatus PMSessionCopyDestinationFormat(PMPrintSession session, PMPrintSettings settings, CFStringRef* format);
// The formats the session makes, most wanted first: a CFArray of CFStrings, the caller's.
OSStatus PMSessionCreateDocumentFormatGeneration(PMPrintSession session, CFArrayRef* formats);
OSStatus PMSessionIsDocumentFormatSupported(PMPrintSession session, CFStringRef format, Boolean* supported);

// An old print record (the classic 120-byte print record, in memory order: resolutions at 4 and 6, page and
// paper rectangles at 8 and 16, first and last page and copies at 62, 64 and 66; a last page of -1 for every
// page) as new settings and a page format, the caller's: a paper wider than tall is landscape, a standard
// paper of its size gives its name. kPMInvalidParameter for a handle of another size or rectangles that make
// no usable paper.
OSStatus PMSessionConvertOldPrintRecord(PMPrintSession session, Handle printRecord, PMPrintSettings* settings,
                                        PMPageFormat* format);

// A document: one at a time per session. kPMOutOfScope when one is already open; the temporary file's error
// when it cannot be made.
OSStatus PMSessionBeginCGDocumentNoDialog(PMPrintSession session, PMPrintSettings settings, PMPageFormat format);
OSStatus PMSessionBeginDocumentNoDialog(PMPrintSession session, PMPrintSettings settings, PMPageFormat format);
// A page in format (the document's when null); pageFrame is not used.
OSStatus PMSessionBeginPageNoDialog(PMPrintSession session, PMPageFormat format, const PMRect* pageFrame);
OSStatus PMSessionEndPageNoDialog(PMPrintSession session);
// Ends the document and sends it (see above): noErr, the session's error when it has one (nothing is sent),
// kPMNoPages for a document without pages, or the error of the write or of the backend's job.
OSStatus PMSessionEndDocumentNoDialog(PMPrintSession session);
// The page's drawing: kind kPMGraphicsContextQuickDraw gives its port (a CGrafPtr), kPMGraphicsContextCoreGraphics
// its 2D context (a CGContextRef); both kept by the session until the page ends. kPMOutOfScope outside a
// page, kPMNotImplemented for another kind.
OSStatus PMSessionGetGraphicsContext(PMPrintSession session, const char* kind, void** context);
// The pages begun in the session's document so far (from 0).
uint32_t PMSessionPagesBegun(PMPrintSession session);

// ---- Dialogs -----------------------------------------------------------------------------------------------

// The dialog being prepared, for an init procedure that adds items of its own. Items are numbered from 1:
// the dialog's own items first (PMDialogCountItems), then the appended ones in order. The page-setup dialog
// shows appended buttons below its own; the print dialog shows appended buttons beside its own and appended
// check boxes (and texts) on one more tab. A click on an appended button ends the platform's dialog, tells
// the item procedure, and brings the dialog up again with the choices made so far; a check box the user
// changed is told to the item procedure as a click when the dialog ends by confirming or by a button (the
// procedure sets the value it keeps; a box it leaves alone shows its old value again). A cancelled dialog
// tells nothing. The backend knows an appended check box by the key "item:N", N its item number.
struct PMDialogRec;
using PMDialog = PMDialogRec*;
using PMItemUPP = void (*)(PMDialog dialog, int16_t item);
using PMPageSetupDialogInitUPP = void (*)(PMPrintSettings settings, PMDialog dialog);
using PMPrintDialogInitUPP = void (*)(PMPrintSettings settings, PMDialog dialog);
enum class PMDialogItemKind : uint8_t { Button, CheckBox, Text };
struct PMDialogItem {
    PMDialogItemKind kind = PMDialogItemKind::Button;
    std::string label;   // UTF-8
};
// Appends items and answers the number of the first (0 for no dialog).
int16_t PMDialogAppendItems(PMDialog dialog, const std::vector<PMDialogItem>& items);
int16_t PMDialogAppendButtons(PMDialog dialog, const std::vector<std::string>& labels);
// The value of an appended item (a check box: 1 checked, 0 not); setting another item's does nothing, and
// its value reads 0.
void PMDialogSetItemValue(PMDialog dialog, int16_t item, int16_t value);
int16_t PMDialogGetItemValue(PMDialog dialog, int16_t item);
// The procedure told of a click on an appended item; the one it replaces.
PMItemUPP PMDialogGetItemProc(PMDialog dialog);
void PMDialogSetItemProc(PMDialog dialog, PMItemUPP proc);
// The number of the dialog's own items (appended items come after them): kPMOwnPageSetupItems or
// kPMOwnPrintItems.
int16_t PMDialogCountItems(PMDialog dialog);
inline constexpr int16_t kPMOwnPageSetupItems = 9;
inline constexpr int16_t kPMOwnPrintItems = 12;

// The page-setup dialog on format (and the printer of settings); init, when given, is called first. *accepted
// is true when the user confirmed, and format then holds the choice.
OSStatus PMSessionPageSetupDialog(PMPrintSession session, PMPageFormat format, Boolean* accepted);
OSStatus PMSessionPageSetupDialogMain(PMPrintSession session, PMPrintSettings settings, PMPageFormat format,
                                      Boolean* accepted, PMPageSetupDialogInitUPP init);
// The print dialog: printer, copies, pages and page set-up, with the panel of each print-dialog extension
// that asks to be shown (and, with init, the items it appends). *accepted true: settings and format hold
// the choice.
OSStatus PMSessionPrintDialog(PMPrintSession session, PMPrintSettings settings, PMPageFormat format,
                              Boolean* accepted);
OSStatus PMSessionPrintDialogMain(PMPrintSession session, PMPrintSettings settings, PMPageFormat format,
                                  Boolean* accepted, PMPrintDialogInitUPP init);

// A print-dialog extension: a panel of check boxes the print dialog shows as one more tab. Prepare is told
// of each print dialog as it opens (the settings hold the job's name and values) and answers whether to
// show the panel, filling its check boxes (a key of the settings each, and the label); Finish is told how
// the dialog ended, with the boxes as the user left them, and writes what it keeps into the settings.
struct PMPrintCheckBox {
    std::string key;
    std::string label;   // UTF-8
    bool value = false;
};
struct PMPrintDialogExtensionRec {
    std::string tabLabel;   // UTF-8
    bool (*Prepare)(void* refcon, PMPrintSettings settings, std::vector<PMPrintCheckBox>* boxes) = nullptr;
    void (*Finish)(void* refcon, PMPrintSettings settings, const std::vector<PMPrintCheckBox>& boxes,
                   Boolean accepted) = nullptr;
    void* refcon = nullptr;
};
// Adds an extension (copied) for every later print dialog; answers its id for PMRemovePrintDialogExtension.
uint32_t PMAddPrintDialogExtension(const PMPrintDialogExtensionRec& extension);
void PMRemovePrintDialogExtension(uint32_t id);

// ---- Print-panel plug-ins (PrintPanels.cpp, PrintPanelPlugIn.h) --------------------------------------------
// A plug-in's panels become print-dialog extensions: each panel that takes the job shows as a tab of check
// boxes, may rename the job, reads its boxes from the settings before the dialog and, when it is confirmed,
// writes them back.

struct PrintPanelClass;
// The program's plug-in, PMPrintPanelPlugInPath, once per process: true when its panels show. A plug-in that
// is missing, of another ABI version or lacking a call is not loaded, and standard error says why, once.
bool PMLoadPrintPanelPlugIns();
// <folder of the running program>/../lib/corvantine/libprintpanel.so; empty when the program cannot be found.
std::string PMPrintPanelPlugInPath();
// The plug-in at path (a full path the caller names), checked as above: true when its panels show (again
// true, and nothing more shown, for one already loaded); false with the reason in words.
bool PMLoadPrintPanelPlugInFile(const std::string& path, std::string* reason);
// The panels of the plug-ins loaded, in the order they show.
std::vector<const PrintPanelClass*> PMPrintPanelClasses();
// Takes every plug-in's panels out of the print dialog and closes the plug-ins.
void PMUnloadPrintPanelPlugIns();
