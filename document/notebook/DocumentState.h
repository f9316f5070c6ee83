// DocumentState.h - the changed state of the current document.
//
// | function     | status | built by |
// |--------------|--------|----------|
// | SetDirty     | built  |          |
// | CheckIfDirty | built  |          |
//
// A document is changed while bit 0 of its registry entry's flags is set; its window's modified mark shows
// the same. Every call of SetDirty, whatever its flag, marks the window's slide thumbnails stale.
#pragma once

#include "toolbox/Types.h"

#include <cstdint>

// Marks the current document changed (flag non-zero) or unchanged (0); nothing without a document window.
void SetDirty(int16_t flag);
// True when the current document has unsaved changes; false when there is no current document window.
Boolean CheckIfDirty();
