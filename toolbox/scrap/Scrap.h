// Scrap.h - the system clipboard as the Scrap Manager shows it: one current scrap holding data in several
// flavours (four-character types), replaced as a whole by ClearCurrentScrap.
//
// The scrap lives in this process: a scrap reference names one generation of it and goes stale when the
// scrap is cleared, so a caller that kept a reference can tell that the clipboard changed since. The
// display backend offers the scrap to other programs and brings theirs in (ScrapTakeDesktopClipboard).
#pragma once

#include "toolbox/Types.h"

#include <cstdint>

using ScrapRef = uint32_t;
using ScrapFlavorType = OSType;
using ScrapFlavorFlags = uint32_t;

enum : OSStatus {
    scrapFlavorNotFoundErr = -102,   // the scrap holds no data of that flavour
    badScrapRefErr = -4990,          // the reference names a scrap that has since been cleared
    duplicateScrapFlavorErr = -4989, // the flavour is already on this scrap
    illegalScrapFlavorSizeErr = -4999,
};

// The reference of the current scrap.
OSStatus GetCurrentScrap(ScrapRef* scrap);
// Empties the clipboard and starts a new current scrap; references to the old one go stale.
OSStatus ClearCurrentScrap();
// Adds size bytes of data as the flavour; a flavour is put once per scrap.
OSStatus PutScrapFlavor(ScrapRef scrap, ScrapFlavorType flavor, ScrapFlavorFlags flags, Size size, const void* data);
OSStatus GetScrapFlavorSize(ScrapRef scrap, ScrapFlavorType flavor, Size* size);
// Copies at most *size bytes of the flavour to destination; *size becomes the bytes copied.
OSStatus GetScrapFlavorData(ScrapRef scrap, ScrapFlavorType flavor, Size* size, void* destination);

// Another program took the desktop's clipboard (the event system calls this for the display's
// ClipboardChanged input): the scrap starts a new generation whose flavours are that program's, each read
// from the display backend when first asked for.
void ScrapTakeDesktopClipboard();
