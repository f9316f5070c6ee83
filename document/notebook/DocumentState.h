// DocumentState.h - the changed state of the current document.
//
// | function | status                                                        | built by                    |
// |----------|---------------------------------------------------------------|-----------------------------|
// | SetDirty | partial: the document window's modified mark and its         | documents (the document's   |
// |          | state record's dirty byte; the thumbnails are not marked     | changed state)              |
#pragma once

#include <cstdint>

// Marks the current document changed (flag non-zero) or unchanged (0); nothing without a document window.
void SetDirty(int16_t flag);
