// FormulaTokensTest.cpp - formula token streams between memory and file forms, and the calculation list's
// items around them.
#include "fileio/lists/FormulaTokens.h"
#include "fileio/streams/MemoryStreams.h"
#include "core/SparseList.h"
#include "formula/CalcList.h"
#include "formula/FormulaCompiler.h"

#include "FileioTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

using namespace QVIO;
using Bytes = std::vector<uint8_t>;

namespace {

const TranslationParams kMem = fileio_test::MemParams();
const VPRInfo kMemVPR = fileio_test::MemVPR();
const TranslationParams kCommon = fileio_test::CommonParams(kStreamUsageOutput);
const VPRInfo kCommonVPR = fileio_test::CommonVPR();
const TranslationParams kOldBig = fileio_test::OldBigParams(kStreamUsageOutput);
const VPRInfo kOldVPR = fileio_test::OldVPR(kPlatformMac);

TranslationParams In(const TranslationParams& p)
{
    return TranslationParams(p.GetEndian(), p.GetFloatFormat(), p.GetAlignment(), kStreamUsageInput);
}

// Runs run(in, out) from source (a stream of from) into a stream of to; the bytes written and how many of
// the source's were consumed.
template <typename Run>
Bytes Through(const Bytes& source, const TranslationParams& from, const VPRInfo& fromVPR,
              const TranslationParams& to, const VPRInfo& toVPR, Run run, int32_t* consumed = nullptr)
{
    Handle h = QVIONewHandle(static_cast<int32_t>(source.size()));
    std::memcpy(*h, source.data(), source.size());
    QVHandleStream in(h, In(from), fromVPR);
    QVHandleStream out(to, toVPR);
    run(in, out);
    if (consumed)
        *consumed = in.GetMarker();
    return fileio_test::HandleBytes(out.DetachDataHandle());
}

Bytes Stream(const Bytes& source, const TranslationParams& from, const VPRInfo& fromVPR,
             const TranslationParams& to, const VPRInfo& toVPR, int32_t* consumed = nullptr)
{
    return Through(source, from, fromVPR, to, toVPR, [](QVStream& in, QVStream& out) {
        TranslationData td;
        FormulaTokensClass().Translate(in, out, td);
    }, consumed);
}

Bytes Item(const Bytes& source, int32_t size, const TranslationParams& from, const VPRInfo& fromVPR,
           const TranslationParams& to, const VPRInfo& toVPR)
{
    return Through(source, from, fromVPR, to, toVPR, [size](QVStream& in, QVStream& out) {
        TranslationData td;
        FormulaTokensAdapter().Translate(in, out, size, 1, 1, 0, td);
    });
}

int32_t ErrorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const LException& e) {
        return e.GetErrorCode();
    }
    return 0;
}

// Memory-form tokens (little-endian).
struct Tokens {
    Bytes b;
    Tokens& Raw(std::initializer_list<uint8_t> bytes) { b.insert(b.end(), bytes); return *this; }
    Tokens& Header(int tokenClass, int subCode) { return Raw({uint8_t(subCode), uint8_t(tokenClass)}); }
    Tokens& Len(int n) { return Raw({uint8_t(n & 0xFF), uint8_t((n >> 8) & 0xFF)}); }
    Tokens& Number(double d)
    {
        Header(5, 1).Len(10);
        const PdFloat f = PdFloatFromDouble(d);
        b.insert(b.end(), f.bytes, f.bytes + 10);
        return *this;
    }
};

}  // namespace

TEST(FormulaTokens, ShortAndMalformedStreams)
{
    struct Case {
        const char* name;
        Bytes source;
        Bytes common;   // empty when the stream is refused
    };
    const Case cases[] = {
        {"empty stream 0x00", {0x00, 0x44}, {0x00}},
        {"empty stream 0x80", {0x80, 0x44}, {0x80}},
        {"column operand of length 4", Tokens().Raw({0xFF, 0xFF}).Header(5, 2).Len(4).Raw({1, 0, 2, 0, 0, 0}).b, {}},
        {"negative length", Tokens().Raw({0xFF, 0xFF}).Header(3, 1).Len(-2).Raw({0, 0}).b, {}},
        {"float operand cut short", Tokens().Raw({0xFF, 0xFF}).Header(5, 1).Len(8).Raw({0, 0, 0, 0, 0, 0, 0, 0}).b, {}},
        {"text token kept as bytes", Tokens().Raw({0xFF, 0xFF}).Header(20, 255).Len(3).Raw({2, 'a', 'b', 0, 0}).b,
         Tokens().Raw({0xFF, 0xFF}).Header(20, 255).Len(3).Raw({2, 'a', 'b', 0, 0}).b},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.common.empty()) {
            EXPECT_EQ(ErrorOf([&] { Stream(c.source, kMem, kMemVPR, kCommon, kCommonVPR); }), kQVErrFormulaTokens);
        } else {
            int32_t consumed = 0;
            EXPECT_EQ(Stream(c.source, kMem, kMemVPR, kCommon, kCommonVPR, &consumed), c.common);
            EXPECT_EQ(consumed, static_cast<int32_t>(c.common.size()));
        }
    }
}

TEST(FormulaTokens, CompiledFormulasKeepTheirTokensWithValuesInEachForm)
{
    const std::string text = "sqrt(2.5) * 0.1 + 7";
    Handle compiled = TokenizeFormulaText(text.data(), static_cast<int32_t>(text.size()), nullptr, 0, false);
    ASSERT_TRUE(compiled);
    const Bytes mem = fileio_test::HandleBytes(compiled);
    DisposeHandle(compiled);

    const Bytes common = Stream(mem, kMem, kMemVPR, kCommon, kCommonVPR);
    ASSERT_EQ(common.size(), mem.size());
    // Each number is an 80-bit value in the file, a double in memory.
    for (double d : {2.5, 0.1, 7.0}) {
        const PdFloat x80 = QVIO_dtox80(&d);
        const PdFloat m = PdFloatFromDouble(d);
        EXPECT_NE(std::search(common.begin(), common.end(), x80.bytes, x80.bytes + 10), common.end()) << d;
        EXPECT_NE(std::search(mem.begin(), mem.end(), m.bytes, m.bytes + 8), mem.end()) << d;
    }
    EXPECT_EQ(Stream(common, kCommon, kCommonVPR, kMem, kMemVPR), mem);

    // Through a big-endian file: headers, lengths and values turn around and come back.
    const Bytes big = Stream(mem, kMem, kMemVPR, kOldBig, kOldVPR);
    ASSERT_EQ(big.size(), mem.size());
    EXPECT_EQ(big[0], 0xFF);
    EXPECT_NE(big, mem);
    EXPECT_EQ(Stream(big, kOldBig, kOldVPR, kMem, kMemVPR), mem);
}

TEST(FormulaTokens, CalculationListItemsKeepWhatFollowsTheirStream)
{
    // 37 bytes of stream (ending in a class-0 token), then 3 bytes the stream does not cover.
    Tokens t;
    t.Raw({0xFF, 0xFF}).Number(1.0).Number(-3.0).Header(0x82, 2).Header(4, 1).Raw({' '}).Raw({0, 0});
    ASSERT_EQ(t.b.size(), 37u);
    const Bytes item = Tokens(t).Raw({0xAA, 0xBB, 0xCC}).b;

    const Bytes common = Item(item, 40, kMem, kMemVPR, kCommon, kCommonVPR);
    ASSERT_EQ(common.size(), 40u);
    EXPECT_EQ(Bytes(common.end() - 3, common.end()), (Bytes{0xAA, 0xBB, 0xCC}));
    EXPECT_EQ(Item(common, 40, kCommon, kCommonVPR, kMem, kMemVPR), item);

    EXPECT_TRUE(Item(item, 0, kMem, kMemVPR, kCommon, kCommonVPR).empty());
    EXPECT_EQ(ErrorOf([&] { Item(item, 20, kMem, kMemVPR, kCommon, kCommonVPR); }), kQVErrFormulaTokens);
}

TEST(FormulaTokens, AStoredPartKeepsWhatCouldBeTranslatedAndTheRestUnchanged)
{
    // A number, then a token whose length is negative: the number is converted, the rest copied.
    Tokens t;
    t.Raw({0xFF, 0xFF}).Number(2.0).Header(3, 1).Len(-2).Raw({9, 9, 9, 9});
    const int32_t size = static_cast<int32_t>(t.b.size());
    const Bytes common = Through(t.b, kMem, kMemVPR, kCommon, kCommonVPR, [size](QVStream& in, QVStream& out) {
        TranslationData td;
        FormulaTokensClass().Translate(in, out, td, size);
    });
    ASSERT_EQ(common.size(), t.b.size());
    const double two = 2.0;
    const PdFloat x80 = QVIO_dtox80(&two);
    EXPECT_EQ(Bytes(common.begin() + 6, common.begin() + 16), Bytes(x80.bytes, x80.bytes + 10));
    EXPECT_EQ(Bytes(common.begin() + 16, common.end()), Bytes(t.b.begin() + 16, t.b.end()));

    // A float operand that runs past the end of the stream (the part is the last bytes there): read from a
    // common file the part keeps its number and the rest as it is, and what was read writes back to the same
    // bytes. (Any failure inside a token takes this way: a list that reads must also write.)
    Tokens cut;
    cut.Raw({0xFF, 0xFF}).Number(3.0).Header(5, 1).Len(10).Raw({1, 2, 3, 4});
    Bytes stored = cut.b;
    const double three = 3.0;
    const PdFloat three80 = QVIO_dtox80(&three);
    std::copy(three80.bytes, three80.bytes + 10, stored.begin() + 6);
    const int32_t cutSize = static_cast<int32_t>(stored.size());
    auto item = [](int32_t n) {
        return [n](QVStream& in, QVStream& out) {
            TranslationData td;
            FormulaTokensClass().Translate(in, out, td, n);
        };
    };
    Bytes memory;
    ASSERT_EQ(ErrorOf([&] { memory = Through(stored, kCommon, kCommonVPR, kMem, kMemVPR, item(cutSize)); }), 0);
    ASSERT_EQ(memory.size(), stored.size());
    EXPECT_EQ(Bytes(memory.begin() + 6, memory.begin() + 16), Bytes(cut.b.begin() + 6, cut.b.begin() + 16));
    Bytes back;
    ASSERT_EQ(ErrorOf([&] { back = Through(memory, kMem, kMemVPR, kCommon, kCommonVPR, item(cutSize)); }), 0);
    EXPECT_EQ(back, stored);

    // A part shorter than its stream (as the raw rest of a stream read in another byte order can be): the
    // tokens that end inside it are translated, the rest of its bytes copied, and nothing past it is read.
    for (int32_t n : {10, 16}) {
        SCOPED_TRACE(n);
        int32_t consumed = 0;
        Bytes shortPart;
        ASSERT_EQ(ErrorOf([&] { shortPart = Through(t.b, kMem, kMemVPR, kCommon, kCommonVPR, item(n), &consumed); }), 0);
        EXPECT_EQ(consumed, n);
        ASSERT_EQ(shortPart.size(), size_t(n));
        if (n == 16) {
            EXPECT_EQ(Bytes(shortPart.begin() + 6, shortPart.end()), Bytes(x80.bytes, x80.bytes + 10));
        } else {
            EXPECT_EQ(Bytes(shortPart.begin() + 2, shortPart.end()), Bytes(t.b.begin() + 2, t.b.begin() + 10));
        }
    }
}

TEST(FormulaTokens, ACalculationListOfColumnFormulasSurvivesACommonFile)
{
    Handle calc = NewListHandle(kListKindBS);
    ASSERT_TRUE(calc);
    const std::pair<int16_t, std::string> formulas[] = {{2, "sqrt(2.5) * 0.1 + 7"}, {5, "1e300 / 3"}};
    for (const auto& [column, text] : formulas) {
        Handle stream = TokenizeFormulaText(text.data(), static_cast<int32_t>(text.size()), nullptr, 0, false);
        ASSERT_TRUE(stream);
        ASSERT_EQ(SetColumnFormulaInCalcList(3, column, stream, calc), 0);
        DisposeHandle(stream);
    }
    CompactList(calc, 0, 1);
    const Bytes mem = fileio_test::HandleBytes(calc);
    DisposeHandle(calc);
    auto list = [](QVStream& in, QVStream& out) {
        TranslationData td;
        ListClass<FormulaTokensAdapter>().Translate(in, out, td);
    };
    const Bytes common = Through(mem, kMem, kMemVPR, kCommon, kCommonVPR, list);
    const Bytes back = Through(common, kCommon, kCommonVPR, kMem, kMemVPR, list);
    EXPECT_EQ(back, mem);
    // Both columns' formulas are found again where the sheet keeps them.
    Handle rebuilt = NewHandle(static_cast<Size>(back.size()));
    std::memcpy(*rebuilt, back.data(), back.size());
    for (const auto& [column, text] : formulas) {
        Handle stream = GetColumnFormulaInCalcList(3, column, rebuilt);
        EXPECT_TRUE(stream) << text;
        if (stream)
            DisposeHandle(stream);
    }
    DisposeHandle(rebuilt);
}
