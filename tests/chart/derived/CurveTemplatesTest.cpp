// CurveTemplatesTest.cpp - curve templates: the stored bytes of a template (pinned from the layout), the
// round trip through a file the user picks, what the load boxes apply, and the bytes refused as no template.
#include "chart/derived/CurveTemplates.h"

#include "core/SparseList.h"
#include "tests/support/ScratchFiles.h"
#include "toolbox/display/headless/HeadlessDisplay.h"
#include "toolbox/display/headless/HeadlessModalScript.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::vector<uint8_t> Bytes(Handle h)
{
    return std::vector<uint8_t>(reinterpret_cast<uint8_t*>(*h), reinterpret_cast<uint8_t*>(*h) + GetHandleSize(h));
}

uint32_t BE32(const std::vector<uint8_t>& b, size_t at)
{
    return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
}
uint16_t BE16(const std::vector<uint8_t>& b, size_t at)
{
    return uint16_t(b[at] << 8 | b[at + 1]);
}

CurveDefinitionTexts Definition()
{
    CurveDefinitionTexts t;
    t.model = "y = a*x + b";   // 11 bytes
    t.dataName = "x";
    t.constants = "";
    t.start = "a = 1; b = 2";
    t.report = "1:\ra = 1\r";
    return t;
}

// The stored bytes of the definition's template.
std::vector<uint8_t> Stored(const CurveDefinitionTexts& t)
{
    Handle list = StuffCurveTemplateHandle(t);
    EXPECT_TRUE(list);
    EXPECT_EQ(SwapUserCurve(list, 0), noErr);
    std::vector<uint8_t> bytes = Bytes(list);
    DisposeHandle(list);
    return bytes;
}

TEST(CurveTemplates, StoredBytesFollowTheLayout)
{
    const std::vector<uint8_t> b = Stored(Definition());
    ASSERT_GE(b.size(), 16u);
    EXPECT_EQ(BE32(b, 0), b.size()) << "the total size, big-endian";
    EXPECT_EQ(b[4], 1) << "a BS list";
    EXPECT_EQ(b[5], 0);
    EXPECT_EQ(BE16(b, 6), 2) << "blocking";
    // The empty definitions leave their key out: keys 1, 2, 3, 5, 6.
    ASSERT_EQ(BE16(b, 8), 5);
    EXPECT_EQ(BE16(b, 10), 6) << "the highest key";
    std::vector<uint16_t> keys;
    std::vector<uint32_t> offsets;
    for (size_t i = 0; i < 5; ++i) {
        keys.push_back(BE16(b, 16 + 6 * i));
        offsets.push_back(BE32(b, 18 + 6 * i));
    }
    EXPECT_EQ(keys, (std::vector<uint16_t>{1, 2, 3, 5, 6}));
    ASSERT_EQ(offsets[0], 16u + 30u);
    EXPECT_EQ(std::vector<uint8_t>(b.begin() + offsets[0], b.begin() + offsets[0] + 6),
              (std::vector<uint8_t>{0x64, 0x20, 0xFD, 0xB9, 0x00, 0x01}));
    // The 11-byte formula takes 12, ending in a blank; the data name its length byte and a pad byte.
    EXPECT_EQ(offsets[2] - offsets[1], 12u);
    EXPECT_EQ(std::string(b.begin() + offsets[1], b.begin() + offsets[1] + 12), "y = a*x + b ");
    EXPECT_EQ(offsets[3] - offsets[2], 2u);
    EXPECT_EQ(b[offsets[2]], 1);
    EXPECT_EQ(b[offsets[2] + 1], 'x');
    EXPECT_EQ(std::string(b.begin() + offsets[3], b.begin() + offsets[4]), "a = 1; b = 2");
    // An empty data name is still stored, as 2 bytes.
    CurveDefinitionTexts unnamed = Definition();
    unnamed.dataName.clear();
    const std::vector<uint8_t> u = Stored(unnamed);
    EXPECT_EQ(BE32(u, 18 + 6 * 3) - BE32(u, 18 + 6 * 2), 2u);
}

TEST(CurveTemplates, LoadingAppliesTheChosenItemsAndRemembersTheBoxes)
{
    const test_support::ScratchFolder dir("curve-templates");
    HeadlessResetInput();
    const std::string path = dir.Path("line.qcf");
    HeadlessScriptModal(HeadlessModal().Reply({path}));
    ASSERT_EQ(SaveCurveTemplate(Definition()), noErr);
    EXPECT_EQ(GetCurrentDoFlags(), GetDefaultCurveLoadDoFlags());

    // Every box on (the default): formula, data name, definitions and parameters; never the report.
    CurveDefinitionTexts texts;
    texts.report = "kept";
    HeadlessScriptModal(HeadlessModal().Reply({path}));
    ASSERT_EQ(LoadCurveTemplate(&texts), noErr);
    EXPECT_EQ(texts.model, "y = a*x + b ");
    EXPECT_EQ(texts.dataName, "x");
    EXPECT_EQ(texts.start, "a = 1; b = 2");
    EXPECT_EQ(texts.report, "kept");

    // Only the parameters box left on: only the parameters change, and the next load shows that box alone.
    CurveDefinitionTexts other;
    other.model = "y = c";
    other.start = "c = 3";
    HeadlessScriptModal(HeadlessModal()
                            .ClickControl(FOUR_CHAR_CODE("cust"), 2)
                            .ClickControl(FOUR_CHAR_CODE("cust"), 3)
                            .ClickControl(FOUR_CHAR_CODE("cust"), 4)
                            .Reply({path}));
    ASSERT_EQ(LoadCurveTemplate(&other), noErr);
    EXPECT_EQ(other.model, "y = c");
    EXPECT_EQ(other.start, "a = 1; b = 2");
    EXPECT_EQ(GetCurrentDoFlags(), 1u << (kCurveTemplateParameters - 1));
    EXPECT_EQ(DoFlagsToDialogBits(GetCurrentDoFlags()), 0x8);
    SetCurrentDoFlags(GetDefaultCurveLoadDoFlags());

    // A cancelled choice changes nothing.
    HeadlessScriptModal(HeadlessModal().Cancel());
    EXPECT_EQ(LoadCurveTemplate(&other), noErr);
    EXPECT_EQ(other.model, "y = c");
    HeadlessResetInput();
}

TEST(CurveTemplates, BytesThatAreNoTemplateAreRefused)
{
    const std::vector<uint8_t> good = Stored(Definition());
    auto load = [](std::vector<uint8_t> bytes) {
        Handle h = NewHandle(Size(bytes.size()));
        if (!bytes.empty())
            std::memcpy(*h, bytes.data(), bytes.size());
        const OSErr err = SwapUserCurve(h, 1);
        CurveDefinitionTexts texts;
        if (err == 0) {
            EXPECT_EQ(UnstuffCurveTemplateHandle(h, GetDefaultCurveLoadDoFlags(), &texts), noErr);
        }
        DisposeHandle(h);
        return err;
    };
    EXPECT_EQ(load(good), noErr);
    struct Damage {
        const char* what;
        size_t at;
        uint8_t value;
    };
    const Damage damages[] = {
        {"the total size", 3, 0x02},      {"the kind", 4, 2},          {"the entry count", 9, 0x40},
        {"the highest key", 11, 5},       {"the spare bytes", 12, 0x7F}, {"a key out of order", 23, 1},
        {"a key above 6", 17, 9},         {"an offset past the end", 20, 0x7F}, {"an odd offset", 21, 0x2F},
        {"the magic", 46, 0x65},
    };
    for (const Damage& d : damages) {
        std::vector<uint8_t> bytes = good;
        ASSERT_LT(d.at, bytes.size());
        bytes[d.at] = d.value;
        EXPECT_EQ(load(bytes), kCurveDefErrNotTemplate) << d.what;
    }
    EXPECT_EQ(load({}), kCurveDefErrNotTemplate) << "an empty file";
    EXPECT_EQ(load(std::vector<uint8_t>(good.begin(), good.end() - 2)), kCurveDefErrNotTemplate) << "cut short";
}

}  // namespace
