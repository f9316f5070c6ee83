// OldCalcSettingsTest.cpp - calculation settings of older documents read as formulas.
#include "formula/OldCalcSettings.h"

#include "core/KeywordTables.h"
#include "core/NumberFormat.h"
#include "core/TokenScanner.h"
#include "formula/FormulaText.h"
#include "formula/FormulaTokens.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/resources/ShareFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Tests write raw settings records byte by byte, convert them with ConvertCalcToFormula and
// compare the printed formula. Printing goes through the same quiet text function that formulas
// use, so no dialog has to be answered.
class OldCalcSettingsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (resFile_ < 0) resFile_ = OpenApplicationResFile();
    }
    void SetUp() override {
        ASSERT_GE(resFile_, 0);
        UseResFile(resFile_);
        ASSERT_EQ(MyFormatInit(), 0);
        SKeyInit();
        ASSERT_EQ(InitGetAToken(), 0);
        // The keyword table is a global that outlives a test, so it is loaded just once.
        if (!formulaKeyControl.strings) {
            ASSERT_EQ(InitKeywords(&formulaKeyControl, 2091), 0);
        }
    }
    // A record of 60 bytes with the given 16-bit fields and doubles.
    struct Fields {
        // Each pair is a byte offset into the record and the value to store there. Bytes that are
        // not named stay zero.
        std::vector<std::pair<int, int16_t>> words;
        std::vector<std::pair<int, double>> numbers;
    };
    static Handle Record(const Fields& f, size_t size = 60) {
        std::vector<uint8_t> bytes(size, 0);
        // Words go in low byte first: {2, 23} puts 23 into byte 2 and 0 into byte 3. Offsets are
        // not checked against the size, so a case has to stay inside its record.
        for (auto [at, v] : f.words) {
            bytes[static_cast<size_t>(at)] = static_cast<uint8_t>(v);
            bytes[static_cast<size_t>(at) + 1] = static_cast<uint8_t>(v >> 8);
        }
        for (auto [at, v] : f.numbers) std::memcpy(&bytes[static_cast<size_t>(at)], &v, 8);   // little-endian host
        Handle h = NewHandle(static_cast<Size>(size));
        std::memcpy(*h, bytes.data(), size);
        return h;
    }
    static std::string Text(Handle record, int16_t target = 1) {
        Handle stream = ConvertCalcToFormula(record, target, 3);
        if (!stream) return "<none>";
        OSErr error = 0;
        Handle text = ReconstructFormulaTextQuietly(stream, nullptr, 0, 0, &error);
        DisposeHandle(stream);
        if (!text) return "<error>";
        std::string s(*text, static_cast<size_t>(GetHandleSize(text)));
        DisposeHandle(text);
        return s;
    }
    static inline int16_t resFile_ = -1;
};

TEST_F(OldCalcSettingsTest, EveryKindPrintsAsAFormula) {
    struct Case { Fields fields; const char* text; };
    // The word at 2 selects the kind, and columns count from 1, so 2 prints as B. Kinds that take
    // a list have their count at 22 and entries eight bytes apart, with the columns at 26, 34 and
    // 42: 1, 2, 3 gives A*B*C. The word at 12 names a sheet, and a reference gets a prefix when it
    // differs from the target. Kinds 0 and 29 still convert, to an empty formula.
    const Case cases[] = {
        {{{{2, 1}, {12, 1}, {14, 2}, {32, 1}}, {{34, 0}}}, "filter(B>=0,B)"},
        {{{{0, 8}, {2, 1}, {12, 1}, {14, 2}, {32, 4}, {42, 2}, {22, 1}}, {{34, 1}, {44, 5}, {24, 9}}}, "filter(B<1|B>5,B,9)"},
        {{{{2, 2}, {12, 1}, {14, 2}}, {}}, "ln(B)"},
        {{{{2, 4}, {12, 1}, {14, 1}}, {}}, "exp(A)"},
        {{{{2, 5}, {12, 1}, {14, 1}}, {}}, "sin(A*#pi/180)"},
        {{{{2, 8}, {12, 1}, {14, 1}}, {}}, "A%"},
        {{{{2, 12}, {12, 1}, {14, 1}}, {{22, 2}}}, "A^2"},
        {{{{2, 13}, {12, 1}, {14, 1}}, {{22, 3}}}, "runavg(A,3)"},
        {{{{2, 16}, {22, 3}, {24, 1}, {26, 1}, {32, 1}, {34, 2}, {42, 3}}, {}}, "A*B*C"},
        {{{{2, 15}, {12, 1}, {22, 1}, {24, 1}, {26, 4}}, {{14, 2.5}}}, "D-2.5"},
        {{{{2, 18}, {28, 5}}, {{12, 1}, {20, 2}}}, "fill(1,2,5)"},
        {{{{0, 16}, {2, 20}, {12, 1}, {14, 1}, {20, 1}, {22, 2}}, {}}, "freq(A,B,1)"},
        {{{{2, 23}, {22, 2}, {24, 1}, {26, 1}, {34, 2}}, {}}, "avg(A,B)"},
        {{{{2, 21}, {12, 2}, {14, 1}}, {}}, "sqrt(Data \"\":A)"},   // another sheet, not in any notebook
        {{{{2, 0}}, {}}, ""},
        {{{{2, 29}}, {}}, ""},
    };
    for (const Case& c : cases) {
        Handle record = Record(c.fields);
        const std::vector<char> before(*record, *record + GetHandleSize(record));
        EXPECT_EQ(Text(record), c.text) << c.text;
        // Conversion must leave the record as it was, so its bytes are compared with a copy taken
        // before the call.
        EXPECT_EQ(std::memcmp(*record, before.data(), before.size()), 0) << c.text;
        DisposeHandle(record);
    }
    // Kinds 1 to 28 all convert to streams that pass the stream check.
    for (int16_t kind = 1; kind <= 28; ++kind) {
        // One record serves every kind. The 4 at offset 30 gives the date fill of kind 19 a unit
        // it can use, and the 2 at offset 22 gives the list kinds a small count.
        Handle record = Record({{{2, kind}, {30, 4}, {22, 2}}, {}});
        Handle stream = ConvertCalcToFormula(record, 1, 3);
        ASSERT_NE(stream, nullptr) << kind;
        EXPECT_EQ(CheckFormulaStream(reinterpret_cast<uint8_t*>(*stream), GetHandleSize(stream)), 0) << kind;
        DisposeHandle(stream);
        DisposeHandle(record);
    }
}

TEST_F(OldCalcSettingsTest, DamagedRecordsStayInsideTheirBytes) {
    // A date fill of unit 8 has no formula.
    Handle unit = Record({{{2, 19}, {30, 8}}, {}});
    EXPECT_EQ(Text(unit), "<none>");
    DisposeHandle(unit);
    // A count of column entries far beyond the record reads only the entries it holds.
    Handle many = Record({{{2, 23}, {22, 30000}, {24, 1}, {26, 1}, {34, 2}}, {}}, 42);
    // In 42 bytes the columns at 26 and 34 are present, but the third would start at 42, just past
    // the end. The result is therefore two columns despite the count of 30,000.
    EXPECT_EQ(Text(many), "avg(A,B)");
    DisposeHandle(many);
    // A record too short for its fields reads them as zero.
    Handle tiny = Record({{{2, 2}}, {}}, 4);
    // The four bytes hold little more than the kind. The sheet reads as zero and matches target 0,
    // so no prefix appears, and column 0 prints as Labels.
    EXPECT_EQ(Text(tiny, 0), "ln(Labels)");
    DisposeHandle(tiny);
}

}  // namespace
