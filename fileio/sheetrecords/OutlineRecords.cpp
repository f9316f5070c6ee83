// OutlineRecords.cpp - the outline head and its items.
#include "fileio/sheetrecords/OutlineRecords.h"

#include "fileio/streams/StreamUtils.h"

namespace QVIO {

// The order is the stored layout: 2 + 1 + 1 + 4 + 4 + 4 + 2 + 4 = 22 bytes before any padding at
// the end.
template <typename Self, typename IO>
void OutlineItemV2Class::data::Fields(Self& d, IO& io)
{
    io(d.pageId, d.level, d.icon, d.flags, d.top, d.height, d.drawingId, d.text);
}
QVIO_RECORD_STRUCT_IO(OutlineItemV2Class::data, 4)

QVStream& OutlineItemV2Class::ReadData(data& d, QVStream& in, TranslationData&)
{
    return in >> d;
}

QVStream& OutlineItemV2Class::WriteData(const data& d, QVStream& out, TranslationData&)
{
    return out << d;
}

void OutlineItemV2Class::Translate(QVStream& in, QVStream& out, TranslationData& td)
{
    data d;
    ReadData(d, in, td);
    WriteData(d, out, td);
}

void OutlineDataClass::ReadBaseData(BaseData& base, QVStream& in, TranslationData&)
{
    // The cast is unchecked, so callers must pass a Head, as Translate does.
    auto& h = static_cast<Head&>(base);
    in >> h.left >> h.right >> h.totalHeight >> h.selected >> h.editingText >> h.itemTexts >> h.nextId
       >> h.itemCount;
    // The loop in Translate runs on count, while WriteBaseData writes itemCount, so the two must
    // stay equal.
    h.count = h.itemCount;
}

void OutlineDataClass::WriteBaseData(const BaseData& base, QVStream& out, TranslationData&)
{
    if (!out.DataOutput())
        return;
    const auto& h = static_cast<const Head&>(base);
    out << h.left << h.right << h.totalHeight << h.selected << h.editingText << h.itemTexts << h.nextId
        << h.itemCount;
}

void OutlineDataClass::Translate(QVStream& in, QVStream& out, TranslationData& td)
{
    Head head;
    BeginIO(in, out, 4);
    ReadBaseData(head, in, td);
    WriteBaseData(head, out, td);
    EndIO(in, out);
    // Checked before the count is used for the size check and the loop; the head has already been
    // written by then.
    if (head.count < 0)
        LException::Throw(kQVErrReadingFile, "negative outline item count");
    // Ten items of 22 bytes, for example, need 220 bytes in the source.
    CheckCount(in, head.count,
               StreamUtils::GetSizeForAlignment(OutlineItemV2Class::data{}, in.GetTranslationParams(), in.GetVPRInfo()));
    // The items get framing of their own because the head's structure is already closed.
    BeginArrayIO(in, out, 4);
    OutlineItemV2Class item;
    for (int32_t i = 0; i < head.count; ++i)
        item.Translate(in, out, td);
    EndArrayIO(in, out);
}

}  // namespace QVIO
