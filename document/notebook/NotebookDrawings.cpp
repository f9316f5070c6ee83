// NotebookDrawings.cpp - the notebook's drawing records: making, installing, finding and removing them.
//
// A drawing record names its window state by handle; 0 or kNoWindowMarker (a drawing read from a file and
// not shown yet) means it has none. Growing `drawings` may move it: no record pointer is held across it.
#include "document/notebook/Notebook.h"

#include "drawing/core/ElementTable.h"
#include "framework/Utilities.h"
#include "framework/WindowState.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// The DrawRec flags that tell its category (flags & 0x14: 0 page, 4 background, 0x10 template).
constexpr uint16_t kDrawRecCategoryMask = kDrawRecBackground | kDrawRecTemplate;

bool HasWindowState(Handle state) { return state && state.Id() != kNoWindowMarker; }

// Counts the records by walking them until the lookup yields null, so the result comes from what
// can be reached and not from the stored drawingCount.
int16_t DrawingCount(Handle notebook)
{
    int16_t count = 0;
    while (NotebookDrawingAt(notebook, count))
        ++count;
    return count;
}

// The drawing name from the window title: UTF-8 cut to 63 bytes at a character boundary.
void TitleToName(DocWindow window, unsigned char* name)
{
    std::string title = WindowTitleUTF8(WindowRef(window));
    size_t length = std::min<size_t>(title.size(), 63);
    // title[length] is the first byte left out; a continuation byte there means the cut falls
    // inside a character. With a three-byte character at bytes 62 to 64, length goes from 63 to 62
    // and the whole character is dropped. A title of 63 bytes or fewer skips the loop.
    while (length > 0 && length < title.size() && (static_cast<uint8_t>(title[length]) & 0xC0) == 0x80)
        --length;
    name[0] = static_cast<unsigned char>(length);
    std::memcpy(name + 1, title.data(), length);
}

}   // namespace

// category is compared with the masked flag bits themselves, so 0 asks for a page. Returns the
// drawing's id, not its position, and passes over drawings without a window state; -1 when none
// matches.
int16_t GetFirstDrawing(int16_t category)
{
    Handle notebook = GetCurrentNoteBook();
    for (int16_t i = 0; const DrawRec* rec = NotebookDrawingAt(notebook, i); ++i)
        if (HasWindowState(rec->windowState) && (rec->flags & kDrawRecCategoryMask) == category)
            return rec->id;
    return -1;
}

// Appends one zeroed record and returns its zero-based index, or -1 with the count unchanged. A
// count of INT16_MAX is refused because count + 1 would not fit.
int16_t GetOpenDrawing(Handle notebook)
{
    NoteBookRec* nb = NotebookHeader(notebook);
    if (!nb || !IsValidHdl(nb->drawings) || nb->drawingCount == INT16_MAX)
        return -1;
    const int16_t count = std::max<int16_t>(nb->drawingCount, 0);
    if (GetHandleSize(nb->drawings) != Size(sizeof(DrawRec)) * count)
        return -1;   // a count that does not match the records held: never write beyond them
    Handle drawings = nb->drawings;
    SetHandleSize(drawings, Size(sizeof(DrawRec)) * (count + 1));
    if (MemError() != noErr)
        return -1;
    // The block is dereferenced again here because the resize may have moved it. Zeroing leaves
    // windowState 0, so searches skip the record until it is filled.
    std::memset(*drawings + sizeof(DrawRec) * count, 0, sizeof(DrawRec));
    NotebookHeader(notebook)->drawingCount = static_cast<int16_t>(count + 1);
    return count;
}

// A negative id appends a record under the next unused id; any other id must already exist, and
// its record is filled again in place. Returns 1, or 0 on failure.
int16_t InstallDrawWindow(DocWindow window, int16_t category, int16_t id)
{
    Handle notebook = GetCurrentNoteBook();
    NoteBookRec* nb = NotebookHeader(notebook);
    WStateHandle state = GetWindowState(window);
    if (!nb || !state)
        return 0;
    int16_t index;
    if (id < 0) {
        // Tested before the record is appended, so running out of ids leaves no empty record
        // behind.
        if (nb->lastDrawingId == INT16_MAX)
            return 0;
        index = GetOpenDrawing(notebook);
        if (index < 0)
            return 0;
        nb = NotebookHeader(notebook);
        nb->lastDrawingId = static_cast<int16_t>(nb->lastDrawingId + 1);
        id = nb->lastDrawingId;
    } else {
        // The lookup gives a one-based position, 0 for not found, so subtracting 1 makes an index
        // or -1.
        index = static_cast<int16_t>(IDtoPDrawHandle(notebook, id, nullptr) - 1);
        if (index < 0)
            return 0;
    }

    // A new window looks like the first page: its page size and view block.
    DrawRec* first = nullptr;
    // The window may itself be the first page when an existing id is installed again; model !=
    // state then avoids copying the state onto itself.
    if (IDtoPDrawHandle(notebook, GetFirstDrawing(0), &first) && HasWindowState(first->windowState)) {
        WStateHandle model(first->windowState);
        if (IsValidHdl(model) && model != state && GetHandleSize(model) >= Size(sizeof(WStateRec))) {
            std::memcpy((**state).customPage, (**model).customPage, sizeof (**state).customPage);
            (**state).pageHeight = (**model).pageHeight;
            (**state).pageWidth = (**model).pageWidth;
        }
    }

    nb = NotebookHeader(notebook);
    SignedByte lock = HGetState(nb->drawings);
    // rec stays in use across the lookup and title calls below, so the records must not move until
    // the saved lock state is put back.
    HLock(nb->drawings);
    DrawRec* rec = NotebookDrawingAt(notebook, index);
    rec->flags = category == kCategoryBackground ? kDrawRecBackground
                 : category == kCategoryTemplate ? kDrawRecTemplate
                                                 : 0;
    rec->id = id;
    DrawRec* background = nullptr;
    if (category != kCategoryBackground && IDtoPDrawHandle(notebook, nb->backgroundId, &background)) {
        OtherInfoHandle info((**state).otherInfo);
        if (IsValidHdl(info) && GetHandleSize(info) >= Size(sizeof(OtherInfoRec))) {
            (**info).backgroundId = background->id;
            (**info).backgroundState = background->windowState;
        }
    }
    rec->window = GetCurrentDocumentWindow();
    // The record takes the window state's own handles, so both refer to the same blocks.
    rec->elements = (**state).classData;
    rec->drawInfo = (**state).otherInfo;
    rec->windowState = Handle::FromId(GetWRefCon(WindowRef(window)));
    (**state).drawingID = id;
    TitleToName(window, rec->name);
    (**state).printSettings = nb->drawPrintSettings;
    (**state).pageFormat = nb->drawPageFormat;
    SetIndexTable(notebook);
    HSetState(NotebookHeader(notebook)->drawings, lock);
    return 1;
}

// Takes out the record only: its elements, drawInfo and windowState handles are not disposed of
// here.
int16_t RemoveDrawWindow(Handle notebook, int16_t id)
{
    const int16_t index = static_cast<int16_t>(IDtoPDrawHandle(notebook, id, nullptr) - 1);
    if (index < 0)
        return 0;
    SignedByte lock = HGetState(notebook);
    // nb points into the notebook and is used again after the resize, so the notebook is held
    // still.
    HLock(notebook);
    NoteBookRec* nb = NotebookHeader(notebook);
    const int16_t count = DrawingCount(notebook);
    char* records = *nb->drawings;
    // Closes the gap: with 5 records and index 1, records 2 to 4 move down one place; for the last
    // record nothing moves.
    std::memmove(records + sizeof(DrawRec) * index, records + sizeof(DrawRec) * (index + 1),
                 sizeof(DrawRec) * size_t(count - index - 1));
    SetHandleSize(nb->drawings, Size(sizeof(DrawRec)) * (count - 1));
    nb->drawingCount = static_cast<int16_t>(count - 1);
    // The removed id has no record any more, so its entry is cleared by hand; ids from
    // kIndexTableSize up have no entry.
    if (id < kIndexTableSize)
        nb->drawIndex[id] = kNoIndex;
    SetIndexTable(notebook);
    HSetState(notebook, lock);
    return 1;
}

int16_t WindowToWindowID(DocWindow window)
{
    Handle notebook = GetCurrentNoteBook();
    for (int16_t i = 0; const DrawRec* rec = NotebookDrawingAt(notebook, i); ++i)
        if (rec->window == window)
            return rec->id;
    return -1;
}

// Returns the drawing's window state handle, not a DocWindow; null when the id is unknown or the
// drawing is not shown yet.
Handle WindowIDToWindow(Handle notebook, int16_t id)
{
    DrawRec* rec = nullptr;
    if (!IDtoPDrawHandle(notebook, id, &rec) || !HasWindowState(rec->windowState))
        return nullptr;
    return rec->windowState;
}
