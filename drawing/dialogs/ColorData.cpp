// ColorData.cpp - colour conversions of the colour editor and colour palette files.
#include "drawing/dialogs/ColorData.h"

#include "core/ResourceStrings.h"
#include "framework/ClassMessages.h"
#include "framework/FileClass.h"
#include "framework/FileErrors.h"
#include "framework/Alerts.h"
#include "shell/FileCommands.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

// Holds the colour editor's working palette and converts its colours between RGB, CMYK and spot
// colours, sets the drawing colour from them and reads and writes palette files. Each palette slot
// is spread over three parallel arrays, and the marker in its entry tells which array has the
// exact colour. The entry's own numbers are rounded, so conversions start from the exact value
// where the marker names one. Screen drawing goes through two cached colour worlds that share one
// display profile. Loading fills arrays given by the caller, while saving with the dialog writes
// the working arrays.
ColorEntryRec WorkColors[kPaletteColorCount];
// Holds RGB or CMYK in the same storage; the entry's marker at the same index tells which, so the
// two must be changed together.
CMColor WorkExtended[kPaletteColorCount];
ExtendedPantoneColor WorkSpots[kPaletteColorCount];
uint8_t CurColor = 0;
int16_t EditCMYK = 0;
int32_t gPaletteCounter = 1;

namespace {

constexpr int16_t kEditorStrings = 1876;   // 'STR#' of the colour editor
constexpr int16_t kUntitledPaletteFormat = 12;
constexpr int16_t kNotAPaletteReason = 13;
constexpr int16_t kTooShortReason = 14;
// The sum of the record's fields: 64 bytes of name, seven 16-bit colour values (14), then book
// number and colour number (2 each).
constexpr int32_t kSpotRecordSize = 82;

// ---- The two cached colour worlds ----

struct CachedWorld {
    CMWorldRef world = nullptr;
    DisplayIDType display = 0;
};
CachedWorld gRGBWorld, gCMYKWorld;
CMProfileRef gDisplayProfile = nullptr;   // owned: the main display's, kept for both worlds
CMProfileRef gInternalProfile = nullptr;  // borrowed: the internal RGB profile, looked up once

// Answers 0 when the display manager fails, so a world made during such a failure counts as
// current for as long as the lookup keeps failing.
DisplayIDType CurrentDeviceAVID()
{
    DisplayIDType id = 0;
    return DMGetDisplayIDByGDevice(GetMainDevice(), &id, false) == noErr ? id : 0;
}

// Remakes cached when it is missing or was made for another display than the main one now.
CMWorldRef WorldFor(CachedWorld& cached, bool fromCMYK)
{
    const DisplayIDType display = CurrentDeviceAVID();
    if (cached.world && cached.display == display)
        return cached.world;
    // The old world must go before its pointer is cleared, or it would leak. The display profile
    // is shared, so remaking either world also replaces the profile; the other world notices a
    // changed display by its own stored id at its next use.
    if (cached.world)
        CWDisposeColorWorld(cached.world);
    cached.world = nullptr;
    if (gDisplayProfile)
        CMCloseProfile(gDisplayProfile);
    gDisplayProfile = nullptr;
    CMProfileRef source = nullptr;
    if (fromCMYK) {
        if (GetDefaultCMYKProfile(&source) != noErr)
            source = nullptr;
    } else {
        if (!gInternalProfile && GetQVInternalSpaceProfile(&gInternalProfile) != noErr)
            gInternalProfile = nullptr;
        source = gInternalProfile;
    }
    // On failure the cache stays empty, so the next call tries again. Callers have to be ready for
    // a null world.
    if (!source || GetProfileForMainDisplay(&gDisplayProfile) != noErr) {
        gDisplayProfile = nullptr;
        return nullptr;
    }
    if (NCWNewColorWorld(&cached.world, source, gDisplayProfile) != noErr) {
        cached.world = nullptr;
        return nullptr;
    }
    // Recorded only after success, so that the id always belongs to the world beside it.
    cached.display = display;
    return cached.world;
}

CMColor RGBOf(const ColorEntryRec& e)
{
    CMColor c{};
    c.rgb = {EntryToShort(e.red), EntryToShort(e.green), EntryToShort(e.blue)};
    return c;
}

// The CMYK of an RGB colour (0 when the match fails), and the other way round.
CMColor ToCMYK(const CMColor& rgb)
{
    CMColor out{};
    if (MatchedCMYKColorFromCMRGBColor(&rgb, &out) != noErr)
        out = CMColor{};
    return out;
}
CMColor ToRGB(const CMColor& cmyk)
{
    CMColor out{};
    if (MatchedRGBColorFromCMCMYKColor(&cmyk, &out) != noErr)
        out = CMColor{};
    return out;
}

// Changes only the three RGB fields; the CMYK fields and the marker keep what the caller put
// there.
void SetRGBOfEntry(ColorEntryRec* e, const CMRGBColor& c)
{
    e->red = int16_t(RoundToEntry(c.red));
    e->green = int16_t(RoundToEntry(c.green));
    e->blue = int16_t(RoundToEntry(c.blue));
}
void SetCMYKOfEntry(ColorEntryRec* e, const CMCMYKColor& c)
{
    e->cyan = int16_t(RoundToEntry(c.cyan));
    e->magenta = int16_t(RoundToEntry(c.magenta));
    e->yellow = int16_t(RoundToEntry(c.yellow));
    e->black = int16_t(RoundToEntry(c.black));
}

// The source must be in the colour space the world starts from. Matching works in place, and the
// result is then read as RGB; without a world the source itself is read as RGB, so it has to be
// RGB already.
void ForeFromWorld(const CMColor& source, CMWorldRef world)
{
    CMColor shown = source;
    if (world && CWMatchColors(world, &shown, 1) != noErr)
        shown = source;
    const RGBColor fore = {shown.rgb.red, shown.rgb.green, shown.rgb.blue};
    RGBForeColor(&fore);
}

bool ValidIndex(int16_t index) { return index >= 0 && index < kPaletteColorCount; }

// ---- Big-endian fields ----

void Put16(uint8_t* at, uint16_t v)
{
    at[0] = uint8_t(v >> 8);
    at[1] = uint8_t(v);
}
uint16_t Get16(const uint8_t* at) { return uint16_t(at[0] << 8 | at[1]); }

// Writes 16 bytes: seven signed values by their bit pattern and the marker at byte 14. GetEntry
// reads the same order, so the two must change together.
void PutEntry(uint8_t* at, const ColorEntryRec& e)
{
    const uint16_t v[8] = {uint16_t(e.red), uint16_t(e.green), uint16_t(e.blue), uint16_t(e.cyan),
                           uint16_t(e.magenta), uint16_t(e.yellow), uint16_t(e.black), e.marker};
    for (int i = 0; i < 8; ++i)
        Put16(at + 2 * i, v[i]);
}
ColorEntryRec GetEntry(const uint8_t* at)
{
    auto s = [at](int i) { return int16_t(Get16(at + 2 * i)); };
    return ColorEntryRec{s(0), s(1), s(2), s(3), s(4), s(5), s(6), Get16(at + 14)};
}

// The four 16-bit values of an extended colour (an RGB colour's fourth is the one after blue).
void PutExtended(uint8_t* at, const CMColor& c)
{
    const uint16_t v[4] = {c.cmyk.cyan, c.cmyk.magenta, c.cmyk.yellow, c.cmyk.black};
    for (int i = 0; i < 4; ++i)
        Put16(at + 2 * i, v[i]);
}
CMColor GetExtended(const uint8_t* at)
{
    CMColor c{};
    c.cmyk = {Get16(at), Get16(at + 2), Get16(at + 4), Get16(at + 6)};
    return c;
}

// Fills one 82-byte record: name at 0, RGB at 64, CMYK at 70, book at 78, colour number at 80.
// GetSpot depends on the same offsets.
void PutSpot(uint8_t* at, const ExtendedPantoneColor& s)
{
    std::memcpy(at, s.color.name, sizeof s.color.name);
    const uint16_t v[7] = {s.color.rgb.red, s.color.rgb.green, s.color.rgb.blue, s.color.cmyk.cyan,
                           s.color.cmyk.magenta, s.color.cmyk.yellow, s.color.cmyk.black};
    for (int i = 0; i < 7; ++i)
        Put16(at + 64 + 2 * i, v[i]);
    Put16(at + 78, uint16_t(s.bookNumber));
    Put16(at + 80, uint16_t(s.colorNumber));
}
ExtendedPantoneColor GetSpot(const uint8_t* at)
{
    ExtendedPantoneColor s{};
    std::memcpy(s.color.name, at, sizeof s.color.name);
    s.color.rgb = {Get16(at + 64), Get16(at + 66), Get16(at + 68)};
    s.color.cmyk = {Get16(at + 70), Get16(at + 72), Get16(at + 74), Get16(at + 76)};
    s.bookNumber = int16_t(Get16(at + 78));
    s.colorNumber = int16_t(Get16(at + 80));
    return s;
}

std::string Text(const unsigned char* p) { return std::string(reinterpret_cast<const char*>(p + 1), p[0]); }

// The fallback serves when the string resource is missing or empty; the buffer is zeroed first so
// that a lookup that writes nothing also reads as empty.
std::string EditorString(int16_t index, const char* fallback)
{
    unsigned char s[256] = {};
    QVGetIndString(s, kEditorStrings, index);
    return s[0] ? Text(s) : std::string(fallback);
}

// A length-prefixed UTF-8 copy of text cut on a character boundary to at most 255 bytes.
void CopyCut(unsigned char* out, const std::string& text)
{
    size_t n = std::min<size_t>(text.size(), 255);
    // Steps back while the first byte left out is a continuation byte. If a two-byte character
    // fills bytes 254 and 255 of a 256-byte text, the cut moves from 255 to 254 and the whole
    // character is dropped.
    while (n > 0 && n < text.size() && (uint8_t(text[n]) & 0xC0) == 0x80)
        --n;
    out[0] = uint8_t(n);
    std::memcpy(out + 1, text.data(), n);
}

}  // namespace

uint16_t RoundToEntry(uint16_t value)
{
    const auto t = uint32_t(value / ShortToPercent);
    // Rounds to a multiple of ten, halves upwards: 1234 gives 1230 and 1235 gives 1240. Entries
    // are therefore coarser than the 16-bit values they come from.
    return uint16_t((t + 5) / 10 * 10);
}

uint16_t EntryToShort(int16_t value)
{
    // 429487 / 65536 is 6.5535 in 16.16 fixed point; the product rounds to the nearest unit.
    const int64_t product = (int64_t(value) * 429487 + 0x8000) >> 16;
    // Entry 10000 gives 65535; without the half added above it would give 65534. Entry 5000 gives
    // 32767. Negative entries become 0 and those above 10000 stop at 65535.
    return uint16_t(std::clamp<int64_t>(product, 0, 65535));
}

void RGBColorToData(const RGBColor* rgb, ColorEntryRec* out)
{
    if (!rgb || !out)
        return;
    CMColor source{};
    source.rgb = {rgb->red, rgb->green, rgb->blue};
    *out = ColorEntryRec{};
    SetRGBOfEntry(out, source.rgb);
    // Pure black skips the colour matching and is stored as black ink alone, with the other three
    // inks at 0.
    if (rgb->red == 0 && rgb->green == 0 && rgb->blue == 0) {
        out->black = 10000;
        return;
    }
    SetCMYKOfEntry(out, ToCMYK(source).cmyk);
}

void PantoneColorToData(const ExtendedPantoneColor* spot, ColorEntryRec* out)
{
    if (!spot || !out)
        return;
    // Besides filling the caller's entry, this stores the exact spot colour in the working slot of
    // the current colour, or slot 0 when that index is out of range. The entry goes to the
    // caller's record alone, so it has to reach the same slot of WorkColors before ColorsToCMColor
    // can find the spot there.
    const uint8_t current = CurColor < kPaletteColorCount ? CurColor : 0;
    WorkSpots[current] = *spot;
    WorkExtended[current] = CMColor{};
    WorkExtended[current].rgb = spot->color.rgb;
    *out = ColorEntryRec{};
    SetRGBOfEntry(out, spot->color.rgb);
    SetCMYKOfEntry(out, spot->color.cmyk);
    if (spot->color.cmyk.cyan == 0 && spot->color.cmyk.magenta == 0 && spot->color.cmyk.yellow == 0)
        out->black = 10000;
    out->marker = kSpotColorMarker;
}

// Gives the colour in the space the editor is set to, unconverted if it was entered in that space
// and matched from the other one if not. A bad index or null pointer leaves both outputs
// untouched.
void ColorsToCMColor(int16_t index, CMColor* color, Boolean* isCMYK)
{
    if (!ValidIndex(index) || !color || !isCMYK)
        return;
    const ColorEntryRec& e = WorkColors[index];
    const CMColor& extended = WorkExtended[index];
    *isCMYK = EditCMYK != 0;
    if (EditCMYK) {
        switch (e.marker) {
        case kSyncCMYKMarker:
            *color = extended;
            break;
        case kSpotColorMarker:
            *color = CMColor{};
            color->cmyk = WorkSpots[index].color.cmyk;
            break;
        case kSyncRGBMarker:
            *color = ToCMYK(extended);
            break;
        // No known marker means that the extended colour can't be relied on, so the entry's
        // rounded RGB is the starting point.
        default:
            *color = ToCMYK(RGBOf(e));
            break;
        }
        return;
    }
    switch (e.marker) {
    case kSpotColorMarker:
    case kSyncRGBMarker:
        *color = extended;
        break;
    case kSyncCMYKMarker:
        *color = ToRGB(extended);
        break;
    default:
        *color = RGBOf(e);
        break;
    }
}

void CMColorToData(int16_t index, const CMColor* color, Boolean isCMYK)
{
    if (!ValidIndex(index) || !color)
        return;
    // The exact colour is kept here while the entry gets rounded values and a marker naming the
    // space. ColorsToCMColor can then return it without loss; a slot that held a spot colour stops
    // counting as one, though its spot record stays.
    WorkExtended[index] = *color;
    ColorEntryRec& e = WorkColors[index];
    if (isCMYK) {
        e.marker = kSyncCMYKMarker;
        SetCMYKOfEntry(&e, color->cmyk);
        SetRGBOfEntry(&e, ToRGB(*color).rgb);
    } else {
        e.marker = kSyncRGBMarker;
        SetRGBOfEntry(&e, color->rgb);
        SetCMYKOfEntry(&e, ToCMYK(*color).cmyk);
    }
}

void SetPaletteColor(int16_t n)
{
    // Colour numbers start at 2 for the first slot: 2 picks WorkColors[0]. A number outside the
    // palette leaves the drawing colour as it was.
    if (!ValidIndex(int16_t(n - 2)))
        return;
    ForeFromWorld(RGBOf(WorkColors[n - 2]), GetMyColorConversionWorld());
}

void SetPaletteColorFromCMYK(int16_t n)
{
    if (!ValidIndex(int16_t(n - 2)))
        return;
    const ColorEntryRec& e = WorkColors[n - 2];
    CMColor cmyk{};
    cmyk.cmyk = {EntryToShort(e.cyan), EntryToShort(e.magenta), EntryToShort(e.yellow), EntryToShort(e.black)};
    CMWorldRef world = GetMyCMYKToMonitorColorConversionWorld();
    // Without a world the CMYK numbers would be taken for red, green and blue, so they are
    // converted to RGB first.
    ForeFromWorld(world ? cmyk : ToRGB(cmyk), world);
}

// Hue, saturation and lightness come back from 0 to 1, and a null output pointer is skipped.
// Inputs outside 0 to 1 are clamped.
void RGB_to_HSL(double r, double g, double b, double* hue, double* saturation, double* lightness)
{
    // On the 16-bit scale first, as the colour pickers' components are.
    auto scaled = [](double v) { return double(uint16_t(std::clamp(v, 0.0, 1.0) * 65535)) / 65535; };
    r = scaled(r);
    g = scaled(g);
    b = scaled(b);
    const double high = std::max({r, g, b}), low = std::min({r, g, b});
    const double l = (high + low) / 2, range = high - low;
    double h = 0, s = 0;
    // Greys have no range and keep hue and saturation 0, which also avoids dividing by zero. Red 1
    // with green and blue 0.5 gives lightness 0.75 and saturation about 0.5 / 0.5 = 1.
    if (range > 0) {
        s = l <= 0.5 ? range / (high + low) : range / (2 - high - low);
        if (high == r)
            h = (g - b) / range;
        else if (high == g)
            h = 2 + (b - r) / range;
        else
            h = 4 + (r - g) / range;
        h /= 6;
        // Colours between magenta and red come out negative: red 1, green 0, blue 0.5 gives -0.5 /
        // 6, about -0.083, which wraps to 0.917.
        if (h < 0)
            h += 1;
    }
    if (hue)
        *hue = h;
    if (saturation)
        *saturation = s;
    if (lightness)
        *lightness = l;
}

CMWorldRef GetMyColorConversionWorld() { return WorldFor(gRGBWorld, false); }
CMWorldRef GetMyCMYKToMonitorColorConversionWorld() { return WorldFor(gCMYKWorld, true); }

// Everything is reset to empty, so a later drawing call simply builds its world again.
void CleanupColorConversions()
{
    if (gDisplayProfile)
        CMCloseProfile(gDisplayProfile);
    gDisplayProfile = nullptr;
    gInternalProfile = nullptr;   // borrowed from the profile cache: only forgotten
    for (CachedWorld* cached : {&gRGBWorld, &gCMYKWorld}) {
        if (cached->world)
            CWDisposeColorWorld(cached->world);
        *cached = CachedWorld{};
    }
}

// ---- Palette files ----

OSErr LoadColors(FileParamRec* pb, ColorEntryRec* entries, CMColor* extended, ExtendedPantoneColor* spots)
{
    if (!pb || !entries || !extended || !spots)
        return paramErr;
    // Works on a copy, so the caller's record keeps its name and flags whatever happens here.
    FileParamRec record = *pb;
    record.quiet = 1;
    if (FileClass(kMsgGetFileInfo, 0, &record)) {
        const OSType type = record.finderInfo.fdType;
        // A file without a type is let through and judged by its length; a failed information call
        // is also passed over, leaving the open to report the trouble.
        if (type != 0 && type != kPaletteFileType)
            return kPaletteWrongKind;
    }
    record.fileFlags |= kFileNoByteOrder;
    if (!FileClass(kMsgOpenFile, 0, &record))
        return LastFileError ? LastFileError : OSErr(ioErr);
    uint8_t bytes[kPaletteFileSize] = {};
    // Longer files are read up to the full palette size and the rest is ignored.
    const int32_t wanted = std::min(record.logicalEOF, kPaletteFileSize);
    OSErr err = noErr;
    if (wanted < kPaletteEntriesSize) {
        err = kPaletteTooShort;
    } else {
        record.dataIsHandle = 0;
        record.dataRef.ptr = bytes;
        record.byteCount = wanted;
        if (!FileClass(kMsgRead, 0, &record))
            err = LastFileError ? LastFileError : OSErr(ioErr);
        else if (record.byteCount != wanted)
            err = eofErr;
    }
    // Reached after every successful open, including the too-short and failed-read cases, so the
    // file doesn't stay open.
    FileClass(kMsgCloseFile, 0, &record);
    if (err != noErr)
        return err;
    // The caller's arrays are first touched here, after all errors have been ruled out, so a
    // failed load leaves the palette as it was.
    for (int i = 0; i < kPaletteColorCount; ++i)
        entries[i] = GetEntry(bytes + 16 * i);
    // Shorter palettes are accepted: entries alone, or entries and extended colours. A block that
    // isn't complete is skipped and its array keeps its earlier contents, so callers should preset
    // the arrays.
    if (wanted >= kPaletteExtendedEnd)
        for (int i = 0; i < kPaletteColorCount; ++i)
            extended[i] = GetExtended(bytes + kPaletteEntriesSize + 8 * i);
    if (wanted >= kPaletteFileSize)
        for (int i = 0; i < kPaletteColorCount; ++i)
            spots[i] = GetSpot(bytes + kPaletteExtendedEnd + kSpotRecordSize * i);
    return noErr;
}

// Lays out three blocks one after the other: all entries, all extended colours, all spot records.
// LoadColors relies on this order to accept files that end after a block.
void PaletteFileBytes(const ColorEntryRec* entries, const CMColor* extended, const ExtendedPantoneColor* spots,
                      uint8_t out[kPaletteFileSize])
{
    for (int i = 0; i < kPaletteColorCount; ++i) {
        PutEntry(out + 16 * i, entries[i]);
        PutExtended(out + kPaletteEntriesSize + 8 * i, extended[i]);
        PutSpot(out + kPaletteExtendedEnd + kSpotRecordSize * i, spots[i]);
    }
}

// The writing is done by the function handed to WriteFileBeside, which reports success by its
// result and the reason for a failure through the captured variable. The target's type and creator
// are set even if the write fails.
OSErr WritePaletteFile(FileParamRec* target, const ColorEntryRec* entries, const CMColor* extended,
                       const ExtendedPantoneColor* spots)
{
    if (!target || !entries || !extended || !spots)
        return paramErr;
    uint8_t bytes[kPaletteFileSize];
    PaletteFileBytes(entries, extended, spots, bytes);
    target->fileType = kPaletteFileType;
    target->fileCreator = kPaletteFileCreator;
    OSErr failure = noErr;
    const bool placed = WriteFileBeside(target, [&](FileParamRec* temp) {
        temp->fileFlags |= kFileNoByteOrder;
        if (!FileClass(kMsgOpenFile, 0, temp)) {
            failure = LastFileError;
            return false;
        }
        temp->dataIsHandle = 0;
        temp->dataRef.ptr = bytes;
        temp->byteCount = kPaletteFileSize;
        // A short write counts as a failure even when the call itself succeeds.
        bool written = FileClass(kMsgWrite, 0, temp) != 0 && temp->byteCount == kPaletteFileSize;
        if (written) {
            temp->logicalEOF = kPaletteFileSize;
            written = FileClass(kMsgSetEOF, 0, temp) != 0;
        }
        if (!written)
            failure = LastFileError ? LastFileError : OSErr(ioErr);
        // The record outlives this function's byte buffer, so the pointer to it is dropped.
        temp->dataRef.ptr = nullptr;
        // A failed close spoils an otherwise good write, but after an earlier failure the first
        // error is the one kept.
        if (!FileClass(kMsgCloseFile, 0, temp) && written) {
            failure = LastFileError;
            written = false;
        }
        return written;
    });
    if (placed)
        return noErr;
    // Covers failures outside the function above and those that left no error code, so the caller
    // can't mistake a failed save for noErr.
    if (failure == noErr)
        failure = LastFileError ? LastFileError : OSErr(ioErr);
    return failure;
}

// Answers 1, with no alert, when the file dialog yields no file; noErr after a save; otherwise the
// error, which the user has already been shown.
OSErr SavePaletteWithDialog()
{
    FileParamRec record{};
    record.fileCreator = kPaletteFileCreator;
    record.fileType = kPaletteFileType;
    std::string name = EditorString(kUntitledPaletteFormat, "Untitled Color Palette #%i");
    // A format without the placeholder is used as it stands.
    if (const size_t at = name.find("%i"); at != std::string::npos)
        name.replace(at, 2, std::to_string(gPaletteCounter));
    CopyCut(record.utf8Name, name);
    if (!FileClass(kMsgPutFile, 0, &record))
        return 1;
    // Whether the file about to be replaced is of another kind: only then does the counter advance.
    bool otherKind = false;
    // Has to be looked up before the write, which replaces the old file and its type. A separate
    // copy keeps these calls from altering the record that is saved. A new name leaves the flag
    // false.
    FileParamRec there = record;
    there.quiet = 1;
    if (FileClass(kMsgExists, 0, &there) && FileClass(kMsgGetFileInfo, 0, &there)) {
        const FInfo& info = there.finderInfo;
        otherKind = info.fdType != kPaletteFileType || (info.fdCreator != 0 && info.fdCreator != kPaletteFileCreator);
    }
    const OSErr err = WritePaletteFile(&record, WorkColors, WorkExtended, WorkSpots);
    if (err != noErr) {
        FileErrorAlert(kSaveFailedMessage, Text(record.utf8Name), err);
        return err;
    }
    if (otherKind)
        ++gPaletteCounter;
    return noErr;
}

// LoadColors shows nothing itself, so its caller passes the error on to here. The two palette
// errors get a reason in words; others go to the general file alert with their code.
void ReportPaletteLoadError(const FileParamRec* pb, OSErr err)
{
    if (!pb || err == noErr)
        return;
    const std::string name = Text(pb->utf8Name);
    if (err != kPaletteWrongKind && err != kPaletteTooShort) {
        FileErrorAlert(kOpenFailedMessage, name, err);
        return;
    }
    unsigned char file[256], reason[256];
    CopyCut(file, name);
    CopyCut(reason, err == kPaletteWrongKind ? EditorString(kNotAPaletteReason, "it is not a colour palette file")
                                             : EditorString(kTooShortReason, "it is too short to be a colour palette"));
    OK3Alert(kOpenFailedMessage, file, reason, nullptr);
}
