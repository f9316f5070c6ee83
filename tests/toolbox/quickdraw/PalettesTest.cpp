// PalettesTest.cpp - palettes made from colour tables and back, the palette of a window, and activating it
// on indexed and direct screens.
#include "toolbox/quickdraw/Palettes.h"

#include <gtest/gtest.h>

namespace {

// Builds palettes from a three-colour table (white, black, red), converts them back to tables,
// attaches them to a window reference and loads them into screen colour tables. The window is a
// plain number that is never created here; it only serves as the key a palette is kept under. That
// link and the screen list outlive a test, so the fixture's teardown clears both.
constexpr WindowRef kWindow = 42;

CTabHandle MakeTable(std::initializer_list<RGBColor> colors)
{
    // A table is an 8-byte header and 8 bytes per entry, so three colours take 32 bytes. ctSize
    // holds the count less one, here 2.
    CTabHandle t(NewHandleClear(8 + 8 * Size(colors.size())));
    (**t).ctSize = int16_t(colors.size() - 1);
    int16_t i = 0;
    for (const RGBColor& c : colors)
        (**t).ctTable[i++] = {0, c};
    return t;
}

class Palettes : public ::testing::Test {
protected:
    void SetUp() override
    {
        table = MakeTable({{0xFFFF, 0xFFFF, 0xFFFF}, {0, 0, 0}, {0xFFFF, 0, 0}});
    }
    void TearDown() override
    {
        SetPalette(kWindow, nullptr, false);
        DisposeHandle(table);
        QDResetScreenDevices();
    }
    CTabHandle table;
};

TEST_F(Palettes, NewPaletteTakesTheTableColoursThenBlack)
{
    PaletteHandle p = NewPalette(5, table, pmTolerant, 500);
    ASSERT_TRUE(p);
    EXPECT_EQ((**p).pmEntries, 5);
    // The size follows the five entries asked for, at 16 bytes each, not the three colours in the
    // table.
    EXPECT_EQ(GetHandleSize(p), kPaletteHeaderSize + 5 * 16);
    RGBColor c;
    GetEntryColor(p, 2, &c);
    EXPECT_EQ(c.red, 0xFFFF);
    EXPECT_EQ(c.green, 0);
    GetEntryColor(p, 4, &c);   // past the table
    EXPECT_EQ(c.red | c.green | c.blue, 0);
    EXPECT_EQ((**p).pmInfo[4].ciUsage, pmTolerant);
    EXPECT_EQ((**p).pmInfo[4].ciTolerance, 500);
    // The colour is preset to nonzero, so the 0 read next must have been written by the call.
    c = {1, 1, 1};
    GetEntryColor(p, 5, &c);   // no such entry
    EXPECT_EQ(c.red, 0);
    GetEntryColor(p, -1, &c);
    EXPECT_EQ(c.red, 0);
    EXPECT_FALSE(NewPalette(-1, table, 0, 0));
    DisposePalette(p);
}

TEST_F(Palettes, TablesAndPalettesConvertBothWays)
{
    // One entry to start with, so the conversion has to grow the palette to the table's three.
    PaletteHandle p = NewPalette(1, nullptr, pmCourteous, 0);
    CTab2Palette(table, p, pmExplicit, 7);
    ASSERT_EQ((**p).pmEntries, 3);
    EXPECT_EQ((**p).pmInfo[2].ciRGB.red, 0xFFFF);
    EXPECT_EQ((**p).pmInfo[2].ciUsage, pmExplicit);
    EXPECT_EQ((**p).pmInfo[0].ciTolerance, 7);

    // This table is too small as well: Palette2CTab must resize it from 16 to 32 bytes and give it
    // a new seed.
    CTabHandle back = MakeTable({{1, 2, 3}});
    int32_t seed = (**back).ctSeed;
    Palette2CTab(p, back);
    ASSERT_EQ((**back).ctSize, 2);
    EXPECT_EQ(GetHandleSize(back), 8 + 3 * 8);
    EXPECT_NE((**back).ctSeed, seed);
    EXPECT_EQ((**back).ctTable[0].rgb.blue, 0xFFFF);
    // MakeTable stored 0 in the value fields, so this index comes from the conversion.
    EXPECT_EQ((**back).ctTable[2].value, 2);
    DisposeHandle(back);
    DisposePalette(p);
}

TEST_F(Palettes, WindowsKeepTheirPaletteUntilItIsDisposed)
{
    EXPECT_FALSE(GetPalette(kWindow));
    PaletteHandle p = NewPalette(3, table, pmTolerant, 500);
    SetPalette(kWindow, p, true);
    EXPECT_EQ(GetPalette(kWindow), p);
    SetPalette(0, p, true);   // no window
    EXPECT_FALSE(GetPalette(0));
    // Disposing of the palette also unlinks it from the window, so GetPalette cannot hand out a
    // dead handle.
    DisposePalette(p);
    EXPECT_FALSE(GetPalette(kWindow));
}

TEST_F(Palettes, ActivatingLoadsTheIndexedScreensOnly)
{
    ScreenDeviceRec screens[] = {{{0, 0, 100, 100}, 8, true}, {{0, 100, 100, 200}, 32, false}};
    ASSERT_EQ(QDSetScreenDevices(screens, 2), noErr);
    GDHandle indexed = GetDeviceList(), direct = GetNextDevice(indexed);
    ColorSpec before[256];
    GetDeviceColors(indexed, before, 256);
    int32_t seed = GetDeviceSeed(indexed), directSeed = GetDeviceSeed(direct);

    ActivatePalette(kWindow);   // no palette: nothing happens
    EXPECT_EQ(GetDeviceSeed(indexed), seed);

    // Entry 0 gets a colour of its own, entry 1 is made courteous and entry 2 stays red. These
    // edits must come before ActivatePalette, which reads the entries.
    PaletteHandle p = NewPalette(3, table, pmTolerant, 500);
    (**p).pmInfo[1].ciUsage = pmCourteous;   // a courteous entry takes no slot
    (**p).pmInfo[0].ciRGB = {0x1111, 0x2222, 0x3333};
    SetPalette(kWindow, p, true);
    ActivatePalette(kWindow);
    ColorSpec after[256];
    ASSERT_EQ(GetDeviceColors(indexed, after, 256), 256);
    EXPECT_NE(GetDeviceSeed(indexed), seed);
    EXPECT_EQ(GetDeviceSeed(direct), directSeed);
    EXPECT_EQ(after[0].rgb.green, 0x2222);
    // The skipped entry leaves its slot as it was and does not shift the others: entry 2 still
    // goes to slot 2. Slot 3, past the palette, keeps its colour too.
    EXPECT_EQ(after[1].rgb.red, before[1].rgb.red);
    EXPECT_EQ(after[1].rgb.blue, before[1].rgb.blue);
    EXPECT_EQ(after[2].rgb.red, 0xFFFF);
    EXPECT_EQ(after[2].rgb.green, 0);
    EXPECT_EQ(after[3].rgb.red, before[3].rgb.red);
    DisposePalette(p);
}

}  // namespace
