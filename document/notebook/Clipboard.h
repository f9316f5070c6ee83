// Clipboard.h - moving the clipboard between the application and the system scrap.
//
// | function    | status                                                             | built by             |
// |-------------|--------------------------------------------------------------------|----------------------|
// | ScrapToClip | least slice: the application keeps no clipboard of its own yet, so | documents, data-sheet|
// |             | nothing is imported                                                | window, clipboard and|
// | ClipToScrap | least slice: nothing to export                                     | undo (scrap transfer)|
// | QVPutScrap, globalScrapRef | built                                               |                      |
#pragma once

#include "toolbox/scrap/Scrap.h"

#include <cstdint>

// The current scrap's reference after the application's own last write to the system clipboard: a
// current scrap with another reference was written by another program since.
extern ScrapRef globalScrapRef;

// Adds byteCount bytes of data as one flavour of the current scrap, then notes the current scrap as the
// application's own (also when the flavour could not be put). Callers that want the scrap to hold only
// their data clear it first.
void QVPutScrap(int32_t byteCount, OSType flavor, const void* data);

// Imports the system scrap into the application's clipboard (on resume).
void ScrapToClip();
// Exports the application's clipboard to the system scrap (on suspend); flag as the callers pass it.
void ClipToScrap(int16_t flag);
