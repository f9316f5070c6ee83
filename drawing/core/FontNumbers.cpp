// FontNumbers.cpp - family numbers, PostScript names, special-case fonts and the font scan.
#include "drawing/core/FontNumbers.h"

#include "core/MemReserve.h"
#include "core/ResourceStrings.h"
#include "toolbox/intl/ScriptManager.h"

#include <cstring>

// Looks up font families and faces through the Font Manager and ATS, and keeps two pieces of
// shared state: a cached list of installed faces and one running font scan. GetAllPSNames walks
// the families and their instances, hands each named face to AppendPSFontEntry and caches the
// finished handle, which MatchPSFont can then search. The scan must run in order: StartFontScan,
// then AddFontStyle for each use, then EndFontScan, which empties the shared record again.
int16_t SavedFontClass = 0;

namespace {

constexpr int32_t kPSListBlocking = 512;
constexpr int32_t kFontScanBlocking = 400;
constexpr int32_t kMaxFaces = 32767;   // the list's count is 16-bit

Handle gPSFontData = nullptr;   // the installed-face list, once built
FillHandleRec gFontScan{};      // the font scan in progress

// A UTF-8 length-prefixed string as Mac Roman; false when it has no Mac Roman form.
bool Utf8ToMacRoman(const unsigned char* utf8, Str255 out)
{
    CFStringRef s = CFStringCreateWithBytes(nullptr, utf8 + 1, utf8[0], kCFStringEncodingUTF8, false);
    if (!s)
        return false;
    // The 256 counts the length byte, so a name of more than 255 Mac Roman characters fails here,
    // as does one with a character outside that set.
    bool ok = CFStringGetPascalString(s, out, 256, kCFStringEncodingMacRoman);
    CFRelease(s);
    return ok;
}

// The PostScript name of a font as a Mac Roman length-prefixed string; false when it has none.
bool PostScriptNameOf(FMFont font, Str255 out)
{
    out[0] = 0;
    ATSFontRef ref = FMGetATSFontRefFromFont(font);
    if (ref == 0)
        return false;
    CFStringRef name = nullptr;
    if (ATSFontGetPostScriptName(ref, kATSOptionFlagsDefault, &name) != noErr || !name)
        return false;
    bool ok = CFStringGetPascalString(name, out, 256, kCFStringEncodingMacRoman);
    // ATSFontGetPostScriptName hands over a reference the caller owns, so it is released whether
    // or not the conversion worked.
    CFRelease(name);
    if (!ok)
        out[0] = 0;
    return ok;
}

// The entries of a built list.
PSFontEntryRec* Entries(Handle list) { return reinterpret_cast<PSFontEntryRec*>(*list + 2); }

}   // namespace

void CheckForSpecialCaseFonts(ConstStr255Param name, TextEncoding* encoding)
{
    // The first empty string ends the walk, so names placed after an empty entry are not reached.
    // The bound keeps the 16-bit index from overflowing.
    for (int16_t index = 1; index < kMaxFaces; ++index) {
        unsigned char text[256];
        QVGetIndString(text, kSpecialCaseFontsID, index);
        if (text[0] == 0)
            return;
        Str255 roman;
        // An entry without a Mac Roman form is passed over and the walk goes on. The lengths are
        // compared first, so memcmp runs only over equally long names.
        if (Utf8ToMacRoman(text, roman) && roman[0] == name[0] && std::memcmp(roman + 1, name + 1, name[0]) == 0) {
            *encoding = kTextEncodingUS_ASCII;
            return;
        }
    }
}

Boolean GetFontNumber(ConstStr255Param name, int16_t* family)
{
    Str255 cut;
    std::memcpy(cut, name, name[0] + 1);
    // The pointer difference is the number of characters before the NUL: in a 10-character name
    // whose fifth character is NUL, it is 4, and the length becomes 4.
    if (const void* nul = std::memchr(cut + 1, 0, cut[0]))
        cut[0] = static_cast<unsigned char>(static_cast<const unsigned char*>(nul) - (cut + 1));
    FMFontFamily f = FMGetFontFamilyFromATSFontFamilyRef(ATSFontFamilyFindFromQuickDrawName(cut));
    FMFont font = kInvalidFont;
    FMFontStyle intrinsic = 0;
    // A family that cannot supply a face for style 0 counts as not found, even though its name was
    // known.
    if (f != kInvalidFontFamily && f != 0
        && (FMGetFontFromFontFamilyInstance(f, 0, &font, &intrinsic) != noErr || font == kInvalidFont))
        f = 0;
    if (f == kInvalidFontFamily)
        f = 0;
    *family = f;
    if (f != 0)
        return true;
    // Family 0 is both the "not found" answer and the system font's number, so only the name can
    // tell them apart. This comparison ignores case and diacritics.
    Str255 systemName;
    GetFontName(kFontFamilySystem, systemName);
    return systemName[0] != 0 && EqualString(cut, systemName, false, false);
}

Boolean GetPSFntName(int16_t family, int16_t style, StringPtr name)
{
    // Cleared before the first early return, so a caller that ignores the result still reads an
    // empty name.
    name[0] = 0;
    SavedFontClass = 0;
    Str255 familyName;
    if (FMGetFontFamilyName(family, familyName) != noErr)
        return false;
    ATSFontFamilyRef ref = ATSFontFamilyFindFromQuickDrawName(familyName);
    FMFontFamily found = family == kFontFamilySystem ? FMFontFamily(kFontFamilySystem)
                                                      : FMGetFontFamilyFromATSFontFamilyRef(ref);
    FMFont font = kInvalidFont;
    FMFontStyle intrinsic = 0;
    if (found == kInvalidFontFamily || FMGetFontFromFontFamilyInstance(found, style, &font, &intrinsic) != noErr)
        return false;
    return PostScriptNameOf(font, name);
}

uint8_t MyBitsToTheirBits(uint8_t style)
{
    uint8_t bits = style & 0x03;          // bold and italic keep their bits
    // Bold plus shadow, 0x11, gives 0x01 from the line above and 0x08 here, together 0x09.
    // Underline 0x04 shifts to 0x02, which the mask removes so that it cannot pass for italic.
    bits |= (style >> 1) & 0x3C;          // outline, shadow, condense, extend move down one; underline drops
    return bits;
}

const unsigned char* NthStyleName(int16_t n, const unsigned char* list)
{
    // Each step skips a length byte and its characters. Nothing marks the end of the run, so it
    // must hold more than n strings; n of 0 or less gives the first.
    while (n-- > 0)
        list += list[0] + 1;
    return list;
}

OSErr AppendPSFontEntry(FillHandleRec* list, int16_t family, uint8_t style, ConstStr255Param name)
{
    PSFontEntryRec entry{};
    entry.family = family;
    entry.style = style;
    // The name is cut before the search below, so the comparison is between names as they are
    // stored.
    entry.name[0] = static_cast<unsigned char>(name[0] > kMaxPSNameLength ? kMaxPSNameLength : name[0]);
    std::memcpy(entry.name + 1, name + 1, entry.name[0]);
    // A face is left out only when exactly its name is listed already (several instances of a family
    // can share one face), never because its name is part of a longer one.
    int32_t count = (list->used - 2) / static_cast<int32_t>(sizeof(PSFontEntryRec));
    for (int32_t i = 0; i < count; ++i) {
        const PSFontEntryRec& e = Entries(list->handle)[i];
        if (e.name[0] == entry.name[0] && std::memcmp(e.name + 1, entry.name + 1, e.name[0]) == 0)
            return noErr;
    }
    // The count is later stored in 16 bits. Refusing here with an error also makes GetAllPSNames
    // stop walking.
    if (count >= kMaxFaces)
        return kFillNoMemory;
    return FillHandle(list, &entry, sizeof entry);
}

Handle GetAllPSNames()
{
    if (gPSFontData)
        return gPSFontData;
    // Nothing is cached on this path or the other null returns, so a later call tries again.
    if (MemOK() > 0)
        return nullptr;
    FillHandleRec list{};
    int16_t zero = 0;
    // The zero holds the place of the count, which is written once the number of faces is known.
    if (!InitFillHandle(&list, kPSListBlocking) || FillHandle(&list, &zero, sizeof zero) != noErr) {
        DestroyFillHandle(&list);
        return nullptr;
    }
    FMFontFamilyIterator families{};
    FMCreateFontFamilyIterator(nullptr, nullptr, kFMDefaultOptions, &families);
    FMFontFamily family;
    bool full = false;
    while (!full && FMGetNextFontFamily(&families, &family) == noErr) {
        FMFontFamilyInstanceIterator instances{};
        FMCreateFontFamilyInstanceIterator(family, &instances);
        FMFont font;
        FMFontStyle style;
        FMFontSize size;
        while (!full && FMGetNextFontFamilyInstance(&instances, &font, &style, &size) == noErr) {
            Str255 name;
            // A failed append ends both loops, yet the iterators are still disposed of and the
            // faces gathered so far still form the list.
            if (PostScriptNameOf(font, name) && name[0] != 0)
                full = AppendPSFontEntry(&list, family, static_cast<uint8_t>(style), name) != noErr;
        }
        FMDisposeFontFamilyInstanceIterator(&instances);
    }
    FMDisposeFontFamilyIterator(&families);
    int16_t count = static_cast<int16_t>((list.used - 2) / static_cast<int32_t>(sizeof(PSFontEntryRec)));
    Handle result = EndFillHandle(&list);
    if (!result) {
        DestroyFillHandle(&list);
        return nullptr;
    }
    std::memcpy(*result, &count, sizeof count);
    gPSFontData = result;
    return result;
}

Boolean MatchPSFont(ConstStr255Param name, Handle list, int16_t* family, int16_t* style)
{
    if (!list || GetHandleSize(list) < 2)
        return false;
    int16_t count;
    std::memcpy(&count, *list, sizeof count);
    // The stored count is not relied on alone: a 130-byte handle has room for (130 - 2) / 64 = 2
    // entries, so a count of 5 would still read only two.
    int32_t room = (GetHandleSize(list) - 2) / static_cast<int32_t>(sizeof(PSFontEntryRec));
    for (int32_t i = 0; i < count && i < room; ++i) {
        const PSFontEntryRec& e = Entries(list)[i];
        if (e.name[0] == name[0] && EqualString(e.name, name, true, false)) {
            *family = e.family;
            *style = e.style;
            return true;
        }
    }
    return false;
}

Handle StartFontScan() { return InitFillHandle(&gFontScan, kFontScanBlocking); }

int16_t AddFontStyle(int16_t family, int16_t style, int16_t size)
{
    if (gFontScan.handle) {
        // This pointer goes straight into the handle's block, so it is used only before FillHandle
        // is called below.
        auto* items = reinterpret_cast<FontScanItemRec*>(*gFontScan.handle + gFontScan.head);
        int32_t count = (gFontScan.used - gFontScan.head) / static_cast<int32_t>(sizeof(FontScanItemRec));
        for (int32_t i = 0; i < count; ++i) {
            if (items[i].family == family && items[i].style == style) {
                // Sizes 12, 9 and 18 for the same pair leave one item with size 18.
                if (size > items[i].size)
                    items[i].size = size;
                return 1;
            }
        }
    }
    FontScanItemRec item{family, style, size, -1};
    return FillHandle(&gFontScan, &item, sizeof item);
}

Handle EndFontScan()
{
    if (!gFontScan.handle)
        return nullptr;
    Handle result = EndFillHandle(&gFontScan);
    if (!result)
        DestroyFillHandle(&gFontScan);
    gFontScan = FillHandleRec{};   // the caller owns the handle: later additions must not reach it
    return result;
}
