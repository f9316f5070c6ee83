// DialogDescriptionTest.cpp - 'DLGI' descriptions: the dialog signature, the reader's walk over items of
// every text length, malformed descriptions refused by the reader and the flipper alike, and the flipper
// turning a description to machine order and back.
#include "framework/DialogDescription.h"

#include "toolbox/resources/ResourceFlippers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

TEST(DialogDescription, SignatureIsTheFirstFourCharactersOfTheNumber)
{
    const struct {
        int16_t dialog;
        OSType want;
    } cases[] = {
        {123, 0x31323300},   // '123' and a zero byte
        {4000, FOUR_CHAR_CODE("4000")},
        {12345, FOUR_CHAR_CODE("1234")},
        {12346, FOUR_CHAR_CODE("1234")},   // shares 12345's
        {0, 0x30000000},
        {-5, 0x2D350000},   // '-5' and two zero bytes
        {-32768, FOUR_CHAR_CODE("-327")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProcIDToSignature(c.dialog), c.want) << c.dialog;
}

// A stored description: header with count less one, 300 by 200, then the given items.
Bytes Stored(int16_t countLessOne, const std::vector<Bytes>& items)
{
    Bytes out = {uint8_t(uint16_t(countLessOne) >> 8), uint8_t(countLessOne), 0x01, 0x2C, 0, 200, 0xAB, 0xCD};
    for (const Bytes& item : items)
        out.insert(out.end(), item.begin(), item.end());
    return out;
}

// An item description: rectangle 1 2 3 4, kind, flags 0x22, resID 0x0102, extra 9 8 7 6, value 0x01020304.
Bytes Item(uint8_t kind, const std::string& text)
{
    Bytes out = {0, 1, 0, 2, 0, 3, 0, 4, kind, 0x22, 1, 2, 9, 8, 7, 6, 1, 2, 3, 4, uint8_t(text.size())};
    for (char ch : text)
        out.push_back(uint8_t(ch));
    return out;
}

TEST(DialogDescription, ItemsFollowEachOtherAfterTheirTexts)
{
    // An empty text makes a 21-byte item; a toggle's entries keep their zero bytes and the closing one.
    const std::string toggle("On\0Off\0", 7);
    const Bytes data = Stored(2, {Item(kItemStaticText, ""), Item(kItemToggle, toggle), Item(kItemBorder, std::string("T\0", 2))});
    DialogDescription d;
    std::string error;
    ASSERT_TRUE(ReadDialogDescription(data.data(), data.size(), true, &d, &error)) << error;
    EXPECT_EQ(d.width, 300);
    EXPECT_EQ(d.height, 200);
    ASSERT_EQ(d.items.size(), 3u);
    EXPECT_EQ(d.items[0].text, "");
    EXPECT_EQ(d.items[1].text, toggle);
    EXPECT_EQ(d.items[1].Text(), std::string("On\0Off", 6));
    EXPECT_EQ(d.items[2].Text(), "T");
    const DialogItemDesc& item = d.items[1];
    EXPECT_EQ(item.rect.top, 1);
    EXPECT_EQ(item.rect.right, 4);
    EXPECT_EQ(item.kind, kItemToggle);
    EXPECT_EQ(item.flags, 0x22);
    EXPECT_EQ(item.resID, 0x0102);
    EXPECT_EQ(Bytes(item.extra, item.extra + 4), (Bytes{9, 8, 7, 6}));
    EXPECT_EQ(item.value, 0x01020304);

    // Writing gives the same bytes back, save the unused header word.
    Bytes again = WriteDialogDescription(d);
    again[6] = 0xAB;
    again[7] = 0xCD;
    EXPECT_EQ(again, data);
}

TEST(DialogDescription, MalformedDescriptionsAreRefusedByReaderAndFlipper)
{
    const Bytes kCut = Stored(0, {Item(kItemStaticText, "abc")});
    const struct {
        Bytes data;
        const char* error;
    } cases[] = {
        {{0, 0, 1, 0x2C, 0, 200, 0}, "the header needs 8 bytes, the description has 7"},
        {Stored(-1, {}), "the item count less one is -1 (at least one item)"},
        {Stored(1, {Item(kItemStaticText, "ab")}), "item 2 of 2 runs past the end"},
        {Bytes(kCut.begin(), kCut.end() - 1), "the text of item 1 runs past the end"},
        {Stored(0, {Item(kItemStaticText, std::string(128, 'x'))}), "item 1 has a text length of 128 (at most 127)"},
        {Stored(0x7FFF, {Item(kItemStaticText, "")}), "item 2 of 32768 runs past the end"},
    };
    for (const auto& c : cases) {
        DialogDescription d;
        std::string error;
        EXPECT_FALSE(ReadDialogDescription(c.data.data(), c.data.size(), true, &d, &error)) << c.error;
        EXPECT_EQ(error, c.error);
        Bytes copy = c.data;
        EXPECT_EQ(FlipDLGI(kCoreEndianResourceManagerDomain, kDialogDescResType, 1, copy.data(),
                           uint32_t(copy.size()), false, nullptr),
                  kDialogDescMalformedErr)
            << c.error;
        EXPECT_EQ(copy, c.data) << "a refused description is left as it was: " << c.error;
    }
}

TEST(DialogDescription, FlipperTurnsNumbersToMachineOrderAndBack)
{
    const Bytes stored = Stored(1, {Item(kItemCounter, "12\0"), Item(kItemColorPopup, "")});
    ASSERT_EQ(InstallDialogFlippers(), noErr);
    Bytes data = stored;
    ASSERT_EQ(toolbox_resources::RunResourceFlipper(kDialogDescResType, 9, data.data(), uint32_t(data.size()), false),
              noErr);
    DialogDescription native, fromStored;
    std::string error;
    ASSERT_TRUE(ReadDialogDescription(data.data(), data.size(), false, &native, &error)) << error;
    ASSERT_TRUE(ReadDialogDescription(stored.data(), stored.size(), true, &fromStored, &error)) << error;
    ASSERT_EQ(native.items.size(), 2u);
    EXPECT_EQ(native.width, fromStored.width);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(native.items[i].rect.bottom, fromStored.items[i].rect.bottom);
        EXPECT_EQ(native.items[i].resID, fromStored.items[i].resID);
        EXPECT_EQ(native.items[i].value, fromStored.items[i].value);
        EXPECT_EQ(native.items[i].text, fromStored.items[i].text);
        EXPECT_EQ(Bytes(native.items[i].extra, native.items[i].extra + 4), (Bytes{9, 8, 7, 6})) << "never swapped";
    }
    // Written back, the counts are read in machine order and the stored bytes return.
    ASSERT_EQ(FlipDLGI(kCoreEndianResourceManagerDomain, kDialogDescResType, 9, data.data(), uint32_t(data.size()),
                       true, nullptr),
              noErr);
    EXPECT_EQ(data, stored);
    EXPECT_EQ(FlipDLGI(kCoreEndianResourceManagerDomain, FOUR_CHAR_CODE("PNEL"), 9, data.data(),
                       uint32_t(data.size()), false, nullptr),
              kFlipperDeclinedErr);
    // The flippers stay installed, as the start-up of every test binary leaves them.
}

}  // namespace
