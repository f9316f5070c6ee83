// TextEngine.cpp - the text engine's services; see the header for what is built.
#include "text/TextEngine.h"

#include "framework/Utilities.h"

#include <algorithm>
#include <cstring>

namespace {

// The header of a packed text whose record (and block, when it says so) lie within the handle; null else.
const TXPackHeader* PackedHeader(Handle packed)
{
    if (!IsValidHdl(packed))
        return nullptr;
    const Size size = GetHandleSize(packed);
    if (size < Size(sizeof(TXPackHeader)))
        return nullptr;
    const auto* h = reinterpret_cast<const TXPackHeader*>(*packed);
    if (h->recordSize < 0 || h->frameBlockSize < 0
        || int64_t(sizeof(TXPackHeader)) + h->recordSize + h->frameBlockSize > size)
        return nullptr;
    return h;
}

}  // namespace

int16_t IsClassTX(ProcPtr)
{
    return 0;
}

Handle TXPack(TXHandle text)
{
    if (!IsValidHdl(text))
        return Handle();
    const Size recordSize = GetHandleSize(text);
    Handle packed = NewHandleClear(Size(sizeof(TXPackHeader)) + recordSize);
    if (!packed)
        return Handle();
    auto* h = reinterpret_cast<TXPackHeader*>(*packed);
    h->version = kTXPackVersion;
    h->recordSize = int32_t(recordSize);
    std::memcpy(*packed + sizeof(TXPackHeader), *text, size_t(recordSize));
    return packed;
}

TXHandle TXUnpack(DocWindow, Handle packed)
{
    const TXPackHeader* h = PackedHeader(packed);
    if (!h)
        return TXHandle();
    const int32_t recordSize = h->recordSize;
    Handle text = NewHandleClear(std::max<Size>(recordSize, Size(sizeof(TXRec))));
    if (!text)
        return TXHandle();
    std::memcpy(*text, *packed + sizeof(TXPackHeader), size_t(recordSize));
    return TXHandle(text);
}

void TXDispose(TXHandle text)
{
    DeleteHandle(text);
}

bool TXGetFrameBlock(Handle packed, TXFrameBlock* out)
{
    const TXPackHeader* h = PackedHeader(packed);
    if (!h || h->version <= 2 || h->frameBlockSize != int32_t(sizeof(TXFrameBlock)))
        return false;
    std::memcpy(out, *packed + sizeof(TXPackHeader) + h->recordSize, sizeof(TXFrameBlock));
    return true;
}

OSErr TXSetFrameBlock(Handle packed, const TXFrameBlock* block)
{
    const TXPackHeader* h = PackedHeader(packed);
    if (!h || h->version <= 2)
        return paramErr;
    const Size at = Size(sizeof(TXPackHeader)) + h->recordSize;
    const Size tail = GetHandleSize(packed) - at - h->frameBlockSize;   // bytes after the block, kept
    const Size blockSize = block ? Size(sizeof(TXFrameBlock)) : 0;
    const Size oldBlock = h->frameBlockSize;
    if (blockSize > oldBlock) {
        SetHandleSize(packed, GetHandleSize(packed) + blockSize - oldBlock);
        if (MemError() != noErr)
            return memFullErr;
    }
    std::memmove(*packed + at + blockSize, *packed + at + oldBlock, size_t(tail));
    if (block)
        std::memcpy(*packed + at, block, sizeof(TXFrameBlock));
    if (blockSize < oldBlock)
        SetHandleSize(packed, at + blockSize + tail);
    reinterpret_cast<TXPackHeader*>(*packed)->frameBlockSize = int32_t(blockSize);
    return noErr;
}

void TXDraw(TXHandle, const Rect*) {}

void UnrotateLR(const ElementRec* element, LargeRectRec* r)
{
    const uint32_t turn = element->flags & 0xC0000;
    if (turn != 0x40000 && turn != 0x80000)
        return;
    // The centre stays; computed in 64 bits so rectangles near the coordinate limits do not overflow.
    const int64_t cv = (int64_t(r->top) + r->bottom) / 2, ch = (int64_t(r->left) + r->right) / 2;
    const int64_t height = int64_t(r->bottom) - r->top, width = int64_t(r->right) - r->left;
    r->top = int32_t(cv - width / 2);
    r->bottom = int32_t(r->top + width);
    r->left = int32_t(ch - height / 2);
    r->right = int32_t(r->left + height);
}

void TXInit() {}
