// ElementRender.h - a built element table drawn the way a drawing window draws it, for tests and benchmarks:
// every element of the display list, front last, through its class's kMsgDraw, on the Quartz or the
// QuickDraw path, into the window's port (read back as a picture and written as PNG) or into a one-page
// PDF file; pictures compared with committed goldens; a PDF read back through poppler.
//
// The window is a document window whose state record gives the zoom and scroll (1:1 and none for a test
// window); its document gives the colours. One point is one pixel: the PNG is the port's size in pixels
// and the PDF page the same size in points, with the same picture on it.
//
// Goldens are committed PNG files under the source tree. A golden that is missing or differs fails the
// comparison, and the picture drawn is written to <build>/golden-actual/<name>.png for review. With
// CORVANTINE_UPDATE_GOLDENS set in the environment the comparison writes the golden from the picture
// instead and still fails when it was missing or differed, so that a regenerated golden is looked at.
#pragma once

#include "core/DocList.h"
#include "drawing/core/ElementTable.h"

#include <cstdint>
#include <string>
#include <vector>

namespace render_support {

enum class DrawPath { Quartz, QuickDraw };

// A picture of width x height pixels, rows from the top, each pixel 0xAARRGGBB (not premultiplied).
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;

    uint32_t At(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
    uint32_t RGB(int x, int y) const { return At(x, y) & 0xFFFFFF; }
};

// Erases the window's port to white and draws every element of table in display order (back to front)
// through its class procedure's kMsgDraw, with the drawing switch set to path for the duration. On the
// Quartz path one context is opened on the port and held in the window's state as its drawing context
// while the elements draw, as a window update does. Answers the walk's status: noErr, or kElemTableDamaged
// when the display list was cut short by a damaged link (what came before it is drawn).
OSErr DrawElementTable(DocWindow window, ElementTableHandle table, DrawPath path);

// The pixels of the window's port as they stand (opaque).
Picture ReadPort(DocWindow window);
// The pixels of picture from column left and row top, width x height at most (what lies inside picture).
Picture Cropped(const Picture& picture, int left, int top, int width, int height);
// DrawElementTable, then ReadPort; status (optional) receives the walk's status.
Picture RenderTable(DocWindow window, ElementTableHandle table, DrawPath path, OSErr* status = nullptr);

// DrawElementTable, then the port's pixels written as a PNG file at path (what RenderTable would read,
// without a copy of them); false when it cannot be written. status (optional) receives the walk's status.
bool RenderTableToPNG(DocWindow window, ElementTableHandle table, DrawPath path, const std::string& file,
                      OSErr* status = nullptr);

// PNG files of pictures; false when the file cannot be written or read (or is not a PNG).
bool WritePNG(const Picture& picture, const std::string& path);
bool ReadPNG(const std::string& path, Picture* out);

// A one-page PDF file at path whose page is the window's port in points, the elements drawn through the
// Quartz path into the PDF context held as the window's drawing context. Answers noErr, kElemTableDamaged
// (the page holds what came before the damage) or the first write error of the file.
OSStatus RenderTableToPDF(DocWindow window, ElementTableHandle table, const std::string& path);

// ---- Goldens ---------------------------------------------------------------------------------------------
// A pixel differs when any channel (red, green, blue, alpha) is off by more than channel; the pictures
// match when at most maxPixels pixels differ. The defaults let anti-aliasing and font hinting change and
// catch a moved, resized or recoloured shape.
struct Tolerance {
    int channel = 24;
    long maxPixels = 40;
};

struct GoldenResult {
    bool matches = false;
    long differing = -1;    // pixels over the channel tolerance; -1 when the golden is missing or its size differs
    std::string message;    // why it failed, naming the golden and the picture written for review
};

// How many pixels of a differ from b by more than channel; -1 when their sizes differ.
long DifferentPixels(const Picture& a, const Picture& b, int channel);
// Compares picture with the golden at goldenPath (relative to the source tree, for example
// "tests/drawing/elements/golden/oval.png"), as the file comment says.
GoldenResult CompareWithGolden(const Picture& picture, const std::string& goldenPath, Tolerance tolerance = {});

// ---- PDF files read back -----------------------------------------------------------------------------------
struct PdfPage {
    double width = 0;     // points
    double height = 0;
    std::string text;     // the page's text as poppler extracts it
};
// The pages of the PDF file; false (and nothing) when poppler cannot open it.
bool ReadPdf(const std::string& path, std::vector<PdfPage>* pages);
// Page index of the PDF file rendered by poppler onto white at one pixel per point (opaque); an empty
// picture when the file or page cannot be read.
Picture RenderPdfPage(const std::string& path, int index = 0);

}  // namespace render_support
