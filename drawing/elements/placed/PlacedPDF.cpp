// PlacedPDF.cpp - placed PDF elements, PDF documents over memory blocks, and PDF data of a window.
#include "drawing/elements/placed/PlacedPDF.h"

#include "core/ResourceStrings.h"
#include "document/slides/Export.h"
#include "document/windows/DocumentWindows.h"
#include "drawing/core/QuartzSwitch.h"
#include "drawing/core/color/ColorEntries.h"
#include "drawing/core/graphics/Pens.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/editor/Rotation.h"
#include "drawing/editor/Selection.h"
#include "drawing/editor/Tracking.h"
#include "drawing/editor/WindowUpdate.h"
#include "drawing/elements/ElementClass.h"
#include "drawing/elements/ShapeClasses.h"
#include "drawing/elements/ShapeDrawing.h"
#include "drawing/elements/Shadows.h"
#include "framework/Alerts.h"
#include "framework/ClassMessages.h"
#include "framework/FileClass.h"
#include "framework/InputUtilities.h"
#include "framework/InterfaceUtilities.h"
#include "framework/StringUtilities.h"
#include "framework/Utilities.h"
#include "framework/WindowState.h"
#include "toolbox/files/Files.h"

namespace {

constexpr int16_t kOutOfMemoryMessage = 7;
constexpr double kHitSlop = 8;              // a hit test reaches this far outside the page (pixels)
constexpr int16_t kLabelSize = 12;          // points
constexpr int16_t kCrossPattern = 3;

// While this flag is set, both drawing paths paint a solid black shape in place of the page, so a
// hit depends on the area covered and not on what the page shows.
bool Hit(const ElementRec* e)
{
    return e->flags & kElemFlagHitDrawing;
}

// The PDF bytes of the element's data handle: from the preview's end to the handle's end; false when the
// preview length does not lie inside the handle or nothing follows it.
bool PDFBytes(const ElementRec* e, int32_t* offset, int32_t* length)
{
    // The preview length is checked against the handle's real size before either result is
    // written. With a 2,000-byte preview in a 52,000-byte handle the PDF starts at 2,000 and runs
    // 50,000 bytes; an offset equal to the size means no PDF follows and fails.
    if (!e->data || !IsValidHdl(e->data))
        return false;
    const Size size = GetHandleSize(e->data);
    if (e->polyOffset < 0 || e->polyOffset >= size)
        return false;
    *offset = e->polyOffset;
    *length = int32_t(size - e->polyOffset);
    return true;
}

// The window's zoom, or 1 while printing: the page keeps its natural size at the window's scale.
double DrawingFactor(DocWindow window)
{
    // Printing wins over any zoom, and a missing state or a zero denominator also gives 1, so the
    // division below never has a zero divisor. A scale of 3 over 2 gives 1.5.
    if (IAmPrinting)
        return 1.0;
    WStateHandle state = GetWindowState(window);
    if (!state || (**state).scaleDen == 0)
        return 1.0;
    return double((**state).scaleNum) / (**state).scaleDen;
}

// Draws through Quartz from the PDF bytes, never from the preview. It answers 1 even when nothing
// could be drawn, and each return after the graphics state is saved restores it first.
int16_t QuartzDraw(DocWindow window, ElementRec* e)
{
    const bool hit = Hit(e);
    // A drop shadow is drawn first, with this same function as the drawing routine, so the page
    // lands on top of it. Hit tests skip it: the shadow does not count as part of the element.
    const GraphicElement g = e->attr.graphic;
    if (!hit && g.shadowKind == kShadowDrop)
        ShadowCall(window, e, QuartzDraw, 1);
    // Only this copy is normalized; the element keeps its rectangle as stored.
    LargeRectRec d = e->defRect;
    NormalLRect(&d);
    double left, top, right, bottom;
    LargeToDoubleLocal(window, d.top, d.left, &left, &top);
    LargeToDoubleLocal(window, d.bottom, d.right, &right, &bottom);

    WindowQuartzContext block(window);
    if (!block.context)
        return 1;
    CGContextRef c = block.context;
    const Rect port = ShapePortBounds();
    // Quartz measures y upward from the bottom, QuickDraw downward from the top, hence the
    // subtraction. In a port 400 high, a bottom edge at 300 puts the page's origin at y 100, its
    // lower-left corner.
    const double portHeight = port.bottom - port.top;
    const CGRect page = CGRectMake(left, portHeight - bottom, right - left, bottom - top);
    CGContextSaveGState(c);
    CGContextTranslateCTM(c, -port.left, port.top);
    RotateContextAboutCenterPoint(window, c, &port, WRotationToRealRotation(e->rotation), CalcCenterOfRotation(e));
    CGContextSetAlpha(c, 1);   // placed PDFs are opaque whatever the element's transparency
    if (hit) {
        // Negative insets grow the rectangle on each side: 100 by 50 becomes 116 by 66. The
        // rotation is already in the context, so the hit area turns with the element.
        const CGRect grown = CGRectInset(page, -kHitSlop, -kHitSlop);
        CGContextSetRGBFillColor(c, 0, 0, 0, 1);
        CGContextSetRGBStrokeColor(c, 0, 0, 0, 1);
        CGContextFillRect(c, grown);
        CGContextStrokeRect(c, grown);
        CGContextRestoreGState(c);
        return 1;
    }
    int32_t offset = 0, length = 0;
    CGPDFDocumentRef document = nullptr;
    // The document reads from its own fixed block, since a handle's bytes may move.
    // CreatePDFDocument takes the block over, so it is not freed here even if no document results.
    if (PDFBytes(e, &offset, &length)) {
        if (Ptr copy = NewPtr(length)) {
            BlockMove(*e->data + offset, copy, length);
            document = CreatePDFDocument(copy, size_t(length));
        }
    }
    // Pages count from 1. The document is still null here if there were no PDF bytes, no memory
    // for the copy, or bytes that would not open.
    CGPDFPageRef first = CGPDFDocumentGetPage(document, 1);
    if (!first) {
        CGPDFDocumentRelease(document);
        CGContextRestoreGState(c);
        return 1;
    }
    CGContextSetShouldAntialias(c, true);
    const double f = DrawingFactor(window);
    // The layer makes the page cast one soft shadow as a whole; without it each object drawn on
    // the page would cast its own. A shadow pattern of 105 passes 50 as the last argument.
    const bool soft = g.shadowKind == kShadowSoft;
    if (soft) {
        SetSoftShadow(window, c, g.shadowH, g.shadowV, (int(g.shadowPattern) - 100) * 10.0);
        CGContextBeginTransparencyLayer(c, nullptr);
    }
    // A media box of 612 by 792 at zoom 1.5 is drawn 918 by 1,188, even if the element has been
    // resized.
    const CGRect media = CGPDFPageGetBoxRect(first, kCGPDFMediaBox);
    // The page keeps its natural size at the window's zoom, anchored at the element's lower-left corner,
    // whatever the element's own size.
    const CGRect at = CGRectMake(page.origin.x - 0.5, page.origin.y - 0.5, media.size.width * f,
                                 media.size.height * f);
    CGContextDrawPDFDocument(c, at, document, 1);
    if (soft)
        CGContextEndTransparencyLayer(c);
    CGPDFDocumentRelease(document);
    CGContextRestoreGState(c);
    return 1;
}

// The crossed white box of a PDF without preview, labelled in the middle.
void DrawLabelledBox(const Rect& r)
{
    PenState pen;
    GetPenState(&pen);
    PenNormal();
    SetPatAndColor(kCrossPattern, 1, 0, nullptr);
    Pattern white;
    FillRect(&r, GetQDGlobalsWhite(&white));
    FrameRect(&r);
    MoveTo(r.left, r.top);
    // The QuickDraw pen hangs to the right of and below its point, so stopping one short of the
    // right and bottom edges keeps the cross inside the box.
    LineTo(int16_t(r.right - 1), int16_t(r.bottom - 1));
    MoveTo(int16_t(r.right - 1), r.top);
    LineTo(r.left, int16_t(r.bottom - 1));
    Str255 label{};
    QVGetIndString(label, kPDFLabelStrings, kPDFLabelIndex);
    // Font and size must be set before measuring, as the centring uses both. With edges at 100 and
    // 200 and a label 40 wide, the text starts at 130; an ascent of 9 and descent of 3 put the
    // baseline 3 below the middle.
    TextFont(IntlSmallFont());
    TextSize(kLabelSize);
    FontInfo info{};
    GetFontInfo(&info);
    const int16_t width = StringWidth(label);
    MoveTo(int16_t((r.left + r.right - width) / 2),
           int16_t((r.top + r.bottom) / 2 + (info.ascent - info.descent) / 2));
    DrawString(label);
    TextFont(0);
    TextSize(0);
    SetPenState(&pen);
}

int16_t QuickDrawDraw(DocWindow window, ElementRec* e)
{
    LargeRectRec d = e->defRect;
    NormalLRect(&d);
    Rect r;
    LargeRectToRect(window, &d, &r);
    if (Hit(e)) {
        ForeColor(blackColor);
        PenNormal();
        PaintRect(&r);
        return 1;
    }
    // The whole handle is passed although PDF bytes may follow the picture: drawing ends at the
    // picture's own end opcode. Unlike PDFBytes, this accepts a preview that fills the handle
    // exactly.
    if (e->polyOffset > 0 && IsValidHdl(e->data) && e->polyOffset <= GetHandleSize(e->data))
        DrawPicture(PicHandle(e->data), &r);   // the preview at the start of the data handle
    else
        DrawLabelledBox(r);
    StandardGraphics(nullptr);
    return 1;
}

int16_t SizeSetup(DocWindow window, ElementTrackRec* rec)
{
    if (ElementClass(kMsgSizeSetup, window, rec) == 0)
        return 0;
    // A PDF is resized from its unrotated shape: the image keeps its defining rectangle.
    TrackerRec* t = rec->tracker;
    // Set after the base class's setup has succeeded, so this choice of shape stands. Shift
    // constrains proportions only while resizing, not while moving.
    t->image.classProc = ProcedureID(RectClass);
    if (!t->moving && ShiftKey())
        t->proportional = 1;
    return 1;
}

// The new element's rectangle: the page's size in pixels (whole points of the window), its top-left
// corner at point or centred in the window's visible area, then snapped to the grid.
LargeRectRec PlacedRect(DocWindow window, const LargeRectRec& pageRect, const Point* point)
{
    Rect qd;
    LargeRectToRect(window, &pageRect, &qd);
    LargeRectRec r{0, 0, int32_t(qd.bottom - qd.top) * kLargeUnitsPerPoint,
                   int32_t(qd.right - qd.left) * kLargeUnitsPerPoint};
    if (point) {
        OffsetLRect(&r, point->h * kLargeUnitsPerPoint, point->v * kLargeUnitsPerPoint);
    } else {
        Rect active;
        GetActiveRect(window, &active, 0);
        LargeRectRec area;
        RectToLargeRect(window, &active, &area);
        // Centring subtracts half the size from the area's middle: an area from 0 to 1,000 and a
        // width of 400 give a left edge of 300.
        OffsetLRect(&r, (area.left + area.right) / 2 - r.right / 2, (area.top + area.bottom) / 2 - r.bottom / 2);
    }
    // Only the corner is snapped; the whole rectangle then moves by the difference, so its size is
    // unchanged.
    LargePointRec corner{r.top, r.left};
    LargeToGrid(window, &corner);
    OffsetLRect(&r, corner.h - r.left, corner.v - r.top);
    return r;
}

}  // namespace

int16_t PDFClass(int16_t message, DocWindow window, void* data)
{
    switch (message) {
    case kMsgDraw: {
        ElementRec* e = static_cast<ElementRec*>(data);
        return IsQuartzAvailable() ? QuartzDraw(window, e) : QuickDrawDraw(window, e);
    }
    case kMsgSizeSetup:
        return SizeSetup(window, static_cast<ElementTrackRec*>(data));
    case kMsgCanFlip:
        return 0;
    default:
        return ElementClass(message, window, data);
    }
}

// Takes over the PDF handle and the preview whatever the result; the caller must not use or
// dispose of either afterwards.
int16_t MakePDFObject(DocWindow window, const PDFPlaceRec* place, PicHandle preview, const Point* point)
{
    Handle pdf = place->pdf;
    Handle data = pdf;
    int32_t previewLength = 0;
    if (preview) {
        previewLength = int32_t(GetHandleSize(Handle(preview)));
        // The PDF is appended to the preview's handle, which becomes the element's data. The
        // preview length has to be read before this, because the handle's size then covers both.
        if (HandAndHand(pdf, Handle(preview)) != noErr) {
            DisposeHandle(Handle(preview));
            DisposeHandle(pdf);
            OKAlert(kOutOfMemoryMessage);
            return 0;
        }
        DisposeHandle(pdf);
        data = Handle(preview);
    }
    ElementTableHandle table = WindowDrawingTable(window);
    // A slot of 0 or more names an existing placeholder to fill, in which case point is ignored. A
    // slot outside the table becomes -1 and shares the failure exit with a failed NewElement.
    int16_t slot = ProtoChartToUse;
    int16_t formerType = 0;
    const bool placeholder = slot >= 0;
    LargeRectRec rect{};
    if (!placeholder) {
        rect = PlacedRect(window, place->pageRect, point);
        slot = NewElement(window, table);
    } else if (table && slot < (*table)->capacity) {
        formerType = ElementAt(table, slot)->type;
    } else {
        slot = -1;
    }
    if (slot < 0) {
        // By now data holds the preview too, so this one call frees everything that was passed in.
        DisposeHandle(data);
        OKAlert(kOutOfMemoryMessage);
        return 0;
    }
    ElementRec* e = ElementAt(table, slot);
    e->classProc = ProcedureID(PDFClass);
    e->type = kDrawingTypePDF;
    e->data = data;
    e->polyOffset = previewLength;
    if (placeholder) {
        e->defRect = place->pageRect;
        // The former type less 20 goes into the low byte of origin.h, the upper 24 bits being
        // kept. A type of 22 stores 2; a type of 14 wraps to 250.
        e->origin.h = int32_t((uint32_t(e->origin.h) & ~0xFFu) | (uint32_t(formerType - 20) & 0xFFu));
        e->flags |= kElemFlagFromProto;
    } else {
        // A new element gets its flags set outright, while a placeholder above keeps its flags and
        // its bounds and gains only one flag and a new defining rectangle.
        e->bounds = e->defRect = rect;
        e->flags = kElemFlagSelected;
    }
    e->attr.graphic.linePattern = 1;
    e->attr.graphic.fillPattern = 1;
    InvalElement(window, slot);
    return 1;
}

void PDFDataReleaseProc(void*, const void* data, size_t)
{
    if (data)
        DisposePtr(Ptr(const_cast<void*>(data)));
}

// The block must come from NewPtr and belongs to this function from the call on: it is freed by
// the release procedure, or directly when no provider can be made.
CGPDFDocumentRef CreatePDFDocument(void* block, size_t length)
{
    CGDataProviderRef provider = CGDataProviderCreateWithData(nullptr, block, length, PDFDataReleaseProc);
    if (!provider) {
        PDFDataReleaseProc(nullptr, block, length);
        return nullptr;
    }
    // The document keeps the provider; without one the provider's last release frees the block.
    CGPDFDocumentRef document = CGPDFDocumentCreateWithProvider(provider);
    CGDataProviderRelease(provider);
    return document;
}

// The drawing goes through a temporary file: exported, reopened, then read into a handle the
// caller owns. Null means that one of these steps failed.
Handle MakePDFData(DocWindow window, int16_t selectedOnly)
{
    FileParamRec file;
    ExportRequest request;
    request.file = &file;
    request.selectedOnly = selectedOnly;
    // The leading \015 is octal for 13, the Pascal length byte; it must match the number of
    // characters after it if the name changes.
    if (!NewTempFileSpec(reinterpret_cast<const unsigned char*>("\015corvantinepdf"), &file.spec))
        return nullptr;
    Handle data = nullptr;
    if (ExportToPDF(window, &request, 0, 0) && FileClass(kMsgOpenFile, 0, &file)) {
        file.dataIsHandle = 1;
        file.dataRef.handle = NewHandle(0);
        file.byteCount = file.logicalEOF;
        const bool read = file.dataRef.handle && FileClass(kMsgRead, 0, &file);
        FileClass(kMsgCloseFile, 0, &file);
        if (read)
            data = file.dataRef.handle;
        else if (file.dataRef.handle)
            DisposeHandle(file.dataRef.handle);
    }
    // The temporary file holds a copy of the drawing: it does not outlive the call.
    FSpDelete(&file.spec);
    return data;
}
