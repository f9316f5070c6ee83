// CMYKMode.cpp - the CMYK drawing flag, generic profiles and conversion, the colour picker run and the
// spot colour name queries.
#include "drawing/core/color/CMYKMode.h"

#include "document/notebook/Notebook.h"
#include "drawing/core/color/ColorEntries.h"
#include "drawing/core/color/ColorProfiles.h"
#include "framework/Utilities.h"

#include <cstdio>
#include <cstring>

// Turns stored preferences, profiles and document records into answers for the colour code. The
// generic conversion opens its two profiles through the shared cache, builds one colour world from
// them and reuses it for the run. A picker run lends borrowed profiles to the system dialog, whose
// callback reports through chosenColor, and hands the accepted colour back in the request. Spot
// queries copy a record out of the notebook's handle first and then judge the copy, so no pointer
// into movable memory leaves the helpers.
PMColor chosenColor;

namespace {


constexpr char kGenericRGBPath[] = "/System/Library/ColorSync/Profiles/Generic RGB Profile.icc";
constexpr char kGenericCMYKPath[] = "/System/Library/ColorSync/Profiles/Generic CMYK Profile.icc";

// Records are found by multiplying the position by the constant and then read through the struct,
// so a differing size would misplace the records after the first.
static_assert(sizeof(ExtendedPantoneColor) == kSpotColorRecordSize);

// The cached profile of one path plus one reference for the caller, or null after printing the error.
CMProfileRef OpenCachedProfile(CMProfileRef* cache, const char* path)
{
    if (!*cache) {
        CMProfileLocation location{};
        location.locType = cmPathBasedProfile;
        // The count leaves the last byte alone, and the zeroed structure makes that byte the
        // terminator even for a path that fills the array.
        std::strncpy(location.u.pathLoc.path, path, sizeof location.u.pathLoc.path - 1);
        CMProfileRef prof = nullptr;
        CMError err = CMOpenProfile(&prof, &location);
        if (err != noErr) {
            std::fprintf(stderr, "couldn't open generic profile due to error %d\n", static_cast<int>(err));
            return nullptr;
        }
        *cache = prof;
    }
    // The cache keeps the reference from the open; without this extra one the first caller's close
    // could free the profile that later calls return.
    CMCloneProfileRef(*cache);
    return *cache;
}

Handle DocumentSpotColors()
{
    const NoteBookRec* nb = NotebookHeader(GetCurrentNoteBook());
    return nb ? nb->spotColors : Handle();
}

// Copies the spot record at position out of the document's spot colour data; false when there is no
// valid data or the position lies outside it.
bool CopySpotRecord(int16_t position, ExtendedPantoneColor* record)
{
    Handle data = DocumentSpotColors();
    if (!data || position < 0)
        return false;
    bool copied = false;
    // The old state is put back at the end instead of a plain unlock, so a handle that was locked
    // on entry stays locked.
    SignedByte state = HGetState(data);
    HLock(data);
    if (IsValidHdl(data)) {
        // Position 2 starts at byte 164 and is accepted from a size of 246 upward; a cut-off last
        // record counts as outside.
        int32_t offset = int32_t(position) * kSpotColorRecordSize;
        if (offset + kSpotColorRecordSize <= GetHandleSize(data)) {
            CopyAnExtendedPantoneColor(reinterpret_cast<const ExtendedPantoneColor*>(*data + offset), record);
            copied = true;
        }
    }
    HSetState(data, state);
    return copied;
}

bool IsSpotRecord(const ExtendedPantoneColor& record) { return record.bookNumber != 0 && record.colorNumber != 0; }

}  // namespace

// ---- Flag ---------------------------------------------------------------------------------------------

Boolean DrawingInCMYK() { return currentPrefs && ((**currentPrefs).optionFlags & kPrefsDrawInCMYK) != 0; }

void SetDrawingInCMYK(Boolean cmyk)
{
    if (!currentPrefs)
        return;
    if (cmyk)
        (**currentPrefs).optionFlags |= kPrefsDrawInCMYK;
    else
        (**currentPrefs).optionFlags &= ~kPrefsDrawInCMYK;
}

// ---- Generic profiles ---------------------------------------------------------------------------------

CMProfileRef OpenGenericRGBProfile()
{
    static CMProfileRef cache = nullptr;
    return OpenCachedProfile(&cache, kGenericRGBPath);
}

CMProfileRef OpenGenericCMYKProfile()
{
    static CMProfileRef cache = nullptr;
    return OpenCachedProfile(&cache, kGenericCMYKPath);
}

CMError GenericRGBtoCMYK(const CMColor* src, CMColor* dst)
{
    // The references taken here are held for the run, and a profile is asked for again just while
    // its pointer is null.
    static CMProfileRef rgb = nullptr;
    static CMProfileRef cmyk = nullptr;
    static CMWorldRef world = nullptr;
    if (!rgb)
        rgb = OpenGenericRGBProfile();
    if (!cmyk)
        cmyk = OpenGenericCMYKProfile();
    *dst = *src;
    if (!world) {
        // A null profile would make a world into sRGB: without both profiles there is no conversion.
        if (!rgb || !cmyk)
            return fnfErr;
        CMError err = NCWNewColorWorld(&world, rgb, cmyk);
        if (err != noErr) {
            // Keeps the pointer null so the next call builds the world again instead of matching
            // through a failed one.
            world = nullptr;
            return err;
        }
    }
    return CWMatchColors(world, dst, 1);
}

// ---- Colour picker ------------------------------------------------------------------------------------

void MyColorChangedProc(int32_t /*userData*/, NPMColor* newColor)
{
    if (newColor)
        chosenColor = *newColor;
}

ColorChangedProcPtr GetMyColorChangeUPP()
{
    static const ColorChangedProcPtr upp = MyColorChangedProc;
    return upp;
}

Boolean PickAColorWithColorPicker(ColorPickRequestRec* request)
{
    // Both profiles are borrowed: the colour-profile layer keeps them for the run.
    CMProfileRef internal = nullptr;
    if (GetQVInternalSpaceProfile(&internal) != noErr || !internal)
        return false;
    // An RGB request uses the internal profile for both ends; a CMYK one replaces just the profile
    // its colours are described in.
    CMProfileRef colorProfile = internal;
    if (request->cmyk && (GetDefaultCMYKProfile(&colorProfile) != noErr || !colorProfile))
        return false;

    NColorPickerInfo info{};
    chosenColor = PMColor{};
    info.theColor.profile = colorProfile;
    info.theColor.color = request->startColor;
    info.dstProfile = internal;
    info.flags = kColorPickerDialogIsMoveable | kColorPickerDialogIsModal | kColorPickerAppIsColorSyncAware;
    info.placeWhere = kDeepestColorScreen;
    info.pickerType = request->pickerType;
    info.colorProc = GetMyColorChangeUPP();
    std::memcpy(info.prompt, request->prompt, sizeof info.prompt);
    info.mInfo = PickerMenuItemInfo{-1, -1, -1, -1, -1, -1};

    bool chosen = NPickColor(&info) == noErr && info.newColorChosen;
    if (chosen) {
        // The picker may answer in another profile. pickedColor carries no profile, so its
        // components are first matched back to the one the request's colours use.
        if (info.theColor.profile && info.theColor.profile != colorProfile) {
            CMWorldRef world = nullptr;
            if (NCWNewColorWorld(&world, info.theColor.profile, colorProfile) == noErr && world) {
                CWMatchColors(world, &info.theColor.color, 1);
                CWDisposeColorWorld(world);
            }
            CMCloseProfile(info.theColor.profile);
        }
        request->pickedColor = info.theColor.color;
    }
    return chosen;
}

// ---- Spot colour names --------------------------------------------------------------------------------

Boolean HaveAPantoneColor(int16_t position)
{
    ExtendedPantoneColor record;
    return CopySpotRecord(position, &record) && IsSpotRecord(record);
}

Boolean GetPantoneStringEquivalent(int16_t position, unsigned char* name)
{
    ExtendedPantoneColor record;
    if (!CopySpotRecord(position, &record) || !IsSpotRecord(record))
        return false;
    // Builds a length-prefixed string: a 5-letter name gives the byte 5 and then five characters,
    // with no closing zero.
    name[0] = PantoneNameLength(record.color);
    std::memcpy(name + 1, record.color.name + 1, name[0]);
    return true;
}
