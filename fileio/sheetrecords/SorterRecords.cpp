// SorterRecords.cpp - the sorter record with its slides, and the transition list.
#include "fileio/sheetrecords/SorterRecords.h"

#include "fileio/streams/StreamUtils.h"

namespace QVIO {

namespace {

template <typename T, size_t N>
void ReadArray(QVStream& in, T (&a)[N])
{
    in.BeginArrayIO(sizeof(T));
    for (T& v : a)
        in >> v;
    in.EndArrayIO();
}

template <typename T, size_t N>
void WriteArray(QVStream& out, const T (&a)[N])
{
    out.BeginArrayIO(sizeof(T));
    for (const T& v : a)
        out << v;
    out.EndArrayIO();
}

template <typename D>
void Copy(QVStream& in, QVStream& out)
{
    D d;
    in >> d;
    out << d;
}

}  // namespace

QVStream& operator>>(QVStream& in, HOTxInfoClass::data& d)
{
    in.BeginStructIO(2);
    in >> d.font >> d.size >> d.style;
    ReadArray(in, d.extra);
    in.EndStructIO();
    return in;
}

QVStream& operator<<(QVStream& out, const HOTxInfoClass::data& d)
{
    if (!out.DataOutput())
        return out;
    out.BeginStructIO(2);
    out << d.font << d.size << d.style;
    WriteArray(out, d.extra);
    out.EndStructIO();
    return out;
}

void HOTxInfoClass::Translate(QVStream& in, QVStream& out, TranslationData&)
{
    Copy<data>(in, out);
}

QVStream& operator>>(QVStream& in, HandoutDataClass::data& d)
{
    in.BeginStructIO(2);
    in >> d.layout >> d.margin;
    ReadArray(in, d.bytes);
    for (HOTxInfoClass::data& t : d.text)
        in >> t;
    in.EndStructIO();
    return in;
}

QVStream& operator<<(QVStream& out, const HandoutDataClass::data& d)
{
    if (!out.DataOutput())
        return out;
    out.BeginStructIO(2);
    out << d.layout << d.margin;
    WriteArray(out, d.bytes);
    for (const HOTxInfoClass::data& t : d.text)
        out << t;
    out.EndStructIO();
    return out;
}

void HandoutDataClass::Translate(QVStream& in, QVStream& out, TranslationData&)
{
    Copy<data>(in, out);
}

QVStream& operator>>(QVStream& in, ListViewDataClass::data& d)
{
    in.BeginStructIO(4);
    in >> d.font >> d.size >> d.style >> d.flag;
    for (int16_t& m : d.metrics)
        in >> m;
    in >> d.extra >> d.lineHeight;
    in.EndStructIO();
    return in;
}

QVStream& operator<<(QVStream& out, const ListViewDataClass::data& d)
{
    if (!out.DataOutput())
        return out;
    out.BeginStructIO(4);
    out << d.font << d.size << d.style << d.flag;
    for (int16_t m : d.metrics)
        out << m;
    out << d.extra << d.lineHeight;
    out.EndStructIO();
    return out;
}

void ListViewDataClass::Translate(QVStream& in, QVStream& out, TranslationData&)
{
    Copy<data>(in, out);
}

QVStream& operator>>(QVStream& in, LocationDataClass::data& d)
{
    in.BeginStructIO(4);
    in >> d.sheetId >> d.value >> d.point;
    in.EndStructIO();
    return in;
}

QVStream& operator<<(QVStream& out, const LocationDataClass::data& d)
{
    if (!out.DataOutput())
        return out;
    out.BeginStructIO(4);
    out << d.sheetId << d.value << d.point;
    out.EndStructIO();
    return out;
}

void LocationDataClass::Translate(QVStream& in, QVStream& out, TranslationData&)
{
    Copy<data>(in, out);
}

QVStream& operator>>(QVStream& in, SlideDataClass::data& d)
{
    in.BeginStructIO(4);
    in >> d.flags;
    ReadArray(in, d.name);
    in >> d.location >> d.value1 >> d.value2 >> d.frame >> d.rect >> d.picture >> d.thumbnail >> d.value3 >> d.byte1
       >> d.byte2;
    ReadArray(in, d.pair);
    in.EndStructIO();
    return in;
}

QVStream& operator<<(QVStream& out, const SlideDataClass::data& d)
{
    if (!out.DataOutput())
        return out;
    out.BeginStructIO(4);
    out << d.flags;
    WriteArray(out, d.name);
    out << d.location << d.value1 << d.value2 << d.frame << d.rect << d.picture << d.thumbnail << d.value3
        << d.byte1 << d.byte2;
    WriteArray(out, d.pair);
    out.EndStructIO();
    return out;
}

void SlideDataClass::Translate(QVStream& in, QVStream& out, TranslationData&)
{
    Copy<data>(in, out);
}

void SorterDataClass::ReadBaseData(BaseData& base, QVStream& in, TranslationData&)
{
    auto& h = static_cast<Head&>(base);
    in.BeginStructIO(4);
    in >> h.version;
    ReadArray(in, h.bytes);
    in >> h.slideCount >> h.viewSize >> h.selected >> h.listView >> h.handout >> h.rect >> h.value1
       >> h.handoutFlags >> h.value2 >> h.value3;
    ReadArray(in, h.five);
    in.EndStructIO();
    h.count = h.slideCount;
}

void SorterDataClass::WriteBaseData(const BaseData& base, QVStream& out, TranslationData&)
{
    const auto& h = static_cast<const Head&>(base);
    out.BeginStructIO(4);
    out << h.version;
    WriteArray(out, h.bytes);
    out << h.slideCount << h.viewSize << h.selected << h.listView << h.handout << h.rect << h.value1
        << h.handoutFlags << h.value2 << h.value3;
    WriteArray(out, h.five);
    out.EndStructIO();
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

QVStream& operator>>(QVStream& in, SoundListItemClass::data& d)
{
    in.BeginStructIO(4);
    in >> d.id >> d.sound;
    ReadArray(in, d.name);
    in.EndStructIO();
    return in;
}

QVStream& operator<<(QVStream& out, const SoundListItemClass::data& d)
{
    if (!out.DataOutput())
        return out;
    out.BeginStructIO(4);
    out << d.id << d.sound;
    WriteArray(out, d.name);
    out.EndStructIO();
    return out;
}

void SoundListItemClass::Translate(QVStream& in, QVStream& out, TranslationData&)
{
    Copy<data>(in, out);
}

QVStream& operator>>(QVStream& in, TransitionDataClass::data& d)
{
    in.BeginStructIO(4);
    ReadArray(in, d.name);
    for (int16_t& v : d.values)
        in >> v;
    in >> d.sound >> d.number >> d.value;
    ReadArray(in, d.seven);
    in.EndStructIO();
    return in;
}

QVStream& operator<<(QVStream& out, const TransitionDataClass::data& d)
{
    if (!out.DataOutput())
        return out;
    out.BeginStructIO(4);
    WriteArray(out, d.name);
    for (int16_t v : d.values)
        out << v;
    out << d.sound << d.number << d.value;
    WriteArray(out, d.seven);
    out.EndStructIO();
    return out;
}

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
