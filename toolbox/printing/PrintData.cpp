// PrintData.cpp - page formats and print settings as the display backend's records, and their stored forms.
//
// Stored forms are XML property lists, read back with every value checked:
//   page format: a dictionary of "paper-name", "paper-display-name" (strings), "paper-width", "paper-height",
//                "margin-top", "margin-left", "margin-bottom", "margin-right", "orientation" (1 to 4),
//                "scale" (percent), "resolution-h", "resolution-v" (dpi) (numbers)
//   settings:    a dictionary of the settings' keys, each a string, boolean or number
// Data larger than 64 KiB, or holding more than 256 keys, is refused unread.
#include "toolbox/printing/Printing.h"

#include "toolbox/printing/PrintingPrivate.h"

#include "toolbox/cf/CFDictionary.h"
#include "toolbox/cf/CFNumber.h"
#include "toolbox/cf/CFPropertyList.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace toolbox_printing {

namespace {

// Turns page formats and print settings into the display backend's records and back, and into
// property-list data and back; it also converts old 120-byte print records into both. On the
// dialog path, PageSetupOf and SettingsOf fill what the dialog shows, and TakePageSetup and
// TakeSettings write an accepted dialog's choices back into the same records. On the storage path,
// the Put helpers build a dictionary that XML serialises, while ReadDictionary, Number and Text
// vet data before a new object is made from it. Ranges are tested again on each way in, because
// neither the dialog nor stored data is taken at its word.
DisplayOrientation ToDisplay(PMOrientation o)
{
    switch (o) {
    case kPMLandscape: return DisplayOrientation::Landscape;
    case kPMReversePortrait: return DisplayOrientation::ReversePortrait;
    case kPMReverseLandscape: return DisplayOrientation::ReverseLandscape;
    default: return DisplayOrientation::Portrait;
    }
}

// The inverse of ToDisplay; an orientation outside the three named cases becomes portrait.
PMOrientation FromDisplay(DisplayOrientation o)
{
    switch (o) {
    case DisplayOrientation::Landscape: return kPMLandscape;
    case DisplayOrientation::ReversePortrait: return kPMReversePortrait;
    case DisplayOrientation::ReverseLandscape: return kPMReverseLandscape;
    default: return kPMPortrait;
    }
}

}   // namespace

// The backend's paper name is this side's id, and its display name is this side's name. The
// initialiser is positional, so the order of the fields matters; TakePageSetup undoes the same
// mapping.
DisplayPageSetupRec PageSetupOf(const PageFormatRec& format)
{
    const PaperRec& p = format.paper;
    DisplayPageSetupRec page;
    page.paper = {p.id, p.name, p.width, p.height, p.margins.top, p.margins.left, p.margins.bottom, p.margins.right};
    page.orientation = ToDisplay(format.orientation);
    page.scale = format.scale;
    return page;
}

// Each part is judged on its own: an unusable paper or a scale outside 1 to 1000 percent leaves
// the format's earlier value standing, while the orientation is always taken. A scale of 0 thus
// changes nothing, and a NaN fails both comparisons and is dropped too.
void TakePageSetup(const DisplayPageSetupRec& page, PageFormatRec* format)
{
    const DisplayPaperRec& d = page.paper;
    const PaperRec paper{d.name, d.displayName, d.width, d.height, {d.top, d.left, d.bottom, d.right}};
    if (UsablePaper(paper))
        format->paper = paper;
    format->orientation = FromDisplay(page.orientation);
    if (page.scale >= 1 && page.scale <= 1000)
        format->scale = page.scale;
}

// Every value goes out as text, so its type is lost here; TakeSettings recovers it from the value
// still stored under the same key.
DisplayPrintSettings SettingsOf(const PrintSettingsRec& settings)
{
    DisplayPrintSettings out;
    for (const auto& [key, value] : settings.values)
        out.emplace_back(key, StringValue(settings, key.c_str()));
    return out;
}

// The type of the value already stored under a key decides how the returned text is read. Keys
// absent from given keep their values, and a key that is new here is stored as a string.
void TakeSettings(const DisplayPrintSettings& given, PrintSettingsRec* into)
{
    for (const auto& [key, text] : given) {
        auto at = into->values.find(key);
        CFTypeRef value = nullptr;
        if (at != into->values.end() && CFGetTypeID(at->second) == CFBooleanGetTypeID()) {
            // A boolean stays a boolean: only the dialog's word for it comes back.
            value = CFRetain(text == "true" ? kCFBooleanTrue : kCFBooleanFalse);
        } else if (at != into->values.end() && CFGetTypeID(at->second) == CFNumberGetTypeID()) {
            // The whole text must parse for the value to stay a number: "2" gives 2.0, while "2x"
            // stops at the x and is stored as a string. Empty text needs its own test, since
            // strtod then leaves end on the terminating zero as if all had been read.
            char* end = nullptr;
            const double n = std::strtod(text.c_str(), &end);
            value = !text.empty() && *end == '\0' ? CFTypeRef(CFNumberCreate(nullptr, kCFNumberDoubleType, &n))
                                                 : CFTypeRef(CFStringCreateWithUTF8(text));
        } else {
            value = CFStringCreateWithUTF8(text);
        }
        // Each branch above yields a reference owned here, the retained boolean constant included,
        // so one release serves them all.
        if (value) {
            SetValue(into, key.c_str(), value);
            CFRelease(value);
        }
    }
}

}   // namespace toolbox_printing

using namespace toolbox_printing;

namespace {

// In bytes, and inclusive: 65536 bytes are still parsed, 65537 are not.
constexpr CFIndex kLargestData = 64 * 1024;
constexpr CFIndex kMostKeys = 256;

// All numbers are stored as doubles, the orientation too, which is why reading has to check that
// it is whole. The dictionary's callbacks retain key and value, so both are released here.
void PutNumber(CFMutableDictionaryRef dict, const char* key, double n)
{
    CFStringRef k = CFStringCreateWithUTF8(key);
    CFNumberRef v = CFNumberCreate(nullptr, kCFNumberDoubleType, &n);
    CFDictionarySetValue(dict, k, v);
    CFRelease(v);
    CFRelease(k);
}

// Text that yields no CFString is left out rather than stored as null. A page format stored
// without one of its names is refused when read back, as both are required.
void PutString(CFMutableDictionaryRef dict, const char* key, const std::string& s)
{
    CFStringRef k = CFStringCreateWithUTF8(key);
    CFStringRef v = CFStringCreateWithUTF8(s);
    if (k && v)
        CFDictionarySetValue(dict, k, v);
    if (v)
        CFRelease(v);
    if (k)
        CFRelease(k);
}

// The caller owns the data; null means it could not be serialised, which callers report as
// memFullErr.
CFDataRef XML(CFDictionaryRef dict)
{
    return CFPropertyListCreateData(nullptr, dict, kCFPropertyListXMLFormat_v1_0, 0, nullptr);
}

// The dictionary the data holds, the caller's; null for anything else or data past the limits.
CFDictionaryRef ReadDictionary(CFDataRef data)
{
    // The size is tested before parsing, so oversized data costs no parsing work.
    if (!data || CFDataGetLength(data) > kLargestData)
        return nullptr;
    CFPropertyListRef list = CFPropertyListCreateWithData(nullptr, data, 0, nullptr, nullptr);
    if (!list)
        return nullptr;
    if (CFGetTypeID(list) != CFDictionaryGetTypeID() || CFDictionaryGetCount(static_cast<CFDictionaryRef>(list)) > kMostKeys) {
        CFRelease(list);
        return nullptr;
    }
    return static_cast<CFDictionaryRef>(list);
}

// False for a missing key, a value of another type (a boolean is not a number here) or one that is
// not finite. The value found is borrowed from dict and must not be released. out may have been
// written even when the result is false.
bool Number(CFDictionaryRef dict, const char* key, double* out)
{
    CFStringRef k = CFStringCreateWithUTF8(key);
    CFTypeRef v = CFDictionaryGetValue(dict, k);
    CFRelease(k);
    if (!v || CFGetTypeID(v) != CFNumberGetTypeID())
        return false;
    CFNumberGetValue(static_cast<CFNumberRef>(v), kCFNumberDoubleType, out);
    return std::isfinite(*out);
}

bool Text(CFDictionaryRef dict, const char* key, std::string* out)
{
    CFStringRef k = CFStringCreateWithUTF8(key);
    CFTypeRef v = CFDictionaryGetValue(dict, k);
    CFRelease(k);
    if (!v || CFGetTypeID(v) != CFStringGetTypeID())
        return false;
    *out = CFStringToUTF8(static_cast<CFStringRef>(v));
    // The limit counts UTF-8 bytes, not characters; an empty string passes.
    return out->size() <= 255;
}

}   // namespace

OSStatus PMPageFormatCreateDataRepresentation(PMPageFormat format, CFDataRef* data)
{
    const PageFormatRec* f = Get(format);
    if (!f || !data)
        return kPMInvalidParameter;
    CFMutableDictionaryRef dict =
        CFDictionaryCreateMutable(nullptr, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
    PutString(dict, "paper-name", f->paper.id);
    PutString(dict, "paper-display-name", f->paper.name);
    PutNumber(dict, "paper-width", f->paper.width);
    PutNumber(dict, "paper-height", f->paper.height);
    PutNumber(dict, "margin-top", f->paper.margins.top);
    PutNumber(dict, "margin-left", f->paper.margins.left);
    PutNumber(dict, "margin-bottom", f->paper.margins.bottom);
    PutNumber(dict, "margin-right", f->paper.margins.right);
    PutNumber(dict, "orientation", f->orientation);
    PutNumber(dict, "scale", f->scale);
    PutNumber(dict, "resolution-h", f->resolution.hRes);
    PutNumber(dict, "resolution-v", f->resolution.vRes);
    *data = XML(dict);
    CFRelease(dict);
    return *data ? OSStatus(noErr) : OSStatus(memFullErr);
}

// Succeeds only when all twelve entries are present and in range; there are no defaults for
// missing ones. After a refusal *format is null, and the half-filled record goes with its
// unique_ptr.
OSStatus PMPageFormatCreateWithDataRepresentation(CFDataRef data, PMPageFormat* format)
{
    if (!format)
        return kPMInvalidParameter;
    *format = nullptr;
    CFDictionaryRef dict = ReadDictionary(data);
    if (!dict)
        return kPMInvalidPageFormat;
    auto made = std::make_unique<PageFormatRec>();
    PaperRec& p = made->paper;
    double orientation = 0;
    const bool complete = Text(dict, "paper-name", &p.id) && Text(dict, "paper-display-name", &p.name) &&
                          Number(dict, "paper-width", &p.width) && Number(dict, "paper-height", &p.height) &&
                          Number(dict, "margin-top", &p.margins.top) && Number(dict, "margin-left", &p.margins.left) &&
                          Number(dict, "margin-bottom", &p.margins.bottom) &&
                          Number(dict, "margin-right", &p.margins.right) && Number(dict, "orientation", &orientation) &&
                          Number(dict, "scale", &made->scale) && Number(dict, "resolution-h", &made->resolution.hRes) &&
                          Number(dict, "resolution-v", &made->resolution.vRes);
    CFRelease(dict);
    auto dpi = [](double v) { return v >= 36 && v <= 2400; };
    // An orientation of 2.5 lies within 1 to 4 but differs from its floor, 2, so it is refused
    // before the cast below could cut it to 2.
    if (!complete || !UsablePaper(p) || !(orientation >= 1 && orientation <= 4) || orientation != std::floor(orientation) ||
        !(made->scale >= 1 && made->scale <= 1000) || !dpi(made->resolution.hRes) || !dpi(made->resolution.vRes))
        return kPMInvalidPageFormat;
    made->orientation = PMOrientation(orientation);
    *format = Make<PMKind::PageFormat>(std::move(made));
    return noErr;
}

// Values go in with the types they have, so numbers and booleans survive storage. Settings without
// values give an empty dictionary, which reads back as empty settings.
OSStatus PMPrintSettingsCreateDataRepresentation(PMPrintSettings settings, CFDataRef* data)
{
    const PrintSettingsRec* s = Get(settings);
    if (!s || !data)
        return kPMInvalidParameter;
    CFMutableDictionaryRef dict =
        CFDictionaryCreateMutable(nullptr, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
    for (const auto& [key, value] : s->values) {
        CFStringRef k = CFStringCreateWithUTF8(key);
        if (k) {
            CFDictionarySetValue(dict, k, value);
            CFRelease(k);
        }
    }
    *data = XML(dict);
    CFRelease(dict);
    return *data ? OSStatus(noErr) : OSStatus(memFullErr);
}

OSStatus PMPrintSettingsCreateWithDataRepresentation(CFDataRef data, PMPrintSettings* settings)
{
    if (!settings)
        return kPMInvalidParameter;
    *settings = nullptr;
    CFDictionaryRef dict = ReadDictionary(data);
    if (!dict)
        return kPMInvalidPrintSettings;
    const CFIndex count = CFDictionaryGetCount(dict);
    std::vector<const void*> keys(static_cast<size_t>(count)), values(static_cast<size_t>(count));
    // The keys and values are borrowed from dict, so it may be released only after the loop below.
    CFDictionaryGetKeysAndValues(dict, keys.data(), values.data());
    auto made = std::make_unique<PrintSettingsRec>();
    bool usable = true;
    for (CFIndex i = 0; i < count && usable; ++i) {
        const CFTypeID type = CFGetTypeID(values[size_t(i)]);
        // One entry of another type, such as a nested array, refuses the whole data; the settings
        // gathered so far are discarded.
        usable = CFGetTypeID(keys[size_t(i)]) == CFStringGetTypeID() &&
                 (type == CFStringGetTypeID() || type == CFBooleanGetTypeID() || type == CFNumberGetTypeID());
        if (usable)
            SetValue(made.get(), CFStringToUTF8(static_cast<CFStringRef>(keys[size_t(i)])).c_str(), values[size_t(i)]);
    }
    CFRelease(dict);
    if (!usable)
        return kPMInvalidPrintSettings;
    *settings = Make<PMKind::PrintSettings>(std::move(made));
    return noErr;
}

// Builds new settings and a new page format from fixed offsets in the record, whose words are read
// in the machine's own byte order. The record's resolution serves only to turn its units into
// points; the new format's own resolution and scale keep their defaults.
OSStatus PMSessionConvertOldPrintRecord(PMPrintSession session, Handle printRecord, PMPrintSettings* settings,
                                        PMPageFormat* format)
{
    // The exact size also keeps the reads in bounds: the furthest word starts at offset 66.
    if (!Get(session) || !settings || !format || !IsValidHandleId(printRecord) || GetHandleSize(printRecord) != 120)
        return kPMInvalidParameter;
    *settings = nullptr;
    *format = nullptr;
    const char* p = *printRecord;
    auto word = [p](int offset) {
        int16_t v;
        std::memcpy(&v, p + offset, 2);
        return v;
    };
    // A resolution outside 36 to 2400 counts as 72, which makes a unit one point and avoids
    // dividing by zero. At 300 dpi, a width of 2550 units becomes 2550 * 72 / 300 = 612 points.
    auto dpi = [](int16_t v) { return v >= 36 && v <= 2400 ? double(v) : 72.0; };
    const double v = 72 / dpi(word(4)), h = 72 / dpi(word(6));
    const int16_t pageBottom = word(12), pageRight = word(14);
    const int16_t paperTop = word(16), paperLeft = word(18), paperBottom = word(20), paperRight = word(22);
    // As the paper lies.
    const double width = (paperRight - paperLeft) * h, height = (paperBottom - paperTop) * v;
    // The page's top left corner is taken as 0,0, so the paper's top and left are normally
    // negative: a paperTop of -18 at 72 dpi is a top margin of 18 points.
    const double top = -paperTop * v, left = -paperLeft * h, bottom = (paperBottom - pageBottom) * v,
                 right = (paperRight - pageRight) * h;
    auto made = std::make_unique<PageFormatRec>();
    PaperRec& paper = made->paper;
    // Paper is kept upright, with the turn held in the orientation. A sheet lying 792 by 612
    // becomes 612 by 792 landscape, and its margins move round with it: the lying left becomes the
    // top, the bottom the left, the right the bottom and the top the right.
    if (width > height) {
        made->orientation = kPMLandscape;
        paper.width = height;
        paper.height = width;
        paper.margins = {left, bottom, right, top};
    } else {
        paper.width = width;
        paper.height = height;
        paper.margins = {top, left, bottom, right};
    }
    paper.id = "custom";
    paper.name = "Custom";
    // Less than a point of difference on both sides counts as a match, which absorbs rounding:
    // 611.5 matches 612. Only the id and name are borrowed; the measured size and margins stay.
    for (const PaperRec& standard : StandardPapers())
        if (std::fabs(standard.width - paper.width) < 1 && std::fabs(standard.height - paper.height) < 1) {
            paper.id = standard.id;
            paper.name = standard.name;
        }
    // Tested before the settings are created, so this return leaves no settings object to release.
    if (!UsablePaper(paper))
        return kPMInvalidParameter;
    PMPrintSettings made2;
    PMCreatePrintSettings(&made2);
    // The first page is at least 1. A negative last page means all pages, and otherwise it is
    // raised to the first: 5 to 3 becomes 5 to 5.
    const int16_t first = std::max<int16_t>(1, word(62)), last = word(64), copies = word(66);
    PMSetFirstPage(made2, uint32_t(first), false);
    PMSetLastPage(made2, last < 0 ? kPMPrintAllPages : uint32_t(std::max(last, first)), false);
    PMSetCopies(made2, uint32_t(std::max<int16_t>(1, copies)), false);
    *settings = made2;
    *format = Make<PMKind::PageFormat>(std::move(made));
    return noErr;
}
