// SheetSets.cpp - reading a file's sheet set into memory and writing memory's into a common file.
#include "fileio/sheetrecords/SheetSets.h"

#include "core/CellBlock.h"
#include "fileio/sheetrecords/OutlineRecords.h"
#include "fileio/sheetrecords/SorterRecords.h"
#include "fileio/sheetrecords/StoredCells.h"
#include "fileio/sheetrecords/TextRecords.h"
#include "fileio/streams/CompoundFileStream.h"
#include "fileio/streams/MemoryStreams.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <utility>

namespace QVIO {

namespace {

using Translator = std::function<void(QVStream&, QVStream&, int32_t, TranslationData&)>;

enum class Kind { kData, kSorter, kText };

Kind KindOfFlags(uint32_t flags)
{
    if (flags & (kSheetKindText | kSheetKindOutliner))
        return Kind::kText;
    if (flags & kSheetKindSorter)
        return Kind::kSorter;
    return Kind::kData;
}

TranslationParams AsInput(const TranslationParams& p)
{
    return TranslationParams(p.GetEndian(), p.GetFloatFormat(), p.GetAlignment(), kStreamUsageInput);
}

TranslationParams AsOutput(const TranslationParams& p)
{
    return TranslationParams(p.GetEndian(), p.GetFloatFormat(), p.GetAlignment(), kStreamUsageOutput);
}

// A new handle holding source's bytes (of the from form) translated into the to form; an empty handle for
// no source or an empty one. The source is not changed.
Handle TranslateInto(Handle source, const TranslationParams& fromParams, const VPRInfo& from,
                     const TranslationParams& toParams, const VPRInfo& to, const Translator& translate,
                     TranslationData& td)
{
    const int32_t size = source ? static_cast<int32_t>(GetHandleSize(source)) : 0;
    if (size <= 0) {
        Handle empty = QVIONewHandle(0);
        if (!empty)
            LException::Throw(QVIOMemErrorCode());
        return empty;
    }
    if (!IsValidHandleId(source))
        LException::Throw(kQVErrInvalidHandle);
    QVHandleStream in(source, AsInput(fromParams), from);
    struct GiveBack {
        QVHandleStream& s;
        ~GiveBack() { s.DetachDataHandle(); }
    } giveBack{in};
    QVHandleStream out(AsOutput(toParams), to);
    // The translation is about the source's size: growing by that much at a time moves a large cell block a
    // few times instead of once per 32 KB (the handle is trimmed to its length when detached). The file form
    // is the larger (numbers in 10 bytes instead of 8, cells about 10 % longer): a quarter more is room for
    // it in one step. Reading, where the budget counts every step, grows by the source's size.
    const int64_t step = to.IsRepresentationFile() ? std::min<int64_t>(INT32_MAX, size + int64_t{size} / 4) : size;
    out.SetGrowSize(static_cast<int32_t>(std::max<int64_t>(QVHandleStream::kDefaultGrowSize, step)));
    translate(in, out, size, td);
    if (in.GetMarker() != size)
        LException::Throw(kQVErrReadingFile, "sheet data not consumed whole");
    return out.DetachDataHandle();
}

const Translator kCells = [](QVStream& in, QVStream& out, int32_t, TranslationData& td) {
    CellListClass().Translate(in, out, td);
};
const Translator kTransitions = [](QVStream& in, QVStream& out, int32_t, TranslationData& td) {
    TransitionInfoClass().Translate(in, out, td);
};
const Translator kSorter = [](QVStream& in, QVStream& out, int32_t size, TranslationData& td) {
    SorterDataClass().Translate(in, out, size, td);
};
const Translator kTexts = [](QVStream& in, QVStream& out, int32_t, TranslationData& td) {
    PackedTextList().Translate(in, out, td);
};
const Translator kOutline = [](QVStream& in, QVStream& out, int32_t, TranslationData& td) {
    OutlineDataClass().Translate(in, out, td);
};

// A data sheet's exact cell block written as an extra block (its size, then its bytes) translated straight
// from the memory cell block into a compound file's stream at its top level, without the file form in a
// handle first: the bytes TranslateInto and WriteExtraBlock write. The block's size is patched once the
// translation has ended; its length is how far the translation wrote, as a handle's would be. Any other
// stream takes the handle.
void WriteExactCells(QVStream& out, Handle content, const TranslationParams& memParams, const VPRInfo& memInfo,
                     TranslationData& td)
{
    const int32_t size = content ? static_cast<int32_t>(GetHandleSize(content)) : 0;
    if (size <= 0 || out.GetDepth() != 0 || dynamic_cast<QVStructuredStorageStream*>(&out) == nullptr) {
        Handle file = TranslateInto(content, memParams, memInfo, out.GetTranslationParams(), out.GetVPRInfo(),
                                    kCells, td);
        struct Release {
            Handle h;
            ~Release() { QVIODisposeHandle(h); }
        } release{file};
        WriteExtraBlock(out, file);
        return;
    }
    if (!IsValidHandleId(content))
        LException::Throw(kQVErrInvalidHandle);
    const int32_t sizeMark = out.GetMarker();
    out << int32_t{0};
    const int32_t start = out.GetMarker();
    QVHandleStream in(content, AsInput(memParams), memInfo);
    struct GiveBack {
        QVHandleStream& s;
        ~GiveBack() { s.DetachDataHandle(); }
    } giveBack{in};
    kCells(in, out, size, td);
    if (in.GetMarker() != size)
        LException::Throw(kQVErrReadingFile, "sheet data not consumed whole");
    const int32_t end = out.GetLength();
    out.SetMarker(sizeMark, kStreamFromStart);
    out << static_cast<int32_t>(end - start);
    out.SetMarker(end, kStreamFromStart);
}

void CopyName(StringArrayClass& to, const StringArrayClass& from)
{
    std::memcpy(to.GetString(), from.GetString(), StringArrayClass::kMaxCapacity + 1);
    to.ResetInputStringBytes();
}

bool NameStartsWith(const StringArrayClass& name, const char* prefix)
{
    return std::strncmp(name.GetString(), prefix, std::strlen(prefix)) == 0;
}

// ---- memory to file -----------------------------------------------------------------------------------

void ReadMemorySheets(QVStream& in, SheetData& d, const VPRInfo& fileInfo, const TranslationParams& fileParams,
                      TranslationData& td)
{
    const VPRInfo& memInfo = in.GetVPRInfo();
    const TranslationParams& memParams = in.GetTranslationParams();
    for (int16_t i = 0; i < d.numberOfSheets; ++i) {
        MacDataSheet sheet;
        SetSheetNameInput(sheet.name, memInfo);
        in >> sheet;
        d.macSheets.push_back(sheet);
    }
    d.winSheets.reserve(d.macSheets.size());   // a sheet's record is costly to copy on growth
    for (size_t j = 0; j < d.macSheets.size(); ++j) {
        const MacDataSheet& mac = d.macSheets[j];
        WinDataSheet win(memInfo, memParams);
        win.leadValue = 1;
        win.macSheetNumber = mac.sheetID;
        CopyName(win.name, mac.name);
        win.columnCount = 255;
        win.rowCount = 500;
        win.gridPoint = {1, 1};
        const int32_t grid[9] = {1, 1, 38545, 1, 18, 0, 1, 40, 0};
        std::memcpy(win.gridSettings, grid, sizeof grid);
        int32_t previous = 0;
        win.specialColumns.reserve(255);
        for (int32_t p = 0; p < 255; ++p) {
            SpecialColStructs column;
            column.column = p;
            const int32_t edge = mac.columnEdges[p + 1] / 256;
            column.width = edge - previous;
            previous = edge;
            column.columnFlag = 1;
            column.formatCell.leadValue = 1;
            column.columnIndex = p;
            win.specialColumns.push_back(std::move(column));
        }
        win.defaultRowHeight = mac.rowHeight / 256;
        win.sheetIndex = static_cast<int32_t>(j);
        const int32_t view[4] = {1, 1, 500, 255};
        std::memcpy(win.viewSettings, view, sizeof view);
        const Handle content = Handle::FromId(mac.contentHandle.value);
        const Handle extra = Handle::FromId(mac.extraHandle.value);
        switch (KindOfFlags(mac.sheetFlags)) {
        case Kind::kData: {
            win.macCellHandle = content;
            win.extraBlockA = QVIONewHandle(0);   // the cells go straight to the file as the record is written
            if (!win.extraBlockA)
                LException::Throw(QVIOMemErrorCode());
            StoredCellsRec stored;
            if (d.copyStoredCells && FindStoredCells(content, DigestOfColumnFormulasInSheet(mac.sheetID),
                                                     fileInfo.GetVersion(), fileParams, stored)) {
                win.rowCount = stored.rowCount;
                win.columnCount = stored.columnCount;
                win.writeStoredCells = [source = stored.source, offset = stored.offset,
                                        length = stored.length](QVStream& out) {
                    source->CopyTo(out, offset, length);
                };
            } else {
                win.writeExtraBlockA = [content, &memParams, &memInfo, &td](QVStream& out) {
                    WriteExactCells(out, content, memParams, memInfo, td);
                };
            }
            d.digests.push_back(stored.digest);
            win.extraBlockB = TranslateInto(Handle(), memParams, memInfo, fileParams, fileInfo, kCells, td);
            break;
        }
        case Kind::kSorter:
            d.digests.push_back({});
            win.macCellHandle = CellNewHandle();   // a sheet of no cells
            d.scratch.push_back(win.macCellHandle);
            win.extraBlockA = TranslateInto(content, memParams, memInfo, fileParams, fileInfo, kTransitions, td);
            win.extraBlockB = TranslateInto(extra, memParams, memInfo, fileParams, fileInfo, kSorter, td);
            break;
        case Kind::kText:
            d.digests.push_back({});
            win.macCellHandle = CellNewHandle();
            d.scratch.push_back(win.macCellHandle);
            win.extraBlockA = TranslateInto(content, memParams, memInfo, fileParams, fileInfo, kTexts, td);
            win.extraBlockB = TranslateInto(extra, memParams, memInfo, fileParams, fileInfo, kOutline, td);
            break;
        }
        if (!win.macCellHandle)
            LException::Throw(QVIOMemErrorCode());
        d.scratch.push_back(win.extraBlockA);
        d.scratch.push_back(win.extraBlockB);
        d.winSheets.push_back(std::move(win));
    }
    d.numberOfWinSheets = static_cast<int32_t>(d.winSheets.size());
}

// The compound file's stream at its top level, counting and writing: where a sheet's cells land is a place in
// the file being made.
bool WritesCompoundFile(QVStream& out)
{
    return out.DataOutput() && out.GetDepth() == 0 && dynamic_cast<QVStructuredStorageStream*>(&out) != nullptr;
}

void WriteFileSheets(QVStream& out, SheetData& d)
{
    for (MacDataSheet& mac : d.macSheets) {
        SetSheetNameOutput(mac.name, out.GetVPRInfo());
        out << mac;
    }
    out << d.numberOfWinSheets;
    const bool compound = WritesCompoundFile(out);
    for (size_t j = 0; j < d.winSheets.size(); ++j) {
        WinDataSheet& win = d.winSheets[j];
        out << win;
        win.writeExtraBlockA = nullptr;   // it refers to the memory stream being read
        win.writeStoredCells = nullptr;
        if (!compound || KindOfFlags(d.macSheets[j].sheetFlags) != Kind::kData || win.storedCellsStart < 0 ||
            win.storedCellsEnd < win.storedCellsStart)
            continue;
        StoredCellsRec written;
        written.offset = win.storedCellsStart;
        written.length = win.storedCellsEnd - win.storedCellsStart;
        written.rowCount = win.rowCount;
        written.columnCount = win.columnCount;
        written.version = out.GetVPRInfo().GetVersion();
        written.params = out.GetTranslationParams();
        written.blockSize = GetHandleSize(win.macCellHandle);
        written.digest = d.digests[j] == CellDigest{} ? DigestOfCells(win.macCellHandle) : d.digests[j];
        written.formulaDigest = DigestOfColumnFormulasInSheet(win.macSheetNumber);
        NoteWrittenCells(win.macCellHandle, std::move(written));
    }
    out << d.currentSheetID;
}

// ---- file to memory -----------------------------------------------------------------------------------

void ReadFileSheets(QVStream& in, SheetData& d)
{
    for (int16_t i = 0; i < d.numberOfSheets; ++i) {
        MacDataSheet sheet;
        SetSheetNameInput(sheet.name, in.GetVPRInfo());
        in >> sheet;
        d.macSheets.push_back(sheet);
    }
    in >> d.numberOfWinSheets;
    // A Windows sheet takes at least its fixed fields: 30 int32 and three counts.
    if (d.numberOfWinSheets < 0 ||
        static_cast<int64_t>(d.numberOfWinSheets) * 100 > static_cast<int64_t>(in.GetLength()) - in.GetMarker())
        LException::Throw(kQVErrReadingFile, "more sheets than the data holds");
    // A sheet's record is costly to copy on growth; a file normally stores one per sheet.
    d.winSheets.reserve(static_cast<size_t>(std::clamp<int32_t>(d.numberOfSheets, 0, d.numberOfWinSheets)));
    for (int32_t j = 0; j < d.numberOfWinSheets; ++j) {
        WinDataSheet win(d.destinationInfo, d.destinationParams);
        win.macSheetNumber = static_cast<size_t>(j) < d.macSheets.size() ? d.macSheets[static_cast<size_t>(j)].sheetID : 0;
        in >> win;
        for (Handle h : {win.macCellHandle, win.extraBlockA, win.extraBlockB})
            if (h)
                d.scratch.push_back(h);
        d.winSheets.push_back(std::move(win));
    }
    in >> d.currentSheetID;
}

void WriteMemorySheets(QVStream& out, SheetData& d, const VPRInfo& fileInfo, const TranslationParams& fileParams,
                       TranslationData& td)
{
    const VPRInfo& memInfo = out.GetVPRInfo();
    const TranslationParams& memParams = out.GetTranslationParams();
    const bool windowsProducer = fileInfo.IsPlatformWin();
    const size_t pairs = std::min(d.macSheets.size(), d.winSheets.size());
    for (size_t i = 0; i < pairs; ++i) {
        MacDataSheet mac = d.macSheets[i];
        WinDataSheet& win = d.winSheets[i];
        CopyName(mac.name, win.name);
        Kind kind = KindOfFlags(mac.sheetFlags);
        if (windowsProducer) {
            if (NameStartsWith(mac.name, "Sorter")) {
                kind = Kind::kSorter;
                mac.sheetFlags = kSheetKindSorter;
            } else if (NameStartsWith(mac.name, "Outliner")) {
                kind = Kind::kText;
                mac.sheetFlags = kSheetKindOutliner;
            } else {
                kind = Kind::kData;
            }
            for (int32_t j = 0; j <= 256; ++j)
                mac.columnEdges[j] = j * 20480;
            if (win.specialColumns.size() == 255) {
                // Widths in points from the file: each edge must stay a coordinate (LCS, 32-bit).
                int64_t edge = 0;
                mac.columnEdges[0] = 0;
                for (int32_t k = 1; k <= 255; ++k) {
                    const int64_t width = win.specialColumns[static_cast<size_t>(k - 1)].width;
                    edge += 256 * width;
                    if (width < 0 || edge + 20480 > INT32_MAX)
                        LException::Throw(kQVErrReadingFile, "column widths past the coordinate range");
                    mac.columnEdges[k] = static_cast<int32_t>(edge);
                }
                mac.columnEdges[256] = mac.columnEdges[255] + 20480;
            }
            if (win.defaultRowHeight < 0 || win.defaultRowHeight > INT32_MAX / 256)
                LException::Throw(kQVErrReadingFile, "row height past the coordinate range");
            mac.rowHeight = win.defaultRowHeight * 256;
            if (kind == Kind::kData) {
                mac.scrollOrigin.v = win.gridSettings[1];
                mac.scrollOrigin.h = win.gridSettings[0];
                mac.settingByte1 = 0;
                mac.settingByte2 = 0;
                mac.rowLabelWidth = 47;
            }
        }
        Handle content, extra;
        switch (kind) {
        case Kind::kData:
            if (win.extraBlockA && GetHandleSize(win.extraBlockA) > 0) {
                // This system's exact cell block, in preference to the Windows cells: translated within the
                // block read where the forms allow (the memory form is the shorter), else into a new one.
                if (CellListClass::TranslateInPlace(win.extraBlockA, fileParams, fileInfo, memParams, memInfo,
                                                    td)) {
                    content = win.extraBlockA;   // the record's now: not released with the set
                    std::erase(d.scratch, content);
                    win.extraBlockA = Handle();
                } else {
                    content = TranslateInto(win.extraBlockA, fileParams, fileInfo, memParams, memInfo, kCells, td);
                }
                if (d.source && !windowsProducer && win.storedCellsStart >= 0 &&
                    win.storedCellsEnd > win.storedCellsStart) {
                    StoredCellsRec stored;
                    stored.source = d.source;
                    stored.offset = win.storedCellsStart;
                    stored.length = win.storedCellsEnd - win.storedCellsStart;
                    stored.rowCount = win.rowCount;
                    stored.columnCount = win.columnCount;
                    stored.version = fileInfo.GetVersion();
                    stored.params = fileParams;
                    stored.blockSize = GetHandleSize(content);
                    stored.digest = DigestOfCells(content);
                    stored.formulaDigest = win.formulaDigest;
                    RememberStoredCells(content, std::move(stored));
                }
            } else {
                content = win.macCellHandle;   // the record's now: not released with the set
                std::erase(d.scratch, content);
                win.macCellHandle = Handle();
            }
            extra = QVIONewHandle(0);
            break;
        case Kind::kSorter:
            content = TranslateInto(win.extraBlockA, fileParams, fileInfo, memParams, memInfo, kTransitions, td);
            extra = TranslateInto(win.extraBlockB, fileParams, fileInfo, memParams, memInfo, kSorter, td);
            break;
        case Kind::kText:
            content = TranslateInto(win.extraBlockA, fileParams, fileInfo, memParams, memInfo, kTexts, td);
            extra = TranslateInto(win.extraBlockB, fileParams, fileInfo, memParams, memInfo, kOutline, td);
            break;
        }
        if (!extra)
            LException::Throw(QVIOMemErrorCode());
        mac.contentHandle.value = content.Id();
        mac.extraHandle.value = extra.Id();
        SetSheetNameOutput(mac.name, memInfo);
        out << mac;
    }
}

}  // namespace

template <typename Source, typename Destination>
SheetDataClass<Source, Destination>::~SheetDataClass()
{
    for (Handle h : data_.scratch)
        if (h && IsValidHandleId(h))
            QVIODisposeHandle(h);
}

template <typename Source, typename Destination>
void SheetDataClass<Source, Destination>::Translate(QVStream& in, QVStream& out, TranslationData& td)
{
    if constexpr (std::is_same_v<Source, MMemSheetAdapter>) {
        ReadMemorySheets(in, data_, out.GetVPRInfo(), out.GetTranslationParams(), td);
        WriteFileSheets(out, data_);
    } else {
        if (auto* compound = dynamic_cast<QVStructuredStorageStream*>(&in); compound && in.GetDepth() == 0)
            data_.source = compound->HoldContents();
        ReadFileSheets(in, data_);
        WriteMemorySheets(out, data_, in.GetVPRInfo(), in.GetTranslationParams(), td);
    }
}

template class SheetDataClass<PFileSheetAdapter, MMemSheetAdapter>;
template class SheetDataClass<MMemSheetAdapter, PFileSheetAdapter>;

}  // namespace QVIO
