// DocumentState.cpp - the changed state of the current document.
#include "document/notebook/DocumentState.h"

#include "core/DocList.h"
#include "framework/WindowState.h"
#include "toolbox/windows/Windows.h"

namespace {

constexpr int16_t kDocChanged = 0x1;   // registry entry flag: unsaved changes

// The current document's registry entry; null when there is none.
DocEntryRec* CurrentEntry()
{
    if (!GlobalDocList)
        return nullptr;
    const int16_t current = (*GlobalDocList)->current;
    if (current < 0 || current >= (*GlobalDocList)->count)
        return nullptr;
    return &(*GlobalDocList)->entries[current];
}

}   // namespace

void SetDirty(int16_t flag)
{
    const DocWindow window = GetCurrentDocumentWindow();
    if (!window)
        return;
    if (WStateHandle state = GetWindowState(window))
        (**state).thumbnailsStale = 1;
    if (DocEntryRec* entry = CurrentEntry())
        entry->flags = static_cast<int16_t>(flag ? entry->flags | kDocChanged : entry->flags & ~kDocChanged);
    SetWindowModified(window, flag != 0);
}

Boolean CheckIfDirty()
{
    if (!GetCurrentDocumentWindow())
        return false;
    const DocEntryRec* entry = CurrentEntry();
    return entry && (entry->flags & kDocChanged) != 0;
}
