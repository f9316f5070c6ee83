/*
 * Checks how a mask of change bits carries attributes from a source record to a target, for
 * graphic and for text records. The tests fill the source with a known value, apply one mask and
 * compare the target, often byte by byte, so that a byte moved by the wrong bit is noticed. Text
 * changes go through two functions with the same inputs, because SetTextInfo toggles style bits
 * and may write to its source, while CopyTextInfo copies them and leaves the source as it was. The
 * bit kAttrIsText decides which kind of record a mask is for.
 */
#include "drawing/editor/AttributeChanges.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>

namespace {

// Lets the tests fill a record with one value and check it by offset, whatever its fields are
// called.
uint8_t* Bytes(void* record) { return static_cast<uint8_t*>(record); }

TEST(SetGraphicInfo, ATextChangeLeavesTheRecordAlone)
{
    GraphicElement target{}, source{};
    std::memset(Bytes(&source), 9, sizeof source);
    // A mask with every bit set includes kAttrIsText, and that bit alone has to keep the graphic
    // bits from doing anything.
    SetGraphicInfo(&target, &source, 0xFFFFFFFF);
    EXPECT_EQ(target.fillPattern, 0);
    EXPECT_EQ(target.fillColor, 0);
}

// Patterns 1 and 2 draw nothing a colour could show in, so a colour or blend lifts them to 3. The
// third row fixes the order: the pattern 1 copied from the source has to stay 1, and it would end
// as 3 if the lift came after the copy.
TEST(SetGraphicInfo, ColoursTurnAMissingFillOrLineOnAndAPatternInTheSameChangeWins)
{
    struct Case { uint8_t fill, line; AttribChangeMask mask; uint8_t wantFill, wantFillColor, wantLine; const char* why; };
    const Case cases[] = {
        {1, 1, kAttrFillForeColor, 3, 7, 1, "colour 7 on no fill: pattern 3, colour 7"},
        {5, 1, kAttrFillForeColor, 5, 7, 1, "a pattern of 3 or above stays"},
        {4, 1, kAttrFillForeColor | kAttrFillPattern, 1, 7, 1, "0x4 | 0x1 with source pattern 1: 1 and the colour"},
        {1, 2, kAttrLineForeColor, 1, 0, 3, "line colour raises the line pattern"},
        {2, 1, kAttrBlend, 3, 0, 1, "a blend raises the fill pattern"},
    };
    for (const Case& c : cases) {
        GraphicElement target{}, source{};
        target.fillPattern = c.fill;
        target.linePattern = c.line;
        source.fillPattern = 1;
        source.fillColor = 7;
        source.lineColor = 8;
        SetGraphicInfo(&target, &source, c.mask);
        EXPECT_EQ(target.fillPattern, c.wantFill) << c.why;
        EXPECT_EQ(target.fillColor, c.wantFillColor) << c.why;
        EXPECT_EQ(target.linePattern, c.wantLine) << c.why;
    }
}

TEST(SetGraphicInfo, EachBitCopiesOnlyItsBytes)
{
    // The numbers are byte offsets in the record; any offset not listed has to stay 0.
    struct Case { AttribChangeMask mask; std::initializer_list<int> bytes; };
    const Case cases[] = {
        {kAttrFillBackColor, {4}}, {kAttrLineBackColor, {5}}, {kAttrPenWidth, {6, 7}}, {kAttrDash, {9}},
        {kAttrArrowHead, {10, 11, 12, 13}}, {kAttrShadow, {16, 17, 18, 19, 20, 21, 22, 23}},
        {kAttrGraphicByte26, {26}}, {kAttrTransparency, {27}}, {kAttrPictograph, {8, 15, 25}},
    };
    for (const Case& c : cases) {
        GraphicElement target{}, source;
        std::memset(Bytes(&source), 0x40, sizeof source);   // no pattern bytes below 3, no pictograph flag
        SetGraphicInfo(&target, &source, c.mask);
        for (int i = 0; i < 30; ++i) {
            const bool named = std::find(c.bytes.begin(), c.bytes.end(), i) != c.bytes.end();
            EXPECT_EQ(Bytes(&target)[i], named ? 0x40 : 0) << "mask " << std::hex << c.mask << " byte " << std::dec << i;
        }
    }
    GraphicElement target{}, source{};
    // The loop above fills the source with 0x40, which lacks bit 0x20, so it cannot show this bit
    // moving. Here the target keeps its own 0x81 and gains 0x20, giving 0xA1, while a plain copy
    // would give 0x20.
    target.fillFlags = 0x81;
    source.fillFlags = 0x20;
    SetGraphicInfo(&target, &source, kAttrPictograph);
    EXPECT_EQ(target.fillFlags, 0xA1) << "only the pictograph-fill bit is taken";
}

// One input for both text functions, with the style byte wanted from SetTextInfo and from
// CopyTextInfo.
struct TextCase {
    AttribChangeMask mask;
    uint8_t targetStyle, sourceStyle;
    uint8_t wantSet, wantCopy;
    const char* why;
};

// With bold in target and source, Set turns it off (0x01 to 0x00) and Copy leaves it on. In the
// fourth row Set first copies 0x10 and then toggles the same bit, ending at 0, while Copy ends at
// 0x10.
TEST(TextInfo, StyleBitsToggleInSetAndCopyInCopy)
{
    const TextCase cases[] = {
        {kAttrTextBold, 0x01, 0x01, 0x00, 0x01, "bold on a bold source"},
        {kAttrTextPlain | kAttrTextBold, 0x06, 0x01, 0x01, 0x00, "plain then bold: exactly bold / plain wins"},
        {kAttrTextStyle, 0x06, 0x09, 0x09, 0x09, "the whole byte"},
        {kAttrTextStyle | kAttrTextShadowStyle, 0x00, 0x10, 0x00, 0x10, "0x8000 still toggles after a copy in Set"},
        {kAttrTextCondense, 0x40, 0x60, 0x20, 0x20, "condense clears extend"},
        {kAttrTextExtend, 0x20, 0x40, 0x40, 0x40, "extend clears condense"},
    };
    for (const TextCase& c : cases) {
        TextElement setTarget{}, copyTarget{}, source{};
        setTarget.style = copyTarget.style = c.targetStyle;
        source.style = c.sourceStyle;
        // Taken before SetTextInfo runs, since that call may change source and CopyTextInfo would
        // then start from another style.
        TextElement copySource = source;
        SetTextInfo(&setTarget, &source, nullptr, c.mask | kAttrIsText);
        CopyTextInfo(&copyTarget, &copySource, c.mask | kAttrIsText);
        EXPECT_EQ(setTarget.style, c.wantSet) << c.why;
        EXPECT_EQ(copyTarget.style, c.wantCopy) << c.why;
        EXPECT_EQ(copySource.style, c.sourceStyle) << "CopyTextInfo never changes its source: " << c.why;
    }
    TextElement target{}, source{};
    // 0x60 is condense (0x20) and extend (0x40) together. As the source itself loses 0x40, a
    // caller that uses one source for several targets passes a changed record from the second on.
    source.style = 0x60;
    SetTextInfo(&target, &source, nullptr, kAttrTextCondense | kAttrIsText);
    EXPECT_EQ(source.style, 0x20) << "SetTextInfo clears extend in the source too";
}

TEST(TextInfo, SizeStepsStayWithin3And127AndOnlySetTextInfoTakesThem)
{
    // Each row is size, step, wanted size. 120 + 120 = 240 does not fit in an int8_t, so the sum
    // has to be limited to 127 before it is narrowed; 3 - 5 = -2 comes up to 3.
    const int8_t cases[][3] = {{12, 2, 14}, {126, 4, 127}, {4, -2, 3}, {3, -5, 3}, {120, 120, 127}};
    for (const auto& c : cases) {
        TextElement target{}, source{};
        target.size = c[0];
        source.size = c[1];
        SetTextInfo(&target, &source, nullptr, kAttrTextSizeStep | kAttrIsText);
        EXPECT_EQ(target.size, c[2]) << int(c[0]) << " + " << int(c[1]);
        TextElement copied{};
        copied.size = c[0];
        CopyTextInfo(&copied, &source, kAttrTextSizeStep | kAttrIsText);
        EXPECT_EQ(copied.size, c[0]);
    }
    TextElement target{}, source{};
    source.size = 18;
    AttribChangeMask mask = kAttrTextSizeStep | kAttrTextColor | kAttrIsText;
    // The mask goes in by address because it is rewritten: the step bit comes back as the plain
    // size bit, and the colour and text bits stay.
    XCopyTextInfo(&target, &source, &mask);
    EXPECT_EQ(mask, kAttrTextSize | kAttrTextColor | kAttrIsText);
}

// One byte holds two parts, horizontal in the low bits and vertical in the high ones. A part that
// is 0 in the source keeps the target's, but a source of 0 as a whole clears both.
TEST(TextInfo, AlignmentMergesByPartsAndNothingWithoutTheTextBit)
{
    struct Case { uint8_t target, source, want; const char* why; };
    const Case cases[] = {
        {0x02 | 0x10, 0x20, 0x02 | 0x20, "vertical only: horizontal kept"},
        {0x02 | 0x10, 0x01, 0x01 | 0x10, "horizontal only: vertical kept"},
        {0x02 | 0x10, 0x00, 0x00, "0 clears"},
    };
    for (const Case& c : cases) {
        TextElement target{}, source{};
        target.alignment = c.target;
        source.alignment = c.source;
        // Copied before SetTextInfo changes target, so that both functions start from the same
        // alignment.
        TextElement copied = target;
        SetTextInfo(&target, &source, nullptr, kAttrTextAlign | kAttrIsText);
        CopyTextInfo(&copied, &source, kAttrTextAlign | kAttrIsText);
        EXPECT_EQ(target.alignment, c.want) << c.why;
        EXPECT_EQ(copied.alignment, c.want) << c.why;
    }
    TextElement target{}, source;
    std::memset(Bytes(&source), 5, sizeof source);
    // The opposite of the graphic case: every bit but kAttrIsText is set, and neither function may
    // touch a byte.
    SetTextInfo(&target, &source, nullptr, 0xFFFFFFFF & ~kAttrIsText);
    CopyTextInfo(&target, &source, 0xFFFFFFFF & ~kAttrIsText);
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(Bytes(&target)[i], 0) << i;
}

TEST(TextInfo, BytesFillAndFlagsGoWhereTheirBitsSay)
{
    TextElement source;
    std::memset(Bytes(&source), 0xFF, sizeof source);
    TextElement target{};
    SetTextInfo(&target, &source, nullptr, kAttrTextBytes6And20 | kAttrTextFill | kAttrTextFlag2 | kAttrIsText);
    const uint8_t* t = Bytes(&target);
    for (int i = 0; i < 30; ++i) {
        const bool named = i == 6 || i == 7 || (i >= 20 && i <= 23) || (i >= 26 && i <= 28);
        // Byte 24 is shared by the fill bits and the flag, so it is only partly taken from a
        // source of 0xFF and is checked by itself below.
        if (i != 24) {
            EXPECT_EQ(t[i], named ? 0xFF : 0) << i;
        }
    }
    EXPECT_EQ(t[24], 0x0C | 0x02) << "fill bits copied, flag 0x02 toggled on";
    SetTextInfo(&target, &source, nullptr, kAttrTextFlag2 | kAttrIsText);
    EXPECT_EQ(t[24], 0x0C) << "and toggled off again";
    // Copy sets flag 0x02 from the source where Set would flip it, so 0x0C becomes 0x0E; the
    // transparency bit brings byte 29 along.
    CopyTextInfo(&target, &source, kAttrTextFlag2 | kAttrTextTransparencyCopy | kAttrIsText);
    EXPECT_EQ(t[24], 0x0E);
    EXPECT_EQ(t[29], 0xFF);
}

}  // namespace
