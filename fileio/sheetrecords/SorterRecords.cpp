// SorterRecords.cpp - the sorter record with its slides, and the transition list.
#include "fileio/sheetrecords/SorterRecords.h"

#include "fileio/streams/StreamUtils.h"

namespace QVIO {

namespace {

template <typename D>
void Copy(QVStream& in, QVStream& out)
{
    D d;
    in >> d;
    out << d;
}

}  // namespace

template <typename Self, typename IO>
void HOTxInfoClass::data::Fields(Self& d, IO& io)
{
    io(d.font, d.size, d.style);
    io.Bytes(d.extra);
}
QVIO_RECORD_STRUCT_IO(HOTxInfoClass::data, 2)

void HOTxInfoClass::Translate(QVStream& in, QVStream& out, TranslationData&)
{
    Copy<data>(in, out);
}

template <typename Self, typename IO>
void HandoutDataClass::data::Fields(Self& d, IO& io)
{
    io(d.layout, d.margin);
    io.Bytes(d.bytes);
    io(d.text);
}
QVIO_RECORD_STRUCT_IO(HandoutDataClass::data, 2)

void HandoutDataClass::Translate(QVStream& in, QVStream& out, TranslationData&)
{
    Copy<data>(in, out);
}

template <typename Self, typename IO>
void ListViewDataClass::data::Fields(Self& d, IO& io)
{
    io(d.font, d.size, d.style, d.flag, d.metrics, d.extra, d.lineHeight);
}
QVIO_RECORD_STRUCT_IO(ListViewDataClass::data, 4)

void ListViewDataClass::Translate(QVStream& in, QVStream& out, TranslationData&)
{
    Copy<data>(in, out);
}

template <typename Self, typename IO>
void LocationDataClass::data::Fields(Self& d, IO& io)
{
    io(d.sheetId, d.value, d.point);
}
QVIO_RECORD_STRUCT_IO(LocationDataClass::data, 4)

void LocationDataClass::Translate(QVStream& in, QVStream& out, TranslationData&)
{
    Copy<data>(in, out);
}

template <typename Self, typename IO>
void SlideDataClass::data::Fields(Self& d, IO& io)
{
    io(d.flags);
    io.Bytes(d.name);
    io(d.location, d.value1, d.value2, d.frame, d.rect, d.picture, d.thumbnail, d.value3, d.byte1, d.byte2);
    io.Array(2, d.pair);
}
QVIO_RECORD_STRUCT_IO(SlideDataClass::data, 4)

void SlideDataClass::Translate(QVStream& in, QVStream& out, TranslationData&)
{
    Copy<data>(in, out);
}

template <typename Self, typename IO>
void SorterDataClass::Head::Fields(Self& h, IO& io)
{
    io.Struct(4, [&] {
        io(h.version);
        io.Bytes(h.bytes);
        io(h.slideCount, h.viewSize, h.selected, h.listView, h.handout, h.rect, h.value1, h.handoutFlags, h.value2,
           h.value3);
        io.Array(2, h.five);
    });
}

void SorterDataClass::ReadBaseData(BaseData& base, QVStream& in, TranslationData&)
{
    auto& h = static_cast<Head&>(base);
    FieldReader io(in);
    Head::Fields(h, io);
    h.count = h.slideCount;
}

void SorterDataClass::WriteBaseData(const BaseData& base, QVStream& out, TranslationData&)
{
    FieldWriter io(out);
    Head::Fields(static_cast<const Head&>(base), io);
}

void SorterDataClass::Translate(QVStream&, QVStream&, TranslationData&)
{
    LException::Throw(kQVErrHandleStreamed, "sorter data translated without its size");
}

void SorterDataClass::Translate(QVStream& in, QVStream& out, int32_t size, TranslationData& td)
{
    const int32_t start = in.GetMarker();
    if (size < 0 || size > in.GetLength() - start)
        LException::Throw(kQVErrReadingFile, "sorter data larger than its stream");
    Head head;
    ReadBaseData(head, in, td);
    WriteBaseData(head, out, td);
    CheckCount(in, head.count,
               StreamUtils::GetSizeForAlignment(SlideDataClass::data{}, in.GetTranslationParams(), in.GetVPRInfo()));
    BeginArrayIO(in, out, 4);
    SlideDataClass slide;
    for (int32_t i = 0; i < head.count; ++i)
        slide.Translate(in, out, td);
    EndArrayIO(in, out);
    // The next record begins where the stored size says; the sorter data never reaches past it.
    if (in.GetMarker() - start > size)
        LException::Throw(kQVErrReadingFile, "sorter data longer than its stored size");
    in.SetMarker(start + size, kStreamFromStart);
}

template <typename Self, typename IO>
void SoundListItemClass::data::Fields(Self& d, IO& io)
{
    io(d.id, d.sound);
    io.Bytes(d.name);
}
QVIO_RECORD_STRUCT_IO(SoundListItemClass::data, 4)

void SoundListItemClass::Translate(QVStream& in, QVStream& out, TranslationData&)
{
    Copy<data>(in, out);
}

template <typename Self, typename IO>
void TransitionDataClass::data::Fields(Self& d, IO& io)
{
    io.Bytes(d.name);
    io(d.values, d.sound, d.number, d.value);
    io.Array(2, d.seven);
}
QVIO_RECORD_STRUCT_IO(TransitionDataClass::data, 4)

void TransitionDataClass::Translate(QVStream& in, QVStream& out, TranslationData&)
{
    data d;
    in >> d;
    if (d.number == 1) {
        if (!seenOne_)
            seenOne_ = true;
        else
            d.number = nextNumber_++;
    }
    out << d;
}

void TransitionInfoClass::ReadBaseData(BaseData& base, QVStream& in, TranslationData&)
{
    auto& h = static_cast<Head&>(base);
    in >> h.value >> h.transitionCount;
    h.count = h.transitionCount;
}

void TransitionInfoClass::WriteBaseData(const BaseData& base, QVStream& out, TranslationData&)
{
    if (!out.DataOutput())
        return;
    const auto& h = static_cast<const Head&>(base);
    out << h.value << h.transitionCount;
}

void TransitionInfoClass::Translate(QVStream& in, QVStream& out, TranslationData& td)
{
    Head head;
    BeginIO(in, out, 4);
    ReadBaseData(head, in, td);
    WriteBaseData(head, out, td);
    CheckCount(in, head.count,
               StreamUtils::GetSizeForAlignment(TransitionDataClass::data{}, in.GetTranslationParams(),
                                                in.GetVPRInfo()));
    TransitionDataClass transition;
    BeginArrayIO(in, out, 4);
    for (int32_t i = 0; i < head.count; ++i)
        transition.Translate(in, out, td);
    EndArrayIO(in, out);
    EndIO(in, out);
}

}  // namespace QVIO
