// Clipboard.cpp - the internal clipboard and the system scrap layer; see the header.
#include "document/notebook/Clipboard.h"

#include "document/notebook/CellUndo.h"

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
        else if (!ClipBlockReleased(ourClipBoard.data))   // a paste's undo record may take it over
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
    // left out). The ASCII part, most of what spreadsheets copy, is narrowed in place: each byte is written
    // at or before the unit it comes from, so nothing is overwritten before it is read.
    const size_t units = size_t(size) / 2;
    char* bytes = *handle;
    size_t ascii = 0;
    // Eight units at a time while all are ASCII: they are copied out before their bytes are written.
    for (; ascii + 8 <= units; ascii += 8) {
        char16_t eight[8];
        std::memcpy(eight, bytes + 2 * ascii, sizeof eight);
        uint64_t lanes[2];
        std::memcpy(lanes, eight, sizeof lanes);
        if ((lanes[0] | lanes[1]) & 0xFF80FF80FF80FF80ull)
            break;
        char narrow[8];
        for (int k = 0; k < 8; ++k)
            narrow[k] = char(eight[k]);
        std::memcpy(bytes + ascii, narrow, sizeof narrow);
    }
    for (; ascii < units; ++ascii) {
        char16_t u;
        std::memcpy(&u, bytes + 2 * ascii, sizeof u);
        if (u >= 0x80)
            break;
        bytes[ascii] = char(u);
    }
    std::string rest;
    if (ascii < units) {
        rest.reserve(units - ascii);
        const char* from = bytes + 2 * ascii;
        toolbox_intl::AppendUTF8FromUnits(units - ascii, [from](size_t i) {
            char16_t u;
            std::memcpy(&u, from + 2 * i, sizeof u);
            return char32_t(u);
        }, rest);
        // The rest may be longer than the room its units took: kept aside, then placed after the ASCII part.
    }
    const size_t total = ascii + rest.size();
    if (total > size_t(INT32_MAX))
        return 0;
    SetHandleSize(handle, Size(total));
    if (MemError() != noErr)
        return 0;
    if (!rest.empty())
        std::memcpy(*handle + ascii, rest.data(), rest.size());
    return int32_t(total);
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
