// DocumentRecords.cpp - print records, fonts, colour tables, picture data and blind blocks of a document.
#include "fileio/documents/DocumentRecords.h"

#include "fileio/drawingrecords/LinkedBlocks.h"
#include "fileio/memory/QVIOMemManager.h"
#include "fileio/sheetrecords/TextRecords.h"
#include "fileio/streams/FileBlock.h"
#include "fileio/streams/StreamUtils.h"

#include <algorithm>

namespace QVIO {

namespace {

// Translates the smaller records of a document from a source stream to a destination stream,
// either of which may be a file or memory. Fixed records are read into a local value and written
// out again, so each stream applies its own byte order and alignment. For linked blocks,
// TranslateValueBlock opens a stream on both sides, runs a translator and ties the new block to
// its owner's field, while BlindLinkHandle copies the bytes unchanged. The owner's reference has
// to be read before its block can be translated.
void Require(bool ok, const char* what)
{
    if (!ok)
        LException::Throw(kQVErrReadingFile, what);
}

// A source block that is in line in a file and must lie inside what the stream holds.
void CheckBlockFits(QVStream& in, const BlockInfo& block)
{
    // Memory streams are not tested here, nor are sizes of 0 or less, which the callers deal with
    // themselves.
    if (!in.IsFileBased() || block.GetBlockSize() <= 0)
        return;
    // The marker must already stand at the first byte of the block's content. The sum is made in
    // 64 bits because a marker and a size of 2,000,000,000 each would overflow 32.
    Require(static_cast<int64_t>(in.GetMarker()) + block.GetBlockSize() <= in.GetLength(), "block past the end");
}

// Opens the read and write blocks of a linked value of kind, runs fn(reader, writer, size) and closes both;
// in memory the new handle lands where the owner record wrote the value.
template <typename Fn>
void TranslateValueBlock(LinkValue<Handle>& value, int32_t size, int16_t kind, QVStream& in, QVStream& out,
                         TranslationData& td, Fn fn)
{
    LinkInfo source, destination;
    BlockInfo block;
    // SubStream holds the opened stream until release, so an exception from fn or from a check
    // does not leave it behind.
    element_detail::SubStream reader(in, in.CreateReadStreamForHandle(value.GetValue(), source, block, kind, td));
    if (in.IsFileBased()) {
        Require(block.GetBlockIsValid() && block.GetBlockSize() >= 0, "linked block of another type");
        CheckBlockFits(in, block);
        // In a file the block's own size replaces the caller's; in memory the caller's size
        // stands.
        size = block.GetBlockSize();
    }
    element_detail::SubStream writer(out, out.CreateWriteStreamForHandle(Handle(), destination, kind, td));
    if (reader.get() == nullptr || writer.get() == nullptr)
        LException::Throw(kQVErrUnsupported);
    const int32_t start = in.GetMarker();
    fn(*reader, *writer, size);
    // Applies only when the block is read in line from in itself. fn may use less than the block
    // but not more: with 100 bytes starting at 400, the marker ends at 500 even if fn stopped at
    // 490, so the next record is found.
    if (reader.get() == &in && in.IsFileBased()) {
        Require(in.GetMarker() - start <= size, "linked block overrun");
        in.SetMarker(start + size, kStreamFromStart);
    }
    in.Finalize(reader.release(), source, kind, td);
    // Must be set before Finalize, which needs the position of the owner's field to store the new
    // handle there.
    if (!out.IsFileBased())
        destination.SetMark(value.GetPosition());
    out.Finalize(writer.release(), destination, kind, td);
}

}  // namespace

// ---- TPrint ------------------------------------------------------------------------------------------------

template <typename Self, typename IO>
void TPrintRec::Fields(Self& d, IO& io)
{
    io.Struct(20, kAlign2, [&] {
        io(d.version, d.info, d.page, d.paper, d.style, d.styleBytes, d.printTimeInfo, d.printTimePage, d.band,
           d.bandBytes, d.job, d.jobByte, d.jobUByte);
        // The idle routine and the file name mean nothing outside the run that set them: stored as 0, read as 0.
        io.Filler(uint32_t{0});
        io.Filler(uint32_t{0});
        // The fillers do not touch d, so both fields would otherwise keep whatever it held before.
        if constexpr (IO::kReading)
            d.idleProc = d.fileName = 0;
        io(d.jobShort, d.jobBytes);
        io.Array(2, d.extra);
    });
}
QVIO_RECORD_IO(TPrintRec)

void TPrintClass::Translate(QVStream& in, QVStream& out, TranslationData&)
{
    TPrintRec p;
    in >> p;
    out << p;
}

// ---- Print header ------------------------------------------------------------------------------------------

// Only Macintosh memory and common files keep a print header's record: to any other stream nothing is written.
template <typename Self, typename IO>
void PrintHeaderClass::data::Fields(Self& d, IO& io)
{
    // This test is compiled for writing only and returns before Struct, so a refused stream does
    // not even get padding. A read takes the record from any stream.
    if constexpr (!IO::kReading) {
        const VPRInfo& vpr = io.Vpr();
        if (!(vpr.IsCommonFile() || vpr.IsMacMem()))
            return;
    }
    io.Struct(8, [&] {
        io(d.value, d.cell, d.text);
        io.ArrayOf(1, [&] { io.String(d.string, kPrintHeaderTextBytes, 1, kStringTypeFixed); });
    });
}
QVIO_RECORD_IO(PrintHeaderClass::data)

void PrintHeaderClass::Translate(QVStream& in, QVStream& out, TranslationData&)
{
    data d;
    in >> d;
    out << d;
}

// ---- Fonts and extended colours ------------------------------------------------------------------------------

void TranslateFonts(int32_t size, QVStream& in, QVStream& out, TranslationData& td)
{
    // The size of an entry depends on the source's alignment and version, so it is worked out from
    // in and not from out. If it came to 70 bytes, a block of 140 would hold two entries and one
    // of 150 would be refused; 0 is accepted and copies nothing.
    const int32_t entry = StreamUtils::GetSizeForAlignment(FileFontListClass::data{}, in.GetTranslationParams(),
                                                           in.GetVPRInfo());
    if (size < 0 || entry <= 0 || size % entry != 0)
        LException::Throw(kQVErrWrongItemSize, "font block not a whole number of entries");
    FileFontListClass font;
    for (int32_t i = 0; i < size / entry; ++i)
        font.Translate(in, out, td);
}

void FontsSequencer::Translate(LinkValue<Handle>& fonts, int32_t size, QVStream& in, QVStream& out,
                               TranslationData& td)
{
    // n is the size TranslateValueBlock settled on, which for a file comes from the block and may
    // differ from the size passed in.
    TranslateValueBlock(fonts, size, kBlockFontList, in, out, td,
                        [&td](QVStream& r, QVStream& w, int32_t n) { TranslateFonts(n, r, w, td); });
}

void TranslatePOCEColorData(int32_t size, QVStream& in, QVStream& out)
{
    // An empty block is valid and stays empty; otherwise only kExtendedColorBytes is accepted.
    if (size == 0)
        return;
    if (size != kExtendedColorBytes)
        LException::Throw(kQVErrReadingFile, "extended colour block of another size");
    // Copied as 16-bit values rather than bytes, so that the byte order is converted when the two
    // streams differ.
    for (int32_t i = 0; i < kExtendedColorBytes / 2; ++i) {
        uint16_t v = 0;
        in >> v;
        out << v;
    }
}

void POCEColorSequencer::Translate(LinkValue<Handle>& colors, int32_t size, QVStream& in, QVStream& out,
                                   TranslationData& td)
{
    TranslateValueBlock(colors, size, kBlockExtendedColorData, in, out, td,
                        [](QVStream& r, QVStream& w, int32_t n) { TranslatePOCEColorData(n, r, w); });
}

// ---- Spot colours ----------------------------------------------------------------------------------------------

void PantoneColorClass::Translate(QVStream& in, QVStream& out, TranslationData&)
{
    // The first 64 bytes pass one at a time and are never swapped. Nine 16-bit values follow in
    // groups of 3, 4 and 2, which makes 64 + 18 = 82 bytes before any padding.
    BeginArrayIO(in, out, 1);
    for (int32_t i = 0; i < 64; ++i) {
        uint8_t b = 0;
        in >> b;
        out << b;
    }
    EndArrayIO(in, out);
    auto values = [&](int32_t n) {
        for (int32_t i = 0; i < n; ++i) {
            uint16_t v = 0;
            in >> v;
            out << v;
        }
    };
    // The groups stay separate structures because each begin and end may align the stream; merging
    // them could shift the fields behind.
    BeginIO(in, out, 2);
    values(3);
    EndIO(in, out);
    BeginIO(in, out, 2);
    values(4);
    EndIO(in, out);
    values(2);
}

void PantoneDataClass::Translate(QVStream& in, QVStream& out, TranslationData& td)
{
    // The table has a fixed number of entries and no count of its own, so a short file is caught
    // here, before anything is written.
    if (in.IsFileBased())
        Require(static_cast<int64_t>(in.GetMarker()) + kSpotColorCount * kSpotColorEntryBytes <= in.GetLength(),
                "spot colour table past the end");
    BeginIO(in, out, 2);
    BeginArrayIO(in, out, 64);
    PantoneColorClass entry;
    for (int32_t i = 0; i < kSpotColorCount; ++i)
        entry.Translate(in, out, td);
    EndArrayIO(in, out);
    EndIO(in, out);
}

// ---- Blind blocks ------------------------------------------------------------------------------------------------

QVStream& operator<<(QVStream& out, BlindLinkHandle& h)
{
    // A block that was not copied must not be referred to, so the field is written as null unless
    // translated_ is set.
    list_detail::WriteLinkedHandleField(out, h.destination_, h.translated_ ? h.handle_ : Handle());
    return out;
}

QVStream& operator>>(QVStream& in, BlindLinkHandle& h)
{
    h.handle_ = list_detail::ReadLinkedHandleField(in);
    return in;
}

// Copies one linked block without interpreting it, so multi-byte values inside keep the source's
// byte order. translated_ is set only after both streams are finalized.
void BlindLinkHandle::TranslateHandle(QVStream& in, QVStream& out, TranslationData& td, int16_t kind)
{
    if (!handle_) {
        if (in.IsFileBased())
            element_detail::ProbeEmptyBlock(in, td, kind);
        return;
    }
    // Opening the block may move the marker, so its position is kept for the case that the block
    // turns out not to be the one wanted.
    const int32_t mark = in.GetMarker();
    BlockInfo block;
    element_detail::SubStream reader(in, in.CreateReadStreamForHandle(handle_, source_, block, kind, td));
    if (!block.GetBlockIsValid() || block.GetBlockSize() < 0) {
        // Missing or of another kind: nothing is copied and the reference written later is null.
        in.SetMarker(mark, kStreamFromStart);
        handle_ = Handle();
        return;
    }
    CheckBlockFits(in, block);
    element_detail::SubStream writer(out, out.CreateWriteStreamForHandle(handle_, destination_, kind, td));
    if (reader.get() == nullptr || writer.get() == nullptr)
        LException::Throw(kQVErrUnsupported);
    const int32_t size = block.GetBlockSize();
    // An empty block skips the copy but still goes through both Finalize calls and counts as
    // translated.
    if (size > 0) {
        const Ptr buffer = QVIONewPtrClear(size);
        if (buffer == nullptr)
            LException::Throw(QVIOMemErrorCode());
        int32_t count = size;
        int32_t status = (*reader).GetBytes(buffer, count);
        if (status == 0) {
            // GetBytes may have changed count, so it is set again for PutBytes.
            count = size;
            status = (*writer).PutBytes(buffer, count);
        }
        // Freed before the status is thrown, or a failed copy would leak the buffer.
        QVIODisposePtr(buffer);
        if (status != 0)
            LException::Throw(status);
    }
    in.Finalize(reader.release(), source_, kind, td);
    out.Finalize(writer.release(), destination_, kind, td);
    translated_ = true;
}

// ---- EPS and PDF data ------------------------------------------------------------------------------------------

void EPS_PDF_DataClass::Translate(QVStream& in, QVStream& out, TranslationData& td)
{
    BeginIO(in, out, 4);
    uint32_t count = 0;
    in >> count;
    out << count;
    BeginArrayIO(in, out, 4);
    for (int32_t i = 0; i < 3; ++i) {
        uint32_t v = 0;
        in >> v;
        out << v;
    }
    EndArrayIO(in, out);
    // Has to precede the vector, whose length comes straight from the stream. A count of
    // 4294967295 would turn into -1 in a plain cast; clamped, it is tested as 2147483647.
    CheckCount(in, static_cast<int32_t>(std::min<uint32_t>(count, INT32_MAX)), 4);
    std::vector<BlindLinkHandle> items(count);
    for (BlindLinkHandle& item : items) {
        in >> item;
        // Set in advance because the reference is written before its block, and operator<< would
        // otherwise write null.
        item.SetTranslated(true);
        out << item;
    }
    // All references come first and the blocks follow in the same order, hence a second loop over
    // the same items, which keep their link data in between. An empty reference has no block to
    // copy.
    for (BlindLinkHandle& item : items)
        if (item.GetHandle())
            item.TranslateHandle(in, out, td, kBlockEPSPDFItem);
    EndIO(in, out);
}

}  // namespace QVIO
