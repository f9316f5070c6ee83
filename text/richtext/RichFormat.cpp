// RichFormat.cpp - the attributes of rich text read and changed in the terms of a TextElement record and an
// attribute change mask, and colours matched to document colour indexes.
#include "text/richtext/RichText.h"
#include "text/richtext/TextViewController.h"

#include "drawing/core/color/CMYKMode.h"
#include "drawing/core/color/ColorEntries.h"
#include "toolbox/cf/CFBase.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/memory/Handles.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>

namespace {

// The bits of TextElement's style byte, with the values of the QuickDraw styles. Outline (0x08)
// and shadow (0x10) have no counterpart here and are ignored.
constexpr uint8_t kStyleBold = 0x01, kStyleItalic = 0x02, kStyleUnderline = 0x04, kStyleCondense = 0x20,
                  kStyleExtend = 0x40;
// Underline is not among the traits: it is a field of its own in RichAttributes and is handled
// separately throughout.
constexpr uint8_t kAllTraits = kRichBold | kRichItalic | kRichCondensed | kRichExpanded;
// The slant stored in a run's obliqueness when its family has no italic face.
constexpr double kSyntheticObliqueness = 0.5;

// A UTF-8 name as a QuickDraw name (Mac Roman); false when it does not convert or is too long.
bool ToQuickDrawName(const std::string& utf8, Str255 name)
{
    // Made an empty Pascal string first, so that name can be read even when the conversion fails.
    name[0] = 0;
    if (utf8.empty())
        return false;
    CFStringRef s = CFStringCreateWithCString(nullptr, utf8.c_str(), kCFStringEncodingUTF8);
    if (!s)
        return false;
    // Room for 255 bytes and the terminating zero, the most a Str255 can hold. A longer name makes
    // CFStringGetCString fail.
    char buffer[256];
    bool ok = CFStringGetCString(s, buffer, sizeof buffer, kCFStringEncodingMacRoman);
    CFRelease(s);
    if (!ok)
        return false;
    size_t length = std::strlen(buffer);
    if (length > 255)
        return false;
    name[0] = static_cast<unsigned char>(length);
    std::memcpy(name + 1, buffer, length);
    return true;
}

RichFace LookUpFace(const std::string& name)
{
    // Tries the name as a family first, then as the PostScript name of a single face. If neither
    // is found the default RichFace goes back.
    RichFace face;
    Str255 qd;
    if (ToQuickDrawName(name, qd)) {
        int16_t family = 0;
        GetFNum(qd, &family);
        Str255 back;
        GetFontName(family, back);
        // GetFNum answers 0 (the system font) for an unknown name as well: only a name that is the system
        // font's own counts as it.
        if (family != 0 || back[0] != 0) {
            // For family 0 the name that comes back must equal the one asked for in length and in
            // each byte; otherwise the search goes on with PostScript names. A family found here
            // leaves face.named alone, since a family name implies no traits.
            if (family != 0 || (back[0] == qd[0] && std::memcmp(back + 1, qd + 1, qd[0]) == 0)) {
                face.family = family;
                return face;
            }
        }
    }
    // A PostScript name of one face.
    CFStringRef s = CFStringCreateWithCString(nullptr, name.c_str(), kCFStringEncodingUTF8);
    if (!s)
        return face;
    // Size 0 will do, because just the family and style of the descriptor are used.
    CTFontDescriptorRef d = CTFontDescriptorCreateWithNameAndSize(s, 0);
    CFRelease(s);
    if (!d)
        return face;
    FMFontFamily family = kInvalidFontFamily;
    FMFontStyle style = 0;
    double size = 0;
    if (FontDescriptorFamilyInstance(d, &family, &style, &size)) {
        face.family = family;
        // The traits that the name itself carries: the PostScript name of a bold face gives
        // kRichBold. RichRunTraits adds them to the run's own.
        face.named = uint8_t(style) & kAllTraits;
    }
    CFRelease(d);
    return face;
}

// The traits of a QuickDraw style's bits (bold, italic, condense, extend keep their bit values).
uint8_t TraitsOfStyle(uint8_t style) { return style & kAllTraits; }

// The font a change takes from the element: a family and the traits of its face, at the element's size.
struct ElementFont {
    std::string family;
    FMFontFamily number = kInvalidFontFamily;
    uint8_t traits = 0;
    double size = 12;
};

// The descriptor, when there is one, decides the family and traits in place of element.font. The
// size comes from the element in both cases, with 12 standing in for zero or less. False means
// that no family name was found; font may be partly filled by then.
bool FontForElement(const TextElement& element, CTFontDescriptorRef descriptor, ElementFont* font)
{
    font->size = element.size > 0 ? element.size : 12;
    if (descriptor) {
        FMFontFamily family = kInvalidFontFamily;
        FMFontStyle style = 0;
        double size = 0;
        // The descriptor's own size is read into a local and dropped.
        if (!FontDescriptorFamilyInstance(descriptor, &family, &style, &size))
            return false;
        font->number = family;
        font->family = RichFontFamilyName(family);
        font->traits = TraitsOfStyle(uint8_t(style));
        return !font->family.empty();
    }
    font->number = element.font;
    font->family = RichFontFamilyName(element.font);
    // A family number names no particular face; the caller adds bold, italic and the rest from the
    // element's style.
    font->traits = 0;
    return !font->family.empty();
}

// The run's font converted to have (or not have) a trait. Italic that the family has no face for is the
// run's obliqueness instead; every other trait is kept as asked (bold without a bold face is drawn heavier).
void ConvertTrait(RichAttributes* a, FMFontFamily family, uint8_t trait, bool on, bool* syntheticItalic)
{
    // Turning a trait off leaves obliqueness alone, so callers that remove italic must reset it
    // themselves.
    if (!on) {
        a->traits &= uint8_t(~trait);
        return;
    }
    // An unknown family cannot be asked for its faces, so there the italic trait is set as asked.
    // The flag is raised here but not lowered, so callers must start it at false.
    if (trait == kRichItalic && family != kInvalidFontFamily && !(FamilyFaceTraits(family, kRichItalic) & kRichItalic)) {
        *syntheticItalic = true;
        return;
    }
    a->traits |= trait;
    // Condensed and expanded exclude each other and the later request wins. With style 0x60 the
    // callers' loops set condensed first, and expanded then clears it.
    if (trait == kRichCondensed)
        a->traits &= uint8_t(~kRichExpanded);
    if (trait == kRichExpanded)
        a->traits &= uint8_t(~kRichCondensed);
}

// The run names its family, so that its traits choose its face (a face's PostScript name would keep the
// traits of that face).
void SetFamilyOf(RichAttributes* a)
{
    RichFace face = RichFaceOf(a->family);
    // When a->family is really the name of one face, its traits move into a->traits and the
    // family's own name replaces it. Left as it was, the name would still add bold in
    // RichRunTraits after the bold bit had been cleared.
    if (face.named && face.family != kInvalidFontFamily) {
        std::string name = RichFontFamilyName(face.family);
        if (!name.empty()) {
            a->traits |= face.named;
            a->family = name;
        }
    }
    // Cleared even when the family was left as it was, because a face name takes precedence over
    // the family.
    a->face.clear();
}

// Code 0 and any unlisted code mean natural alignment. CodeOfAlignment is the inverse and must be
// changed together with this.
uint8_t AlignmentOfCode(uint8_t code)
{
    switch (code) {
    case 1: return kRichLeft;
    case 2: return kRichCenter;
    case 4: return kRichRight;
    case 128: return kRichJustified;
    default: return kRichNatural;
    }
}

uint8_t CodeOfAlignment(uint8_t alignment)
{
    switch (alignment) {
    case kRichLeft: return 1;
    case kRichCenter: return 2;
    case kRichRight: return 4;
    case kRichJustified: return 128;
    case kRichNatural: return 0;
    default: return 0;
    }
}

// Hands over the attributes alone, so the run boundaries stay. Neighbouring runs may become equal
// through the change, which is why the callers finish with MergeEqualRuns.
template <typename F>
void ForEachRun(AttributedText* text, F f)
{
    for (RichRun& r : text->runs)
        f(r.attributes);
}

void SetColor(AttributedText* text, int16_t index)
{
    RichColor c = DocumentRichColor(index);
    ForEachRun(text, [&](RichAttributes& a) {
        // The underline gets the same explicit colour, so an earlier underline colour of its own
        // does not survive.
        a.hasColor = a.hasUnderlineColor = true;
        a.color = a.underlineColor = c;
    });
}

// All runs get the same family, so the traits are worked out once and copied to each. With
// removeUnasked the style decides all four traits: a bold face with style 0 ends up plain. Without
// it the style can add traits but the face's own stay, so the same face remains bold.
void SetElementFont(AttributedText* text, const ElementFont& font, uint8_t style, bool removeUnasked)
{
    bool syntheticItalic = false;
    RichAttributes converted;
    converted.family = font.family;
    converted.traits = font.traits;
    const uint8_t order[4] = {kRichBold, kRichItalic, kRichCondensed, kRichExpanded};
    const uint8_t bits[4] = {kStyleBold, kStyleItalic, kStyleCondense, kStyleExtend};
    for (int i = 0; i < 4; i++) {
        bool on = style & bits[i];
        if (on || removeUnasked)
            ConvertTrait(&converted, font.number, order[i], on, &syntheticItalic);
    }
    ForEachRun(text, [&](RichAttributes& a) {
        a.family = font.family;
        a.face.clear();
        a.traits = converted.traits;
        a.size = font.size;
        // Underline is turned on here but not off; a caller that wants it gone clears it
        // beforehand.
        if (style & kStyleUnderline)
            a.underline = true;
        if (syntheticItalic)
            a.obliqueness = kSyntheticObliqueness;
        else if (removeUnasked)
            a.obliqueness = 0;
    });
}

// Replaces the handle's contents with the RTF and a terminating zero, which ReadRTFHandle takes
// off again. The block may move while it is resized, so *h is read after that.
bool WriteHandle(const AttributedText& text, Handle h)
{
    std::string rtf = WriteRTF(text);
    if (rtf.empty())
        return false;
    SetHandleSize(h, Size(rtf.size() + 1));
    // Both the error and the resulting size are checked before copying, so nothing is written past
    // the end of a block that could not grow.
    if (MemError() != noErr || GetHandleSize(h) != Size(rtf.size() + 1))
        return false;
    std::memcpy(*h, rtf.data(), rtf.size());
    (*h)[rtf.size()] = 0;
    return true;
}

}  // namespace

bool ReadRTFHandle(Handle h, AttributedText* text)
{
    // Null and empty handles are refused first, which also makes the look at the last byte below
    // valid.
    if (!h || GetHandleSize(h) <= 0)
        return false;
    size_t length = size_t(GetHandleSize(h));
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(*h);
    // Drops one terminating zero if there is one, so that the parser sees just the RTF. Handles
    // without it are accepted as well.
    if (bytes[length - 1] == 0)
        length--;
    std::string error;
    return ReadRTF(bytes, length, text, &error);
}

// ---- Faces ---------------------------------------------------------------------------------------------

RichFace RichFaceOf(const std::string& name)
{
    // Answers are kept for the life of the process, including those for names that were not found.
    // The lock is held during the lookup, so LookUpFace must not call back into RichFaceOf.
    static std::mutex lock;
    static std::map<std::string, RichFace> known;
    std::lock_guard<std::mutex> hold(lock);
    auto it = known.find(name);
    if (it != known.end())
        return it->second;
    RichFace face = LookUpFace(name);
    known.emplace(name, face);
    return face;
}

// Tells which of the wanted traits the family has a real face for. The Font Manager picks a face
// and reports the style that is built into it: ask for italic in a family with just a plain face
// and the result is 0. An unknown family or an error gives 0 too.
uint8_t FamilyFaceTraits(FMFontFamily family, uint8_t wanted)
{
    if (family == kInvalidFontFamily)
        return 0;
    FMFont font = kInvalidFont;
    FMFontStyle intrinsic = 0;
    if (FMGetFontFromFontFamilyInstance(family, FMFontStyle(wanted & kAllTraits), &font, &intrinsic) != noErr)
        return 0;
    return uint8_t(intrinsic) & wanted & kAllTraits;
}

std::string RichFontFamilyName(FMFontFamily family)
{
    Str255 name;
    // An empty name counts as a failure, so callers need to test just for an empty string.
    if (FMGetFontFamilyName(family, name) != noErr || name[0] == 0)
        return {};
    CFStringRef s = CFStringCreateWithBytes(nullptr, name + 1, name[0], kCFStringEncodingMacRoman, false);
    if (!s)
        return {};
    // Large enough for any Str255: 255 Mac Roman characters take at most three UTF-8 bytes each,
    // 765 in all.
    char buffer[1024];
    bool ok = CFStringGetCString(s, buffer, sizeof buffer, kCFStringEncodingUTF8);
    CFRelease(s);
    return ok ? std::string(buffer) : std::string();
}

// The run's own traits together with those its family name implies. A trait that comes from the
// name cannot be removed by clearing a->traits; SetFamilyOf has to run first.
uint8_t RichRunTraits(const RichAttributes& attributes)
{
    return uint8_t(attributes.traits | RichFaceOf(attributes.family).named);
}

// True when the run is bold but its family has no bold face, so the weight must be drawn. Unlike
// synthetic italic, which is stored as obliqueness, this is worked out on each call. For an
// unknown family the answer is false.
bool RichRunSyntheticBold(const RichAttributes& attributes)
{
    if (!(RichRunTraits(attributes) & kRichBold))
        return false;
    RichFace face = RichFaceOf(attributes.family);
    return face.family != kInvalidFontFamily && !(FamilyFaceTraits(face.family, kRichBold) & kRichBold);
}

// ---- Changes -------------------------------------------------------------------------------------------

void ChangeLotsOfFormatting(AttributedText* text, const TextElement& element, CTFontDescriptorRef descriptor)
{
    ForEachRun(text, [](RichAttributes& a) {
        // Must come before the traits are cleared: it can move bold or italic from the name into
        // a.traits, and the line below then removes them.
        SetFamilyOf(&a);
        a.underline = false;
        a.expansion = 0;
        a.traits &= uint8_t(~(kRichBold | kRichItalic));
        a.scriptLevel = 0;
        a.obliqueness = 0;
    });
    ElementFont font;
    // Here the style decides all the traits. If no font can be found, the runs keep their own
    // family and size and just the underline is taken from the style. Alignment and colour are set
    // in either case.
    if (FontForElement(element, descriptor, &font))
        SetElementFont(text, font, element.style, true);
    else if (element.style & kStyleUnderline)
        ForEachRun(text, [](RichAttributes& a) { a.underline = true; });
    uint8_t alignment = AlignmentOfCode(element.alignment);
    ForEachRun(text, [&](RichAttributes& a) { a.alignment = alignment; });
    SetColor(text, element.color);
    MergeEqualRuns(text);
}

void ChangeIndividualFormat(AttributedText* text, const TextElement& element, CTFontDescriptorRef descriptor,
                            AttribChangeMask mask)
{
    // One trait at most is taken from the mask, in the order bold, italic, condense, extend, and
    // it is turned on, not toggled. A mask with both bold and italic therefore sets bold.
    uint8_t trait = (mask & kAttrTextBold)       ? kRichBold
                    : (mask & kAttrTextItalic)   ? kRichItalic
                    : (mask & kAttrTextCondense) ? kRichCondensed
                    : (mask & kAttrTextExtend)   ? kRichExpanded
                                                 : 0;
    // Each run's face decides for itself whether its bold or italic must be synthesized.
    bool syntheticItalic = false;
    if (trait) {
        ForEachRun(text, [&](RichAttributes& a) {
            // Run by run, because each may have another family: the same request can give one run
            // an italic face and the next a slant.
            SetFamilyOf(&a);
            bool synthetic = false;
            ConvertTrait(&a, RichFaceOf(a.family).family, trait, true, &synthetic);
            if (synthetic) {
                a.obliqueness = kSyntheticObliqueness;
                syntheticItalic = true;
            }
        });
    }

    // At most one branch of this chain runs, the first that matches. A mask with both colour and
    // size, for example, changes just the colour.
    if (syntheticItalic) {
        // Set on the runs that have no italic face, above.
    } else if (mask & kAttrTextPlain) {
        // Plain takes away bold, italic, underline, spacing, slant and script level. Condensed and
        // expanded stay, as do font, size and colour.
        ForEachRun(text, [](RichAttributes& a) {
            SetFamilyOf(&a);
            a.underline = false;
            a.expansion = 0;
            a.traits &= uint8_t(~(kRichBold | kRichItalic));
            a.obliqueness = 0;
            a.scriptLevel = 0;
        });
    } else if ((mask & kAttrTextSuperscript) && (mask & kAttrTextSubscript)) {
        // Both bits together mean back to the baseline, so this pair has to be tested before
        // either bit alone.
        ForEachRun(text, [](RichAttributes& a) { a.scriptLevel = 0; });
    } else if (mask & kAttrTextSuperscript) {
        // Each call moves one level up, to 127 at most. A run at -1 goes to the baseline, not
        // straight to superscript; the subscript branch mirrors this down to -127.
        ForEachRun(text, [](RichAttributes& a) {
            if (a.scriptLevel < 127)
                a.scriptLevel++;
        });
    } else if (mask & kAttrTextSubscript) {
        ForEachRun(text, [](RichAttributes& a) {
            if (a.scriptLevel > -127)
                a.scriptLevel--;
        });
    } else if (mask & kAttrTextUnderline) {
        ForEachRun(text, [](RichAttributes& a) { a.underline = true; });
    } else if (mask & kAttrTextAlign) {
        uint8_t alignment = AlignmentOfCode(element.alignment);
        ForEachRun(text, [&](RichAttributes& a) { a.alignment = alignment; });
    } else if (mask & kAttrTextColor) {
        SetColor(text, element.color);
    } else if ((mask & kAttrTextStyle) && (mask & kAttrTextFont)) {
        // A font chosen with its face (the font panel): that font, face and size on every run.
        ElementFont font;
        // Passing false keeps the traits of the chosen face even where the element's style lacks
        // their bits.
        if (FontForElement(element, descriptor, &font))
            SetElementFont(text, font, element.style, false);
        else if (element.style & kStyleUnderline)
            ForEachRun(text, [](RichAttributes& a) { a.underline = true; });
    } else if (mask & kAttrTextStyle) {
        // The style alone: every run takes each style bit on or off as the style has it, in its own font and
        // size.
        constexpr struct {
            uint8_t bit, trait;
        } kTraits[] = {{kStyleBold, kRichBold}, {kStyleItalic, kRichItalic}, {kStyleCondense, kRichCondensed},
                       {kStyleExtend, kRichExpanded}};
        ForEachRun(text, [&](RichAttributes& a) {
            SetFamilyOf(&a);
            // Looked up after SetFamilyOf, which may have replaced the family name.
            const FMFontFamily family = RichFaceOf(a.family).family;
            bool synthetic = false;
            for (const auto& t : kTraits)
                ConvertTrait(&a, family, t.trait, (element.style & t.bit) != 0, &synthetic);
            // Written either way, so that a slant from an earlier italic goes when the style has
            // no italic or the family has a real italic face.
            a.obliqueness = synthetic ? kSyntheticObliqueness : 0;
            a.underline = (element.style & kStyleUnderline) != 0;
        });
    } else if (mask & kAttrTextFont) {
        // The family alone: every run keeps its own face's traits and its size.
        ElementFont font;
        if (FontForElement(element, descriptor, &font)) {
            ForEachRun(text, [&](RichAttributes& a) {
                a.family = font.family;
                a.face.clear();
            });
        }
    } else if (mask & kAttrTextSize) {
        // The size alone: every run at it, in its own font and face.
        const double size = std::clamp<double>(element.size, 1, 127);
        // The size is held to 1..127, so an element size of 0 gives 1 here, unlike FontForElement,
        // which turns it into 12.
        ForEachRun(text, [&](RichAttributes& a) { a.size = size; });
    }
    MergeEqualRuns(text);
}

void GetTextFormat(const AttributedText& text, TextElement* element, CTFontDescriptorRef* descriptor)
{
    *element = TextElement{};
    // The attributes at the first character stand for the whole text; later runs are not looked
    // at.
    const RichAttributes& a = text.AttributesAt(0);
    RichFace face = RichFaceOf(a.family);
    uint8_t traits = RichRunTraits(a);
    element->style = traits & kAllTraits;
    // A descriptor is handed out just for a family that was found. Otherwise *descriptor keeps its
    // value and the element gets Helvetica's number, or the constant if GetFNum answers 0.
    if (face.family != kInvalidFontFamily) {
        element->font = face.family;
        if (descriptor)
            *descriptor = FontDescriptorForFamilyInstance(face.family, FMFontStyle(traits), std::trunc(a.size));
    } else {
        Str255 helvetica;
        ToQuickDrawName("Helvetica", helvetica);
        int16_t number = 0;
        GetFNum(helvetica, &number);
        element->font = number ? number : int16_t(kFontFamilyHelvetica);
    }
    double size = std::trunc(a.size);
    // The fraction is dropped and the result held to what an int8_t can carry: 12.7 reads as 12,
    // 0.4 as 1 and 200 as 127.
    element->size = int8_t(size < 1 ? 1 : size > 127 ? 127 : size);
    if (a.underline)
        element->style |= kStyleUnderline;
    // The other half of synthetic italic: a slanted run reports italic although its traits lack
    // the bit.
    if (!(element->style & kStyleItalic) && a.obliqueness != 0)
        element->style |= kStyleItalic;
    // A run without a colour of its own reports index 1, which is also what ColorToIndex gives
    // when nothing matches.
    element->color = a.hasColor ? uint8_t(ColorToIndex(a.color)) : 1;
    element->alignment = CodeOfAlignment(a.alignment);
}

Boolean ChangeOverallFormat(Handle* rtf, const TextElement& element, CTFontDescriptorRef descriptor,
                            AttribChangeMask mask)
{
    // All paths return 1, so the result does not tell whether anything changed. RTF that cannot be
    // read leaves the handle as it was.
    if (!rtf)
        return 1;
    AttributedText text;
    if (!ReadRTFHandle(*rtf, &text))
        return 1;
    // The basic bit takes precedence: with it set, the whole format comes from the element and the
    // other bits are not looked at.
    if (mask & kAttrTextBasic)
        ChangeLotsOfFormatting(&text, element, descriptor);
    else
        ChangeIndividualFormat(&text, element, descriptor, mask);
    // Writes into the same handle, resized, so the caller's Handle value does not change.
    WriteHandle(text, *rtf);
    return 1;
}

void GetTextFormat(TextElement* element, CTFontDescriptorRef* descriptor, Handle rtf)
{
    AttributedText text;
    // On failure element and *descriptor are left untouched, so a caller must set them beforehand
    // if it reads them regardless.
    if (!ReadRTFHandle(rtf, &text))
        return;
    GetTextFormat(text, element, descriptor);
}

void GetRTFTextAttributes(TextElement* element, CTFontDescriptorRef* descriptor, Handle rtf)
{
    GetTextFormat(element, descriptor, rtf);
}

Boolean SetRTFTextAttributes(const TextElement& element, CTFontDescriptorRef descriptor, AttribChangeMask mask,
                             Handle* rtf, Point*)
{
    return ChangeOverallFormat(rtf, element, descriptor, mask);
}

// The PostScript name of the family's plain face, or null if there is none. The pointer refers to
// a string in the static map; entries are not erased or changed and map nodes do not move, so it
// stays valid after the lock is released.
const char* GetStandardFontName(const char* family)
{
    if (!family)
        return nullptr;
    static std::mutex lock;
    static std::map<std::string, std::string> names;
    std::lock_guard<std::mutex> hold(lock);
    auto it = names.find(family);
    if (it == names.end()) {
        // Takes the lock of RichFaceOf while holding this one. That order is sound as long as
        // RichFaceOf does not call back here.
        RichFace face = RichFaceOf(family);
        std::string name;
        FMFont font = kInvalidFont;
        FMFontStyle intrinsic = 0;
        if (face.family != kInvalidFontFamily &&
            FMGetFontFromFontFamilyInstance(face.family, 0, &font, &intrinsic) == noErr)
            FontPostScriptName(font, &name);
        // A failed lookup is stored as an empty name, so it is not repeated, and the return below
        // turns it into null.
        it = names.emplace(family, name).first;
    }
    return it->second.empty() ? nullptr : it->second.c_str();
}

// ---- Colours -------------------------------------------------------------------------------------------

bool EqualColors(const float* a, const float* b, int count)
{
    for (int i = 0; i < count; i++)
        if (a[i] != b[i])
            return false;
    return true;
}

// Each component may differ by up to 0.15: 0.50 matches 0.65 but not 0.70. The small addition
// keeps a difference of 0.15 from failing through float rounding.
bool ColorWithinTolerance(const float* a, const float* b, int count)
{
    for (int i = 0; i < count; i++)
        if (std::fabs(a[i] - b[i]) > 0.15f + 1e-6f)
            return false;
    return true;
}

RichColor DocumentRichColor(int16_t index)
{
    CGFloat c[5] = {0, 0, 0, 1, 1};
    bool spot = false;
    char spotName[64];
    GetColorData(index, false, c, &spot, spotName);
    // Components are held to 0..1. Just the first three values of c are used, and the fourth of
    // the result is fixed at 1.
    auto clamp = [](CGFloat v) { return float(v < 0 ? 0 : v > 1 ? 1 : v); };
    return RichColor{clamp(c[0]), clamp(c[1]), clamp(c[2]), 1};
}

int16_t ColorToIndex(const RichColor& color)
{
    // Colours come back from RTF in 1/255 steps: both sides are compared at that precision, so that a
    // document colour read back finds its own index rather than the first colour near it.
    auto step = [](float v) { return float(std::lround(std::fmin(std::fmax(v, 0.0f), 1.0f) * 255.0f)); };
    const float wanted[3] = {color.red, color.green, color.blue};
    const float wantedSteps[3] = {step(color.red), step(color.green), step(color.blue)};
    float documentColors[kDocumentColorCount][3];
    int16_t count = 0;
    // Stops at the first index without an entry, so count is the number of rows filled; the loops
    // below must not go past it.
    for (int16_t i = 0; i < kDocumentColorCount && DocumentColorEntry(i); i++, count++) {
        RichColor d = DocumentRichColor(i);
        documentColors[i][0] = d.red;
        documentColors[i][1] = d.green;
        documentColors[i][2] = d.blue;
    }
    // The whole table is searched for an exact match before any tolerance is allowed. For example,
    // 0.25 is written as 64 and comes back as 64/255, about 0.251; both round to step 64, so the
    // index is found again.
    for (int16_t i = 0; i < count; i++) {
        const float steps[3] = {step(documentColors[i][0]), step(documentColors[i][1]), step(documentColors[i][2])};
        if (EqualColors(wantedSteps, steps, 3) || EqualColors(wanted, documentColors[i], 3))
            return i;
    }
    // Takes the first colour within the tolerance, not the nearest, so the order of the document
    // colours matters.
    for (int16_t i = 0; i < count; i++)
        if (ColorWithinTolerance(wanted, documentColors[i], 3))
            return i;
    return 1;
}
