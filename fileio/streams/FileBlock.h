// FileBlock.h - the header of a linked block inside a document file, and the writer of nested blocks.
//
// Stored header, written as one BeginStructIO(4) structure in the stream's byte order:
//   OFFSET kAlign2  OFFSET kAlign8  SIZE  FIELD
//        0               0            4   signature 0x54434854 ('TCHT' big-endian, "THCT" little-endian)
//        4               4            2   block type (FileBlockType)
//        -               6            2   pad bytes 0xFB
//        6               8            4   block number, sequence of the block in its file
//       10              12            4   block size: bytes of contents after the header
//   14 bytes            16 bytes
// (offsets of a header written at depth 0; a header inside an open structure aligns like any nested one)
//
// The contents follow the header. A Windows version-5 or common file may begin with one headerless
// block: the first header read without its signature in such a file is taken as contents (size -1).
#pragma once

#include "fileio/streams/QVStream.h"

#include <vector>

namespace QVIO {

enum FileBlockType : int16_t {
    kBlockCancel = -2,          // given to FinalizeBlock or Finalize to discard the open block
    kBlockPending = -1,         // written while a block is open
    kBlockDummy = 0,            // placeholder handle of the document extra data
    kBlockSheetContent = 2,
    kBlockGatherList = 3,
    kBlockChartList = 4,
    kBlockChartHandles = 5,
    kBlockPrintData = 7,
    kBlockDocPlaceholder = 8,   // distinct from kBlockDummy
    kBlockWindowData = 9,
    kBlockElementHead = 10,
    kBlockWindowDummy = 11,
    kBlockSpareData = 12,
    kBlockCalcList = 13,
    kBlockFontList = 14,
    kBlockLabelList = 15,
    kBlockColorList = 16,
    kBlockLinkList = 17,
    kBlockWindowBlock = 18,
    kBlockOutlineData = 19,
    kBlockBlindLink = 20,
    kBlockDrawingList = 22,
    kBlockTransitionInfo = 23,
    kBlockSorterData = 24,
    kBlockLinkLocations = 28,
    kBlockExtendedColorData = 29,
    kBlockSpotColorData = 31,
    kBlockEPSPDFData = 32,
    kBlockEPSPDFItem = 33,
    kBlockCarbonPrintData = 34,
};

constexpr int32_t kBlockSignature = 0x54434854;   // 'TCHT'

class FileBlockClass {
public:
    FileBlockClass() = default;
    FileBlockClass(int16_t type, int32_t number, int32_t size) : type_(type), number_(number), size_(size) {}
    // Reads a header at the stream's mark (see the file comment for the headerless first block).
    // Throws kQVErrNoBlockSignature without the signature, and kQVErrReadingFile when the stored size is
    // negative or runs past the end of the stream.
    FileBlockClass(QVStream& stream, TranslationData& td);
    virtual ~FileBlockClass() = default;

    // Writes the header in the byte order given, whatever the stream's own.
    void StreamOut(QVStream& stream, EEndian endian) const;

    int16_t getBlockType() const { return type_; }
    int32_t getBlockNumber() const { return number_; }
    int32_t getBlockSize() const { return size_; }
    FileBlockClass& setBlockType(int16_t type) { type_ = type; return *this; }
    FileBlockClass& setBlockNumber(int32_t number) { number_ = number; return *this; }
    FileBlockClass& setBlockSize(int32_t size) { size_ = size; return *this; }

    // The first-block rule is process-wide: cleared at the start of each document translation.
    static bool IsFirstBlockProcessed();
    static void SetFirstBlockProcessed();
    static void ResetFirstBlockProcessed();

protected:
    int32_t signature_ = kBlockSignature;
    int16_t type_ = kBlockDummy;
    int32_t number_ = 1;
    int32_t size_ = 0;
};

// Writes headers of blocks whose size is known only after their contents, nested or not. An enclosing
// block's size covers only the bytes written before its first nested block; when that nested block is
// cancelled, its bytes are overwritten by the enclosing block's own, so the enclosing block is open again.
class AutoWriteBlock : public FileBlockClass {
public:
    AutoWriteBlock(QVStream& stream, EEndian endian);
    void WriteBlock(int16_t type, int32_t number, int32_t size);   // at the mark, stream's own order
    void InsertNewBlock();
    void FinalizeBlock(int16_t type);
    size_t OpenBlockCount() const { return open_.size(); }
    int32_t NextBlockNumber() const { return nextNumber_; }

private:
    struct AutoBlockInfo {
        int32_t number;
        int32_t headerMark;
        int32_t dataStart;
        int32_t dataEnd;
        bool ended;
    };
    int32_t nextNumber_ = 2;
    QVStream& stream_;
    std::vector<AutoBlockInfo> open_;
};

}  // namespace QVIO
