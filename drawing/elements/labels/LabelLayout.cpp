// LabelLayout.cpp - a label's work record, its ATSUI styles and layout, and its lines drawn in a box.
#include "drawing/elements/labels/LabelDraw.h"

#include "drawing/core/LargeCoords.h"
#include "drawing/elements/ChartLabels.h"
#include "drawing/elements/labels/ATSUText.h"
#include "drawing/elements/labels/LabelClass.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/fonts/ATSUI.h"
#include "toolbox/fonts/Fonts.h"
#include "toolbox/intl/ScriptManager.h"
#include "toolbox/intl/UTF8.h"
#include "toolbox/quickdraw/FixMath.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

constexpr UniChar kCarriageReturn = 13;
constexpr uint32_t kLineLastNoJustification = 32;
constexpr Fixed kRotationMinus90 = -90 * 65536;

}  // namespace

// ---- Work record ------------------------------------------------------------------------------------------

void SetupLabel(LabelWorkRec* work, const LabelTextRec* record, int32_t recordSize)
{
    GrafPtr port = nullptr;
    GetPort(&port);
    if (port)
        TextFont(work->font);
    std::memset(work->text, 0, sizeof work->text);
    work->unitCount = 0;
    work->runPosition[0] = work->runPosition[1] = 0;
    work->record = record;
    work->port = port;
    if (record == nullptr || recordSize < kLabelTextHeaderSize)
        return;
    LabelTextRec header;
    std::memcpy(&header, record, sizeof header);
    work->lineCount = header.lineCount;
    work->ascent = header.ascent;
    work->descent = header.descent;
    work->width = header.width;

    // The stored text, never read past the record.
    const int32_t available = recordSize - kLabelTextHeaderSize;
    const char* bytes = reinterpret_cast<const char*>(record) + kLabelTextHeaderSize;
    const int32_t length = std::min<int32_t>(std::clamp<int32_t>(header.textLength, 0, available),
                                             int32_t(strnlen(bytes, size_t(available))));
    if (length == 0)
        return;
    std::u16string units;
    if (std::all_of(bytes, bytes + length, [](char b) { return uint8_t(b) < 0x80; }))   // a unit a byte
        units.assign(bytes, bytes + length);
    else if (!DecodeLabelUTF8(std::string_view(bytes, size_t(length)), &units))
        return;
    std::u16string plain(units.size() + 1, u'\0');
    std::memset(work->codes, 0, sizeof work->codes);
    StripUniCharCodes(reinterpret_cast<const UniChar*>(units.data()), int32_t(units.size()),
                      reinterpret_cast<UniChar*>(plain.data()), work->codes, &work->percent, true, kLabelCodeCount);
    plain.resize(std::char_traits<char16_t>::length(plain.c_str()));

    // The plain text the word wrapper measured: at most 255 UTF-8 bytes, cut on a character boundary.
    // Plain ASCII is its own UTF-8, a unit a byte.
    const bool plainAscii = std::all_of(plain.begin(), plain.end(), [](char16_t u) { return u < 0x80; });
    std::string utf8;
    if (plainAscii)
        utf8.assign(plain.begin(), plain.end());
    else
        toolbox_intl::AppendUTF8FromUTF16(plain, utf8);
    const size_t cut = toolbox_intl::UTF8CutLength(utf8.data(), utf8.size(), kLabelTextBytes - 1);
    std::memcpy(work->text, utf8.data(), cut);
    work->text[cut] = 0;
    // ASCII kept whole has a unit a byte; any other text is decoded again as it was kept.
    if (plainAscii && cut == utf8.size()) {
        work->unitCount = int16_t(cut);
        return;
    }
    std::u16string kept;
    if (DecodeLabelUTF8(std::string_view(work->text, cut), &kept))
        work->unitCount = int16_t(kept.size());
}

bool NextRun(LabelWorkRec* work)
{
    const int16_t end = std::min<int16_t>(work->unitCount, kLabelCodeCount);
    int16_t at = work->runPosition[0];
    work->runStart = at;
    work->runLength = 0;
    if (at >= end) {
        work->runKind = 0;
        return false;
    }
    const int16_t kind = work->codes[at] & kCodeScriptMask;
    while (at < end && (work->codes[at] & kCodeScriptMask) == kind)
        ++at;
    work->runKind = kind;
    work->runLength = int16_t(at - work->runStart);
    work->runBreak = (work->codes[at - 1] & kCodeLineBreak) != 0;
    work->runPosition[0] = at;
    return at < end;
}

void CalcBaseLine(LabelWorkRec* work, int32_t leading)
{
    bool superscripts = false, scripts = false;
    const int16_t end = std::min<int16_t>(work->unitCount, kLabelCodeCount);
    for (int16_t i = work->runPosition[0]; i < end; ++i) {
        const int kind = work->codes[i] & kCodeScriptMask;
        superscripts |= kind == kCodeSuperscript;
        scripts |= kind != 0;
    }
    const bool always = newBaselineCalc != 0;
    const int32_t raise = int32_t(int64_t(work->ascent) * DefaultScriptPercent() / 100 / 2);
    // The ascent and descent come from a stored text record: the sums are held at the ends of 32 bits.
    work->baseline[2] = SaturateLCS(int64_t(work->ascent) + leading + (superscripts || always ? raise : 0));
    work->baseline[3] = SaturateLCS(int64_t(work->ascent) + work->descent + (scripts || always ? raise : 0));
}

int32_t CalcAlignOffset(const LabelWorkRec* work)
{
    if (work->alignment != 2 && work->alignment != 4)
        return 0;
    int16_t length = int16_t(strnlen(work->text, kLabelTextBytes - 1));
    StripBlanks(work->text, &length);
    const int32_t text = CalcWidth(work->text, length, work->percent, work->codes);
    // The width comes from a stored record: near the end of 32 bits the difference is taken in 64.
    int64_t offset = int64_t(work->width) - text;
    if (work->alignment == 2)
        offset /= 2;
    return int32_t(std::clamp<int64_t>(offset, 0, INT32_MAX));
}

// ---- Styles and layout ------------------------------------------------------------------------------------

OSStatus InitLayoutStuff(LabelLayoutRec* rec, Fixed size, uint8_t face, int16_t font)
{
    if (rec == nullptr)
        return paramErr;
    *rec = LabelLayoutRec{};
    rec->size = size;
    rec->face = face;
    rec->font = font;
    rec->newBaseline = newBaselineCalc != 0;
    return noErr;
}

// The three styles of a label's layout (plain, raised, lowered) and the room they give the line, made once for
// each font, face, size, script percent and fore colour: the labels of a chart ask for the same few sets again
// and again, and making one (three fonts looked up, eighteen attributes set and checked, the metrics read)
// cost as much as the rest of a label's layout. Layouts keep copies of the styles they are made with, and
// nothing changes a set once it is made; a set held by a layout record is never let go.
struct LabelStyleSet {
    int16_t font;          // what the set is made from: the family asked for,
    FMFont fmFont;         // the font it gives for the face,
    uint8_t face;
    Fixed size;
    int16_t percent;
    RGBColor color;
    int16_t madeFont;      // the family the styles are of: 0 (the system font) when the one asked for is unknown
    ATSUStyle normal, superscript, subscript;
    Fixed lineAscent, lineDescent;
    int users;             // layout records holding the set
    uint64_t used;         // the clock at the last look-up
};

namespace {

void DisposeStyles(LabelStyleSet& set)
{
    for (ATSUStyle style : {set.normal, set.superscript, set.subscript})
        if (style)
            ATSUDisposeStyle(style);
}

// The shared set for the port's fore colour, made when new; null when one of its styles cannot be made, or when
// every kept set is held and no more may be kept (the caller makes styles of its own).
LabelStyleSet* SharedStyles(int16_t font, uint8_t face, Fixed size, int16_t percent)
{
    constexpr size_t kKept = 16;
    // Kept for the process's life and never destroyed: the styles stay reachable until exit, and nothing
    // disposes of them after the text layer's own state has gone.
    static auto& sets = *new std::vector<std::unique_ptr<LabelStyleSet>>;
    static uint64_t clock = 0;
    RGBColor color{};
    GetForeColor(&color);
    FMFont fmFont = kInvalidFont;
    FMGetFontFromFontFamilyInstance(font, face, &fmFont, nullptr);
    ++clock;
    for (const auto& set : sets)
        if (set->font == font && set->fmFont == fmFont && set->face == face && set->size == size
            && set->percent == percent && set->color.red == color.red && set->color.green == color.green
            && set->color.blue == color.blue) {
            set->used = clock;
            return set.get();
        }
    if (sets.size() >= kKept) {   // let the least recently used free set go
        auto oldest = sets.end();
        for (auto it = sets.begin(); it != sets.end(); ++it)
            if ((*it)->users == 0 && (oldest == sets.end() || (*it)->used < (*oldest)->used))
                oldest = it;
        if (oldest == sets.end())
            return nullptr;
        DisposeStyles(**oldest);
        sets.erase(oldest);
    }
    auto set = std::make_unique<LabelStyleSet>(
        LabelStyleSet{font, fmFont, face, size, percent, color, font, nullptr, nullptr, nullptr, 0, 0, 0, clock});
    OSStatus status = MakeATSUIStyle(font, face, size, 0, percent, 0, &set->normal);
    if (status == kFMInvalidFontErr) {
        set->madeFont = 0;
        status = MakeATSUIStyle(0, face, size, 0, percent, 0, &set->normal);
    }
    if (status == noErr) {
        const Fixed ascent = GetATSUFontAscent(set->normal);
        status = MakeATSUIStyle(set->madeFont, face, size, ascent, percent, 1, &set->superscript);
        if (status == noErr)
            status = MakeATSUIStyle(set->madeFont, face, size, ascent, percent, -1, &set->subscript);
    }
    if (status != noErr) {
        DisposeStyles(*set);
        return nullptr;
    }
    set->lineAscent = GetATSUFontAscent(set->superscript) + GetATSUShift(set->superscript);
    set->lineDescent = GetATSUFontDescent(set->subscript) - GetATSUShift(set->subscript);
    sets.push_back(std::move(set));
    return sets.back().get();
}

}  // namespace

void DoneWithLayoutStuff(LabelLayoutRec* rec)
{
    if (rec == nullptr)
        return;
    if (rec->layout)
        ATSUDisposeTextLayout(rec->layout);
    delete[] rec->text;
    if (rec->shared)
        --rec->shared->users;
    for (ATSUStyle* style : {&rec->normal, &rec->superscript, &rec->subscript}) {
        if (*style && !rec->shared)
            ATSUDisposeStyle(*style);
        *style = nullptr;
    }
    rec->shared = nullptr;
    rec->layout = nullptr;
    rec->text = nullptr;
    rec->length = 0;
}

OSStatus MakeATSUIStyle(int16_t font, uint8_t face, Fixed size, Fixed ascent, int16_t percent, int16_t kind,
                        ATSUStyle* style)
{
    *style = nullptr;
    FMFont fmFont = kInvalidFont;
    OSStatus status = FMGetFontFromFontFamilyInstance(font, face, &fmFont, nullptr);
    if (status != noErr)
        return status;
    ATSUStyle made = nullptr;
    if ((status = ATSUCreateStyle(&made)) != noErr)
        return status;
    ATSUFontID id = fmFont;
    uint16_t vertical = 0;
    Boolean isBold = (face & bold) != 0, isItalic = (face & italic) != 0, isUnderline = (face & underline) != 0;
    Boolean isCondensed = (face & condense) != 0, isExtended = (face & extend) != 0;
    const ATSUAttributeTag tags[8] = {kATSUFontTag, kATSUSizeTag, kATSUVerticalCharacterTag, kATSUQDBoldfaceTag,
                                      kATSUQDItalicTag, kATSUQDUnderlineTag, kATSUQDCondensedTag,
                                      kATSUQDExtendedTag};
    const ByteCount sizes[8] = {sizeof id, sizeof size, sizeof vertical, 1, 1, 1, 1, 1};
    ATSUAttributeValuePtr values[8] = {&id,          &size,        &vertical,   &isBold,
                                         &isItalic,    &isUnderline, &isCondensed, &isExtended};
    status = ATSUSetAttributes(made, 8, tags, sizes, values);
    // The text colour is the port's fore colour, which SetPortForText set from the label's colour index.
    RGBColor color{};
    GetForeColor(&color);
    if (status == noErr)
        status = atsuSetColor(made, color);
    if (status == noErr && (kind == 1 || kind == -1)) {
        Fixed scriptSize = FixMul(size, FixRatio(percent, 100));
        Fixed shift = kind == 1 ? ascent / 2 : -(ascent / 2);
        const ATSUAttributeTag scriptTags[2] = {kATSUSizeTag, kATSUCrossStreamShiftTag};
        const ByteCount scriptSizes[2] = {sizeof scriptSize, sizeof shift};
        ATSUAttributeValuePtr scriptValues[2] = {&scriptSize, &shift};
        status = ATSUSetAttributes(made, 2, scriptTags, scriptSizes, scriptValues);
    }
    if (status != noErr) {
        ATSUDisposeStyle(made);
        return status;
    }
    *style = made;
    return noErr;
}

namespace {
bool gTransientFontMatching = true;   // a static switch, on

// Runs of one script kind in the raised or lowered style; units past the code array stay in the normal style.
void SetScriptRuns(const LabelWorkRec* work, LabelLayoutRec* rec)
{
    const UniCharCount coded = std::min<UniCharCount>(rec->length, kLabelCodeCount);
    UniCharCount start = 0;
    while (start < coded) {
        const int kind = work->codes[start] & kCodeScriptMask;
        UniCharCount end = start + 1;
        while (end < coded && (work->codes[end] & kCodeScriptMask) == kind)
            ++end;
        if (kind == kCodeSuperscript || kind == kCodeSubscript)
            ATSUSetRunStyle(rec->layout, kind == kCodeSuperscript ? rec->superscript : rec->subscript, start,
                            end - start);
        start = end;
    }
}

}  // namespace

OSStatus MakeLabelLayout(const LabelWorkRec* work, LabelLayoutRec* rec)
{
    const size_t bytes = strnlen(work->text, kLabelTextBytes - 1);
    if (bytes == 0)
        return noErr;
    if (std::all_of(work->text, work->text + bytes, [](char b) { return uint8_t(b) < 0x80; })) {
        // ASCII: a unit a byte, as decoding gives it.
        rec->text = new (std::nothrow) UniChar[bytes];
        if (rec->text == nullptr)
            return memFullErr;
        std::copy(work->text, work->text + bytes, rec->text);
        rec->length = UniCharCount(bytes);
    } else {
        std::u16string units;
        if (!DecodeLabelUTF8(std::string_view(work->text, bytes), &units))
            return paramErr;
        if (units.empty())
            return noErr;
        rec->text = new (std::nothrow) UniChar[units.size()];
        if (rec->text == nullptr)
            return memFullErr;
        std::memcpy(rec->text, units.data(), units.size() * sizeof(UniChar));
        rec->length = UniCharCount(units.size());
    }

    if (LabelStyleSet* set = SharedStyles(rec->font, rec->face, rec->size, work->percent)) {
        ++set->users;
        rec->shared = set;
        rec->font = set->madeFont;
        rec->normal = set->normal;
        rec->superscript = set->superscript;
        rec->subscript = set->subscript;
        UniCharCount length = rec->length;
        OSStatus status = ATSUCreateTextLayoutWithTextPtr(rec->text, 0, length, length, 1, &length, &rec->normal,
                                                          &rec->layout);
        if (status != noErr)
            return status;
        ATSUSetTransientFontMatching(rec->layout, gTransientFontMatching);
        SetScriptRuns(work, rec);
        rec->lineAscent = set->lineAscent;
        rec->lineDescent = set->lineDescent;
        return noErr;
    }

    // Styles of its own (a style that cannot be made fails here as it did when the set was tried).
    OSStatus status = MakeATSUIStyle(rec->font, rec->face, rec->size, 0, work->percent, 0, &rec->normal);
    if (status == kFMInvalidFontErr) {
        rec->font = 0;
        status = MakeATSUIStyle(0, rec->face, rec->size, 0, work->percent, 0, &rec->normal);
    }
    if (status != noErr)
        return status;
    UniCharCount length = rec->length;
    status = ATSUCreateTextLayoutWithTextPtr(rec->text, 0, length, length, 1, &length, &rec->normal, &rec->layout);
    if (status != noErr)
        return status;
    ATSUSetTransientFontMatching(rec->layout, gTransientFontMatching);

    const Fixed ascent = GetATSUFontAscent(rec->normal);
    if ((status = MakeATSUIStyle(rec->font, rec->face, rec->size, ascent, work->percent, 1, &rec->superscript))
            != noErr
        || (status = MakeATSUIStyle(rec->font, rec->face, rec->size, ascent, work->percent, -1, &rec->subscript))
            != noErr)
        return status;

    SetScriptRuns(work, rec);
    rec->lineAscent = GetATSUFontAscent(rec->superscript) + GetATSUShift(rec->superscript);
    rec->lineDescent = GetATSUFontDescent(rec->subscript) - GetATSUShift(rec->subscript);
    return noErr;
}

Fract atsuFlushFactorFromQVAlignment(int16_t alignment)
{
    switch (alignment) {
    case 1: return 0;
    case 2: return 0x20000000;
    case 4: return 0x40000000;
    default: return GetSysDirection() != 0 ? 0x40000000 : 0;
    }
}

// ---- Drawing ----------------------------------------------------------------------------------------------

OSStatus atsuDrawLabelInBox(LabelLayoutRec* rec, const Rect* rect)
{
    if (rect == nullptr || rec == nullptr || rec->layout == nullptr)
        return noErr;
    ATSUTextLayout layout = rec->layout;
    CGContextRef context = nullptr;
    atsuGetOneLayoutControl(layout, kATSUCGContextTag, sizeof context, &context);
    const bool quartz = context != nullptr;
    Rect r = *rect;
    if (quartz) {
        r.top = rect->bottom;
        r.bottom = int16_t(std::abs(rect->top));
    }
    Fixed rotation = 0;
    atsuGetOneLayoutControl(layout, kATSULineRotationTag, sizeof rotation, &rotation);
    const bool rotated = rotation == kRotationMinus90;
    if (rotation != 0 && !rotated)
        return noErr;
    double penX = r.left, penY = r.top;
    double extent = r.right - r.left;
    if (rotated) {
        penX = r.right;
        extent = r.bottom - r.top;
    }
    Fixed width = 0;
    atsuGetOneLayoutControl(layout, kATSULineWidthTag, sizeof width, &width);
    if (width == 0)
        width = DoubleToFixed(extent);

    // First pass: the lines and the largest ascent and descent among them.
    OSStatus status = noErr;
    double ascent = 0, descent = 0;
    ItemCount lines = 0;
    const UniCharArrayOffset end = rec->length;
    for (UniCharArrayOffset start = 0; start < end;) {
        UniCharArrayOffset next = end;
        status = ATSUBreakLine(layout, start, width, true, &next);
        if (status == kATSULineBreakInWord)
            status = noErr;
        if (status != noErr)
            break;
        // The line's bounds without the carriage return that ends it (the toolbox would count a line after it).
        UniCharCount measured = next > start ? next - start : 0;
        if (measured > 0 && rec->text[start + measured - 1] == kCarriageReturn)
            --measured;
        ATSTrapezoid bounds{};
        ItemCount count = 0;
        if (ATSUGetGlyphBounds(layout, 0, 0, start, measured, kATSUseFractionalOrigins, 1, &bounds, &count)
                == noErr
            && count > 0) {
            const double a = rotated ? FixedToDouble(bounds.upperLeft.x) : -FixedToDouble(bounds.upperLeft.y);
            const double d = rotated ? -FixedToDouble(bounds.lowerLeft.x) : FixedToDouble(bounds.lowerLeft.y);
            ascent = std::max(ascent, a);
            descent = std::max(descent, d);
        }
        ++lines;
        if (next <= start)
            break;
        start = next;
    }
    if (lines == 0)
        return status;

    // The line ends: the soft breaks, then the text end.
    std::vector<UniCharArrayOffset> ends(lines);
    ItemCount breaks = 0;
    ATSUGetSoftLineBreaks(layout, kATSUFromTextBeginning, kATSUToTextEnd, ItemCount(lines - 1), ends.data(),
                          &breaks);
    if (breaks != lines - 1)
        return status;
    ends[lines - 1] = end;

    if (rec->newBaseline) {
        ascent = FixedToDouble(rec->lineAscent);
        descent = FixedToDouble(rec->lineDescent);
    }
    const double block = double(lines - 1) * (ascent + descent) + descent;
    if (rotated)
        penX -= block;
    else if (quartz)
        penY += block;
    else
        penY += ascent;   // y runs down: the first baseline lies an ascent below the top
    auto advance = [&](double by) {
        if (rotated)
            penX -= by;
        else if (quartz)
            penY -= by;
        else
            penY += by;
    };
    UniCharArrayOffset start = 0;
    for (ItemCount line = 0; line < lines; ++line) {
        UniCharArrayOffset stop = ends[line];
        UniCharCount length = stop > start ? stop - start : 0;
        if (length > 0 && rec->text[start + length - 1] == kCarriageReturn)
            --length;
        if (line > 0)
            advance(ascent);
        status = ATSUDrawText(layout, start, length, DoubleToFixed(penX), DoubleToFixed(penY));
        advance(descent);
        start = stop;
    }
    return status;
}

OSStatus CGContextRenderLabel(CGContextRef context, LabelWorkRec* work, Fixed size, uint8_t face,
                              const Rect* rect)
{
    LabelLayoutRec rec;
    OSStatus status = InitLayoutStuff(&rec, size, face, work->font);
    if (status == noErr)
        status = MakeLabelLayout(work, &rec);
    if (rec.layout) {
        atsuSetPtrLayoutControl(rec.layout, context, kATSUCGContextTag);
        CalcBaseLine(work, 0);
        atsuSetFixedLayoutControl(rec.layout, Fixed(int64_t(work->width) * 256 > 0x7FFFFFFF
                                                        ? 0x7FFFFFFF
                                                        : std::max<int64_t>(int64_t(work->width) * 256, 0)),
                                  kATSULineWidthTag);
        const Fract flush = atsuFlushFactorFromQVAlignment(work->alignment);
        if (flush != 0) {
            atsuSetFractLayoutControl(rec.layout, flush, kATSULineFlushFactorTag);
            atsuSetLayoutOptions(rec.layout, kLineLastNoJustification);
        }
        status = atsuDrawLabelInBox(&rec, rect);
    }
    DoneWithLayoutStuff(&rec);
    return status;
}

OSStatus CGContextRenderCFString(CGContextRef context, CFStringRef string, ATSUStyleRec* style, CGRect rect)
{
    if (string == nullptr || style == nullptr)
        return paramErr;
    const CFIndex length = CFStringGetLength(string);
    if (length <= 0)
        return noErr;
    std::vector<UniChar> text;
    try {
        text.resize(size_t(length));
    } catch (const std::bad_alloc&) {
        return memFullErr;
    }
    CFStringGetCharacters(string, CFRangeMake(0, length), text.data());
    ATSUTextLayout layout = nullptr;
    UniCharCount count = UniCharCount(length);
    OSStatus status = ATSUCreateTextLayoutWithTextPtr(text.data(), 0, count, count, 1, &count, &style, &layout);
    if (status != noErr)
        return status;
    atsuSetPtrLayoutControl(layout, context, kATSUCGContextTag);
    status = ATSUDrawText(layout, 0, count, DoubleToFixed(rect.origin.x), DoubleToFixed(rect.origin.y));
    ATSUDisposeTextLayout(layout);
    return status;
}

