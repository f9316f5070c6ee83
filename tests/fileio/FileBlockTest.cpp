// FileBlockTest.cpp - block headers: layout, nesting, cancelling, the headerless first block.
#include "fileio/streams/FileBlock.h"
#include "fileio/streams/MemoryStreams.h"

#include "FileioTestSupport.h"

#include <gtest/gtest.h>

using namespace QVIO;
using fileio_test::HandleBytes;

namespace {

// Checks the block headers that split a stream into typed, numbered, sized pieces. Bytes are
// written to a memory stream while an AutoWriteBlock opens and closes blocks; then the raw bytes
// are compared, or the handle is detached and read back through FileBlockClass. InsertNewBlock has
// to come before the block's contents and FinalizeBlock after them, since type and size are known
// only then. Out and In differ only in stream usage, so a reader must be given the endian and
// alignment its writer had.
TranslationParams Out(EEndian endian, EStructAlignment alignment)
{
    return TranslationParams(endian, kFloatFormatExtended80, alignment, kStreamUsageOutput);
}

TranslationParams In(EEndian endian, EStructAlignment alignment)
{
    return TranslationParams(endian, kFloatFormatExtended80, alignment, kStreamUsageInput);
}

void Fill(QVStream& s, int n)
{
    for (int i = 0; i < n; ++i)
        s << static_cast<uint8_t>(i);
}

}  // namespace

TEST(FileBlock, PendingHeaderIsBackPatched)
{
    QVHandleStream s(Out(kEndianBig, kAlign2), fileio_test::OldVPR(kPlatformMac));
    Fill(s, 200);
    AutoWriteBlock blocks(s, kEndianBig);
    blocks.InsertNewBlock();
    // GetDataHandle leaves the handle with the stream, so writing can go on. At this point the
    // header holds placeholders: type 0xFFFF, number 2, size 0.
    std::vector<uint8_t> bytes = HandleBytes(s.GetDataHandle());
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 200, bytes.begin() + 214),
              (std::vector<uint8_t>{'T', 'C', 'H', 'T', 0xFF, 0xFF, 0, 0, 0, 2, 0, 0, 0, 0}));
    Fill(s, 30);
    blocks.FinalizeBlock(kBlockColorList);
    EXPECT_EQ(s.GetMarker(), 244);
    bytes = HandleBytes(s.DetachDataHandle());
    // Only type and size were patched; the number was final from the start. With 2-byte alignment
    // the header takes 4 + 2 + 4 + 4 = 14 bytes, so the contents run from 214 to 244.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 200, bytes.begin() + 214),
              (std::vector<uint8_t>{'T', 'C', 'H', 'T', 0, 16, 0, 0, 0, 2, 0, 0, 0, 30}));
}

TEST(FileBlock, NestedBlockSizesAndCancel)
{
    QVHandleStream s(Out(kEndianLittle, kAlign8), fileio_test::CommonVPR());
    AutoWriteBlock blocks(s, kEndianLittle);
    blocks.InsertNewBlock();   // parent, block 2, header at 0
    Fill(s, 10);
    blocks.InsertNewBlock();   // child, block 3, header at 26
    Fill(s, 20);
    blocks.FinalizeBlock(kBlockLabelList);
    Fill(s, 5);
    blocks.FinalizeBlock(kBlockElementHead);
    blocks.InsertNewBlock();
    blocks.FinalizeBlock(kBlockCancel);
    // Blocks 2 and 3 were kept; the third took number 4 and returned it on cancelling.
    EXPECT_EQ(blocks.NextBlockNumber(), 4) << "a cancelled block gives its number back";
    EXPECT_EQ(blocks.OpenBlockCount(), 0u);

    QVHandleStream r(s.DetachDataHandle(), In(kEndianLittle, kAlign8), fileio_test::CommonVPR());
    TranslationData td;
    FileBlockClass parent(r, td);
    EXPECT_EQ(parent.getBlockType(), kBlockElementHead);
    EXPECT_EQ(parent.getBlockNumber(), 2);
    EXPECT_EQ(parent.getBlockSize(), 10) << "an enclosing block counts only its bytes before the nested one";
    // Moves from 16, the end of the parent's header, over its 10 bytes to the child's header at
    // 26. The 5 bytes written after the child belong to no stored size.
    r.SetMarker(parent.getBlockSize(), kStreamFromCurrent);
    FileBlockClass child(r, td);
    EXPECT_EQ(child.getBlockType(), kBlockLabelList);
    EXPECT_EQ(child.getBlockNumber(), 3);
    EXPECT_EQ(child.getBlockSize(), 20);
}

TEST(FileBlock, HeaderlessFirstBlockOnlyOnceAndOnlyInNewerFiles)
{
    const std::vector<uint8_t> junk(40, 7);
    struct Case { VPRInfo vpr; bool firstAccepted; };
    const Case cases[] = {
        {fileio_test::CommonVPR(), true},
        {VPRInfo(kVersion5, kPlatformWin, kRepresentationFile), true},
        {fileio_test::OldVPR(kPlatformMac), false},
    };
    for (const Case& c : cases) {
        QVHandleStream w(Out(kEndianLittle, kAlign8), c.vpr);
        w.WriteBlock(junk.data(), 40);
        QVHandleStream r(w.DetachDataHandle(), In(kEndianLittle, kAlign8), c.vpr);
        TranslationData td;
        // The note that a headerless block was accepted is static, shared by all streams. Without
        // this reset an earlier case would use up the one allowance.
        FileBlockClass::ResetFirstBlockProcessed();
        if (c.firstAccepted) {
            FileBlockClass first(r, td);
            EXPECT_EQ(first.getBlockSize(), -1);
            EXPECT_EQ(r.GetMarker(), 0) << "the bytes read belong to the block's contents";
        }
        // For the newer files this is the second try on the same stream; for the old Mac file it
        // is the first, which already has to fail.
        try {
            FileBlockClass second(r, td);
            ADD_FAILURE() << "a missing signature must throw";
        } catch (const LException& e) {
            EXPECT_EQ(e.GetErrorCode(), kQVErrNoBlockSignature);
        }
    }
}

TEST(FileBlock, StoredSizeBeyondTheStreamIsRefused)
{
    QVHandleStream w(Out(kEndianLittle, kAlign8), fileio_test::CommonVPR());
    // The header is written by itself with a size of 1000, but only 10 bytes follow it.
    FileBlockClass(kBlockColorList, 2, 1000).StreamOut(w, kEndianLittle);
    Fill(w, 10);
    QVHandleStream r(w.DetachDataHandle(), In(kEndianLittle, kAlign8), fileio_test::CommonVPR());
    TranslationData td;
    try {
        FileBlockClass header(r, td);
        FAIL();
    } catch (const LException& e) {
        EXPECT_EQ(e.GetErrorCode(), kQVErrReadingFile);
    }
}

TEST(FileBlock, StreamOutWritesTheOrderAsked)
{
    QVHandleStream s(Out(kEndianLittle, kAlign8), fileio_test::CommonVPR());
    FileBlockClass().StreamOut(s, kEndianBig);
    const std::vector<uint8_t> bytes = HandleBytes(s.DetachDataHandle());
    // The stream is little endian, yet number 1 comes out as 0, 0, 0, 1 because the order passed
    // in decides. The two 0xFB bytes are padding that brings the 4-byte number to offset 8 under
    // 8-byte alignment, making this header 16 bytes long.
    EXPECT_EQ(bytes, (std::vector<uint8_t>{'T', 'C', 'H', 'T', 0, 0, 0xFB, 0xFB, 0, 0, 0, 1, 0, 0, 0, 0}));
}

TEST(FileBlock, CancelledNestedBlockReopensItsParent)
{
    QVHandleStream s(Out(kEndianLittle, kAlign8), fileio_test::CommonVPR());
    AutoWriteBlock blocks(s, kEndianLittle);
    blocks.InsertNewBlock();
    Fill(s, 10);
    const int32_t childStart = s.GetMarker();
    blocks.InsertNewBlock();
    Fill(s, 4);
    s.SetMarker(childStart, kStreamFromStart);   // as Finalize does for a cancelled block
    blocks.FinalizeBlock(kBlockCancel);
    Fill(s, 6);
    blocks.FinalizeBlock(kBlockElementHead);
    QVHandleStream r(s.DetachDataHandle(), In(kEndianLittle, kAlign8), fileio_test::CommonVPR());
    TranslationData td;
    // The child started at 16 + 10 = 26, and the 6 later bytes were written over it from there,
    // giving 10 + 6 = 16. Contrast the nested case, where a child that is kept ends its parent's
    // count.
    EXPECT_EQ(FileBlockClass(r, td).getBlockSize(), 16) << "the parent's later bytes count";
}
