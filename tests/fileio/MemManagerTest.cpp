// MemManagerTest.cpp - the recording allocator, clean-up after a failed translation (with a failure
// injected at every step of a translation), and the ownership check.
#include "fileio/memory/QVIOMemManager.h"
#include "fileio/streams/FileStreams.h"
#include "fileio/streams/MemoryStreams.h"
#include "fileio/streams/OpaqueData.h"
#include "toolbox/printing/Printing.h"

#include "FileioTestSupport.h"

#include <gtest/gtest.h>

using namespace QVIO;
using namespace fileio_test;

namespace {

QVIOMemManager& Manager()
{
    return QVIOMemManager::Instance();
}

// A record {int32 value; two handle fields}, each handle holding a further record: a tree of linked
// blocks. The same code translates file -> memory and memory -> file.
void TranslateNode(QVStream& in, QVStream& out, TranslationData& td)
{
    int32_t value = 0;
    uint32_t links[2] = {};
    LinkInfo outLinks[2];
    in.BeginStructIO(4);
    out.BeginStructIO(4);
    in >> value;
    out << value;
    for (int i = 0; i < 2; ++i) {
        in >> links[i];
        out.WriteLinkedHandle(outLinks[i], links[i] ? Handle::FromId(links[i]) : Handle());
    }
    in.EndStructIO();
    out.EndStructIO();
    for (int i = 0; i < 2; ++i) {
        if (!links[i])
            continue;
        LinkInfo inLink;
        BlockInfo block;
        SubStreamGuard src(in, in.CreateReadStreamForHandle(Handle::FromId(links[i]), inLink, block,
                                                            kBlockChartHandles, td));
        if (!block.GetBlockIsValid())
            LException::Throw(kQVErrReadingFile, "unexpected block");
        SubStreamGuard dst(out, out.CreateWriteStreamForHandle(Handle(), outLinks[i], kBlockChartHandles, td));
        TranslateNode(*src.get(), *dst.get(), td);
        in.Finalize(src.release(), inLink, kBlockChartHandles, td);
        out.Finalize(dst.release(), outLinks[i], kBlockChartHandles, td);
    }
}

// Writes a tree of the given depth to a file, straight from values.
void WriteTree(QVStream& out, int depth, int32_t& next, TranslationData& td)
{
    LinkInfo links[2];
    out.BeginStructIO(4);
    out << next++;
    for (LinkInfo& link : links)
        out.WriteLinkedHandle(link, depth > 0 ? Handle::FromId(1) : Handle());
    out.EndStructIO();
    if (depth == 0)
        return;
    for (LinkInfo& link : links) {
        out.CreateWriteStreamForHandle(Handle(), link, kBlockChartHandles, td);
        WriteTree(out, depth - 1, next, td);
        out.Finalize(&out, link, kBlockChartHandles, td);
    }
}

// Reads the file into a memory image as a document read does: Initialize, translate, and on an
// LException CleanUp. Answers the image (owned by the caller) or null with the code.
Handle ReadIntoMemory(const std::string& path, int32_t& code)
{
    code = 0;
    Manager().Initialize();
    FileBlockClass::ResetFirstBlockProcessed();
    QVMTypeFileStream in(FileRef{path}, CommonParams(kStreamUsageInput), CommonVPR());
    QVHandleStream out(MemParams(), MemVPR());
    TranslationData td;
    try {
        in.OpenDataFork(1);
        out.SetLength(0);
        TranslateNode(in, out, td);
        in.CloseDataFork();
        return out.DetachDataHandle();
    } catch (const LException& e) {
        code = e.GetErrorCode();
        Manager().CleanUp();
        return Handle();
    }
}

void DisposeTree(Handle h)
{
    for (int i = 0; i < 2; ++i) {
        uint32_t id = 0;
        std::memcpy(&id, *h + 4 + 4 * i, 4);
        if (id)
            DisposeTree(Handle::FromId(id));
    }
    DisposeHandle(h);
}

}  // namespace

TEST(MemManager, SerialsDisposalAndCleanUp)
{
    const int32_t before = LiveHandleCount();
    Manager().Initialize();
    const Handle a = QVIONewHandle(4), b = QVIONewHandle(4), c = QVIONewHandleClear(4);
    EXPECT_EQ(Manager().SerialOf(a), 1);
    EXPECT_EQ(Manager().SerialOf(b), 2);
    EXPECT_EQ(Manager().SerialOf(c), 3);
    QVIODisposeHandle(b);
    EXPECT_EQ(Manager().RecordedHandleCount(), 2u);
    const Ptr p = QVIONewPtr(8);
    ASSERT_NE(p, nullptr);
    Manager().CleanUp();
    EXPECT_EQ(LiveHandleCount(), before);
    EXPECT_FALSE(IsLivePtr(p));
    Manager().CleanUp();   // the records are gone: nothing is disposed twice
    EXPECT_EQ(LiveHandleCount(), before);
}

// The print settings and page formats a read made from their stored form go with its blocks when it fails,
// and are the caller's once it has succeeded.
TEST(MemManager, PrintObjectsAReadMadeGoWithItsCleanUp)
{
    Manager().Initialize();
    PMPrintSettings settings;
    PMPageFormat format;
    ASSERT_EQ(PMCreatePrintSettings(&settings), noErr);
    ASSERT_EQ(PMCreatePageFormat(&format), noErr);
    Manager().RecordPrintObject(settings);
    Manager().RecordPrintObject(format);
    Manager().CleanUp();
    EXPECT_EQ(PMRetain(settings), kPMInvalidParameter) << "released with the failed read";
    EXPECT_EQ(PMRetain(format), kPMInvalidParameter);

    ASSERT_EQ(PMCreatePrintSettings(&settings), noErr);
    Manager().RecordPrintObject(settings);
    Manager().Initialize();   // the read succeeded: the next one starts
    Manager().CleanUp();
    EXPECT_EQ(PMRelease(settings), noErr) << "still the caller's";
}

TEST(MemManager, FailedAllocationRecordsNothing)
{
    Manager().Initialize();
    SetHeapLimit(HeapBytesInUse() + 1);   // 0 would mean no limit
    EXPECT_EQ(QVIONewHandle(1000), Handle());
    EXPECT_NE(MemError(), noErr);
    EXPECT_EQ(QVIONewPtr(1000), nullptr);
    SetHeapLimit(0);
    EXPECT_EQ(Manager().HandlesAllocated(), 0);
    EXPECT_EQ(Manager().RecordedHandleCount(), 0u);
}

TEST(MemManager, BlocksFromBeforeInitialize)
{
    Manager().Initialize();
    const Ptr p = QVIONewPtr(4);
    const Handle h = QVIONewHandle(4);
    Manager().Initialize();
    QVIODisposePtr(p);     // a pointer block is disposed in any case
    EXPECT_FALSE(IsLivePtr(p));
    QVIODisposeHandle(h);  // a handle the manager no longer records is left alone
    EXPECT_TRUE(IsValidHandleId(h));
    DisposeHandle(h);
}

TEST(MemManager, OwnersAndTheHierarchyCheck)
{
    Manager().Initialize();
    const Handle a = QVIONewHandle(4), b = QVIONewHandle(4), c = QVIONewHandle(4), stray = QVIONewHandle(4);
    HandleOwnsHandle(a, b, 8);
    HandleOwnsHandle(a, c, -5);
    std::set<OwnerHandle>::const_iterator it;
    ASSERT_TRUE(Manager().FindHandleInOwners(a, it));
    std::vector<HandleOffsetPair> pairs;
    it->GetOwnedHandlesSortedByOffset(pairs);
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[0].handle, c);
    EXPECT_EQ(pairs[0].offset, -1);
    EXPECT_EQ(pairs[1].handle, b);
    HandleOwnsHandle(b, c, 0);
    QVIODisposeHandle(a);   // an owner is released by CleanUp only
    EXPECT_TRUE(IsValidHandleId(a));
    Manager().CheckHandleHierarchy();
    EXPECT_EQ(Manager().LastDiagnostic(), 0u);
    ASSERT_EQ(Manager().LeakedHandles().size(), 1u);
    EXPECT_EQ(Manager().LeakedHandles()[0], stray);
    HandleOwnsHandle(c, a, 0);   // a cycle: no root, and the walk still ends
    Manager().CheckHandleHierarchy();
    EXPECT_EQ(Manager().LastDiagnostic(), QVIOMemManager::kNoRoot);
    Manager().CleanUp();
    EXPECT_FALSE(IsValidHandleId(a));
}

TEST(MemManager, FailedReadLeavesNoHandleAtAnyStep)
{
    ScratchDir dir;
    const std::string path = dir.Path("tree");
    WriteFileBytes(path, {});
    {
        QVMTypeFileStream out(FileRef{path}, CommonParams(kStreamUsageOutput), CommonVPR());
        out.OpenDataFork(2);
        TranslationData td;
        int32_t next = 1;
        WriteTree(out, 3, next, td);   // 15 records, 14 linked blocks
        out.CloseDataFork();
    }
    const std::vector<uint8_t> whole = ReadFileBytes(path);
    const int32_t before = LiveHandleCount();
    int32_t code = 0;
    Handle image = ReadIntoMemory(path, code);
    ASSERT_TRUE(image) << code;
    EXPECT_EQ(LiveHandleCount(), before + 15);

    // The image written back is the same file.
    WriteFileBytes(dir.Path("again"), {});
    {
        QVHandleStream in(image, TranslationParams(kEndianLittle, kFloatFormatDouble, kAlign2, kStreamUsageInput),
                          MemVPR());
        QVMTypeFileStream out(FileRef{dir.Path("again")}, CommonParams(kStreamUsageOutput), CommonVPR());
        out.OpenDataFork(2);
        TranslationData td;
        TranslateNode(in, out, td);
        out.CloseDataFork();
        in.DetachDataHandle();
    }
    EXPECT_EQ(ReadFileBytes(dir.Path("again")), whole);
    DisposeTree(image);
    ASSERT_EQ(LiveHandleCount(), before);

    // A read error at every byte: the file cut short at each length.
    for (size_t cut = 0; cut < whole.size(); ++cut) {
        WriteFileBytes(path, std::vector<uint8_t>(whole.begin(), whole.begin() + static_cast<long>(cut)));
        const Handle partial = ReadIntoMemory(path, code);
        ASSERT_FALSE(partial) << "cut at " << cut;
        ASSERT_NE(code, 0);
        ASSERT_EQ(LiveHandleCount(), before) << "cut at " << cut;
    }
    // An allocation failure at every step: each step allows one more 32 KB growth.
    WriteFileBytes(path, whole);
    bool succeeded = false;
    for (int step = 0; step < 40 && !succeeded; ++step) {
        SetHeapLimit(HeapBytesInUse() + int64_t{step} * QVHandleStream::kDefaultGrowSize + 1);
        const Handle result = ReadIntoMemory(path, code);
        SetHeapLimit(0);
        if (result) {
            succeeded = true;
            DisposeTree(result);
        } else {
            EXPECT_EQ(code, memFullErr);
        }
        ASSERT_EQ(LiveHandleCount(), before) << "step " << step;
    }
    EXPECT_TRUE(succeeded);
}
