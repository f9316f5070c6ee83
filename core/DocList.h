// DocList.h - the open-document registry: document indexes, the current document, the document stack.
//
// Documents are numbered from 0 in the order they register and an index is never reused while the
// application runs (a closed document leaves an entry with window and notebook null). The current
// document window is `global_NoteBook` (a window, despite its name); the current notebook is always found
// through it; a window leads back to its document by the document index kept in its state record.
// Switching documents also sets the current outline data `gOut` (document/windows) and slide-sorter
// record `gSorterList` (document/slides).
//
// DocListRec (one handle, GlobalDocList; never stored):
// OFFSET SIZE FIELD
//    0     2  count: entries ever added
//    2     2  current: the current document index, -1 when none
//    4     2  untitledCount: new notebooks made so far, the number in the next untitled name
//    6    10n entries {int16 flags 0, handle notebook, window}
#pragma once

#include "toolbox/memory/Handles.h"

using DocWindow = uint32_t;   // a toolbox window reference (32-bit id); 0 = none

#pragma pack(push, 2)
struct DocEntryRec {
    int16_t flags;
    Handle notebook;    // the document's notebook record; null once the document closed
    DocWindow window;   // the document's window; 0 once the document closed
};
static_assert(sizeof(DocEntryRec) == 10);

struct DocListRec {
    int16_t count;
    int16_t current;
    int16_t untitledCount;
    DocEntryRec entries[1];   // count entries
};
static_assert(offsetof(DocListRec, entries) == 6);
#pragma pack(pop)

constexpr DocWindow kTossedDocWindow = 0x50FF8001;   // odd: no window has it

extern THandle<DocListRec> GlobalDocList;
extern DocWindow global_NoteBook;
extern THandle<int16_t> DocStack;
extern int16_t DocStackTop;

void InitDocHandles();
int16_t AddNewDoc(DocWindow window, Handle notebook);   // the new index; -1 when the registry cannot grow
void SwitchToDoc(int16_t index);
Handle GetCurrentNoteBook();
DocWindow GetCurrentDocumentWindow();
DocWindow GetWindowForCurrentDocument();
Handle GetNoteBookForQVWindow(DocWindow window);
// The document index kept in the window's state record; -1 for a null window or one without a state.
int16_t GetDocumentIndexForQVDocWindow(DocWindow window);
void PushDoc();
void PopDoc();
int16_t NextDocIndex(int16_t index);
void TossDocument(int16_t index);
Boolean IsValidDocument(DocWindow window);
