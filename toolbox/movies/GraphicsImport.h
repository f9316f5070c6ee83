// GraphicsImport.h - graphics importers and exporters: a picture file (a PDF document: its first page)
// drawn into an off-screen world at a chosen size, and exported from there as an image file.
//
// An importer reads its file once, when it is made; every later call works on what it read. Drawing
// renders the page (poppler) onto white, scaled from its natural bounds to the destination rectangle, into
// the importer's world. Exports write the world's pixels inside the bounds rectangle:
//  - 'PNG ': a PNG file (8-bit RGB), with the export resolution as its physical pixel size;
//  - 'PICT': a picture file: 512 zero bytes, then a version 2 picture of one direct (32-bit) pixel map whose
//    frame is the pixel rectangle and whose header gives the export resolution.
// Other types answer cantFindHandler. The exported file is made afresh (what was there is replaced) and
// gets the type and creator given. Main thread only.
#pragma once

#include "toolbox/Types.h"
#include "toolbox/files/Files.h"
#include "toolbox/quickdraw/QuickDraw.h"

using GraphicsImportComponent = struct GraphicsImporterRec*;
using CodecQ = uint32_t;

enum : CodecQ { codecLosslessQuality = 0x400 - 1 };   // 1023
enum : OSErr { cantFindHandler = -2003, noExportProcAvailableErr = -2080 };

// An importer for the file (a PDF document of at least one page); cantFindHandler for any other file,
// fnfErr when it cannot be read.
OSErr GetGraphicsImporterForFile(const FSSpec* file, GraphicsImportComponent* importer);
// The first page's size in points at (0, 0): (0, 0, height, width), rounded to whole points (at least 1).
// paramErr, with an empty rectangle, for a page wider or taller than 32,767 points.
OSErr GraphicsImportGetNaturalBounds(GraphicsImportComponent importer, Rect* naturalBounds);
// The world drawing goes into (32-bit); device is not read.
OSErr GraphicsImportSetGWorld(GraphicsImportComponent importer, GWorldPtr world, void* device);
// The part of the world an export writes; the destination rectangle is where the page is drawn.
OSErr GraphicsImportSetBoundsRect(GraphicsImportComponent importer, const Rect* bounds);
OSErr GraphicsImportSetDestRect(GraphicsImportComponent importer, const Rect* destRect);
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

// A version 2 picture of the world's pixels inside rect (one direct pixel map, frame = rect moved to
// (0, 0)) stating the resolution given; null when memory runs out or rect is empty.
PicHandle PictureOfWorld(GWorldPtr world, const Rect* rect, Fixed hRes, Fixed vRes);
