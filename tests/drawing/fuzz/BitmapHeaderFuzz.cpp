// BitmapHeaderFuzz.cpp - bitmap elements as a damaged document may hold them: the header check places
// every part it accepts inside the handle, and the element draws on both paths (and as a hit) without
// reading outside its handle or changing it, whatever its bounds, kind, row length, offsets and table.
//
// Input: the bitmap handle as stored in the element (header, then whatever follows). Inputs shorter than a
// header are padded with zeros to one, so that every header field is reached.
#include "drawing/core/DrawingSetup.h"
#include "drawing/core/QuartzSwitch.h"
#include "drawing/elements/placed/BitmapClass.h"
#include "framework/ClassMessages.h"
#include "tests/support/FuzzDocument.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

void Check(bool ok)
{
    if (!ok)
        __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    test_support::OpenFuzzDocument();
    if (size > 1 << 20)
        return 0;
    DocWindow window = GetCurrentDocumentWindow();
    SetPort(GetWindowPort(window));
    whatWindow = window;

    std::vector<uint8_t> bytes(data, data + size);
    if (bytes.size() < size_t(kBitmapHeaderSize))
        bytes.resize(size_t(kBitmapHeaderSize), 0);
    Handle bitmap = NewHandle(Size(bytes.size()));
    Check(bitmap != nullptr);
    std::memcpy(*bitmap, bytes.data(), bytes.size());

    BitmapLayout l;
    if (CheckBitmapHeader(bitmap, &l)) {
        const int64_t end = int64_t(bytes.size());
        Check(l.width > 0 && l.height > 0 && l.rowBytes > 0);
        Check(l.pixels >= kBitmapHeaderSize && l.pixels + int64_t(l.rowBytes) * l.height <= end);
        Check(int64_t(l.rowBytes) * 8 >= int64_t(l.width) * (l.kind == kBitmapOneBit ? 1 : l.kind == kBitmapDirect ? 32 : 8));
        if (l.kind == kBitmapIndexed || l.kind == kBitmapIndexed3)
            Check(l.colorTable >= kBitmapHeaderSize && l.colorTableSize >= 16 && l.colorTable + l.colorTableSize <= end);
    }

    alignas(8) char storage[sizeof(ElementRec)]{};
    ElementRec& e = *reinterpret_cast<ElementRec*>(storage);
    e.type = kDrawingTypeTIFF;
    e.classProc = ProcedureID(TIFFClass);
    SetLRect(&e.bounds, 0, 0, 60 * 256, 80 * 256);
    e.defRect = e.bounds;
    e.attr.graphic.fillColor = 1;
    e.attr.graphic.linePattern = 3;
    e.data = bitmap;
    const uint8_t quartzWas = GetQuartzAvailable();
    for (uint8_t quartz : {0, 1}) {
        SetQuartzAvailable(quartz);
        TIFFClass(kMsgDraw, window, &e);
        e.flags |= kElemFlagHitDrawing;
        TIFFClass(kMsgDraw, window, &e);
        e.flags &= ~uint32_t(kElemFlagHitDrawing);
    }
    SetQuartzAvailable(quartzWas);
    Check(GetHandleSize(bitmap) == Size(bytes.size()));
    Check(std::memcmp(*bitmap, bytes.data(), bytes.size()) == 0);
    DisposeHandle(bitmap);
    whatWindow = 0;
    return 0;
}
