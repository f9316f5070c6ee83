// ColorEntries.cpp - colour indexes to QuickDraw and Quartz colours, the document colour table.
#include "drawing/core/color/ColorEntries.h"

#include "document/notebook/Notebook.h"
#include "drawing/core/color/CMYKMode.h"
#include "toolbox/ByteOrder.h"
#include "toolbox/quickdraw/FixMath.h"
#include "toolbox/resources/Resources.h"

#include <algorithm>
#include <cstring>

// Turns a colour index into something QuickDraw or Quartz can draw with, and builds the tables
// this needs. A setter copies the notebook's colour handles; with a context it resolves the index
// to components, trying spot record, ColorSync value and plain list entry in turn, and without one
// it takes RGB from the document's colour table. InitTheColors fills the index maps and makes the
// default table and the palette, so it runs before code that reads them. Indexes are checked
// against handle sizes, because a block may be shorter than its own count claims.
int16_t ReplaceBlackColor = -1;
GraphicElement ShadedSymbolRec{};
int16_t PixelDepth = 1;
PaletteHandle ThePalette;
CTabHandle initColorTable;
static uint8_t gOldToNewColorMap[256];
uint8_t* OldToNewColorMap = gOldToNewColorMap;
uint8_t Color16Map[16];
const RGBColor RGBwhite = {0xFFFF, 0xFFFF, 0xFFFF};
const RGBColor RGBblack = {0, 0, 0};

namespace {

// The colour handles of the current document's notebook, copied out of its record (every one null without
// a current document). A copy, because drawing a colour may allocate and move the notebook.
struct NotebookColors {
    // Just the handles are copied; the data stays the notebook's. Don't keep this structure across
    // a call that replaces the document's colour table, since the old handle is disposed then.
    THandle<ColorListRec> colorList;
    THandle<CMColor> extendedColors;           // 32 values
    THandle<ExtendedPantoneColor> spotColors;  // 32 records
    CTabHandle colorTable;
};

NotebookColors NotebookColorsOf(Handle notebook)
{
    const NoteBookRec* nb = NotebookHeader(notebook);
    if (!nb)
        return {};
    return {THandle<ColorListRec>(nb->colorList), THandle<CMColor>(nb->customColors),
            THandle<ExtendedPantoneColor>(nb->spotColors), CTabHandle(nb->colorTable)};
}

NotebookColors CurrentNotebookColors() { return NotebookColorsOf(GetCurrentNoteBook()); }

// The entry of index in a colour list, or null when the index is outside the list (or the handle's
// size does not hold the count it claims).
const ColorEntryRec* ListEntry(THandle<ColorListRec> list, int16_t index)
{
    if (!list || !*list || index < 0)
        return nullptr;
    Size size = GetHandleSize(list);
    // A list is a 2-byte count followed by 16-byte entries, so index 3 needs a handle of at least
    // 2 + 16 * 4 = 66 bytes.
    if (size < 2 || index >= (**list).count || Size(2 + 16 * (index + 1)) > size)
        return nullptr;
    // Points into a movable block: copy the entry before calling anything that may allocate.
    return &(**list).entries[index];
}

int16_t ListCount(THandle<ColorListRec> list)
{
    if (!list || !*list || GetHandleSize(list) < 2)
        return 0;
    // Trusts the smaller of the claimed count and what fits: a list claiming 100 entries in 162
    // bytes counts as 10, and a negative count as 0.
    return int16_t(std::clamp<Size>((**list).count, 0, (GetHandleSize(list) - 2) / 16));
}

// Position of a marked index in the extended or spot data when the handle holds it, else -1.
int UserSlot(Handle data, int16_t index, Size recordSize)
{
    if (!data || index < kFirstUserColor || index > kLastUserColor)
        return -1;
    int slot = index - kFirstUserColor;
    // The whole record must fit: slot 31 of 82-byte records needs 2624 bytes.
    return GetHandleSize(data) >= Size(recordSize * (slot + 1)) ? slot : -1;
}

// Fills five values in either mode. RGB has its alpha in c[3] and a spare 1.0 in c[4]; CMYK has
// black in c[3] and alpha in c[4]. List values run from 0 to 10000, so 2500 becomes 0.25.
void PlainComponents(const ColorEntryRec& e, bool cmyk, CGFloat c[5])
{
    if (cmyk) {
        c[0] = e.cyan / 10000.0; c[1] = e.magenta / 10000.0; c[2] = e.yellow / 10000.0;
        c[3] = e.black / 10000.0; c[4] = 1.0;
    } else {
        c[0] = e.red / 10000.0; c[1] = e.green / 10000.0; c[2] = e.blue / 10000.0; c[3] = 1.0; c[4] = 1.0;
    }
}

void RGBComponents(const CMRGBColor& rgb, CGFloat c[5])
{
    c[0] = rgb.red / 65535.0; c[1] = rgb.green / 65535.0; c[2] = rgb.blue / 65535.0; c[3] = 1.0; c[4] = 1.0;
}

void CMYKComponents(const CMCMYKColor& k, CGFloat c[5])
{
    c[0] = k.cyan / 65535.0; c[1] = k.magenta / 65535.0; c[2] = k.yellow / 65535.0;
    c[3] = k.black / 65535.0; c[4] = 1.0;
}

// Components of a spot-marked entry; false when the document has no spot record for it.
bool SpotComponents(const NotebookColors& doc, int16_t index, bool cmyk, CGFloat c[5], bool* isSpot,
                    char* spotName)
{
    int slot = UserSlot(doc.spotColors, index, sizeof(ExtendedPantoneColor));
    if (slot < 0)
        return false;
    HLock(doc.spotColors);
    // The record is copied while the handle is locked, so the matching below doesn't depend on the
    // block staying where it is.
    ExtendedPantoneColor spot;
    InitAnExtendedPantoneColor(&spot);
    CopyAnExtendedPantoneColor(&(*doc.spotColors)[slot], &spot);
    HUnlock(doc.spotColors);
    if (cmyk) {
        CMCMYKColor k;
        MatchedCMYKColorFromExtendedPantoneColor(&spot, &k);
        CMYKComponents(k, c);
    } else {
        CMRGBColor rgb;
        MatchedRGBColorFromExtendedPantoneColor(&spot, &rgb);
        RGBComponents(rgb, c);
    }
    if (isSpot)
        *isSpot = true;
    if (spotName) {
        size_t n = PantoneNameLength(spot.color);
        std::memcpy(spotName, spot.color.name + 1, n);
        // A name of 63 characters plus this zero exactly fills the 64 bytes of ResolvedColor's
        // name.
        spotName[n] = 0;
    }
    return true;
}

// Components of a ColorSync-marked entry; false when there is no extended data or matching fails.
bool SyncComponents(const NotebookColors& doc, int16_t index, uint16_t marker, bool cmyk, CGFloat c[5])
{
    int slot = UserSlot(doc.extendedColors, index, sizeof(CMColor));
    if (slot < 0)
        return false;
    CMColor value = (*doc.extendedColors)[slot];
    CMColor matched{};
    // The marker tells which member of the CMColor union is stored, and cmyk which one is wanted.
    // When they agree the value is just scaled; otherwise it is matched, and a matching error
    // sends the caller back to the plain list values.
    if (marker == kSyncRGBMarker) {
        if (!cmyk) {
            RGBComponents(value.rgb, c);
            return true;
        }
        if (MatchedCMYKColorFromCMRGBColor(&value, &matched) != 0)
            return false;
        CMYKComponents(matched.cmyk, c);
        return true;
    }
    if (cmyk) {
        CMYKComponents(value.cmyk, c);
        return true;
    }
    if (MatchedRGBColorFromCMCMYKColor(&value, &matched) != 0)
        return false;
    RGBComponents(matched.rgb, c);
    return true;
}

// The RGB of a list entry as a colour table holds it.
RGBColor EntryRGB(const NotebookColors& doc, const ColorEntryRec& e, int16_t index)
{
    // The user data wins over the list's own numbers where it exists. Spot entries take their RGB
    // from this same data, not from the spot record; a CMYK value that can't be matched falls
    // through to the list's RGB.
    if (UserSlot(doc.extendedColors, index, sizeof(CMColor)) >= 0) {
        CMColor value = (*doc.extendedColors)[index - kFirstUserColor];
        if (e.marker == kSpotColorMarker || e.marker == kSyncRGBMarker)
            return {value.rgb.red, value.rgb.green, value.rgb.blue};
        CMColor matched{};
        if (e.marker == kSyncCMYKMarker && MatchedRGBColorFromCMCMYKColor(&value, &matched) == 0)
            return {matched.rgb.red, matched.rgb.green, matched.rgb.blue};
    }
    // 429487 / 65536 = 6.5535: 10000 becomes 65535.
    auto scale = [](int16_t v) { return uint16_t(std::clamp<Fixed>(FixMul(v, 429487), 0, 65535)); };
    // For example 5000 becomes 32767; the clamp turns negative list values into 0 rather than
    // letting them wrap to large unsigned ones.
    return {scale(e.red), scale(e.green), scale(e.blue)};
}

// The two ends of a spot colour's tint ramp: zero at tint 0, full at tint 1. The Quartz function
// owns the record and frees it through ReleaseTint.
struct TintRec {
    CGFloat zero[5];
    CGFloat full[5];
    uint8_t cmyk;
};

void ReleaseTint(void* info) { delete static_cast<TintRec*>(info); }

// One low and high pair per output component; the RGB function has three outputs and reads just
// the first three pairs.
const CGFloat spotColorRange[8] = {0, 1, 0, 1, 0, 1, 0, 1};

// A colour index resolved in one mode: what GetColorData answers for it.
struct ResolvedColor {
    CGFloat c[5];
    bool isSpot = false;
    char name[64] = {};
};

void ColorDataOf(const NotebookColors& doc, int16_t index, bool cmyk, CGFloat components[5], bool* isSpot,
                 char* spotName);

void Resolve(const NotebookColors& doc, int16_t index, bool cmyk, ResolvedColor* color)
{
    ColorDataOf(doc, index, cmyk, color->c, &color->isSpot, color->name);
}

// Sets a stroke (stroke true) or fill colour of the context from a resolved colour.
void SetContextColor(CGContextRef context, const ResolvedColor& color, bool cmyk, bool stroke)
{
    // The colour space is set before the components because Quartz reads the array by the space in
    // force, and changing the space resets the colour.
    CGColorSpaceRef internal = GetInternalColorSpace();
    if (stroke)
        CGContextSetStrokeColorSpace(context, internal);
    else
        CGContextSetFillColorSpace(context, internal);
    if (!color.isSpot) {
        if (stroke)
            CGContextSetStrokeColor(context, color.c);
        else
            CGContextSetFillColor(context, color.c);
        return;
    }
    // A spot colour brings its own space, which replaces the internal one set above. The context
    // retains the colour and the colour its space, so both local references are released
    // afterwards.
    CGColorSpaceRef spot = MakeASpotSpace(color.name, cmyk, color.c);
    const CGFloat tint[4] = {1.0, 1.0, 0, 0};   // full tint, opaque
    CGColorRef made = CGColorCreate(spot, tint);
    if (stroke)
        CGContextSetStrokeColorWithColor(context, made);
    else
        CGContextSetFillColorWithColor(context, made);
    CGColorRelease(made);
    CGColorSpaceRelease(spot);
}

// Sets a stroke (stroke true) or fill colour of the context from a colour index of the document's colours.
void SetContextColor(CGContextRef context, const NotebookColors& doc, int16_t index, bool stroke)
{
    const bool cmyk = DrawingInCMYK();
    ResolvedColor color;
    Resolve(doc, index, cmyk, &color);
    SetContextColor(context, color, cmyk, stroke);
}

}  // namespace

CGColorSpaceRef GetInternalColorSpace() { return GetQVInternalColorSpace(); }

// The result points into the notebook's movable list, so use or copy it before memory can move; it
// is null for an index outside the list.
const ColorEntryRec* DocumentColorEntry(int16_t index)
{
    return ListEntry(CurrentNotebookColors().colorList, index);
}

namespace {

bool TableRGBOf(const NotebookColors& doc, int16_t index, RGBColor* rgb)
{
    CTabHandle table = doc.colorTable;
    if (!IsValidHdl(table) || GetHandleSize(table) < 8)
        return false;
    // ctSize is the number of entries less one. After the 8-byte header each entry takes 8 bytes,
    // so a table with ctSize 255 in a handle of 1032 bytes still yields just 128 usable entries.
    Size entries = std::min<Size>((**table).ctSize + 1, (GetHandleSize(table) - 8) / 8);
    if (index < 0 || index >= entries)
        return false;
    *rgb = (**table).ctTable[index].rgb;
    return true;
}

}  // namespace

bool DocumentTableRGB(int16_t index, RGBColor* rgb) { return TableRGBOf(CurrentNotebookColors(), index, rgb); }

// isSpot and spotName may be null. They are written for a spot colour and otherwise left as they
// were, so set them before the call.
void GetColorData(int16_t index, bool cmyk, CGFloat components[5], bool* isSpot, char* spotName)
{
    ColorDataOf(CurrentNotebookColors(), index, cmyk, components, isSpot, spotName);
}

namespace {

void ColorDataOf(const NotebookColors& doc, int16_t index, bool cmyk, CGFloat components[5], bool* isSpot,
                 char* spotName)
{
    const ColorEntryRec* entry = ListEntry(doc.colorList, index);
    if (!entry) {
        // An index outside the list (or no list) draws black rather than reading past the list.
        static const ColorEntryRec black = {0, 0, 0, 0, 0, 0, 10000, 0};
        // The one record is black in both modes: RGB 0, 0, 0, or black ink 10000, which scales to
        // 1.0.
        PlainComponents(black, cmyk, components);
        return;
    }
    // Copied because the spot and ColorSync attempts may allocate and move the list, while the
    // fallback still needs the entry.
    ColorEntryRec e = *entry;
    if (e.marker == kSpotColorMarker && SpotComponents(doc, index, cmyk, components, isSpot, spotName))
        return;
    if ((e.marker == kSyncRGBMarker || e.marker == kSyncCMYKMarker) &&
        SyncComponents(doc, index, e.marker, cmyk, components))
        return;
    PlainComponents(e, cmyk, components);
}

}  // namespace

// Blends linearly between the two ends. With a full red of 0.2 on RGB white, a tint of 0.5 gives
// 0.5 * 0.2 + 0.5 * 1.0 = 0.6. Alpha is not among the outputs, and their number must match the
// range given to CGFunctionCreate.
void spotColorLinFunction(void* info, const CGFloat* in, CGFloat* out)
{
    const TintRec* tint = static_cast<const TintRec*>(info);
    CGFloat t = in[0];
    size_t n = tint->cmyk ? 4 : 3;
    for (size_t i = 0; i < n; ++i)
        out[i] = t * tint->full[i] + (1 - t) * tint->zero[i];
}

// The caller owns the returned space. Tint 0 stands for bare paper, which is 1.0 in each RGB
// component but 0.0 in each CMYK ink.
CGColorSpaceRef MakeASpotSpace(const char* name, bool cmyk, const CGFloat full[5])
{
    TintRec* tint = new TintRec;
    for (int i = 0; i < 5; ++i) {
        tint->full[i] = full[i];
        tint->zero[i] = cmyk ? 0.0 : 1.0;
    }
    tint->cmyk = cmyk;
    static const CGFloat domain[2] = {0, 1};
    static const CGFunctionCallbacks callbacks = {0, spotColorLinFunction, ReleaseTint};
    CGFunctionRef fn = CGFunctionCreate(tint, 1, domain, cmyk ? 4 : 3, spotColorRange, &callbacks);
    const char* names[1] = {name};
    CGColorSpaceRef space = CGColorSpaceCreateDeviceN(names, 1, GetInternalColorSpace(), fn);
    // The space holds its own reference to the function, so the tint record lives until the space
    // itself goes.
    CGFunctionRelease(fn);
    return space;
}

void SetForeColor(int16_t index, float, float, CGContextRef context)
{
    // Index 1 is swapped before any lookup, so the replacement holds for the QuickDraw and the
    // Quartz path alike; -1 turns it off.
    if (ReplaceBlackColor >= 0 && index == 1)
        index = ReplaceBlackColor;
    Handle notebook = GetCurrentNoteBook();
    // Without a document there is no list to resolve, so the port gets one of the classic colours
    // and a given context is left untouched.
    if (!notebook) {
        ForeColor(RGBToOldQD(index));
        return;
    }
    if (context) {
        SetContextColor(context, NotebookColorsOf(notebook), index, true);
        return;
    }
    if (RGBColor rgb; TableRGBOf(NotebookColorsOf(notebook), index, &rgb))
        RGBForeColor(&rgb);
    else
        ForeColor(RGBToOldQD(index));
}

// Sets the context's fill colour, where SetForeColor sets the stroke. ReplaceBlackColor is not
// applied: a background of index 1 stays index 1.
void SetBackColor(int16_t index, float, float, CGContextRef context)
{
    Handle notebook = GetCurrentNoteBook();
    if (!notebook) {
        BackColor(RGBToOldQD(index));
        return;
    }
    if (context) {
        SetContextColor(context, NotebookColorsOf(notebook), index, false);
        return;
    }
    if (RGBColor rgb; TableRGBOf(NotebookColorsOf(notebook), index, &rgb))
        RGBBackColor(&rgb);
    else
        BackColor(RGBToOldQD(index));
}

void SetForeAndBackColor(int16_t fore, int16_t back, CGContextRef context)
{
    if (ReplaceBlackColor >= 0 && fore == 1)
        fore = ReplaceBlackColor;
    Handle notebook = GetCurrentNoteBook();
    if (!notebook) {
        ForeColor(RGBToOldQD(fore));
        BackColor(RGBToOldQD(back));
        return;
    }
    // The document's colours and the mode looked up once; one index for both is resolved once.
    const NotebookColors doc = NotebookColorsOf(notebook);
    if (!context) {
        RGBColor foreRGB, backRGB;
        const bool foreInTable = TableRGBOf(doc, fore, &foreRGB);
        if (foreInTable)
            RGBForeColor(&foreRGB);
        else
            ForeColor(RGBToOldQD(fore));
        // With equal indexes the comma expression reuses the first lookup's colour and its success
        // flag. The comparison sees fore after the replacement, so fore 1 replaced by 5 equals
        // back 5.
        if (back == fore ? (backRGB = foreRGB, foreInTable) : TableRGBOf(doc, back, &backRGB))
            RGBBackColor(&backRGB);
        else
            BackColor(RGBToOldQD(back));
        return;
    }
    const bool cmyk = DrawingInCMYK();
    ResolvedColor stroke;
    Resolve(doc, fore, cmyk, &stroke);
    SetContextColor(context, stroke, cmyk, true);
    // Plain components serve stroke and fill alike, so equal indexes need no second resolve.
    if (back == fore && !stroke.isSpot) {
        SetContextColor(context, stroke, cmyk, false);
        return;
    }
    ResolvedColor fill;
    Resolve(doc, back, cmyk, &fill);
    SetContextColor(context, fill, cmyk, false);
}

// The tests run in ascending order, so each limit relies on the ones before it: 30 fails the red
// test at 25 and passes the yellow one at 33. Index 0 and those from 90 up give white, and 74 to
// 89 are what is left for magenta.
int32_t RGBToOldQD(int16_t index)
{
    if (index == 0 || index >= 90)
        return whiteColor;
    if (index < 10)
        return blackColor;
    if (index <= 25)
        return redColor;
    if (index <= 33)
        return yellowColor;
    if (index <= 49)
        return greenColor;
    if (index <= 65)
        return cyanColor;
    if (index <= 73)
        return blueColor;
    return magentaColor;
}

void SetWhiteBackground(CGContextRef context)
{
    if (context) {
        CGContextSetFillColorSpace(context, GetInternalColorSpace());
        static const CGFloat rgbWhite[5] = {1, 1, 1, 1, 1};
        // In CMYK white means all four inks at 0, with the alpha of 1 in fifth place. The RGB
        // array's fifth value is spare.
        static const CGFloat noInk[5] = {0, 0, 0, 0, 1};
        CGContextSetFillColor(context, DrawingInCMYK() ? noInk : rgbWhite);
    }
    // The port's colour is set even when there is a context, so QuickDraw and Quartz drawing
    // agree.
    RGBBackColor(&RGBwhite);
}

void SetBlackForeground(CGContextRef context)
{
    if (context) {
        CGContextSetStrokeColorSpace(context, GetInternalColorSpace());
        static const CGFloat black[5] = {0, 0, 0, 1, 1};   // RGB black, alpha 1; or CMYK K = 1, alpha 1
        CGContextSetStrokeColor(context, black);
    }
    RGBForeColor(&RGBblack);
}

void ColorNormal(CGContextRef context)
{
    SetWhiteBackground(context);
    SetBlackForeground(context);
}

void StandardGraphics(CGContextRef context)
{
    PenNormal();
    ColorNormal(context);
}

// Exact black and white give the fixed indexes 3 and 2. Other colours are weighted to a luminance
// and land between 33 (lightest) and 64 (darkest): 30000 in all three channels gives 33 + 17 = 50.
int16_t RGBtoNTSCGray(const RGBColor* rgb)
{
    if (rgb->red == 0 && rgb->green == 0 && rgb->blue == 0)
        return 3;
    if (rgb->red == 0xFFFF && rgb->green == 0xFFFF && rgb->blue == 0xFFFF)
        return 2;
    double l = 0.3 * rgb->red + 0.59 * rgb->green + 0.11 * rgb->blue;
    return int16_t(33 + int(32.0 * (1.0 - l / 65500.0)));
}

std::vector<ColorSpec> StandardColorTable()
{
    // 'clut' 1005 as stored: int32 seed, int16 flags, int16 size (entries - 1), 8-byte specs, big-endian.
    std::vector<ColorSpec> specs;
    Handle clut = GetResource(FOUR_CHAR_CODE("clut"), 1005);
    if (!clut)
        return specs;
    if (GetHandleSize(clut) >= 8) {
        const uint8_t* p = reinterpret_cast<const uint8_t*>(*clut);
        // The stored size is one less than the number of entries: 7 means 8. The clamp then cuts
        // the number to what the resource really holds.
        int declared = ReadBE16(p + 6) + 1;
        specs.resize(std::clamp<int>(declared, 0, int((GetHandleSize(clut) - 8) / 8)));
        for (size_t i = 0; i < specs.size(); ++i) {
            const uint8_t* spec = p + 8 + 8 * i;
            specs[i] = {ReadBE16(spec), {ReadBEU16(spec + 2), ReadBEU16(spec + 4), ReadBEU16(spec + 6)}};
        }
    }
    ReleaseResource(clut);
    return specs;
}

// The list's colours come first, so a list index is also its table index, and the standard colours
// follow. The caller owns the new table. Marked entries read their user data from the current
// document, whichever list is passed.
CTabHandle ColorListToColorTable(THandle<ColorListRec> list)
{
    std::vector<ColorSpec> standard = StandardColorTable();
    int n = ListCount(list);
    int total = n + int(standard.size());
    // Room for one entry is kept even when there are no colours; ctSize is then -1, which readers
    // take as an empty table.
    CTabHandle table(NewHandleClear(8 + 8 * std::max(total, 1)));
    if (!table)
        return nullptr;
    (**table).ctSeed = GetCTSeed();
    (**table).ctFlags = 0;
    (**table).ctSize = int16_t(total - 1);
    const NotebookColors doc = CurrentNotebookColors();
    for (int16_t i = 0; i < n; ++i) {
        // The list and table handles are dereferenced anew on each round, because matching a
        // colour may move both blocks.
        ColorEntryRec e = (**list).entries[i];
        RGBColor rgb = EntryRGB(doc, e, i);
        (**table).ctTable[i] = {0, rgb};
    }
    std::copy(standard.begin(), standard.end(), &(**table).ctTable[n]);
    return table;
}

THandle<ColorListRec> DefaultColorList()
{
    Handle res = GetResource(FOUR_CHAR_CODE("COLL"), 1003);
    if (!res)
        return nullptr;
    THandle<ColorListRec> list;
    Size size = GetHandleSize(res);
    if (size >= 2) {
        const uint8_t* p = reinterpret_cast<const uint8_t*>(*res);
        int count = std::clamp<int>(ReadBE16(p), 0, int((size - 2) / 16));
        list = THandle<ColorListRec>(NewHandleClear(2 + 16 * std::max(count, 1)));
        if (list) {
            (**list).count = int16_t(count);
            for (int i = 0; i < count; ++i) {
                // The resource pointer is worked out again for each entry, after the allocation
                // above may have moved the block.
                p = reinterpret_cast<const uint8_t*>(*res) + 2 + 16 * i;
                // Fills the entry as eight consecutive 16-bit fields starting at red, so the order
                // of the fields in ColorEntryRec must follow the stored order.
                int16_t* f = &(**list).entries[i].red;
                for (int k = 0; k < 8; ++k)
                    f[k] = ReadBE16(p + 2 * k);
            }
        }
    }
    ReleaseResource(res);
    return list;
}

// Copies up to size bytes of a resource into dst; the rest keeps fill.
static void LoadMap(int16_t id, uint8_t* dst, size_t size, uint8_t fill)
{
    // Filled first, so a missing or short resource still leaves each byte of the map defined.
    std::memset(dst, fill, size);
    Handle res = GetResource(FOUR_CHAR_CODE("CMAP"), id);
    if (!res)
        return;
    std::memcpy(dst, *res, std::min<size_t>(size, size_t(GetHandleSize(res))));
    ReleaseResource(res);
}

void InitTheColors()
{
    LoadMap(1004, OldToNewColorMap, 256, 255);
    LoadMap(1002, Color16Map, 16, 1);
    THandle<ColorListRec> defaults = DefaultColorList();
    if (initColorTable)
        DisposeHandle(initColorTable);
    // The table holds its own copies of the colours, so the default list can be disposed straight
    // after.
    initColorTable = defaults ? ColorListToColorTable(defaults) : CTabHandle();
    if (defaults)
        DisposeHandle(defaults);
    if (ThePalette)
        DisposePalette(ThePalette);
    // Cleared before the attempt below: with no table the palette stays null instead of pointing
    // at the disposed one.
    ThePalette = nullptr;
    if (initColorTable)
        ThePalette = NewPalette(int16_t((**initColorTable).ctSize + 1), initColorTable, pmTolerant,
                                kPaletteTolerance);
}

// Finds the nearest colour by the sum of the three channel differences: differences of 100, 0 and
// 50 make 150. Returns noErr for an exact match and 1 for a nearest one, with index valid in both
// cases.
OSErr MatchColorWithList(const ColorSpec* specs, int16_t count, const RGBColor* rgb, int16_t* index)
{
    if (!index)
        return paramErr;
    *index = 0;
    if (!specs || !rgb || count < 1)
        return paramErr;
    auto distance = [rgb](const RGBColor& c) {
        return std::abs(int32_t(c.red) - rgb->red) + std::abs(int32_t(c.green) - rgb->green) +
               std::abs(int32_t(c.blue) - rgb->blue);
    };
    int32_t best = distance(specs[0].rgb);
    for (int16_t i = 1; i < count && best != 0; ++i) {
        int32_t d = distance(specs[i].rgb);
        // Strictly less, so the lowest index wins among equally near colours.
        if (d < best) {
            best = d;
            *index = i;
        }
    }
    return best == 0 ? noErr : 1;
}

int16_t MatchRGB(const RGBColor* rgb)
{
    int16_t result = 1;
    const NotebookColors doc = CurrentNotebookColors();
    if (!doc.colorTable)
        return result;
    // Limits the search to the document's own colours; the standard ones appended to the table are
    // not candidates.
    int16_t count = std::min<int16_t>(ListCount(doc.colorList), int16_t((**doc.colorTable).ctSize + 1));
    if (count <= 0)
        return result;
    // Matching gets a plain pointer into the table, so the block must not move until it returns.
    HLock(doc.colorTable);
    MatchColorWithList((**doc.colorTable).ctTable, count, rgb, &result);
    HUnlock(doc.colorTable);
    return result;
}

void ColorInvertRect(const Rect* rect)
{
    // Clearing the top bit makes the next InvertRect swap the background and highlight colours
    // instead of inverting. QuickDraw sets the bit again after drawing, so it is cleared on each
    // call.
    LMSetHiliteMode(LMGetHiliteMode() & 0x7F);
    RGBColor hilite;
    LMGetHiliteRGB(&hilite);
    HiliteColor(&hilite);
    InvertRect(rect);
}

CGRect MacRectToCGRect(const Rect* rect, CGrafPtr port)
{
    Rect bounds;
    GetPortBounds(port, &bounds);
    CGFloat height = bounds.bottom - bounds.top;
    // Quartz measures y upward from the bottom, so the rectangle's bottom edge becomes its origin.
    // In a port 400 high, top 10 and bottom 30 give y = 370 and height 20.
    return CGRectMake(rect->left, height - rect->bottom, rect->right - rect->left, rect->bottom - rect->top);
}
