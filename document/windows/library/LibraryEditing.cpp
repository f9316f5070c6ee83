// LibraryEditing.cpp - moving, copying, renaming and deleting library items (see the header).
#include "document/windows/library/LibraryEditing.h"

#include "document/windows/library/LibraryOldFiles.h"
#include "document/windows/library/LibraryWindows.h"
#include "fileio/library/LibraryFiles.h"
#include "framework/Alerts.h"

#include <cstring>
#include <string>

namespace {

// Vets each change against the library's header, then passes it to the file procedures picked by
// oldFormat. Copying is assembled from smaller steps: a same-named item of the target is deleted,
// then the source item's parts are read, stored and freed. Descriptors sit in one array right
// after the header inside the library's handle, so they are copied out before work that could
// overwrite or move them.
constexpr int16_t kLibNotSavedAlert = 4;   // "The file could not be written (error ^1)."

// Also false when the window has no library header, so a caller that got true may dereference
// LibHeader without testing it again.
bool Writable(DocWindow window)
{
    const LibHeaderRec* header = LibHeader(WindowLibrary(window));
    return header && !header->readOnly;
}

std::string NameOf(const LibItemDescRec& desc)
{
    return std::string(reinterpret_cast<const char*>(desc.name + 1), desc.name[0]);
}

}  // namespace

void MoveLibDescriptor(Handle library, int16_t from, int16_t to)
{
    LibItemDescRec* moved = LibItem(library, from);
    if (!moved || !LibItem(library, to) || from == to)
        return;
    const LibItemDescRec kept = *moved;
    auto* descs = reinterpret_cast<LibItemDescRec*>(*library + kLibHeaderSize);
    // Only the descriptors between the two places shift. From 4 to 1: 1..3 slide up to 2..4 and
    // the kept one lands at 1. From 1 to 4: 2..3 slide down to 1..2 and it lands at 3, just before
    // the old 4.
    if (to < from) {
        std::memmove(descs + to + 1, descs + to, sizeof(LibItemDescRec) * size_t(from - to));
        descs[to] = kept;
    } else {
        std::memmove(descs + from, descs + from + 1, sizeof(LibItemDescRec) * size_t(to - from - 1));
        descs[to - 1] = kept;
    }
}

bool RearrangeLibItem(DocWindow window, int16_t from, int16_t to)
{
    Handle library = WindowLibrary(window);
    if (!Writable(window) || from == to || !LibItem(library, from) || !LibItem(library, to))
        return false;
    // Taking the item out first lowers every later index by one: from 2 to 5 lands at 4, and from
    // 2 to 3 lands at 2, which is no move.
    const int16_t landed = from < to ? int16_t(to - 1) : to;
    if (landed == from)
        return false;   // dropped just after itself: already there
    if (LibHeader(library)->oldFormat)
        RearrangeItemsInOldLib(window, from, to);
    else
        RearrangeItemsInNewLib(window, from, to);
    LibHeader(library)->selected = landed;
    InvalLibraryView(window);
    return true;
}

bool CopyFromLibToLib(DocWindow source, DocWindow target, int16_t index, int16_t position)
{
    const LibItemDescRec* item = LibItem(WindowLibrary(source), index);
    if (!item || !Writable(target))
        return false;
    const LibItemDescRec desc = *item;
    int16_t same = -1;
    if (CheckForDupLibName(target, desc.name, &same)) {
        if (!YesNoAlert(kLibCopyDuplicateAlert, NameOf(desc).c_str()))
            return false;
        DeleteLibItem(target, same);
        // The deletion closed a gap before the target place: with same 2, position 5 becomes 4. A
        // position of -1 (the end) is never above same, so it stays.
        if (position > same)
            --position;
    }
    LibItemParts parts;
    if (!ReadLibItemParts(desc, &parts))
        return false;
    const bool stored = StuffIntoLibrary(target, position, parts.charts, parts.picture, parts.objects, parts.data,
                                         parts.gather, parts.fonts, desc.name, -1);
    // Freed whether or not the store succeeded: the parts remain this function's to release.
    FreeLibItemParts(&parts);
    return stored;
}

bool RenameLibItem(DocWindow window, const LibItemDescRec& desc)
{
    if (!Writable(window))
        return false;
    const bool old = LibHeader(WindowLibrary(window))->oldFormat != 0;
    if (old ? RenameItemInOldLib(window, desc) : RenameItemInNewLib(window, desc))
        return true;
    ErrorNumAlert(kLibNotSavedAlert, ioErr);
    return false;
}

// A read-only library gives back its full count, so an unchanged count means nothing was deleted;
// 0 also covers a window without a library.
int16_t DeleteLibItem(DocWindow window, int16_t index)
{
    const LibHeaderRec* header = LibHeader(WindowLibrary(window));
    if (!header)
        return 0;
    if (!Writable(window))
        return header->count;
    return header->oldFormat ? DeleteItemInOldLib(window, index) : DeleteItemInNewLib(window, index);
}
