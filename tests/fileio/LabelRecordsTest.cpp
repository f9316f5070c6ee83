// LabelRecordsTest.cpp - label records between memory, old files and common files: the text's stored forms,
// the back-patched text length, what an item holds beyond its record, and lengths that overrun the item.
#include "FileioTestSupport.h"

#include "fileio/drawingrecords/LabelRecords.h"
#include "fileio/text/TextConverter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace QVIO;
using namespace fileio_test;

namespace {

struct Label {
    int32_t value0 = 0;
    int16_t textLength = 0;
    int16_t lines = 0;
    std::vector<uint8_t> after;   // what follows the header
};

// A label item in memory form: the 20-byte header, then the given bytes, padded to size with 0x77.
std::vector<uint8_t> MemoryItem(const Label& l, size_t size)
{
    std::vector<uint8_t> v(20, 0);
    std::memcpy(&v[0], &l.value0, 4);
    std::memcpy(&v[16], &l.textLength, 2);
    std::memcpy(&v[18], &l.lines, 2);
    v.insert(v.end(), l.after.begin(), l.after.end());
    v.resize(std::max(size, v.size()), 0x77);
    return v;
}

// Translates one item of the given bytes from a stream of (params, vpr) into one of (outParams, outVpr).
std::vector<uint8_t> TranslateItem(const std::vector<uint8_t>& item, const TranslationParams& params, const VPRInfo& vpr,
                                   const TranslationParams& outParams, const VPRInfo& outVpr, int32_t* consumed = nullptr,
                                   size_t followingBytes = 0)
{
    // The item may be followed by further bytes of the stream (the next items of its list).
    Handle h = NewHandle(static_cast<Size>(item.size() + followingBytes));
    std::memcpy(*h, item.data(), item.size());
    std::memset(*h + item.size(), 'z', followingBytes);
    QVHandleStream in(h, params, vpr);
    QVHandleStream out(outParams, outVpr);
    out.SetLength(0);
    TranslationData td;
    AnyListLabelRecClass().Translate(in, out, static_cast<int32_t>(item.size()), td);
    if (consumed)
        *consumed = in.GetMarker();
    Handle written = out.DetachDataHandle();
    std::vector<uint8_t> bytes = HandleBytes(written);
    DisposeHandle(written);
    return bytes;
}

const TranslationParams kMemIn(kEndianLittle, kFloatFormatDouble, kAlign2, kStreamUsageInput);
const VPRInfo kOldMac(kVersion5, kPlatformMac, kRepresentationFile);

}  // namespace

TEST(LabelRecords, TextFormsAndLengths)
{
    InstallTextConversionForCommonFiles();
    // Memory to a common file: the text as a zero-terminated string, the length what was written, an even item.
    Label abc;
    abc.value0 = 5;
    abc.textLength = 3;
    abc.lines = 1;
    abc.after = {'A', 'b', 'c'};
    std::vector<uint8_t> common = TranslateItem(MemoryItem(abc, 23), kMemIn, MemVPR(), CommonParams(kStreamUsageOutput), CommonVPR());
    ASSERT_EQ(common.size(), 24u + 4u);
    EXPECT_EQ(std::vector<uint8_t>(common.begin() + 24, common.end()), (std::vector<uint8_t>{'A', 'b', 'c', 0}));
    int16_t length = 0;
    std::memcpy(&length, &common[16], 2);
    EXPECT_EQ(length, 4) << "the bytes the common-file form took";
    // And back: the memory record is as it was, value 0 not raised (version 7).
    std::vector<uint8_t> back = TranslateItem(common, CommonParams(kStreamUsageInput), CommonVPR(), MemParams(), MemVPR());
    std::vector<uint8_t> want = MemoryItem(abc, 23);
    want.push_back(0);
    EXPECT_EQ(back, want) << "header, text and one zero pad byte";

    // A 40-byte memory item whose record takes 23 bytes: the rest of the item is not carried.
    int32_t consumed = 0;
    std::vector<uint8_t> copy = TranslateItem(MemoryItem(abc, 40), kMemIn, MemVPR(), MemParams(), MemVPR(), &consumed);
    EXPECT_EQ(consumed, 40);
    EXPECT_EQ(copy.size(), 24u);

    // No lines: the header alone, text length 0, no pad.
    Label none;
    none.textLength = 9;
    EXPECT_EQ(TranslateItem(MemoryItem(none, 20), kMemIn, MemVPR(), MemParams(), MemVPR()), MemoryItem(Label{}, 20));
}

// A one-line label of an old big-endian file: an int16 before its text, value 0 raised by 256 in memory.
TEST(LabelRecords, OldFileOneLineLabel)
{
    InstallTextConversionForOldFiles();
    const std::vector<uint8_t> old = {0, 0, 0, 7,  0, 0, 0, 0,  0, 0, 0, 0,  0, 0, 0, 0,   // metrics, big-endian
                                      0, 2,  0, 1,                                         // length 2, one line
                                      0, 2,  'H', 'i'};                                    // line length, text
    const std::vector<uint8_t> memory = TranslateItem(old, OldBigParams(kStreamUsageInput), kOldMac, MemParams(), MemVPR());
    Label want;
    want.value0 = 7 + 256;
    want.textLength = 2;
    want.lines = 1;
    want.after = {'H', 'i'};
    EXPECT_EQ(memory, MemoryItem(want, 22));
}

// A text length or line count the item cannot hold is damage, answered before anything is read past the item
// (into the items after it).
TEST(LabelRecords, LengthsBeyondTheItem)
{
    InstallTextConversionForCommonFiles();
    struct Case {
        int16_t length, lines;
        const char* why;
    };
    for (const Case& c : {Case{300, 1, "text longer than the item"}, Case{2, 400, "more line lengths than the item"}}) {
        Label l;
        l.textLength = c.length;
        l.lines = c.lines;
        l.after = {'x', 'y'};
        int32_t code = 0;
        try {
            const VPRInfo old(kVersion4, kPlatformWin, kRepresentationFile);
            TranslateItem(MemoryItem(l, 22), OldLittleParams(kStreamUsageInput), old, MemParams(), MemVPR(), nullptr, 1000);
        } catch (const LException& e) {
            code = e.GetErrorCode();
        }
        EXPECT_EQ(code, kQVErrReadingFile) << c.why;
    }
}
