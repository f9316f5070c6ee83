// TextLayoutTest.cpp - line layout in the fixed-advance test font (every character 6 points at 12 points, lines
// 12 points high, ascent 9 points): breaking, tab stops of the four kinds, heights and the ruler, bullet
// spacing, the total height, and partial layout after edits checked against a full layout.
#include "text/TextEngine.h"

#include "text/BulletText.h"
#include "tests/support/FixedAdvanceFont.h"
#include "tests/support/TextRecordFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int32_t kChar = 1536;   // a 12-point character
constexpr int32_t kLine = 3072;   // a 12-point line

FmtRecord TestFormat(int16_t size = 12)
{
    FmtRecord f{};
    f.font = UseFixedAdvanceTestFont();
    f.size = size;
    f.color = 1;
    return f;
}

struct LaidLine {
    int32_t start, ascent, height;
    bool operator==(const LaidLine& o) const { return start == o.start && ascent == o.ascent && height == o.height; }
};

std::vector<LaidLine> Lines(TXHandle t)
{
    std::vector<LaidLine> out;
    for (int32_t i = 0; i <= (**t).lineCount; ++i) {
        const LnRecord l = TXLineAt(t, i);
        out.push_back({l.start, l.ascent, l.height});
    }
    return out;
}

std::vector<int32_t> Starts(TXHandle t)
{
    std::vector<int32_t> out;
    for (int32_t i = 0; i < (**t).lineCount; ++i)
        out.push_back(TXLineAt(t, i).start);
    return out;
}

// A text in the test font laid out at a width of chars characters plus a little.
struct Laid {
    TXHandle t;
    explicit Laid(const std::string& text, double chars = 40, const RuleRecord* ruler = nullptr)
    {
        const FmtRecord f = TestFormat();
        const int32_t width = int32_t(chars * kChar) + 100;
        const LargeRectRec rects[2] = {{0, 0, 40 * kLine, width}, {0, 0, 40 * kLine, width}};
        t = TXNew(0, rects, &f, ruler);
        EXPECT_TRUE(t && TXSet(t, text.data(), int32_t(text.size())));
    }
    ~Laid() { TXDispose(t); }
    Laid(const Laid&) = delete;
    Laid& operator=(const Laid&) = delete;
};

// The horizontal position of the character at offset (its left edge).
int32_t LeftOf(TXHandle t, int32_t offset)
{
    TXWorkRec* work = TXNewWork();
    work->tx = **t;
    TXCharPosRec at;
    TXCharToScreen(work, offset, &at);
    TXDisposeWork(work);
    return at.charRect.left;
}

RuleRecord RulerWithStops(std::vector<TabRecord> stops, std::string* bytes)
{
    RuleRecord head = TXDefaultRuler();
    head.tabCount = int16_t(stops.size());
    bytes->assign(reinterpret_cast<const char*>(&head), sizeof head);
    bytes->append(reinterpret_cast<const char*>(stops.data()), sizeof(TabRecord) * stops.size());
    return head;
}

}  // namespace

TEST(TextLayout, LinesBreakAfterBlanksAndWordsTooWideSplitWhereTheWidthRunsOut)
{
    struct Case {
        const char* text;
        double chars;
        std::vector<int32_t> starts;
        const char* why;
    } const cases[] = {
        {"aaaa bbbb cccc", 10, {0, 10}, "the line ends after the blank before the word that does not fit"},
        {"abcdefghijklmno", 10, {0, 10}, "a word wider than the line splits at the last byte that fits"},
        {"ab", 0.5, {0, 1, 2}, "a byte wider than the line still makes a line; the closing space after it another"},
        {"one\rtwo\r", 40, {0, 4, 8}, "a return ends its line; the closing space makes the last"},
        {"a-b-c-d", 4, {0, 4}, "a hyphen is a break"},
        {"xxxxxxxxx\tyy", 10, {0, 10}, "without stops a tab measures as a blank, and after a word breaks nothing"},
        {"", 40, {0}, "the closing space alone is one line"},
    };
    for (const Case& c : cases) {
        Laid l(c.text, c.chars);
        EXPECT_EQ(Starts(l.t), c.starts) << c.why;
        EXPECT_EQ(+TXLineAt(l.t, (**l.t).lineCount).start, +(**l.t).textLength) << "the closing record";
    }
}

TEST(TextLayout, LineHeightsComeFromTheRunsAndTheRuler)
{
    {
        Laid l("");
        EXPECT_EQ(TXLineAt(l.t, 0).height, 4096) << "the default ruler: at least 16 points";
    }
    RuleRecord ruler = TXDefaultRuler();
    ruler.minLineHeight = 0;
    ruler.spaceAfter = 512;
    Laid l("small\rBIG\rafter", 40, &ruler);
    EXPECT_EQ(TXLineAt(l.t, 0).height, kLine + 512) << "space after a paragraph";
    // Superscript lifts the ascent and height by the shift; the last line has no space after.
    TXSetSelect(l.t, 6, 9);
    FmtRecord up{};
    TXModFormat(l.t, &up, kTXModSuperscript);
    EXPECT_EQ(TXLineAt(l.t, 1).ascent, 2304 + 1536);
    EXPECT_EQ(TXLineAt(l.t, 1).height, kLine + 1536 + 512);
    EXPECT_EQ(TXLineAt(l.t, 2).height, kLine);
    // A text shadow 2 points down adds its depth below.
    TXSetSelect(l.t, 10, 15);
    FmtRecord shadow{};
    shadow.shadow[0] = 5;
    shadow.shadow[2] = 2;
    shadow.shadow[3] = 1;
    TXModFormat(l.t, &shadow, kTXModShadow);
    EXPECT_EQ(TXLineAt(l.t, 2).height, kLine + 512);
}

TEST(TextLayout, TabStopsOfTheFourKinds)
{
    std::string bytes;
    // Stops at 10 and 20 characters (left), 30 (centred), 40 (right) and 50 (decimal), from the left margin.
    RulerWithStops({{10 * kChar, 0, 0}, {20 * kChar, 0, 0}}, &bytes);
    {
        Laid l("a\tb\tc", 60);
        ASSERT_EQ(TXSetRuler(l.t, bytes.data(), int32_t(bytes.size())), noErr);
        EXPECT_EQ(LeftOf(l.t, 2), 10 * kChar) << "text after a tab starts at the stop";
        EXPECT_EQ(LeftOf(l.t, 4), 20 * kChar);
    }
    {
        // A tab with no stop beyond the width so far ends the line before it.
        Laid l("aaaaaaaaaaaaaaaaaaaaaaaaa\tb", 60);
        ASSERT_EQ(TXSetRuler(l.t, bytes.data(), int32_t(bytes.size())), noErr);
        EXPECT_EQ(Starts(l.t), (std::vector<int32_t>{0, 25}));
    }
    {
        // At a line's start such a tab takes one byte (a stop at the origin is no stop beyond it).
        std::string origin;
        RulerWithStops({{0, 0, 0}}, &origin);
        Laid l("\tb", 60);
        ASSERT_EQ(TXSetRuler(l.t, origin.data(), int32_t(origin.size())), noErr);
        EXPECT_EQ(Starts(l.t), (std::vector<int32_t>{0, 1}));
    }
    RulerWithStops({{30 * kChar, 1, 0}, {40 * kChar, 2, 0}, {50 * kChar, 3, 0}}, &bytes);
    {
        Laid l("\tcentre\tab cd\t12.50", 70);
        ASSERT_EQ(TXSetRuler(l.t, bytes.data(), int32_t(bytes.size())), noErr);
        ASSERT_EQ((**l.t).lineCount, 1);
        EXPECT_EQ(LeftOf(l.t, 1), 30 * kChar - 3 * kChar) << "a centred word straddles its stop";
        EXPECT_EQ(LeftOf(l.t, 13), 40 * kChar) << "several words after a right stop end together at it";
        EXPECT_EQ(LeftOf(l.t, 16), 50 * kChar) << "the full stop of 12.50 sits on the decimal stop";
    }
}

TEST(TextLayout, BulletLevelsIndentAndSpaceTheirParagraphs)
{
    const FmtRecord f = TestFormat();
    const LargeRectRec rects[2] = {{0, 0, 40 * kLine, 60 * kChar}, {0, 0, 40 * kLine, 60 * kChar}};
    TXHandle t = TXNew(0, rects, &f, nullptr);
    ASSERT_EQ(SetBulletContents(t, "One\r\tTwo\r", 9, 0), 1);
    BulletBlockHead head;
    BulletParaRec paragraphs[255];
    ASSERT_TRUE(GetBulletBlock(t, &head, paragraphs));
    EXPECT_EQ(TXLineAt(t, 1).paragraph, 1);
    EXPECT_EQ(LeftOf(t, 4), head.levels[1].firstIndent) << "a level-1 paragraph starts at its first-line indent";

    // A level whose line spacing is 0 is laid out at 100 percent and the ruler says so afterwards.
    const int32_t before = TXLineAt(t, 1).height;
    std::string ruler(*(**t).hRuler, size_t(GetHandleSize((**t).hRuler)));
    const size_t spacingAt = sizeof(RuleRecord) + 2 + sizeof(BulletLevelRec) * 1 + 50;
    std::memset(ruler.data() + spacingAt, 0, 2);
    ASSERT_EQ(TXSetRuler(t, ruler.data(), int32_t(ruler.size())), noErr);
    EXPECT_EQ(TXLineAt(t, 1).height, before);
    int16_t spacing;
    std::memcpy(&spacing, *(**t).hRuler + spacingAt, 2);
    EXPECT_EQ(spacing, 100);
    TXDispose(t);
}

TEST(TextLayout, TheTotalHeightLeavesOutAWrappedClosingSpace)
{
    RuleRecord ruler = TXDefaultRuler();
    ruler.minLineHeight = 0;
    struct Case {
        const char* text;
        double chars;
        int32_t lines, height;
    } const cases[] = {
        {"abc", 40, 1, kLine},
        {"abc\r", 40, 2, 2 * kLine},            // the empty last paragraph counts
        {"ab", 0.5, 3, 2 * kLine},               // the closing space alone on the last line: not counted
    };
    for (const Case& c : cases) {
        Laid l(c.text, c.chars, &ruler);
        EXPECT_EQ((**l.t).lineCount, c.lines) << c.text;
        EXPECT_EQ(CalcTotalHeight(l.t), c.height) << c.text;
    }
}

TEST(TextLayout, TypingAByteReLaysOutItsLineOnly)
{
    std::string text;
    for (int i = 0; i < 200; ++i)
        text += "word " + std::to_string(i) + " and more words here\r";
    Laid l(text, 30);
    const int32_t lines = (**l.t).lineCount;
    ASSERT_GT(lines, 200);
    const int32_t at = int32_t(text.size()) / 2;
    TXSetSelect(l.t, at, at);
    const uint32_t before = TXLinesLaidOut;
    TXKey(l.t, 'x');
    EXPECT_EQ(TXLinesLaidOut - before, 1u) << "one line, then the old lines meet the new ones";
    EXPECT_EQ((**l.t).lineCount, lines);
    // Typed at the end of a long text: one line again.
    TXSetSelect(l.t, (**l.t).textLength - 1, (**l.t).textLength - 1);
    const uint32_t atEnd = TXLinesLaidOut;
    TXKey(l.t, 'y');
    EXPECT_EQ(TXLinesLaidOut - atEnd, 1u);
}

// Edits at random places (typing, returns, backspaces, deleted and replaced ranges, pasted-in bytes) leave the
// same lines as laying the changed text out from the start.
TEST(TextLayout, PartialLayoutAgreesWithAFullLayout)
{
    std::mt19937 random(75);
    Laid l("The quick brown fox jumps over the lazy dog.\rPack my box with five dozen liquor jugs.\r"
           "How vexingly quick daft zebras jump!\rSphinx of black quartz, judge my vow.", 17);
    for (int step = 0; step < 400; ++step) {
        const int32_t length = (**l.t).textLength;
        std::string was;
        for (char c : test_support::TextOf(l.t))
            was += c == '\r' ? std::string("|") : std::string(1, c);
        SCOPED_TRACE(was);
        const int32_t a = int32_t(random() % uint32_t(length)), b = int32_t(random() % uint32_t(length));
        const int kind = int(random() % 6);
        if (kind <= 1) {
            TXSetSelect(l.t, a, a);
            TXKey(l.t, "abc de\rfghij-k"[random() % 14]);
        } else if (kind == 2) {
            TXSetSelect(l.t, a, a);
            TXKey(l.t, 8);
        } else if (kind == 3) {
            TXSetSelect(l.t, std::min(a, b), std::max(a, b));
            TXKey(l.t, 'Z');
        } else if (kind == 4) {
            TXSetSelect(l.t, std::min(a, b), std::max(a, b));
            TXClear(l.t);
        } else {
            TXSetSelect(l.t, a, a);
            const char pasted[] = "several words, with a\rreturn";
            TXInsert(l.t, pasted, int32_t(sizeof pasted - 1));
            TXSetSelect(l.t, a + int32_t(sizeof pasted - 1), a + int32_t(sizeof pasted - 1));
            TXPartialCalc(l.t, TXWhichLine(*l.t, std::max(a - 1, 0)), int32_t(sizeof pasted - 1));
        }
        const std::vector<LaidLine> partial = Lines(l.t);
        TXRewrap(l.t, nullptr);
        ASSERT_EQ(partial, Lines(l.t)) << "step " << step << " kind " << kind << " at " << a << ", " << b << ": "
                                       << test_support::TextOf(l.t);
        if ((**l.t).textLength > 2000) {
            TXSetSelect(l.t, 0, 1500);
            TXClear(l.t);
        }
    }
}

// Line tops are added up from the heights before them (the last one is remembered for the next question): they
// stay right while the lines before them grow, shrink, come and go, and with two texts asked about in turn.
TEST(TextLayout, LineTopsFollowTheLinesBeforeThem)
{
    std::string text;
    for (int i = 0; i < 60; ++i)
        text += "line " + std::to_string(i) + "\r";
    Laid a(text), b(text);
    // The tops asked for from the far end (near the line last asked about, before the change) back to the start,
    // as scrolling up asks, then down again to the far end, against the heights added up here.
    auto expectTops = [](TXHandle t, const char* after) {
        std::vector<int64_t> tops{(**t).destRect.top};
        for (int32_t i = 0; i < (**t).lineCount; ++i)
            tops.push_back(tops.back() + TXLineAt(t, i).height);
        std::vector<int32_t> order;
        for (int32_t i = (**t).lineCount - 1; i >= 0; i -= 5)
            order.push_back(i);
        for (int32_t i = 3; i < (**t).lineCount; i += 9)
            order.push_back(i);
        for (int32_t i : order) {
            LargeRectRec bound;
            TXLineBound(*t, i, &bound);
            EXPECT_EQ(bound.top, tops[size_t(i)]) << after << ": line " << i;
            EXPECT_EQ(TXPointToLine(*t, int32_t(tops[size_t(i)]) + 1), i) << after << ": line " << i;
        }
    };
    expectTops(a.t, "laid out");
    FmtRecord big = TestFormat(24);
    TXSetSelect(a.t, 0, 3);   // the first line twice as high
    TXModFormat(a.t, &big, kTXModSize);
    expectTops(a.t, "first line grown");
    expectTops(b.t, "the other text");
    TXSetSelect(a.t, 2, 2);
    TXKey(a.t, '\r');   // a line more near the top
    expectTops(a.t, "return typed");
    TXSetSelect(a.t, 0, 30);
    TXClear(a.t);   // lines gone
    expectTops(a.t, "lines deleted");
    Handle packed = TXPack(a.t);
    TXHandle again = TXUnpack(0, packed);
    ASSERT_TRUE(again);
    expectTops(again, "unpacked");
    TXDispose(again);
    DisposeHandle(packed);
}
