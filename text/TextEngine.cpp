// TextEngine.cpp - the text engine's services; see the header for what is built.
#include "text/TextEngine.h"

#include "framework/Utilities.h"
#include "text/BulletText.h"

#include <algorithm>
#include <cstring>
#include <string>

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

constexpr Size kContentAt = Size(sizeof(TXRec));
constexpr Size kTextAt = kContentAt + Size(sizeof(TXContentHeader));

// The record's content header when its text and ruler lie within the handle; a handle of the record alone
// has an empty content.
bool ReadContent(Handle h, TXContentHeader* out)
{
    if (!IsValidHdl(h))
        return false;
    const Size size = GetHandleSize(h);
    if (size == kContentAt) {
        *out = {};
        return true;
    }
    if (size < kTextAt)
        return false;
    std::memcpy(out, *h + kContentAt, sizeof *out);
    return out->textLength >= 0 && out->rulerLength >= 0
        && int64_t(kTextAt) + out->textLength + out->rulerLength <= int64_t(size);
}

// The content replaced: text (closing space included) and ruler copied in; bytes after the old content kept.
OSErr WriteContent(Handle h, const std::string& text, const std::string& ruler)
{
    TXContentHeader old;
    if (!ReadContent(h, &old))
        return paramErr;
    const Size oldEnd = GetHandleSize(h) == kContentAt ? kContentAt : kTextAt + old.textLength + old.rulerLength;
    const std::string tail(*h + oldEnd, *h + GetHandleSize(h));
    const Size newSize = kTextAt + Size(text.size() + ruler.size() + tail.size());
    SetHandleSize(h, newSize);
    if (MemError() != noErr)
        return memFullErr;
    const TXContentHeader header{int32_t(text.size()), int32_t(ruler.size())};
    std::memcpy(*h + kContentAt, &header, sizeof header);
    std::memcpy(*h + kTextAt, text.data(), text.size());
    std::memcpy(*h + kTextAt + text.size(), ruler.data(), ruler.size());
    std::memcpy(*h + kTextAt + text.size() + ruler.size(), tail.data(), tail.size());
    return noErr;
}

}  // namespace

int16_t IsClassTX(ProcPtr classProc)
{
    return classProc && classProc == ProcedureID(TXBulletClass) ? 1 : 0;
}

TXHandle TXNew(const LargeRectRec& rect)
{
    Handle h = NewHandleClear(kContentAt);
    if (!h)
        return TXHandle();
    TXRec* record = reinterpret_cast<TXRec*>(*h);
    record->flags = kTXFlagSetUp;
    record->destRect = record->viewRect = rect;
    TXRulerHead head{};
    head.minLineHeight = kTXDefaultMinLineHeight;
    if (WriteContent(h, " ", std::string(reinterpret_cast<const char*>(&head), sizeof head)) != noErr) {
        DisposeHandle(h);
        return TXHandle();
    }
    return TXHandle(h);
}

bool TXGetText(TXHandle text, const char** chars, int32_t* length)
{
    TXContentHeader c;
    *chars = nullptr;
    *length = 0;
    if (!ReadContent(text, &c))
        return false;
    *chars = *Handle(text) + kTextAt;
    *length = c.textLength > 0 ? c.textLength - 1 : 0;
    return true;
}

OSErr TXSet(TXHandle text, const char* chars, int32_t length)
{
    TXContentHeader c;
    if (length < 0 || length >= kTXMaxTextLength || (length > 0 && !chars) || !ReadContent(text, &c))
        return paramErr;
    std::string t(chars ? chars : "", size_t(length));
    t.push_back(' ');
    const std::string ruler(*Handle(text) + kTextAt + c.textLength, size_t(c.rulerLength));
    return WriteContent(text, t, ruler);
}

bool TXGetRuler(TXHandle text, const char** ruler, int32_t* length)
{
    TXContentHeader c;
    *ruler = nullptr;
    *length = 0;
    if (!ReadContent(text, &c))
        return false;
    *ruler = *Handle(text) + kTextAt + c.textLength;
    *length = c.rulerLength;
    return true;
}

OSErr TXSetRuler(TXHandle text, const void* ruler, int32_t length)
{
    TXContentHeader c;
    if (length < 0 || (length > 0 && !ruler) || !ReadContent(text, &c))
        return paramErr;
    const std::string t(*Handle(text) + kTextAt, size_t(c.textLength));
    return WriteContent(text, t, std::string(static_cast<const char*>(ruler), size_t(length)));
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
