// PrintObjects.cpp - the object table, papers, printers, page formats and print settings.
#include "toolbox/printing/Printing.h"

#include "toolbox/printing/PrintingPrivate.h"

#include "toolbox/cf/CFNumber.h"
#include "toolbox/memory/NeverDestroyed.h"

#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace toolbox_printing {

namespace {

// An id holds the table index in its low 20 bits and the slot's generation in the 12 above them:
// slot 5 in generation 2 is 0x200005.
constexpr uint32_t kIndexBits = 20;
constexpr uint32_t kIndexMask = (1u << kIndexBits) - 1;

struct Slot {
    PMKind kind{};
    // Starts at 1 and never becomes 0, and it is raised each time the slot is vacated, so an id
    // kept past its object's release no longer matches.
    uint16_t generation = 1;
    int32_t references = 0;
    void* record = nullptr;
    // Called once with the record, when the last reference goes.
    void (*destroy)(void*) = nullptr;
};

// The table holds the only reference to each record (callers keep ids): it stays to the very end, so what is
// still open at exit (the generic printer and its papers, a notebook's session) is not lost.
std::vector<Slot>& Table()
{
    // SlotOf also refuses index 0, so an id of 0 can stand for no object.
    static toolbox_memory::NeverDestroyed<std::vector<Slot>> table(1);   // slot 0 is never issued
    return *table;
}

std::vector<uint32_t>& FreeSlots()
{
    static toolbox_memory::NeverDestroyed<std::vector<uint32_t>> free;
    return *free;
}

// Resolves an id of any kind, or gives null when its index is out of range, its slot is vacant or
// its generation is old. The pointer leads into the vector and must not be held across a Register,
// which may grow the table and move the slots.
Slot* SlotOf(uint32_t id)
{
    const uint32_t index = id & kIndexMask;
    std::vector<Slot>& table = Table();
    if (index == 0 || index >= table.size())
        return nullptr;
    Slot& slot = table[index];
    if (!slot.record || slot.generation != (id >> kIndexBits))
        return nullptr;
    return &slot;
}

constexpr double kInch = 72;
constexpr double kMillimetre = 72 / 25.4;
constexpr PMPaperMargins kQuarterInch = {18, 18, 18, 18};

}   // namespace

// The kind must match as well, so a paper's id given where a printer is wanted yields null instead
// of a record of the wrong type. Unlike the slot, the record itself does not move when the table
// grows.
void* Lookup(uint32_t id, PMKind kind)
{
    Slot* slot = SlotOf(id);
    return slot && slot->kind == kind ? slot->record : nullptr;
}

// Takes over the record and returns its id with one reference, which belongs to the caller.
// Vacated slots are used again, the latest first, before the table grows; the generation left
// there by PMRelease makes the new id differ from the old one.
uint32_t Register(PMKind kind, void* record, void (*destroy)(void*))
{
    std::vector<Slot>& table = Table();
    uint32_t index = 0;
    if (!FreeSlots().empty()) {
        index = FreeSlots().back();
        FreeSlots().pop_back();
    } else {
        index = uint32_t(table.size());
        table.emplace_back();
    }
    Slot& slot = table[index];
    slot.kind = kind;
    slot.references = 1;
    slot.record = record;
    slot.destroy = destroy;
    return index | uint32_t(slot.generation) << kIndexBits;
}

const std::vector<PaperRec>& StandardPapers()
{
    // US Letter must stay first, because DefaultPaper falls back on the first entry. A generic
    // printer lists its papers in this same order.
    static const std::vector<PaperRec> papers = {
        {"na_letter", "US Letter", 8.5 * kInch, 11 * kInch, kQuarterInch},
        {"na_legal", "US Legal", 8.5 * kInch, 14 * kInch, kQuarterInch},
        {"na_executive", "Executive", 7.25 * kInch, 10.5 * kInch, kQuarterInch},
        {"na_ledger", "Tabloid", 11 * kInch, 17 * kInch, kQuarterInch},
        {"iso_a3", "A3", 297 * kMillimetre, 420 * kMillimetre, kQuarterInch},
        {"iso_a4", "A4", 210 * kMillimetre, 297 * kMillimetre, kQuarterInch},
        {"iso_a5", "A5", 148 * kMillimetre, 210 * kMillimetre, kQuarterInch},
        {"iso_b5", "B5", 176 * kMillimetre, 250 * kMillimetre, kQuarterInch},
        {"jis_b5", "JIS B5", 182 * kMillimetre, 257 * kMillimetre, kQuarterInch},
        {"na_number-10", "Envelope #10", 4.125 * kInch, 9.5 * kInch, kQuarterInch},
        {"iso_dl", "Envelope DL", 110 * kMillimetre, 220 * kMillimetre, kQuarterInch},
        {"iso_c5", "Envelope C5", 162 * kMillimetre, 229 * kMillimetre, kQuarterInch},
    };
    return papers;
}

PaperRec DefaultPaper()
{
    // Worked out once, at the first call; a later change of locale has no effect.
    static const PaperRec paper = [] {
        const std::vector<PaperRec>& papers = StandardPapers();
        PaperRec chosen = papers[0];   // US Letter
        // The locale's paper, when the user's locale says one (the C locale's own answer is no choice).
        if (locale_t locale = newlocale(LC_PAPER_MASK, "", nullptr)) {
            const char* name = nl_langinfo_l(_NL_LOCALE_NAME(LC_PAPER), locale);
            const bool plain = !name || !*name || std::strcmp(name, "C") == 0 || std::strcmp(name, "POSIX") == 0 ||
                               std::strncmp(name, "C.", 2) == 0;
            // For these two items glibc hands back a whole number of millimetres in place of the
            // string pointer. The union reads that number; the pointer must never be followed.
            union {
                const char* string;
                unsigned int word;
            } height{nl_langinfo_l(_NL_PAPER_HEIGHT, locale)}, width{nl_langinfo_l(_NL_PAPER_WIDTH, locale)};
            // Locales give whole millimetres, hence the tolerance of less than 1: Letter is 215.9
            // by 279.4 mm here and matches a locale's 216 by 279. When nothing matches, US Letter
            // stays.
            if (!plain)
                for (const PaperRec& p : papers)
                    if (std::fabs(p.width / kMillimetre - width.word) < 1 && std::fabs(p.height / kMillimetre - height.word) < 1)
                        chosen = p;
            // The name belongs to the locale, so it has to be examined before this call.
            freelocale(locale);
        }
        return chosen;
    }();
    return paper;
}

// Accepts sides from 1 point to 100 inches (7200 points) and margins that are not negative and
// leave some printable area in both directions. The finite test turns away NaN and infinities.
bool UsablePaper(const PaperRec& paper)
{
    constexpr double kLargest = 100 * kInch;
    const PMPaperMargins& m = paper.margins;
    auto inRange = [](double v, double lo, double hi) { return std::isfinite(v) && v >= lo && v <= hi; };
    return inRange(paper.width, 1, kLargest) && inRange(paper.height, 1, kLargest) && inRange(m.top, 0, kLargest) &&
           inRange(m.left, 0, kLargest) && inRange(m.bottom, 0, kLargest) && inRange(m.right, 0, kLargest) &&
           m.left + m.right < paper.width && m.top + m.bottom < paper.height;
}

// Gives paper size and margins as seen with the page turned for reading. The values go in as
// width, height, top, left, bottom, right, so each case names the upright paper's margin that ends
// up on that side.
PageGeometry GeometryOf(const PageFormatRec& format)
{
    const PaperRec& p = format.paper;
    const PMPaperMargins& m = p.margins;
    PageGeometry g;
    switch (format.orientation) {
    case kPMLandscape:   // turned a quarter to the left: the upright paper's left edge lies at the bottom
        g = {p.height, p.width, m.right, m.top, m.left, m.bottom};
        break;
    // Turned a quarter to the right: the upright paper's left edge lies at the top and its bottom
    // edge at the left.
    case kPMReverseLandscape:
        g = {p.height, p.width, m.left, m.bottom, m.right, m.top};
        break;
    case kPMReversePortrait:
        g = {p.width, p.height, m.bottom, m.right, m.top, m.left};
        break;
    default:
        g = {p.width, p.height, m.top, m.left, m.bottom, m.right};
        break;
    }
    return g;
}

// Drawing units in one point at the format's resolution and scale (a percentage). 72 dpi at 100
// gives 1; 72 dpi at 50 gives 2, since a page drawn at half size holds twice as many units each
// way. The scale must not be 0, which PMSetScale sees to.
double AdjustedUnitsPerPoint(const PageFormatRec& format, bool vertical)
{
    const double dpi = vertical ? format.resolution.vRes : format.resolution.hRes;
    return dpi / kInch * 100 / format.scale;
}

// The map owns one reference to each value; SetValue and PMCopyPrintSettings take it.
PrintSettingsRec::~PrintSettingsRec()
{
    for (auto& [key, value] : values)
        CFRelease(value);
}

// Gives a string, boolean or number as text, so that readers need not care which type was stored.
// A missing key and a value of another type both give an empty string.
std::string StringValue(const PrintSettingsRec& settings, const char* key)
{
    auto at = settings.values.find(key);
    if (at == settings.values.end())
        return {};
    CFTypeRef value = at->second;
    if (CFGetTypeID(value) == CFStringGetTypeID())
        return CFStringToUTF8(static_cast<CFStringRef>(value));
    if (CFGetTypeID(value) == CFBooleanGetTypeID())
        return CFBooleanGetValue(static_cast<CFBooleanRef>(value)) ? "true" : "false";
    if (CFGetTypeID(value) == CFNumberGetTypeID()) {
        double n = 0;
        CFNumberGetValue(static_cast<CFNumberRef>(value), kCFNumberDoubleType, &n);
        char text[32];
        // Whole numbers print without a decimal point, so a stored 3.0 reads as "3"; fifteen
        // digits are more than a 32-bit page number or copy count needs.
        std::snprintf(text, sizeof text, "%.15g", n);
        return text;
    }
    return {};
}

// Replaces the key's value, or removes the key when value is null. The map takes its own
// reference, so the caller still has to release what it created.
void SetValue(PrintSettingsRec* settings, const char* key, CFTypeRef value)
{
    auto at = settings->values.find(key);
    if (at != settings->values.end()) {
        CFRelease(at->second);
        settings->values.erase(at);
    }
    if (value)
        settings->values[key] = CFRetain(value);
}

// Turns the stored ranges, counted from 0, into pairs of first and last page counted from 1, both
// included. An empty result means every page; it also comes back when the pages key is not
// "ranges" or the text cannot be read.
std::vector<std::pair<uint32_t, uint32_t>> PageRanges(const PrintSettingsRec& settings)
{
    std::vector<std::pair<uint32_t, uint32_t>> ranges;
    if (StringValue(settings, kPMPrintPagesKey) != "ranges")
        return ranges;
    const std::string text = StringValue(settings, kPMPageRangesKey);
    // "0-2,5,7-": pages from 0; an open end runs to the last page.
    const char* p = text.c_str();
    // "0-2,5,7-" gives (1, 3), (6, 6) and (8, kPMPrintAllPages). One bad entry discards the ranges
    // already read: in "3x" the 3 is taken, then the x ends the parse with an empty result.
    while (*p) {
        char* end = nullptr;
        const unsigned long first = std::strtoul(p, &end, 10);
        if (end == p)
            return {};   // not a list of ranges: every page
        unsigned long last = first;
        p = end;
        if (*p == '-') {
            ++p;
            last = std::strtoul(p, &end, 10);
            if (end == p)
                last = kPMPrintAllPages - 1;
            p = end;
        }
        // Besides reversed ranges this stops first + 1 from passing kPMPrintAllPages. A leading
        // minus fails here too: strtoul wraps "-3" round to a huge number.
        if (last < first || first >= kPMPrintAllPages - 1)
            return {};
        ranges.emplace_back(uint32_t(first + 1), uint32_t(std::min<unsigned long>(last + 1, kPMPrintAllPages)));
        while (*p == ',' || *p == ' ')
            ++p;
    }
    return ranges;
}

}   // namespace toolbox_printing

using namespace toolbox_printing;

namespace {

// For arrays whose elements are object ids stored in the pointer itself. Retain and release go
// through the object table, so an array keeps its objects alive. With no equality callback,
// elements compare by id.
const CFArrayCallBacks kObjectArrayCallBacks = {
    0,
    [](CFAllocatorRef, const void* value) -> const void* {
        // PMRetain goes by the id alone, whatever the kind, so papers and printers share these
        // callbacks even though the handle made here is a PMPaper.
        PMRetain(PMPaper::FromId(uint32_t(reinterpret_cast<uintptr_t>(value))));
        return value;
    },
    [](CFAllocatorRef, const void* value) { PMRelease(PMPaper::FromId(uint32_t(reinterpret_cast<uintptr_t>(value)))); },
    nullptr,
    nullptr,
};

// The result only carries the id through a CFArray and must not be dereferenced.
const void* ArrayValue(uint32_t id) { return reinterpret_cast<const void*>(uintptr_t(id)); }

PMPaper NewPaper(const PaperRec& paper) { return Make<PMKind::Paper>(std::make_unique<PaperRec>(paper)); }

// Builds a new printer with its own paper objects, and the caller gets the one reference to it.
PMPrinter NewGenericPrinter(bool isDefault)
{
    auto printer = std::make_unique<PrinterRec>();
    printer->name = "Generic Printer";
    printer->isDefault = isDefault;
    printer->cfName = CFStringCreateWithUTF8(printer->name);
    CFMutableArrayRef papers = CFArrayCreateMutable(nullptr, 0, &kObjectArrayCallBacks);
    for (const PaperRec& paper : StandardPapers()) {
        PMPaper made = NewPaper(paper);
        CFArrayAppendValue(papers, ArrayValue(made.Id()));   // the array's reference
        // Drops the reference from creation, leaving the array as the paper's only owner; the
        // papers then go when the printer releases its array.
        PMRelease(made);
    }
    printer->papers = papers;
    return Make<PMKind::Printer>(std::move(printer));
}

template <typename T>
OSStatus Out(T* out)
{
    return out ? OSStatus(noErr) : OSStatus(kPMInvalidParameter);
}

}   // namespace

namespace toolbox_printing {

PMPrinter GenericPrinter()
{
    // One shared printer, made at the first call. Its creation reference is kept here, so
    // releasing a printer list does not destroy it.
    static const PMPrinter printer = NewGenericPrinter(true);
    return printer;
}

}   // namespace toolbox_printing

OSStatus PMRetain(PMObject object)
{
    Slot* slot = SlotOf(object.Id());
    if (!slot)
        return kPMInvalidParameter;
    ++slot->references;
    return noErr;
}

// Gives up one reference; at the last one the slot is vacated and the record destroyed. Releasing
// an old id changes nothing and returns kPMInvalidParameter.
OSStatus PMRelease(PMObject object)
{
    Slot* slot = SlotOf(object.Id());
    if (!slot)
        return kPMInvalidParameter;
    if (--slot->references > 0)
        return noErr;
    // Both are copied out and the slot is vacated before destroy runs, because destroying a
    // printer or page format comes back into this function for the papers it holds.
    void* record = slot->record;
    void (*destroy)(void*) = slot->destroy;
    slot->record = nullptr;
    slot->destroy = nullptr;
    // Runs through 1 to 4095 and back to 1: 4094 % 4095 + 1 is 4095, and 4095 % 4095 + 1 is 1. It
    // thus skips 0 and fits the 12 bits of the id.
    slot->generation = uint16_t(slot->generation % ((1u << (32 - kIndexBits)) - 1) + 1);
    FreeSlots().push_back(object.Id() & kIndexMask);
    destroy(record);   // may release objects of its own (and so reuse table slots)
    return noErr;
}

// ---- Papers and printers -----------------------------------------------------------------------------------

OSStatus PMCreateGenericPrinter(PMPrinter* printer)
{
    if (!printer)
        return kPMInvalidParameter;
    *printer = NewGenericPrinter(false);
    return noErr;
}

// The caller owns the array, and the array holds a reference to the shared printer.
OSStatus PMServerCreatePrinterList(void*, CFArrayRef* printerList)
{
    if (!printerList)
        return kPMInvalidParameter;
    CFMutableArrayRef list = CFArrayCreateMutable(nullptr, 0, &kObjectArrayCallBacks);
    CFArrayAppendValue(list, ArrayValue(GenericPrinter().Id()));
    *printerList = list;
    return noErr;
}

// Turns an element of a printer list back into a handle. No reference is added, so retain the
// printer if it must outlast the array.
PMPrinter PMPrinterFromArrayValue(const void* value) { return PMPrinter::FromId(uint32_t(uintptr_t(value))); }
PMPaper PMPaperFromArrayValue(const void* value) { return PMPaper::FromId(uint32_t(uintptr_t(value))); }

Boolean PMPrinterIsDefault(PMPrinter printer)
{
    const PrinterRec* p = Get(printer);
    return p && p->isDefault;
}

// The string belongs to the printer and goes with it; the caller must not release it. An invalid
// printer gives null.
CFStringRef PMPrinterGetName(PMPrinter printer)
{
    const PrinterRec* p = Get(printer);
    return p ? p->cfName : nullptr;
}

// Hands out the printer's own array without retaining it, so it is valid only as long as the
// printer.
OSStatus PMPrinterGetPaperList(PMPrinter printer, CFArrayRef* paperList)
{
    const PrinterRec* p = Get(printer);
    if (!p || !paperList)
        return kPMInvalidParameter;
    *paperList = p->papers;
    return noErr;
}

OSStatus PMPrinterGetPrinterResolution(PMPrinter printer, PMPrinterResolutionKind, PMResolution* resolution)
{
    const PrinterRec* p = Get(printer);
    if (!p || !resolution)
        return kPMInvalidParameter;
    *resolution = p->resolution;
    return noErr;
}

OSStatus PMPrinterSetDefault(PMPrinter printer) { return Get(printer) ? OSStatus(noErr) : OSStatus(kPMInvalidParameter); }

// The printer is only checked to be valid; the new paper is not added to its list. The caller owns
// the paper.
OSStatus PMPaperCreateCustom(PMPrinter printer, CFStringRef id, CFStringRef name, double width, double height,
                             const PMPaperMargins* margins, PMPaper* paper)
{
    if (!Get(printer) || !paper || !margins)
        return kPMInvalidParameter;
    PaperRec made{CFStringToUTF8(id), CFStringToUTF8(name), width, height, *margins};
    if (!UsablePaper(made))
        return kPMValueOutOfRange;
    *paper = NewPaper(made);
    return noErr;
}

OSStatus PMPaperGetWidth(PMPaper paper, double* width)
{
    const PaperRec* p = Get(paper);
    if (!p || !width)
        return kPMInvalidParameter;
    *width = p->width;
    return noErr;
}

OSStatus PMPaperGetHeight(PMPaper paper, double* height)
{
    const PaperRec* p = Get(paper);
    if (!p || !height)
        return kPMInvalidParameter;
    *height = p->height;
    return noErr;
}

OSStatus PMPaperGetMargins(PMPaper paper, PMPaperMargins* margins)
{
    const PaperRec* p = Get(paper);
    if (!p || !margins)
        return kPMInvalidParameter;
    *margins = p->margins;
    return noErr;
}

OSStatus PMPaperGetID(PMPaper paper, CFStringRef* id)
{
    const PaperRec* p = Get(paper);
    if (!p || !id)
        return kPMInvalidParameter;
    // Kept with the paper's name in a table of the framework's own: ids are few and live as long.
    static toolbox_memory::NeverDestroyed<std::map<std::string, CFStringRef>> kept;
    // Papers with equal ids share one string, which stays with the table and is not the caller's
    // to release.
    CFStringRef& s = (*kept)[p->id];
    if (!s)
        s = CFStringCreateWithUTF8(p->id);
    *id = s;
    return noErr;
}

// Makes a new string at each call, and the caller owns it.
OSStatus PMPaperCreateLocalizedName(PMPaper paper, PMPrinter, CFStringRef* name)
{
    const PaperRec* p = Get(paper);
    if (!p || !name)
        return kPMInvalidParameter;
    *name = CFStringCreateWithUTF8(p->name);
    return noErr;
}

// ---- Page formats ------------------------------------------------------------------------------------------

namespace toolbox_printing {

// Releasing the array releases every paper in it through the array's callbacks.
PrinterRec::~PrinterRec()
{
    if (papers)
        CFRelease(papers);
    if (cfName)
        CFRelease(cfName);
}

PageFormatRec::~PageFormatRec()
{
    if (paperObject)
        PMRelease(paperObject);
}

}   // namespace toolbox_printing

OSStatus PMCreatePageFormat(PMPageFormat* format)
{
    if (!format)
        return kPMInvalidParameter;
    auto made = std::make_unique<PageFormatRec>();
    made->paper = DefaultPaper();
    *format = Make<PMKind::PageFormat>(std::move(made));
    return noErr;
}

// The paper's record is copied into the format, so the caller may release the paper afterwards.
OSStatus PMCreatePageFormatWithPMPaper(PMPageFormat* format, PMPaper paper)
{
    const PaperRec* p = Get(paper);
    if (!format || !p)
        return kPMInvalidParameter;
    auto made = std::make_unique<PageFormatRec>();
    made->paper = *p;
    *format = Make<PMKind::PageFormat>(std::move(made));
    return noErr;
}

// Overwrites an existing format, whose id stays the same.
OSStatus PMCopyPageFormat(PMPageFormat source, PMPageFormat destination)
{
    const PageFormatRec* from = Get(source);
    PageFormatRec* to = Get(destination);
    if (!from || !to)
        return kPMInvalidParameter;
    if (from == to)
        return noErr;
    to->paper = from->paper;
    to->orientation = from->orientation;
    to->scale = from->scale;
    to->resolution = from->resolution;
    // The paper object is a cache belonging to one format and is not shared. The destination's
    // described the old paper, so it is dropped and PMGetPageFormatPaper makes another when asked.
    if (to->paperObject)
        PMRelease(to->paperObject);
    to->paperObject = nullptr;
    return noErr;
}

// Makes the paper object at the first request and returns the same one while it still matches the
// format's paper. The format keeps the reference, so a caller that needs the paper for longer must
// retain it.
OSStatus PMGetPageFormatPaper(PMPageFormat format, PMPaper* paper)
{
    PageFormatRec* f = Get(format);
    if (!f || !paper)
        return kPMInvalidParameter;
    const PaperRec* kept = Get(f->paperObject);
    if (!kept || kept->id != f->paper.id || kept->width != f->paper.width || kept->height != f->paper.height) {
        if (f->paperObject)
            PMRelease(f->paperObject);
        f->paperObject = NewPaper(f->paper);
    }
    *paper = f->paperObject;
    return noErr;
}

OSStatus PMGetOrientation(PMPageFormat format, PMOrientation* orientation)
{
    const PageFormatRec* f = Get(format);
    if (!f || !orientation)
        return kPMInvalidParameter;
    *orientation = f->orientation;
    return noErr;
}

// The range test relies on kPMPortrait and kPMReverseLandscape being the lowest and highest
// orientation values.
OSStatus PMSetOrientation(PMPageFormat format, PMOrientation orientation, Boolean)
{
    PageFormatRec* f = Get(format);
    if (!f || orientation < kPMPortrait || orientation > kPMReverseLandscape)
        return kPMInvalidParameter;
    f->orientation = orientation;
    return noErr;
}

OSStatus PMGetScale(PMPageFormat format, double* scale)
{
    const PageFormatRec* f = Get(format);
    if (!f || !scale)
        return kPMInvalidParameter;
    *scale = f->scale;
    return noErr;
}

OSStatus PMSetScale(PMPageFormat format, double scale)
{
    PageFormatRec* f = Get(format);
    if (!f)
        return kPMInvalidParameter;
    // A percentage from 1 to 1000. Written as a negated test so that NaN, which fails every
    // comparison, is refused too.
    if (!(scale >= 1 && scale <= 1000))
        return kPMValueOutOfRange;
    f->scale = scale;
    return noErr;
}

OSStatus PMGetResolution(PMPageFormat format, PMResolution* resolution)
{
    const PageFormatRec* f = Get(format);
    if (!f || !resolution)
        return kPMInvalidParameter;
    *resolution = f->resolution;
    return noErr;
}

OSStatus PMSetResolution(PMPageFormat format, const PMResolution* resolution)
{
    PageFormatRec* f = Get(format);
    if (!f || !resolution)
        return kPMInvalidParameter;
    // NaN fails both comparisons and is refused. Both directions are checked before anything is
    // stored, so a refused call leaves the old resolution in place.
    auto usable = [](double dpi) { return dpi >= 36 && dpi <= 2400; };
    if (!usable(resolution->hRes) || !usable(resolution->vRes))
        return kPMValueOutOfRange;
    f->resolution = *resolution;
    return noErr;
}

namespace {

// The page (printable area) or paper of the format in points, the page's top-left at (0, 0).
PMRect PointRect(const PageFormatRec& f, bool paper)
{
    const PageGeometry g = GeometryOf(f);
    // The origin is the printable area's corner, so the paper begins at negative coordinates.
    // Upright US Letter with margins of 18 gives a page of (0, 0, 756, 576) and a paper of (-18,
    // -18, 774, 594), as top, left, bottom, right.
    if (paper)
        return {-g.top, -g.left, g.paperHeight - g.top, g.paperWidth - g.left};
    return {0, 0, g.paperHeight - g.top - g.bottom, g.paperWidth - g.left - g.right};
}

// Top and bottom use the vertical resolution, left and right the horizontal one. At 144 dpi and a
// scale of 50 a point is 4 units, so a page 576 points wide becomes 2304 units.
PMRect Adjusted(const PageFormatRec& f, PMRect r)
{
    const double h = AdjustedUnitsPerPoint(f, false), v = AdjustedUnitsPerPoint(f, true);
    return {r.top * v, r.left * h, r.bottom * v, r.right * h};
}

OSStatus RectOf(PMPageFormat format, PMRect* out, bool paper, bool adjusted)
{
    const PageFormatRec* f = Get(format);
    if (!f || !out)
        return kPMInvalidParameter;
    *out = adjusted ? Adjusted(*f, PointRect(*f, paper)) : PointRect(*f, paper);
    return noErr;
}

}   // namespace

OSStatus PMGetAdjustedPageRect(PMPageFormat format, PMRect* pageRect) { return RectOf(format, pageRect, false, true); }
OSStatus PMGetAdjustedPaperRect(PMPageFormat format, PMRect* paperRect) { return RectOf(format, paperRect, true, true); }
OSStatus PMGetUnadjustedPageRect(PMPageFormat format, PMRect* pageRect) { return RectOf(format, pageRect, false, false); }
OSStatus PMGetUnadjustedPaperRect(PMPageFormat format, PMRect* paperRect) { return RectOf(format, paperRect, true, false); }

// ---- Print settings ----------------------------------------------------------------------------------------

OSStatus PMCreatePrintSettings(PMPrintSettings* settings)
{
    if (!settings)
        return kPMInvalidParameter;
    *settings = Make<PMKind::PrintSettings>(std::make_unique<PrintSettingsRec>());
    return noErr;
}

// Replaces everything in the destination. Values are shared by taking another reference, not
// duplicated.
OSStatus PMCopyPrintSettings(PMPrintSettings source, PMPrintSettings destination)
{
    const PrintSettingsRec* from = Get(source);
    PrintSettingsRec* to = Get(destination);
    if (!from || !to)
        return kPMInvalidParameter;
    // Needed before the clearing below, which would otherwise empty the source as well.
    if (from == to)
        return noErr;
    for (auto& [key, value] : to->values)
        CFRelease(value);
    to->values.clear();
    for (const auto& [key, value] : from->values)
        to->values[key] = CFRetain(value);
    return noErr;
}

OSStatus PMPrintSettingsSetValue(PMPrintSettings settings, CFStringRef key, CFTypeRef value, Boolean)
{
    PrintSettingsRec* s = Get(settings);
    if (!s || !key)
        return kPMInvalidParameter;
    // Only the three types that StringValue can turn into text are let in. A null value passes and
    // removes the key.
    if (value && CFGetTypeID(value) != CFStringGetTypeID() && CFGetTypeID(value) != CFBooleanGetTypeID() &&
        CFGetTypeID(value) != CFNumberGetTypeID())
        return kPMInvalidParameter;
    SetValue(s, CFStringToUTF8(key).c_str(), value);
    return noErr;
}

// The value is not retained and belongs to the settings, so it lasts only until its key is changed
// or the settings go. When the key is absent, value is set to null and kPMNoSuchEntry returned.
OSStatus PMPrintSettingsGetValue(PMPrintSettings settings, CFStringRef key, CFTypeRef* value)
{
    const PrintSettingsRec* s = Get(settings);
    if (!s || !key || !value)
        return kPMInvalidParameter;
    auto at = s->values.find(CFStringToUTF8(key));
    *value = at == s->values.end() ? nullptr : at->second;
    return *value ? OSStatus(noErr) : OSStatus(kPMNoSuchEntry);
}

OSStatus PMPrintSettingsSetJobName(PMPrintSettings settings, CFStringRef name)
{
    PrintSettingsRec* s = Get(settings);
    if (!s || !name)
        return kPMInvalidParameter;
    SetValue(s, kPMJobNameKey, name);
    return noErr;
}

// With no job name, or one that is not a string, the caller still gets a constant string and
// noErr, never null. The result is not retained.
OSStatus PMPrintSettingsGetJobName(PMPrintSettings settings, CFStringRef* name)
{
    const PrintSettingsRec* s = Get(settings);
    if (!s || !name)
        return kPMInvalidParameter;
    auto at = s->values.find(kPMJobNameKey);
    *name = at != s->values.end() && CFGetTypeID(at->second) == CFStringGetTypeID()
                ? static_cast<CFStringRef>(at->second)
                : CFSTR("");
    return noErr;
}

namespace {

// A double holds every 32-bit unsigned number exactly, so copies and page numbers come back
// unchanged.
OSStatus SetNumber(PMPrintSettings settings, const char* key, double n)
{
    PrintSettingsRec* s = Get(settings);
    if (!s)
        return kPMInvalidParameter;
    CFNumberRef number = CFNumberCreate(nullptr, kCFNumberDoubleType, &n);
    SetValue(s, key, number);
    CFRelease(number);
    return noErr;
}

// A whole number of the settings (a number, or a string of digits), or fallback.
uint32_t Whole(const PrintSettingsRec& s, const char* key, uint32_t fallback)
{
    const std::string text = StringValue(s, key);
    char* end = nullptr;
    const double n = std::strtod(text.c_str(), &end);
    // The whole text must be a number from 0 to kPMPrintAllPages, which keeps the cast below in
    // range; "12a", "true", a negative number or NaN gives the fallback. A fraction is cut off, so
    // "2.7" gives 2.
    if (text.empty() || *end != '\0' || !(n >= 0) || n > double(kPMPrintAllPages))
        return fallback;
    return uint32_t(n);
}

// Sets the page ranges to the one range first to last (from 1; last kPMPrintAllPages: to the end).
void SetRange(PrintSettingsRec* s, uint32_t first, uint32_t last)
{
    // Every page is stored as "all" with the old ranges removed, not as the open range "0-".
    if (first <= 1 && last == kPMPrintAllPages) {
        SetValue(s, kPMPrintPagesKey, CFSTR("all"));
        SetValue(s, kPMPageRangesKey, nullptr);
        return;
    }
    // Stored counting from 0, as PageRanges reads it: 5 to 7 becomes "4-6", and 5 to the end "4-".
    // First must be at least 1 here, or the subtraction wraps round; both callers see to that.
    std::string text = std::to_string(first - 1) + "-";
    if (last != kPMPrintAllPages)
        text += std::to_string(last - 1);
    CFStringRef ranges = CFStringCreateWithUTF8(text);
    SetValue(s, kPMPrintPagesKey, CFSTR("ranges"));
    SetValue(s, kPMPageRangesKey, ranges);
    CFRelease(ranges);
}

}   // namespace

// Gives at least 1, even if a 0 was stored through PMPrintSettingsSetValue.
OSStatus PMGetCopies(PMPrintSettings settings, uint32_t* copies)
{
    const PrintSettingsRec* s = Get(settings);
    if (!s || !copies)
        return kPMInvalidParameter;
    *copies = std::max<uint32_t>(1, Whole(*s, kPMCopiesKey, 1));
    return noErr;
}

OSStatus PMSetCopies(PMPrintSettings settings, uint32_t copies, Boolean)
{
    return copies == 0 ? OSStatus(kPMValueOutOfRange) : SetNumber(settings, kPMCopiesKey, copies);
}

OSStatus PMGetFirstPage(PMPrintSettings settings, uint32_t* first)
{
    const PrintSettingsRec* s = Get(settings);
    if (!s || !first)
        return kPMInvalidParameter;
    const auto ranges = PageRanges(*s);
    *first = ranges.empty() ? 1 : ranges.front().first;
    // Ranges may stand in any order, so all are compared: "5,0-2" has first page 1, and
    // PMGetLastPage finds 6.
    for (const auto& r : ranges)
        *first = std::min(*first, r.first);
    return noErr;
}

OSStatus PMGetLastPage(PMPrintSettings settings, uint32_t* last)
{
    const PrintSettingsRec* s = Get(settings);
    if (!s || !last)
        return kPMInvalidParameter;
    const auto ranges = PageRanges(*s);
    *last = ranges.empty() ? kPMPrintAllPages : 0;
    for (const auto& r : ranges)
        *last = std::max(*last, r.second);
    return noErr;
}

// Keeps the last page and stores one range, so a list with gaps is merged: "0-2,5" with first page
// 2 becomes "1-5". A first page of 0 counts as 1, and one beyond the last page moves the last up
// to it: pages 1 to 3 with first page 5 become 5 to 5.
OSStatus PMSetFirstPage(PMPrintSettings settings, uint32_t first, Boolean)
{
    PrintSettingsRec* s = Get(settings);
    if (!s)
        return kPMInvalidParameter;
    uint32_t last = kPMPrintAllPages;
    PMGetLastPage(settings, &last);
    SetRange(s, std::max<uint32_t>(first, 1), std::max(last, std::max<uint32_t>(first, 1)));
    return noErr;
}

// Here the first page stays and a smaller last page is raised to it: pages 5 to 7 with last page 2
// become 5 to 5.
OSStatus PMSetLastPage(PMPrintSettings settings, uint32_t last, Boolean)
{
    PrintSettingsRec* s = Get(settings);
    if (!s)
        return kPMInvalidParameter;
    uint32_t first = 1;
    PMGetFirstPage(settings, &first);
    SetRange(s, first, std::max(last, first));
    return noErr;
}

// Stored under two keys of its own, so the pages chosen with PMSetFirstPage and PMSetLastPage are
// left as they are. The two bounds are not compared with each other.
OSStatus PMSetPageRange(PMPrintSettings settings, uint32_t minPage, uint32_t maxPage)
{
    if (OSStatus err = SetNumber(settings, "corvantine-page-min", minPage))
        return err;
    return SetNumber(settings, "corvantine-page-max", maxPage);
}

// A bound that is missing or unreadable counts as open: 1 for the lowest page, kPMPrintAllPages
// for the highest.
OSStatus PMGetPageRange(PMPrintSettings settings, uint32_t* minPage, uint32_t* maxPage)
{
    const PrintSettingsRec* s = Get(settings);
    if (!s || !minPage || !maxPage)
        return kPMInvalidParameter;
    *minPage = Whole(*s, "corvantine-page-min", 1);
    *maxPage = Whole(*s, "corvantine-page-max", kPMPrintAllPages);
    return noErr;
}
