// Clipboard.cpp - the internal clipboard and the system scrap layer; see the header.
#include "document/notebook/Clipboard.h"

#include "UI_Sources/UIFile/CellText.h"
#include "document/notebook/CellCommands.h"
#include "document/windows/DocumentWindows.h"
#include "framework/Alerts.h"
#include "toolbox/intl/UTF8.h"

#include <cstring>
#include <string>

ClipBoardRec ourClipBoard;
ScrapRef globalScrapRef = 0;

namespace {

constexpr OSType kFlavorText = FOUR_CHAR_CODE("TEXT");
constexpr OSType kFlavorUnicode = FOUR_CHAR_CODE("utxt");
constexpr OSType kFlavorPicture = FOUR_CHAR_CODE("PICT");
constexpr OSType kFlavorPDF = FOUR_CHAR_CODE("PDF ");

}  // namespace

void SetOurClip(int16_t kind, Handle data, ClipDisposeProc disposeProc)
{
    if (ourClipBoard.kind != kClipNone && ourClipBoard.data) {
        if (ourClipBoard.disposeProc)
            ourClipBoard.disposeProc(&ourClipBoard);
        else
            DisposeHandle(ourClipBoard.data);
    }
    ourClipBoard.kind = kind;
    ourClipBoard.data = data;
    ourClipBoard.disposeProc = disposeProc;
    RefreshClipWindow();
}

void KillScraps()
{
    SetOurClip(kClipNone, nullptr, nullptr);
    ClearCurrentScrap();
    GetCurrentScrap(&globalScrapRef);
}

Boolean QVHasScrapFlavor(OSType flavor)
{
    ScrapRef scrap = 0;
    if (GetCurrentScrap(&scrap) != noErr)
        return false;
    Size size = 0;
    if (flavor == kFlavorText && GetScrapFlavorSize(scrap, kFlavorUnicode, &size) == noErr)
        return true;
    return GetScrapFlavorSize(scrap, flavor, &size) == noErr;
}

Boolean CheckScrap(int16_t kind)
{
    if (ourClipBoard.kind != kClipNone)
        return ourClipBoard.kind == kind;
    switch (kind) {
    case kClipText: return QVHasScrapFlavor(kFlavorText);
    case kClipPicture: return QVHasScrapFlavor(kFlavorPicture);
    case kClipPDF: return QVHasScrapFlavor(kFlavorPDF);
    default: return false;
    }
}

int32_t QVGetScrap(Handle handle, OSType flavor, int32_t*)
{
    ScrapRef scrap = 0;
    if (!handle || GetCurrentScrap(&scrap) != noErr)
        return 0;
    Size size = 0;
    OSType read = flavor;
    if (flavor == kFlavorText && GetScrapFlavorSize(scrap, kFlavorUnicode, &size) == noErr)
        read = kFlavorUnicode;
    else if (GetScrapFlavorSize(scrap, flavor, &size) != noErr)
        return 0;
    SetHandleSize(handle, size);
    if (MemError() != noErr)
        return 0;
    if (size > 0 && GetScrapFlavorData(scrap, read, &size, *handle) != noErr)
        return 0;
    if (read != kFlavorUnicode)
        return int32_t(size);
    // UTF-16 in host order becomes UTF-8 (an unpaired surrogate reads as U+FFFD; an odd last byte is
    // left out).
    const size_t units = size_t(size) / 2;
    std::string utf8;
    utf8.reserve(units);
    const char16_t* text = reinterpret_cast<const char16_t*>(*handle);
    toolbox_intl::AppendUTF8FromUnits(units, [text](size_t i) {
        char16_t u;
        std::memcpy(&u, text + i, sizeof u);
        return char32_t(u);
    }, utf8);
    SetHandleSize(handle, Size(utf8.size()));
    if (MemError() != noErr)
        return 0;
    if (!utf8.empty())
        std::memcpy(*handle, utf8.data(), utf8.size());
    return int32_t(utf8.size());
}

void QVPutScrap(int32_t byteCount, OSType flavor, const void* data)
{
    ScrapRef scrap = 0;
    if (GetCurrentScrap(&scrap) != noErr)
        return;
    PutScrapFlavor(scrap, flavor, 0, byteCount, data);
    globalScrapRef = scrap;
}

void QVClearScrap() { ClearCurrentScrap(); }

void ClipToScrap(int16_t clearFirst)
{
    if (ourClipBoard.kind != kClipCells)
        return;
    if (Handle text = CellToText(ourClipBoard.data)) {
        if (clearFirst)
            QVClearScrap();
        QVPutScrap(int32_t(GetHandleSize(text)), kFlavorUnicode, *text);
        DisposeHandle(text);
    }
    Stop_Watch(0);
}

void ScrapToClip()
{
    ScrapRef scrap = 0;
    if (GetCurrentScrap(&scrap) != noErr || scrap == globalScrapRef)
        return;
    // Seen once: a request that fails is not tried again at the next resume.
    globalScrapRef = scrap;
    if (ourClipBoard.kind != kClipNone)
        SetOurClip(kClipNone, nullptr, nullptr);
    CheckDAZO();
    RefreshClipWindow();
}
