// DocList.cpp - registering, switching, stacking and closing documents.
//
// Growth of the registry and of the stack is checked: a registration that cannot grow the handle
// answers -1 and a push that cannot grow the stack is dropped (its PopDoc then restores the document
// below, as after a push made with no document current).
#include "core/DocList.h"

#include "document/notebook/Notebook.h"
#include "document/slides/Slides.h"
#include "document/windows/DocumentWindows.h"
#include "framework/Utilities.h"
#include "framework/WindowState.h"

#include <cstddef>

// Keeps open documents in one growable handle and a stack of document indexes in another.
// AddNewDoc appends an entry, SwitchToDoc makes an entry current and refreshes the outline and
// sorter globals, and PushDoc and PopDoc bracket a temporary switch. InitDocHandles has to run
// before a document can register. A window leads to its notebook through the index in its state
// record, with a scan of the entries as the fallback.
THandle<DocListRec> GlobalDocList = nullptr;
DocWindow global_NoteBook = 0;
THandle<int16_t> DocStack = nullptr;
int16_t DocStackTop = 0;

namespace {

// The size without entries[1], so n documents take 6 + 10n bytes: 26 for two.
constexpr Size kDocListHeader = offsetof(DocListRec, entries);

int16_t Count() { return GlobalDocList ? (*GlobalDocList)->count : 0; }
// Does no range check, and the reference points into a relocatable block: don't hold it across a
// call that may resize the registry.
DocEntryRec& Entry(int16_t index) { return (*GlobalDocList)->entries[index]; }

}  // namespace

void InitDocHandles()
{
    GlobalDocList = THandle<DocListRec>(NewZeroHandle(kDocListHeader));
    // The zeroed record would otherwise name document 0 as current before one exists.
    if (GlobalDocList)
        (*GlobalDocList)->current = -1;
    DocStack = THandle<int16_t>(NewHandle(0));
    DocStackTop = 0;
}

int16_t AddNewDoc(DocWindow window, Handle notebook)
{
    int16_t index = Count();
    if (!GlobalDocList || index == INT16_MAX)
        return -1;
    SetHandleSize(GlobalDocList, kDocListHeader + Size(sizeof(DocEntryRec)) * (index + 1));
    if (MemError() != noErr)
        return -1;
    Entry(index) = {0, notebook, window};
    (*GlobalDocList)->count = static_cast<int16_t>(index + 1);
    return index;
}

void SwitchToDoc(int16_t index)
{
    // A closed document has window 0, so switching to it leaves the current document as it was.
    if (index < 0 || index >= Count() || Entry(index).window == 0)
        return;
    (*GlobalDocList)->current = index;
    global_NoteBook = Entry(index).window;
    Handle notebook = Entry(index).notebook;
    if (IsValidHdl(notebook)) {
        gOut = GetOutlineHandleV2(notebook, GetOutlinerIndex(notebook));
        gSorterList = GetSorterHandle();
    }
}

Handle GetCurrentNoteBook() { return GetNoteBookForQVWindow(global_NoteBook); }
DocWindow GetCurrentDocumentWindow() { return global_NoteBook; }
DocWindow GetWindowForCurrentDocument() { return global_NoteBook; }

int16_t GetDocumentIndexForQVDocWindow(DocWindow window)
{
    WStateHandle state = GetWindowState(window);
    return state ? (**state).docIndex : int16_t(-1);
}

Handle GetNoteBookForQVWindow(DocWindow window)
{
    if (window == 0 || !GlobalDocList)
        return nullptr;
    int16_t index = GetDocumentIndexForQVDocWindow(window);
    // The stored index counts only if it is in range and its entry still has a notebook; otherwise
    // the window itself is searched for.
    if (index >= 0 && index < Count() && Entry(index).notebook)
        return Entry(index).notebook;
    for (int16_t i = 0; i < Count(); ++i)
        if (Entry(i).window == window)
            return Entry(i).notebook;
    return nullptr;
}

void PushDoc()
{
    if (!GlobalDocList || !DocStack || (*GlobalDocList)->current < 0)
        return;
    SetHandleSize(DocStack, Size(sizeof(int16_t)) * (DocStackTop + 1));
    if (MemError() != noErr)
        return;
    (*DocStack)[DocStackTop++] = (*GlobalDocList)->current;
}

void PopDoc()
{
    if (!DocStack || DocStackTop <= 0)
        return;
    int16_t index = (*DocStack)[--DocStackTop];
    // If the saved document has closed meanwhile, SwitchToDoc ignores the index, but the stack
    // still drops one level.
    SwitchToDoc(index);
    SetHandleSize(DocStack, Size(sizeof(int16_t)) * DocStackTop);
}

int16_t NextDocIndex(int16_t index)
{
    // The 32-bit counter keeps index + 1 from wrapping at 32767. Passing -1 starts the walk at
    // document 0.
    for (int32_t i = index + 1; i < Count(); ++i)
        if (Entry(static_cast<int16_t>(i)).window != 0 && Entry(static_cast<int16_t>(i)).notebook)
            return static_cast<int16_t>(i);
    return -1;
}

void TossDocument(int16_t index)
{
    // Whichever index is closed, no document is current afterwards until the next SwitchToDoc.
    global_NoteBook = kTossedDocWindow;
    if (!GlobalDocList)
        return;
    if (index >= 0 && index < Count()) {
        Entry(index).window = 0;
        Entry(index).notebook = nullptr;
    }
    (*GlobalDocList)->current = -1;
}

Boolean IsValidDocument(DocWindow window)
{
    if (window == 0)
        return false;
    // The check on `current` matters because global_NoteBook holds the placeholder window after
    // TossDocument.
    if (GlobalDocList && (*GlobalDocList)->current >= 0 && window == global_NoteBook)
        return true;
    for (int16_t i = 0; i < Count(); ++i)
        if (Entry(i).window == window)
            return true;
    return false;
}
