// LabelRecords.cpp - label records and the label-list field.
#include "fileio/drawingrecords/LabelRecords.h"

#include "fileio/drawingrecords/ElementPayloads.h"
#include "fileio/text/StringArrayClass.h"

namespace QVIO {

namespace {

// True for version-5 Windows files, common files and Windows memory, whose label header carries
// the extra field; others end it after the line count.
bool WideLayout(const VPRInfo& vpr)
{
    return vpr.IsWin50FileOrCommonFile() || vpr.IsWinMem();
}

// A label's head, of a label list's item or a label record: four metrics, the text's length and line count,
// and in the wide layout a value of its own (0 from another).
template <typename Self, typename IO>
void HeaderFields(Self& h, IO& io)
{
    // Reader and writer both run this list, so its order is the stored order. The layout test uses
    // the stream at hand, so each side decides for itself whether value20 is present.
    io(h.metrics, h.textLength, h.lineCount);
    io.OnlyIf(WideLayout(io.Vpr()), h.value20);
}

}  // namespace

void AnyListLabelRecClass::ReadBaseData(BaseData& base, QVStream& in, TranslationData&)
{
    FieldReader io(in);
    HeaderFields(static_cast<Header&>(base), io);
}

void AnyListLabelRecClass::WriteBaseData(const BaseData& base, QVStream& out, TranslationData&)
{
    if (!out.DataOutput())
        return;
    FieldWriter io(out);
    HeaderFields(static_cast<const Header&>(base), io);
}

void AnyListLabelRecClass::Translate(QVStream& in, QVStream& out, int32_t size, TranslationData& td)
{
    const VPRInfo& source = in.GetVPRInfo();
    const VPRInfo& destination = out.GetVPRInfo();
    const int32_t inStart = in.GetMarker();
    const int32_t outStart = out.GetMarker();
    // Summed in 64 bits so a large stored size cannot overflow; a negative size counts as 0. The
    // limit below also stops at the end of the input.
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
    // With no lines, no text is read or written, and the length is later patched to 0 whatever the
    // header held.
    if (lines >= 1) {
        const bool oldSource = source.IsVersionOlderThan(kVersion6);
        // Sources that are neither old nor Windows memory have no prefix here; their text follows
        // the header directly.
        if (lines == 1 && (oldSource || source.IsWinMem())) {
            int16_t skip = 0;
            in >> skip;
            // In Windows memory the int16 is itself a count of bytes to pass over.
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
        // A zero count, which the skip above reads back as nothing to pass over.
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
        // The field counts characters, so 10 bytes written as 2-byte characters give 5.
        newLength = static_cast<int32_t>(text.GetBytesWritten());
        if (destination.IsWinMem())
            newLength /= 2;
    }
    if (out.DataOutput())
        header.textLength.WriteNewValue(static_cast<int16_t>(newLength));

    // Leaves the input at the item's stored end, whatever part of it was used.
    const int64_t rest = itemEnd - in.GetMarker();
    if (rest > 0)
        in.SetMarker(static_cast<int32_t>(rest), kStreamFromCurrent);
    // Parity is taken from the record's own start: 20 header bytes and 5 of text get one zero
    // byte, which the patched length leaves out.
    if (out.DataOutput() && ((out.GetMarker() - outStart) & 1) != 0)
        out << uint8_t{0};
}

void LabelRecClass::Translate(QVStream& in, QVStream& out, TranslationData&)
{
    data d;
    in >> d;
    out << d;
}

template <typename Self, typename IO>
void LabelRecClass::data::Fields(Self& d, IO& io)
{
    HeaderFields(d, io);
}
QVIO_RECORD_STRUCT_IO(LabelRecClass::data, 4)

}  // namespace QVIO
