// GraphicsImport.h - graphics importers and exporters: a picture file (a PDF document: its first page; a
// picture of one of the formats below) drawn into an off-screen world at a chosen size, and exported from
// there as an image file.
//
// An importer reads its file (or bytes) once, when it is made; every later call works on what it read. A
// file is known by its first bytes, not its name:
//  - PNG; JPEG (baseline and progressive, CMYK too); TIFF (the first page: its first image, 1 to 16 bits a
//    sample, grey, palette, RGB, YCbCr or CMYK, with or without alpha, in strips or tiles); GIF (the first
//    frame); Windows bitmap; Targa; Windows icon (its largest image); XPM and XBM; WebP (the first frame);
//    JPEG 2000 (a JP2 file or a bare code stream: grey, RGB or sYCC, with alpha); the flattened image of a
//    layered-image ('8BPS') file of version 1 or 2: bitmap, grey, duotone, palette, RGB or CMYK of 1, 8 or 16
//    bits a channel, raw or run-length coded (other colour modes, 32-bit channels and zip-coded images are
//    refused, saying so).
// A picture is read whole (files up to 256 MB) and its size checked before it is decoded: at most 32,767
// pixels a side and 64 M pixels, and no more than its bytes can hold where the format bounds that; a
// picture that fails the checks or does not decode answers codecBadDataErr, and GraphicsImportRefusal says
// why. Drawing renders the page (poppler) or the picture (onto white where it is transparent), scaled from
// its natural bounds to the destination rectangle, into the importer's world. Exports write the world's
// pixels inside the bounds rectangle:
//  - 'PNG ' (or 'PNGf'): a PNG file (8-bit RGB), with the export resolution as its physical pixel size;
//  - 'PICT': a picture file: 512 zero bytes, then a version 2 picture of one direct (32-bit) pixel map whose
//    frame is the pixel rectangle and whose header gives the export resolution;
//  - 'JPEG': a baseline JFIF file at quality 90 (colour not subsampled), its density in dots per inch (sides up to 65,500);
//  - 'BMP ' (or 'BMPf'): a Windows bitmap, 24 bits, uncompressed, bottom-up, pixels per metre;
//  - '8BPS': a layered-image file of version 1, one RGB image of three raw 8-bit planes, its resolution
//    resource (1005) in dots per inch (sides up to 30,000);
//  - 'TIFF': a little-endian baseline TIFF, 8-bit RGB in deflate-compressed strips of 32 rows, dots per inch;
//  - 'jp2 ': a JPEG 2000 file (JP2 container), losslessly coded (64 M pixels at most).
// A side or size past what a format states answers paramErr. Other types answer cantFindHandler. The exported file is made afresh (what was there is replaced) and
// gets the type and creator given. Main thread only.
#pragma once

#include "toolbox/Types.h"
#include "toolbox/files/Files.h"
#include "toolbox/memory/Handles.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <cstddef>
#include <string>

using GraphicsImportComponent = struct GraphicsImporterRec*;
using CodecQ = uint32_t;

enum : CodecQ { codecLosslessQuality = 0x400 - 1 };   // 1023
enum : OSErr { cantFindHandler = -2003, noExportProcAvailableErr = -2080, codecBadDataErr = -8969 };

// What an importer tells of its image.
struct ImageDescription {
    int32_t idSize;       // bytes of this record
    OSType cType;         // 'PDF ', or the picture's format: 'PNG ', 'JPEG', 'TIFF', 'GIFf', 'BMP ', 'TPIC',
                          // 'ICO ', 'XPM ', 'XBM ', 'WEBP', 'jp2 ' or '8BPS'
    int16_t width;        // the natural bounds: pixels of a picture, points of a page
    int16_t height;
    Fixed hRes;           // the resolution the file states (16.16 dots per inch); 72 when it states none
    Fixed vRes;
    int32_t dataSize;     // the file's bytes
    int16_t depth;        // 32
};
using ImageDescriptionHandle = THandle<ImageDescription>;

// An importer for the file (a PDF document of at least one page, a picture of a format above); cantFindHandler
// for any other file, codecBadDataErr for a picture that is damaged or too large, fnfErr when it cannot be read.
OSErr GetGraphicsImporterForFile(const FSSpec* file, GraphicsImportComponent* importer);
// The same for the bytes of such a file held in memory (copied: the caller keeps them); paramErr for null
// bytes of a length.
OSErr GetGraphicsImporterForBytes(const void* bytes, size_t length, GraphicsImportComponent* importer);
// The picture format the first bytes of a file tell (a description's cType: 'PNG ', 'TIFF' ...), 0 for
// none: what the importers would read as a picture (damaged or not), told from the first 4 KB without
// reading the rest. A PDF document is not told here.
OSType GraphicsImportKindOfBytes(const void* bytes, size_t length);
// Why the last GetGraphicsImporterForFile (or ...ForBytes) answered codecBadDataErr, in words ("its PNG data are cut short or
// damaged", "the picture is 40000 x 10 pixels, more than ..."); empty after any other answer.
std::string GraphicsImportRefusal();
// The first page's size in points at (0, 0): (0, 0, height, width), rounded to whole points (at least 1), or
// a picture's in pixels. paramErr, with an empty rectangle, for a page wider or taller than 32,767 points.
OSErr GraphicsImportGetNaturalBounds(GraphicsImportComponent importer, Rect* naturalBounds);
// A new description of the image (the caller frees it); memFullErr when none can be made.
OSErr GraphicsImportGetImageDescription(GraphicsImportComponent importer, ImageDescriptionHandle* description);
// The image at its natural bounds as a new version 2 picture of its pixels at 72 dots per inch (the
// description says what the file states; the caller kills it); memFullErr when memory runs out.
OSErr GraphicsImportGetAsPicture(GraphicsImportComponent importer, PicHandle* picture);
// The same pixels as a picture whose frame is the image's size in points at the resolution the file states
// (whole points, at least 1), its pixel map all of the image's pixels; paramErr, with no picture, for a side
// past the 32,767 points a frame holds.
OSErr GraphicsImportGetAsPictureInPoints(GraphicsImportComponent importer, PicHandle* picture);
// The world drawing goes into (32-bit); device is not read.
OSErr GraphicsImportSetGWorld(GraphicsImportComponent importer, GWorldPtr world, void* device);
// The part of the world an export writes; the destination rectangle is where the page is drawn.
OSErr GraphicsImportSetBoundsRect(GraphicsImportComponent importer, const Rect* bounds);
OSErr GraphicsImportSetDestRect(GraphicsImportComponent importer, const Rect* destRect);
// Draws the page or picture into the world at the destination rectangle; paramErr without a world.
OSErr GraphicsImportDraw(GraphicsImportComponent importer);
OSErr GraphicsImportSetQuality(GraphicsImportComponent importer, CodecQ quality);
// The resolution exports state (16.16 dots per inch, both at least 1); 72 until set.
OSErr GraphicsImportSetExportResolution(GraphicsImportComponent importer, Fixed hRes, Fixed vRes);
// Draws the page into the world, then writes the bounds of the world as a file of fileType (above) at
// file. paramErr without a world or with empty bounds.
OSErr GraphicsImportExportImageFile(GraphicsImportComponent importer, OSType fileType, OSType fileCreator,
                                    const FSSpec* file, ScriptCode scriptTag);
OSErr CloseComponent(GraphicsImportComponent importer);

// Writes the pixels of world inside bounds as a file of fileType (as an importer's export does, at the
// resolution given, 16.16 dots per inch, both at least 1), for a world drawn by other means than a page.
OSErr GraphicsExportWorldToFile(GWorldPtr world, const Rect* bounds, Fixed hRes, Fixed vRes, OSType fileType,
                                OSType fileCreator, const FSSpec* file);

// A version 2 picture of the world's pixels inside rect (one direct pixel map) stating the resolution given,
// its frame frame (the pixels scaled to it when drawn) or, without one, rect moved to (0, 0); null when
// memory runs out or a rectangle is empty.
PicHandle PictureOfWorld(GWorldPtr world, const Rect* rect, Fixed hRes, Fixed vRes, const Rect* frame = nullptr);
