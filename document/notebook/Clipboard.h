// Clipboard.h - moving the clipboard between the application and the system scrap.
//
// | function    | status                                                             | built by             |
// |-------------|--------------------------------------------------------------------|----------------------|
// | ScrapToClip | least slice: the application keeps no clipboard of its own yet, so | documents, data-sheet|
// |             | nothing is imported                                                | window, clipboard and|
// | ClipToScrap | least slice: nothing to export                                     | undo (scrap transfer)|
#pragma once

#include <cstdint>

// Imports the system scrap into the application's clipboard (on resume).
void ScrapToClip();
// Exports the application's clipboard to the system scrap (on suspend); flag as the callers pass it.
void ClipToScrap(int16_t flag);
