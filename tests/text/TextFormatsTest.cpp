// TextFormatsTest.cpp - format runs: the change mask, a selection's runs split and not merged, the typing format,
// runs from embedded label codes (every switch a run of its own), attributes and alignment, and the 'FRMT' and
// 'styl' scrap data.
#include "text/TextEngine.h"

#include "drawing/editor/AttributeChanges.h"
#include "tests/support/FixedAdvanceFont.h"
#include "tests/support/TextRecordFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using test_support::MakeTextRecord;
using test_support::TextOf;

// Every field not set here is zero, so a run starts with no face bits, no script style, no
// baseline shift and no shadow. The tests below compare against those zeros.
FmtRecord Plain12()
{
    FmtRecord f{};
    f.font = UseFixedAdvanceTestFont();
    f.size = 12;
    f.color = 1;
    return f;
}

using test_support::RunList;
using test_support::RunsOf;

}  // namespace

// Each case applies one mask to a starting run and checks size, baseline, face and script style
// together, so a change that spills into a neighbouring field fails too. Baselines are in 1/256
// point: half of 12 points is 12 * 128 = 1536, positive for superscript and negative for
// subscript.
TEST(TextFormats, TheChangeMaskAppliesInItsOrder)
{
    FmtRecord source{};
    source.font = 21;
    source.size = 200;
    source.face = 0x01;
    source.color = 5;
    source.baseline = -300;
    // The mask picks what is taken from source; the last four fields are the values expected in
    // the run afterwards.
    struct Case {
        const char* what;
        FmtRecord start;
        FmtRecord source;
        uint32_t mask;
        int16_t size, baseline;
        uint8_t face, script;
    };
    FmtRecord plain = Plain12();
    // This is the state a superscript change leaves on a 12-point run, built by hand so that the
    // cases for subscript, a second superscript and plain don't depend on an earlier case.
    FmtRecord superscript = plain;
    superscript.scriptStyle = 1;
    superscript.baseline = 1536;
    FmtRecord condensed = plain;
    condensed.face = 0x20;
    FmtRecord minus20{};
    minus20.size = -20;
    FmtRecord plus200{};
    plus200.size = 200;
    // Sizes are held within 3 to 127: 12 + 200 = 212 gives 127 and 12 - 20 = -8 gives 3. The plain
    // case takes the source's face 0x01 but not its baseline of -300. In the last case superscript
    // alone would leave 1536, so -300 shows that the baseline is applied later, while the script
    // style stays 1.
    const Case cases[] = {
        {"bold toggles on", plain, source, kTXModBold, 12, 0, 0x01, 0},
        {"bold copied off", FmtRecord{0, 0, 12, 0x01, 0, 0, 0, 0, {}}, FmtRecord{}, kTXModBold | kTXModCopyFace, 12, 0, 0, 0},
        {"extended clears condensed", condensed, source, kTXModExtend, 12, 0, 0x40, 0},
        {"a relative +200 stops at 127", plain, plus200, kTXModRelativeSize, 127, 0, 0, 0},
        {"a relative -20 stops at 3", plain, minus20, kTXModRelativeSize, 3, 0, 0, 0},
        {"superscript lifts half the size", plain, source, kTXModSuperscript, 12, 1536, 0, 1},
        {"subscript after superscript", superscript, source, kTXModSubscript, 12, -1536, 0, 2},
        {"superscript again takes it off", superscript, source, kTXModSuperscript, 12, 0, 0, 0},
        {"plain: the face, no shift, no script", superscript, source, kTXModPlain, 12, 0, 0x01, 0},
        {"the baseline is set after the script", plain, source, kTXModSuperscript | kTXModBaseline, 12, -300, 0, 1},
    };
    for (const Case& c : cases) {
        // Working on a copy keeps the cases independent of each other.
        FmtRecord r = c.start;
        TXModFmtRec(&r, &c.source, c.mask);
        EXPECT_EQ(r.size, c.size) << c.what;
        EXPECT_EQ(r.baseline, c.baseline) << c.what;
        EXPECT_EQ(r.face, c.face) << c.what;
        EXPECT_EQ(r.scriptStyle, c.script) << c.what;
    }
    FmtRecord all = Plain12();
    TXModFmtRec(&all, &source, kTXModAll);
    EXPECT_EQ(all.font, 21);
    EXPECT_EQ(all.color, 5);
    EXPECT_EQ(all.shadow[0], 0) << "the text shadow is not among all the rest";
}

// RunsOf gives pairs of start and face. The text has 8 bytes and a closing space, so the list ends
// with a closing record at 9 that covers no text.
TEST(TextFormats, ABoldMiddleMakesThreeRunsAndBoldAgainKeepsThem)
{
    const FmtRecord f = Plain12();
    TXHandle t = MakeTextRecord("abcdefgh", LargeRectRec{0, 0, 4096, 51200}, 0, &f);
    // The face here stays 0: without kTXModCopyFace the bold, italic and underline changes flip
    // the bit in each run they cover, so the mask alone says what happens. That is why the same
    // record serves all the changes below.
    FmtRecord bold{};
    TXSetSelect(t, 2, 5);
    TXModFormat(t, &bold, kTXModBold);
    EXPECT_EQ(RunsOf(t), (RunList{{0, 0}, {2, 1}, {5, 0}, {9, 0}}));
    TXModFormat(t, &bold, kTXModBold);
    EXPECT_EQ(RunsOf(t), (RunList{{0, 0}, {2, 0}, {5, 0}, {9, 0}})) << "toggled back, not merged";

    // A range across runs, and one from the text's start.
    TXSetSelect(t, 4, 7);
    // The range 4 to 7 cuts the run at 2 and the run at 5. The existing boundary at 5 stays, so
    // the italic part is two runs, at 4 and 5, and the record at 7 carries on with the old format.
    TXModFormat(t, &bold, kTXModItalic);
    EXPECT_EQ(RunsOf(t), (RunList{{0, 0}, {2, 0}, {4, 2}, {5, 2}, {7, 0}, {9, 0}}));
    TXSetSelect(t, 0, 1);
    TXModFormat(t, &bold, kTXModBold);
    EXPECT_EQ(RunsOf(t).front(), (std::pair<int32_t, int>{0, 1}));
    EXPECT_EQ(RunsOf(t)[1], (std::pair<int32_t, int>{1, 0}));
    TXDispose(t);

    // The whole of a one-run text changes both runs and splits nothing.
    TXHandle whole = MakeTextRecord("abc", LargeRectRec{0, 0, 4096, 51200}, 0, &f);
    // The selection stops at 3, before the closing space, yet no run starts at 3: the space and
    // the closing record at 4 take the underline as well.
    TXSetSelect(whole, 0, 3);
    TXModFormat(whole, &bold, kTXModUnderline);
    EXPECT_EQ(RunsOf(whole), (RunList{{0, 4}, {4, 4}}));
    TXDispose(whole);
}

// With an empty selection the new format waits in the closing record, at 6 bytes plus the closing
// space = 7, and kTXFlagTypingFormat marks it as pending. The next typed byte uses it up: it gets
// a run of its own, the flag is cleared and the closing record, now at 8, is back to face 0.
TEST(TextFormats, AChangeAtTheCaretIsTheTypingFormat)
{
    const FmtRecord f = Plain12();
    TXHandle t = MakeTextRecord("abcdef", LargeRectRec{0, 0, 4096, 51200}, 0, &f);
    TXSetSelect(t, 3, 3);
    FmtRecord bold{};
    TXModFormat(t, &bold, kTXModBold);
    EXPECT_TRUE((**t).flags & kTXFlagTypingFormat);
    EXPECT_EQ(RunsOf(t), (RunList{{0, 0}, {7, 1}})) << "nothing visible changes";
    TXKey(t, 'X');
    EXPECT_EQ(TextOf(t), "abcXdef");
    EXPECT_EQ(RunsOf(t), (RunList{{0, 0}, {3, 1}, {4, 0}, {8, 0}})) << "the typed byte bold, the text after as it was";
    EXPECT_FALSE((**t).flags & kTXFlagTypingFormat);
    TXDispose(t);
}

// In each "x|+2|=" the code |+ starts a superscript run at the 2 and |= starts a normal one after
// it; neither code reaches the text.
TEST(TextFormats, EveryCodeSwitchMakesARunOfItsOwn)
{
    // Twenty superscripts in one label: more than the 18 runs older builds stopped at.
    std::string coded, plain;
    for (int i = 0; i < 20; ++i) {
        coded += "x|+2|=";
        plain += "x2";
    }
    const FmtRecord f = Plain12();
    TXHandle t = MakeTextRecord("", LargeRectRec{0, 0, 4096, 512000}, 0, &f);
    ASSERT_EQ(TXSetWithCodes(t, coded.data(), int32_t(coded.size())), 1);
    EXPECT_EQ(TextOf(t), plain);
    // One run for the first x, two for each of the twenty pairs and the closing record make 42.
    ASSERT_EQ((**t).formatCount, 1 + 40 + 1);
    for (int i = 0; i < 20; ++i) {
        // Run 0 is the first x, so pair i owns runs 1 + 2i and 2 + 2i. For i = 3 these are runs 7
        // and 8, and run 7 starts at byte 7, the fourth 2.
        const FmtRecord up = TXFormatAt(t, 1 + 2 * i), down = TXFormatAt(t, 2 + 2 * i);
        EXPECT_EQ(up.start, 2 * i + 1);
        EXPECT_EQ(up.scriptStyle, 1) << i;
        EXPECT_EQ(down.scriptStyle, 0) << i;
        EXPECT_EQ(down.baseline, 0) << i;
    }
    // A size code reduces the script and lifts it half that size.
    ASSERT_EQ(TXSetWithCodes(t, "H|5|+2", 6), 1);
    EXPECT_EQ(TXFormatAt(t, 1).size, 6);
    EXPECT_EQ(TXFormatAt(t, 1).baseline, 6 * 128);
    TXDispose(t);
}

// The flags hold the alignment in the two bits 0x40 and 0x80. All cases run on one record, so each
// must replace the bits of the one before: the last case expects 0 straight after 0xC0.
TEST(TextFormats, AlignmentMovesBetweenFlagsAndAttributes)
{
    const FmtRecord f = Plain12();
    TXHandle t = MakeTextRecord("a", LargeRectRec{0, 0, 4096, 51200}, 0, &f);
    struct Case {
        uint8_t set;
        uint16_t flags;
        uint8_t got;
    } const cases[] = {{1, 0, 1}, {2, 0x40, 2}, {4, 0x80, 4}, {128, 0xC0, 0x80}, {7, 0, 1}};
    for (const Case& c : cases) {
        TextElement a{};
        // The extra bits 0x30 must not disturb the setting, and reading back into a record that
        // already holds them must leave them there: 4 comes back as 0x34.
        a.alignment = uint8_t(c.set | 0x30);
        TXSetAlign(t, &a);
        EXPECT_EQ((**t).flags & kTXFlagAlignMask, c.flags) << int(c.set);
        TextElement back{};
        back.alignment = 0x30;
        TXGetAlign(t, &back);
        EXPECT_EQ(back.alignment, c.got | 0x30) << "justified is 0x80 alone; the other bits stay";
    }
    TXDispose(t);
}

// Where two attributes exclude each other only one reaches the change mask: condensed wins over
// extended, and superscript over subscript.
TEST(TextFormats, AttributesToRunsAndBack)
{
    TextElement a{};
    a.font = 22;
    a.size = 14;
    a.style = 0x05;
    a.color = 7;
    reinterpret_cast<uint8_t*>(&a)[16] = 9;   // the drop shadow's colour
    struct Case {
        uint32_t attributes, change;
    } const cases[] = {
        {kAttrTextFont | kAttrTextSize | kAttrTextColor, kTXModFont | kTXModSize | kTXModColor},
        {kAttrTextCondense | kAttrTextExtend, kTXModCondense},   // extended only without condensed
        {kAttrTextExtend, kTXModExtend},
        {kAttrTextSuperscript | kAttrTextSubscript, kTXModSuperscript},
        {kAttrTextSubscript, kTXModSubscript},
        {kAttrTextPlain | kAttrTextDropShadow | kAttrTextSizeStep, kTXModPlain | kTXModShadow | kTXModRelativeSize},
    };
    for (const Case& c : cases) {
        // The run is left unset on purpose of the check: font and shadow colour must be filled in
        // for every case, even where the mask does not name them.
        FmtRecord run;
        uint32_t mask = 0;
        ConvertAttribToTX(&a, c.attributes, &run, &mask);
        EXPECT_EQ(mask, c.change) << std::hex << c.attributes;
        EXPECT_EQ(run.font, 22);
        EXPECT_EQ(run.shadow[0], 9);
    }

    FmtRecord f = Plain12();
    f.shadow[0] = 4;
    TXHandle t = MakeTextRecord("abcd", LargeRectRec{0, 0, 4096, 51200}, 0, &f);
    TXSetSelect(t, 1, 2);
    FmtRecord sub{};
    TXModFormat(t, &sub, kTXModSubscript);
    // The subscript run covers only byte 1, so the caret at 2 stands between it and a plain run.
    // The attributes must come from the run before the caret.
    TXSetSelect(t, 2, 2);
    TextElement got;
    // The pointer starts out non-null, so the null expected below has to be written by the call.
    void* descriptor = &got;
    GetSelAttrib(t, &got, &descriptor);
    EXPECT_EQ(descriptor, nullptr);
    EXPECT_EQ(got.size, 12);
    EXPECT_EQ(got.alignment, 1);
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(&got)[16], 4);
    int16_t marker;
    std::memcpy(&marker, reinterpret_cast<const uint8_t*>(&got) + 8, 2);
    EXPECT_EQ(marker, -999) << "the run before the caret is subscript";
    TXDispose(t);
}

// The 'FRMT' data is a 4-byte head, whose second 16-bit value is the number of runs, followed by
// 24-byte run records. The 'styl' data is a 2-byte count followed by 20-byte elements.
TEST(TextFormats, ScrapRunsBetweenFrmtAndStyl)
{
    FmtRecord runs[2] = {Plain12(), Plain12()};
    runs[1].start = 3;
    runs[1].face = 0x03;
    runs[1].size = 18;
    Handle frmt = NewHandleClear(4 + sizeof runs);
    int16_t head[2] = {0, 2};
    std::memcpy(*frmt, head, sizeof head);
    std::memcpy(*frmt + 4, runs, sizeof runs);
    Handle styl = NewHandle(0), back = NewHandle(0);
    ASSERT_EQ(ConvertQVStylToTEStyl(frmt, styl), 0);
    ASSERT_EQ(GetHandleSize(styl), 2 + 2 * 20);
    int16_t lineHeight;
    // This skips the count and the first element, then the 4-byte start of the second. Rounding
    // ascent and descent separately gives 14 + 5 = 19, where rounding their sum would give 18.
    std::memcpy(&lineHeight, *styl + 2 + 20 + 4, 2);
    EXPECT_EQ(lineHeight, 14 + 5) << "an 18-point line: ascent 13.5 and descent 4.5 points, each rounded up";
    ASSERT_EQ(ConvertTEStylToQVStyl(styl, back), 0);
    ASSERT_EQ(GetHandleSize(back), 4 + 2 * 24);
    FmtRecord got[2];
    std::memcpy(got, *back + 4, sizeof got);
    // Only start, font, size and face are compared after the round trip; the other run fields are
    // not checked.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(got[i].start, runs[i].start);
        EXPECT_EQ(got[i].font, runs[i].font);
        EXPECT_EQ(got[i].size, runs[i].size);
        EXPECT_EQ(got[i].face, runs[i].face);
    }
    // Short data is refused.
    SetHandleSize(frmt, 10);
    EXPECT_EQ(ConvertQVStylToTEStyl(frmt, styl), -1);
    for (Handle h : {frmt, styl, back})
        DisposeHandle(h);
}
