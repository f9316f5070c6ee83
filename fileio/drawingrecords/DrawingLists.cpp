// DrawingLists.cpp - drawing records, extra-draw-data blocks and placeholder blocks.
#include "fileio/drawingrecords/DrawingLists.h"

#include "document/notebook/Notebook.h"
#include "fileio/drawingrecords/LinkedBlocks.h"

#include <cstring>

namespace QVIO {

namespace {

// Written in the window-state field of every record bound for a file; a memory record gets
// kNoWindowMarker there instead.
constexpr uint32_t kStoredNoWindowState = 0xFFFFFFFFu;

// ReadData asks this of the source and WriteData of the destination, so the two sides of one
// translation may differ in record length.
bool WideLayout(const VPRInfo& vpr)
{
    return vpr.IsWin50FileOrCommonFile() || vpr.IsWinMem();
}

// The name's field for a stream kind (bytes; -1 for a common file's C string).
void PrepareName(StringArrayClass& name, const VPRInfo& vpr, bool input)
{
    const bool common = vpr.IsCommonFile();
    const long bytes = StringArrayClass::CalculateIOBytesForFixedArray(128, 64, 64, 32, vpr);
    // Windows memory holds two bytes per character, so its 128-byte field has the same 64
    // character positions as a 64-byte field of single bytes.
    const unsigned long charBytes = vpr.IsWinMem() ? 2 : 1;
    if (input) {
        if (common)
            name.SetInputParamsForCommonFile();
        else
            name.SetInputParams(bytes, charBytes, kStringTypePascal);
    } else {
        if (common)
            name.SetOutputParamsForCommonFile();
        else
            name.SetOutputParams(true, bytes, charBytes, kStringTypePascal);
    }
}

bool StartsWith(const StringArrayClass& name, const char* text)
{
    return name.IsEqualTo(text, static_cast<unsigned long>(std::strlen(text)));
}

// A handle field of a memory record that names nothing: none, or the marker of a page without a window.
Handle Named(Handle h)
{
    // A null handle is what the TranslateHandle of the draw data tests for; the marker left in
    // place would be followed as if it were a real block.
    return h.Id() == kNoWindowMarker ? Handle() : h;
}

}  // namespace

// ---- Extra draw data and placeholders ----------------------------------------------------------------------

void LinkHandle<OtherDrawDataClass>::TranslateHandle(QVStream& in, QVStream& out, TranslationData& td,
                                                     int16_t blockType)
{
    // With no handle nothing goes to the output; only a file source is probed for an empty block.
    if (!handle_) {
        if (in.IsFileBased())
            element_detail::ProbeEmptyBlock(in, td, blockType);
        return;
    }
    element_detail::TranslateLinkedBlock(in, out, td, handle_, source_, destination_, blockType, blockType,
                                         [&](QVStream& r, QVStream& w, const BlockInfo& block, int16_t&) {
                                             // The overrun test compares the bytes consumed with
                                             // the block's own size. It runs after the record is
                                             // translated, so the exception has to abandon output
                                             // already written. A record shorter than its block
                                             // passes.
                                             const int32_t start = r.GetMarker();
                                             OtherDrawDataClass().Translate(r, w, td);
                                             if (r.GetMarker() - start > block.GetBlockSize())
                                                 LException::Throw(kQVErrReadingFile, "draw data overruns its block");
                                         });
}

template <typename R, typename W>
void DummyHandle<R, W>::TranslateHandle(QVStream& in, QVStream& out, TranslationData& td, int16_t blockType,
                                        int32_t size)
{
    // The two sides are independent: file to memory only reads, memory to file only writes, file
    // to file does both and memory to memory does nothing.
    const bool read = R::DoRead(in);
    const bool write = W::DoWrite(out);
    QVStream* reader = nullptr;
    QVStream* writer = nullptr;
    BlockInfo block;
    if (read)
        reader = in.CreateReadStreamForHandle(Handle(), source_, block, blockType, td);
    if (write)
        writer = out.CreateWriteStreamForHandle(Handle(), destination_, blockType, td);
    if (read && block.GetBlockSize() > 0)   // the block's own size: never into the block after it
        in.SetMarker(block.GetBlockSize(), kStreamFromCurrent);
    // The size argument governs writing alone; reading goes by the size found in the block.
    if (write)
        out.WritePadBytes(size);
    if (read)
        in.Finalize(reader, source_, blockType, td);
    if (write)
        out.Finalize(writer, destination_, blockType, td);
}

// The member's body is in this source file, so other files can link only against the combinations
// instantiated here.
template class DummyHandle<ReadIfFile, WriteIfFile>;

// ---- Drawing records ---------------------------------------------------------------------------------------

QVStream& NewDrawingsClass::ReadData(data& d, QVStream& in, TranslationData&)
{
    const VPRInfo& vpr = in.GetVPRInfo();
    in.BeginStructIO(4);
    in >> d.flags >> d.window >> d.rect >> d.elements >> d.drawInfo >> d.name >> d.neverSaved >> d.value90
        >> d.drawingId >> d.point >> d.windowState;
    in.BeginArrayIO(1);
    for (uint8_t& b : d.bytes102)
        in >> b;
    in.EndArrayIO();
    // Cleared before the layout test, so a narrow source leaves 0 for a wide destination to write.
    d.value108 = 0;
    if (WideLayout(vpr))
        in >> d.value108;
    in.EndStructIO();
    // Only memory records use the marker; handle values read from a file are kept as they are.
    if (vpr.IsRepresentationMemory()) {
        d.elements.SetHandle(Named(d.elements.GetHandle()));
        d.drawInfo.SetHandle(Named(d.drawInfo.GetHandle()));
    } else {
        d.window = 0;   // a window of the run that wrote the file
    }
    return in;
}

// The record is not const because writing a linked handle fills in its destination link.
QVStream& NewDrawingsClass::WriteData(data& d, QVStream& out, TranslationData&)
{
    if (!out.DataOutput())
        return out;
    const VPRInfo& vpr = out.GetVPRInfo();
    const bool toMemory = vpr.IsRepresentationMemory();
    out.BeginStructIO(4);
    // The window and the window state are references of this run: a file holds none.
    out << d.flags << (toMemory ? d.window : uint32_t{0}) << d.rect << d.elements << d.drawInfo << d.name
        << d.neverSaved << d.value90 << d.drawingId << d.point
        << (toMemory ? kNoWindowMarker : kStoredNoWindowState);
    out.BeginArrayIO(1);
    for (uint8_t b : d.bytes102)
        out << b;
    out.EndArrayIO();
    // The destination decides: going from wide to narrow drops this value.
    if (WideLayout(vpr))
        out << d.value108;
    out.EndStructIO();
    return out;
}

void NewDrawingsClass::Translate(QVStream& in, QVStream& out, TranslationData& td)
{
    data d;
    ReadData(d, in, td);
    WriteData(d, out, td);
}

void NewDrawingsClass::Translate(NewDrawingsHandleDataPtr& handleData, QVStream& in, QVStream& out,
                                 TranslationData& td)
{
    const VPRInfo source = in.GetVPRInfo();
    const VPRInfo destination = out.GetVPRInfo();
    data d;
    // One name object serves both sides, so its input form must be set before ReadData and its
    // output form before WriteData.
    PrepareName(d.name, source, true);
    ReadData(d, in, td);
    PrepareName(d.name, destination, false);
    // Replaced only after the read, so a record that fails to read leaves the caller's object
    // untouched.
    handleData = NewDrawingsHandleDataPtr(new NewDrawingsHandleData);

    // A Windows version-5 name that does not fill its field ends at its first zero byte.
    if (source.IsWin50File() && d.name.GetInputStringBytes() >= 63
        && std::strlen(d.name.GetString()) < 63)
        d.name.ResetInputStringBytes();

    bool skip = false;
    if (source.IsVersionSameOrNewerThan(kVersion5) && source.IsWinFile() && destination.IsMacMem()) {
        // Version 5 pages are judged by name alone. From version 6 the flags count too: 0x404 &
        // 0xC00 gives 0x400, so the page is dropped, while 0x004 gives 0 and the name decides.
        skip = (source.IsVersionSameOrNewerThan(kVersion6) && (d.flags & 0xC00) != 0)
            || StartsWith(d.name, "Blank Background") || StartsWith(d.name, "Blank Layout");
    }
    // A dropped record writes nothing, so the output can hold fewer records than the input.
    if (!skip)
        WriteData(d, out, td);
    // Copied after WriteData so that the draw-data handle carries the destination link set while
    // writing, which its later TranslateHandle passes on. For a dropped record that link was never
    // set, and skip tells the sequencer so.
    NewDrawingsHandleData& h = *handleData;
    h.elements = d.elements;
    h.drawInfo = d.drawInfo;
    h.windowState = d.windowState;
    h.window = d.window;
    h.skip = skip;
}

}  // namespace QVIO
