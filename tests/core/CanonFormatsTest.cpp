// CanonFormatsTest.cpp - canonizing format texts and the canonical format list.
#include "core/CanonFormats.h"

#include "core/KeywordTables.h"
#include "core/SparseList.h"
#include "core/TokenScanner.h"
#include "tests/core/StringsFixture.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// Format texts go through CanonizeStr into a binary record, and the tests compare that record's
// kind, time byte and code bytes with expected lists. A text that cannot be canonized must give an
// error code instead. The last test loads the canonical list first, because adding a text returns
// a number that continues from the loaded items.
class CanonFormatsTest : public ScannerTest {
protected:
    static std::vector<int> Codes(const char* text, OSErr* r) {
        uint8_t canon[300] = {};
        *r = CanonizeStr(text, canon);
        if (*r) return {};
        int16_t length, kind;
        std::memcpy(&length, canon, 2);
        std::memcpy(&kind, canon + 2, 2);
        std::vector<int> out{kind, canon[4]};
        // The codes start at byte 5 and the stored length exceeds their number by 4, so "General"
        // with its two codes has length 6.
        for (int i = 0; i < length - 4; ++i) out.push_back(canon[5 + i]);
        return out;
    }
};

TEST_F(CanonFormatsTest, CodeBytes) {
    OSErr r;
    EXPECT_EQ(Codes("General", &r), (std::vector<int>{1, 0, 230, 1}));
    EXPECT_EQ(Codes("m/d/yy", &r), (std::vector<int>{2, 0, 230, 6, 29, 230, 2, 29, 230, 10}));
    EXPECT_EQ(Codes("h:mm AM/PM", &r),
              (std::vector<int>{2, 1, 230, 12, 68, 230, 7, 1, 1, 230, 24, 29, 230, 25}));
    EXPECT_EQ(Codes("d 'of' mmmm", &r),
              (std::vector<int>{2, 0, 230, 2, 1, 1, 2, 9, 'o', 'f', 0, 3, 1, 1, 230, 9}));
}

TEST_F(CanonFormatsTest, Refused) {
    OSErr r;
    for (const char* text : {"", "'x'", "General d", "d General", "d 12", "bogus", "d+m"}) {
        Codes(text, &r);
        EXPECT_EQ(r, 1) << text;
    }
    std::string longText(256, 'd');
    Codes(longText.c_str(), &r);
    EXPECT_EQ(r, kErrFormatTextTooLong);
    // More than 255 code bytes.
    std::string literal = "d '" + std::string(250, 'x') + "'";
    Codes(literal.c_str(), &r);
    EXPECT_EQ(r, 1);
    // The first four codes are for "d " and a literal costs its characters plus 4, so 240 fit as
    // 244, while 250 would make 258 codes.
    EXPECT_EQ(Codes(("d '" + std::string(240, 'x') + "'").c_str(), &r).size(), 2u + 4 + 244);
    // More tokens than the scanner's list of 100: refused, not cut short.
    std::string runs;
    for (int i = 0; i < 60; ++i) runs += "d ";
    runs += "d";
    // Spaces count as tokens, so 61 letters and 60 spaces make 121.
    Codes(runs.c_str(), &r);
    EXPECT_EQ(r, 1);
}

TEST_F(CanonFormatsTest, ListFromResources) {
    ASSERT_EQ(GetCoreCanon(0), 0);
    ASSERT_TRUE(hCanonList);
    EXPECT_EQ(GetListCount(hCanonList, 0), 13);
    EXPECT_EQ(firstTimeID, 14);
    EXPECT_EQ(SetFormatStr(hCanonList, "yyyy", 0), 14);
    EXPECT_EQ(SetFormatStr(hCanonList, "nonsense", 0), 0);
    EXPECT_EQ(GetItemSize(hCanonList, 0, 14) % 2, 0);
}

}  // namespace
