// PlacedImports.cpp - PICT, EPS and PDF files imported onto a drawing page.
#include "drawing/elements/placed/PlacedImports.h"

#include "UI_Sources/UIFile/File7Class.h"
#include "document/notebook/Undo.h"
#include "drawing/core/LargeCoords.h"
#include "drawing/elements/placed/PlacedEPS.h"
#include "drawing/elements/placed/PlacedPDF.h"
#include "drawing/elements/placed/PlacedPicture.h"
#include "framework/Alerts.h"
#include "framework/ClassMessages.h"
#include "framework/FileClass.h"
#include "toolbox/movies/GraphicsImport.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr int32_t kPictHeader = 512;
constexpr int16_t kMessageNoMemory = 7;
constexpr int16_t kMessageBadPicture = 108;
constexpr int16_t kMessagePictureFailed = 109;

// The file's bytes from offset to its end in a new handle; null when it cannot be opened or read, or holds
// nothing there.
Handle ReadFrom(const FileParamRec* record, int32_t offset)
{
    return record ? ReadFileFrom(record->spec, offset) : nullptr;
}

}  // namespace

PicHandle LoadPict(const FileParamRec* record)
{
    return PicHandle(ReadFrom(record, kPictHeader));
}

int16_t ImportPicture(DocWindow window, const FileParamRec* record)
{
    CommitUndo(window);
    if (PicHandle picture = LoadPict(record)) {
        MakePictureObject(window, picture, nullptr, 0, 0);
        KillPicture(picture);
    }
    return 1;
}

int16_t ImportEPS(DocWindow window, const FileParamRec* record)
{
    CommitUndo(window);
    Handle eps = ReadFrom(record, 0);
    if (eps && !MakeEPSObject(window, eps, PicHandle()))
        DisposeHandle(eps);
    return 1;
}

int16_t ImportAsPDF(DocWindow window, const FileParamRec* record)
{
    CommitUndo(window);
    Handle pdf = ReadFrom(record, 0);
    if (!pdf)
        return 1;
    PDFPlaceRec place{};
    place.pdf = pdf;
    PicHandle preview;
    GraphicsImportComponent importer = nullptr;
    if (GetGraphicsImporterForFile(&record->spec, &importer) == noErr) {
        ImageDescriptionHandle description;
        if (GraphicsImportGetImageDescription(importer, &description) != noErr) {
            CloseComponent(importer);
            DisposeHandle(pdf);
            return 1;
        }
        place.dataSize = (**description).dataSize;
        const Rect natural{0, 0, (**description).height, (**description).width};
        RectToLargeRect(window, &natural, &place.pictureRect);
        DisposeHandle(description);
        const OSErr err = GraphicsImportGetAsPicture(importer, &preview);
        if (err != noErr)
            OKAlert(err == memFullErr ? kMessageNoMemory : err == codecBadDataErr ? kMessageBadPicture : kMessagePictureFailed);
        CloseComponent(importer);
    }
    // The element is made when the bytes open as a PDF document, sized to page 1's media box.
    const size_t length = size_t(GetHandleSize(pdf));
    Ptr block = NewPtr(Size(length));
    CGPDFDocumentRef document = nullptr;
    if (block) {
        std::memcpy(block, *pdf, length);
        document = CreatePDFDocument(block, length);
    }
    CGPDFPageRef page = document ? CGPDFDocumentGetPage(document, 1) : nullptr;
    if (!page) {
        if (document)
            CGPDFDocumentRelease(document);
        if (preview)
            KillPicture(preview);
        DisposeHandle(pdf);
        return 1;
    }
    const CGRect box = CGPDFPageGetBoxRect(page, kCGPDFMediaBox);
    CGPDFDocumentRelease(document);
    const auto side = [](double points) { return int16_t(std::clamp(std::lround(points), 1L, 32767L)); };
    const Rect media{0, 0, side(box.size.height), side(box.size.width)};
    RectToLargeRect(window, &media, &place.pageRect);
    MakePDFObject(window, &place, preview, nullptr);   // takes the data and the preview in every case
    return 1;
}
