// Notebook.cpp - the current sheet and the id-to-record lookups over the notebook and drawing handles, the
// index tables, and the front sheet of a window.
#include "document/notebook/Notebook.h"

#include "document/slides/Slides.h"
#include "document/windows/DocumentWindows.h"
#include "framework/ClassMessages.h"
#include "framework/Utilities.h"
#include "framework/WindowState.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>
#include <cstring>

namespace {

// The sheet records the handle really holds (at most sheetCount).
int16_t SheetsHeld(Handle notebook, const NoteBookRec& nb)
{
    // Only whole records after the 1908-byte header count. A 5000-byte handle leaves 3092 bytes,
    // room for 2 records of 1166, so a sheetCount of 3 is cut to 2. Callers pass a header from
    // NotebookHeader, which keeps the room from going negative.
    Size room = (GetHandleSize(notebook) - Size(sizeof(NoteBookRec))) / Size(sizeof(SheetRec));
    return nb.sheetCount < 0 ? 0 : static_cast<int16_t>(std::min<Size>(nb.sheetCount, room));
}

DrawRec* Drawings(const NoteBookRec& nb, int16_t* count)
{
    *count = 0;
    // Null comes back with a count of 0, so callers can pass both on to the index searches without
    // a check: no record is read.
    if (!IsValidHdl(nb.drawings) || nb.drawingCount <= 0)
        return nullptr;
    Size room = GetHandleSize(nb.drawings) / Size(sizeof(DrawRec));
    *count = static_cast<int16_t>(std::min<Size>(nb.drawingCount, room));
    return reinterpret_cast<DrawRec*>(*nb.drawings);
}

// The index an id-to-index table gives for id when the record there carries the id, else -1.
template <typename Rec>
int16_t TableIndex(const uint8_t* table, const Rec* records, int16_t count, int16_t id)
{
    // The order matters: id must lie inside the table before table[id] is read, and the entry must
    // be below count before it selects a record.
    if (id < 0 || id >= kIndexTableSize || table[id] == kNoIndex || table[id] >= count)
        return -1;
    // A table entry may be stale after records were moved or removed, so it counts only when the
    // record it leads to still carries the id.
    return records[table[id]].id == id ? table[id] : -1;
}

// The index of the record of id: the table, then a scan from index 0; -1 none.
template <typename Rec>
int16_t FindIndex(const uint8_t* table, const Rec* records, int16_t count, int16_t id)
{
    if (id < 0)
        return -1;
    int16_t index = TableIndex(table, records, count, id);
    // The loop does not run at all after a table hit and stops at the first match otherwise. An id
    // of 600 lies outside the 592-entry table, so it is found only here.
    for (int16_t i = 0; index < 0 && i < count; ++i)
        if (records[i].id == id)
            index = i;
    return index;
}

// The sorter record's first word: bit 0x200 makes the sorter sheet show as the slide view.
constexpr uint16_t kSorterShowsSlide = 0x200;

// The index of the sheet of id (index table, then a scan); -1 when the notebook has none.
int16_t SheetIndexOf(Handle notebook, const NoteBookRec& nb, int16_t id)
{
    // With no sheets held the record pointer is null, but the count is then 0 and the pointer is
    // never followed.
    return FindIndex(nb.sheetIndex, NotebookSheetAt(notebook, 0), SheetsHeld(notebook, nb), id);
}

// The class procedure that shows a sheet; a data sheet in a window split into panes shows through the
// split window's class.
ProcPtr SheetClass(DocWindow window, const SheetRec& sheet)
{
    if (sheet.flags & kSheetFlagOutliner)
        return ProcedureID(OutlinerClass);
    if (sheet.flags & kSheetFlagText)
        return ProcedureID(TXWindowClass);
    if (sheet.flags & kSheetFlagSorter) {
        // The sorter record's first word is read only when the handle is valid and holds at least
        // 2 bytes; otherwise the sheet shows as the plain sorter.
        bool slide = IsValidHdl(sheet.extra) && GetHandleSize(sheet.extra) >= 2
                     && (*reinterpret_cast<const uint16_t*>(*sheet.extra) & kSorterShowsSlide);
        return slide ? ProcedureID(SlideClass) : ProcedureID(SorterClass);
    }
    return ChangeClassIfSplit(window, ProcedureID(DataWindClass));
}

// The mask is 0x32, so other bits do not matter: flags 0x41 are a data sheet, 0x42 are not.
bool IsDataSheet(const SheetRec& sheet) { return (sheet.flags & kSheetFlagsNotData) == 0; }

}   // namespace

NoteBookRec* NotebookHeader(Handle notebook)
{
    if (!IsValidHdl(notebook) || GetHandleSize(notebook) < Size(sizeof(NoteBookRec)))
        return nullptr;
    return reinterpret_cast<NoteBookRec*>(*notebook);
}

DrawRec* NotebookDrawingAt(Handle notebook, int16_t index)
{
    NoteBookRec* nb = NotebookHeader(notebook);
    int16_t count = 0;
    DrawRec* drawings = nb ? Drawings(*nb, &count) : nullptr;
    // Without a header, count stays 0 and the range test alone gives null.
    return index >= 0 && index < count ? drawings + index : nullptr;
}

SheetRec* NotebookSheetAt(Handle notebook, int16_t index)
{
    NoteBookRec* nb = NotebookHeader(notebook);
    if (!nb || index < 0 || index >= SheetsHeld(notebook, *nb))
        return nullptr;
    // The header size is added in bytes, the index in whole records: sheet 1 starts at 1908 + 1166
    // = 3074.
    return reinterpret_cast<SheetRec*>(*notebook + sizeof(NoteBookRec)) + index;
}

int16_t KindOfSheet(const SheetRec& sheet)
{
    if (sheet.flags & kSheetFlagOutliner)
        return kSheetOutliner;
    if (sheet.flags & kSheetFlagSorter)
        return kSheetSorter;
    if (sheet.flags & kSheetFlagText)
        return kSheetText;
    // Data has no flag of its own; it is what remains when none of the three tests match.
    return kSheetData;
}

Handle SheetToData(Handle notebook, int16_t id)
{
    const SheetRec* sheet = SheetToPtr(notebook, id);
    if (!sheet || KindOfSheet(*sheet) != kSheetData || !IsValidHdl(sheet->content))
        return nullptr;
    return sheet->content;
}

int16_t SetCurrentSheet(DocWindow window, Handle notebook, int16_t id)
{
    NoteBookRec* nb = NotebookHeader(notebook);
    // The sheet is resolved before anything is written, so an unknown id leaves the notebook and
    // the window state untouched.
    int16_t index = nb ? SheetIndexOf(notebook, *nb, id) : int16_t(-1);
    if (index < 0)
        return 0;
    nb->currentSheetId = id;
    nb->currentSheetIndex = index;
    // A copy, not a pointer: choosing the class below may send a message that moves the notebook,
    // and the scroll values are still needed after it.
    const SheetRec sheet = *NotebookSheetAt(notebook, index);
    if (WStateHandle state = GetWindowState(window)) {
        ProcPtr cls = SheetClass(window, sheet);   // may send a message: no pointer into a handle held
        (**state).originV = sheet.scrollV;
        (**state).originH = sheet.scrollH;
        (**state).classProc = cls;
    }
    // Also reached when the window has no state: the notebook's current sheet has changed even
    // though no class or scroll origin was set.
    return 1;
}

int16_t GetSheetIndex(Handle notebook, int16_t id, int16_t* index)
{
    *index = 0;
    NoteBookRec* nb = NotebookHeader(notebook);
    if (!nb)
        return 0;
    // Asks the table alone, with no scan, so 0 can also mean that the sheet exists but the table
    // does not lead to it; SheetToIndex covers that case.
    int16_t found = TableIndex(nb->sheetIndex, NotebookSheetAt(notebook, 0), SheetsHeld(notebook, *nb), id);
    if (found < 0)
        return 0;
    *index = found;
    return 1;
}

int16_t SheetToIndex(Handle notebook, int16_t id)
{
    NoteBookRec* nb = NotebookHeader(notebook);
    return nb ? SheetIndexOf(notebook, *nb, id) : int16_t(-1);
}

// An index of -1 from SheetToIndex becomes null in NotebookSheetAt, so the two calls need no test
// between them. The pointer must be fetched again after anything that can move the notebook.
SheetRec* SheetToPtr(Handle notebook, int16_t id) { return NotebookSheetAt(notebook, SheetToIndex(notebook, id)); }

SheetRec* CurrentSheet(Handle notebook)
{
    NoteBookRec* nb = NotebookHeader(notebook);
    // Goes by the stored index and does not compare currentSheetId, so code that shifts sheet
    // records must keep currentSheetIndex in step.
    return nb ? NotebookSheetAt(notebook, nb->currentSheetIndex) : nullptr;
}

void SaveCurrentSheet(DocWindow window)
{
    WStateHandle state = window ? GetWindowState(window) : WStateHandle();
    SheetRec* sheet = state ? CurrentSheet(GetNoteBookForQVWindow(window)) : nullptr;
    if (!sheet)
        return;
    sheet->scrollV = (**state).originV;
    sheet->scrollH = (**state).originH;
}

int16_t FirstSheet(Handle notebook)
{
    // NotebookSheetAt gives null past the last record held, which ends this loop and the similar
    // ones below.
    for (int16_t i = 0; const SheetRec* sheet = NotebookSheetAt(notebook, i); ++i)
        if (IsDataSheet(*sheet) && sheet->id > 0)
            return sheet->id;
    return -1;
}

int16_t NextDataOrTextSheet(Handle notebook, int16_t id, int16_t wrap)
{
    int16_t at = SheetToIndex(notebook, id);
    if (at < 0)
        return -1;
    for (int16_t i = int16_t(at + 1); const SheetRec* sheet = NotebookSheetAt(notebook, i); ++i)
        if (IsDataSheet(*sheet))
            return sheet->id;
    if (!wrap)
        return -1;
    // The search runs backwards from the sheet and does not restart at the first record. With data
    // sheets at 0, 1 and 3, starting from 3 gives the sheet at 1. Each index is below one already
    // found, so the record is there.
    for (int16_t i = int16_t(at - 1); i >= 0; --i)
        if (const SheetRec* sheet = NotebookSheetAt(notebook, i); IsDataSheet(*sheet))
            return sheet->id;
    return -1;
}

int16_t NextSheet()
{
    Handle notebook = GetCurrentNoteBook();
    NoteBookRec* nb = NotebookHeader(notebook);
    if (!nb || SheetsHeld(notebook, *nb) == 0)
        return -1;
    const SheetRec* next = NotebookSheetAt(notebook, int16_t(nb->currentSheetIndex + 1));
    // The check for zero sheets above guarantees a record 0 to fall back on. With three sheets and
    // the current index 2, index 3 holds nothing and the first sheet's id is returned.
    return next ? next->id : NotebookSheetAt(notebook, 0)->id;
}

int16_t FindDataSheetByName(Handle notebook, const unsigned char* name)
{
    if (!NotebookHeader(notebook) || !name)
        return -1;
    // The caller's lock state is saved and put back afterwards, so a notebook that was already
    // locked stays locked.
    SignedByte lock = HGetState(notebook);
    HLock(notebook);
    int16_t found = -1;
    for (int16_t i = 0; const SheetRec* sheet = NotebookSheetAt(notebook, i); ++i) {
        // The lengths must agree before the bytes are compared, so a name that is only the start
        // of another does not match. Case matters, and an empty name matches a sheet whose name is
        // empty.
        if (IsDataSheet(*sheet) && sheet->name[0] == name[0]
            && std::memcmp(sheet->name + 1, name + 1, name[0]) == 0) {
            found = sheet->id;
            // Leaves the loop instead of returning, so that the lock state is restored below.
            break;
        }
    }
    HSetState(notebook, lock);
    return found;
}

int16_t GetOutlinerIndex(Handle notebook)
{
    NoteBookRec* nb = NotebookHeader(notebook);
    if (!nb)
        return -1;
    int16_t count = SheetsHeld(notebook, *nb);
    const SheetRec* sheets = NotebookSheetAt(notebook, 0);
    // A hit on outlinerId is returned without looking at the sheet's flags; the flag scan serves
    // only when the table does not resolve that id.
    int16_t index = TableIndex(nb->sheetIndex, sheets, count, nb->outlinerId);
    if (index >= 0)
        return index;
    for (int16_t i = 0; i < count; ++i)
        if (sheets[i].flags & kSheetFlagOutliner)
            return i;
    return -1;
}

int16_t GetOutlinerID(Handle notebook)
{
    // An outliner index of -1 gives a null record here, and so the id -1.
    const SheetRec* outliner = NotebookSheetAt(notebook, GetOutlinerIndex(notebook));
    return outliner ? outliner->id : int16_t(-1);
}

int16_t GetSorterID(Handle notebook)
{
    for (int16_t i = 0; const SheetRec* sheet = NotebookSheetAt(notebook, i); ++i)
        if (sheet->flags & kSheetFlagSorter)
            return sheet->id;
    return 0;
}

void SetIndexTable(Handle notebook)
{
    NoteBookRec* nb = NotebookHeader(notebook);
    if (!nb)
        return;
    // Sheet ids that no longer have a record must read as none. Where two records share an id, the
    // later one overwrites the entry, while a scan would find the earlier one.
    std::memset(nb->sheetIndex, kNoIndex, sizeof nb->sheetIndex);
    // Indexes above 254 do not fit a byte beside the 0xFF of none: those records are found by scanning.
    for (int16_t i = 0; const SheetRec* sheet = NotebookSheetAt(notebook, i) ; ++i)
        if (sheet->id >= 0 && sheet->id < kIndexTableSize && i < kNoIndex)
            nb->sheetIndex[sheet->id] = static_cast<uint8_t>(i);
    int16_t count = 0;
    const DrawRec* drawings = Drawings(*nb, &count);
    for (int16_t i = 0; i < count && i < kNoIndex; ++i)
        if (drawings[i].id >= 0 && drawings[i].id < kIndexTableSize)
            nb->drawIndex[drawings[i].id] = static_cast<uint8_t>(i);
}

int16_t IDtoPDrawHandle(Handle notebook, int16_t id, DrawRec** out)
{
    // Cleared before any early return, so the caller never keeps a pointer from a previous lookup.
    if (out)
        *out = nullptr;
    NoteBookRec* nb = NotebookHeader(notebook);
    if (!nb)
        return 0;
    int16_t count = 0;
    DrawRec* drawings = Drawings(*nb, &count);
    int16_t index = FindIndex(nb->drawIndex, drawings, count, id);
    if (index < 0)
        return 0;
    if (out)
        *out = drawings + index;
    // One more than the index, so that the record at index 0 gives 1 and differs from the 0 of
    // none. Callers that need the index must subtract 1.
    return static_cast<int16_t>(index + 1);
}

int16_t IDtoDrawHandle(Handle notebook, int16_t id, DrawRec* buffer)
{
    DrawRec* rec = nullptr;
    int16_t found = IDtoPDrawHandle(notebook, id, &rec);
    // When no record is found the buffer keeps its former contents, so the result must be tested
    // before the buffer is used.
    if (found && buffer)
        std::memcpy(buffer, rec, sizeof(DrawRec));
    return found;
}

int16_t GetPageIndex(Handle notebook, int16_t id, int16_t* index)
{
    *index = 0;
    NoteBookRec* nb = NotebookHeader(notebook);
    if (!nb)
        return 0;
    int16_t count = 0;
    const DrawRec* drawings = Drawings(*nb, &count);
    // Like GetSheetIndex, this does not scan: a drawing the table misses gives 0 here, though
    // IDtoPDrawHandle can still find it.
    int16_t found = TableIndex(nb->drawIndex, drawings, count, id);
    if (found < 0)
        return 0;
    *index = found;
    return 1;
}

// A drawing-like window shows its state's drawing, of the kind its class or drawing record gives; any
// other window of a document shows the notebook's current sheet.
void GetFrontSheet(DocWindow window, SheetRef* out)
{
    *out = kNoSheet;
    if (!window)
        return;
    Handle notebook = GetNoteBookForQVWindow(window);
    WStateHandle state = GetWindowState(window);
    if (state) {
        const ProcPtr cls = (**state).classProc;
        const int16_t drawing = (**state).drawingID;
        // The window's class decides first, so a background or template window needs no drawing
        // record to report its kind. A null class procedure matches neither.
        if (cls && cls == ProcedureID(BackgroundWindClass)) {
            *out = {drawing, kSheetBackground};
            return;
        }
        if (cls && cls == ProcedureID(TemplateWindClass)) {
            *out = {drawing, kSheetTemplate};
            return;
        }
        if (IsDrawWindow(window)) {
            DrawRec* rec = nullptr;
            // Other drawing windows take their kind from the record's flags; without a record the
            // view counts as a drawing page.
            int16_t kind = IDtoPDrawHandle(notebook, drawing, &rec) ? DrawRecKind(rec->flags) : int16_t(kSheetDrawing);
            *out = {drawing, kind};
            return;
        }
    }
    NoteBookRec* nb = NotebookHeader(notebook);
    if (!nb || nb->currentSheetId < 0)
        return;
    const SheetRec* sheet = NotebookSheetAt(notebook, nb->currentSheetIndex);
    // Index and id must name the same record. If they have drifted apart, out keeps kNoSheet
    // instead of naming the wrong sheet.
    if (sheet && sheet->id == nb->currentSheetId)
        *out = {sheet->id, KindOfSheet(*sheet)};
}

void SetFrontSheet(DocWindow window, Handle notebook, SheetRef sheet)
{
    NoteBookRec* nb = NotebookHeader(notebook);
    if (!window || !nb)
        return;
    switch (sheet.kind) {
    case kSheetData:
    case kSheetText:
    case kSheetSorter:
    case kSheetOutliner:
        // All sheets share one state; the sheet then chooses the class that shows it.
        SetWRefCon(window, nb->sheetViewState.Id());
        // This comes after the reference constant is set because it writes the scroll origin and
        // class into the state it gets from the window. If the notebook lacks the id, the window
        // still has the shared state and the current sheet stays as it was.
        SetCurrentSheet(window, notebook, sheet.id);
        return;
    case kSheetDrawing:
    case kSheetBackground:
    case kSheetTemplate:
    case 7: {   // also a view of a drawing record
        DrawRec copy{};   // the record may move while a lazily read drawing gets its window state
        // Every test from here on works on the copy and can return before the window is touched.
        if (!IDtoDrawHandle(notebook, sheet.id, &copy))
            return;
        if (copy.flags & kDrawRecNotInstalled) {
            InstallNewDrawWindow(&copy);
            // The flag is read again to learn whether the install worked: while it is still set
            // there is no window state to show.
            if (copy.flags & kDrawRecNotInstalled)
                return;
        }
        WStateHandle state(copy.windowState);
        if (copy.windowState.Id() == kNoWindowMarker || !IsValidHdl(state)
            || GetHandleSize(state) < Size(sizeof(WStateRec)))
            return;   // no window state (0 or the no-window marker): nothing to show it in
        // The state now belongs to this window, so the two lines below give it the element table
        // and drawing information of the drawing being shown.
        SetWRefCon(window, state.Id());
        (**state).classData = copy.elements;
        (**state).otherInfo = copy.drawInfo;
        return;
    }
    default:
        return;
    }
}

int16_t DrawRecKind(uint16_t flags)
{
    // Background is tested first and wins when both bits are set: 0x14 gives background, 0x10
    // template, and 0x20 alone a drawing page.
    if (flags & kDrawRecBackground)
        return kSheetBackground;
    if (flags & kDrawRecTemplate)
        return kSheetTemplate;
    return kSheetDrawing;
}

Boolean IsDrawingKind(int16_t kind)
{
    // Kind 7 gives false here, although SetFrontSheet shows it from a drawing record.
    return kind == kSheetDrawing || kind == kSheetBackground || kind == kSheetTemplate;
}
