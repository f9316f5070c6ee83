// Notebook.h - what the drawing core needs of a document's notebook: its sheets' fonts, its
// drawing records, the front sheet of its window and its font-list field.
//
// The notebook (NoteBookRec with its SheetRecs and the handle of its DrawRecs) belongs to the document
// layer, which installs these hooks once. Until it does, or for a hook it leaves null, a notebook has no
// sheets, no drawings and no font list, and a window shows no sheet. Sheets and drawing records are
// addressed by their index in the notebook (from 0), re-read after every call that may move them.
#pragma once

#include "core/DocList.h"

// The kind of view a SheetRef names. Kinds 0, 1 and 5 are drawings (identified by drawing id), the
// others sheets (identified by sheet id).
enum : int16_t {
    kSheetDrawing = 0,
    kSheetBackground = 1,
    kSheetData = 2,
    kSheetText = 3,
    kSheetSorter = 4,
    kSheetTemplate = 5,
    kSheetOutliner = 6,
};

#pragma pack(push, 2)
// A view of a document window: 16-bit id, then 16-bit kind; (-1, -1) names none.
struct SheetRef {
    int16_t id;
    int16_t kind;
};
static_assert(sizeof(SheetRef) == 4);
#pragma pack(pop)

constexpr SheetRef kNoSheet = {-1, -1};

// DrawRec flags read by the drawing core.
constexpr uint16_t kDrawRecBackground = 0x04;
constexpr uint16_t kDrawRecTemplate = 0x10;
constexpr uint16_t kDrawRecNotInstalled = 0x20;      // loaded lazily: no window state yet
constexpr uint16_t kDrawRecMarkedForOutput = 0x200;  // in the current output range

// The fields of a drawing record (DrawRec) that the drawing core reads, copied out of the record.
struct DrawRecFields {
    uint16_t flags;
    int16_t id;        // drawing id, unique in the notebook
    Handle elements;   // the drawing's element table; may be a marker that is no valid handle
};

// Hooks of the document layer. Every notebook argument may be null (then: nothing there).
struct NotebookServicesRec {
    int16_t (*SheetCount)(Handle notebook);
    int16_t (*GetSheetFont)(Handle notebook, int16_t index);
    void (*SetSheetFont)(Handle notebook, int16_t index, int16_t font);
    int16_t (*DrawingCount)(Handle notebook);
    // Copies the fields of drawing record index; false when there is none.
    Boolean (*GetDrawRec)(Handle notebook, int16_t index, DrawRecFields* out);
    // The view the window shows; (-1, -1) for a null window.
    void (*GetFrontSheet)(DocWindow window, SheetRef* out);
    // Makes the window show the view silently, installing a lazily loaded drawing's window state first;
    // a view that does not exist (or cannot be installed) leaves the window as it was.
    void (*SetFrontSheet)(DocWindow window, Handle notebook, SheetRef sheet);
    Handle (*GetFontList)(Handle notebook);   // the font reference list saved with or read from it
    void (*SetFontList)(Handle notebook, Handle list);
};
void SetNotebookServices(const NotebookServicesRec& services);

int16_t NotebookSheetCount(Handle notebook);                    // 0 when none
int16_t GetSheetFont(Handle notebook, int16_t index);           // 0 when none
void SetSheetFont(Handle notebook, int16_t index, int16_t font);
int16_t NotebookDrawingCount(Handle notebook);                  // 0 when none
Boolean GetDrawRecFields(Handle notebook, int16_t index, DrawRecFields* out);
void GetFrontSheet(DocWindow window, SheetRef* out);            // (-1, -1) when none
void SetFrontSheet(DocWindow window, Handle notebook, SheetRef sheet);
Handle GetNotebookFontList(Handle notebook);                     // null when none
void SetNotebookFontList(Handle notebook, Handle list);

// The kind of view a drawing record is shown as: background, layout template or drawing page.
int16_t DrawRecKind(uint16_t flags);
Boolean IsDrawingKind(int16_t kind);   // kinds 0, 1 and 5
