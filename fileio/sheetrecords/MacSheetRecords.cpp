// MacSheetRecords.cpp - sheet records and the two-pass translation of their blocks.
#include "fileio/sheetrecords/MacSheetRecords.h"

#include "fileio/sheetrecords/CellDataClasses.h"
#include "fileio/sheetrecords/OutlineRecords.h"
#include "fileio/sheetrecords/SorterRecords.h"
#include "fileio/sheetrecords/TextRecords.h"
#include "fileio/streams/FileBlock.h"

namespace QVIO {

namespace {

bool MacLayout(const VPRInfo& vpr)
{
    return vpr.IsMFile() || vpr.IsMacMem();
}

bool WindowsForm(const VPRInfo& vpr)
{
    return vpr.IsWin50File() || vpr.IsWinMem();
}

void ReadHandleField(QVStream& in, SheetHandleValue& h)
{
    h.value = list_detail::ReadLinkedHandleField(in).Id();
}

void WriteHandleField(QVStream& out, const SheetHandleValue& h)
{
    uint32_t stored = h.value;
    if (out.GetVPRInfo().IsRepresentationFile())
        stored = stored != 0 ? 1 : 0;   // a memory id means nothing in a file
    int32_t count = 4;
    const int32_t status = out.PutBytes(&stored, count);
    if (status != 0)
        LException::Throw(status);
}

template <typename K, typename F>
void ReadHandleField(QVStream& in, MixedHandle<K, F>& h)
{
    in >> h;
}

template <typename K, typename F>
void WriteHandleField(QVStream& out, MixedHandle<K, F>& h)
{
    out << h;
}

void ReadCellPoint(QVStream& in, LargePointClass::data& p)
{
    if (MacLayout(in.GetVPRInfo())) {
        Point q{};
        in >> q;
        p.v = q.v;
        p.h = q.h;
    } else {
        in >> p;
    }
}

void WriteCellPoint(QVStream& out, const LargePointClass::data& p)
{
    if (MacLayout(out.GetVPRInfo()))
        out << Point{static_cast<int16_t>(p.v), static_cast<int16_t>(p.h)};
    else
        out << p;
}

void ReadCellRect(QVStream& in, LargeRectClass::data& r)
{
    if (MacLayout(in.GetVPRInfo())) {
        Rect q{};
        in >> q;
        r = {q.top, q.left, q.bottom, q.right};
    } else {
        in >> r;
    }
}

void WriteCellRect(QVStream& out, const LargeRectClass::data& r)
{
    if (MacLayout(out.GetVPRInfo()))
        out << Rect{static_cast<int16_t>(r.top), static_cast<int16_t>(r.left), static_cast<int16_t>(r.bottom),
                    static_cast<int16_t>(r.right)};
    else
        out << r;
}

template <typename HC, typename HE>
void ReadSheet(QVStream& in, SheetFields<HC, HE>& s, bool edgesStored)
{
    in.BeginStructIO(4);
    in >> s.name >> s.sheetID >> s.sheetFlags;
    if (edgesStored) {
        in.BeginArrayIO(4);
        for (int32_t& e : s.columnEdges)
            in >> e;
        in.EndArrayIO();
    } else {
        for (int32_t j = 0; j < 257; ++j)
            s.columnEdges[j] = j * 20480;
    }
    in >> s.rowHeight;
    ReadHandleField(in, s.contentHandle);
    in >> s.scrollOrigin >> s.fontNumber >> s.fontSize >> s.fontStyle >> s.textAlignment >> s.textColor;
    in.BeginStructIO(2);
    for (int16_t& m : s.fontMetrics)
        in >> m;
    in.EndStructIO();
    in >> s.setting1;
    ReadCellPoint(in, s.currentCell);
    ReadCellRect(in, s.selectionRect);
    ReadHandleField(in, s.extraHandle);
    ReadCellRect(in, s.secondRect);
    in >> s.setting2 >> s.setting3 >> s.transientHandle >> s.settingByte1 >> s.settingByte2 >> s.rowLabelWidth;
    in.EndStructIO();
}

template <typename HC, typename HE>
void WriteSheet(QVStream& out, SheetFields<HC, HE>& s, bool edgesStored)
{
    out.BeginStructIO(4);
    out << s.name << s.sheetID << s.sheetFlags;
    if (edgesStored) {
        out.BeginArrayIO(4);
        for (int32_t e : s.columnEdges)
            out << e;
        out.EndArrayIO();
    }
    out << s.rowHeight;
    WriteHandleField(out, s.contentHandle);
    out << s.scrollOrigin << s.fontNumber << s.fontSize << s.fontStyle << s.textAlignment << s.textColor;
    out.BeginStructIO(2);
    for (int16_t m : s.fontMetrics)
        out << m;
    out.EndStructIO();
    out << s.setting1;
    WriteCellPoint(out, s.currentCell);
    WriteCellRect(out, s.selectionRect);
    WriteHandleField(out, s.extraHandle);
    WriteCellRect(out, s.secondRect);
    out << s.setting2 << s.setting3 << s.transientHandle << s.settingByte1 << s.settingByte2 << s.rowLabelWidth;
    out.EndStructIO();
}

// Moves the source past the rest of a block that its translator did not consume; a translator that read
// past the block is damaged.
void EndOfBlock(QVStream& in, int32_t start, const BlockInfo& block)
{
    if (!in.IsFileBased() || block.GetBlockSize() <= 0)
        return;
    const int32_t end = start + block.GetBlockSize();
    if (in.GetMarker() > end)
        LException::Throw(kQVErrReadingFile, "sheet block overrun");
    in.SetMarker(end, kStreamFromStart);
}

}  // namespace

void SetSheetNameInput(StringArrayClass& name, const VPRInfo& vpr)
{
    if (vpr.IsCommonFile())
        name.SetInputParamsForCommonFile();
    else
        name.SetInputParams(StringArrayClass::CalculateIOBytesForFixedArray(128, 64, 64, 32, vpr),
                            vpr.IsWinMem() ? 2 : 1, kStringTypePascal);
}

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
    WriteSheet(out, const_cast<MacDataSheet&>(s), !WindowsForm(out.GetVPRInfo()));
    return out;
}

QVStream& operator>>(QVStream& in, MSheetDataClass::data& d)
{
    ReadSheet(in, d, MacLayout(in.GetVPRInfo()));
    return in;
}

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
    if (value_ == 0) {
        if (in.IsFileBased() && kind != kBlockCancel)
            list_detail::ProbeEmptyBlock(in, td, kind, source_);
        return;
    }
    block_ = BlockInfo();
    const int16_t expected = kind == kBlockCancel ? static_cast<int16_t>(kBlockSheetContent) : kind;
    SubStreamGuard reader(in, in.CreateReadStreamForHandle(Handle::FromId(value_), source_, block_, expected, td));
    if (in.IsFileBased() && !block_.GetBlockIsValid() && kind != kBlockCancel)
        LException::Throw(kQVErrReadingFile, "sheet block of another kind");
    SubStreamGuard writer(out, out.CreateWriteStreamForHandle(Handle::FromId(value_), destination_, kind, td));
    if (reader.get() == nullptr || writer.get() == nullptr)
        LException::Throw(kQVErrUnsupported);
    const int32_t start = in.GetMarker();
    if (block_.GetBlockSize() != 0 && kind != kBlockCancel)
        Functor::TranslateHandle(key, block_, *reader.get(), *writer.get(), td);
    EndOfBlock(in, start, block_);
    in.Finalize(reader.release(), source_, kind, td);
    out.Finalize(writer.release(), destination_, kind, td);
}

int16_t MSheetDataClass::ListDataFunctor::Kind(uint32_t flags)
{
    return (flags & kSheetKindSorter) ? kBlockTransitionInfo : kBlockSheetContent;
}

void MSheetDataClass::ListDataFunctor::TranslateHandle(uint32_t flags, BlockInfo& block, QVStream& in,
                                                       QVStream& out, TranslationData& td)
{
    if (flags & kSheetKindSorter) {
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
    state = std::make_shared<privateHandleData>();
    data d;
    SetSheetNameInput(d.name, in.GetVPRInfo());
    ReadData(d, in, td);
    state->sheetFlags = d.sheetFlags;
    SetSheetNameOutput(d.name, out.GetVPRInfo());
    WriteData(d, out, td);
    state->content = d.contentHandle;
    state->extra = d.extraHandle;
}

void MSheetDataClass::TranslateHandles(Private& state, QVStream& in, QVStream& out, TranslationData& td)
{
    if (!state)
        LException::Throw(kQVErrNotInitialized, "sheet handles translated before their record");
    state->content.Translate(state->sheetFlags, in, out, td);
    state->extra.Translate(state->sheetFlags, in, out, td);
}

template class MixedHandle<uint32_t, MSheetDataClass::ListDataFunctor>;
template class MixedHandle<uint32_t, MSheetDataClass::RectHandleFunctor>;

}  // namespace QVIO
