// PlacedImports.cpp - PICT, EPS and PDF files imported onto a drawing page.
#include "drawing/elements/placed/PlacedImports.h"

#include "UI_Sources/UIFile/File7Class.h"
#include "UI_Sources/UIFile/ImportDriver.h"
#include "document/notebook/Undo.h"
#include "drawing/core/LargeCoords.h"
#include "drawing/elements/placed/PlacedEPS.h"
#include "drawing/elements/placed/PlacedPDF.h"
#include "drawing/elements/placed/PlacedPicture.h"
#include "framework/Alerts.h"
#include "framework/ClassMessages.h"
#include "framework/FileClass.h"
#include "toolbox/movies/GraphicsImport.h"
#include "toolbox/quickdraw/PictureFiles.h"

#include <cmath>
#include <cstring>
#include <string>

namespace {

constexpr int16_t kMessageNoMemory = 7;
constexpr int16_t kMessageNotImported = 45;   // "“^1” could not be imported: ^2."
constexpr int16_t kMessageBadPicture = 108;
constexpr int16_t kMessagePictureFailed = 109;

// The whole file in a new handle; null with the reason (in words) when it cannot be opened or read, is
// empty, or is larger than kImportLimit (nothing of it is read then).
Handle ReadImport(const FileParamRec* record, std::string* why)
{
    if (!record) {
        *why = "there is no file";
        return nullptr;
    }
    FileParamRec file;
    file.spec = record->spec;
    file.quiet = 1;
    if (!FileClass(kMsgOpenFile, 0, &file)) {
        *why = "the file could not be opened";
        return nullptr;
    }
    Handle data = nullptr;
    if (file.logicalEOF <= 0) {
        *why = "the file is empty";
    } else if (file.logicalEOF > kImportLimit) {
        *why = "the file is larger than 64 MB, the most that can be imported onto a page";
    } else {
        file.dataIsHandle = 1;
        file.dataRef.handle = NewHandle(0);
        file.byteCount = file.logicalEOF;
        const int32_t length = file.logicalEOF;
        if (file.dataRef.handle && FileClass(kMsgRead, 0, &file) && file.byteCount == length)
            data = file.dataRef.handle;
        else if (file.dataRef.handle)
            DisposeHandle(file.dataRef.handle);
        if (!data)
            *why = "the file could not be read";
    }
    FileClass(kMsgCloseFile, 0, &file);
    return data;
}

void Refuse(const FileParamRec* record, const std::string& why)
{
    if (record)
        AlertNamingFile(kMessageNotImported, record->spec, why);
    else
        OKAlert(kMessagePictureFailed);
}

// The picture of a PICT file; null after the reason (or alert 108 for a damaged picture, 7 for memory) was
// given to report (when report is set).
PicHandle ReadPict(const FileParamRec* record, bool report)
{
    std::string why;
    Handle bytes = ReadImport(record, &why);
    if (!bytes) {
        if (report)
            Refuse(record, why);
        return PicHandle();
    }
    HLock(bytes);
    PicHandle picture;
    const OSErr err = QDPictureFromFileBytes(*bytes, size_t(GetHandleSize(bytes)), &picture);
    DisposeHandle(bytes);
    if (err != noErr && report) {
        if (err == paramErr)
            Refuse(record, "the file is no longer than the 512-byte header of a picture file");
        else
            OKAlert(err == memFullErr ? kMessageNoMemory : kMessageBadPicture);
    }
    return err == noErr ? picture : PicHandle();
}

}  // namespace

PicHandle LoadPict(const FileParamRec* record)
{
    return ReadPict(record, false);
}

int16_t ImportPicture(DocWindow window, const FileParamRec* record)
{
    CommitUndo(window);
    PicHandle picture = ReadPict(record, true);
    if (!picture)
        return 0;
    const int16_t made = MakePictureObject(window, picture, nullptr, 0, 0);
    KillPicture(picture);
    if (!made)
        OKAlert(kMessagePictureFailed);
    return made ? 1 : 0;
}

int16_t ImportEPS(DocWindow window, const FileParamRec* record)
{
    CommitUndo(window);
    std::string why;
    Handle eps = ReadImport(record, &why);
    if (!eps) {
        Refuse(record, why);
        return 0;
    }
    // The element keeps the file's bytes as they are; without a preview it is drawn from them.
    if (!MakeEPSObject(window, eps, PicHandle())) {
        DisposeHandle(eps);   // the maker said why
        return 0;
    }
    return 1;
}

int16_t ImportAsPDF(DocWindow window, const FileParamRec* record)
{
    CommitUndo(window);
    std::string why;
    Handle pdf = ReadImport(record, &why);
    if (!pdf) {
        Refuse(record, why);
        return 0;
    }
    // The bytes must open as a PDF document whose first page has a size a page can hold.
    const size_t length = size_t(GetHandleSize(pdf));
    Ptr block = NewPtr(Size(length));
    if (!block) {
        DisposeHandle(pdf);
        OKAlert(kMessageNoMemory);
        return 0;
    }
    std::memcpy(block, *pdf, length);
    CGPDFDocumentRef document = CreatePDFDocument(block, length);
    CGRect box = CGRectZero;
    if (!document) {
        why = "it is not a PDF document that can be read";
    } else if (CGPDFDocumentGetNumberOfPages(document) > kMaxImportPages) {
        why = "it has more than 100,000 pages";
    } else if (CGPDFPageRef page = CGPDFDocumentGetPage(document, 1); !page) {
        why = "it has no pages";
    } else {
        box = CGPDFPageGetBoxRect(page, kCGPDFMediaBox);
        if (!std::isfinite(box.size.width) || !std::isfinite(box.size.height) || box.size.width <= 0
            || box.size.height <= 0)
            why = "its first page has no size";
        else if (box.size.width > kMaxImportPageSide || box.size.height > kMaxImportPageSide)
            why = "its first page is larger than 32,767 points a side";
    }
    if (document)
        CGPDFDocumentRelease(document);
    if (!why.empty()) {
        DisposeHandle(pdf);
        Refuse(record, why);
        return 0;
    }

    PDFPlaceRec place{};
    place.pdf = pdf;
    PicHandle preview;
    GraphicsImportComponent importer = nullptr;
    if (GetGraphicsImporterForFile(&record->spec, &importer) == noErr) {
        ImageDescriptionHandle description;
        OSErr err = GraphicsImportGetImageDescription(importer, &description);
        if (err == noErr) {
            place.dataSize = (**description).dataSize;
            const Rect natural{0, 0, (**description).height, (**description).width};
            RectToLargeRect(window, &natural, &place.pictureRect);
            DisposeHandle(description);
            err = GraphicsImportGetAsPicture(importer, &preview);
        }
        // Without its preview the page is still placed: it is drawn from its PDF.
        if (err != noErr)
            OKAlert(err == memFullErr ? kMessageNoMemory : err == codecBadDataErr ? kMessageBadPicture : kMessagePictureFailed);
        CloseComponent(importer);
    }
    const auto side = [](double points) { return int16_t(std::lround(std::fmax(points, 1.0))); };
    const Rect media{0, 0, side(box.size.height), side(box.size.width)};
    RectToLargeRect(window, &media, &place.pageRect);
    return MakePDFObject(window, &place, preview, nullptr) ? 1 : 0;   // takes the data and the preview
}
