// ImportDriver.cpp - Import and its helpers.
#include "UI_Sources/UIFile/ImportDriver.h"

#include "UI_Sources/UIFile/BiffImport.h"
#include "UI_Sources/UIFile/CellpumpImport.h"
#include "UI_Sources/UIFile/Cricket3Import.h"
#include "UI_Sources/UIFile/DataLinks.h"
#include "UI_Sources/UIFile/TextImport.h"
#include "core/CellBlock.h"
#include "core/MemReserve.h"
#include "core/ResourceStrings.h"
#include "framework/Alerts.h"
#include "framework/dialogs/Thermometer.h"
#include "shell/ImportCommand.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <filesystem>
#include <string>

ThermometerHandle gImportThermometer = nullptr;

namespace {

constexpr int16_t kImportProgressList = 2101;   // its 17th text titles the progress window
constexpr int16_t kImportProgressTitle = 17;
constexpr int32_t kImportProgressDelay = 120;   // ticks: imports shorter than two seconds show nothing
constexpr int32_t kImportProgressRedraw = 20;

// Messages of 'STR#' 1200 (29, the first choice for damaged files, is the picture import's).
constexpr int16_t kAlertMalformed = 30;
constexpr int16_t kAlertNoReader = 31;
constexpr int16_t kAlertMemory = 33;
constexpr int16_t kAlertOther = 16;
constexpr int16_t kAlertNotWorkbook = 35;   // "The workbook “^1” could not be imported: ^2"
constexpr int16_t kAlertNoSuchImport = 31;   // "There is no way to import a file of this kind (error ^1)."
constexpr int16_t kAlertOneSheet = 32;      // "“^1” holds a single sheet; it has no sheet “^2”."
constexpr int16_t kAlertLeftOut = 46;       // "Not all of “^1” fit into the sheet; left out: ^2."

// Kinds that are pictures, movies or documents of this application, never data.
bool IsNotDataKind(OSType kind)
{
    switch (kind) {
    case FOUR_CHAR_CODE("PNG "): case FOUR_CHAR_CODE("JPEG"): case FOUR_CHAR_CODE("PDF "):
    case FOUR_CHAR_CODE("EPSF"): case FOUR_CHAR_CODE("PICT"): case FOUR_CHAR_CODE("MooV"):
    case FOUR_CHAR_CODE("QVU7"): case FOUR_CHAR_CODE("QVU6"): case FOUR_CHAR_CODE("LBR7"):
    case FOUR_CHAR_CODE("LBR6"): case FOUR_CHAR_CODE("LBR2"):
        return true;
    default:
        return false;
    }
}

bool IsWorkbookKind(OSType kind)
{
    return kind == kFileKindBiff2 || kind == kFileKindBiff3 || kind == kFileKindBiff4 || kind == kFileKindBiff5 ||
           kind == kFileKindBiff8 || kind == kFileKindXlsx;
}

// A length-prefixed copy of UTF-8 text, at most 255 bytes cut on a character boundary.
void PString(const std::string& text, Str255 out)
{
    size_t n = std::min<size_t>(text.size(), 255);
    while (n > 0 && n < text.size() && (uint8_t(text[n]) & 0xC0) == 0x80)
        --n;
    out[0] = uint8_t(n);
    std::memcpy(out + 1, text.data(), n);
}

}  // namespace

// The alert of message with the source file's name and a second text.
void AlertNamingFile(int16_t message, const FSSpec& source, const std::string& detail)
{
    Str255 file, second;
    FSRef ref;
    UInt8 path[4096];
    std::string name(reinterpret_cast<const char*>(source.name + 1), source.name[0]);
    if (FSpMakeFSRef(&source, &ref) == noErr && FSRefMakePath(&ref, path, sizeof path) == noErr)
        name = std::filesystem::path(reinterpret_cast<const char*>(path)).filename().string();
    PString(name, file);
    PString(detail, second);
    OK3Alert(message, file, second, nullptr);
}

OSType FileKindFromContent(const uint8_t* b, size_t n)
{
    if (n >= 8 && b[0] == 0xD0 && b[1] == 0xCF && b[2] == 0x11 && b[3] == 0xE0 && b[4] == 0xA1 && b[5] == 0xB1 &&
        b[6] == 0x1A && b[7] == 0xE1)
        return kFileKindBiff8;
    if (n >= 4 && b[0] == 'P' && b[1] == 'K' && b[2] == 3 && b[3] == 4)
        return kFileKindXlsx;
    // A beginning-of-file record whose length fits its version and that names a worksheet.
    if (n >= 8 && b[0] == 0x09 && (b[1] == 0x00 || b[1] == 0x02 || b[1] == 0x04) && b[3] == 0 && b[2] >= 4 && b[2] <= 16) {
        const uint16_t type = uint16_t(b[6] | (b[7] << 8));
        if (type == 0x0010)
            return b[1] == 0x00 ? kFileKindBiff2 : b[1] == 0x02 ? kFileKindBiff3 : kFileKindBiff4;
    }
    return 0;
}

int16_t GetTextFileType(FSIORefNum refNum, int16_t given)
{
    uint8_t block[512];
    int32_t count = sizeof block;
    SetFPos(refNum, fsFromStart, 0);
    const OSErr first = FSRead(refNum, &count, block);
    auto rewind = [&](int16_t kind) {
        SetFPos(refNum, fsFromStart, 0);
        return kind;
    };
    // The progress window is looked at after every read: a Cancel there ends the import.
    int64_t scanned = count > 0 ? count : 0;
    auto cancelled = [&] {
        return UpdateThermValue(gImportThermometer, int32_t(std::clamp<int64_t>(scanned, 1, INT32_MAX))) != 0;
    };
    if (cancelled())
        return rewind(kImportNothing);
    if (first != noErr && first != eofErr)
        return rewind(given ? given : int16_t(kImportTextTab));
    if (count > 0 && block[0] == 0)
        return rewind(kImportTextBinary);
    if (count >= 3 && std::memcmp(block, "ID;", 3) == 0)
        return rewind(kImportTextSylk);
    if (given)
        return rewind(given);
    bool comma = false;
    for (;;) {
        for (int32_t k = 0; k < count; ++k) {
            if (block[k] == '\t')
                return rewind(kImportTextTab);
            comma = comma || block[k] == ',';
        }
        if (count < int32_t(sizeof block))
            break;
        count = sizeof block;
        const OSErr err = FSRead(refNum, &count, block);
        scanned += count > 0 ? count : 0;
        if (cancelled())
            return rewind(kImportNothing);
        if (err != noErr && err != eofErr)
            break;
        if (count == 0)
            break;
    }
    return rewind(comma ? kImportTextComma : kImportTextTab);
}

void ShowImportAlerts(OSErr status)
{
    switch (status) {
    case noErr:
    case 4902:
    case kImportNothing:
    case userCanceledErr:   // the user cancelled the link question: nothing to report
        return;
    case kCellNoMemory:
        ShowError(kAlertMemory, status);
        return;
    case kImportMalformed:
        ShowError(kAlertMalformed, status);
        return;
    case kImportNoReader:
        ShowError(kAlertNoReader, status);
        return;
    case kImportPassword:
        ShowError(kAlertMemory, status);
        return;
    default:
        ShowError(kAlertOther, status);
        return;
    }
}

OSErr ImportCleanup(Handle cells, OSErr status, bool labelCheck, uint8_t* labelRoom, ImportLeftOut* leftOut)
{
    if (labelRoom)
        *labelRoom = 0;
    if (!cells)
        return noErr;
    if (CellSanity(cells) != noErr && status == noErr)
        status = kImportMalformed;
    if (labelCheck && status == noErr) {
        // Label room only where the data leave it: an empty row or column put first must not push the last
        // row or column off the sheet.
        const int32_t extent = CellGetSize(cells);
        Rect used{0, 0, int16_t(extent & 0xFFFF), int16_t(extent >> 16)};
        const bool any = CellLastInRect(cells, kCellText | kCellNumber, &used) == 0;
        const bool row = (!any || used.bottom < kImportLastRow) && RowOneCheck(cells);
        const bool column = (!any || used.right < kImportLastColumn) && ColOneCheck(cells);
        if (labelRoom)
            *labelRoom = uint8_t((row ? 1 : 0) | (column ? 2 : 0));
    }
    const int32_t extent = CellGetSize(cells);
    const int16_t lastRow = std::min<int16_t>(int16_t(extent & 0xFFFF), kImportLastRow);
    const int16_t lastColumn = std::min<int16_t>(int16_t(extent >> 16), kImportLastColumn);
    // What the cut is about to leave out: rows past the last, then columns past the last of the rows kept.
    if (leftOut && status == noErr) {
        Rect below{int16_t(kImportLastRow + 1), 0, int16_t(extent & 0xFFFF), int16_t(extent >> 16)};
        if (below.top <= below.bottom && CellLastInRect(cells, kCellText | kCellNumber, &below) == 0)
            NoteDataAt(leftOut, below.bottom, 0);
        Rect right{0, int16_t(kImportLastColumn + 1), lastRow, int16_t(extent >> 16)};
        if (right.left <= right.right && CellLastInRect(cells, kCellText | kCellNumber, &right) == 0)
            NoteDataAt(leftOut, 0, right.right);
    }
    CellNewSize(cells, lastRow, lastColumn);
    CellTrim(cells);
    if (status != noErr && status != kImportNothing) {
        CellSetSize(cells, 0, 0);
        ShowImportAlerts(status);
    }
    return noErr;
}

OSErr Import(ImportRec* request, bool quiet)
{
    request->readerClosed = 0;
    request->labelRoom = 0;
    if (MemCheck(10240))
        return kCellNoMemory;
    if (OSErr err = FSpGetFInfo(&request->source, &request->finderInfo))
        return err;
    if (request->finderInfo.fdType == 0 && request->textKind == kImportTextExcel)
        request->finderInfo.fdType = kFileKindBiff8;
    FSIORefNum ref = 0;
    if (OSErr err = FSpOpenDF(&request->source, fsRdPerm, &ref))
        return err;
    request->refNum = ref;
    int32_t size = 0;
    if (OSErr err = GetEOF(ref, &size)) {
        FSClose(ref);
        return err;
    }
    request->fileSize = uint32_t(size);

    // The kind the bytes name wins over a missing or wrong Finder type: a workbook saved by another program
    // often carries none, and a text type on a binary workbook would read it as text.
    uint8_t head[8] = {};
    int32_t count = sizeof head;
    FSRead(ref, &count, head);
    SetFPos(ref, fsFromStart, 0);
    OSType kind = request->finderInfo.fdType;
    OSType sniffed = FileKindFromContent(head, size_t(count));
    // Cricket Graph files have no mark of their own: their head block's sizes and the directory they place
    // tell them (a copy without the type keeps those).
    if (!sniffed && kind != kFileKindCricket && IsCricketGraphData(ref, size))
        sniffed = kFileKindCricket;
    if (sniffed) {
        kind = sniffed;
    } else if (IsWorkbookKind(kind)) {
        // The name or the type says workbook but the bytes are none: read as text they would give cells
        // of garbage and look like success.
        FSClose(ref);
        CellSetSize(request->cells, 0, 0);
        AlertNamingFile(kAlertNotWorkbook, request->source, "its contents are not those of a workbook.");
        return kImportMalformed;
    }
    // Pictures, movies and documents hold no cells: read as text they would give a sheet of garbage.
    const auto starts = [&](const char* mark, int32_t length) {
        return count >= length && std::memcmp(head, mark, size_t(length)) == 0;
    };
    const bool bitmap = starts("BM", 2) && count >= 6 &&
                        uint32_t(head[2] | head[3] << 8 | head[4] << 16 | uint32_t(head[5]) << 24) == uint32_t(size);
    const bool picture = starts("\x89PNG", 4) || starts("\xFF\xD8\xFF", 3) || starts("%PDF-", 5) ||
                         starts("II*\0", 4) || starts("MM\0*", 4) || starts("GIF8", 4) || starts("RIFF", 4) ||
                         starts("8BPS", 4) || bitmap;
    if (!sniffed && (picture || IsNotDataKind(kind))) {
        FSClose(ref);
        CellSetSize(request->cells, 0, 0);
        ErrorNumAlert(kAlertNoSuchImport, kImportMalformed);
        return kImportMalformed;
    }
    // Only the workbook helper's files hold more than one sheet; another sheet of any other is asked in vain.
    if (!gImportSheetChoice.empty() && gImportSheetChoice != "1" && kind != kFileKindBiff5 &&
        kind != kFileKindBiff8 && kind != kFileKindXlsx) {
        FSClose(ref);
        CellSetSize(request->cells, 0, 0);
        AlertNamingFile(kAlertOneSheet, request->source, gImportSheetChoice);
        return paramErr;
    }

    Str255 title{};
    QVGetIndString(title, kImportProgressList, kImportProgressTitle);
    gImportThermometer = NewThermometer(title, size);
    SetThermoField(gImportThermometer, kThermoDrawInterval, kImportProgressRedraw);
    PutUpThermometer(gImportThermometer, kImportProgressDelay);
    OSErr status = noErr;
    bool labelCheck = true;
    if (kind == kFileKindBiff2 || kind == kFileKindBiff3 || kind == kFileKindBiff4) {
        // The link question, unless quiet: the import command asks it for the text services itself, and
        // leaves it to this reader for the spreadsheet ones (a text service's request has been asked).
        if (!quiet && request->textKind == kImportTextExcel)
            status = OSErr(GetAdditionalImportInfo(request));
        if (status == noErr)
            status = BiffImport(request);
    } else if (kind == kFileKindBiff5 || kind == kFileKindBiff8 || kind == kFileKindXlsx) {
        // The helper reads the file itself; its road cleans the block up and reports its own failures.
        FSClose(ref);
        request->readerClosed = 1;
        const OSErr workbook = libXLImportExcelFile(request);
        // The progress window goes with the read, whatever the helper answered.
        DisposeThermometer(gImportThermometer);
        gImportThermometer = nullptr;
        if (workbook == noErr)
            ShowLeftOutAlert(request);
        if (workbook == noErr && request->link)
            CreateNewImportLink(request);   // its failure leaves the import standing without a link
        return workbook;
    } else if (kind == kFileKindCricket) {
        status = Cricket3Import(request);
        labelCheck = false;
    } else if (kind != kFileKindText && (request->textKind < 0 || request->textKind > 10)) {
        status = kImportNoReader;
    } else {
        int16_t textKind = request->textKind;
        if (textKind == kImportTextDetect)
            textKind = GetTextFileType(ref, 0);
        if (textKind == kImportNothing) {
            status = kImportNothing;
        } else if (textKind >= kImportTextTab && textKind <= kImportTextMultiSpace) {
            FSClose(ref);
            request->readerClosed = 1;
            request->textKind = textKind;
            status = TextImport(request);
        } else {
            status = kImportNoReader;
        }
    }
    DisposeThermometer(gImportThermometer);
    gImportThermometer = nullptr;
    if (!request->readerClosed)
        FSClose(ref);
    ImportCleanup(request->cells, status, labelCheck, &request->labelRoom, &request->leftOut);
    if (status == noErr)
        ShowLeftOutAlert(request);
    if (status == noErr && request->link)
        CreateNewImportLink(request);   // its failure leaves the import standing without a link
    return status;
}

void ShowLeftOutAlert(const ImportRec* request)
{
    if (!request || (request->leftOut.rows <= 0 && request->leftOut.columns <= 0))
        return;
    auto counted = [](int32_t n, const char* one, const char* many, const char* where) {
        return n <= 0 ? std::string() : std::to_string(n) + (n == 1 ? one : many) + where;
    };
    const std::string rows = counted(request->leftOut.rows, " row", " rows", " past row 32,000");
    const std::string columns = counted(request->leftOut.columns, " column", " columns", " past column IV");
    Str255 what;
    PString(rows + (rows.empty() || columns.empty() ? "" : " and ") + columns, what);
    Str255 file;
    FSRef ref;
    UInt8 path[4096];
    std::string name(reinterpret_cast<const char*>(request->source.name + 1), request->source.name[0]);
    if (FSpMakeFSRef(&request->source, &ref) == noErr && FSRefMakePath(&ref, path, sizeof path) == noErr)
        name = std::filesystem::path(reinterpret_cast<const char*>(path)).filename().string();
    PString(name, file);
    OK3Alert(kAlertLeftOut, file, what, nullptr);
}
