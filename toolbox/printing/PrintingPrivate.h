// PrintingPrivate.h - what the printing sources share: the object table and the records behind the ids.
//
// Ids: the low 20 bits index the table, the high 12 bits are the slot's generation, which moves on each time
// the slot is freed, so a stale id names nothing. Slot 0 is never used.
#pragma once

#include "toolbox/printing/Printing.h"

#include "toolbox/display/DisplayPrint.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <cairo.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

struct CGContext;

namespace toolbox_printing {

struct PaperRec {
    std::string id, name;           // standard (PWG) name, display name
    double width = 0, height = 0;   // upright, points
    PMPaperMargins margins;
};

struct PrinterRec {
    std::string name;
    bool isDefault = false;
    CFArrayRef papers = nullptr;    // PMPaper values, held
    PMResolution resolution;        // default
    CFStringRef cfName = nullptr;   // held
    PrinterRec() = default;
    PrinterRec(const PrinterRec&) = delete;
    PrinterRec& operator=(const PrinterRec&) = delete;
    ~PrinterRec();   // lets go of the papers and the name
};

struct PageFormatRec {
    PaperRec paper;
    PMPaper paperObject;            // made on demand for PMGetPageFormatPaper, held
    PMOrientation orientation = kPMPortrait;
    double scale = 100;
    PMResolution resolution;
    PageFormatRec() = default;
    PageFormatRec(const PageFormatRec&) = delete;
    PageFormatRec& operator=(const PageFormatRec&) = delete;
    ~PageFormatRec();
};

struct PrintSettingsRec {
    std::map<std::string, CFTypeRef> values;   // each held
    ~PrintSettingsRec();
};

struct SessionRec {
    OSStatus error = noErr;
    PMPrinter printer;              // held
    PMDestinationType destination = kPMDestinationPrinter;
    std::string destinationFormat = kPMDocumentFormatPDF;
    std::string destinationPath;    // a file destination's path
    // The document in progress.
    bool inDocument = false;
    bool inPage = false;
    PMPrintSettings settings;       // held while the document is open
    PMPageFormat format;            // held while the document is open
    PMPageFormat pageFormat;        // the page's, held while it is open
    int fd = -1;                    // the document's PDF (or PostScript), never named
    int writeError = 0;             // the first write's errno
    // What the surface wrote since the last flush: cairo hands its stream over in pieces of a few bytes
    // (an operator, a number), and a write each would cost a system call per piece.
    std::vector<unsigned char> pending;
    cairo_surface_t* surface = nullptr;
    uint32_t pagesBegun = 0;
    uint32_t pagesKept = 0;         // pages that went into the document
    std::vector<std::pair<uint32_t, uint32_t>> ranges;   // the pages to keep, from 1, inclusive
    uint32_t firstPage = 1;         // the number of the first page begun: the settings' first page
    CGrafPtr pagePort = nullptr;
    CGContext* pageContext = nullptr;
    cairo_surface_t* discard = nullptr;   // where a page outside the ranges is drawn
    ~SessionRec();
};

// The record behind id, or null when id names nothing of kind K.
template <PMKind K>
struct RecordOf;
template <> struct RecordOf<PMKind::Session> { using type = SessionRec; };
template <> struct RecordOf<PMKind::PageFormat> { using type = PageFormatRec; };
template <> struct RecordOf<PMKind::PrintSettings> { using type = PrintSettingsRec; };
template <> struct RecordOf<PMKind::Printer> { using type = PrinterRec; };
template <> struct RecordOf<PMKind::Paper> { using type = PaperRec; };

void* Lookup(uint32_t id, PMKind kind);
uint32_t Register(PMKind kind, void* record, void (*destroy)(void*));

template <PMKind K>
typename RecordOf<K>::type* Get(PMRef<K> ref)
{
    return static_cast<typename RecordOf<K>::type*>(Lookup(ref.Id(), K));
}

template <PMKind K>
PMRef<K> Make(std::unique_ptr<typename RecordOf<K>::type> record)
{
    using T = typename RecordOf<K>::type;
    return PMRef<K>::FromId(Register(K, record.release(), [](void* p) { delete static_cast<T*>(p); }));
}

// The generic printer (made on first use, kept for the process) and its default paper.
PMPrinter GenericPrinter();
PaperRec DefaultPaper();
// The standard papers, upright.
const std::vector<PaperRec>& StandardPapers();

// The paper turned by the orientation, the page format's geometry in points (before scale and resolution).
struct PageGeometry {
    double paperWidth = 0, paperHeight = 0;   // as it lies
    double top = 0, left = 0, bottom = 0, right = 0;   // margins as the paper lies
};
PageGeometry GeometryOf(const PageFormatRec& format);
// Units of the adjusted rectangles per point.
double AdjustedUnitsPerPoint(const PageFormatRec& format, bool vertical);

// A paper is usable: sizes above 0 and at most 100 inches, margins at least 0 leaving a printable area.
bool UsablePaper(const PaperRec& paper);

// The display backend's records of a page format and settings, and back.
DisplayPageSetupRec PageSetupOf(const PageFormatRec& format);
void TakePageSetup(const DisplayPageSetupRec& page, PageFormatRec* format);
DisplayPrintSettings SettingsOf(const PrintSettingsRec& settings);
void TakeSettings(const DisplayPrintSettings& settings, PrintSettingsRec* into);

// Values of the settings by name.
std::string StringValue(const PrintSettingsRec& settings, const char* key);
void SetValue(PrintSettingsRec* settings, const char* key, CFTypeRef value);   // held; null removes
// The page ranges the settings choose (from 1, inclusive); empty: every page.
std::vector<std::pair<uint32_t, uint32_t>> PageRanges(const PrintSettingsRec& settings);

}   // namespace toolbox_printing
