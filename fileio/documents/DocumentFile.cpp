// DocumentFile.cpp - ReadFile, WriteFile and the entry points around them.
#include "fileio/documents/DocumentFile.h"

#include "core/CellBlock.h"
#include "core/SparseList.h"
#include "document/notebook/Notebook.h"
#include "fileio/chartrecords/ChartListRecords.h"
#include "fileio/documents/Sequencers.h"
#include "fileio/sheetrecords/ReadCellsCheck.h"
#include "fileio/sheetrecords/StoredCells.h"
#include "fileio/memory/QVIOMemManager.h"
#include "fileio/streams/CompoundFileStream.h"
#include "fileio/streams/FileBlock.h"
#include "fileio/streams/FileIdentifier.h"
#include "fileio/streams/MemoryStreams.h"

#include <cstring>
#include <memory>
#include <string>
#include <sys/stat.h>

using namespace QVIO;

namespace {

// Reads a document file into a new notebook handle and writes a notebook as a compound file,
// turning each LException into an error code. A read identifies the file, picks one of three
// sequencers by file type, translates into a handle stream and checks the notebook before the
// caller sees it. A write puts down a provisional header and tag list, streams the parts after
// them, then goes back to fill in the real values. Both directions use the same memory layout,
// from MemoryParams and MemoryVPR, and both reset FileBlockClass's first-block state before
// translating. The FSRef entry points only resolve a path and pass on.
TranslationParams MemoryParams(EStreamUsage usage)
{
    return TranslationParams(kEndianLittle, kFloatFormatDouble, kAlign2, usage);
}

// A notebook in memory is described as version 7 Macintosh whatever the version of the file, so
// what a read produces has the layout that a write expects.
VPRInfo MemoryVPR()
{
    return VPRInfo(kVersion7, kPlatformMac, kRepresentationMemory);
}

// The file side differs from memory in float format and alignment, 80-bit extended at 8 against
// double at 2, so records have to be translated field by field and cannot go out as raw memory.
TranslationParams CompoundFileParams()
{
    return TranslationParams(kEndianLittle, kFloatFormatExtended80, kAlign8, kStreamUsageOutput);
}

// A handle stream over a notebook it must never free.
class BorrowedNotebook {
public:
    explicit BorrowedNotebook(Handle notebook) : stream_(notebook, MemoryParams(kStreamUsageInput), MemoryVPR()) {}
    // Detaching gives the handle back before the stream is destroyed, also when an exception ends
    // the scope.
    ~BorrowedNotebook() { stream_.DetachDataHandle(); }
    QVHandleStream& Stream() { return stream_; }

private:
    QVHandleStream stream_;
};

// path is assigned only on success. A path that does not fit into 4096 bytes, its closing zero
// included, makes FSRefMakePath fail.
bool PathOf(const FSRef& ref, std::string& path)
{
    UInt8 buffer[4096];
    if (FSRefMakePath(&ref, buffer, sizeof buffer) != noErr)
        return false;
    path = reinterpret_cast<const char*>(buffer);
    return true;
}

// A file that stat cannot examine counts as 0 bytes; no error is raised here.
int64_t FileBytes(const std::string& path)
{
    struct stat st {};
    return stat(path.c_str(), &st) == 0 ? static_cast<int64_t>(st.st_size) : 0;
}

// A handle field of the notebook read back: empty, or a block this read made.
bool MadeByThisRead(uint32_t id)
{
    // The memory manager has a non-zero serial for a block it made; an id that merely came out of
    // the file has none.
    return id == 0 || QVIOMemManager::Instance().SerialOf(Handle::FromId(id)) != 0;
}

// The four bytes are copied because a field in a 2-byte aligned record need not suit a 32-bit
// load. The caller must have made sure that offset + 4 lies inside the handle.
uint32_t FieldAt(Handle h, size_t offset)
{
    uint32_t v = 0;
    std::memcpy(&v, *h + offset, 4);
    return v;
}

// A Windows version-5 file counts the default pages it stores, which reading drops: the notebook read counts
// the pages it kept.
void CountPagesKept(Handle notebook)
{
    if (GetHandleSize(notebook) < static_cast<Size>(sizeof(NoteBookRec)))
        return;   // refused by the checks
    NoteBookRec* nb = reinterpret_cast<NoteBookRec*>(*notebook);
    const Handle drawings = nb->drawings;
    // The count follows from the size of the drawing records: if ten pages were stored and eight
    // kept, eight records remain and the count becomes 8; without a handle it is 0. A negative
    // count is left alone so that CheckReadNotebook still refuses it. A partial record is lost in
    // the division and then fails the size test there.
    if (nb->drawingCount >= 0)
        nb->drawingCount = static_cast<int16_t>((drawings ? GetHandleSize(drawings) : 0) / sizeof(DrawRec));
}

// The checks a notebook passes before it is handed out.
void CheckReadNotebook(Handle notebook, int32_t headerSheets, int16_t storedSheets, int16_t sheetsRead,
                       bool tagged)
{
    // Each test leans on those before it: the size admits the record, the count admits the sheet
    // records, and a handle is proved to belong to this read before a list or cell check follows
    // it.
    const Size size = GetHandleSize(notebook);
    if (size < static_cast<Size>(sizeof(NoteBookRec)))
        LException::Throw(kQVErrReadingFile, "notebook record missing");
    NoteBookRec nb;
    std::memcpy(&nb, *notebook, sizeof nb);
    if (nb.sheetCount < 1)
        LException::Throw(kQVErrNoSheets, "Sheet handles less than 1");
    // The size must match exactly: a count of 3 needs the record plus three SheetRecs, no more and
    // no less. This also keeps the sheet loop below inside the handle.
    if (size != static_cast<Size>(sizeof(NoteBookRec) + sizeof(SheetRec) * static_cast<size_t>(nb.sheetCount)))
        LException::Throw(kQVErrReadingFile, "sheet records do not match the sheet count");
    // A missing handle counts as 0 bytes, so it passes only with a page count of 0.
    if (nb.drawingCount < 0 || (nb.drawings ? GetHandleSize(nb.drawings) : 0) !=
                                   static_cast<Size>(sizeof(DrawRec)) * nb.drawingCount)
        LException::Throw(kQVErrReadingFile, "drawing records do not match the page count");
    // headerSheets keeps its full 32 bits. A header count of 65537 is narrowed to 1 in the
    // summary, but here it is compared whole and refused even if the notebook holds one sheet.
    if (tagged && (headerSheets != nb.sheetCount || storedSheets != nb.sheetCount || sheetsRead != nb.sheetCount ||
                   nb.sheetCount2 != nb.sheetCount))
        LException::Throw(kQVErrReadingFile, "sheet counts disagree");
    // Offsets of the 4-byte handle fields; legacyPrint supplies three of them and reserved9 two. A
    // new handle field in NoteBookRec must be added here, or its value reaches the caller
    // untested.
    static constexpr size_t kHandleFields[] = {
        offsetof(NoteBookRec, colorTable),    offsetof(NoteBookRec, gatherList),    offsetof(NoteBookRec, chartList),
        offsetof(NoteBookRec, calcList),      offsetof(NoteBookRec, drawPrintRecord),
        offsetof(NoteBookRec, dataPrintRecord), offsetof(NoteBookRec, legacyPrint),
        offsetof(NoteBookRec, legacyPrint) + 4, offsetof(NoteBookRec, legacyPrint) + 8,
        offsetof(NoteBookRec, movies),        offsetof(NoteBookRec, splitInfo),     offsetof(NoteBookRec, infoList),
        offsetof(NoteBookRec, importLinks),   offsetof(NoteBookRec, customColors),  offsetof(NoteBookRec, spotColors),
        offsetof(NoteBookRec, pdfData),       offsetof(NoteBookRec, printHeader),   offsetof(NoteBookRec, colorList),
        offsetof(NoteBookRec, fontList),      offsetof(NoteBookRec, links),         offsetof(NoteBookRec, reserved9),
        offsetof(NoteBookRec, reserved9) + 4, offsetof(NoteBookRec, drawings),      offsetof(NoteBookRec, sheetViewState),
    };
    for (size_t offset : kHandleFields)
        if (!MadeByThisRead(FieldAt(notebook, offset)))
            LException::Throw(kQVErrReadingFile, "a linked handle without its block");
    // The check's own code is thrown, not the general kQVErrReadingFile, so the caller can tell
    // which check failed.
    if (const OSErr charts = CheckChartListsAfterRead(nb.chartList, nb.gatherList))
        LException::Throw(charts, "a damaged chart or gather list");
    for (Handle list : {nb.gatherList, nb.chartList, nb.links, nb.importLinks, nb.calcList})
        if (list && ListSanity(list, 0, 1) != noErr)
            LException::Throw(kQVErrDamagedList, "a damaged list");
    for (int16_t i = 0; i < nb.sheetCount; ++i) {
        SheetRec sheet;
        // Sheet record i starts at sizeof(NoteBookRec) + i * sizeof(SheetRec), directly behind the
        // notebook record in the same handle.
        std::memcpy(&sheet, *notebook + sizeof(NoteBookRec) + sizeof(SheetRec) * static_cast<size_t>(i),
                    sizeof sheet);
        for (uint32_t id : {sheet.content.Id(), sheet.extra.Id()})
            if (!MadeByThisRead(id))
                LException::Throw(kQVErrReadingFile, "a sheet handle without its block");
        // The flags decide what content is: a cell block only if none of the kSheetFlagsNotData
        // bits is set. A sheet without content passes.
        if ((sheet.flags & kSheetFlagsNotData) == 0 && sheet.content && CheckReadCells(sheet.content) != noErr)
            LException::Throw(kQVErrReadingFile, "a damaged cell block");
        // An outline's or text sheet's texts are a list its items are looked up in.
        if ((sheet.flags & (kSheetFlagText | kSheetFlagOutliner)) && sheet.content &&
            ListSanity(sheet.content, 0, 1) != noErr)
            LException::Throw(kQVErrDamagedList, "a damaged outline text list");
    }
}

// The read budget holds for one read only.
struct ReadBudgetScope {
    // Runs on every way out of ReadNotebook, early returns included, so later allocations are not
    // held to this file's budget.
    ~ReadBudgetScope() { QVIOMemManager::Instance().ClearReadBudget(); }
};

// Returns 0 with both results set, or a non-zero code with neither touched: everything is built in
// locals until the last check and the close have succeeded. stream is declared outside the try so
// that the handler can still close it.
int32_t ReadNotebook(Handle* document, MFileHeaderStruct* summary, const FileRef& file)
{
    const ReadBudgetScope budget;
    QVIOMemManager& memory = QVIOMemManager::Instance();
    memory.Initialize();
    // Set before the file is identified and read, so that the allocations of both fall under it.
    // By the rule in the header, a 1 MiB file may take 528 MiB.
    memory.SetReadBudgetForInput(FileBytes(file.path));
    FileBlockClass::ResetFirstBlockProcessed();
    std::unique_ptr<QVFileStream> stream;
    try {
        FileIdentifier identifier(file);
        const int16_t identified = identifier.IdentifyFile();
        // Identification fails with a code instead of an exception, and that code is passed on
        // unchanged.
        if (identified != 0)
            return identified;
        stream.reset(identifier.CreateAndInitializeFileStream());
        if (!stream)
            return kQVErrNoFileStream;
        stream->OpenDataFork(1);
        // The notebook starts as a zero-length handle, which out extends as the sequencer writes.
        Handle data = QVIONewHandle(0);
        if (!data)
            LException::Throw(QVIOMemErrorCode());
        QVHandleStream out(data, MemoryParams(kStreamUsageOutput), MemoryVPR());
        TranslationData td;
        QVFileInfo info;
        // Starts from the caller's values, so a field that a case below does not set, such as
        // creator for types 2 and 3, comes back unchanged.
        MFileHeaderStruct result = *summary;
        int32_t headerSheets = 0;
        int16_t storedSheets = 0, sheetsRead = 0;
        bool tagged = true;
        switch (identifier.GetFileType()) {
        case 3: {
            CommonFToMacMemSequencer reader;
            reader.TranslateIn(*stream, out, td, info);
            const CommonFileHeader& h = reader.GetCommonFileHeader();
            result.taggedFile = 1;
            result.fileVersion = 6;
            result.programVersion = 0;
            result.numberOfSheets = static_cast<int16_t>(h.GetNumberOfSheets());
            result.numberOfDrawings = h.GetNumberOfDrawings();
            result.optionalParts = 0;
            headerSheets = h.GetNumberOfSheets();
            storedSheets = reader.StoredSheetCount();
            sheetsRead = reader.SheetsRead();
            break;
        }
        case 2: {
            PFileToMacMemSequencer reader;
            reader.TranslateIn(*stream, out, td, info);
            result.taggedFile = 1;
            result.fileVersion = 5;
            result.programVersion = 0;
            result.numberOfSheets = static_cast<int16_t>(reader.GetPFileHeader().GetNumberOfSheets());
            result.numberOfDrawings = static_cast<int16_t>(reader.GetPFileHeader().GetNumberOfDrawings());
            result.optionalParts = 0;
            headerSheets = reader.GetPFileHeader().GetNumberOfSheets();
            storedSheets = reader.StoredSheetCount();
            sheetsRead = reader.SheetsRead();
            break;
        }
        case 1: {
            MFileHeader h;
            // The header is read first because its validity and version decide whether the file is
            // accepted, before the sequencer translates anything.
            const int32_t status = h.InitFromStream(*stream);
            if (status != 0)
                LException::Throw(status);
            if (h.GetFileVersion() <= kVersion1)
                LException::Throw(kQVErrFileNotIdentified, "File Type Not Identified");
            if (const int32_t copied = CopyMFileHeaderToStruct(h, result); copied != 0)
                LException::Throw(copied);
            result.taggedFile = 0;
            FileBlockClass first(*stream, td);
            MFileToMacMemSequencer().TranslateIn(*stream, out, td, info);
            // headerSheets and the two sheet counts are still 0 in this case, so CheckReadNotebook
            // must not compare them.
            tagged = false;
            break;
        }
        default:
            LException::Throw(kQVErrFileNotIdentified, "File Type Not Identified");
        }
        // Takes the handle away from out, which would otherwise still own it when the try block
        // ends.
        Handle notebook = out.DetachDataHandle();
        // Has to come before the checks, which compare the page count with the drawing records.
        if (identifier.GetFileType() == 2)
            CountPagesKept(notebook);
        CheckReadNotebook(notebook, headerSheets, storedSheets, sheetsRead, tagged);
        // Closed before the results are handed over: if closing throws, the read still fails with
        // the caller's variables untouched.
        stream->CloseDataFork();
        *summary = result;
        *document = notebook;
        return 0;
    } catch (const LException& e) {
        if (stream) {
            try {
                // A second failure while closing is swallowed, so the caller gets the code of the
                // first one.
                stream->CloseDataFork();
            } catch (const LException&) {
            }
        }
        // Releases what the read had allocated so far, including a notebook already detached from
        // out.
        memory.CleanUp();
        // An exception that carries code 0 must not look like success.
        return e.GetErrorCode() != 0 ? e.GetErrorCode() : kQVErrReadingFile;
    }
}

// Writes in one forward pass and then patches. The header, tags and sheet counts stand before the
// data that decides them, so they are written once to reserve their place and again when the
// sequencer is done. The final sheet count is the writer's: if the caller says 5 and 4 are
// written, the header and both count fields end up as 4.
int32_t WriteNotebook(Handle notebook, int32_t documentWindow, const FileRef& target, int16_t sheets,
                      int16_t drawings, bool saveAsVersion6)
{
    const TranslationParams fileParams = CompoundFileParams();
    const VPRInfo fileVPR(saveAsVersion6 ? kVersion6 : kVersion7, kPlatformAny, kRepresentationFile);
    const uint32_t versionNumber = saveAsVersion6 ? 600 : 700;
    const EVersion writerVersion = saveAsVersion6 ? kVersion6 : kVersion7;
    try {
        if (!notebook || GetHandleSize(notebook) < static_cast<Size>(sizeof(NoteBookRec)))
            LException::Throw(kQVErrInvalidHandle, "no notebook");
        FileBlockClass::ResetFirstBlockProcessed();
        // Clears what an earlier write may have left, so that AdoptWrittenCells takes up only the
        // cells of this one.
        DropWrittenCells();
        // Translated straight into "Contents" of a new compound file beside the target, which replaces the
        // target only once it is complete (see CompoundFileStream.h).
        QVStructuredStorageStream parts(target, fileParams, fileVPR);
        parts.OpenDataFork(2);
        const int32_t headerMark = parts.GetMarker();
        CommonFileHeader header;
        header.InitFromData(versionNumber, writerVersion, kPlatformMac, kEndianLittle, static_cast<EStructAlignment>(0),
                            sheets, drawings);
        header.Write(parts);
        // The list has its full kTagCount entries from the start, so the second streamOut at
        // tagMark covers the same bytes. Its header lies before tagMark and is written once.
        QVTagList tags(kTagCount, 0);
        tags.streamOutHeader(parts);
        const int32_t tagMark = parts.GetMarker();
        tags.streamOut(parts);

        // Declared outside the block because its counts and marks are needed for the patches,
        // while the borrowed stream ends with the translation.
        MacMemToCommonFSequencer writer;
        {
            BorrowedNotebook source(notebook);
            TranslationData td;
            td.documentWindow = documentWindow;
            writer.TranslateOut(source.Stream(), parts, td, header, tags);
        }
        // The patches move the marker back; it returns to this position before the length is taken
        // and the stream is closed.
        const int32_t end = parts.GetMarker();
        CommonFileHeader final;
        final.InitFromData(versionNumber, writerVersion, kPlatformMac, kEndianLittle, static_cast<EStructAlignment>(0),
                           writer.NumberOfSheetsWritten(), header.GetNumberOfDrawings());
        parts.SetMarker(headerMark, kStreamFromStart);
        final.Write(parts);
        parts.SetMarker(tagMark, kStreamFromStart);
        tags.streamOut(parts);
        for (int32_t mark : {writer.SheetCountMark(), writer.LeadingSheetCountMark()}) {
            parts.SetMarker(mark, kStreamFromStart);
            // Alignment padding would push the number off its marked place and into the data
            // behind it.
            parts.WriteIntegerNoAlignment(writer.NumberOfSheetsWritten());
        }
        parts.SetMarker(end, kStreamFromStart);
        const int64_t contentsLength = parts.GetLength();
        // Marked only after the last patch, so an exception at any earlier step leaves the new
        // file incomplete and the target as it was.
        parts.MarkWriteComplete();
        parts.CloseDataFork();
        AdoptWrittenCells(target.path, contentsLength);   // the new file holds these sheets' cells now
        return 0;
    } catch (const LException& e) {
        // Cells noted during a failed write must not serve as the source of a later save.
        DropWrittenCells();
        return e.GetErrorCode() != 0 ? e.GetErrorCode() : ioErr;
    }
}

}  // namespace

// header is required even from a caller that wants only the notebook; a null pointer is refused
// before the file is opened.
int32_t ReadFileAt(Handle* document, MFileHeaderStruct* header, const FileRef& file)
{
    if (document == nullptr || header == nullptr)
        return paramErr;
    return ReadNotebook(document, header, file);
}

int32_t WriteFileAt(Handle notebook, int32_t documentWindow, const FileRef& target, int16_t sheets, int16_t drawings,
                    bool compound, bool saveAsVersion6)
{
    if (!compound)
        return kQVErrUnsupported;   // only the common compound form is written
    return WriteNotebook(notebook, documentWindow, target, sheets, drawings, saveAsVersion6);
}

// Behaves as ReadFileAt once the path is known. A reference that yields no path gives fnfErr
// before the pointers are tested.
int32_t ReadFile(Handle* document, MFileHeaderStruct* header, FSRef file)
{
    std::string path;
    if (!PathOf(file, path))
        return fnfErr;
    return ReadFileAt(document, header, FileRef{path});
}

// The target is resolved before compound is tested, so a reference without a path gives fnfErr
// even when compound is false.
int32_t WriteFile(Handle notebook, int32_t documentWindow, FSRef target, int16_t sheets, int16_t drawings,
                  bool compound, bool saveAsVersion6)
{
    std::string path;
    if (!PathOf(target, path))
        return fnfErr;
    return WriteFileAt(notebook, documentWindow, FileRef{path}, sheets, drawings, compound, saveAsVersion6);
}

// Each call makes a new object owned by the returned pointer, so changing one does not affect
// another. The usage is output, as for the memory side of a read.
Loki::SmartPtr<TranslationParams> TransParamsForMacMem()
{
    return Loki::SmartPtr<TranslationParams>(new TranslationParams(MemoryParams(kStreamUsageOutput)));
}

Loki::SmartPtr<VPRInfo> VPRInfoForMacMem()
{
    return Loki::SmartPtr<VPRInfo>(new VPRInfo(MemoryVPR()));
}

// Differs from VPRInfoForMacMem in the platform alone.
Loki::SmartPtr<VPRInfo> VPRInfoForWinMem()
{
    return Loki::SmartPtr<VPRInfo>(new VPRInfo(kVersion7, kPlatformWin, kRepresentationMemory));
}

// The version is ignored: this factory and the two below return a default TranslationData for
// every EVersion.
Loki::SmartPtr<TranslationData> TransDataCommFToMacMem(EVersion)
{
    return Loki::SmartPtr<TranslationData>(new TranslationData());
}

Loki::SmartPtr<TranslationData> TransDataPFileToMacMem(EVersion)
{
    return Loki::SmartPtr<TranslationData>(new TranslationData());
}

Loki::SmartPtr<TranslationData> TransDataMFileToMacMem(EVersion)
{
    return Loki::SmartPtr<TranslationData>(new TranslationData());
}

// Validity is tested before the first assignment, which is what keeps the target whole on failure.
// The sheet count is narrowed to 16 bits here.
int32_t CopyMFileHeaderToStruct(const MFileHeader& from, MFileHeaderStruct& to)
{
    if (!from.IsHeaderValid())
        return kQVErrBadOldHeader;
    to.creator = from.GetCreator();
    to.fileVersion = static_cast<uint32_t>(from.GetFileVersion());
    to.programVersion = from.GetProgramVersion();
    to.numberOfSheets = static_cast<int16_t>(from.GetNumberOfSheets());
    to.numberOfDrawings = from.GetNumberOfDrawings();
    to.optionalParts = static_cast<uint32_t>(from.GetOptionalParts());
    to.numberOfSlideShows = from.GetNumberOfSlideShows();
    return 0;
}

int32_t WriteXMLReport(Handle, int32_t, const FSSpec*, const char*, int16_t, int16_t, uint8_t)
{
    return 0;
}
