// ElementRender.cpp - element tables drawn into a window's port or a PDF page, goldens, PDF read-back.
#include "tests/support/render/ElementRender.h"

#include "drawing/core/DrawingSetup.h"
#include "drawing/core/ElementLoop.h"
#include "drawing/core/QuartzSwitch.h"
#include "drawing/core/color/ColorEntries.h"
#include "framework/ClassMessages.h"
#include "framework/WindowState.h"
#include "toolbox/quartz/CGContext.h"
#include "toolbox/quartz/QDContext.h"
#include "toolbox/quickdraw/PortSurface.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>
#include <cairo.h>
#include <glib.h>
#include <poppler.h>

#include <cstdlib>
#include <filesystem>

namespace render_support {

namespace {

namespace fs = std::filesystem;

// The window's drawing context and switch for the length of one drawing, put back afterwards.
class DrawingScope {
public:
    // Scopes nest: each saves what it finds, so an inner one hands back the outer one's settings.
    // The window and port are switched before the colour depth is set for the window.
    DrawingScope(DocWindow window, bool quartz, CGContextRef context)
        : state_(GetWindowState(window)), quartzWas_(GetQuartzAvailable())
    {
        GetPort(&portWas_);
        windowWas_ = whatWindow;
        SetQuartzAvailable(quartz ? 1 : 0);
        whatWindow = window;
        SetPort(GetWindowPort(window));
        // The colour depth of the window's screen, as a window update sets it; put back afterwards so that
        // nothing drawn later depends on this drawing.
        depthWas_ = PixelDepth;
        ColorEnvirons(window);
        // A window without a state record still gets its port, depth and switch set; only the
        // context has nowhere to be held.
        if (state_) {
            contextWas_ = (**state_).quartzContext;
            quartzPortWas_ = (**state_).quartzPort;
            (**state_).quartzContext = context;
            (**state_).quartzPort = context ? GetWindowPort(window) : nullptr;
        }
    }
    ~DrawingScope()
    {
        if (state_) {
            (**state_).quartzContext = contextWas_;
            (**state_).quartzPort = quartzPortWas_;
        }
        // Runs while whatWindow, the port and the Quartz switch are still those of this drawing;
        // they are put back after it.
        StandardGraphics(nullptr);
        PixelDepth = depthWas_;
        whatWindow = windowWas_;
        SetPort(portWas_);
        SetQuartzAvailable(quartzWas_);
    }
    // A copy would put the saved values back a second time, perhaps over later changes.
    DrawingScope(const DrawingScope&) = delete;
    DrawingScope& operator=(const DrawingScope&) = delete;

private:
    WStateHandle state_;
    uint8_t quartzWas_;
    int16_t depthWas_ = 1;
    GrafPtr portWas_ = nullptr;
    DocWindow windowWas_ = 0;
    CGContextRef contextWas_ = nullptr;
    CGrafPtr quartzPortWas_ = nullptr;
};

// Every element of the display list, back to front, sent kMsgDraw; the walk's status.
OSErr DrawElements(DocWindow window, ElementTableHandle table)
{
    // An element table that cannot be started answers the loop's own status, and EndLoop is called
    // only for a loop that did start.
    ElementLoopRec loop{};
    if (!StartLoop(window, table, &loop, 1, 0))
        return loop.status;
    do {
        QVSendMessage(loop.element->classProc, kMsgDraw, window, loop.element);
        StandardGraphics(nullptr);   // pen and colours back to normal for the next element
    } while (NextInLoop(&loop));
    // Taken before EndLoop is handed the record, so the result is that of the walk itself.
    const OSErr status = loop.status;
    EndLoop(&loop);
    return status;
}

Rect PortRect(DocWindow window)
{
    Rect r{};
    GetPortBounds(GetWindowPort(window), &r);
    return r;
}

// A Cairo image surface holding a copy of the picture (ARGB32, premultiplied as Cairo wants it).
cairo_surface_t* SurfaceOf(const Picture& picture)
{
    // Cairo returns an error surface, not null, on failure. It is passed on as it is: the caller
    // checks its status and destroys it in either case.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture.width, picture.height);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS)
        return s;
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < picture.height; ++y) {
        // The stride is in bytes and may be more than four times the width, so each row is found
        // from it.
        auto* row = reinterpret_cast<uint32_t*>(data + size_t(y) * size_t(stride));
        for (int x = 0; x < picture.width; ++x) {
            const uint32_t p = picture.At(x, y), a = p >> 24;
            // Scales a channel by alpha, rounded to nearest: 200 at alpha 128 gives (25600 + 127)
            // / 255 = 100. At alpha 255 the channel is unchanged.
            auto mul = [a](uint32_t c) { return (c * a + 127) / 255; };
            row[x] = a << 24 | mul(p >> 16 & 0xFF) << 16 | mul(p >> 8 & 0xFF) << 8 | mul(p & 0xFF);
        }
    }
    // Cairo has to be told that the pixels were changed behind its back.
    cairo_surface_mark_dirty(s);
    return s;
}

// The pixels of an image surface (ARGB32 or RGB24), unpremultiplied.
Picture PictureOf(cairo_surface_t* s)
{
    // A surface in any other format gives the Picture as constructed, with no pixels read; ReadPNG
    // tells this case by the width.
    Picture p;
    cairo_surface_flush(s);
    const cairo_format_t format = cairo_image_surface_get_format(s);
    if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24)
        return p;
    p.width = cairo_image_surface_get_width(s);
    p.height = cairo_image_surface_get_height(s);
    p.pixels.resize(size_t(p.width) * size_t(p.height));
    const unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < p.height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride));
        for (int x = 0; x < p.width; ++x) {
            uint32_t v = row[x];
            if (format == CAIRO_FORMAT_RGB24) {
                // The top byte of an RGB24 pixel is undefined in Cairo, so it is set to opaque;
                // otherwise comparisons would see noise in the alpha channel.
                v |= 0xFF000000u;
            } else {
                const uint32_t a = v >> 24;
                // Undoes the scaling, with 0 for a clear pixel and a cap at 255. Translucent
                // colours may not return exactly: 200 at alpha 128 is stored as 100 and comes back
                // as (25500 + 64) / 128 = 199. Opaque pixels are exact.
                auto div = [a](uint32_t c) { return a ? std::min<uint32_t>(255, (c * 255 + a / 2) / a) : 0; };
                v = a << 24 | div(v >> 16 & 0xFF) << 16 | div(v >> 8 & 0xFF) << 8 | div(v & 0xFF);
            }
            p.pixels[size_t(y) * size_t(p.width) + size_t(x)] = v;
        }
    }
    return p;
}

// The path is made absolute because g_filename_to_uri refuses a relative one. Null stands for
// every failure; the caller releases the document with g_object_unref.
PopplerDocument* OpenPdf(const std::string& path)
{
    gchar* uri = g_filename_to_uri(fs::absolute(path).c_str(), nullptr, nullptr);
    if (!uri)
        return nullptr;
    PopplerDocument* doc = poppler_document_new_from_file(uri, nullptr, nullptr);
    g_free(uri);
    return doc;
}

}  // namespace

// Clears the port to white first, so the picture holds nothing of an earlier drawing. The result
// is the status of the walk through the elements.
OSErr DrawElementTable(DocWindow window, ElementTableHandle table, DrawPath path)
{
    CGrafPtr port = GetWindowPort(window);
    const bool quartz = path == DrawPath::Quartz;
    // This scope holds no context: the erasing below goes through the port itself, and a Quartz
    // context is set only for the elements.
    DrawingScope scope(window, quartz, nullptr);
    const Rect r = PortRect(window);
    ClipRect(&r);
    PenNormal();
    ForeColor(blackColor);
    BackColor(whiteColor);
    EraseRect(&r);
    if (!quartz)
        return DrawElements(window, table);
    // One context on the port for the whole table, held as the window's drawing context.
    CGContextRef context = nullptr;
    // Without a context the elements are still drawn, with the Quartz switch on and none held in
    // the window's state.
    if (QDBeginCGContext(port, &context) != noErr || !context)
        return DrawElements(window, table);
    OSErr status;
    {
        // The inner scope ends before the context is flushed and given back, so the window's state
        // no longer points to it by then.
        DrawingScope inner(window, true, context);
        status = DrawElements(window, table);
    }
    CGContextFlush(context);
    QDEndCGContext(port, &context);
    return status;
}

Picture ReadPort(DocWindow window)
{
    CGrafPtr port = GetWindowPort(window);
    // Each successful begin is paired with QDPortEndCairo. The pixels are copied out before that
    // call, and the surface is not destroyed here.
    cairo_surface_t* s = QDPortBeginCairo(port);
    if (!s)
        return {};
    Picture p = PictureOf(s);
    QDPortEndCairo(port);
    return p;
}

Picture Cropped(const Picture& picture, int left, int top, int width, int height)
{
    Picture out;
    // The corner is clamped first and the size then cut to what is left: in a picture 100 wide,
    // left 90 and width 20 give 10 columns. A left of -5 becomes 0 without shortening the width.
    left = std::clamp(left, 0, picture.width);
    top = std::clamp(top, 0, picture.height);
    out.width = std::clamp(width, 0, picture.width - left);
    out.height = std::clamp(height, 0, picture.height - top);
    out.pixels.reserve(size_t(out.width) * size_t(out.height));
    for (int y = top; y < top + out.height; ++y)
        for (int x = left; x < left + out.width; ++x)
            out.pixels.push_back(picture.At(x, y));
    return out;
}

Picture RenderTable(DocWindow window, ElementTableHandle table, DrawPath path, OSErr* status)
{
    // The picture is read even when the walk failed, so a caller that cares about the walk has to
    // pass status.
    const OSErr walk = DrawElementTable(window, table, path);
    if (status)
        *status = walk;
    return ReadPort(window);
}

bool RenderTableToPNG(DocWindow window, ElementTableHandle table, DrawPath path, const std::string& file,
                      OSErr* status)
{
    // The walk's result goes only to status; the return value tells whether the file was written.
    const OSErr walk = DrawElementTable(window, table, path);
    if (status)
        *status = walk;
    // The port's own pixels go to the file: no picture and no second surface are made of them.
    CGrafPtr port = GetWindowPort(window);
    cairo_surface_t* s = QDPortBeginCairo(port);
    if (!s)
        return false;
    cairo_surface_flush(s);
    const bool ok = cairo_surface_status(s) == CAIRO_STATUS_SUCCESS &&
                    cairo_surface_write_to_png(s, file.c_str()) == CAIRO_STATUS_SUCCESS;
    QDPortEndCairo(port);
    return ok;
}

bool WritePNG(const Picture& picture, const std::string& path)
{
    // The surface is destroyed on failure too, since Cairo's error surfaces may be passed to
    // destroy.
    cairo_surface_t* s = SurfaceOf(picture);
    const bool ok = cairo_surface_status(s) == CAIRO_STATUS_SUCCESS &&
                    cairo_surface_write_to_png(s, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(s);
    return ok;
}

bool ReadPNG(const std::string& path, Picture* out)
{
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    const bool ok = cairo_surface_status(s) == CAIRO_STATUS_SUCCESS;
    // When the file cannot be read, out is left as it was.
    if (ok)
        *out = PictureOf(s);
    cairo_surface_destroy(s);
    return ok && out->width > 0;
}

OSStatus RenderTableToPDF(DocWindow window, ElementTableHandle table, const std::string& path)
{
    const Rect r = PortRect(window);
    // One PDF unit for each pixel of the port, with the page's origin at 0 whatever the port's own
    // bounds start at.
    const CGRect page = CGRectMake(0, 0, r.right - r.left, r.bottom - r.top);
    CGContextRef pdf = CGPDFContextCreateWithPath(path.c_str(), &page);
    if (!pdf)
        return ioErr;
    CGContextBeginPage(pdf, &page);
    OSErr walk;
    {
        // Ends before the page does, so the window's state never holds a context that has been
        // released.
        DrawingScope scope(window, true, pdf);
        walk = DrawElements(window, table);
    }
    CGContextEndPage(pdf);
    CGPDFContextClose(pdf);
    // Asked after the close, which finishes the file, and before the release, which gives up the
    // context. A write error takes precedence over the walk's status.
    const OSStatus written = CGContextGetWriteError(pdf);
    CGContextRelease(pdf);
    return written != noErr ? written : walk;
}

// Counts pixels, not channels: the first channel, alpha included, that is off by more than channel
// settles a pixel. With channel 2, red 0x10 against 0x13 counts and 0x10 against 0x12 does not.
// Pictures of different sizes give -1.
long DifferentPixels(const Picture& a, const Picture& b, int channel)
{
    if (a.width != b.width || a.height != b.height || a.pixels.size() != b.pixels.size())
        return -1;
    long different = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i) {
        for (int shift = 0; shift < 32; shift += 8) {
            const int x = int(a.pixels[i] >> shift & 0xFF), y = int(b.pixels[i] >> shift & 0xFF);
            if (std::abs(x - y) > channel) {
                ++different;
                break;
            }
        }
    }
    return different;
}

GoldenResult CompareWithGolden(const Picture& picture, const std::string& goldenPath, Tolerance tolerance)
{
    const fs::path golden = fs::path(CORVANTINE_SOURCE_DIR) / goldenPath;
    // Only the golden's file name is kept, so pictures from all golden folders land side by side
    // in one folder of the build tree.
    const fs::path actual = fs::path(CORVANTINE_BINARY_DIR) / "golden-actual" / golden.filename();
    GoldenResult result;
    Picture want;
    if (ReadPNG(golden.string(), &want))
        result.differing = DifferentPixels(picture, want, tolerance.channel);
    // A negative count means that no comparison was possible, and it fails however wide the
    // tolerance is.
    result.matches = result.differing >= 0 && result.differing <= tolerance.maxPixels;
    if (result.matches)
        return result;

    std::error_code ignored;
    fs::create_directories(actual.parent_path(), ignored);
    WritePNG(picture, actual.string());
    result.message = result.differing < 0 ? "no readable golden of " + std::to_string(picture.width) + " x " +
                                                std::to_string(picture.height) + " pixels at " + golden.string()
                                          : std::to_string(result.differing) + " pixels (of at most " +
                                                std::to_string(tolerance.maxPixels) + ") differ from " +
                                                golden.string();
    result.message += "; the picture drawn is " + actual.string();
    // Being set is enough, whatever the value. matches stays false after a rewrite, so this run
    // still reports the difference and the next one compares with the new golden.
    if (std::getenv("CORVANTINE_UPDATE_GOLDENS")) {
        fs::create_directories(golden.parent_path(), ignored);
        result.message += WritePNG(picture, golden.string()) ? "; the golden was rewritten from it, look at it"
                                                              : "; the golden could not be rewritten";
    }
    return result;
}

// Whatever pages held is dropped first, so it is empty when the document cannot be opened.
bool ReadPdf(const std::string& path, std::vector<PdfPage>* pages)
{
    pages->clear();
    PopplerDocument* doc = OpenPdf(path);
    if (!doc)
        return false;
    const int count = poppler_document_get_n_pages(doc);
    for (int i = 0; i < count; ++i) {
        PopplerPage* page = poppler_document_get_page(doc, i);
        PdfPage p;
        if (page) {
            poppler_page_get_size(page, &p.width, &p.height);
            if (gchar* text = poppler_page_get_text(page)) {
                p.text = text;
                g_free(text);
            }
            g_object_unref(page);
        }
        // A page that could not be loaded still gets an entry, so an index in pages stays the
        // page's index in the document.
        pages->push_back(p);
    }
    g_object_unref(doc);
    return true;
}

Picture RenderPdfPage(const std::string& path, int index)
{
    PopplerDocument* doc = OpenPdf(path);
    if (!doc)
        return {};
    Picture picture;
    // An index outside the document leads to the same empty picture as a file that cannot be
    // opened.
    if (PopplerPage* page = index >= 0 && index < poppler_document_get_n_pages(doc)
                                ? poppler_document_get_page(doc, index)
                                : nullptr) {
        double w = 0, h = 0;
        poppler_page_get_size(page, &w, &h);
        // One pixel for each point, rounded to nearest: a page 611.6 points wide makes 612 pixels.
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, int(w + 0.5), int(h + 0.5));
        cairo_t* cr = cairo_create(s);
        // A PDF page brings no background of its own, so white paper is painted before its
        // contents.
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        poppler_page_render(page, cr);
        cairo_destroy(cr);
        picture = PictureOf(s);
        cairo_surface_destroy(s);
        g_object_unref(page);
    }
    g_object_unref(doc);
    return picture;
}

}  // namespace render_support
