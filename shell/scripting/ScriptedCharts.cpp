// ScriptedCharts.cpp - the scripted chart request (see the header).
#include "shell/scripting/ScriptedCharts.h"

#include "UI_Sources/UIFile/CellText.h"
#include "UI_Sources/UIFile/ImportDriver.h"
#include "UI_Sources/UIFile/ImportRec.h"
#include "chart/engine/ChartFonts.h"
#include "chart/objects/ChartObjects.h"
#include "chart/objects/ChartRequests.h"
#include "chart/objects/NewChart.h"
#include "chart/objects/chooser/TemplateCollection.h"
#include "core/CellBlock.h"
#include "core/ResourceStrings.h"
#include "core/DocList.h"
#include "document/notebook/CellCommands.h"
#include "document/notebook/DocumentState.h"
#include "document/notebook/Notebook.h"
#include "document/notebook/ShowSheets.h"
#include "document/slides/ChartCommand.h"
#include "document/slides/Export.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/DrawingPages.h"
#include "document/windows/library/LibraryWindows.h"
#include "document/windows/outline/OutlineItems.h"
#include "drawing/dialogs/ColorData.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/elements/placed/PlacedPDF.h"
#include "framework/Alerts.h"
#include "framework/ClassMessages.h"
#include "framework/FileErrors.h"
#include "framework/InputUtilities.h"
#include "framework/OutputFiles.h"
#include "framework/StringUtilities.h"
#include "shell/EditCommands.h"
#include "shell/FileCommands.h"
#include "shell/preferences/Preferences.h"
#include "shell/scripting/ScriptingParameters.h"
#include "shell/Shell.h"
#include "toolbox/cf/CFURL.h"
#include "toolbox/events/Events.h"
#include "toolbox/intl/ScriptManager.h"
#include "toolbox/resources/ShareFolder.h"
#include "toolbox/scrap/Scrap.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

// Runs one scripted chart request from start to end and replies with the finished chart or with an
// error code and text. ExecuteScript drives it: it saves the settings it will change, opens the
// library, finds the template, makes an unshown document with a data sheet and a drawing page, has
// GetInputData bring in the cells, generates the chart and hands the selected page to Output.
// Output sends the result in the reply, to the clipboard, or to a file through
// WriteThroughTemporary. The steps pass their work along in the request, the current document and
// the shared new-chart globals, so their order matters. Once the settings are saved, every later
// path runs the same cleanup.
ScriptDataRec* ScriptData = nullptr;

namespace {

constexpr int16_t kScriptTextsList = 6060;
constexpr int16_t kNoDataText = 15;
constexpr int16_t kExportFailedText = 16;
constexpr uint8_t kScriptTextColorIndex = 90;

// code and text (at most 255 bytes, cut where a character begins) as the reply's error.
void Reply(int16_t code, const std::string& text)
{
    Str255 message;
    // The length byte of a Pascal string holds at most 255. The loop looks at the first byte left
    // out: while that is a UTF-8 continuation byte, the cut lies inside a character and moves
    // back. If a three-byte character fills bytes 254 to 256 of a 300-byte text, the length goes
    // from 255 to 254 and the whole character is dropped.
    size_t length = std::min<size_t>(text.size(), 255);
    while (length > 0 && length < text.size() && (uint8_t(text[length]) & 0xC0) == 0x80)
        --length;
    message[0] = uint8_t(length);
    std::memcpy(message + 1, text.data(), length);
    IACreturnerror(code, message);
}

void ReplyListText(int16_t code, int16_t item)
{
    Str255 text{};
    QVGetIndString(text, kScriptTextsList, item);
    IACreturnerror(code, text);
}

// 1103 with the list's text and the reason after it: "The chart could not be written ...: <why>."
void ReplyExportFailed(const std::string& why)
{
    Str255 text{};
    QVGetIndString(text, kScriptTextsList, kExportFailedText);
    std::string words(reinterpret_cast<const char*>(text + 1), text[0]);
    // The list's text ends as a sentence, so its closing stops and blanks come off before the
    // reason is joined on; otherwise the reply would read ".: ".
    while (!words.empty() && (words.back() == '.' || words.back() == ' '))
        words.pop_back();
    Reply(kScriptExportFailed, words + ": " + why + ".");
}

// 1101: "The file could not be imported(code): why." with code the import error, or without the number
// when nothing was read.
void ReplyImportFailed(OSErr code, const std::string& why)
{
    // With fnfErr (-43) and the reason "/a/b does not exist" this gives "The file could not be
    // imported(-43): /a/b does not exist."; an empty reason leaves out the colon and ends with the
    // stop alone.
    std::string text = "The file could not be imported";
    if (code != noErr)
        text += "(" + std::to_string(code) + ")";
    Reply(kScriptImportFailed, text + (why.empty() ? "." : ": " + why + "."));
}

// Why the input file cannot be imported, with the code of the failure; noErr when it is a regular file that
// exists, can be read and holds at most kMostCellsFileBytes. Nothing is read, and opening never waits: a
// pipe is refused before it is opened, and the open does not block.
OSErr InputFileProblem(const std::string& path, std::string* why)
{
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) {
        // errno is copied at once, because building the text may make calls that overwrite it.
        // Whatever the reason stat failed, the code returned is fnfErr; just the words tell the
        // cases apart.
        const int error = errno;
        *why = error == ENOENT || error == ENOTDIR ? "does not exist" : SystemErrorText(error);
        return fnfErr;
    }
    if (!S_ISREG(info.st_mode)) {
        *why = S_ISDIR(info.st_mode) ? "is a folder" : "is not a regular file (a pipe, a device or a socket)";
        return ioErr;
    }
    // The size is tested before the file is opened, and a file of exactly the limit passes. The
    // shift by 20 turns bytes into megabytes for the message: 67108864 bytes would read as 64 MB.
    if (uint64_t(info.st_size) > kMostCellsFileBytes) {
        *why = "is larger than " + std::to_string(kMostCellsFileBytes >> 20) + " MB";
        return paramErr;
    }
    // Opening proves that the file can be read, which stat does not tell. O_NONBLOCK keeps a pipe
    // put at the path since the stat from holding the program up, and O_NOCTTY keeps a terminal
    // from becoming the controlling one.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        const int error = errno;
        *why = "cannot be read: " + SystemErrorText(error);
        return permErr;
    }
    struct stat opened {};
    // The path may name something else by the time it is opened, so the descriptor itself is
    // asked. Despite its name, same means that the opened thing is a regular file, not that it is
    // the one stat saw.
    const bool same = fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode);
    close(fd);
    if (!same) {
        *why = "is not a regular file (a pipe, a device or a socket)";
        return ioErr;
    }
    return noErr;
}

// Data past the sheet's limits are never charted in part: the words for what is past them, empty when
// nothing is.
std::string PastTheLimits(int64_t rows, int64_t columns)
{
    // A count equal to the limit passes. Callers that know just that something was cut off pass
    // the limit plus one. Rows are tested first, so data past both limits are reported by their
    // rows.
    if (rows > int64_t(kMostCellRows))
        return "more than 32,000 rows";
    if (columns > int64_t(kMostCellColumns))
        return "more than " + std::to_string(kMostCellColumns) + " columns";
    return {};
}

std::string PText(ConstStr255Param s) { return std::string(reinterpret_cast<const char*>(s + 1), s[0]); }

// The library a request names: an absolute path as it stands; a bare file name in the library folders
// (the share folder's, then the user's own); "" for anything else.
std::string LibraryFile(const std::string& name)
{
    // An absolute path comes back without a look at the disk, so the opening has to find out
    // whether it exists. A relative path with a slash in it is refused, which keeps a bare name
    // inside the library folders.
    if (name.empty())
        return {};
    if (name[0] == '/')
        return name;
    if (name.find('/') != std::string::npos || name == "." || name == "..")
        return {};
    std::vector<std::string> folders;
    // The order decides between equal names: the share folder's library hides the user's own.
    folders.push_back(ShareFolderPath() + "/Libraries");
    if (const std::string data = UserDataFolderPath(); !data.empty())
        folders.push_back(data + "/Libraries");
    for (const std::string& folder : folders) {
        const std::string path = folder + "/" + name;
        struct stat st{};
        // lstat does not follow links, so a symbolic link in a library folder is passed over, even
        // one that leads to a regular file.
        if (lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode))
            return path;
    }
    return {};
}

bool OpenRequestLibrary(ConstStr255Param libraryPath)
{
    // An unresolved name ends here as false, without the opening being tried; ExecuteScript turns
    // either failure into the same reply.
    const std::string path = LibraryFile(PText(libraryPath));
    return !path.empty() && OpenALibraryAt(path.c_str());
}

// A new file beside target, written by write and then renamed over target (a file there is replaced only
// then; on any failure the new file goes and target is as it was, and *why says what failed).
bool WriteThroughTemporary(const std::string& target, const std::function<bool(const std::string& temp)>& write,
                           std::string* why)
{
    // The new file is made in the target's own folder, since a rename can replace a file in one
    // step just within one file system. For /out/a.pdf the pattern is
    // /out/.a.pdf.corvantine-XXXXXX.
    const std::filesystem::path path(target);
    const std::string folder = path.parent_path().string();
    std::string pattern = (path.parent_path() / ("." + path.filename().string() + ".corvantine-XXXXXX")).string();
    // mkstemp writes the chosen letters over the X's in place, so it needs a buffer it may change,
    // with its own closing zero.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = mkstemp(name.data());
    if (fd < 0) {
        const int error = errno;
        *why = "no file can be made in " + folder + ": " + SystemErrorText(error);
        return false;
    }
    close(fd);
    const std::string temp(name.data());
    // The export makes its file itself: the name is held only so that nothing else takes it meanwhile.
    unlink(temp.c_str());
    // A true answer from write is not enough: a regular file must also be at the temporary path.
    // Otherwise the target is left alone and whatever was written is removed.
    const bool written = write(temp);
    struct stat st{};
    const bool there = stat(temp.c_str(), &st) == 0 && S_ISREG(st.st_mode);
    if (!written || !there) {
        *why = "the chart could not be drawn into a file in " + folder;
        unlink(temp.c_str());
        return false;
    }
    // Never over anything but a regular file: a FIFO or device named meanwhile stays what it is.
    if (const int error = RenameOverRegularFile(temp, target)) {
        const std::string kind = FileKindProblem(target);
        *why = target + " cannot be replaced: " + (kind.empty() ? SystemErrorText(error) : "it " + kind);
        unlink(temp.c_str());
        return false;
    }
    return true;
}

bool SpecOfPath(const std::string& path, FSSpec* spec)
{
    const OSErr err = FSPathMakeFSSpec(path.c_str(), spec);
    // fnfErr counts as success because the path given here is that of a file still to be made.
    // LoadScheme and GetInputData, which read existing files, accept noErr alone.
    return err == noErr || err == fnfErr;
}

void LeafName(const std::string& path, Str255 out)
{
    const std::string leaf = std::filesystem::path(path).filename().string();
    const size_t length = std::min<size_t>(leaf.size(), 255);
    out[0] = uint8_t(length);
    std::memcpy(out + 1, leaf.data(), length);
}

// What a request changes of the application, put back at its end.
struct SavedSettings {
    // The bytes of the whole preferences block, or empty when there were no preferences to save;
    // RestoreSettings then leaves the block alone.
    std::vector<char> prefs;
    uint8_t graphicsMode = 0;
    int16_t noLoadDefault = 0;
};

SavedSettings SaveSettings()
{
    SavedSettings saved;
    if (currentPrefs) {
        // The size is taken from the handle and not from PrefsRec, so anything the block holds
        // after the record is saved too.
        const Size size = GetHandleSize(currentPrefs);
        saved.prefs.assign(*reinterpret_cast<char**>(&*currentPrefs), *reinterpret_cast<char**>(&*currentPrefs) + size);
    }
    saved.graphicsMode = config.graphicsMode;
    saved.noLoadDefault = NoLoadDefault;
    return saved;
}

void RestoreSettings(const SavedSettings& saved)
{
    if (currentPrefs && !saved.prefs.empty()) {
        // The block goes back to its saved size before the copy, so the copy fits even if the
        // block became shorter during the request.
        SetHandleSize(currentPrefs, Size(saved.prefs.size()));
        std::memcpy(*reinterpret_cast<char**>(&*currentPrefs), saved.prefs.data(), saved.prefs.size());
    }
    config.graphicsMode = saved.graphicsMode;
    NoLoadDefault = saved.noLoadDefault;
}

// The output step: the page's selection into the reply or the file, as the kind says.
void Output(ScriptDataRec* request, DocWindow window)
{
    // A request for a file that gives no path is answered in the reply instead.
    const bool toFile = request->outputDestination == kScriptToFile && !request->outputFile.empty();
    if (toFile)
        if (const OutputRefusal refused =
                CheckOutputFile(request->outputFile, "'TFIL'", "the chart",
                                {{request->inputFile, "the input file"},
                                 {LibraryFile(PText(request->libraryPath)), "the library"},
                                 {request->schemeFile, "the colour scheme"}})) {
            ReplyExportFailed(refused.line);
            return;
        }
    switch (request->outputKind) {
    case kScriptOutputEPSF:
    case 3:
    case kScriptOutputEPST:   // EPS with its preview: the same PostScript (no preview fork here)
        if (toFile) {
            ExportPostData(request);
        } else {
            // The handle belongs to this branch and is disposed after the reply has been tried,
            // whether or not that worked. No PostScript and a reply that fails give the same
            // error.
            Handle ps = MakePostHandle(request);
            if (!ps || !IACreturntext(ps))
                ReplyListText(kScriptExportFailed, kExportFailedText);
            DisposeHandle(ps);
        }
        return;
    case kScriptOutputPICT:
    case kScriptOutputPDF:
    case kScriptOutputJPEG:
    case kScriptOutput8BPS:
    case kScriptOutputBMP:
    case kScriptOutputJPEG2000:
    case kScriptOutputTIFF:
    case kScriptOutputPNG:
        if (toFile) {
            // The eight kinds that reach this point differ just in their file type. Seven are
            // named, so the last alternative stands for JPEG 2000.
            const OSType type = request->outputKind == kScriptOutputPDF   ? FOUR_CHAR_CODE("PDF ")
                                : request->outputKind == kScriptOutputPICT ? FOUR_CHAR_CODE("PICT")
                                : request->outputKind == kScriptOutputPNG  ? FOUR_CHAR_CODE("PNGf")
                                : request->outputKind == kScriptOutputJPEG ? FOUR_CHAR_CODE("JPEG")
                                : request->outputKind == kScriptOutputTIFF ? FOUR_CHAR_CODE("TIFF")
                                : request->outputKind == kScriptOutputBMP  ? FOUR_CHAR_CODE("BMP ")
                                : request->outputKind == kScriptOutput8BPS ? FOUR_CHAR_CODE("8BPS")
                                                                           : FOUR_CHAR_CODE("jp2 ");
            ExportPDFData(request, type);
        } else {
            // Without a file the reply carries PDF for each of these kinds, whichever image format
            // was asked for.
            Handle pdf = MakePDFData(window, 1);
            if (!pdf || !IACreturnpdf(pdf))
                ReplyListText(kScriptExportFailed, kExportFailedText);
            DisposeHandle(pdf);
        }
        return;
    case kScriptOutputClipboard: {
        // The page's PDF on the clipboard, which other programs are offered as well.
        Handle pdf = MakePDFData(window, 1);
        bool put = false;
        if (pdf) {
            ScrapRef scrap = 0;
            // The block is locked because PutScrapFlavor gets a bare pointer into it, which would
            // go stale if the block moved.
            HLock(pdf);
            // The order matters: clearing starts a new scrap, so the reference is fetched after
            // it. The chain stops at the first failure, which may leave the clipboard empty, and
            // put then stays false and the error is sent.
            put = ClearCurrentScrap() == noErr && GetCurrentScrap(&scrap) == noErr &&
                  PutScrapFlavor(scrap, FOUR_CHAR_CODE("PDF "), 0, GetHandleSize(pdf), *pdf) == noErr;
            HUnlock(pdf);
            DisposeHandle(pdf);
        }
        if (!put)
            ReplyListText(kScriptExportFailed, kExportFailedText);
        return;
    }
    default:
        Reply(kScriptExportFailed, "this output kind makes no output");
        return;
    }
}

}  // namespace

bool ScanForChartNames(const TemplateDesc* templates, int32_t count, ConstStr255Param name, TemplateDesc* out)
{
    // Case is ignored but accents count, so "bar" finds "Bar". The first match wins and is copied
    // out whole, so it outlasts the template table, which ExecuteScript throws away at its end.
    // Without a match *out is unchanged.
    for (int32_t i = 0; i < count; ++i)
        if (EqualString(templates[i].name, name, false, true)) {
            *out = templates[i];
            return true;
        }
    return false;
}

bool LoadScheme(const std::string& path)
{
    const Handle notebook = GetCurrentNoteBook();
    NoteBookRec* book = notebook ? NotebookHeader(notebook) : nullptr;
    if (!book)
        return false;
    const auto list = THandle<ColorListRec>(book->colorList);
    constexpr int16_t first = kFirstUserColor + kPaletteColorCount;   // colours 106 to 121
    // The last colour wanted is 121, so the list must have 122 entries. The handle's size is
    // tested as well as the count, with 2 bytes for the count field before the entries, so the
    // copies below stay inside the block.
    if (!list || GetHandleSize(list) < Size(2 + sizeof(ColorEntryRec) * (first + kPaletteColorCount)) ||
        (**list).count < first + kPaletteColorCount)
        return false;
    FileParamRec record{};
    record.typeCount = 1;
    record.typeList[0] = kPaletteFileType;
    record.fileType = kPaletteFileType;
    if (FSPathMakeFSSpec(path.c_str(), &record.spec) != noErr)
        return false;
    // The document's colours as they are: what the file is too short for stays.
    ColorEntryRec entries[kPaletteColorCount];
    CMColor extended[kPaletteColorCount]{};
    ExtendedPantoneColor spots[kPaletteColorCount]{};
    std::memcpy(entries, &(**list).entries[first], sizeof entries);
    const Handle custom = book->customColors, spot = book->spotColors;
    // These blocks hold two sets of kPaletteColorCount colours, and the scheme replaces the
    // second, hence the offset of one whole set in the copies. A block that is absent or too short
    // for both sets is neither read nor written.
    const bool hasCustom = custom && GetHandleSize(custom) >= Size(sizeof(CMColor) * 2 * kPaletteColorCount);
    const bool hasSpots = spot && GetHandleSize(spot) >= Size(sizeof(ExtendedPantoneColor) * 2 * kPaletteColorCount);
    if (hasCustom)
        std::memcpy(extended, *custom + sizeof extended, sizeof extended);
    if (hasSpots)
        std::memcpy(spots, *spot + sizeof spots, sizeof spots);
    // The file is read into the local copies, and the document is written after that has worked,
    // so a file that fails leaves its colours as they were.
    if (LoadColors(&record, entries, extended, spots) != noErr)
        return false;
    std::memcpy(&(**list).entries[first], entries, sizeof entries);
    if (hasCustom)
        std::memcpy(*custom + sizeof extended, extended, sizeof extended);
    if (hasSpots)
        std::memcpy(*spot + sizeof spots, spots, sizeof spots);
    if (CTabHandle table = ColorListToColorTable(list)) {
        // The header is looked up again because the earlier pointer would be stale if making the
        // table moved the notebook's block. The new table exists before the old one is deleted.
        book = NotebookHeader(notebook);
        DeleteHandle(book->colorTable);
        book->colorTable = table;
    }
    return true;
}

bool GetInputData(ScriptDataRec* request, Handle selectionBlock)
{
    // Sources are taken in this order: the selection, the input file, then the data sent with the
    // request. After true, request->data holds a block of cells that the request owns. The
    // selection can be stored without freeing anything, since ExecuteScript makes that block just
    // when the request has no data.
    if (selectionBlock) {
        request->data = selectionBlock;
        return true;
    }
    if (!request->inputFile.empty()) {
        std::string why;
        if (const OSErr problem = InputFileProblem(request->inputFile, &why)) {
            ReplyImportFailed(problem, request->inputFile + " " + why);
            return false;
        }
        ImportRec import{};
        import.cells = CellNewHandle();
        if (!import.cells || FSPathMakeFSSpec(request->inputFile.c_str(), &import.source) != noErr) {
            DeleteHandle(import.cells);
            ReplyImportFailed(fnfErr, request->inputFile + " cannot be opened");
            return false;
        }
        import.textKind = request->inputType == kScriptInputTab     ? kImportTextTab
                          : request->inputType == kScriptInputComma ? kImportTextComma
                          : request->inputType == kScriptInputSpace ? kImportTextSpace
                                                                    : kImportTextDetect;
        // The mark is taken before the import, so that a failure is explained by an alert raised
        // during this import and not by an older one.
        const uint32_t alertsBefore = UnshownAlertsSoFar();
        const OSErr err = Import(&import, true);
        if (err != noErr) {
            DeleteHandle(import.cells);
            // The reader's alert says why, in words.
            ReplyImportFailed(err, UnshownAlertSince(alertsBefore));
            return false;
        }
        // The import keeps what fits and counts how far the rest reached past the sheet.
        if (const std::string past = PastTheLimits(kMostCellRows + int64_t(import.leftOut.rows),
                                                   kMostCellColumns + int64_t(import.leftOut.columns));
            !past.empty()) {
            DeleteHandle(import.cells);
            ReplyImportFailed(noErr, past);
            return false;
        }
        // A file wins over data sent in the same request, so that data is released before the
        // imported cells take its place.
        DisposeHandle(request->data);
        request->data = import.cells;
        return true;
    }
    if (request->data) {
        Handle text = request->data;
        // The text is taken out of the request before it is converted and freed, so the cleanup in
        // ExecuteScript cannot free it a second time.
        request->data = nullptr;
        TextCutRec cut;
        // Text sent with the request is split at tabs whatever its input type says; the type is
        // used for files alone.
        Handle block = TextToCell(text, '\t', &cut, true);
        DisposeHandle(text);
        if (!block)
            return false;
        // The last row and column kept are counted from 0, so a last row of 9 means 10 rows. If
        // anything was dropped, the limit plus one stands for the true count, which is enough for
        // the test.
        const std::string past = PastTheLimits(cut.rowsDropped > 0 ? kMostCellRows + 1 : cut.lastRowKept + 1,
                                               cut.fieldsDropped > 0 ? kMostCellColumns + 1 : cut.lastColumnKept + 1);
        if (!past.empty()) {
            DeleteHandle(block);
            Reply(kScriptImportFailed, "The data could not be imported: " + past + ".");
            return false;
        }
        request->data = block;
        return true;
    }
    ReplyListText(kScriptNoData, kNoDataText);
    return false;
}

void ExportPostData(ScriptDataRec* request)
{
    const DocWindow window = GetCurrentDocumentWindow();
    std::string why;
    const bool written = WriteThroughTemporary(request->outputFile, [&](const std::string& temp) {
        FileParamRec file{};
        ExportRequest export_;
        export_.file = &file;
        // Just the selected elements are exported, so the caller must have selected the page's
        // elements first, as ExecuteScript does before it calls Output. The file record is local
        // to this function and serves for this one export.
        export_.selectedOnly = 1;
        file.fileFlags = kFileNoByteOrder;
        if (!SpecOfPath(temp, &file.spec))
            return false;
        LeafName(temp, file.utf8Name);
        return ExportPS(window, &export_, 0) != 0;
    }, &why);
    if (!written)
        ReplyExportFailed(why);
}

// The PostScript of the selected elements in memory, taken from the current document's window and
// not from the request. The result may be null, and the caller disposes of it.
Handle MakePostHandle(ScriptDataRec*)
{
    ExportRequest export_;
    export_.selectedOnly = 1;
    ExportPostscript(GetCurrentDocumentWindow(), &export_, 0);
    return export_.psResult;
}

void ExportPDFData(ScriptDataRec* request, OSType fileType)
{
    const DocWindow window = GetCurrentDocumentWindow();
    const bool pdf = fileType == FOUR_CHAR_CODE("PDF ");
    std::string why;
    const bool written = WriteThroughTemporary(request->outputFile, [&](const std::string& temp) {
        FileParamRec file{};
        ExportRequest export_;
        export_.file = &file;
        export_.selectedOnly = 1;
        file.fileFlags = kFileNoByteOrder;
        if (pdf) {
            // A PDF is the export's own product, so it goes straight to the temporary file that
            // will replace the target.
            file.fileType = fileType;
            if (!SpecOfPath(temp, &file.spec))
                return false;
            LeafName(temp, file.utf8Name);
            return ExportToPDF(window, &export_, 0, 1) != 0;
        }
        file.fileType = fileType == FOUR_CHAR_CODE("PNGf") ? FOUR_CHAR_CODE("PNG ") : fileType;
        // For an image the two files change roles: the picture goes to the path that will replace
        // the target, and the export's main file is a scratch file.
        if (!SpecOfPath(temp, &export_.imageFile))
            return false;
        if (!NewTempFileSpec(reinterpret_cast<const unsigned char*>("\006Export"), &file.spec))
            return false;
        const bool done = ExportToPDF(window, &export_, 1, 1) != 0;
        // The scratch file is deleted whether or not the export worked, so done is kept until
        // afterwards.
        FSpDelete(&file.spec);
        return done;
    }, &why);
    if (!written)
        ReplyExportFailed(why);
}

int16_t ExecuteScript(ScriptDataRec* request, int16_t documentIndex)
{
    // The result does not tell success from failure: it is the index passed in, or -2 when the
    // user stopped the request. Errors reach the script through the reply.
    int16_t result = documentIndex;
    // A file 'GDAT' or 'SOTY' refused: nothing is made, and the request says why.
    if (!request->inputRefused.empty() || !request->outputRefused.empty()) {
        // When both files were refused, the input's reason is the one sent. This path returns
        // before any setting has been saved or changed, so freeing the data is all it has to do.
        if (!request->inputRefused.empty())
            Reply(kScriptImportFailed, request->inputRefused);
        else
            Reply(kScriptExportFailed, request->outputRefused);
        DisposeHandle(request->data);
        request->data = nullptr;
        return result;
    }
    // 1. With no data of its own, the request charts the current sheet's selection.
    Handle selectionBlock = nullptr;
    // This must come before the request makes its own document, which then becomes the current one
    // and would hide the selection meant.
    if (request->inputFile.empty() && !request->data) {
        if (Handle notebook = GetCurrentNoteBook())
            if (SheetRec* sheet = CurrentSheet(notebook)) {
                const CellRect selection = sheet->selection;
                selectionBlock = CellsToBlock(&selection);
            }
    }
    // 2, 3. The settings the request changes.
    const SavedSettings saved = SaveSettings();
    if (currentPrefs) {
        PrefsRec& prefs = **currentPrefs;
        prefs.optionFlags &= ~(kPrefsSpecialColors | kPrefsAutoRecalc);
        const uint32_t style = request->flags & kScriptColorStyleMask;
        // Style 3 gives mode 0, style 2 gives mode 2, and any other value, 0 included, gives mode
        // 1.
        config.graphicsMode = style == 3 ? 0 : style == 2 ? 2 : 1;
        if (request->flags & kScriptSpecialColors)
            prefs.optionFlags |= kPrefsSpecialColors;
        if (request->flags & kScriptFontGiven)
            prefs.chartText.font = request->fontNumber;
        if (request->flags & kScriptSizeGiven)
            prefs.chartText.size = int8_t(request->fontSize & 0xFF);
        if (request->flags & kScriptColorGiven)
            prefs.chartText.color = kScriptTextColorIndex;
    }

    // These tell the cleanup what there is to undo. The loop runs once; a break in it skips the
    // remaining steps and goes to the cleanup, so a step that fails must break and not return.
    bool collected = false;
    DocWindow window = 0;
    bool made = false;
    do {
        // 4. The library.
        if (request->libraryPath[0] > 0 && !OpenRequestLibrary(request->libraryPath)) {
            Reply(kScriptNoLibrary, "the library " + PText(request->libraryPath) + " could not be opened");
            break;
        }
        // 5. The template.
        if (request->chartName[0] == 0 || !CollectAllChartTemplates(FilterText, 0)) {
            Reply(kScriptNoTemplate, "no chart template named " + PText(request->chartName));
            break;
        }
        collected = true;
        Str255 name{};
        std::memcpy(name, request->chartName, size_t(request->chartName[0]) + 1);
        // The match goes into the global NewChartToPlot, whose chart type the frame and box below
        // are made for. The templates are collected after the library is opened, so that one it
        // brings in can be found.
        if (!ScanForChartNames(reinterpret_cast<const TemplateDesc*>(*ChartFiller.handle), ChartCount, name,
                               &NewChartToPlot)) {
            Reply(kScriptNoTemplate, "no chart template named " + PText(request->chartName));
            break;
        }
        // 6. The request's document, never shown.
        NoLoadDefault = 1;
        if (!NewItemDo(FOUR_CHAR_CODE("new ")))
            break;
        // Set as soon as the document exists, so that a failure in any later step still closes it.
        made = true;
        window = GetCurrentDocumentWindow();
        Handle notebook = GetCurrentNoteBook();
        if (!window || !notebook)
            break;
        // 7. The colour scheme.
        if (!request->schemeFile.empty() && !LoadScheme(request->schemeFile))
            break;
        // 9. A new data sheet, current and shown.
        const int16_t sheetId = AddSheet(window, notebook, 0);
        if (sheetId < 0)
            break;
        // The sheet must be current before the data arrive, because the cells are stored in
        // whichever sheet CurrentSheet returns.
        SetCurrentSheet(window, notebook, sheetId);
        DisplaySheet(window, sheetId, 0);
        // 10, 11. The data, as the sheet's cells, all selected.
        if (!GetInputData(request, selectionBlock)) {
            selectionBlock = nullptr;
            break;
        }
        // The block now belongs to request->data; without this the cleanup would free it again.
        selectionBlock = nullptr;
        if (request->data) {
            SheetRec* sheet = CurrentSheet(notebook);
            if (!sheet)
                break;
            DeleteHandle(sheet->content);
            sheet->content = request->data;
            // The sheet owns the cells from here on. Clearing the field keeps the cleanup from
            // freeing cells that are in use.
            request->data = nullptr;
            // Both dimensions come packed in one number. An extent of 0x0003000A gives 10 from the
            // low half and 3 from the high half, so the selection is {0, 0, 10, 3}.
            const int32_t extent = CellGetSize(sheet->content);
            sheet->selection = CellRect{0, 0, int16_t(extent & 0xFFFF), int16_t(extent >> 16)};
        }
        // 12. A new drawing page with its outline item.
        if (!MakeNewDrawingWindow(notebook, 0, kPageKindDrawing))
            break;
        {
            // The header is read after the page has been made, so that lastDrawingMade is the new
            // page and the outline item points to it.
            const NoteBookRec* nb = NotebookHeader(notebook);
            AppendNewOutlineItem(notebook, window, gOut, nb->outlinerId, nb->lastDrawingMade.id);
        }
        // 13, 14. The chart's default frame and box, then the script's axis lengths and view.
        NewChartToPlotOptions = 0;
        ProtoChartToUse = -1;
        const SheetRef target = NotebookHeader(notebook)->lastDrawingMade;
        const int16_t type = NewChartToPlot.chartType;
        MakeDefPlotFrame(window, type, &NewChartsPlotFrame);
        if (MakeDef3DOptions(window, type, &NewChartsPlotFrame) != noErr)
            break;
        // box points straight into the handle's block and is null when there are no 3-D options.
        // No call is made between here and its last use, so the block cannot move under it.
        auto* box = NewCharts3dOptions ? reinterpret_cast<Options3dRec*>(*NewCharts3dOptions) : nullptr;
        if (request->xAxisLength != 0) {
            // Lengths are scaled by 256: an x length of 72 puts the right edge 18432 beyond the
            // left. The box gets the same extent, so frame and box agree. A length of 0 keeps the
            // default.
            NewChartsPlotFrame.right = NewChartsPlotFrame.left + request->xAxisLength * 256;
            if (box)
                box->boxExtent[0] = request->xAxisLength * 256;
        }
        if (request->yAxisLength != 0) {
            NewChartsPlotFrame.bottom = NewChartsPlotFrame.top + request->yAxisLength * 256;
            if (box)
                box->boxExtent[1] = request->yAxisLength * 256;
        }
        if (request->zAxisLength != 0 && box)
            box->boxExtent[2] = request->zAxisLength * 256;
        if ((request->flags & kScript3DViewGiven) && box) {
            box->rotation = int16_t(request->rotation & 0xFFFF);
            box->elevation = int16_t(request->elevation & 0xFFFF);
            box->perspective = int16_t(request->perspective & 0xFFFF);
        }
        // 15. The user may stop a request made while a document of theirs was in front.
        if (documentIndex >= 0 && CommandPeriod()) {
            result = -2;
            break;
        }
        // 16, 17. The page shown, the chart made, then the page's elements selected and sent out.
        DisplayToken(SheetToken(target));
        // The flag is up for this one call and is cleared before the result is looked at, so a
        // failed chart does not leave it set.
        chartFromNewChart = 1;
        const int16_t generated = GenerateChart();
        chartFromNewChart = 0;
        if (generated && JustSelectAll(window, WindowDrawingTable(window)))
            Output(request, window);
        if (!generated && LastChartError != 0) {
            int16_t message = 0;
            std::string text;
            // The error's own message is used when one is found and is not empty. Otherwise the
            // number is sent, as in "A chart error occurred ( 7 )."
            if (GetErrorMsg(11, LastChartError, &message) && message != 0) {
                Str255 s{};
                GetErrorString(message, s);
                text = PText(s);
            }
            if (text.empty()) {
                char buffer[64];
                std::snprintf(buffer, sizeof buffer, "A chart error occurred ( %d ).", int(LastChartError));
                text = buffer;
            }
            Reply(kScriptChartError, text);
        }
    } while (false);

    if (selectionBlock)
        DeleteHandle(selectionBlock);
    // 18, 19. The request's document goes on every path.
    if (made && window) {
        // The changed mark is cleared first, so that the close finds no unsaved changes in a
        // document the user never saw.
        SetDirty(0);
        DataWindClass(kMsgClose, window, nullptr);
    }
    DeleteHandle(NewCharts3dOptions);
    // The handle is global, so it is cleared once deleted; a later chart would otherwise find a
    // freed block.
    NewCharts3dOptions = nullptr;
    if (collected)
        TossAllTemplates();
    // 20. A cancelled request leaves no mouse or key event behind.
    if (result == -2)
        FlushEvents(62, 0);
    // 22. Everything as it was.
    RestoreSettings(saved);
    CurrentWindowDrawn = 0;
    // Data that never reached a sheet, because a step before that failed, are still the request's
    // and are freed here. After a successful hand-over the field is already null.
    DisposeHandle(request->data);
    request->data = nullptr;
    return result;
}
