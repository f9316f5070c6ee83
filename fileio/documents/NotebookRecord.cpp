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

bool OldForm(const VPRInfo& v)
{
    return v.IsMFile() || v.IsMacMem();
}

bool WindowsForm(const VPRInfo& v)
{
    return v.IsWin50File() || v.IsWinMem();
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

template <typename Self, typename IO>
void DocSerialNumberClass::data::Fields(Self& d, IO& io)
{
    io(d.value1, d.value2);
}
QVIO_RECORD_STRUCT_IO(DocSerialNumberClass::data, 4)

void DocSerialNumberClass::Translate(QVStream& in, QVStream& out, TranslationData&)
{
    data d;
    in >> d;
    out << d;
}

// Windows 5 files store the last value with its 16-bit halves exchanged.
template <typename Self, typename IO>
void PageSizeRecClass::data::Fields(Self& d, IO& io)
{
    io(d.value1, d.value2, d.value3, d.value4, d.value5, d.value6);
    io.HalvesExchanged(io.Vpr().IsWin50File(), d.value7);
}
QVIO_RECORD_STRUCT_IO(PageSizeRecClass::data, 4)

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

namespace {

// A handle field some layouts lack: read from one without it, it holds none.
template <typename IO, typename Link>
void HandleIf(IO& io, bool held, Link& link)
{
    if (held)
        io(link);
    else if constexpr (IO::kReading)
        link.SetHandle(Handle());
}

// A classic print record's flag. Common files keep their print set-up in the print objects: there the flag is
// written empty, and read it has no block behind it.
template <typename IO>
void ClassicPrint(IO& io, bool common, LinkHandle<TPrintClass>& link)
{
    if (!common) {
        io(link);
        return;
    }
    LinkHandle<TPrintClass> none;
    io(none);
    if constexpr (IO::kReading)
        link.SetHandle(Handle());
}

// A handle written as a flag to a file and as none to memory, where the part that brings its block patches it.
template <typename IO>
void LinkValueField(IO& io, LinkValue<Handle>& value)
{
    if constexpr (IO::kReading)
        io(value);
    else
        WriteLinkValueField(io.Stream(), value);
}

}  // namespace

// The Macintosh forms keep all 20 bytes and no wide value (72 read from them); the others the wide value and
// the first 16 bytes (the rest 0 read from them).
template <typename IO>
void V4DocumentExtraData::Fields(data& d, IO& io)
{
    const VPRInfo& v = io.Vpr();
    const bool common = v.IsCommonFile();
    io.Struct(4, [&] {
        io(d.stamp, d.values1to6, d.values7and8);
        ClassicPrint(io, common, d.printA);
        ClassicPrint(io, common, d.printB);
        if (WindowsForm(v)) {
            io(d.printHeader);
        } else {
            ClassicPrint(io, common, d.printC);
            ClassicPrint(io, common, d.printD);
            ClassicPrint(io, common, d.printE);
        }
        io(d.values9and10, d.pageSize, d.values11and12, d.unsaved1, d.unsaved2, d.values13to15, d.token,
           d.unsaved3);
        if (OldForm(v)) {
            io.Bytes(d.bytes20);
            if constexpr (IO::kReading)
                d.wideValue = 72;
        } else {
            io(d.wideValue);
            io.Array(1, d.bytes20, 16);
            if constexpr (IO::kReading)
                std::fill(d.bytes20 + 16, d.bytes20 + 20, uint8_t{0});
        }
        io(d.value16);
        io.Bytes(d.bytes72);
        io(d.unsaved4, d.unsaved5);
        if (common)
            io.CommonString(d.string);
        else
            io.String(d.string, StringArrayClass::CalculateIOBytesForFixedArray(512, 256, 256, 256, v), 1,
                      kStringTypePascal);
        HandleIf(io, OldForm(v) || common, d.linkLocations);
        LinkValueField(io, d.colors);
        HandleIf(io, !v.IsWin50File(), d.spotColors);
        if (OldForm(v)) {
            io(d.pictures);
        } else {
            NoSaveHandle<ZeroAlways> none;
            io(none);
            if constexpr (IO::kReading)
                d.pictures.SetHandle(Handle());
        }
        if (common || v.IsMacMem())
            io(d.printHeader, d.printSettings, d.pageFormat, d.printSettings2, d.pageFormat2);
    });
    if constexpr (IO::kReading) {
        if (v.IsRepresentationFile() && v.IsVersionSameOrOlderThan(kVersion4)) {
            d.colors.SetValue(Handle());
            d.spotColors.SetHandle(Handle());
            d.pictures.SetHandle(Handle());
        }
    }
}

void V4DocumentExtraData::ReadData(data& d, QVStream& in)
{
    FieldReader io(in);
    Fields(d, io);
}

void V4DocumentExtraData::WriteData(data& d, QVStream& out)
{
    if (!out.DataOutput())
        return;
    FieldWriter io(out);
    Fields(d, io);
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

// Opens the record's structure, which Rest closes. The calculation list is carried only from a file into
// Macintosh memory: read from that memory or from a Windows 5 file (which has none) it is none, and written to
// another stream it is written none.
template <typename IO>
void V4NoteBookData::Head(IO& io)
{
    data& d = data_;
    const VPRInfo& v = io.Vpr();
    io.Stream().BeginStructIO(4);
    if (v.IsCommonFile())
        io.CommonString(d.name);
    else
        io.String(d.name, StringArrayClass::CalculateIOBytesForFixedArray(32, 32, 64, 32, v), 1, kStringTypePascal);
    io(d.flags, d.windowRect, d.headerSheet, d.unsaved48, d.gatherList, d.chartList, d.unsaved60);
    if (!v.IsWin50File()) {
        if constexpr (!IO::kReading) {
            if (!v.IsMacMem())
                d.calcList.SetHandle(Handle());
        }
        io(d.calcList);
    }
    if constexpr (IO::kReading) {
        if (v.IsWin50File() || v.IsMacMem())
            d.calcList.SetHandle(Handle());
    }
    io(d.headerShort, d.drawingCount);
}

// The drawing record of the oldest documents: its window is a reference to the open window only (0 stored).
template <typename IO>
void V4NoteBookData::LegacyDrawing(IO& io)
{
    data& d = data_;
    NoSaveHandle<ZeroAlways> none;
    io.Struct(4, [&] {
        io(d.drawFlags);
        io.Filler(uint32_t{0});
        io(d.drawRect, none, none);
        io.Bytes(d.drawName);
        io(none);
    });
}

// The rest of the record; the writer notes where the two sheet counts landed. The window data is a reference
// to the open window only (0 stored). Forms without page formats read as none; a second page format of 0 is
// the first's.
template <typename IO>
void V4NoteBookData::Rest(IO& io)
{
    data& d = data_;
    const VPRInfo& v = io.Vpr();
    QVStream& stream = io.Stream();
    NoSaveHandle<ZeroAlways> none;
    io(d.postShort, none, none, d.colorList, none, none);
    LinkValueField(io, d.fonts);
    if constexpr (!IO::kReading)
        leadingSheetCountMark_ = stream.GetAlignedMarkForSize(2);
    io(d.sheetRecordCount);
    if constexpr (!IO::kReading)
        sheetCountMark_ = stream.GetAlignedMarkForSize(2);
    io(d.sheetCount, d.nextSheetID, d.currentSheetID, d.currentSheetIndex);
    if (OldForm(v)) {
        io(d.linkList);
        LinkValueField(io, d.windowBlocks);
        io(d.blindData);
    } else {
        // A tagged file always holds the document window's block (made from the open window at each save),
        // whether or not the notebook kept window blocks of an earlier save.
        if constexpr (IO::kReading) {
            io(d.windowBlocks);
        } else {
            const Handle held = d.windowBlocks.GetValue();
            if (v.IsRepresentationFile())
                d.windowBlocks.SetValue(Handle::FromId(1));
            LinkValueField(io, d.windowBlocks);
            d.windowBlocks.SetValue(held);
        }
        io(d.linkList, none, none);
    }
    LinkValueField(io, d.drawings);
    io.Filler(uint32_t{0});
    if (v.IsMacMem() || v.IsCommonFile()) {
        io(d.pageFormat, d.pageFormat2);
        if constexpr (IO::kReading) {
            if (d.pageFormat2.values[0] == 0)
                d.pageFormat2 = d.pageFormat;
        }
    } else if constexpr (IO::kReading) {
        d.pageFormat = d.pageFormat2 = PageFormatRecordClass::data{};
    }
    stream.EndStructIO();
}

void V4NoteBookData::Translate(QVStream& in, QVStream& out, TranslationData& td)
{
    const VPRInfo source = in.GetVPRInfo();
    const VPRInfo destination = out.GetVPRInfo();
    data& d = data_;
    FieldReader reader(in);
    FieldWriter writer(out);
    Head(reader);
    const int32_t regionIn = in.GetMarker();
    if (static_cast<int64_t>(regionIn) + kNotebookRegionBytes > in.GetLength())
        LException::Throw(kQVErrReadingFile, "notebook record past the end");
    LegacyDrawing(reader);
    Head(writer);
    const int32_t regionOut = out.GetMarker();
    LegacyDrawing(writer);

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

    Rest(reader);
    const bool tagged = source.IsCommonFile() || source.IsWin50File() || destination.IsCommonFile();
    const bool oldIntoMemory = source.IsMFile() && destination.IsMacMem();
    if ((tagged || oldIntoMemory) && d.sheetCount < 1)
        LException::Throw(kQVErrNoSheets, "Sheet handles less than 1");
    Rest(writer);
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
