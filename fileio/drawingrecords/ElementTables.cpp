// ElementTables.cpp - element tables, their slots and linked blocks, packed tables.
#include "fileio/drawingrecords/ElementTables.h"

#include "drawing/core/ElementTable.h"
#include "fileio/drawingrecords/LinkedBlocks.h"
#include "fileio/sheetrecords/PolyPoints.h"
#include "fileio/sheetrecords/TextRecords.h"
#include "fileio/streams/MemoryStreams.h"
#include "fileio/streams/StreamEnvelope.h"

#include <cstring>
#include <set>

namespace QVIO {

namespace element_detail {

void ProbeEmptyBlock(QVStream& in, TranslationData& td, int16_t type)
{
    const int32_t mark = in.GetMarker();
    bool consumed = false;
    try {
        LinkInfo link;
        BlockInfo block;
        QVStream* sub = in.CreateReadStreamForHandle(Handle(), link, block, type, td);
        consumed = block.GetBlockIsValid() && block.GetBlockSize() == 0;
        if (sub != &in)
            delete sub;
    } catch (const LException&) {
        consumed = false;   // no block at all: the next reader finds the input as it was
    }
    if (!consumed)
        in.SetMarker(mark, kStreamFromStart);
}

}  // namespace element_detail

namespace {

using element_detail::TranslateLinkedBlock;

constexpr int32_t kElemTableDamagedCode = kElemTableDamaged;

// Nesting of the table translation in progress: depth, and the memory tables met on the way (a table that
// holds itself, or two elements sharing one table, would otherwise be translated without end or twice).
struct NestingState {
    int depth = 0;
    std::set<uint32_t> met;
};
NestingState gNesting;

class NestingGuard {
public:
    explicit NestingGuard(QVStream& in)
    {
        if (gNesting.depth >= kMaxTableNesting)
            LException::Throw(kElemTableDamagedCode, "element tables nested too deep");
        if (gNesting.depth == 0)
            gNesting.met.clear();
        if (auto* handles = dynamic_cast<QVHandleStream*>(&in);
            handles && in.GetVPRInfo().IsRepresentationMemory() && handles->GetDataHandle()) {
            if (!gNesting.met.insert(handles->GetDataHandle().Id()).second)
                LException::Throw(kElemTableDamagedCode, "element table met twice");
        }
        ++gNesting.depth;
    }
    ~NestingGuard()
    {
        if (--gNesting.depth == 0)
            gNesting.met.clear();
    }
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;
};

bool WideLayout(const VPRInfo& vpr)
{
    return vpr.IsWin50FileOrCommonFile() || vpr.IsWinMem();
}

// Value 2 and value 4: stored in Windows version-5 files, common files and memory.
bool ReadsCondition1(const VPRInfo& vpr)
{
    return vpr.IsWin50FileOrCommonFile() || (vpr.IsRepresentationMemory() && vpr.IsVersionSameOrNewerThan(kVersion7));
}
bool WritesCondition1(const VPRInfo& vpr)
{
    return vpr.IsWin50FileOrCommonFile() || vpr.IsRepresentationMemory();
}
// Value 108 and the trailing rectangle: version 7 and memory.
bool ReadsCondition2(const VPRInfo& vpr)
{
    return vpr.IsVersionSameOrNewerThan(kVersion7);
}
bool WritesCondition2(const VPRInfo& vpr)
{
    return vpr.IsVersionSameOrNewerThan(kVersion7) || vpr.IsRepresentationMemory();
}

bool FileOutput(QVStream& out)
{
    return !out.GetVPRInfo().IsRepresentationMemory();
}

// Field 13 by the flags read: a nested table, a plain number, or the spare handle. A word flagged both ways is a
// plain number, as the drawing code reads it (placed pictures keep an index there).
enum class Field13 { SubTable, PlainValue, SpareHandle };
Field13 Field13Kind(uint32_t flags)
{
    if (HoldsSubTable(flags))
        return Field13::SubTable;
    if (flags & kElemFlagPlainValue)
        return Field13::PlainValue;
    return Field13::SpareHandle;
}

bool IsTextType(int16_t type)
{
    return type == kDrawingTypeTX || type == kDrawingTypeTXBullet
        || (type >= kDrawingTypeMaster && type <= kDrawingTypeMaster + 5)
        || (type >= kDrawingTypeProto && type <= kDrawingTypeProto + 5);
}

void CopyRaw(const BlockInfo& block, QVStream& in, QVStream& out)
{
    const int32_t size = block.GetBlockSize();
    if (size <= 0)
        return;
    element_detail::RequireBytes(in, in.GetLength(), size);
    const Ptr buffer = QVIONewPtrClear(size);
    if (!buffer)
        LException::Throw(QVIOMemErrorCode());
    int32_t count = size;
    in.GetBytes(buffer, count);
    int32_t written = count;
    const int32_t status = out.PutBytes(buffer, written);
    QVIODisposePtr(buffer);
    if (status != 0)
        LException::Throw(status);
}

// Rewrites a 4-byte handle field of the output at mark, leaving the output's mark as it was.
void PatchHandleField(QVStream& out, int32_t mark, uint32_t value)
{
    if (mark == LinkInfo::kUnsetMark || !out.DataOutput())
        return;
    const int32_t saved = out.GetMarker();
    out.SetMarker(mark, kStreamFromStart);
    int32_t count = 4;
    out.PutBytesNoAlignment(&value, count);   // presence marks and ids are in this machine's order
    out.SetMarker(saved, kStreamFromStart);
}

uint32_t PeekHandleField(QVStream& out, int32_t mark)
{
    uint32_t value = 0;
    if (mark == LinkInfo::kUnsetMark)
        return 0;
    const int32_t saved = out.GetMarker();
    out.SetMarker(mark, kStreamFromStart);
    int32_t count = 4;
    out.GetBytesNoAlignment(&value, count);
    out.SetMarker(saved, kStreamFromStart);
    return value;
}

}  // namespace

// ---- Handles -----------------------------------------------------------------------------------------------

template <typename T, typename F>
void MixedHandle<T, F>::Translate(T& arg, QVStream& in, QVStream& out, TranslationData& td)
{
    if (!handle_) {
        if (in.IsFileBased())
            element_detail::ProbeEmptyBlock(in, td, kBlockPending);
        return;
    }
    TranslateLinkedBlock(in, out, td, handle_, source_, destination_, kBlockPending, kBlockPending,
                         [&](QVStream& r, QVStream& w, const BlockInfo& block, int16_t& type) {
                             F::TranslateHandle(arg, block, r, w, td, type);
                         });
}

template class MixedHandle<HTypeData, DrawDataFunctor>;
template class MixedHandle<SpareQueue, SpareDataFunctor>;

// A nested table that fails to translate fails the translation: dropping it would lose the element's parts
// without a word and leave the rest of the stream at an unknown place.
void LinkHandle<ElementHeadClass>::TranslateHandle(QVStream& in, QVStream& out, TranslationData& td,
                                                   int16_t blockType)
{
    if (!handle_) {
        if (in.IsFileBased())
            element_detail::ProbeEmptyBlock(in, td, blockType);
        return;
    }
    TranslateLinkedBlock(in, out, td, handle_, source_, destination_, blockType, blockType,
                         [&](QVStream& r, QVStream& w, const BlockInfo&, int16_t&) {
                             ElementHeadClass().Translate(r, w, td);
                         });
}

void DrawDataFunctor::TranslateHandle(HTypeData& arg, const BlockInfo& block, QVStream& in, QVStream& out,
                                      TranslationData& td, int16_t& blockType)
{
    blockType = kBlockElementHead;
    if (arg.groupTable)
        ElementHeadClass().Translate(in, out, td);
    else
        ElementTypeClass::TranslateDrawData(arg.type, block, in, out, td);
}

// ---- Element data by type --------------------------------------------------------------------------------------

void ElementTypeClass::TranslateDrawData(int16_t type, const BlockInfo& block, QVStream& in, QVStream& out,
                                         TranslationData& td)
{
    const int32_t start = in.GetMarker();
    const int32_t size = block.GetBlockSize();
    switch (type) {
    case kDrawingTypeBezier:
    case kDrawingTypePoly: {
        LargePointClass point;
        for (int32_t i = 0; i < size / 8; ++i)
            point.Translate(in, out, td);
        break;
    }
    case kDrawingTypePolyLine: {
        LargeRectClass rect;
        for (int32_t i = 0; i < size / 16; ++i)
            rect.Translate(in, out, td);
        break;
    }
    case kDrawingTypeChart:
    case kDrawingTypeGroup:
    case kDrawingTypeChart3D:
    case kDrawingTypeMultiChart:
        ElementHeadClass().Translate(in, out, td);
        break;
    case kDrawingTypeTIFF:
        ImageClass().Translate(in, out, td);
        break;
    case kDrawingTypeMoov:
        MovieInstanceClass().Translate(in, out, td);
        break;
    case kDrawingTypeMultiPoly:
        MultiPolyClass().Translate(in, out, td);
        break;
    case kDrawingTypeFSymbol:
        FastSymbolClass().Translate(block, in, out, td);
        break;
    default:
        if (IsTextType(type)) {
            // Packed text (text objects, bulleted texts, master and prototype items) takes exactly its block.
            TxPackedRecordClass().Translate(in, out, size, td);
            break;
        }
        CopyRaw(block, in, out);
        return;
    }
    const int64_t consumed = static_cast<int64_t>(in.GetMarker()) - start;
    const bool nestedTable = type == kDrawingTypeChart || type == kDrawingTypeGroup || type == kDrawingTypeChart3D
        || type == kDrawingTypeMultiChart;
    if (consumed > size && !nestedTable)   // a table's own blocks follow its block and are not counted in it
        LException::Throw(kQVErrReadingFile, "element data overruns its block");
    if (consumed < size)
        in.SetMarker(static_cast<int32_t>(size - consumed), kStreamFromCurrent);
}

// ---- Element slots ---------------------------------------------------------------------------------------------

void ElementTypeClass::ReadData(data& d, uint32_t& flags, QVStream& in, TranslationData&)
{
    const VPRInfo& vpr = in.GetVPRInfo();
    in.BeginStructIO(4);
    in >> d.type;
    if (ReadsCondition1(vpr))
        in >> d.value2 >> d.value4;
    else
        d.value2 = 0, d.value4 = 0;
    in >> d.classProc >> d.flags >> d.bounds >> d.defRect >> d.anchor;
    flags = d.flags;
    if (flags & kElemFlagText)
        in >> d.text;
    else
        in >> d.graphic;
    in >> d.chartInfo >> d.dataHandle >> d.spareOffset;
    d.plainValue = 0;
    switch (Field13Kind(flags)) {
    case Field13::SubTable: in >> d.subTable; break;
    case Field13::PlainValue: in >> d.plainValue; break;
    case Field13::SpareHandle: in >> d.spareHandle; break;
    }
    in >> d.next >> d.previous;
    if (ReadsCondition2(vpr)) {
        in >> d.value108 >> d.trailing[0] >> d.trailing[1] >> d.trailing[2] >> d.trailing[3];
    } else {
        d.value108 = 0;
        d.trailing[0] = d.defRect.left;
        d.trailing[1] = d.defRect.top;
        d.trailing[2] = d.defRect.right;
        d.trailing[3] = d.defRect.bottom;
    }
    in.EndStructIO();

    const int16_t type = static_cast<int16_t>(d.type);
    // Values of the run that wrote a file mean nothing here: whatever a file holds for a class procedure or a
    // label's owner table never reaches memory as a reference (they are rebuilt when the document is linked).
    if (!vpr.IsRepresentationMemory()) {
        d.classProc = 0;
        if (type == kDrawingTypeLabel) {
            d.text.value10 = 0;
            d.graphic.point = Point{};
        }
    }
    if (vpr.IsWin50FileOrCommonFile()
        && (type == 0 || type == kDrawingTypeLine || type == kDrawingTypeOval || type == kDrawingTypeRect
            || type == kDrawingTypeRRect))
        d.anchor = LargePointClass::data{};
    if (type == kDrawingTypeTX)
        d.spareOffset.SetValue(0);
}

void ElementTypeClass::ReadData(data& d, QVStream& in, TranslationData& td)
{
    uint32_t flags = 0;
    ReadData(d, flags, in, td);
}

void ElementTypeClass::WriteData(data& d, uint32_t flags, QVStream& out, TranslationData&)
{
    if (!out.DataOutput())
        return;
    const VPRInfo& vpr = out.GetVPRInfo();
    const bool toFile = FileOutput(out);
    out.BeginStructIO(4);
    out << d.type;
    if (WritesCondition1(vpr))
        out << d.value2 << d.value4;
    // A class procedure is a code address of this run: meaningless in a file, rebuilt from the type on reading.
    out << (toFile ? uint32_t{0} : d.classProc) << d.flags << d.bounds;
    if (vpr.IsVersionOlderThan(kVersion7) && static_cast<int16_t>(d.type) == kDrawingTypeArc) {
        LargeRectClass::data arc{};
        arc.left = d.trailing[0];
        arc.top = d.trailing[1];
        arc.right = d.trailing[2];
        arc.bottom = d.trailing[3];
        out << arc;
    } else {
        out << d.defRect;
    }
    out << d.anchor;
    // A label keeps its owner table at memory offset 66 (attributes + 10) whichever attributes it carries: a
    // handle of this run, rebuilt when the document is linked after reading.
    const bool ownerTable = toFile && static_cast<int16_t>(d.type) == kDrawingTypeLabel;
    if (flags & kElemFlagText) {
        TextElementClass::data text = d.text;
        if (ownerTable)
            text.value10 = 0;
        out << text;
    } else {
        GraphicElementClass::data graphic = d.graphic;
        if (ownerTable)
            graphic.point = Point{};
        out << graphic;
    }
    out << d.chartInfo << d.dataHandle << d.spareOffset;
    switch (Field13Kind(flags)) {
    case Field13::SubTable: out << d.subTable; break;
    case Field13::PlainValue: out << d.plainValue; break;
    case Field13::SpareHandle: out << d.spareHandle; break;
    }
    out << d.next << d.previous;
    if (WritesCondition2(vpr))
        out << d.value108 << d.trailing[0] << d.trailing[1] << d.trailing[2] << d.trailing[3];
    out.EndStructIO();
}

void ElementTypeClass::WriteData(data& d, QVStream& out, TranslationData& td)
{
    WriteData(d, d.flags, out, td);
}

void ElementTypeClass::Translate(QVStream& in, QVStream& out, TranslationData& td)
{
    data d;
    ReadData(d, in, td);
    WriteData(d, out, td);
}

void ElementTypeClass::Translate(ElementHandleInfo& info, QVStream& in, QVStream& out, TranslationData& td)
{
    data d;
    uint32_t flags = 0;
    ReadData(d, flags, in, td);
    info.flags_ = flags;
    info.type_ = static_cast<int16_t>(d.type);
    info.spareOffsetRead_ = d.spareOffset.GetValue();
    info.next_ = d.next;
    const int32_t field13 = out.GetMarker();
    WriteData(d, flags, out, td);
    info.spareLink_ = d.spareOffset;
    info.dataHandle_ = d.dataHandle;
    const Field13 kind = Field13Kind(flags);
    if (kind == Field13::SubTable) {
        info.subTable_ = d.subTable;
    } else if (kind == Field13::SpareHandle) {
        info.spareHandle_ = d.spareHandle;
        info.field13IsSpareHandle_ = true;
        info.field13HandleSet_ = bool(d.spareHandle.GetHandle());
        info.field13Mark_ = d.spareHandle.GetDestinationLink().GetMark();
    }
    (void)field13;
}

int32_t ElementTypeClass::StoredSize(const TranslationParams& params, const VPRInfo& vpr)
{
    QVDummyStream counter(params, vpr);
    data d;
    TranslationData td;
    ElementTypeClass().WriteData(d, 0, counter, td);
    return counter.GetMarker();
}

// ---- Tables ----------------------------------------------------------------------------------------------------

void ElementHeadClass::ReadBaseData(BaseData& base, QVStream& in, TranslationData&)
{
    data& h = static_cast<data&>(base);
    in >> h.labelList >> h.byteOrder >> h.ownsHandles >> h.first >> h.last >> h.freeHead >> h.spare >> h.capacity
        >> h.elementCount;
    if (WideLayout(in.GetVPRInfo())) {
        uint32_t filler = 0;
        in >> filler;
    }
}

void ElementHeadClass::WriteBaseData(const BaseData& base, QVStream& out, TranslationData&)
{
    if (!out.DataOutput())
        return;
    data& h = const_cast<data&>(static_cast<const data&>(base));
    out << h.labelList << h.byteOrder << h.ownsHandles << h.first << h.last << h.freeHead << h.spare << h.capacity
        << h.elementCount;
    if (WideLayout(out.GetVPRInfo()))
        out << uint32_t{0xCCCCCCCCu};
}

namespace {

// The display list from first, at most capacity steps: a slot met twice or a link outside the table is a
// damaged table.
std::vector<int16_t> DisplayOrder(int16_t first, int16_t capacity, const std::vector<ElementHandleInfo>& infos)
{
    std::vector<int16_t> order;
    std::vector<bool> seen(static_cast<size_t>(capacity > 0 ? capacity : 0), false);
    for (int16_t i = first; i != -1;) {
        if (i < 0 || i >= capacity || seen[static_cast<size_t>(i)])
            LException::Throw(kElemTableDamagedCode, "damaged display list");
        seen[static_cast<size_t>(i)] = true;
        order.push_back(i);
        i = infos[static_cast<size_t>(i)].GetNextIndex();
    }
    return order;
}

}  // namespace

void ElementHeadClass::Translate(QVStream& in, QVStream& out, TranslationData& td)
{
    NestingGuard nesting(in);
    data header;
    BeginIO(in, out, 4);
    ReadBaseData(header, in, td);
    const int16_t capacity = header.capacity > 0 ? header.capacity : 0;
    header.byteOrder = out.GetEndian() != kEndianBig ? 1 : 0;
    WriteBaseData(header, out, td);

    // The slots a stored capacity names must lie in what the input holds before any is read.
    const int32_t slotSize = ElementTypeClass::StoredSize(in.GetTranslationParams(), in.GetVPRInfo());
    CheckCount(in, capacity, slotSize);
    std::vector<ElementHandleInfo> infos(static_cast<size_t>(capacity));
    BeginArrayIO(in, out, 4);
    ElementTypeClass slot;
    for (int16_t i = 0; i < capacity; ++i)
        slot.Translate(infos[static_cast<size_t>(i)], in, out, td);
    EndArrayIO(in, out);
    EndIO(in, out);

    const std::vector<int16_t> order = header.elementCount > 0 ? DisplayOrder(header.first, capacity, infos)
                                                                : std::vector<int16_t>{};
    std::vector<bool> displayed(static_cast<size_t>(capacity), false);
    for (int16_t i : order)
        displayed[static_cast<size_t>(i)] = true;

    // Slots off the display list get no blocks: their handle fields must not claim one.
    for (int16_t i = 0; i < capacity; ++i) {
        ElementHandleInfo& info = infos[static_cast<size_t>(i)];
        if (displayed[static_cast<size_t>(i)])
            continue;
        PatchHandleField(out, info.GetElementDataHandle().GetDestinationLink().GetMark(), 0);
        if (HoldsSubTable(info.GetFlags()))
            PatchHandleField(out, info.GetSubTable().GetDestinationLink().GetMark(), 0);
    }

    // Every used slot's spare item travels, displayed or not: an element kept off the display list (an undo's
    // copy) keeps its points.
    SpareQueue queue;
    for (int16_t i = 0; i < capacity; ++i) {
        const ElementHandleInfo& info = infos[static_cast<size_t>(i)];
        if (info.GetDrawingType() != kDrawingTypeFree && (info.GetFlags() & kElemFlagPolyList))
            queue.push(OffsetInSpareInfo(info.GetDrawingType(), info.GetOffsetInSpare()));
    }
    header.spare.Translate(queue, in, out, td);
    header.labelList.TranslateHandle(in, out, td, kBlockLabelList);

    // A slot's field 13 naming the spare data holds, in memory, the table's own spare handle: the one just made
    // when the output is memory, a presence mark in a file.
    const uint32_t spareInOutput = FileOutput(out) ? (header.spare.GetHandle() ? 1u : 0u)
                                                   : PeekHandleField(out, header.spare.GetDestinationLink().GetMark());
    for (int16_t i = 0; i < capacity; ++i) {
        const ElementHandleInfo& info = infos[static_cast<size_t>(i)];
        if (info.field13IsSpareHandle_ && info.field13HandleSet_)
            PatchHandleField(out, info.field13Mark_, spareInOutput);
    }

    for (int16_t i : order) {
        ElementHandleInfo& info = infos[static_cast<size_t>(i)];
        HTypeData arg{info.GetDrawingType(), (info.GetFlags() & kElemFlagGroupTable) != 0};
        DataHandle dataHandle = info.GetElementDataHandle();
        dataHandle.Translate(arg, in, out, td);
        if (HoldsSubTable(info.GetFlags()))
            info.GetSubTable().TranslateHandle(in, out, td, kBlockElementHead);
    }
}

// ---- Packed tables ---------------------------------------------------------------------------------------------

void PackedElementHeadClass::Translate(QVStream& in, QVStream& out, TranslationData& td)
{
    // The length and the table's byte-order flag, looked at where the length will be read: a long inside an
    // open structure may follow pad bytes (a pictograph after another one of odd size).
    uint8_t peek[9] = {};
    const int32_t mark = in.GetMarker();
    const int32_t pad = in.CalculatePadBytes(4, false);
    int32_t peeked = 9;
    if (pad > in.GetLength() - mark)
        LException::Throw(kQVErrReadPastEnd, "packed table shorter than its head");
    in.SetMarker(mark + pad, kStreamFromStart);
    in.GetBytesNoAlignment(peek, peeked);
    in.SetMarker(mark, kStreamFromStart);
    if (peeked != 9)
        LException::Throw(kQVErrReadPastEnd, "packed table shorter than its head");
    const EEndian tableOrder = (peek[8] & 1) ? kEndianLittle : kEndianBig;
    const TranslationParams saved = in.GetTranslationParams();
    struct Restore {
        QVStream& s;
        const TranslationParams& p;
        ~Restore() { s.SetTranslationParams(p); }
    } restore{in, saved};
    if (saved.GetEndian() != tableOrder) {
        TranslationParams ordered = saved;
        ordered.SetEndian(tableOrder);
        in.SetTranslationParams(ordered);
    }
    QVPackedDataStreamWrapper reader(in);
    QVPackedDataStreamWrapper writer(out);
    LinkInfo source;
    LinkInfo destination;
    BlockInfo block;
    QVStream* r = reader.CreateReadStreamForHandle(Handle(), source, block, kBlockPending, td);
    QVStream* w = writer.CreateWriteStreamForHandle(Handle(), destination, kBlockPending, td);
    ElementHeadClass().Translate(*r, *w, td);
    reader.Finalize(r, source, kBlockPending, td);
    writer.Finalize(w, destination, kBlockPending, td);
}

int16_t findNextBlockType(QVStream& stream)
{
    for (;;) {
        int32_t signature = 0;
        stream >> signature;
        if (signature == kBlockSignature) {
            int16_t type = 0;
            stream >> type;
            return type;
        }
        stream.SetMarker(-3, kStreamFromCurrent);
    }
}

}  // namespace QVIO
