// DevicesTest.cpp - the screen device list: the default main screen, configurations of several screens,
// dropped devices, indexed colour tables and display ids.
#include "toolbox/quickdraw/QuickDraw.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Installs screen configurations with QDSetScreenDevices, walks the resulting list through
// GetDeviceList and GetNextDevice, and checks the attributes, colours, seeds and display ids the
// devices answer with. The list and the current device are shared by the whole process, so the
// fixture resets them after a test; otherwise one configuration would leak into the next test.
// Some handles are deliberately kept across a reconfiguration, to pin down how a dropped device
// behaves.
class Devices : public ::testing::Test {
protected:
    void TearDown() override { QDResetScreenDevices(); }
};

std::vector<GDHandle> ListedDevices()
{
    std::vector<GDHandle> list;
    // The cap of 100 ends the walk if the links ever form a cycle, so a broken list fails a size
    // check instead of hanging the run.
    for (GDHandle gd = GetDeviceList(); gd && list.size() < 100; gd = GetNextDevice(gd))
        list.push_back(gd);
    return list;
}

TEST_F(Devices, DefaultIsOneDirectMainScreen)
{
    QDResetScreenDevices();
    std::vector<GDHandle> list = ListedDevices();
    ASSERT_EQ(list.size(), 1u);
    GDHandle main = GetMainDevice();
    EXPECT_EQ(list[0], main);
    EXPECT_EQ(GetGDevice(), main);
    Rect r;
    GetDeviceRect(main, &r);
    // Rect fields run top, left, bottom, right, so this screen is 1920 wide and 1080 high.
    Rect screen = {0, 0, 1080, 1920};
    EXPECT_TRUE(EqualRect(&r, &screen));
    EXPECT_EQ(GetDevicePixelDepth(main), 32);
    EXPECT_EQ(GetDeviceType(main), directType);
    EXPECT_TRUE(TestDeviceAttribute(main, screenDevice));
    EXPECT_TRUE(TestDeviceAttribute(main, mainScreen));
    // The result is the size of the device's colour table, not the number of entries copied, so a
    // null buffer with count 0 just asks for it. A direct device has no table and answers 0.
    EXPECT_EQ(GetDeviceColors(main, nullptr, 0), 0);
}

TEST_F(Devices, SeveralScreensInOrderWithTheFirstAsMain)
{
    // The second screen starts at column 1024, where the first one ends. The third lies above and
    // to the left of the main screen, so its coordinates are negative.
    ScreenDeviceRec screens[] = {
        {{0, 0, 768, 1024}, 8, true},
        {{0, 1024, 1080, 2944}, 32, false},
        {{-600, -800, 0, 0}, 16, false},
    };
    ASSERT_EQ(QDSetScreenDevices(screens, 3), noErr);
    std::vector<GDHandle> list = ListedDevices();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0], GetMainDevice());
    EXPECT_TRUE(TestDeviceAttribute(list[0], mainScreen));
    EXPECT_FALSE(TestDeviceAttribute(list[1], mainScreen));
    for (GDHandle gd : list)
        EXPECT_TRUE(TestDeviceAttribute(gd, screenDevice));
    EXPECT_EQ(GetDeviceType(list[0]), clutType);
    EXPECT_EQ(GetDevicePixelDepth(list[2]), 16);

    // An 8-bit indexed screen holds the 256 standard colours; white first, black last.
    std::vector<ColorSpec> colors(256);
    ASSERT_EQ(GetDeviceColors(list[0], colors.data(), 256), 256);
    // The AND of the three components is 0xFFFF only if each of them is; the OR on the next line
    // is 0 only if each is 0.
    EXPECT_EQ(colors[0].rgb.red & colors[0].rgb.green & colors[0].rgb.blue, 0xFFFF);
    EXPECT_EQ(colors[255].rgb.red | colors[255].rgb.green | colors[255].rgb.blue, 0);

    // Worlds of depth 0 follow an 8-bit main screen.
    GWorldPtr world = nullptr;
    Rect bounds = {0, 0, 4, 4};
    ASSERT_EQ(NewGWorld(&world, 0, &bounds, nullptr, nullptr, 0), noErr);
    EXPECT_EQ(GetPixDepth(GetGWorldPixMap(world)), 8);
    DisposeGWorld(world);
}

TEST_F(Devices, BadConfigurationsAreRefusedAndChangeNothing)
{
    GDHandle main = GetMainDevice();
    // The records are passed one at a time, so a refusal can only come from the record under test.
    const ScreenDeviceRec bad[] = {
        {{0, 0, 0, 100}, 32, false},    // empty
        {{0, 0, 100, 100}, 32, true},   // indexed 32 bits
        {{0, 0, 100, 100}, 8, false},   // direct 8 bits
        {{0, 0, 100, 100}, 24, false},
    };
    for (const ScreenDeviceRec& s : bad)
        EXPECT_EQ(QDSetScreenDevices(&s, 1), paramErr);
    EXPECT_EQ(QDSetScreenDevices(bad, 0), paramErr);
    EXPECT_EQ(QDSetScreenDevices(nullptr, 1), paramErr);
    // A successful call builds new devices, so finding the same handle here shows that the refused
    // calls did not rebuild the list.
    EXPECT_EQ(GetMainDevice(), main);
    EXPECT_EQ(ListedDevices().size(), 1u);
}

TEST_F(Devices, DroppedDevicesStayValidButAnswerNothing)
{
    ScreenDeviceRec two[] = {{{0, 0, 100, 100}, 32, false}, {{0, 100, 100, 200}, 8, true}};
    ASSERT_EQ(QDSetScreenDevices(two, 2), noErr);
    GDHandle second = GetNextDevice(GetDeviceList());
    // The second screen is made current so that dropping it below also has to move the current
    // device.
    SetGDevice(second);
    EXPECT_EQ(GetGDevice(), second);
    DisplayIDType secondID = 0, mainID = 0;
    ASSERT_EQ(DMGetDisplayIDByGDevice(second, &secondID, false), noErr);
    ASSERT_EQ(DMGetDisplayIDByGDevice(GetMainDevice(), &mainID, false), noErr);
    EXPECT_NE(secondID, mainID);

    // The first record is installed again unchanged, yet its device is a new one: the main
    // screen's id differs from mainID further down.
    ASSERT_EQ(QDSetScreenDevices(two, 1), noErr);
    EXPECT_EQ(GetGDevice(), GetMainDevice());   // the current device was dropped
    EXPECT_FALSE(TestDeviceAttribute(second, screenDevice));
    EXPECT_EQ(GetNextDevice(second), nullptr);
    // Selecting a dropped device is harmless: the main device is current afterwards.
    SetGDevice(second);
    EXPECT_EQ(GetGDevice(), GetMainDevice());

    DisplayIDType id = 0;
    // The last argument decides what a device without a display gives: false reports an error,
    // true answers with the main screen's id.
    EXPECT_EQ(DMGetDisplayIDByGDevice(second, &id, false), kDMDisplayNotFoundErr);
    EXPECT_EQ(DMGetDisplayIDByGDevice(second, &id, true), noErr);
    DisplayIDType newMain = 0;
    DMGetDisplayIDByGDevice(GetMainDevice(), &newMain, false);
    EXPECT_EQ(id, newMain);
    EXPECT_NE(newMain, mainID);   // ids are never reused
    EXPECT_EQ(DMGetDisplayIDByGDevice(nullptr, &id, false), kDMDisplayNotFoundErr);
}

TEST_F(Devices, SettingColoursChangesTheSeedOfIndexedDevicesOnly)
{
    ScreenDeviceRec two[] = {{{0, 0, 100, 100}, 32, false}, {{0, 100, 100, 200}, 4, true}};
    ASSERT_EQ(QDSetScreenDevices(two, 2), noErr);
    GDHandle direct = GetDeviceList(), indexed = GetNextDevice(direct);
    // Four bits per pixel give 2^4 = 16 table entries.
    ASSERT_EQ(GetDeviceColors(indexed, nullptr, 0), 16);
    int32_t seed = GetDeviceSeed(indexed), directSeed = GetDeviceSeed(direct);
    // Both value fields are 0, yet the second colour lands in slot 1 and reads back with value 1.
    // Colours are placed by their position in the array.
    ColorSpec red[2] = {{0, {0xFFFF, 0, 0}}, {0, {0, 0xFFFF, 0}}};
    SetDeviceColors(indexed, red, 2);
    // The direct device gets the same call and must ignore it, which its unchanged seed shows.
    SetDeviceColors(direct, red, 2);
    EXPECT_NE(GetDeviceSeed(indexed), seed);
    EXPECT_EQ(GetDeviceSeed(direct), directSeed);
    ColorSpec got[16];
    GetDeviceColors(indexed, got, 16);
    EXPECT_EQ(got[0].rgb.red, 0xFFFF);
    EXPECT_EQ(got[1].rgb.green, 0xFFFF);
    EXPECT_EQ(got[1].value, 1);
}

}  // namespace
