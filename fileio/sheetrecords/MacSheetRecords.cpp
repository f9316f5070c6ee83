// MacSheetRecords.cpp - sheet records and the two-pass translation of their blocks.
#include "fileio/sheetrecords/MacSheetRecords.h"

#include "fileio/records/RecordFields.h"
#include "fileio/sheetrecords/CellDataClasses.h"
#include "fileio/sheetrecords/OutlineRecords.h"
#include "fileio/sheetrecords/SorterRecords.h"
#include "fileio/sheetrecords/TextRecords.h"
#include "fileio/streams/FileBlock.h"

namespace QVIO {

namespace {

// Besides choosing 16-bit points and rectangles, this test decides for MSheetDataClass whether the
// column edges are stored.
bool MacLayout(const VPRInfo& vpr)
{
    return vpr.IsMFile() || vpr.IsMacMem();
}

// MacDataSheet leaves the column edges out in these forms only.
bool WindowsForm(const VPRInfo& vpr)
{
    return vpr.IsWin50File() || vpr.IsWinMem();
}

// A handle field: the handle's value in memory, 1 or 0 in a file (a memory id means nothing there).
template <typename IO>
void HandleField(IO& io, SheetHandleValue& h)
{
    QVStream& stream = io.Stream();
    if constexpr (IO::kReading) {
        h.value = list_detail::ReadLinkedHandleField(stream).Id();
    } else {
        // The flag goes into a copy, so the sheet being written keeps its handle value; an id of
        // 0x1234 is stored as 1 in a file and as itself in memory.
        uint32_t stored = h.value;
        if (io.Vpr().IsRepresentationFile())
            stored = stored != 0 ? 1 : 0;
        int32_t count = 4;
        const int32_t status = stream.PutBytes(&stored, count);
        if (status != 0)
            LException::Throw(status);
    }
}

// Overload resolution picks this one for two-pass handles, so SheetFieldList serves both sheet
// types. The field's own stream operators do the work, and writing fills in its destination link
// for the second pass.
template <typename IO, typename K, typename F>
void HandleField(IO& io, MixedHandle<K, F>& h)
{
    io(h);
}

// The Macintosh forms keep a sheet's cell point and rectangles as 16-bit values, the others as 32-bit ones.
template <typename IO>
void CellPoint(IO& io, LargePointClass::data& p)
{
    if (MacLayout(io.Vpr()))
        io(StoredAs<int16_t>(p.v), StoredAs<int16_t>(p.h));
    else
        io(p);
}

template <typename IO>
void CellRect(IO& io, LargeRectClass::data& r)
{
    if (MacLayout(io.Vpr()))
        io(StoredAs<int16_t>(r.top), StoredAs<int16_t>(r.left), StoredAs<int16_t>(r.bottom),
           StoredAs<int16_t>(r.right));
    else
        io(r);
}

// A sheet's fields; a sheet read from a form without column edges has the standard widths.
template <typename IO, typename HC, typename HE>
void SheetFieldList(IO& io, SheetFields<HC, HE>& s, bool edgesStored)
{
    // The order of the calls is the stored layout for reading and writing alike, so a field moved
    // here changes both directions.
    io.Struct(4, [&] {
        io(s.name, s.sheetID, s.sheetFlags);
        if (edgesStored) {
            io.Array(4, s.columnEdges);
        } else if constexpr (IO::kReading) {
            // Edge 0 is 0, edge 1 is 20480 and edge 256 is 5242880. A writer without stored edges
            // puts out nothing at this place.
            for (int32_t j = 0; j < 257; ++j)
                s.columnEdges[j] = j * 20480;
        }
        io(s.rowHeight);
        HandleField(io, s.contentHandle);
        io(s.scrollOrigin, s.fontNumber, s.fontSize, s.fontStyle, s.textAlignment, s.textColor);
        io.Struct(2, [&] { io(s.fontMetrics); });
        io(s.setting1);
        CellPoint(io, s.currentCell);
        CellRect(io, s.selectionRect);
        HandleField(io, s.extraHandle);
        CellRect(io, s.secondRect);
        io(s.setting2, s.setting3, s.transientHandle, s.settingByte1, s.settingByte2, s.rowLabelWidth);
    });
}

template <typename HC, typename HE>
void ReadSheet(QVStream& in, SheetFields<HC, HE>& s, bool edgesStored)
{
    FieldReader io(in);
    SheetFieldList(io, s, edgesStored);
}

// Written unconst: a second-pass handle field notes where its flag went.
template <typename HC, typename HE>
void WriteSheet(QVStream& out, SheetFields<HC, HE>& s, bool edgesStored)
{
    FieldWriter io(out);
    SheetFieldList(io, s, edgesStored);
}

// Moves the source past the rest of a block that its translator did not consume; a translator that read
// past the block is damaged.
void EndOfBlock(QVStream& in, int32_t start, const BlockInfo& block)
{
    // Without a positive block size there is no end to move to, so the marker stays where the
    // translator left it.
    if (!in.IsFileBased() || block.GetBlockSize() <= 0)
        return;
    // With start 100 and size 40 the end is 140: a marker at 132 is moved on to 140, one at 141
    // throws.
    const int32_t end = start + block.GetBlockSize();
    if (in.GetMarker() > end)
        LException::Throw(kQVErrReadingFile, "sheet block overrun");
    in.SetMarker(end, kStreamFromStart);
}

}  // namespace

// The record does not set the form of its name, so this must run before the sheet is read; the
// stream operators below do not call it.
void SetSheetNameInput(StringArrayClass& name, const VPRInfo& vpr)
{
    if (vpr.IsCommonFile())
        name.SetInputParamsForCommonFile();
    else
        name.SetInputParams(StringArrayClass::CalculateIOBytesForFixedArray(128, 64, 64, 32, vpr),
                            vpr.IsWinMem() ? 2 : 1, kStringTypePascal);
}

// Must run after the name is read and before it is written, with the destination's description
// rather than the source's.
void SetSheetNameOutput(StringArrayClass& name, const VPRInfo& vpr)
{
    if (vpr.IsCommonFile())
        name.SetOutputParamsForCommonFile();
    else
        name.SetOutputParams(true, StringArrayClass::CalculateIOBytesForFixedArray(128, 64, 64, 32, vpr),
                             vpr.IsWinMem() ? 2 : 1, kStringTypePascal);
}

QVStream& operator>>(QVStream& in, MacDataSheet& s)
{
    ReadSheet(in, s, !WindowsForm(in.GetVPRInfo()));
    return in;
}

QVStream& operator<<(QVStream& out, const MacDataSheet& s)
{
    if (!out.DataOutput())
        return out;
    // Dropping const lets both sheet types share WriteSheet; the handle fields of this type are
    // written from a copy.
    WriteSheet(out, const_cast<MacDataSheet&>(s), !WindowsForm(out.GetVPRInfo()));
    return out;
}

QVStream& operator>>(QVStream& in, MSheetDataClass::data& d)
{
    ReadSheet(in, d, MacLayout(in.GetVPRInfo()));
    return in;
}

// The sheet is not const because writing its handle fields stores their destination links in it.
QVStream& operator<<(QVStream& out, MSheetDataClass::data& d)
{
    if (!out.DataOutput())
        return out;
    WriteSheet(out, d, MacLayout(out.GetVPRInfo()));
    return out;
}

// ---- the second pass --------------------------------------------------------------------------------

template <typename Key, typename Functor>
void MixedHandle<Key, Functor>::Translate(Key key, QVStream& in, QVStream& out, TranslationData& td)
{
    const int16_t kind = Functor::Kind(key);
    // A zero value means there is no block to translate; a file source is still probed, unless the
    // key gives no kind of block.
    if (value_ == 0) {
        if (in.IsFileBased() && kind != kBlockCancel)
            list_detail::ProbeEmptyBlock(in, td, kind, source_);
        return;
    }
    block_ = BlockInfo();
    // A sheet whose flags call for no extra block can still have its handle set. Its block is then
    // opened as sheet content, but neither checked for its kind nor translated, only passed over
    // in a file.
    const int16_t expected = kind == kBlockCancel ? static_cast<int16_t>(kBlockSheetContent) : kind;
    SubStreamGuard reader(in, in.CreateReadStreamForHandle(Handle::FromId(value_), source_, block_, expected, td));
    if (in.IsFileBased() && !block_.GetBlockIsValid() && kind != kBlockCancel)
        LException::Throw(kQVErrReadingFile, "sheet block of another kind");
    SubStreamGuard writer(out, out.CreateWriteStreamForHandle(Handle::FromId(value_), destination_, kind, td));
    if (reader.get() == nullptr || writer.get() == nullptr)
        LException::Throw(kQVErrUnsupported);
    // Taken before the translator reads anything, since EndOfBlock counts the block's size from
    // here.
    const int32_t start = in.GetMarker();
    // A negative size still goes to the translator, and RectHandleFunctor handles that case for
    // sorter data; only zero means nothing to translate.
    if (block_.GetBlockSize() != 0 && kind != kBlockCancel)
        Functor::TranslateHandle(key, block_, *reader.get(), *writer.get(), td);
    EndOfBlock(in, start, block_);
    // Until this point the guards hold both sub-streams, so an exception above leaves them to the
    // guards; release hands each one to Finalize.
    in.Finalize(reader.release(), source_, kind, td);
    out.Finalize(writer.release(), destination_, kind, td);
}

// Must test the flags in the same order as TranslateHandle, because the block is opened under this
// kind and then filled by that method.
int16_t MSheetDataClass::ListDataFunctor::Kind(uint32_t flags)
{
    return (flags & kSheetKindSorter) ? kBlockTransitionInfo : kBlockSheetContent;
}

void MSheetDataClass::ListDataFunctor::TranslateHandle(uint32_t flags, BlockInfo& block, QVStream& in,
                                                       QVStream& out, TranslationData& td)
{
    if (flags & kSheetKindSorter) {
        // Sorter content of version 2 or older is skipped in the source, and nothing is written
        // for it here.
        if (in.GetVPRInfo().IsVersionNewerThan(kVersion2))
            TransitionInfoClass().Translate(in, out, td);
        else if (block.GetBlockSize() > 0)
            in.SetMarker(block.GetBlockSize(), kStreamFromCurrent);
    } else if (flags & (kSheetKindText | kSheetKindOutliner)) {
        PackedTextList().Translate(in, out, td);
    } else {
        CellListClass().Translate(in, out, td);
    }
}

// Text and outliner flags are tested before the sorter flag, the reverse of ListDataFunctor: flags
// 0x12 give outline data here but transition info there. A plain data sheet, 0x40, gives
// kBlockCancel.
int16_t MSheetDataClass::RectHandleFunctor::Kind(uint32_t flags)
{
    if (flags & (kSheetKindText | kSheetKindOutliner))
        return kBlockOutlineData;
    if (flags & kSheetKindSorter)
        return kBlockSorterData;
    return kBlockCancel;
}

void MSheetDataClass::RectHandleFunctor::TranslateHandle(uint32_t flags, BlockInfo& block, QVStream& in,
                                                         QVStream& out, TranslationData& td)
{
    if (flags & (kSheetKindText | kSheetKindOutliner)) {
        OutlineDataClass().Translate(in, out, td);
    } else if (flags & kSheetKindSorter) {
        // A negative block size stands for an unknown one, and the rest of the stream is taken
        // instead.
        const int32_t size = block.GetBlockSize() >= 0 ? block.GetBlockSize() : in.GetLength() - in.GetMarker();
        if (in.GetVPRInfo().IsVersionNewerThan(kVersion2))
            SorterDataClass().Translate(in, out, size, td);
        else
            in.SetMarker(size, kStreamFromCurrent);
    }
}

QVStream& MSheetDataClass::ReadData(data& d, QVStream& in, TranslationData&)
{
    return in >> d;
}

QVStream& MSheetDataClass::WriteData(data& d, QVStream& out, TranslationData&)
{
    return out << d;
}

void MSheetDataClass::Translate(Private& state, QVStream& in, QVStream& out, TranslationData& td)
{
    // Each record gets a new state, so a caller must keep one per sheet until the second pass.
    state = std::make_shared<privateHandleData>();
    data d;
    SetSheetNameInput(d.name, in.GetVPRInfo());
    ReadData(d, in, td);
    // The second pass has no record to look at, so the flags that choose its translators are kept
    // here.
    state->sheetFlags = d.sheetFlags;
    SetSheetNameOutput(d.name, out.GetVPRInfo());
    WriteData(d, out, td);
    // Copied only after WriteData, which sets the destination links inside the handles; a copy
    // taken earlier would lack them.
    state->content = d.contentHandle;
    state->extra = d.extraHandle;
}

void MSheetDataClass::TranslateHandles(Private& state, QVStream& in, QVStream& out, TranslationData& td)
{
    // An empty state means Translate has not run for this sheet.
    if (!state)
        LException::Throw(kQVErrNotInitialized, "sheet handles translated before their record");
    state->content.Translate(state->sheetFlags, in, out, td);
    state->extra.Translate(state->sheetFlags, in, out, td);
}

// MixedHandle's Translate is defined in this source file alone, so a handle type with another
// functor needs its own instantiation here to link elsewhere.
template class MixedHandle<uint32_t, MSheetDataClass::ListDataFunctor>;
template class MixedHandle<uint32_t, MSheetDataClass::RectHandleFunctor>;

}  // namespace QVIO
