// BulletTextTest.cpp - bullet text: replacing the whole text with levels taken from leading tabs, the
// comparison that skips an unchanged text, tab stripping, and the element entry points that unpack a text
// element and give an element made by code its text.
#include "text/BulletText.h"

#include "drawing/core/ElementTable.h"
#include "text/TextElementClass.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The string is built from the returned length, so the text handed out by TXGetText doesn't need a
// terminating zero.
std::string Text(TXHandle text)
{
    const char* chars;
    int32_t length;
    EXPECT_TRUE(TXGetText(text, &chars, &length));
    return std::string(chars, size_t(length));
}

// A snapshot of the bullet block, taken in the constructor: a later Set shows up only in a new
// Bullets. GetBulletBlock gets a bare pointer and no capacity, so the vector is made with room for
// kMaxBulletParagraphs records whatever the text holds. Just the first head.count of them belong
// to the text.
struct Bullets {
    BulletBlockHead head{};
    std::vector<BulletParaRec> paragraphs = std::vector<BulletParaRec>(kMaxBulletParagraphs);
    bool ok = false;
    explicit Bullets(TXHandle text) { ok = GetBulletBlock(text, &head, paragraphs.data()); }
    std::vector<int16_t> Levels() const
    {
        std::vector<int16_t> levels;
        for (int i = 0; i < head.count; ++i)
            levels.push_back(paragraphs[size_t(i)].level);
        return levels;
    }
};

// Gives each test its own fresh text record. The rects have to stay declared before the text,
// because members are initialised in that order and TXNew reads the rects.
struct BulletText : ::testing::Test {
    const LargeRectRec rects[2] = {{0, 0, 5120, 51200}, {0, 0, 5120, 51200}};
    TXHandle text = TXNew(0, rects, nullptr, nullptr);
    ~BulletText() override { TXDispose(text); }
    // Hands back the raw result, which the tests compare with 1 for a text that was taken and 0
    // for one that was refused. With inOrder at 0 the levels come from the leading tabs.
    int16_t Set(const std::string& s, int16_t inOrder = 0)
    {
        return SetBulletContents(text, s.data(), int32_t(s.size()), inOrder);
    }
};

TEST_F(BulletText, LeadingTabsGiveLevelsAndAPlainTextBecomesBulletText)
{
    ASSERT_TRUE(text);
    EXPECT_FALSE(Bullets(text).ok) << "a new text has no bullet block";
    // The four paragraphs have 0, 1, 2 and 6 leading tabs. The tab inside "Three\tx" must survive,
    // six tabs must be capped at level 4, and the last return must not open a fifth paragraph.
    ASSERT_EQ(Set("One\r\tTwo\r\t\tThree\tx\r\t\t\t\t\t\tDeep\r"), 1);

    EXPECT_EQ(Text(text), "One\rTwo\rThree\tx\rDeep") << "only leading tabs go, with the final return";
    EXPECT_TRUE((**text).flags & kTXFlagBullet);
    EXPECT_FALSE((**text).flags & kTXFlagNoDraw);
    const Bullets b(text);
    ASSERT_TRUE(b.ok);
    EXPECT_EQ(b.Levels(), (std::vector<int16_t>{0, 1, 2, 4})) << "six tabs are level 4";
    EXPECT_EQ(b.head.one, 1);
    // Unary plus yields a plain value, so EXPECT_EQ binds to a temporary and not to the record's
    // field. Each level indents by two steps of 2304: 4608 for level 1, 9216 for level 2.
    EXPECT_EQ(+b.head.levels[1].bulletIndent, 2 * 2304);
    EXPECT_EQ(+b.head.levels[2].firstIndent, 4 * 2304);
    // Each paragraph wears its level's bullet.
    const int16_t characters[] = {113, 116, 115, 114};
    // The fourth paragraph is at level 4, so 114 is that level's bullet; level 3 doesn't occur in
    // this text.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(b.paragraphs[size_t(i)].style.character, characters[i]) << i;
    const char* ruler;
    int32_t rulerLength;
    ASSERT_TRUE(TXGetRuler(text, &ruler, &rulerLength));
    // kBulletRulerSize already has room for one paragraph record, so four paragraphs add three.
    EXPECT_EQ(rulerLength, kBulletRulerSize + 3 * int32_t(sizeof(BulletParaRec)));
    RuleRecord rulerHead;
    std::memcpy(&rulerHead, ruler, sizeof rulerHead);
    EXPECT_EQ(rulerHead.leftMargin, 2 * 2304);

    // The packed form carries text and levels.
    Handle packed = TXPack(text);
    // Unpacking makes a separate record and leaves the packed handle with the caller, so both are
    // disposed of here.
    TXHandle back = TXUnpack(0, packed);
    ASSERT_TRUE(back);
    EXPECT_EQ(Text(back), "One\rTwo\rThree\tx\rDeep");
    EXPECT_EQ(Bullets(back).Levels(), (std::vector<int16_t>{0, 1, 2, 4}));
    TXDispose(back);
    DisposeHandle(packed);
}

TEST_F(BulletText, AnEqualTextChangesNothingAndOthersReplaceTheWhole)
{
    ASSERT_EQ(Set("A\r\tB\r"), 1);
    // Mark paragraph 1's style: an equal text leaves it, a replacement resets it.
    BulletBlockHead head;
    std::vector<BulletParaRec> p(kMaxBulletParagraphs);
    // Fetches the block anew on each call, so the answer is the record's present state and not
    // what p held before.
    const auto markedCharacter = [&] {
        GetBulletBlock(text, &head, p.data());
        return p[1].style.character;
    };
    const char* ruler;
    int32_t length;
    TXGetRuler(text, &ruler, &length);
    // A copy of the ruler is edited and handed back through TXSetRuler. It is kept for the whole
    // test, because every case below starts from it.
    std::string bytes(ruler, size_t(length));
    // The paragraph records follow the RuleRecord and the block head, and index 1 is paragraph B.
    // The marker 7 differs from the level bullets checked in the first test (113 to 116), so it
    // can't be mistaken for a reset.
    reinterpret_cast<BulletParaRec*>(bytes.data() + sizeof(RuleRecord) + sizeof(BulletBlockHead))[1].style.character = 7;
    ASSERT_EQ(TXSetRuler(text, bytes.data(), length), noErr);

    ASSERT_EQ(Set("A\r\tB\r"), 1);
    EXPECT_EQ(markedCharacter(), 7) << "equal text and levels: nothing replaced";

    // Each case replaces the text "A\rB" with levels 0 and 1: text is what goes in, stored is what
    // must be left once the tabs and the final return are gone.
    struct Case {
        const char* text;
        const char* stored;
        std::vector<int16_t> levels;
    } const cases[] = {
        {"A\r\t\tB\r", "A\rB", {0, 2}},   // a level differs
        {"A\r\tC\r", "A\rC", {0, 1}},     // a character differs
        {"A\r", "A", {0}},                // shorter than the current text
        {"", "", {0}},                    // empty: one empty paragraph
    };
    for (const Case& c : cases) {
        // The case before has replaced both ruler and text, so the marked ruler and the three
        // characters A, return, B are put back first.
        ASSERT_EQ(TXSetRuler(text, bytes.data(), length), noErr);
        ASSERT_TRUE(TXSet(text, "A\rB", 3));
        ASSERT_EQ(Set(c.text), 1) << c.text;
        EXPECT_EQ(Text(text), c.stored);
        EXPECT_EQ(Bullets(text).Levels(), c.levels) << c.text;
        // With a single paragraph there is no record 1 in the block, and p[1] could still hold the
        // one from an earlier call.
        if (c.levels.size() > 1) {
            EXPECT_NE(markedCharacter(), 7) << c.text << ": the paragraph wears its level's bullet again";
        }
    }
}

TEST_F(BulletText, LevelsInOrderAndTooManyParagraphs)
{
    // In order, the level is the paragraph's index up to 4, and paragraphs after the fifth fall
    // back to 0: seven paragraphs give 0, 1, 2, 3, 4, 0, 0.
    ASSERT_EQ(Set("a\rb\rc\rd\re\rf\rg", 1), 1);
    EXPECT_EQ(Bullets(text).Levels(), (std::vector<int16_t>{0, 1, 2, 3, 4, 0, 0}));
    EXPECT_EQ(Text(text), "a\rb\rc\rd\re\rf\rg") << "tabs are not stripped in order";

    std::string many;
    for (int i = 0; i < 256; ++i)
        many += "x\r";
    many += "y";   // 257 paragraphs
    EXPECT_EQ(Set(many), 0);
    EXPECT_EQ(Text(text), "a\rb\rc\rd\re\rf\rg") << "a refused text leaves the record as it was";
    // Cuts off "x", the return and "y", which leaves 255 times "x\r". The return at the end
    // doesn't count as a further paragraph.
    many.resize(many.size() - 3);   // 255 paragraphs and a final return
    EXPECT_EQ(Set(many), 1);
    EXPECT_EQ(Bullets(text).head.count, 255);
}

TEST(BulletTextParts, TextEqualAndStripTabs)
{
    const BulletParaRec levels[2] = {{0, {}}, {1, {}}};
    // The current text has no tabs, since its levels sit in the records, while the next text still
    // carries them. The last character needn't agree: in the first case a space stands against the
    // final return and the texts still count as equal.
    struct Case {
        const char* current;
        const char* next;
        bool equal;
    } const cases[] = {
        {"A\rB ", "A\r\tB\r", true},
        {"A\rB ", "A\rB\r", false},       // level of B differs
        {"A\rB ", "\tA\r\tB\r", false},   // level of A differs
        {"A\rB ", "A\r\tX\r", false},
        {"A\rB ", "A\r\r", false},        // shorter
        {"A\rB ", "A\r\tB\r\tC\r", false} // more paragraphs than records
    };
    for (const Case& c : cases)
        EXPECT_EQ(bool(TextEqual(c.current, c.next, int32_t(strlen(c.current)), int32_t(strlen(c.next)), levels, 2)),
                  c.equal)
            << c.next;

    // An array and not a literal, because the tabs are taken out in place. Of 11 characters the
    // four leading tabs go and 7 stay; the tab after "a" isn't leading. The returned length marks
    // the new end.
    char text[] = "\t\ta\tb\r\tc\r\r\t";
    uint8_t counts[256];
    const int32_t length = StripTabsAndMakeIndents(text, int32_t(strlen(text)), counts);
    EXPECT_EQ(std::string(text, size_t(length)), "a\tb\rc\r\r");
    // One count per paragraph: two tabs, one, none for the empty paragraph, and one for the last,
    // which consists of nothing but its tab.
    EXPECT_EQ(counts[0], 2);
    EXPECT_EQ(counts[1], 1);
    EXPECT_EQ(counts[2], 0);
    EXPECT_EQ(counts[3], 1);
}

TEST(TextElementEntries, InitATXClassObjectAndExtractTX)
{
    ElementTableHandle table;
    ASSERT_NE(MakeNewElemTable(&table, 0), 0);
    const int16_t i = MakeNewElement(0, table, kDrawingTypeTXBullet, 0);
    ASSERT_GE(i, 0);
    ElementRec* e = ElementAt(table, i);
    // The order is top, left, bottom, right, so the box is 5000 high and 10000 wide. The origin
    // starts at 300 so that its reset to 0 can be seen.
    e->bounds = LargeRectRec{1000, 2000, 6000, 12000};
    e->origin.v = 300;
    ASSERT_TRUE(InitATXClassObject(0, table, i, "Hello"));
    // The pointer is fetched again, as it points into the table's handle and wouldn't survive a
    // move of that block.
    e = ElementAt(table, i);
    EXPECT_EQ(e->origin.v, 0);

    TXHandle boxRelative = ExtractTX(0, e, 0);
    ASSERT_TRUE(boxRelative);
    EXPECT_EQ(Text(boxRelative), "Hello");
    EXPECT_EQ((**boxRelative).destRect.top, 0);
    EXPECT_EQ((**boxRelative).destRect.right, 10000) << "the bounds moved to (0, 0)";
    TXDispose(boxRelative);

    // Unrotated: on the page, lowered by the vertical text offset; a quarter turn swaps the box about its
    // centre; a chart part's text takes the rectangle's right edge.
    e->origin.v = 256;
    e->flags |= 0x40000;
    e->partId = 5;
    TXHandle placed = ExtractTX(0, e, 1);
    ASSERT_TRUE(placed);
    // The box's centre is at 3500 down and 7000 across. After the turn its half height is 5000 and
    // its half width 2500, so the top is -1500, lowered by 256 to -1244, and the sides are 4500
    // and 9500. The offset touches the vertical alone.
    EXPECT_EQ((**placed).destRect.top, 3500 - 5000 + 256);
    EXPECT_EQ((**placed).destRect.left, 7000 - 2500);
    EXPECT_EQ((**placed).frameRect.right, 7000 + 2500);
    TXDispose(placed);

    // An index equal to the capacity is the first one past the table.
    EXPECT_FALSE(InitATXClassObject(0, table, int16_t((*table)->capacity), "x"));
    e = ElementAt(table, i);
    // The element holds the handle to its packed text, so the old one is disposed of before ten
    // zero bytes take its place.
    DisposeHandle(e->data);
    e->data = NewHandleClear(10);   // not a packed text
    EXPECT_FALSE(ExtractTX(0, e, 1));
    // The data goes before the table, because e points into the table's block.
    DisposeHandle(e->data);
    e->data = Handle();
    DisposeHandle(table);
}

}  // namespace
