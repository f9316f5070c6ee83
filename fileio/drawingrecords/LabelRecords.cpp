// LabelRecords.cpp - label records and the label-list field.
#include "fileio/drawingrecords/LabelRecords.h"

#include "fileio/drawingrecords/ElementPayloads.h"
#include "fileio/text/StringArrayClass.h"

namespace QVIO {

namespace {

bool WideLayout(const VPRInfo& vpr)
{
    return vpr.IsWin50FileOrCommonFile() || vpr.IsWinMem();
}

void ReadHeader(QVStream& in, int32_t (&metrics)[4], LinkValue<int16_t>& textLength, int16_t& lineCount,
                uint32_t& value20)
{
    in >> metrics[0] >> metrics[1] >> metrics[2] >> metrics[3] >> textLength >> lineCount;
    value20 = 0;
    if (WideLayout(in.GetVPRInfo()))
        in >> value20;
}

void WriteHeader(QVStream& out, const int32_t (&metrics)[4], const LinkValue<int16_t>& textLength,
                 int16_t lineCount, uint32_t value20)
{
    out << metrics[0] << metrics[1] << metrics[2] << metrics[3] << textLength << lineCount;
    if (WideLayout(out.GetVPRInfo()))
        out << value20;
}

}  // namespace

void AnyListLabelRecClass::ReadBaseData(BaseData& base, QVStream& in, TranslationData&)
{
    Header& h = static_cast<Header&>(base);
    ReadHeader(in, h.metrics, h.textLength, h.lineCount, h.value20);
}

void AnyListLabelRecClass::WriteBaseData(const BaseData& base, QVStream& out, TranslationData&)
{
    if (!out.DataOutput())
        return;
    const Header& h = static_cast<const Header&>(base);
    WriteHeader(out, h.metrics, h.textLength, h.lineCount, h.value20);
}

void AnyListLabelRecClass::Translate(QVStream& in, QVStream& out, int32_t size, TranslationData& td)
{
    const VPRInfo& source = in.GetVPRInfo();
    const VPRInfo& destination = out.GetVPRInfo();
    const int32_t inStart = in.GetMarker();
    const int32_t outStart = out.GetMarker();
    const int64_t itemEnd = static_cast<int64_t>(inStart) + (size > 0 ? size : 0);
    const int32_t limit = static_cast<int32_t>(std::min<int64_t>(itemEnd, in.GetLength()));

    BeginIO(in, out, 4);
    Header header;
    ReadBaseData(header, in, td);
    if (source.IsVersionOlderThan(kVersion6) && destination.IsMacMem())
        header.metrics[0] += 256;
    const int32_t n = header.textLength.GetValue();
    const int16_t lines = header.lineCount;
    WriteBaseData(header, out, td);
    EndIO(in, out);

    int32_t newLength = 0;
    if (lines >= 1) {
        const bool oldSource = source.IsVersionOlderThan(kVersion6);
        if (lines == 1 && (oldSource || source.IsWinMem())) {
            int16_t skip = 0;
            in >> skip;
            if (source.IsWinMem()) {
                element_detail::RequireBytes(in, limit, skip);
                in.SetMarker(skip, kStreamFromCurrent);
            }
        } else if (lines > 1 && oldSource) {
            element_detail::RequireBytes(in, limit, 2 * static_cast<int64_t>(lines));
            for (int16_t i = 0; i < lines; ++i) {
                int16_t lineLength = 0;
                in >> lineLength;
            }
        } else if (lines > 1 && source.IsWinMem()) {
            int16_t skip = 0;
            in >> skip;
            element_detail::RequireBytes(in, limit, skip);
            in.SetMarker(skip, kStreamFromCurrent);
        }
        if (destination.IsWinMem())
            out << int16_t{0};
        const bool wideChars = source.IsWinMem();
        element_detail::RequireBytes(in, limit, static_cast<int64_t>(n) * (wideChars ? 2 : 1));
        StringArrayClass text;
        text.SetInputParams(n * (wideChars ? 2 : 1), wideChars ? 2 : 1, kStringTypeFixed);
        in >> text;
        if (destination.IsCommonFile())
            text.SetOutputParamsForCommonFile();
        else
            text.SetOutputParams(false, 0, destination.IsWinMem() ? 2 : 1, kStringTypeFixed);
        out << text;
        newLength = static_cast<int32_t>(text.GetBytesWritten());
        if (destination.IsWinMem())
            newLength /= 2;
    }
    if (out.DataOutput())
        header.textLength.WriteNewValue(static_cast<int16_t>(newLength));

    const int64_t rest = itemEnd - in.GetMarker();
    if (rest > 0)
        in.SetMarker(static_cast<int32_t>(rest), kStreamFromCurrent);
    if (out.DataOutput() && ((out.GetMarker() - outStart) & 1) != 0)
        out << uint8_t{0};
}

void LabelRecClass::Translate(QVStream& in, QVStream& out, TranslationData&)
{
    data d;
    in >> d;
    out << d;
}

QVStream& operator>>(QVStream& in, LabelRecClass::data& d)
{
    in.BeginStructIO(4);
    ReadHeader(in, d.metrics, d.textLength, d.lineCount, d.value20);
    in.EndStructIO();
    return in;
}

QVStream& operator<<(QVStream& out, const LabelRecClass::data& d)
{
    if (!out.DataOutput())
        return out;
    out.BeginStructIO(4);
    WriteHeader(out, d.metrics, d.textLength, d.lineCount, d.value20);
    out.EndStructIO();
    return out;
}

}  // namespace QVIO
