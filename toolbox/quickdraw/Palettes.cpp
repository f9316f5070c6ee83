// Palettes.cpp - palettes, the palette of each window, and loading a palette into the indexed screens.
#include "toolbox/quickdraw/Palettes.h"

#include "toolbox/quickdraw/QuickDrawPrivate.h"

#include <algorithm>
#include <map>

namespace {

// Maps a window to its palette handle without owning it: several windows may share one palette,
// and replacing an entry disposes nothing.
std::map<WindowRef, PaletteHandle>& WindowPalettes()
{
    static std::map<WindowRef, PaletteHandle> palettes;
    return palettes;
}

// The entry count callers may index up to. The stored pmEntries is limited to what the handle's
// size can hold, and a null, invalid or short handle counts as 0, so callers need no further check
// before reading pmInfo.
int16_t PaletteEntries(PaletteHandle palette)
{
    if (!palette || !IsValidHandleId(palette) || !*palette || GetHandleSize(palette) < kPaletteHeaderSize)
        return 0;
    Size room = (GetHandleSize(palette) - kPaletteHeaderSize) / Size(sizeof(ColorInfo));
    return int16_t(std::clamp<Size>((**palette).pmEntries, 0, room));
}

int16_t TableEntries(CTabHandle table)
{
    if (!table || !IsValidHandleId(table) || !*table || GetHandleSize(table) < 8)
        return 0;
    Size room = (GetHandleSize(table) - 8) / Size(sizeof(ColorSpec));
    // ctSize is the last index, hence the + 1: a ctSize of 255 in a handle with room for 16
    // entries gives 16, and -1 gives an empty table.
    return int16_t(std::clamp<Size>(Size((**table).ctSize) + 1, 0, room));
}

Size PaletteSize(int16_t entries)
{
    return kPaletteHeaderSize + Size(sizeof(ColorInfo)) * entries;
}

}  // namespace

PaletteHandle NewPalette(int16_t entries, CTabHandle srcColors, int16_t srcUsage, int16_t srcTolerance)
{
    if (entries < 0)
        return nullptr;
    PaletteHandle palette(NewHandleClear(PaletteSize(entries)));
    if (!palette)
        return nullptr;
    int16_t colors = TableEntries(srcColors);
    (**palette).pmEntries = entries;
    for (int16_t i = 0; i < entries; ++i) {
        ColorInfo& info = (**palette).pmInfo[i];
        // A missing or short colour table is not an error; entries beyond its end become black.
        info.ciRGB = i < colors ? (**srcColors).ctTable[i].rgb : RGBColor{0, 0, 0};
        info.ciUsage = srcUsage;
        info.ciTolerance = srcTolerance;
    }
    return palette;
}

void DisposePalette(PaletteHandle palette)
{
    if (!palette || !IsValidHandleId(palette))
        return;
    // Every window using the palette is unlinked before the handle is freed, so none is left
    // pointing at it. The erase call supplies the next iterator, since the erased one is no longer
    // usable.
    auto& palettes = WindowPalettes();
    for (auto it = palettes.begin(); it != palettes.end();)
        it = it->second == palette ? palettes.erase(it) : std::next(it);
    DisposeHandle(palette);
}

void CTab2Palette(CTabHandle srcCTab, PaletteHandle dstPalette, int16_t srcUsage, int16_t srcTolerance)
{
    if (!dstPalette || !IsValidHandleId(dstPalette))
        return;
    int16_t n = TableEntries(srcCTab);
    // The palette is resized to fit the table exactly, so an empty or null source leaves it with
    // no entries. On failure pmEntries stays as it was.
    SetHandleSize(dstPalette, PaletteSize(n));
    if (MemError() != noErr)
        return;
    (**dstPalette).pmEntries = n;
    for (int16_t i = 0; i < n; ++i)
        (**dstPalette).pmInfo[i] = {(**srcCTab).ctTable[i].rgb, srcUsage, srcTolerance, {0, 0, 0}};
}

void Palette2CTab(PaletteHandle srcPalette, CTabHandle dstCTab)
{
    if (!dstCTab || !IsValidHandleId(dstCTab))
        return;
    int16_t n = PaletteEntries(srcPalette);
    // Room for one ColorSpec is kept even when the palette is empty; ctSize is then -1, which
    // TableEntries reads back as no entries.
    SetHandleSize(dstCTab, 8 + Size(sizeof(ColorSpec)) * std::max<int16_t>(n, 1));
    if (MemError() != noErr)
        return;
    (**dstCTab).ctSeed = NextColorSeed();
    (**dstCTab).ctFlags = 0;
    (**dstCTab).ctSize = int16_t(n - 1);
    for (int16_t i = 0; i < n; ++i)
        (**dstCTab).ctTable[i] = {i, (**srcPalette).pmInfo[i].ciRGB};
}

void GetEntryColor(PaletteHandle srcPalette, int16_t srcEntry, RGBColor* dstRGB)
{
    if (!dstRGB)
        return;
    *dstRGB = srcEntry >= 0 && srcEntry < PaletteEntries(srcPalette) ? (**srcPalette).pmInfo[srcEntry].ciRGB
                                                                      : RGBColor{0, 0, 0};
}

PaletteHandle GetPalette(WindowRef window)
{
    auto it = WindowPalettes().find(window);
    if (it == WindowPalettes().end())
        return nullptr;
    // A palette freed by some way other than DisposePalette can still be in the map, so a stale
    // handle is answered as null.
    return IsValidHandleId(it->second) ? it->second : PaletteHandle();
}

void SetPalette(WindowRef window, PaletteHandle palette, Boolean)
{
    if (!window)
        return;
    // A null palette removes the window's entry. The unnamed Boolean has no effect here.
    if (palette)
        WindowPalettes()[window] = palette;
    else
        WindowPalettes().erase(window);
}

// Loads the window's palette into the colour tables of the indexed screens, entry i into slot i. A
// window without a palette, or with an empty one, changes nothing.
void ActivatePalette(WindowRef window)
{
    PaletteHandle palette = GetPalette(window);
    int16_t n = PaletteEntries(palette);
    if (n == 0)
        return;
    for (GDHandle gd = GetDeviceList(); gd; gd = GetNextDevice(gd)) {
        if (GetDeviceType(gd) != clutType)
            continue;
        // The first call passes no buffer and just asks for the table's size; the second fills the
        // vector.
        std::vector<ColorSpec> colors(size_t(GetDeviceColors(gd, nullptr, 0)));
        GetDeviceColors(gd, colors.data(), int16_t(colors.size()));
        // The shorter of palette and table decides: 16 entries on a 256-colour screen touch slots
        // 0 to 15, and 256 entries on a 16-colour screen use the first 16.
        int16_t slots = std::min<int16_t>(n, int16_t(colors.size()));
        for (int16_t i = 0; i < slots; ++i)
            if ((**palette).pmInfo[i].ciUsage != pmCourteous)
                colors[i].rgb = (**palette).pmInfo[i].ciRGB;
        // The whole table goes back in one call, so the device takes one new seed, even when all
        // entries were courteous.
        SetDeviceColors(gd, colors.data(), int16_t(colors.size()));
    }
}
