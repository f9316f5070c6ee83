// BitmapClass.cpp - the bitmap element class: header checks, the QuickDraw and Quartz draws, size set-up,
// and the making of bitmap elements and bitmap worlds.
#include "drawing/elements/placed/BitmapClass.h"

#include "document/windows/DocumentWindows.h"
#include "drawing/core/LargeCoords.h"
#include "drawing/core/QuartzSwitch.h"
#include "drawing/core/color/ColorEntries.h"
#include "drawing/core/color/ColorProfiles.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/editor/Tracking.h"
#include "drawing/editor/WindowUpdate.h"
#include "drawing/elements/ElementClass.h"
#include "drawing/elements/ShapeClasses.h"
#include "drawing/elements/ShapeDrawing.h"
#include "drawing/elements/placed/PlacedPicture.h"
#include "framework/ClassMessages.h"
#include "framework/InputUtilities.h"
#include "framework/Utilities.h"
#include "framework/WindowState.h"
#include "shell/Shell.h"
#include "toolbox/quartz/CGImage.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int32_t kUnits = 256;   // large units per point
// The top two bits of a pixel map's rowBytes are not part of the length, and 0x8000 is or-ed in as
// the pixel map mark, so a longer row could not be told from its flags.
constexpr int32_t kMaxRowBytes = 0x3FFF;   // the row length a pixel map can carry
constexpr uint32_t kElemFlagFilledPlaceholder = 0x20000;
constexpr int16_t kDitherCopy = 64;
constexpr uint8_t kPatternNone = 1;
constexpr CGBitmapInfo kSkipFirstByte = kCGImageAlphaNoneSkipFirst;   // 6: x, red, green, blue

// Zero stands for an unknown kind. CheckBitmapHeader refuses it, so code that works from a checked
// layout meets only 1, 8 or 32.
int16_t DepthOf(int16_t kind)
{
    switch (kind) {
    case kBitmapOneBit: return 1;
    case kBitmapIndexed:
    case kBitmapIndexed3: return 8;
    case kBitmapDirect: return 32;
    default: return 0;
    }
}

// The RGB of colour entry index; black when the document has none.
uint32_t EntryRGB(int16_t index)
{
    RGBColor c{0, 0, 0};
    // A failed lookup still gives a usable pair: index 0 becomes white and other indexes become
    // black.
    if (!DocumentTableRGB(index, &c))
        c = index == 0 ? RGBwhite : RGBblack;
    // Each 16-bit component keeps its high byte, so 0x8000 becomes 0x80; the result is packed as
    // 0x00RRGGBB.
    return uint32_t(c.red >> 8) << 16 | uint32_t(c.green >> 8) << 8 | uint32_t(c.blue >> 8);
}

// The colour of an indexed pixel as the pixel map's table gives it: the entry whose value is the pixel,
// else the entry at that position, else black.
uint32_t TableRGB(const uint8_t* table, int32_t entries, uint8_t pixel)
{
    // The 8 skips the table's own head (seed, flags, count). Entries are copied out rather than
    // read through a cast pointer because the table's offset comes from the header and need not be
    // aligned.
    auto rgbAt = [&](int32_t i) {
        ColorSpec cs;
        std::memcpy(&cs, table + 8 + 8 * i, sizeof cs);
        return uint32_t(cs.rgb.red >> 8) << 16 | uint32_t(cs.rgb.green >> 8) << 8 | uint32_t(cs.rgb.blue >> 8);
    };
    // The first match wins when two entries carry the same value. Just the low byte is compared,
    // so an entry value of 0x0105 matches pixel 5.
    for (int32_t i = 0; i < entries; ++i) {
        int16_t value;
        std::memcpy(&value, table + 8 + 8 * i, sizeof value);
        if ((value & 0xFF) == pixel)
            return rgbAt(i);
    }
    // Without a match, pixel 3 takes the fourth entry if there is one, while pixel 200 in a table
    // of 16 entries comes out black.
    return pixel < entries ? rgbAt(pixel) : 0;
}

// Kinds 1 to 3 as x, red, green, blue bytes (4 x width per row) in a new block, or null.
Ptr ExpandToDirect(const char* bitmap, const BitmapLayout& l, const GraphicElement& g)
{
    const size_t stride = size_t(l.width) * 4;
    Ptr out = NewPtr(Size(stride * size_t(l.height)));
    if (!out)
        return nullptr;
    const uint32_t fore = EntryRGB(g.fillColor), back = EntryRGB(g.fillBackColor);
    const auto* src = reinterpret_cast<const uint8_t*>(bitmap) + l.pixels;
    const auto* table = l.colorTable >= 0 ? reinterpret_cast<const uint8_t*>(bitmap) + l.colorTable : nullptr;
    // Undoes the 8 + 8 x entries of CheckBitmapHeader: 2056 bytes give 256 entries. Kind 1 has no
    // table, but its branch below touches neither table nor entries.
    const int32_t entries = (l.colorTableSize - 8) / 8;
    for (int32_t y = 0; y < l.height; ++y) {
        // Source rows advance by the stored row length, which may include padding; the output rows
        // are packed at exactly 4 x width.
        const uint8_t* row = src + size_t(y) * size_t(l.rowBytes);
        auto* dst = reinterpret_cast<uint8_t*>(out) + size_t(y) * stride;
        for (int32_t x = 0; x < l.width; ++x) {
            uint32_t rgb;
            // The leftmost pixel is the high bit of its byte: x = 10 reads byte 1 shifted right by
            // 5. Set bits take the fill colour and clear bits the fill background, as the
            // QuickDraw path does through SetForeColor and SetBackColor.
            if (l.kind == kBitmapOneBit)
                rgb = (row[x >> 3] >> (7 - (x & 7)) & 1) ? fore : back;
            else
                rgb = TableRGB(table, entries, row[x]);
            dst[4 * x] = 0xFF;
            dst[4 * x + 1] = uint8_t(rgb >> 16);
            dst[4 * x + 2] = uint8_t(rgb >> 8);
            dst[4 * x + 3] = uint8_t(rgb);
        }
    }
    return out;
}

int16_t QuickDrawDraw(DocWindow window, const ElementRec* element)
{
    // Drawing works on a copy of the record, because the fill pattern and blend kind are
    // overwritten before the frame is drawn and must not change in the document.
    ElementRec e = *element;
    if (!e.data)
        return 1;
    // While a picture is being recorded, a bitmap larger than the largest free block is left out
    // altogether, its frame included.
    if (MakingPicture && GetHandleSize(e.data) > MaxBlock())
        return 1;
    const int16_t mode = Features && Features->quickDrawVersion >= 0x200 ? kDitherCopy : int16_t(srcCopy);
    StandardGraphics(nullptr);
    Rect dst;
    LargeRectToRect(window, &e.bounds, &dst);
    // For hit drawing the whole rectangle is painted solid, so the result does not depend on which
    // pixels of the image are light or dark.
    if (e.flags & kElemFlagHitDrawing) {
        ForeColor(blackColor);
        PaintRect(&dst);
        return 1;
    }
    BitmapLayout l;
    // A header that fails the check skips only the image; the frame below is still drawn.
    if (CheckBitmapHeader(e.data, &l)) {
        GrafPtr port = nullptr;
        GetPort(&port);
        const BitMap* target = GetPortBitMapForCopyBits(port);
        const Rect src = l.bounds;
        if (l.kind == kBitmapOneBit) {
            SetForeColor(e.attr.graphic.fillColor, 1.0f, 1.0f, nullptr);
            SetBackColor(e.attr.graphic.fillBackColor, 1.0f, 1.0f, nullptr);
            // CopyBits works from a raw pointer into the handle, so the block must stay put.
            // Restoring the saved state, rather than simply unlocking, keeps a handle locked if it
            // was locked on entry.
            const SignedByte state = HGetState(e.data);
            HLock(e.data);
            BitMap bits{*e.data + l.pixels, int16_t(l.rowBytes), l.bounds};
            CopyBits(&bits, target, &src, &dst, mode, nullptr);
            HSetState(e.data, state);
        } else {
            // Direct pixels borrow the shared initColorTable, which must not be disposed here; an
            // indexed bitmap gets its own table, and ownTable records that it has to be freed.
            CTabHandle colors;
            bool ownTable = false;
            if (l.kind == kBitmapDirect) {
                colors = initColorTable;
            } else {
                colors = CTabHandle(NewZeroHandle(l.colorTableSize));
                if (!colors)
                    return 1;   // not even the frame
                // The copy takes the seed stored in the document along with the colours. The fresh
                // seed that replaces it keeps QuickDraw from confusing this table with another one
                // of equal seed.
                std::memcpy(*colors, *e.data + l.colorTable, size_t(l.colorTableSize));
                (*colors)->ctSeed = GetCTSeed();
                ownTable = true;
            }
            const SignedByte state = HGetState(e.data);
            HLock(e.data);
            PixMapHandle pm;
            int16_t computedRowBytes = 0;
            if (AllocatePixMap(&pm, &l.bounds, DepthOf(l.kind), colors, &computedRowBytes, *e.data + l.pixels)) {
                // The rows are read as stored: the header's row length, which the check measured against
                // the handle (a computed length could run past the data).
                (*pm)->rowBytes = int16_t(l.rowBytes | 0x8000);
                if (l.kind == kBitmapDirect)
                    (*pm)->pixelFormat = k32ARGBPixelFormat;
                CopyBits(reinterpret_cast<const BitMap*>(*pm), target, &src, &dst, mode, nullptr);
                if ((*pm)->pmTable)
                    DisposeHandle((*pm)->pmTable);
                DisposePixMap(pm);
            }
            HSetState(e.data, state);
            if (ownTable)
                DisposeHandle(colors);
        }
    }
    // The frame over the image, in the element's own line attributes and without a fill.
    e.attr.graphic.fillPattern = kPatternNone;
    e.attr.graphic.blendKind = 0;
    RectClass(kMsgDraw, window, &e);
    return 1;
}

int16_t QuartzDraw(DocWindow window, const ElementRec* e)
{
    WindowQuartzContext block(window);
    if (!block.context)
        return 1;
    CGContextRef c = block.context;
    Rect r;
    ConvertRect(e, &r);
    const Rect port = ShapePortBounds();
    CGContextSaveGState(c);
    BitmapLayout l;
    if (e->data && CheckBitmapHeader(e->data, &l)) {
        const SignedByte state = HGetState(e->data);
        // For kind 4 the image reads straight from this block, so it stays locked until image and
        // provider have both been released.
        HLock(e->data);
        // Kind 4 is drawn straight from the handle; the indexed kinds through their colours first.
        Ptr expanded = l.kind == kBitmapDirect ? nullptr : ExpandToDirect(*e->data, l, e->attr.graphic);
        CGDataProviderRef provider = nullptr;
        size_t rowBytes = size_t(l.rowBytes);
        if (l.kind == kBitmapDirect) {
            // There is no release callback, because the element's handle goes on owning these
            // bytes.
            provider = CGDataProviderCreateWithData(nullptr, *e->data + l.pixels,
                                                    size_t(l.height) * size_t(l.rowBytes), nullptr);
        } else if (expanded) {
            rowBytes = size_t(l.width) * 4;
            // Here the provider takes over the expanded block and frees it through
            // CGReleaseDataProc. Only when no provider was made does the block have to be disposed
            // by hand.
            provider = CGDataProviderCreateWithData(nullptr, expanded, rowBytes * size_t(l.height), CGReleaseDataProc);
            if (!provider)
                DisposePtr(expanded);
        }
        CGColorSpaceRef space = GetQVInternalColorSpace();
        // A four-component space such as CMYK cannot describe these pixels, so device RGB takes
        // its place. The space from GetQVInternalColorSpace is not released here; only the one
        // created below is.
        if (space && CGColorSpaceGetNumberOfComponents(space) != 3)
            space = nullptr;   // the pixels are RGB whatever the drawing mode
        CGColorSpaceRef rgb = space ? nullptr : CGColorSpaceCreateDeviceRGB();
        if (provider) {
            CGImageRef image = CGImageCreate(size_t(l.width), size_t(l.height), 8, 32, rowBytes, space ? space : rgb,
                                             kSkipFirstByte, provider, nullptr, true, kCGRenderingIntentDefault);
            if (image) {
                CGContextTranslateCTM(c, -port.left, port.top);
                // Quartz measures y upward from the bottom edge, so the rectangle is flipped: in a
                // port 400 high, a rectangle from 50 to 150 is drawn at y = 249.5 with height 100.
                const int32_t portHeight = port.bottom - port.top;
                CGContextDrawImage(c, CGRectMake(r.left - 0.5, portHeight - r.bottom - 0.5, r.right - r.left,
                                                 r.bottom - r.top),
                                   image);
                CGContextFlush(c);
                CGImageRelease(image);
            }
            CGDataProviderRelease(provider);
        }
        if (rgb)
            CGColorSpaceRelease(rgb);
        HSetState(e->data, state);
    }
    CGContextRestoreGState(c);
    return 1;
}

int16_t SizeSetup(DocWindow window, ElementTrackRec* rec)
{
    if (ElementClass(kMsgSizeSetup, window, rec) == 0)
        return 0;
    TrackerRec* t = rec->tracker;
    // The general set-up has to succeed first, since this adjusts the tracker it prepared. With
    // RectClass as the image's class, tracking shows a rectangle instead of redrawing the bitmap.
    t->image.defRect = t->image.bounds;
    t->image.classProc = ProcedureID(RectClass);
    // Shift asks for proportional sizing only when the element is being resized, not moved.
    if (!t->moving && ShiftKey())
        t->proportional = 1;
    return 1;
}

}  // namespace

bool CheckBitmapHeader(Handle bitmap, BitmapLayout* out)
{
    if (!bitmap || !IsValidHandleId(bitmap) || !*bitmap)
        return false;
    // The size is held in 64 bits so that the sums below, built from 32-bit offsets out of the
    // document, cannot wrap round and pass the comparison.
    const int64_t size = GetHandleSize(bitmap);
    if (size < kBitmapHeaderSize)
        return false;
    BitmapHeaderRec h;
    std::memcpy(&h, *bitmap, sizeof h);
    BitmapLayout l;
    l.kind = h.kind;
    l.bounds = h.bounds;
    l.width = int32_t(h.bounds.right) - h.bounds.left;
    l.height = int32_t(h.bounds.bottom) - h.bounds.top;
    l.rowBytes = h.rowBytes;
    const int16_t depth = DepthOf(h.kind);
    if (depth == 0 || l.width <= 0 || l.height <= 0 || l.rowBytes <= 0 || l.rowBytes > kMaxRowBytes)
        return false;
    // Compared in bits, so partly used bytes count: 10 one-bit pixels fit in 2 bytes, while 10
    // direct pixels need 40.
    if (int64_t(l.rowBytes) * 8 < int64_t(l.width) * depth)
        return false;   // a row's pixels would run into the next row or past the data
    const int32_t pixelOffset = h.pixelOffset;
    // With offset 0, 100 rows of 40 bytes need a handle of at least 128 + 4000 = 4128 bytes.
    if (pixelOffset < 0 || kBitmapHeaderSize + int64_t(pixelOffset) + int64_t(l.rowBytes) * l.height > size)
        return false;
    l.pixels = kBitmapHeaderSize + pixelOffset;
    if (depth == 8) {
        // The check goes in two steps: the 8-byte head must lie inside the handle before its count
        // can be read, and only then can the full table be measured. A stored count of 255 means
        // 256 entries and 2056 bytes. Kinds 1 and 4 keep colorTable at -1.
        const int32_t tableOffset = h.colorTableOffset;
        if (tableOffset < 0 || kBitmapHeaderSize + int64_t(tableOffset) + 8 > size)
            return false;
        l.colorTable = kBitmapHeaderSize + tableOffset;
        int16_t lastEntry;
        std::memcpy(&lastEntry, *bitmap + l.colorTable + 6, sizeof lastEntry);
        if (lastEntry < 0 || lastEntry > 255)
            return false;
        l.colorTableSize = 8 + 8 * (lastEntry + 1);
        if (int64_t(l.colorTable) + l.colorTableSize > size)
            return false;
    }
    // A null out is allowed for callers that want only the verdict, and a failed check leaves out
    // untouched.
    if (out)
        *out = l;
    return true;
}

int16_t TIFFClass(int16_t message, DocWindow window, void* data)
{
    switch (message) {
    case kMsgDraw: {
        auto* e = static_cast<ElementRec*>(data);
        IsQuartzAvailable() ? QuartzDraw(window, e) : QuickDrawDraw(window, e);
        return 1;
    }
    case kMsgSizeSetup:
        return SizeSetup(window, static_cast<ElementTrackRec*>(data));
    default:
        return ElementClass(message, window, data);
    }
}

int16_t MakeTIFFObject(DocWindow window, Handle bitmap, const Rect* rect)
{
    ElementTableHandle table = WindowDrawingTable(window);
    WStateHandle state = GetWindowState(window);
    if (!table || !state || !rect)
        return 0;
    int16_t slot = ProtoChartToUse;
    int16_t formerType = 0;
    const bool placeholder = slot >= 0;
    LargeRectRec bounds{};
    if (!placeholder) {
        const int32_t width = int32_t(rect->right) - rect->left, height = int32_t(rect->bottom) - rect->top;
        // Only a new element gets bounds from rect: a height of 100 points spans 25600 large units
        // below the scroll origin. A placeholder keeps its own bounds, and the image is scaled
        // into them.
        bounds.top = (**state).originV;
        bounds.left = (**state).originH;
        bounds.bottom = bounds.top + height * kUnits;
        bounds.right = bounds.left + width * kUnits;
        slot = NewElement(window, table);
    } else if (slot < (*table)->capacity) {
        // The old type has to be read now, because it is overwritten below and is still needed for
        // origin.h.
        formerType = ElementAt(table, slot)->type;
    } else {
        // A slot number beyond the table's capacity is turned into the same failure as a new
        // element that could not be had.
        slot = -1;
    }
    if (slot < 0)
        return 0;
    ElementRec* e = ElementAt(table, slot);
    e->classProc = ProcedureID(TIFFClass);
    e->type = kDrawingTypeTIFF;
    e->data = bitmap;
    if (placeholder) {
        // The low byte of origin.h records the former type less 20 and the upper 24 bits stay as
        // they were: type 23 turns 0x12345 into 0x12303.
        e->origin.h = int32_t((uint32_t(e->origin.h) & ~0xFFu) | (uint32_t(formerType - 20) & 0xFFu));
        e->flags |= kElemFlagFilledPlaceholder;
    } else {
        e->bounds = e->defRect = bounds;
        e->flags = 0;
    }
    e->attr.graphic.fillPattern = kPatternNone;
    e->attr.graphic.linePattern = kPatternNone;
    e->attr.graphic.penWidth = 0;
    InvalElement(window, slot);
    return 1;
}

int16_t TIFFBitsWorld(OffWorldRec* world, const Rect* bounds, CTabHandle colors, int32_t value, int16_t depth,
                      int16_t rowBytes)
{
    GrafPtr was = nullptr;
    GetPort(&was);
    // Clearing the record first means that a port that cannot be created leaves world->world null.
    // The call still returns 1 then, so that field is what tells success from failure.
    std::memset(static_cast<void*>(world), 0, sizeof *world);
    world->world = CreateNewPort();
    Rect r = *bounds;
    OffsetRect(&r, int16_t(-r.left), int16_t(-r.top));
    if (world->world) {
        SetPort(world->world);
        SetPortBounds(world->world, &r);
        PixMapHandle pm = NewPixMap();
        if (pm) {
            PixMap& p = **pm;
            p.bounds = r;
            // Direct pixels have three components, of 5 bits at depth 16 and 8 bits at depth 32.
            // Indexed pixels have a single component as wide as the pixel.
            if (depth > 8) {
                p.pixelType = 16;
                p.pixelSize = depth;
                p.cmpSize = depth <= 16 ? 5 : 8;
                p.cmpCount = 3;
            } else {
                p.pixelType = 0;
                p.pixelSize = p.cmpSize = depth;
                p.cmpCount = 1;
                p.pmTable = colors;
            }
            p.rowBytes = int16_t(rowBytes | 0x8000);
            SetPortPix(pm);
            DisposePixMap(pm);
        }
    }
    world->value = value;
    // The port that was current on entry is put back whether or not the new one could be made.
    SetPort(was);
    return 1;
}
