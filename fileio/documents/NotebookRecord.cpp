// NotebookRecord.cpp - the notebook record, its extra data and the old data fork's linked handles.
#include "fileio/documents/NotebookRecord.h"

#include "fileio/drawingrecords/DrawingLists.h"
#include "fileio/memory/QVIOMemManager.h"
#include "fileio/sheetrecords/WinBlockDrawSequencer.h"
#include "fileio/streams/FileBlock.h"
#include "toolbox/cf/CFData.h"
#include "toolbox/printing/Printing.h"

#include <algorithm>
#include <vector>

namespace QVIO {

namespace {

template <typename T, size_t N>
void ReadValues(QVStream& in, T (&values)[N])
{
    for (T& v : values)
        in >> v;
}

template <typename T, size_t N>
void WriteValues(QVStream& out, const T (&values)[N])
{
    for (T v : values)
        out << v;
}

template <size_t N>
void ReadByteArray(QVStream& in, uint8_t (&bytes)[N], size_t n = N)
{
    in.BeginArrayIO(1);
    for (size_t i = 0; i < n; ++i)
        in >> bytes[i];
    in.EndArrayIO();
}

template <size_t N>
void WriteByteArray(QVStream& out, const uint8_t (&bytes)[N], size_t n = N)
{
    out.BeginArrayIO(1);
    for (size_t i = 0; i < n; ++i)
        out << bytes[i];
    out.EndArrayIO();
}

bool OldForm(const VPRInfo& v)
{
    return v.IsMFile() || v.IsMacMem();
}

bool WindowsForm(const VPRInfo& v)
{
    return v.IsWin50File() || v.IsWinMem();
}

// A window reference: a memory value only; files hold 0.
void WriteWindowRef(QVStream& out, uint32_t window)
{
    out << (out.GetVPRInfo().IsRepresentationFile() ? uint32_t{0} : window);
}

uint32_t ReadWindowRef(QVStream& in)
{
    uint32_t w = 0;
    in >> w;
    return in.GetVPRInfo().IsRepresentationFile() ? 0 : w;
}

void WriteNoSave(QVStream& out)
{
    out << NoSaveHandle<ZeroAlways>{};
}

}  // namespace

void WriteLinkValueField(QVStream& out, LinkValue<Handle>& value)
{
    const Handle held = value.GetValue();
    if (out.GetVPRInfo().IsRepresentationFile()) {
        value.SetValue(Handle::FromId(held ? 1 : 0));
        out << value;
    } else {
        value.SetValue(Handle());   // patched by the part that brings the block
        out << value;
    }
    value.SetValue(held);
}

// ---- Small records -----------------------------------------------------------------------------------------

QVStream& operator>>(QVStream& in, DocSerialNumberClass::data& d)
{
    in.BeginStructIO(4);
    in >> d.value1 >> d.value2;
    in.EndStructIO();
    return in;
}

QVStream& operator<<(QVStream& out, const DocSerialNumberClass::data& d)
{
    if (!out.DataOutput())
        return out;
    out.BeginStructIO(4);
    out << d.value1 << d.value2;
    out.EndStructIO();
    return out;
}

void DocSerialNumberClass::Translate(QVStream& in, QVStream& out, TranslationData&)
{
    data d;
    in >> d;
    out << d;
}

QVStream& operator>>(QVStream& in, PageSizeRecClass::data& d)
{
    in.BeginStructIO(4);
    in >> d.value1 >> d.value2 >> d.value3 >> d.value4 >> d.value5 >> d.value6 >> d.value7;
    in.EndStructIO();
    if (in.GetVPRInfo().IsWin50File()) {
        const uint32_t v = static_cast<uint32_t>(d.value7);
        d.value7 = static_cast<int32_t>((v << 16) | (v >> 16));
    }
    return in;
}

QVStream& operator<<(QVStream& out, const PageSizeRecClass::data& d)
{
    if (!out.DataOutput())
        return out;
    out.BeginStructIO(4);
    out << d.value1 << d.value2 << d.value3 << d.value4 << d.value5 << d.value6 << d.value7;
    out.EndStructIO();
    return out;
}

void PageSizeRecClass::Translate(QVStream& in, QVStream& out, TranslationData&)
{
    data d;
    in >> d;
    out << d;
}

template <typename Self, typename IO>
void PageFormatRecordClass::data::Fields(Self& d, IO& io)
{
    io(d.values, d.value9, d.value10);
    if constexpr (IO::kReading) {
        if (d.value10 < 0)
            d.value10 = 0;
    }
}
QVIO_RECORD_STRUCT_IO(PageFormatRecordClass::data, 2)

// ---- Extra data --------------------------------------------------------------------------------------------

void V4DocumentExtraData::ReadData(data& d, QVStream& in)
{
    const VPRInfo& v = in.GetVPRInfo();
    in.BeginStructIO(4);
    in >> d.stamp;
    ReadValues(in, d.values1to6);
    ReadValues(in, d.values7and8);
    in >> d.printA >> d.printB;
    if (WindowsForm(v))
        in >> d.printHeader;
    else
        in >> d.printC >> d.printD >> d.printE;
    ReadValues(in, d.values9and10);
    in >> d.pageSize;
    ReadValues(in, d.values11and12);
    in >> d.unsaved1 >> d.unsaved2;
    ReadValues(in, d.values13to15);
    in >> d.token >> d.unsaved3;
    if (OldForm(v)) {
        ReadByteArray(in, d.bytes20);
        d.wideValue = 72;
    } else {
        in >> d.wideValue;
        ReadByteArray(in, d.bytes20, 16);
        std::fill(d.bytes20 + 16, d.bytes20 + 20, uint8_t{0});
    }
    in >> d.value16;
    ReadByteArray(in, d.bytes72);
    in >> d.unsaved4 >> d.unsaved5;
    if (v.IsCommonFile())
        d.string.SetInputParamsForCommonFile();
    else
        d.string.SetInputParams(StringArrayClass::CalculateIOBytesForFixedArray(512, 256, 256, 256, v), 1,
                                kStringTypePascal);
    in >> d.string;
    if (OldForm(v) || v.IsCommonFile())
        in >> d.linkLocations;
    else
        d.linkLocations.SetHandle(Handle());
    in >> d.colors;
    if (!v.IsWin50File())
        in >> d.spotColors;
    else
        d.spotColors.SetHandle(Handle());
    if (OldForm(v)) {
        in >> d.pictures;
    } else {
        NoSaveHandle<ZeroAlways> none;
        in >> none;
        d.pictures.SetHandle(Handle());
    }
    if (v.IsCommonFile() || v.IsMacMem())
        in >> d.printHeader >> d.printSettings >> d.pageFormat >> d.printSettings2 >> d.pageFormat2;
    in.EndStructIO();
    if (v.IsCommonFile()) {
        // Common files keep their print set-up in the print objects; the flags of the classic records
        // have no block behind them.
        for (LinkHandle<TPrintClass>* p : {&d.printA, &d.printB, &d.printC, &d.printD, &d.printE})
            p->SetHandle(Handle());
    }
    if (v.IsRepresentationFile() && v.IsVersionSameOrOlderThan(kVersion4)) {
        d.colors.SetValue(Handle());
        d.spotColors.SetHandle(Handle());
        d.pictures.SetHandle(Handle());
    }
}

void V4DocumentExtraData::WriteData(data& d, QVStream& out)
{
    if (!out.DataOutput())
        return;
    const VPRInfo& v = out.GetVPRInfo();
    const bool common = v.IsCommonFile();
    LinkHandle<TPrintClass> none;
    out.BeginStructIO(4);
    out << d.stamp;
    WriteValues(out, d.values1to6);
    WriteValues(out, d.values7and8);
    if (common)
        out << none << none;
    else
        out << d.printA << d.printB;
    if (WindowsForm(v))
        out << d.printHeader;
    else if (common)
        out << none << none << none;
    else
        out << d.printC << d.printD << d.printE;
    WriteValues(out, d.values9and10);
    out << d.pageSize;
    WriteValues(out, d.values11and12);
    out << d.unsaved1 << d.unsaved2;
    WriteValues(out, d.values13to15);
    out << d.token << d.unsaved3;
    if (OldForm(v)) {
        WriteByteArray(out, d.bytes20);
    } else {
        out << d.wideValue;
        WriteByteArray(out, d.bytes20, 16);
    }
    out << d.value16;
    WriteByteArray(out, d.bytes72);
    out << d.unsaved4 << d.unsaved5;
    if (common)
        d.string.SetOutputParamsForCommonFile();
    else
        d.string.SetOutputParams(true, StringArrayClass::CalculateIOBytesForFixedArray(512, 256, 256, 256, v), 1,
                                 kStringTypePascal);
    out << d.string;
    if (OldForm(v) || common)
        out << d.linkLocations;
    WriteLinkValueField(out, d.colors);
    if (!v.IsWin50File())
        out << d.spotColors;
    if (OldForm(v))
        out << d.pictures;
    else
        WriteNoSave(out);
    if (common || v.IsMacMem())
        out << d.printHeader << d.printSettings << d.pageFormat << d.printSettings2 << d.pageFormat2;
    out.EndStructIO();
}

void V4DocumentExtraData::TranslatePrintDataHandles(data& d, QVStream& in, QVStream& out, TranslationData& td)
{
    const VPRInfo& v = in.GetVPRInfo();
    if (v.IsMFile() || v.IsWin50File()) {
        d.printA.TranslateHandle(in, out, td, kBlockPrintData);
        d.printB.TranslateHandle(in, out, td, kBlockPrintData);
    }
    if (v.IsMFile()) {
        d.printC.TranslateHandle(in, out, td, kBlockPrintData);
        d.printD.TranslateHandle(in, out, td, kBlockPrintData);
        d.printE.TranslateHandle(in, out, td, kBlockPrintData);
    } else {
        d.printHeader.TranslateHandle(in, out, td, kBlockPrintData);
    }
}

namespace {

std::unique_ptr<OpaqueData> DataOf(CFDataRef data)
{
    if (!data)
        return nullptr;
    auto out = std::make_unique<OpaqueData>(CFDataGetBytePtr(data), int32_t(CFDataGetLength(data)));
    CFRelease(data);
    return out;
}

CFDataRef CFDataOf(const OpaqueData& data)
{
    return CFDataCreate(nullptr, data.GetBytePtr(), CFIndex(data.GetLength()));
}

}  // namespace

std::unique_ptr<OpaqueData> OpaqueTraits<PrintSettingsRef>::Flatten(PrintSettingsRef settings)
{
    CFDataRef data = nullptr;
    PMPrintSettingsCreateDataRepresentation(PMPrintSettings::FromId(uint32_t(settings)), &data);
    return DataOf(data);
}

PrintSettingsRef OpaqueTraits<PrintSettingsRef>::UnFlatten(const OpaqueData& data)
{
    CFDataRef bytes = CFDataOf(data);
    PMPrintSettings settings;
    PMPrintSettingsCreateWithDataRepresentation(bytes, &settings);
    if (bytes)
        CFRelease(bytes);
    if (settings.Id() != 0)
        QVIOMemManager::Instance().RecordPrintObject(settings);
    return PrintSettingsRef(settings.Id());
}

std::unique_ptr<OpaqueData> OpaqueTraits<PageFormatRef>::Flatten(PageFormatRef format)
{
    CFDataRef data = nullptr;
    PMPageFormatCreateDataRepresentation(PMPageFormat::FromId(uint32_t(format)), &data);
    return DataOf(data);
}

PageFormatRef OpaqueTraits<PageFormatRef>::UnFlatten(const OpaqueData& data)
{
    CFDataRef bytes = CFDataOf(data);
    PMPageFormat format;
    PMPageFormatCreateWithDataRepresentation(bytes, &format);
    if (bytes)
        CFRelease(bytes);
    if (format.Id() != 0)
        QVIOMemManager::Instance().RecordPrintObject(format);
    return PageFormatRef(format.Id());
}

namespace {

template <typename T>
void TranslatePrintObject(OpaqueDataLink<T>& link, QVStream& in, QVStream& out, TranslationData& td)
{
    if (link.GetValue() != T{})
        link.TranslateOpaqueData(in, out, td, kBlockCarbonPrintData);
}

}  // namespace

void V4DocumentExtraData::TranslateCarbonPrintData(data& d, QVStream& in, QVStream& out, TranslationData& td)
{
    TranslatePrintObject(d.printSettings, in, out, td);
    TranslatePrintObject(d.pageFormat, in, out, td);
    TranslatePrintObject(d.printSettings2, in, out, td);
    TranslatePrintObject(d.pageFormat2, in, out, td);
}

void V4DocumentExtraData::TranslateHandles(data& d, QVStream& in, QVStream& out, TranslationData& td)
{
    d.linkLocations.TranslateHandle(in, out, td, kBlockLinkLocations);
    DummyHandle<ReadIfFile, WriteIfFile>().TranslateHandle(in, out, td, kBlockDummy, 0);
    if (in.GetMarker() >= in.GetLength() || !in.GetVPRInfo().IsPlatformMac())
        return;
    try {
        LinkValue<Handle> colors = d.colors;
        if (colors.GetValue() || in.IsFileBased())
            POCEColorSequencer().Translate(colors, 0, in, out, td);
        d.spotColors.TranslateHandle(in, out, td, kBlockSpotColorData);
        if (!out.GetVPRInfo().IsWinMem())
            d.pictures.TranslateHandle(in, out, td, kBlockEPSPDFData);
    } catch (const LException& e) {
        // Older documents may end before their colour data: accepted only when the stream ends right there.
        if (e.GetErrorCode() != kQVErrReadPastEnd && e.GetErrorCode() != -39)
            throw;
        if (in.GetMarker() < in.GetLength())
            throw;
    }
}

// ---- Notebook record ---------------------------------------------------------------------------------------

void V4NoteBookData::ReadPre1740(QVStream& in)
{
    data& d = data_;
    in.BeginStructIO(4);
    in >> d.name >> d.flags >> d.windowRect >> d.headerSheet >> d.unsaved48 >> d.gatherList >> d.chartList
       >> d.unsaved60;
    if (in.GetVPRInfo().IsWin50File())
        d.calcList.SetHandle(Handle());
    else
        in >> d.calcList;
    if (in.GetVPRInfo().IsMacMem())
        d.calcList.SetHandle(Handle());
    in >> d.headerShort >> d.drawingCount;
}

void V4NoteBookData::WritePre1740(QVStream& out)
{
    data& d = data_;
    out.BeginStructIO(4);
    out << d.name << d.flags << d.windowRect << d.headerSheet << d.unsaved48 << d.gatherList << d.chartList
        << d.unsaved60;
    if (!out.GetVPRInfo().IsWin50File()) {
        if (!out.GetVPRInfo().IsMacMem())
            d.calcList.SetHandle(Handle());
        out << d.calcList;
    }
    out << d.headerShort << d.drawingCount;
}

void V4NoteBookData::ReadLegacyDrawing(QVStream& in)
{
    data& d = data_;
    in.BeginStructIO(4);
    in >> d.drawFlags;
    ReadWindowRef(in);
    NoSaveHandle<ZeroAlways> none;
    in >> d.drawRect >> none >> none;
    ReadByteArray(in, d.drawName);
    in >> none;
    in.EndStructIO();
}

void V4NoteBookData::WriteLegacyDrawing(QVStream& out)
{
    data& d = data_;
    out.BeginStructIO(4);
    out << d.drawFlags;
    WriteWindowRef(out, 0);
    out << d.drawRect;
    WriteNoSave(out);
    WriteNoSave(out);
    WriteByteArray(out, d.drawName);
    WriteNoSave(out);
    out.EndStructIO();
}

void V4NoteBookData::ReadPost1740(QVStream& in)
{
    data& d = data_;
    const VPRInfo& v = in.GetVPRInfo();
    NoSaveHandle<ZeroAlways> none;
    in >> d.postShort >> none >> none >> d.colorList >> none >> none >> d.fonts >> d.sheetRecordCount
       >> d.sheetCount >> d.nextSheetID >> d.currentSheetID >> d.currentSheetIndex;
    if (OldForm(v))
        in >> d.linkList >> d.windowBlocks >> d.blindData;
    else
        in >> d.windowBlocks >> d.linkList >> none >> none;
    in >> d.drawings;
    ReadWindowRef(in);   // the window data: a reference to the open window only
    if (v.IsMacMem() || v.IsCommonFile()) {
        in >> d.pageFormat >> d.pageFormat2;
        if (d.pageFormat2.values[0] == 0)
            d.pageFormat2 = d.pageFormat;
    } else {
        d.pageFormat = d.pageFormat2 = PageFormatRecordClass::data{};
    }
    in.EndStructIO();
}

void V4NoteBookData::WritePost1740(QVStream& out)
{
    data& d = data_;
    const VPRInfo& v = out.GetVPRInfo();
    out << d.postShort;
    WriteNoSave(out);
    WriteNoSave(out);
    out << d.colorList;
    WriteNoSave(out);
    WriteNoSave(out);
    WriteLinkValueField(out, d.fonts);
    leadingSheetCountMark_ = out.GetAlignedMarkForSize(2);
    out << d.sheetRecordCount;
    sheetCountMark_ = out.GetAlignedMarkForSize(2);
    out << d.sheetCount << d.nextSheetID << d.currentSheetID << d.currentSheetIndex;
    if (OldForm(v)) {
        out << d.linkList;
        WriteLinkValueField(out, d.windowBlocks);
        out << d.blindData;
    } else {
        // A tagged file always holds the document window's block (made from the open window at each save),
        // whether or not the notebook kept window blocks of an earlier save.
        const Handle held = d.windowBlocks.GetValue();
        if (v.IsRepresentationFile())
            d.windowBlocks.SetValue(Handle::FromId(1));
        WriteLinkValueField(out, d.windowBlocks);
        d.windowBlocks.SetValue(held);
        out << d.linkList;
        WriteNoSave(out);
        WriteNoSave(out);
    }
    WriteLinkValueField(out, d.drawings);
    WriteWindowRef(out, 0);
    if (v.IsMacMem() || v.IsCommonFile())
        out << d.pageFormat << d.pageFormat2;
    out.EndStructIO();
}

void V4NoteBookData::Translate(QVStream& in, QVStream& out, TranslationData& td)
{
    const VPRInfo source = in.GetVPRInfo();
    const VPRInfo destination = out.GetVPRInfo();
    data& d = data_;
    if (source.IsCommonFile())
        d.name.SetInputParamsForCommonFile();
    else
        d.name.SetInputParams(StringArrayClass::CalculateIOBytesForFixedArray(32, 32, 64, 32, source), 1,
                              kStringTypePascal);
    ReadPre1740(in);
    const int32_t regionIn = in.GetMarker();
    if (static_cast<int64_t>(regionIn) + kNotebookRegionBytes > in.GetLength())
        LException::Throw(kQVErrReadingFile, "notebook record past the end");
    ReadLegacyDrawing(in);
    if (destination.IsCommonFile())
        d.name.SetOutputParamsForCommonFile();
    else
        d.name.SetOutputParams(true, StringArrayClass::CalculateIOBytesForFixedArray(32, 32, 64, 32, destination),
                               1, kStringTypePascal);
    WritePre1740(out);
    const int32_t regionOut = out.GetMarker();
    WriteLegacyDrawing(out);

    V4DocumentExtraData::ReadData(d.extra, in);
    if (in.GetMarker() > regionIn + kNotebookRegionBytes)
        LException::Throw(kQVErrReadingFile, "extra data past the notebook's region");
    V4DocumentExtraData::WriteData(d.extra, out);
    in.SetMarker(regionIn + kNotebookRegionBytes, kStreamFromStart);
    const int32_t gap = regionOut + kNotebookRegionBytes - out.GetMarker();
    if (gap > 0)
        out.WritePadBytes(gap);
    else if (gap < 0 && destination.IsCommonFile())
        out.SetMarker(gap, kStreamFromCurrent);

    ReadPost1740(in);
    const bool tagged = source.IsCommonFile() || source.IsWin50File() || destination.IsCommonFile();
    const bool oldIntoMemory = source.IsMFile() && destination.IsMacMem();
    if ((tagged || oldIntoMemory) && d.sheetCount < 1)
        LException::Throw(kQVErrNoSheets, "Sheet handles less than 1");
    WritePost1740(out);
    if (tagged || !oldIntoMemory)
        return;

    // An old data fork holds its sheets right behind the record, then every linked block.
    TranslateOldDataForkSheets(d.sheetCount, in, out, td);
    TranslateHandles(in, out, td);
}

void V4NoteBookData::TranslateHandles(QVStream& in, QVStream& out, TranslationData& td)
{
    data& d = data_;
    d.colorList.TranslateHandle(in, out, td, kBlockColorList);
    d.linkList.TranslateHandle(in, out, td, kBlockLinkList);
    d.gatherList.TranslateHandle(in, out, td, kBlockGatherList);
    d.chartList.TranslateHandle(in, out, td, kBlockChartList);
    V4DocumentExtraData::TranslatePrintDataHandles(d.extra, in, out, td);
    if (in.GetVPRInfo().IsMFile() || in.GetVPRInfo().IsMacMem())
        d.calcList.TranslateHandle(in, out, td, kBlockCalcList);
    WinBlockDrawSequencer().Translate(d.windowBlocks, d.drawings, d.drawingCount, in, out, td);
    if (d.fonts.GetValue() || in.IsFileBased())
        FontsSequencer().Translate(d.fonts, 0, in, out, td);
    d.blindData.TranslateHandle(in, out, td, kBlockBlindLink);
    V4DocumentExtraData::TranslateHandles(d.extra, in, out, td);
}

}  // namespace QVIO
