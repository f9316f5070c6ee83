// FileBlock.cpp - reading and writing block headers; back-patching nested blocks.
#include "fileio/streams/FileBlock.h"

#include "fileio/streams/PlatformConversion.h"

namespace QVIO {

namespace {
// Reads and writes the headers in front of a document's blocks, and fills in sizes known only once
// the contents are out. AutoWriteBlock keeps a stack of open blocks: InsertNewBlock pushes one
// behind a placeholder header, and FinalizeBlock pops it and rewrites that header at its old mark.
// The flag here is shared by the whole process and lets one headerless block through until it is
// reset.
bool gFirstBlockProcessed = false;
}

bool FileBlockClass::IsFirstBlockProcessed() { return gFirstBlockProcessed; }
void FileBlockClass::SetFirstBlockProcessed() { gFirstBlockProcessed = true; }
void FileBlockClass::ResetFirstBlockProcessed() { gFirstBlockProcessed = false; }

FileBlockClass::FileBlockClass(QVStream& stream, TranslationData&)
{
    const int32_t mark = stream.GetMarker();
    stream.BeginStructIO(4);
    stream >> signature_ >> type_ >> number_ >> size_;
    stream.EndStructIO();
    if (signature_ != kBlockSignature) {
        if (!stream.GetVPRInfo().IsWin50FileOrCommonFile() || IsFirstBlockProcessed())
            LException::Throw(kQVErrNoBlockSignature, "Block header without its signature");
        stream.SetMarker(mark, kStreamFromStart);   // those bytes are the block's own contents
        // type_ and number_ now hold content bytes, so -1 is what tells the caller that there was
        // no header.
        size_ = -1;
        SetFirstBlockProcessed();
        return;
    }
    // With 100 bytes in the stream and the mark at 16 after the header, 84 passes and 85 throws.
    if (size_ < 0 || size_ > stream.GetLength() - stream.GetMarker())
        LException::Throw(kQVErrReadingFile, "Block size runs past the end of the file");
}

void FileBlockClass::StreamOut(QVStream& stream, EEndian endian) const
{
    if (!stream.DataOutput())
        return;
    int32_t signature = signature_;
    int16_t type = type_;
    int32_t number = number_;
    int32_t size = size_;
    // Pre-swap so that the stream's own swapping yields the order asked for.
    const bool streamLittle = stream.GetEndian() == kEndianLittle;
    const bool wantLittle = endian == kEndianLittle;
    if (streamLittle != wantLittle) {
        signature = PlatformConversionUtils::Swap(signature);
        type = PlatformConversionUtils::Swap(type);
        number = PlatformConversionUtils::Swap(number);
        size = PlatformConversionUtils::Swap(size);
    }
    stream.BeginStructIO(4);
    stream << signature << type << number << size;
    stream.EndStructIO();
}

AutoWriteBlock::AutoWriteBlock(QVStream& stream, EEndian) : stream_(stream) {}

void AutoWriteBlock::WriteBlock(int16_t type, int32_t number, int32_t size)
{
    FileBlockClass header(type, number, size);
    header.StreamOut(stream_, stream_.GetEndian());
}

void AutoWriteBlock::InsertNewBlock()
{
    const int32_t m0 = stream_.GetMarker();
    if (!open_.empty() && !open_.back().ended) {
        open_.back().dataEnd = m0;
        open_.back().ended = true;
    }
    WriteBlock(kBlockPending, nextNumber_, 0);
    // Taken from the stream, not computed, because the header's length varies with the alignment.
    const int32_t dataStart = stream_.GetMarker();
    open_.push_back(AutoBlockInfo{nextNumber_, m0, dataStart, dataStart, false});
    ++nextNumber_;
}

void AutoWriteBlock::FinalizeBlock(int16_t type)
{
    if (open_.empty())
        return;
    if (type == kBlockCancel) {   // the stream has already moved back to the block's start
        const AutoBlockInfo cancelled = open_.back();
        open_.pop_back();
        --nextNumber_;
        // Equal marks mean the cancelled block was the first one nested here. If the outer data
        // ended at 100, cancelling a block at 100 reopens it; cancelling a later one at 300 does
        // not.
        if (!open_.empty() && open_.back().ended && open_.back().dataEnd == cancelled.headerMark)
            open_.back().ended = false;
        return;
    }
    const int32_t end = stream_.GetMarker();
    const AutoBlockInfo block = open_.back();
    open_.pop_back();
    stream_.SetMarker(block.headerMark, kStreamFromStart);
    // With headers of 16 bytes at 0 and 100 and the end at 300, the inner size is 300 - 116 = 184
    // and the outer 100 - 16 = 84.
    WriteBlock(type, block.number, (block.ended ? block.dataEnd : end) - block.dataStart);
    stream_.SetMarker(end, kStreamFromStart);
}

}  // namespace QVIO
