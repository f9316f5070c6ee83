// PdfImportFuzz.cpp - PDF files as a user may place or import them: a document read from bytes gives its
// pages and boxes and draws them into a bitmap and a PDF context; the same bytes as a file give a graphics importer whose
// natural bounds are a real rectangle (or refused) and whose page exports as PNG and as a picture file.
//
// Input: the PDF file as it stands.
#include "tests/support/ScratchFiles.h"
#include "toolbox/movies/GraphicsImport.h"
#include "toolbox/quartz/CGContext.h"
#include "toolbox/quartz/CGPDFDocument.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

void Check(bool ok)
{
    if (!ok)
        __builtin_trap();
}

FSSpec SpecOf(const std::string& path)
{
    Str255 name;
    Check(path.size() < 256);
    name[0] = uint8_t(path.size());
    std::memcpy(name + 1, path.data(), path.size());
    FSSpec where{};
    FSMakeFSSpec(0, 0, name, &where);
    return where;
}

size_t Append(void* info, const void* buffer, size_t count)
{
    static_cast<std::string*>(info)->append(static_cast<const char*>(buffer), count);
    return count;
}

void DrawDocument(const uint8_t* data, size_t size)
{
    CGDataProviderRef provider = CGDataProviderCreateWithData(nullptr, data, size, nullptr);
    CGPDFDocumentRef document = CGPDFDocumentCreateWithProvider(provider);
    CGDataProviderRelease(provider);
    if (!document)
        return;
    CGColorSpaceRef rgb = CGColorSpaceCreateDeviceRGB();
    CGContextRef c = CGBitmapContextCreate(nullptr, 32, 32, 8, 0, rgb,
                                           kCGImageAlphaPremultipliedFirst | kCGBitmapByteOrder32Host);
    CGColorSpaceRelease(rgb);
    Check(c != nullptr);
    std::string written;
    const CGDataConsumerCallbacks callbacks = {Append, nullptr};
    CGDataConsumerRef consumer = CGDataConsumerCreate(&written, &callbacks);
    const CGRect media = CGRectMake(0, 0, 72, 72);
    CGContextRef pdf = CGPDFContextCreate(consumer, &media);
    Check(pdf != nullptr);
    CGContextBeginPage(pdf, nullptr);
    const size_t pages = CGPDFDocumentGetNumberOfPages(document);
    Check(CGPDFDocumentGetPage(document, 0) == nullptr && CGPDFDocumentGetPage(document, pages + 1) == nullptr);
    for (size_t i = 1; i <= pages && i <= 3; ++i) {
        CGPDFPageRef page = CGPDFDocumentGetPage(document, i);
        if (!page)
            continue;
        const CGRect box = CGPDFPageGetBoxRect(page, kCGPDFCropBox);
        Check(box.origin.x == 0 && box.origin.y == 0 && !(box.size.width < 0) && !(box.size.height < 0));
        CGContextDrawPDFPageInRect(c, CGRectMake(2, 2, 28, 28), page);
        // A PDF context takes the page as a picture of up to 300 dots an inch: small pages only, to keep fast.
        if (box.size.width <= 100 && box.size.height <= 100)
            CGContextDrawPDFPageInRect(pdf, CGRectMake(10, 10, 50, 40), page);
    }
    CGContextEndPage(pdf);
    CGContextRelease(pdf);
    CGDataConsumerRelease(consumer);
    CGContextRelease(c);
    CGPDFDocumentRelease(document);
}

void ImportFile(const uint8_t* data, size_t size)
{
    static test_support::ScratchFolder folder("pdf-import-fuzz");
    const std::string pdf = folder.Path("in.pdf"), png = folder.Path("out.png"), pict = folder.Path("out.pict");
    FILE* file = std::fopen(pdf.c_str(), "wb");
    Check(file != nullptr && std::fwrite(data, 1, size, file) == size && std::fclose(file) == 0);
    FSSpec pdfSpec = SpecOf(pdf), pngSpec = SpecOf(png), pictSpec = SpecOf(pict);
    GraphicsImportComponent importer = nullptr;
    if (GetGraphicsImporterForFile(&pdfSpec, &importer) != noErr) {
        Check(importer == nullptr);
        return;
    }
    Rect natural{};
    if (GraphicsImportGetNaturalBounds(importer, &natural) == noErr)
        Check(natural.top == 0 && natural.left == 0 && natural.bottom > 0 && natural.right > 0);
    else
        Check(EmptyRect(&natural));   // a page past 16-bit coordinates
    // The exports draw the page at its natural size: a page a mutation made huge would take seconds to
    // draw and say nothing new of the reader, so only pages of up to 256 x 256 points go on.
    if (int32_t(natural.bottom) * natural.right > 256 * 256) {
        CloseComponent(importer);
        return;
    }
    static GWorldPtr world = [] {
        GWorldPtr w = nullptr;
        Rect bounds = {0, 0, 48, 48};
        Check(NewGWorld(&w, 32, &bounds, nullptr, nullptr, 0) == noErr);
        return w;
    }();
    Rect dest = {4, 4, 44, 44};
    GraphicsImportSetGWorld(importer, world, nullptr);
    GraphicsImportSetDestRect(importer, &dest);
    GraphicsImportSetBoundsRect(importer, &dest);
    GraphicsImportExportImageFile(importer, FOUR_CHAR_CODE("PNG "), FOUR_CHAR_CODE("ogle"), &pngSpec, 0);
    GraphicsImportExportImageFile(importer, FOUR_CHAR_CODE("PICT"), FOUR_CHAR_CODE("ttxt"), &pictSpec, 0);
    CloseComponent(importer);
    std::remove(png.c_str());
    std::remove(pict.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The reader's structure lies in small files; big ones only make every execution slow.
    if (size > (1u << 16))
        return 0;
    DrawDocument(data, size);
    ImportFile(data, size);
    return 0;
}
