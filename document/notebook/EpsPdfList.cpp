// EpsPdfList.cpp - the document's list of PDF conversions of placed EPS files.
//
// The list may come from a document, so its count is never trusted beyond the handle: an entry is read
// only when it lies inside the block.
#include "document/notebook/EpsPdfList.h"

#include "UI_Sources/UIFile/NotebookFile.h"
#include "core/DocList.h"
#include "document/notebook/Notebook.h"
#include "drawing/elements/placed/PlacedEPS.h"
#include "framework/Utilities.h"

#include <algorithm>

namespace {

using EPSPDFListHandle = THandle<EPSPDFListRec>;

// Entries the block has room for.
uint32_t RoomFor(Handle list)
{
    const Size size = GetHandleSize(list);
    return size < kEPSPDFListHeaderSize ? 0 : uint32_t(size - kEPSPDFListHeaderSize) / 4;
}

Handle EntryAt(EPSPDFListHandle list, uint32_t n)
{
    return (**list).entries[n - 1];
}

void SetEntry(EPSPDFListHandle list, uint32_t n, Handle h)
{
    (**list).entries[n - 1] = h;
}

Handle* NotebookPDFData(Handle notebook)
{
    return &NotebookHeader(notebook)->pdfData;
}

// Disposes of every valid entry and of the list.
void DisposeList(EPSPDFListHandle list)
{
    const uint32_t count = std::min((**list).count, RoomFor(Handle(list)));
    for (uint32_t n = 1; n <= count; n++)
        DeleteHandle(EntryAt(list, n));
    DisposeHandle(Handle(list));
}

// True when the list must be discarded: not a valid handle, too short, a count past its end, or an entry
// that is not a valid handle (those entries are emptied first, so the discard leaves them alone).
bool ListDamaged(Handle h)
{
    if (!IsValidHdl(h) || GetHandleSize(h) < kEPSPDFListMinSize)
        return true;
    const EPSPDFListHandle list(h);
    if ((**list).count > RoomFor(h))
        return true;
    bool damaged = false;
    for (uint32_t n = 1; n <= (**list).count; n++) {
        const Handle entry = EntryAt(list, n);
        if (entry && !IsValidHdl(entry)) {
            SetEntry(list, n, nullptr);
            damaged = true;
        }
    }
    return damaged;
}

void ResetEveryDrawing(Handle notebook)
{
    const DocWindow window = GetCurrentDocumentWindow();
    const int16_t drawings = NotebookHeader(notebook)->drawingCount;
    for (int16_t i = 0; i < drawings; i++) {
        const Handle elements = NotebookDrawingAt(notebook, i)->elements;
        if (IsValidHdl(elements))
            ResetPDFEPSLinks(window, ElementTableHandle(elements));
    }
}

}  // namespace

Handle GetPDFDataForEPSClass(int32_t index)
{
    const Handle notebook = GetCurrentNoteBook();
    if (!IsValidHdl(notebook))
        return nullptr;
    const Handle h = *NotebookPDFData(notebook);
    if (!h || !IsValidHdl(h))
        return nullptr;
    if (GetHandleSize(h) < kEPSPDFListMinSize) {
        DisposeHandle(h);
        *NotebookPDFData(notebook) = nullptr;
        return nullptr;
    }
    const EPSPDFListHandle list(h);
    if (index <= 0 || uint32_t(index) > (**list).count || uint32_t(index) > RoomFor(h))
        return nullptr;
    const Handle entry = EntryAt(list, uint32_t(index));
    if (entry && IsValidHdl(entry) && GetHandleSize(entry) > 0)
        return entry;
    SetEntry(list, uint32_t(index), nullptr);   // a missing or empty conversion is made again
    return nullptr;
}

int32_t SetPDFDataForEPSClass(Handle pdf, int32_t index)
{
    const Handle notebook = GetCurrentNoteBook();
    if (!IsValidHdl(notebook))
        return 0;
    Handle h = *NotebookPDFData(notebook);
    const bool valid = h && IsValidHdl(h);
    if (index != kEPSPDFAppend && valid && GetHandleSize(h) >= kEPSPDFListMinSize) {
        const EPSPDFListHandle list(h);
        const uint32_t n = uint32_t(index);
        if (n >= 1 && n <= (**list).count && n <= RoomFor(h)) {
            DeleteHandle(EntryAt(list, n));
            SetEntry(list, n, pdf);
            return index;
        }
    }
    if (!valid) {
        h = NewHandleClear(kEPSPDFListMinSize);
        if (!h)
            return 0;
        *NotebookPDFData(notebook) = h;
    } else if (GetHandleSize(h) < kEPSPDFListMinSize) {
        SetHandleSize(h, kEPSPDFListMinSize);
        if (MemError())
            return 0;
        (**EPSPDFListHandle(h)).count = 0;
    }
    EPSPDFListHandle list(h);
    const uint32_t count = std::min((**list).count, RoomFor(h)) + 1;
    SetHandleSize(h, Size(kEPSPDFListHeaderSize + 4 * count));
    if (MemError())
        return 0;
    (**list).count = count;
    SetEntry(list, count, pdf);
    return int32_t(count);
}

uint8_t FixupEPSPDFList()
{
    const Handle notebook = LoadedNoteBook;
    if (!IsValidHdl(notebook))
        return 0;
    const Handle h = *NotebookPDFData(notebook);
    bool discarded = false;
    if (h) {
        if (!ListDamaged(h))
            return 0;
        if (IsValidHdl(h))
            DisposeList(EPSPDFListHandle(h));
        *NotebookPDFData(notebook) = nullptr;
        discarded = true;
    }
    ResetEveryDrawing(notebook);
    return discarded ? 1 : 0;
}
