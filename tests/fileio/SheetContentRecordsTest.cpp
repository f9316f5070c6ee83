// SheetContentRecordsTest.cpp - the outline and the slide show of a notebook between memory and file
// layouts: sizes by kind, never-stored handles, stored sizes and counts, transition numbering.
#include "fileio/memory/QVIOMemManager.h"
#include "fileio/sheetrecords/OutlineRecords.h"
#include "fileio/sheetrecords/SorterRecords.h"
#include "fileio/streams/MemoryStreams.h"
#include "fileio/streams/StreamUtils.h"

#include "FileioTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

using namespace QVIO;
using Bytes = std::vector<uint8_t>;

namespace {

// Runs outline, slide show and transition records from the memory layout to the common file layout
// and back, then compares bytes. Sources are mostly counting bytes, so a field that is moved,
// dropped or swapped shows up; counts and handles are then patched in at fixed offsets of the
// memory layout. Through does the translation between two handle streams, and ErrorOf turns a
// thrown failure into its code. Bytes the translation may rewrite, such as pads, are compared with
// a memory-to-memory run instead of the raw source.
const TranslationParams kMem = fileio_test::MemParams();
const VPRInfo kMemVPR = fileio_test::MemVPR();
const TranslationParams kCommon = fileio_test::CommonParams(kStreamUsageOutput);
const VPRInfo kCommonVPR = fileio_test::CommonVPR();

// Both layouts serve as source and as destination, so the usage is replaced here and the rest of
// the parameters kept.
TranslationParams In(const TranslationParams& p)
{
    return TranslationParams(p.GetEndian(), p.GetFloatFormat(), p.GetAlignment(), kStreamUsageInput);
}

// Runs run over source (a stream of from) into a stream of to; the bytes written. consumed gets where the
// source ended.
Bytes Through(const Bytes& source, const TranslationParams& from, const VPRInfo& fromVPR, const TranslationParams& to,
              const VPRInfo& toVPR, const std::function<void(QVStream&, QVStream&, TranslationData&)>& run,
              int32_t* consumed = nullptr)
{
    Handle h = QVIONewHandle(static_cast<int32_t>(source.size()));
    if (!source.empty())
        std::memcpy(*h, source.data(), source.size());
    QVHandleStream in(h, In(from), fromVPR);
    QVHandleStream out(to, toVPR);
    TranslationData td;
    run(in, out, td);
    // A caller that asks for the end position judges it itself; otherwise reading must end exactly
    // at the source's end. Neither happens when run throws, and consumed then keeps its old value.
    if (consumed)
        *consumed = in.GetMarker();
    else
        EXPECT_EQ(in.GetMarker(), static_cast<int32_t>(source.size())) << "the source was not consumed whole";
    return fileio_test::HandleBytes(out.DetachDataHandle());
}

template <typename T>
std::function<void(QVStream&, QVStream&, TranslationData&)> Runner()
{
    return [](QVStream& in, QVStream& out, TranslationData& td) { T().Translate(in, out, td); };
}

// Returns 0 when nothing is thrown; an exception of another type passes through and fails the
// test.
int32_t ErrorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const LException& e) {
        return e.GetErrorCode();
    }
    return 0;
}

// Values wrap after 255, so long buffers repeat every 256 bytes.
Bytes Counting(size_t n, uint8_t from = 1)
{
    Bytes b(n);
    for (size_t i = 0; i < n; ++i)
        b[i] = static_cast<uint8_t>(from + i);
    return b;
}

void Put16(Bytes& b, size_t at, int16_t v)
{
    std::memcpy(b.data() + at, &v, 2);
}
int16_t Get16(const Bytes& b, size_t at)
{
    int16_t v;
    std::memcpy(&v, b.data() + at, 2);
    return v;
}

}  // namespace

TEST(SheetContentRecords, OutlinesKeepTheirItemsAndDropTheirHandles)
{
    for (int16_t n : {0, 3}) {
        SCOPED_TRACE(n);
        // A 26-byte head with its count at offset 24, then 22 bytes an item. The common form takes
        // two bytes more for the head and for each item: three items go from 92 bytes to 100.
        Bytes mem = Counting(26 + 22 * static_cast<size_t>(n));
        Put16(mem, 24, n);
        const Bytes common = Through(mem, kMem, kMemVPR, kCommon, kCommonVPR, Runner<OutlineDataClass>());
        EXPECT_EQ(common.size(), 28u + 24u * static_cast<size_t>(n));
        const Bytes back = Through(common, kCommon, kCommonVPR, kMem, kMemVPR, Runner<OutlineDataClass>());
        // The head's two handles and each item's text handle come back null; all else as it was.
        Bytes want = mem;
        std::memset(&want[14], 0, 8);
        for (int16_t i = 0; i < n; ++i)
            std::memset(&want[26 + 22 * static_cast<size_t>(i) + 18], 0, 4);
        EXPECT_EQ(back, want);
    }
    // A count the stored bytes cannot hold.
    Bytes mem = Counting(26 + 22);
    // Two items need 26 + 44 = 70 bytes and only 48 are there.
    Put16(mem, 24, 2);
    EXPECT_EQ(ErrorOf([&] { Through(mem, kMem, kMemVPR, kCommon, kCommonVPR, Runner<OutlineDataClass>()); }),
              kQVErrReadingFile);
}

TEST(SheetContentRecords, SorterDataIsReadToItsStoredSize)
{
    // These memory sizes are the strides used below: slides lie 90 bytes apart and transitions
    // 100.
    EXPECT_EQ(StreamUtils::GetSizeForAlignment(SlideDataClass::data{}, kMem, kMemVPR), 90);
    EXPECT_EQ(StreamUtils::GetSizeForAlignment(HandoutDataClass::data{}, kMem, kMemVPR), 54);
    EXPECT_EQ(StreamUtils::GetSizeForAlignment(TransitionDataClass::data{}, kMem, kMemVPR), 100);

    // Head and two slides, then 10 bytes the stored size covers and the reader passes over.
    Bytes mem = Counting(374 + 2 * 90);
    // The slide count, then the two halves of the view size. The halves differ (1 and 8), so a
    // swap of them would show at offset 260 of the common form.
    Put16(mem, 258, 2);
    Put16(mem, 260, 1);
    Put16(mem, 262, 8);
    for (size_t slide : {374u, 464u}) {
        std::memset(&mem[slide + 74], 0, 8);   // the two never-stored handles
    }
    Bytes stored = mem;
    stored.resize(stored.size() + 10, 0xEE);
    const auto sized = [](int32_t size) {
        return [size](QVStream& in, QVStream& out, TranslationData& td) { SorterDataClass().Translate(in, out, size, td); };
    };
    // Here the end position matters: 374 + 2 * 90 = 554 bytes are used, yet reading must stop at
    // the stored size, 564.
    int32_t consumed = 0;
    const Bytes common = Through(stored, kMem, kMemVPR, kCommon, kCommonVPR, sized(static_cast<int32_t>(stored.size())),
                                 &consumed);
    EXPECT_EQ(consumed, static_cast<int32_t>(stored.size()));
    EXPECT_EQ(Get16(common, 260), 1) << "the view size is stored as its two shorts";
    const Bytes back = Through(common, kCommon, kCommonVPR, kMem, kMemVPR, sized(static_cast<int32_t>(common.size())));
    // Pad positions hold what a writer puts there; all else comes back.
    EXPECT_EQ(back, Through(mem, kMem, kMemVPR, kMem, kMemVPR, sized(static_cast<int32_t>(mem.size()))));

    // A stored size short of what the head and slides take, and no size at all.
    EXPECT_EQ(ErrorOf([&] { Through(mem, kMem, kMemVPR, kCommon, kCommonVPR, sized(400), &consumed); }),
              kQVErrReadingFile);
    EXPECT_EQ(ErrorOf([&] { Through(mem, kMem, kMemVPR, kCommon, kCommonVPR, Runner<SorterDataClass>(), &consumed); }),
              kQVErrHandleStreamed);
    Bytes tooMany = mem;
    // Thirty slides would take 374 + 2700 = 3074 bytes, far past the 554 given as the size.
    Put16(tooMany, 258, 30);
    EXPECT_EQ(ErrorOf([&] {
        Through(tooMany, kMem, kMemVPR, kCommon, kCommonVPR, sized(static_cast<int32_t>(tooMany.size())), &consumed);
    }), kQVErrReadingFile);
}

TEST(SheetContentRecords, TransitionsNumberedOneAreRenumberedInListOrder)
{
    // Only entries numbered 1 are renumbered, from a counter that the others do not advance: in 1,
    // 5, 1 the last becomes 2, not 3. A second pass changes nothing, since a single 1 is left and
    // it gets 1 again.
    struct Case {
        std::vector<int16_t> numbers, want;
    };
    const Case cases[] = {
        {{1, 1, 1}, {1, 2, 3}},
        {{1, 5, 1}, {1, 5, 2}},
        {{4, 5}, {4, 5}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        Bytes mem = {7, 0, 0, 0};
        // The count sits at offset 2 of a 4-byte head, so transition i has its number at 4 + 100 *
        // i + 82, for example 186 for the second.
        Put16(mem, 2, static_cast<int16_t>(c.numbers.size()));
        for (int16_t number : c.numbers) {
            Bytes t = Counting(100);
            std::memset(&t[44], 0, 4);   // the sound's never-stored handle
            Put16(t, 82, number);
            mem.insert(mem.end(), t.begin(), t.end());
        }
        const Bytes common = Through(mem, kMem, kMemVPR, kCommon, kCommonVPR, Runner<TransitionInfoClass>());
        const Bytes back = Through(common, kCommon, kCommonVPR, kMem, kMemVPR, Runner<TransitionInfoClass>());
        // Has to stop the test on a mismatch, because Get16 and Put16 index the buffer without a
        // bounds check.
        ASSERT_EQ(back.size(), mem.size());
        for (size_t i = 0; i < c.want.size(); ++i)
            EXPECT_EQ(Get16(back, 4 + 100 * i + 82), c.want[i]) << "transition " << i;
        Bytes rest = back;
        for (size_t i = 0; i < c.want.size(); ++i)
            Put16(rest, 4 + 100 * i + 82, c.numbers[i]);
        // The original numbers go back into both buffers, so renumbering in either run cannot hide
        // or cause a difference elsewhere.
        Bytes plain = Through(mem, kMem, kMemVPR, kMem, kMemVPR, Runner<TransitionInfoClass>());
        for (size_t i = 0; i < c.want.size(); ++i)
            Put16(plain, 4 + 100 * i + 82, c.numbers[i]);
        EXPECT_EQ(rest, plain) << "nothing but the numbers and pad bytes changes";
    }
}
