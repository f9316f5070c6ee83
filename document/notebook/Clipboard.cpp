// Clipboard.cpp - the scrap transfer; see the header for what is built.
#include "document/notebook/Clipboard.h"

void ScrapToClip() {}

void ClipToScrap(int16_t) {}

ScrapRef globalScrapRef = 0;

void QVPutScrap(int32_t byteCount, OSType flavor, const void* data)
{
    ScrapRef scrap = 0;
    if (GetCurrentScrap(&scrap) != noErr)
        return;
    PutScrapFlavor(scrap, flavor, 0, byteCount, data);
    globalScrapRef = scrap;
}
