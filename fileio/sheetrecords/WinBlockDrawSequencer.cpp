// WinBlockDrawSequencer.cpp - window blocks and drawing pages, in file order.
#include "fileio/sheetrecords/WinBlockDrawSequencer.h"

#include "document/notebook/Notebook.h"
#include "fileio/drawingrecords/DrawingLists.h"
#include "fileio/drawingrecords/LinkedBlocks.h"
#include "fileio/sheetrecords/WindowRecords.h"
#include "fileio/streams/FileBlock.h"
#include "fileio/streams/MemoryStreams.h"

#include <memory>
#include <vector>

namespace QVIO {

namespace {

using element_detail::SubStream;

// ReadPages reads these four in this order for a kept page, so the count must stay in step with
// that loop. It is what a dropped page skips.
constexpr int32_t kLinkedBlocksPerPage = 4;   // draw data, element table, window block, placeholder
// The page count that Translate derives from this size bounds its indexing of DrawRec, so the two
// strides must agree.
constexpr int32_t kDrawRecBytes = 108;

// Reads the next block of in as one window block and appends its new handle to the window-blocks stream.
void ReadWindowBlock(QVStream& in, QVHandleStream& blocks, const QVStream& destination, TranslationData& td)
{
    LinkInfo link;
    BlockInfo block;
    SubStream reader(in, in.CreateReadStreamForHandle(Handle(), link, block, kBlockPending, td));
    // Checked before the size is used, because a negative one would make the closing seek go
    // backwards.
    if (block.GetBlockSize() < 0)
        LException::Throw(kQVErrReadingFile, "window block of no size");
    const int32_t start = in.GetMarker();
    auto stream = std::make_unique<QVHandleStream>(destination.GetTranslationParams(), destination.GetVPRInfo());
    stream->SetLength(0);
    WindowBlockClass().Translate(*reader, *stream, td);
    // The span is measured on in, although the reading goes through reader. With a block size of
    // 126, a translation that moved in by 130 is refused, while one that moved it by 120 passes
    // and the seek below steps over the last 6 bytes.
    if (in.GetMarker() - start > block.GetBlockSize())
        LException::Throw(kQVErrReadingFile, "window block overruns its block");
    in.SetMarker(start + block.GetBlockSize(), kStreamFromStart);
    in.Finalize(reader.release(), link, kBlockPending, td);
    // Handles are appended in reading order, so the caller must read the document window's block
    // before any page's.
    blocks.PutEmbeddedHandle(stream->DetachDataHandle());
}

void WriteWindowBlock(QVStream& out, const WindowBlockClass::data& data, TranslationData& td)
{
    LinkInfo link;
    // The block is opened as kBlockPending and is given its real type only at Finalize, once its
    // contents are written.
    SubStream writer(out, out.CreateWriteStreamForHandle(Handle(), link, kBlockPending, td));
    WindowBlockClass().WriteData(data, *writer, td);
    out.Finalize(writer.release(), link, kBlockWindowBlock, td);
}

// Skips one block of in whatever it is: its header, then its contents.
void SkipBlock(QVStream& in, TranslationData& td)
{
    FileBlockClass header(in, td);
    // Reading the header leaves the marker at the contents, so the seek is relative. A size of
    // zero or less moves nothing.
    if (header.getBlockSize() > 0)
        in.SetMarker(header.getBlockSize(), kStreamFromCurrent);
}

// A new handle stream for one of the notebook's handles, in the destination's parameters.
std::unique_ptr<QVHandleStream> NewMemoryStream(const QVStream& destination)
{
    auto s = std::make_unique<QVHandleStream>(destination.GetTranslationParams(), destination.GetVPRInfo());
    s->SetLength(0);
    return s;
}

// The drawing records of the next block of in, each into drawings; one handle data per record.
std::vector<NewDrawingsHandleDataPtr> ReadDrawingRecords(QVStream& in, QVHandleStream& drawings, int16_t pages,
                                                        TranslationData& td)
{
    LinkInfo link;
    BlockInfo block;
    SubStream reader(in, in.CreateReadStreamForHandle(Handle(), link, block, kBlockPending, td));
    // This must come before the vector is sized: as a size_t, -1 would turn into an enormous
    // count.
    if (pages < 0)
        LException::Throw(kQVErrReadingFile, "a negative page count");
    const int32_t start = in.GetMarker();
    std::vector<NewDrawingsHandleDataPtr> records(static_cast<size_t>(pages));
    for (NewDrawingsHandleDataPtr& record : records) {
        NewDrawingsClass().Translate(record, *reader, drawings, td);
        // Tested after each record, so a count too large for the block stops at the first record
        // that crosses its end instead of reading on through the blocks behind it.
        if (in.GetMarker() - start > block.GetBlockSize())
            LException::Throw(kQVErrReadingFile, "drawing records run past their block");
    }
    in.SetMarker(start + block.GetBlockSize(), kStreamFromStart);
    in.Finalize(reader.release(), link, kBlockPending, td);
    return records;
}

void PutBack(const LinkValue<Handle>& field, QVHandleStream& stream)
{
    // The handle passes from the stream to the notebook's field, and the stream no longer holds it
    // afterwards.
    field.WriteNewValue(stream.DetachDataHandle());
}

// Directions A and C after the document window's block (and the old placeholders): the drawing records, then
// per page its blocks; a dropped page's four blocks are skipped unread.
void ReadPages(LinkValue<Handle>& windowBlocksField, LinkValue<Handle>& drawingsField, QVHandleStream& windows,
               int16_t pages, QVStream& in, QVStream& out, TranslationData& td, bool seekWindowBlock)
{
    std::unique_ptr<QVHandleStream> drawings = NewMemoryStream(out);
    std::vector<NewDrawingsHandleDataPtr> records = ReadDrawingRecords(in, *drawings, pages, td);
    DummyHandle<ReadIfFile, WriteIfFile> placeholder;
    for (NewDrawingsHandleDataPtr& record : records) {
        // A dropped page adds no window block. With three stored pages and one dropped, windows
        // ends with three handles: the document's and two pages'.
        if (record->skip) {
            for (int32_t k = 0; k < kLinkedBlocksPerPage; ++k)
                SkipBlock(in, td);
            continue;
        }
        record->drawInfo.TranslateHandle(in, *drawings, td, kBlockWindowData);
        record->elements.TranslateHandle(in, *drawings, td, kBlockElementHead);
        if (seekWindowBlock) {
            // Blocks a producer put between a page's table and its window block are passed over.
            for (;;) {
                const int32_t mark = in.GetMarker();
                FileBlockClass header(in, td);
                // The header is only peeked at. Going back to the mark lets SkipBlock or
                // ReadWindowBlock start at the block's own header, which each of them reads for
                // itself.
                in.SetMarker(mark, kStreamFromStart);
                if (header.getBlockType() == kBlockWindowBlock)
                    break;
                SkipBlock(in, td);
            }
        }
        ReadWindowBlock(in, windows, out, td);
        placeholder.TranslateHandle(in, out, td, kBlockWindowDummy, 0);
    }
    // Both fields are written only after the last page has been read, so an exception on the way
    // leaves the notebook's old values in place.
    PutBack(drawingsField, *drawings);
    PutBack(windowBlocksField, windows);
}

}  // namespace

// The stream parameters of both sides choose the direction, and the first matching branch does the
// work. A pair that matches none returns with nothing read, written or changed in the two fields.
void WinBlockDrawSequencer::Translate(LinkValue<Handle> windowBlocks, LinkValue<Handle> drawings, int16_t pages,
                                      QVStream& in, QVStream& out, TranslationData& td)
{
    const VPRInfo& source = in.GetVPRInfo();
    const VPRInfo& destination = out.GetVPRInfo();
    DummyHandle<ReadIfFile, WriteIfFile> placeholder;

    if (source.IsWin50File() && destination.IsMacMem()) {
        std::unique_ptr<QVHandleStream> windows = NewMemoryStream(out);
        ReadWindowBlock(in, *windows, out, td);
        ReadPages(windowBlocks, drawings, *windows, pages, in, out, td, false);
        return;
    }
    if (source.IsRepresentationMemory() && destination.IsRepresentationFile()) {
        WindowBlockClass::data document;
        WinRefToWinBlockAdapter::Adapt(static_cast<DocWindow>(td.documentWindow), &document);
        WriteWindowBlock(out, document, td);

        const Handle drawingsHandle = drawings.GetValue();
        const int32_t available = drawingsHandle && IsValidHandleId(drawingsHandle)
            ? GetHandleSize(drawingsHandle) / kDrawRecBytes : 0;
        // The stored count is limited to the whole records the handle holds. With 5 pages and a
        // handle of 250 bytes, 250 / 108 gives 2, so n is 2; a negative count or a missing handle
        // gives 0.
        const int16_t n = static_cast<int16_t>(pages < 0 ? 0 : std::min<int32_t>(pages, available));
        QVHandleStream records(drawingsHandle && n > 0 ? drawingsHandle : Handle(),
                               TranslationParams(kEndianLittle, kFloatFormatDouble, kAlign2, kStreamUsageInput),
                               source);
        std::vector<NewDrawingsHandleDataPtr> pageData(static_cast<size_t>(n));
        std::vector<Rect> rects(static_cast<size_t>(n));
        {
            LinkInfo link;
            SubStream writer(out, out.CreateWriteStreamForHandle(Handle(), link, kBlockPending, td));
            for (int16_t i = 0; i < n; ++i) {
                // The bounds are kept from this pass because the page's window block, written in
                // the later loop, needs them.
                rects[static_cast<size_t>(i)] = reinterpret_cast<const DrawRec*>(*drawingsHandle)[i].bounds;
                NewDrawingsClass().Translate(pageData[static_cast<size_t>(i)], records, *writer, td);
            }
            out.Finalize(writer.release(), link, kBlockDrawingList, td);
        }
        // A second loop is needed since the file holds the whole record list before the first
        // page's blocks. The handles it follows come from the pageData filled above.
        for (int16_t i = 0; i < n; ++i) {
            NewDrawingsHandleData& page = *pageData[static_cast<size_t>(i)];
            page.drawInfo.TranslateHandle(records, out, td, kBlockWindowData);
            page.elements.TranslateHandle(records, out, td, kBlockElementHead);
            // kNoWindowMarker stands for an absent window, so it is replaced by an empty handle
            // here and by 0 below before the adapter sees either value.
            const Handle state = page.windowState.GetValue().Id() == kNoWindowMarker ? Handle()
                                                                                     : page.windowState.GetValue();
            WindowBlockClass::data block;
            WinDataToWinBlockAdapter::Adapt(state, page.window == kNoWindowMarker ? 0 : page.window, &block,
                                            rects[static_cast<size_t>(i)]);
            WriteWindowBlock(out, block, td);
            placeholder.TranslateHandle(records, out, td, kBlockWindowDummy, 0);
        }
        records.DetachDataHandle();   // the notebook keeps its drawings
        return;
    }
    if ((source.IsCommonFile() || source.IsMFile()) && destination.IsMacMem()) {
        std::unique_ptr<QVHandleStream> windows = NewMemoryStream(out);
        ReadWindowBlock(in, *windows, out, td);
        // These two blocks lie between the document window's block and the drawing records. They
        // must be consumed here, as ReadPages takes the next block for the record list.
        if (!source.IsCommonFile()) {
            placeholder.TranslateHandle(in, out, td, kBlockDocPlaceholder, 8);
            placeholder.TranslateHandle(in, out, td, kBlockWindowBlock, 8);
        }
        // The last argument turns on the search for each page's window block, which the Windows
        // branch leaves off because it expects that block straight after the element table.
        ReadPages(windowBlocks, drawings, *windows, pages, in, out, td, true);
    }
}

}  // namespace QVIO
