// FastSymbolBlocksTest.cpp - fast-symbol blocks between memory and a common file, in memory and through a
// file: the bytes of the record layout for counts around the runs the records move in, blocks that end inside
// a record, and short blocks failing with the code of the read that runs out.
#include "FileioTestSupport.h"
#include "fileio/drawingrecords/ElementPayloads.h"
#include "fileio/streams/FileStreams.h"
#include "fileio/streams/LException.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace QVIO;
using namespace fileio_test;

namespace {

template <typename T>
void Put(std::vector<uint8_t>& v, T value)
{
    const size_t at = v.size();
    v.resize(at + sizeof value);
    std::memcpy(v.data() + at, &value, sizeof value);
}

// count records with distinct fields, in the memory form and in the common form built field by field:
// value 0, part id, series, category, the chart information's filler 0xCCCC, the point's pad 0xBB 0xBB,
// vertical, horizontal (little-endian). The stored count is copied whatever it says.
struct Forms {
    std::vector<uint8_t> memory, common;
};

Forms SymbolBlock(int32_t count)
{
    Forms f;
    Put<int32_t>(f.memory, count + 7);
    Put<int32_t>(f.common, count + 7);
    for (int32_t k = 0; k < count; ++k) {
        const int16_t fields[4] = {int16_t(k), int16_t(k >> 16), int16_t(3 * k + 1), int16_t(~k)};
        const int32_t point[2] = {k * 7919, -k - 1};
        for (std::vector<uint8_t>* v : {&f.memory, &f.common})
            for (int16_t field : fields)
                Put(*v, field);
        f.common.insert(f.common.end(), {0xCC, 0xCC, 0xBB, 0xBB});
        for (std::vector<uint8_t>* v : {&f.memory, &f.common})
            for (int32_t value : point)
                Put(*v, value);
    }
    return f;
}

TranslationParams Reading(const TranslationParams& p)
{
    return TranslationParams(p.GetEndian(), p.GetFloatFormat(), p.GetAlignment(), kStreamUsageInput);
}

Handle BytesHandle(const std::vector<uint8_t>& bytes)
{
    Handle h = NewHandle(static_cast<Size>(bytes.size()));
    if (!bytes.empty())
        std::memcpy(*h, bytes.data(), bytes.size());
    return h;
}

void Translate(int32_t blockSize, QVStream& in, QVStream& out)
{
    BlockInfo block;
    block.SetBlockSize(blockSize);
    TranslationData td;
    FastSymbolClass().Translate(block, in, out, td);
}

enum class Through { memory, file };

// The common form a memory block of blockSize bytes makes: in a memory stream of the common form, or a file.
std::vector<uint8_t> ToCommon(const std::vector<uint8_t>& memory, int32_t blockSize, Through through)
{
    QVHandleStream in(BytesHandle(memory), Reading(MemParams()), MemVPR());
    if (through == Through::memory) {
        QVHandleStream out(CommonParams(kStreamUsageOutput), CommonVPR());
        Translate(blockSize, in, out);
        Handle h = out.DetachDataHandle();
        std::vector<uint8_t> bytes = HandleBytes(h);
        DisposeHandle(h);
        return bytes;
    }
    test_support::ScratchFile scratch("fileio-fast-symbols");
    WriteFileBytes(scratch.Path(), {});
    QVMTypeFileStream out(FileRef{scratch.Path()}, CommonParams(kStreamUsageOutput), CommonVPR());
    out.OpenDataFork(2);
    Translate(blockSize, in, out);
    out.CloseDataFork();
    return ReadFileBytes(scratch.Path());
}

// The memory block read from common bytes, and where the reading stopped.
struct Read {
    std::vector<uint8_t> memory;
    int32_t end = 0;
};

Read ToMemory(const std::vector<uint8_t>& common, int32_t blockSize, Through through)
{
    QVHandleStream out(MemParams(), MemVPR());
    Read r;
    if (through == Through::memory) {
        QVHandleStream in(BytesHandle(common), Reading(CommonParams(kStreamUsageInput)), CommonVPR());
        Translate(blockSize, in, out);
        r.end = in.GetMarker();
    } else {
        test_support::ScratchFile scratch("fileio-fast-symbols");
        WriteFileBytes(scratch.Path(), common);
        QVMTypeFileStream in(FileRef{scratch.Path()}, Reading(CommonParams(kStreamUsageInput)), CommonVPR());
        in.OpenDataFork(1);
        Translate(blockSize, in, out);
        r.end = in.GetMarker();
        in.CloseDataFork();
    }
    EXPECT_EQ(out.GetMarker(), out.GetLength()) << "the records end where the block's output does";
    Handle h = out.DetachDataHandle();
    r.memory = HandleBytes(h);
    DisposeHandle(h);
    return r;
}

// The code a translation fails with; 0 when it does not fail.
template <typename F>
int32_t FailureOf(F&& f)
{
    try {
        f();
    } catch (const LException& e) {
        return e.GetErrorCode();
    }
    return 0;
}

// Counts around the runs the records are read in (4,096) and written in (65,536), and past them.
const int32_t kCounts[] = {0, 1, 4095, 4096, 4097, 3 * 4096 + 17, 65536, 65537, 70000};

}  // namespace

TEST(FastSymbolBlocks, EveryCountMakesTheRecordLayoutBothWays)
{
    for (Through through : {Through::memory, Through::file})
        for (int32_t count : kCounts) {
            SCOPED_TRACE(testing::Message() << count << " records through "
                                            << (through == Through::file ? "a file" : "memory"));
            const Forms f = SymbolBlock(count);
            EXPECT_EQ(ToCommon(f.memory, int32_t(f.memory.size()), through), f.common);
            const Read r = ToMemory(f.common, int32_t(f.common.size()), through);
            EXPECT_EQ(r.memory, f.memory);
            EXPECT_EQ(r.end, int32_t(f.common.size()));
        }
}

// A block whose size ends inside a record holds the whole records before it; the rest of the input is left.
TEST(FastSymbolBlocks, BlockEndingInsideARecordStopsBeforeIt)
{
    for (Through through : {Through::memory, Through::file})
        for (int32_t count : {0, 4096, 70000}) {
            SCOPED_TRACE(testing::Message() << count << " records");
            const Forms f = SymbolBlock(count), longer = SymbolBlock(count + 1);
            std::vector<uint8_t> memoryInput = longer.memory;
            std::memcpy(memoryInput.data(), f.memory.data(), 4);
            std::vector<uint8_t> commonInput = longer.common;
            std::memcpy(commonInput.data(), f.common.data(), 4);
            EXPECT_EQ(ToCommon(memoryInput, int32_t(f.memory.size()) + 15, through), f.common);
            const Read r = ToMemory(commonInput, int32_t(f.common.size()) + 19, through);
            EXPECT_EQ(r.memory, f.memory);
            EXPECT_EQ(r.end, int32_t(f.common.size()));
        }
}

// A block that claims more records than its input holds fails with the read's own code, wherever the input
// runs out: a memory block with a read past its end, a file with its end of file.
TEST(FastSymbolBlocks, ShortBlockFailsWithTheReadsCode)
{
    for (int32_t count : {1, 4097, 70000}) {
        SCOPED_TRACE(testing::Message() << count << " records claimed");
        const Forms f = SymbolBlock(count);
        const std::vector<uint8_t> memory(f.memory.begin(), f.memory.end() - 5);
        const std::vector<uint8_t> common(f.common.begin(), f.common.end() - 5);
        const int32_t memorySize = int32_t(f.memory.size()), commonSize = int32_t(f.common.size());
        EXPECT_EQ(FailureOf([&] { ToCommon(memory, memorySize, Through::memory); }), kQVErrReadPastEnd);
        EXPECT_EQ(FailureOf([&] { ToCommon(memory, memorySize, Through::file); }), kQVErrReadPastEnd);
        EXPECT_EQ(FailureOf([&] { ToMemory(common, commonSize, Through::memory); }), kQVErrReadPastEnd);
        EXPECT_EQ(FailureOf([&] { ToMemory(common, commonSize, Through::file); }), eofErr);
    }
}
