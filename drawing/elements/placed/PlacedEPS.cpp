// PlacedEPS.cpp - placed EPS elements: geometry, drawing through their PDF conversion or the fallback
// image, fonts of their comments, and their entries in the document's list of conversions.
#include "drawing/elements/placed/PlacedEPS.h"

#include "document/notebook/EpsPdfList.h"
#include "document/windows/DocumentWindows.h"
#include "drawing/core/DrawingSetup.h"
#include "drawing/core/ElementLoop.h"
#include "drawing/core/FontNumbers.h"
#include "drawing/core/QuartzSwitch.h"
#include "drawing/core/color/ColorEntries.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/editor/Selection.h"
#include "drawing/editor/Tracking.h"
#include "drawing/editor/WindowUpdate.h"
#include "drawing/elements/ElementClass.h"
#include "drawing/elements/Shadows.h"
#include "drawing/elements/ShapeClasses.h"
#include "drawing/elements/ShapeDrawing.h"
#include "drawing/elements/placed/DscReader.h"
#include "drawing/elements/placed/PlacedPDF.h"
#include "framework/Alerts.h"
#include "framework/ClassMessages.h"
#include "framework/InputUtilities.h"
#include "framework/Utilities.h"
#include "framework/WindowState.h"
#include "toolbox/quartz/CGPSConverter.h"
#include "toolbox/resources/Resources.h"

#include <cstring>
#include <vector>

namespace {

// Answers the messages sent to a placed EPS element and draws it. The data handle holds an
// optional preview picture followed by the EPS text, split at polyOffset, and the subTable field
// doubles as an index into the document's list of PDF conversions. With Quartz, Ten3RenderEPS
// makes the conversion on first need through MakePDFFromEPS, stores its index in the element and
// draws the PDF; if converting fails, CGRenderEPS shows the preview. Without Quartz, QuickDrawDraw
// uses the preview directly. ResetPDFEPSLinks drops the stored indexes, so that conversions are
// made anew.
constexpr int16_t kOutOfMemoryMessage = 7;
constexpr int16_t kNotEPSMessage = 29;
constexpr int16_t kFontCollectSize = 12;   // points, the size fonts of an EPS are recorded with

// Tables nest through groups and charts; a damaged document may make a table contain itself, so the
// walk stops this deep.
constexpr int kMaxNestedTables = 32;

// With this flag set both drawing routines paint the full bounds solid black, so blank parts of
// the EPS count as well.
bool Hit(const ElementRec* e)
{
    return e->flags & kElemFlagHitDrawing;
}

// subTable is a conversion index only while kElemFlagPDFIndex is set. Without the flag the answer
// is 0, which callers treat as no conversion. The index travels as the handle's ID and must not be
// dereferenced.
int32_t RenderingIndex(const ElementRec* e)
{
    return (e->flags & kElemFlagPDFIndex) ? int32_t(e->subTable.Id()) : 0;
}

void SetRenderingIndex(ElementRec* e, int32_t index)
{
    e->subTable = Handle::FromId(uint32_t(index));
}

// The EPS text of the element's data handle: from the preview's end to the handle's end.
bool EPSBytes(const ElementRec* e, int32_t* offset, int32_t* length)
{
    if (!e->data || !IsValidHdl(e->data))
        return false;
    const Size size = GetHandleSize(e->data);
    // With 5000 bytes and a polyOffset of 1200 the text is the last 3800. An offset at or past the
    // end leaves no text and fails.
    if (e->polyOffset < 0 || e->polyOffset >= size)
        return false;
    *offset = e->polyOffset;
    *length = int32_t(size - e->polyOffset);
    return true;
}

// A copy of length bytes of h from offset in a new block (NewPtr), or null.
Ptr CopyBytes(Handle h, int32_t offset, int32_t length)
{
    Ptr copy = NewPtr(length);
    if (copy)
        BlockMove(*h + offset, copy, length);
    return copy;
}

// The window's zoom as a factor: 1 over 2 gives 0.5. Printing, a window without state and a zero
// denominator give 1.
double DrawingFactor(DocWindow window)
{
    if (IAmPrinting)
        return 1.0;
    WStateHandle state = GetWindowState(window);
    if (!state || (**state).scaleDen == 0)
        return 1.0;
    return double((**state).scaleNum) / (**state).scaleDen;
}

Rect BoundsRect(DocWindow window, const ElementRec* e)
{
    LargeRectRec b = e->bounds;
    NormalLRect(&b);
    Point topLeft, bottomRight;
    LargeToLocal(window, b.top, b.left, &topLeft);
    LargeToLocal(window, b.bottom, b.right, &bottomRight);
    return Rect{topLeft.v, topLeft.h, bottomRight.v, bottomRight.h};
}

int16_t QuartzDraw(DocWindow window, ElementRec* e)
{
    if (e->attr.graphic.shadowKind == kShadowDrop)
        ShadowCall(window, e, QuartzDraw, 1);
    Rect r = BoundsRect(window, e);
    if (Hit(e)) {
        ForeColor(blackColor);
        PenNormal();
        PaintRect(&r);
        return 1;
    }
    WindowQuartzContext block(window);
    if (!block.context)
        return 1;
    const Rect port = ShapePortBounds();
    // The renderers move the origin and may set a shadow without undoing either, so the state is
    // saved and restored around them.
    CGContextSaveGState(block.context);
    Ten3RenderEPS(window, e, &r, &port, block.context);
    CGContextRestoreGState(block.context);
    return 1;
}

int16_t QuickDrawDraw(DocWindow window, ElementRec* e)
{
    Rect r = BoundsRect(window, e);
    if (Hit(e)) {
        ForeColor(blackColor);
        PenNormal();
        PaintRect(&r);
        return 1;
    }
    // The preview comes first in the data handle, so the handle can be drawn as a picture as it
    // stands. Without a preview a white box with both diagonals takes its place.
    if (e->polyOffset > 0 && IsValidHdl(e->data)) {
        DrawPicture(PicHandle(e->data), &r);
    } else {
        PenNormal();
        Pattern white;
        FillRect(&r, GetQDGlobalsWhite(&white));
        FrameRect(&r);
        MoveTo(r.left, r.top);
        LineTo(r.right, r.bottom);
        MoveTo(r.right, r.top);
        LineTo(r.left, r.bottom);
    }
    StandardGraphics(nullptr);
    return 1;
}

// Empties the conversion entry before the general deletion, while the element still holds its
// index.
int16_t Delete(DocWindow window, ElementMsgRec* m)
{
    ElementRec* e = ElementAt(m->table, m->index);
    // Only a position the list holds empties an entry. A reset index (-2) names none, and neither does a
    // damaged one past the list's end: storing at either would append an empty entry, so every such
    // deletion would lengthen the list the document saves. An entry already empty stays so.
    const int32_t index = RenderingIndex(e);
    if (index > 0 && GetPDFDataForEPSClass(index))
        SetRenderingIndex(e, SetPDFDataForEPSClass(nullptr, index));
    return ElementClass(kMsgDelete, window, m);
}

// Reads the "%%DocumentFonts:" names of the EPS and records the installed ones at 12 points.
int16_t Collect(ElementRec* e)
{
    int32_t offset = 0, length = 0;
    if (!EPSBytes(e, &offset, &length))
        return 1;
    char names[kEPSMaxDocumentFonts][kEPSFontNameSize];
    const SignedByte state = HGetState(e->data);
    // ReadDocumentFonts works on a raw pointer into the block, so the handle is locked for the
    // call and then given back its former state.
    HLock(e->data);
    const int16_t count = ReadDocumentFonts(*e->data + offset, length, names);
    HSetState(e->data, state);
    if (count == 0)
        return 1;
    const Handle installed = GetAllPSNames();
    if (!installed)
        return 1;
    for (int16_t i = 0; i < count; i++) {
        Str255 name{};
        const size_t n = std::strlen(names[i]);
        name[0] = uint8_t(n);
        std::memcpy(name + 1, names[i], n);
        int16_t family = 0, style = 0;
        // A name with no installed match is passed over, so it is not recorded.
        if (MatchPSFont(name, installed, &family, &style))
            AddFontStyle(family, style, kFontCollectSize);
    }
    return 1;
}

int16_t Offset(ElementTrackRec* rec)
{
    const TrackerRec* t = rec->tracker;
    // The move is measured from the start of the drag: anchor 100 and current 130 shift the bounds
    // by 30.
    OffsetLRect(&ElementAt(rec->table, rec->index)->bounds, t->current.h - t->anchor.h, t->current.v - t->anchor.v);
    return 1;
}

int16_t SizeSetup(DocWindow window, ElementTrackRec* rec)
{
    if (ElementClass(kMsgSizeSetup, window, rec) == 0)
        return 0;
    TrackerRec* t = rec->tracker;
    // The drag shows a plain rectangle: the tracking image takes its bounds as the defining
    // rectangle and RectClass as its procedure. Resize later reads the result from that defRect.
    t->image.defRect = t->image.bounds;
    t->image.classProc = ProcedureID(RectClass);
    if (!t->moving && ShiftKey())
        t->proportional = 1;
    return 1;
}

int16_t Resize(DocWindow window, ElementTrackRec* rec)
{
    LargeRectRec r = rec->tracker->image.defRect;
    NormalLRect(&r);
    ElementRec* e = ElementAt(rec->table, rec->index);
    // The old bounds are kept because both the area left and the area now covered have to be
    // redrawn.
    const LargeRectRec old = e->bounds;
    e->bounds = r;   // the bounding box (defining rectangle) stays as the EPS gives it
    InvalXRect(window, &old);
    InvalXRect(window, &r);
    return 1;
}

// Each member is mapped from the tracker's starting rectangle to its current one; as in Resize,
// the EPS's own bounding box does not change.
int16_t GroupResize(ElementTrackRec* rec)
{
    const TrackerRec* t = rec->tracker;
    MapLRect(&ElementAt(rec->table, rec->index)->bounds, &t->startRect, &t->currentRect);
    return 1;
}

int16_t AlignToGrid(DocWindow window, ElementRec* e)
{
    // The area is invalidated before and after. The two corners are snapped separately, so the
    // size can change as well as the place.
    InvalXRect(window, &e->bounds);
    LargePointRec topLeft{e->bounds.top, e->bounds.left}, bottomRight{e->bounds.bottom, e->bounds.right};
    LargeToGrid(window, &topLeft);
    LargeToGrid(window, &bottomRight);
    e->bounds = LargeRectRec{topLeft.v, topLeft.h, bottomRight.v, bottomRight.h};
    InvalXRect(window, &e->bounds);
    return 1;
}

void ResetTable(DocWindow window, ElementTableHandle table, int depth)
{
    // The depth starts at 0, so level 32 is still visited and level 33 refused.
    if (depth > kMaxNestedTables || !IsElementTable(Handle(table)))
        return;
    ElementLoopRec loop;
    if (!StartLoop(window, table, &loop, 0, 0))
        return;
    do {
        ElementRec* e = loop.element;
        const uint32_t flags = e->flags;
        // An element can carry a table in subTable and, as a group, another in data, so both are
        // followed.
        if (HoldsSubTable(flags))
            ResetTable(window, ElementTableHandle(e->subTable), depth + 1);
        if (flags & kElemFlagGroupTable) {
            ResetTable(window, ElementTableHandle(e->data), depth + 1);
        } else if (flags & kElemFlagPDFIndex) {
            loop.message.classProc = e->classProc;
            loop.message.element = e;
            loop.message.index = loop.index;
            // The reset is sent to the element's own class instead of being written here, so
            // another class that uses the flag can answer in its own way.
            QVSendMessage(e->classProc, kMsgResetPDFIndex, window, &loop.message);
        }
    } while (NextInLoop(&loop));
    EndLoop(&loop);
}

// The picture's frame from its stored (big-endian) header: 2 bytes of size, then top, left, bottom, right.
bool PictureFrame(Handle picture, Rect* frame)
{
    if (!picture || GetHandleSize(picture) < 10)
        return false;
    const auto* b = reinterpret_cast<const uint8_t*>(*picture);
    // The number is put together byte by byte, so the machine's byte order does not matter: 0x01
    // and 0x2C give 300.
    auto at = [b](int i) { return int16_t(uint16_t(b[i] << 8 | b[i + 1])); };
    *frame = Rect{at(2), at(4), at(6), at(8)};
    // An empty or inverted frame is refused, since the off-screen world and the image need a
    // positive width and height.
    return frame->right > frame->left && frame->bottom > frame->top;
}

// The picture drawn into an off-screen world of its frame's size, as an image whose pure white pixels
// are transparent; null when the world or the image cannot be made.
CGImageRef MaskedPictureImage(PicHandle picture, const Rect& frame)
{
    const int16_t width = int16_t(frame.right - frame.left), height = int16_t(frame.bottom - frame.top);
    const Rect bounds{0, 0, height, width};
    GWorldPtr world = nullptr;
    if (NewGWorld(&world, 32, &bounds, nullptr, nullptr, 0) != noErr || !world)
        return nullptr;
    CGrafPtr savedPort = nullptr;
    GDHandle savedDevice = nullptr;
    GetGWorld(&savedPort, &savedDevice);
    SetGWorld(world, nullptr);
    // Erasing to white first makes the parts the picture does not cover come out transparent too.
    EraseRect(&bounds);
    DrawPicture(picture, &bounds);
    SetGWorld(savedPort, savedDevice);
    PixMapHandle pixels = GetGWorldPixMap(world);
    LockPixels(pixels);
    const auto* base = reinterpret_cast<const uint8_t*>(GetPixBaseAddr(pixels));
    const int32_t rowBytes = GetPixRowBytes(pixels);
    std::vector<uint32_t> argb(size_t(width) * size_t(height));
    for (int y = 0; y < height; y++) {
        // A row in memory can be longer than its visible pixels, so each one is found by rowBytes
        // and not by width times 4.
        const auto* row = reinterpret_cast<const uint32_t*>(base + size_t(y) * size_t(rowBytes));
        for (int x = 0; x < width; x++) {
            // The top byte is dropped before the comparison. Red 0x00FF0000 becomes opaque
            // 0xFFFF0000, and white becomes 0, because a premultiplied pixel without alpha has no
            // colour either.
            const uint32_t rgb = row[x] & 0xFFFFFF;
            argb[size_t(y) * size_t(width) + size_t(x)] = rgb == 0xFFFFFF ? 0 : (0xFF000000u | rgb);
        }
    }
    UnlockPixels(pixels);
    DisposeGWorld(world);
    CGDataProviderRef provider = CGDataProviderCreateWithData(nullptr, argb.data(), argb.size() * 4, nullptr);
    CGColorSpaceRef space = CGColorSpaceCreateDeviceRGB();
    CGImageRef image = CGImageCreate(size_t(width), size_t(height), 8, 32, size_t(width) * 4, space,
                                     kCGImageAlphaPremultipliedFirst | kCGBitmapByteOrder32Host, provider,
                                     nullptr, true, kCGRenderingIntentDefault);
    CGColorSpaceRelease(space);
    CGDataProviderRelease(provider);   // the image read the pixels at creation
    return image;
}

}  // namespace

int16_t EPSClass(int16_t message, DocWindow window, void* data)
{
    // The type behind data depends on the message, so each case must cast to the record that its
    // message carries.
    switch (message) {
    case kMsgDraw: {
        ElementRec* e = static_cast<ElementRec*>(data);
        return IsQuartzAvailable() ? QuartzDraw(window, e) : QuickDrawDraw(window, e);
    }
    case kMsgDelete:
        return Delete(window, static_cast<ElementMsgRec*>(data));
    // Changes of pen and fill are answered as handled but leave the EPS as it is.
    case kMsgSetGraphics:
        return 1;
    case kMsgCollect:
        return Collect(static_cast<ElementLoopRec*>(data)->element);
    case kMsgOffset:
        return Offset(static_cast<ElementTrackRec*>(data));
    case kMsgSizeSetup:
        return SizeSetup(window, static_cast<ElementTrackRec*>(data));
    case kMsgResize:
        return Resize(window, static_cast<ElementTrackRec*>(data));
    case kMsgGroupResize:
        return GroupResize(static_cast<ElementTrackRec*>(data));
    case kMsgAlignToGrid:
        return AlignToGrid(window, static_cast<ElementRec*>(data));
    case kMsgResetPDFIndex: {
        ElementRec* e = static_cast<ElementMsgRec*>(data)->element;
        // The flag stays, but the reset index names no entry, so the next Quartz drawing converts
        // the EPS again and appends a new one.
        if (e && (e->flags & kElemFlagPDFIndex))
            SetRenderingIndex(e, kEPSIndexReset);
        return 1;
    }
    case kMsgCanFlip:
        return 0;
    default:
        return ElementClass(message, window, data);
    }
}

int16_t MakeEPSObject(DocWindow window, Handle eps, PicHandle preview)
{
    EPSAnalysisRec analysis;
    analysis.eps = eps;
    // The analysis comes before anything is changed, so on refusal both handles are still with the
    // caller.
    if (!AnalyzeEPS(&analysis)) {
        OKAlert(kNotEPSMessage);
        return 0;
    }
    Handle data = eps;
    int32_t previewLength = 0;
    if (preview) {
        previewLength = int32_t(GetHandleSize(Handle(preview)));
        // The EPS is appended to the preview, whose handle becomes the element's data; a 1200-byte
        // preview gives a polyOffset of 1200. If memory runs out the preview is freed and eps
        // stays with the caller.
        if (HandAndHand(eps, Handle(preview)) != noErr) {
            DisposeHandle(Handle(preview));
            OKAlert(kOutOfMemoryMessage);
            return 0;
        }
        DisposeHandle(eps);
        data = Handle(preview);
    }
    ElementTableHandle table = WindowDrawingTable(window);
    // A slot of 0 or more names a placeholder to fill, whose former type must be read before it is
    // overwritten below. A slot past the table's capacity fails like a lack of memory.
    int16_t slot = ProtoChartToUse;
    int16_t formerType = 0;
    const bool placeholder = slot >= 0;
    if (!placeholder)
        slot = NewElement(window, table);
    else if (table && slot < (*table)->capacity)
        formerType = ElementAt(table, slot)->type;
    else
        slot = -1;
    if (slot < 0) {
        if (preview)
            DisposeHandle(data);   // the EPS went into it; a handle of the caller's stays theirs
        OKAlert(kOutOfMemoryMessage);
        return 0;
    }
    ElementRec* e = ElementAt(table, slot);
    e->classProc = ProcedureID(EPSClass);
    e->type = kDrawingTypeEPS;
    e->data = data;
    e->polyOffset = previewLength;
    e->defRect = analysis.boundingBox;
    if (placeholder) {
        // The low byte of origin.h keeps the former type less 20, so type 22 is kept as 2, and the
        // upper 24 bits stay. The placeholder's bounds are left alone.
        e->origin.h = int32_t((uint32_t(e->origin.h) & ~0xFFu) | (uint32_t(formerType - 20) & 0xFFu));
        e->flags |= kElemFlagFromProto;
    } else {
        LargeRectRec b = analysis.placedRect;
        // The analysed rectangle is shifted by the window's origin before its top-left corner is
        // put on the grid.
        if (WStateHandle state = GetWindowState(window))
            OffsetLRect(&b, (**state).originH, (**state).originV);
        LargePointRec corner{b.top, b.left};
        LargeToGrid(window, &corner);
        b.top = corner.v;
        b.left = corner.h;
        e->bounds = b;
        e->flags = 0;
    }
    e->attr.graphic.linePattern = 1;
    e->attr.graphic.fillPattern = 1;
    InvalElement(window, slot);
    return 1;
}

// Quartz calls this when the provider lets go of the EPS copy. It frees with DisposePtr, so the
// block must come from NewPtr, as CopyBytes makes it.
void EPSDataReleaseProc(void*, const void* data, size_t)
{
    if (data)
        DisposePtr(Ptr(const_cast<void*>(data)));
}

// The PDF arrives in pieces. The first makes the handle and later ones are appended, so 1000 and
// then 500 bytes give 1500. Returning fewer bytes than were passed in tells Quartz that writing
// failed.
size_t StuffBytesIntoAHandle(void* info, const void* bytes, size_t count)
{
    auto* rec = static_cast<EPSConsumerRec*>(info);
    if (count > size_t(INT32_MAX))
        return 0;
    if (!rec->pdf) {
        if (PtrToHand(bytes, &rec->pdf, Size(count)) != noErr) {
            rec->pdf = nullptr;
            return 0;
        }
        return count;
    }
    return PtrAndHand(bytes, rec->pdf, Size(count)) == noErr ? count : 0;
}

void ReleaseConsumer(void* info)
{
    if (info)
        DisposePtr(Ptr(info));
}

uint8_t MakePDFFromEPS(ElementRec* e)
{
    int32_t offset = 0, length = 0;
    if (!EPSBytes(e, &offset, &length))
        return 0;
    // The conversion reads a copy, because the data handle's block may move while Quartz holds the
    // pointer.
    Ptr copy = CopyBytes(e->data, offset, length);
    if (!copy)
        return 0;
    CGDataProviderRef provider = CGDataProviderCreateWithData(nullptr, copy, size_t(length), EPSDataReleaseProc);
    // Without a provider no release call will come, so the copy is freed directly.
    if (!provider) {
        EPSDataReleaseProc(nullptr, copy, size_t(length));
        return 0;
    }
    auto* rec = reinterpret_cast<EPSConsumerRec*>(NewPtrClear(sizeof(EPSConsumerRec)));
    const CGDataConsumerCallbacks callbacks{StuffBytesIntoAHandle, ReleaseConsumer};
    CGDataConsumerRef consumer = rec ? CGDataConsumerCreate(rec, &callbacks) : nullptr;
    CGPSConverterRef converter = consumer ? CGPSConverterCreate(nullptr, nullptr, nullptr) : nullptr;
    bool ok = converter && CGPSConverterConvert(converter, provider, consumer, nullptr) && rec->pdf;
    if (ok) {
        // A positive index means the list holds the handle, which must then not be disposed of
        // here. The flag is set with the index, since RenderingIndex ignores an index without it.
        const int32_t index = SetPDFDataForEPSClass(rec->pdf, kEPSPDFAppend);
        ok = index > 0;
        if (ok) {
            SetRenderingIndex(e, index);
            e->flags |= kElemFlagPDFIndex;
        }
    }
    // The PDF has to be freed before the consumer, whose release also frees the record pointing to
    // it.
    if (!ok && rec && rec->pdf)
        DisposeHandle(rec->pdf);
    CGPSConverterRelease(converter);
    CGDataProviderRelease(provider);
    if (consumer)
        CGDataConsumerRelease(consumer);   // frees the record
    else if (rec)
        ReleaseConsumer(rec);
    return ok ? 1 : 0;
}

void Ten3RenderEPS(DocWindow window, ElementRec* e, const Rect* rect, const Rect* portBounds, CGContextRef c)
{
    const int32_t index = RenderingIndex(e);
    // A positive index whose entry is empty is treated like no index, and the EPS is converted
    // again.
    Handle pdf = index > 0 ? GetPDFDataForEPSClass(index) : nullptr;
    if (!pdf) {
        if (!MakePDFFromEPS(e)) {
            CGRenderEPS(window, e, rect, portBounds, c);
            return;
        }
        pdf = GetPDFDataForEPSClass(RenderingIndex(e));
        if (!pdf)
            return;
    }
    LargeRectRec b = e->bounds;
    NormalLRect(&b);
    double left, top, right, bottom;
    LargeToDoubleLocal(window, b.top, b.left, &left, &top);
    LargeToDoubleLocal(window, b.bottom, b.right, &right, &bottom);
    // Quartz counts upwards from the bottom: in a port 600 high, a bottom edge at 450 is drawn
    // from y 150. A page 200 wide at half zoom takes 100.
    const double portHeight = portBounds->bottom - portBounds->top;
    Ptr copy = CopyBytes(pdf, 0, int32_t(GetHandleSize(pdf)));
    if (!copy)
        return;
    CGPDFDocumentRef document = CreatePDFDocument(copy, size_t(GetHandleSize(pdf)));
    CGPDFPageRef first = CGPDFDocumentGetPage(document, 1);
    if (!first) {
        CGPDFDocumentRelease(document);
        return;
    }
    CGContextTranslateCTM(c, -portBounds->left, portBounds->top);
    const double f = DrawingFactor(window);
    const CGRect media = CGPDFPageGetBoxRect(first, kCGPDFMediaBox);
    CGContextSetShouldAntialias(c, true);
    const GraphicElement g = e->attr.graphic;
    // The last argument counts from 100, so a shadowPattern of 130 passes 300.0.
    if (g.shadowKind == kShadowSoft)
        SetSoftShadow(window, c, g.shadowH, g.shadowV, (int(g.shadowPattern) - 100) * 10.0);
    // The layer makes the page a single object, so a shadow falls from the whole and not from each
    // shape in it.
    CGContextBeginTransparencyLayer(c, nullptr);
    // The converted page keeps its natural size at the window's zoom, anchored at the bounds' lower-left.
    CGContextDrawPDFDocument(c, CGRectMake(left, portHeight - bottom, media.size.width * f, media.size.height * f),
                             document, 1);
    CGContextEndTransparencyLayer(c);
    CGPDFDocumentRelease(document);
}

void CGRenderEPS(DocWindow, ElementRec* e, const Rect* rect, const Rect* portBounds, CGContextRef c)
{
    PicHandle picture = nullptr;
    // Without a preview a substitute picture comes from the resources. Only that one is released
    // afterwards; the element's own data handle must not be.
    const bool substitute = e->polyOffset <= 0;
    if (!substitute && IsValidHdl(e->data) && e->polyOffset <= GetHandleSize(e->data))
        picture = PicHandle(e->data);
    else if (substitute)
        picture = GetPicture(kEPSSubstitutePreview);
    Rect frame;
    if (!picture || !PictureFrame(Handle(picture), &frame)) {
        if (picture && substitute)
            ReleaseResource(Handle(picture));
        return;
    }
    CGImageRef image = MaskedPictureImage(picture, frame);
    if (substitute)
        ReleaseResource(Handle(picture));
    if (!image)
        return;
    CGContextTranslateCTM(c, -portBounds->left, portBounds->top);
    const double portHeight = portBounds->bottom - portBounds->top;
    // Unlike the PDF, the preview is stretched to fill the element's rectangle.
    CGContextDrawImage(c, CGRectMake(rect->left, portHeight - rect->bottom, rect->right - rect->left,
                                     rect->bottom - rect->top), image);
    CGImageRelease(image);
}

int16_t ResetPDFEPSLinks(DocWindow window, ElementTableHandle table)
{
    ResetTable(window, table, 0);
    return 1;
}
