// PackedTextFuzz.cpp - a packed styled text as documents store it, through unpacking, layout, drawing and
// packing: any bytes either unpack to null (never a sound current packing) or to a record whose runs, lines and
// selection lie inside its text, whose rotation record is the one the rotation reader gives and whose formats
// the formats scan reads; that record lays out again at the width its bytes name and at a narrow one, draws
// into an off-screen world, and packs to a current packing that unpacks and packs again to the same bytes.
//
// Input: the packed text as it stands.
#include "text/PackedFormats.h"
#include "text/TextEngine.h"

#include "drawing/core/DrawingSetup.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

// A failed check names its line before it stops.
void Check(bool ok, int line = __builtin_LINE())
{
    if (!ok) {
        std::fprintf(stderr, "PackedTextFuzz: check at line %d failed\n", line);
        __builtin_trap();
    }
}

// The record's parts agree with one another: runs ascending from 0 within the text, lines ascending from 0
// within it, the selection inside it; once laid out, at least one line and the closing line record at the
// text's end.
void CheckSound(TXHandle t, bool laidOut)
{
    const TXRec& r = **t;
    Check(r.textLength >= 1 && GetHandleSize(r.hText) >= r.textLength);
    Check(r.formatCount >= 1 && r.formatCount <= kTXMaxRuns);
    Check(r.lineCount >= (laidOut ? 1 : 0) && r.lineCount <= kTXMaxLines);
    Check(GetHandleSize(r.hFormats) >= Size(r.formatCount) * Size(sizeof(FmtRecord)));
    Check(GetHandleSize(r.hLines) >= Size(r.lineCount + 1) * Size(sizeof(LnRecord)));
    const FmtRecord* runs = reinterpret_cast<const FmtRecord*>(*r.hFormats);
    Check(runs[0].start == 0);
    for (int32_t i = 1; i < r.formatCount; ++i)
        Check(runs[i].start >= runs[i - 1].start && runs[i].start <= r.textLength);
    const LnRecord* lines = reinterpret_cast<const LnRecord*>(*r.hLines);
    Check(r.lineCount == 0 || lines[0].start == 0);
    for (int32_t i = 1; i <= r.lineCount; ++i)
        Check(lines[i].start >= lines[i - 1].start && lines[i].start <= r.textLength);
    Check(!laidOut || lines[r.lineCount].start == r.textLength);
    Check(0 <= r.selStart && r.selStart <= r.textLength && 0 <= r.selEnd && r.selEnd <= r.textLength);
}

void Draw(TXHandle t)
{
    static GWorldPtr world = [] {
        const Rect bounds{0, 0, 200, 300};
        GWorldPtr w = nullptr;
        NewGWorld(&w, 32, &bounds, nullptr, nullptr, 0);
        return w;
    }();
    CGrafPtr port;
    GDHandle device;
    GetGWorld(&port, &device);
    SetGWorld(world, nullptr);
    const LargeRectRec updateWas = LUpdateRect;
    LUpdateRect = LargeRectRec{-256000, -256000, 256000, 256000};
    (**t).flags |= kTXFlagSetUp;
    TXDraw(t, nullptr);
    LUpdateRect = updateWas;
    SetGWorld(port, device);
}

bool SameBytes(Handle a, Handle b)
{
    return GetHandleSize(a) == GetHandleSize(b) && std::memcmp(*a, *b, size_t(GetHandleSize(a))) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 16))
        return 0;
    Handle packed = NewHandle(Size(size));
    if (size)
        std::memcpy(*packed, data, size);

    TextElement scanned{};
    const int16_t read = TXScanPackedFormats(packed, &scanned);
    TxRotationInfo rotation{};
    const bool rotated = TXGetPackedRotation(packed, &rotation);
    const bool current = TXIsCurrentPacking(packed);
    Check(GetHandleSize(packed) == Size(size));

    TXHandle t = TXUnpack(0, packed);
    if (!t) {
        // A sound current packing always unpacks (memory aside); an earlier one may still be refused for its
        // text, whose lines would pass the limit once laid out.
        Check(!current);
        DisposeHandle(packed);
        return 0;
    }
    Check(read == 1);
    CheckSound(t, false);
    // The rotation reader and the record agree.
    const Handle turned = (**t).hRotation;
    Check(rotated == static_cast<bool>(turned));
    Check(!rotated || (GetHandleSize(turned) == Size(sizeof rotation) && std::memcmp(*turned, &rotation, sizeof rotation) == 0));

    // The rectangles the bytes name, then a narrow column (most lines break at every word).
    TXRewrap(t, nullptr);
    CheckSound(t, true);
    Draw(t);
    LargeRectRec narrow = (**t).destRect;
    narrow.right = int32_t(std::min<int64_t>(int64_t(narrow.left) + 40 * 256, INT32_MAX));
    (**t).destRect = narrow;
    TXRewrap(t, nullptr);
    CheckSound(t, true);
    Draw(t);

    Handle once = TXPack(t);
    TXDispose(t);
    if (once) {
        Check(TXIsCurrentPacking(once));
        TXHandle again = TXUnpack(0, once);
        Check(static_cast<bool>(again));
        CheckSound(again, false);
        Handle twice = TXPack(again);
        Check(static_cast<bool>(twice) && SameBytes(once, twice));
        TXDispose(again);
        DisposeHandle(twice);
        DisposeHandle(once);
    }
    DisposeHandle(packed);
    return 0;
}
