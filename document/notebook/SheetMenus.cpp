// SheetMenus.cpp - the sheet pop-ups and sheet navigation of a document window.
#include "document/notebook/SheetMenus.h"

#include "document/notebook/DocumentState.h"
#include "document/notebook/Notebook.h"
#include "document/notebook/ShowSheets.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/DrawingPages.h"
#include "document/windows/OutlineItems.h"

namespace {

constexpr uint16_t kCategoryMask = kDrawRecBackground | kDrawRecTemplate;

bool IsData(const SheetRec& s) { return !(s.flags & kSheetFlagsNotData); }
bool IsText(const SheetRec& s) { return (s.flags & kSheetFlagText) && !(s.flags & kSheetFlagSorter); }

// The drawing-record flags of a drawing view kind (flags & 0x14); -1 for a kind that is no drawing.
int32_t DrawingCategory(int16_t kind)
{
    switch (kind) {
    case kSheetDrawing: return 0;
    case kSheetBackground: return kDrawRecBackground;
    case kSheetTemplate: return kDrawRecTemplate;
    default: return -1;
    }
}

// Among the records that pass `candidate`, the one before (direction < 0) or after the record whose id is
// front; -1 when front is first or last, or not among the records.
template <typename Record, typename At, typename Candidate>
int16_t Neighbour(Handle notebook, At at, Candidate candidate, int16_t front, int16_t direction)
{
    int16_t previous = -1;
    bool passed = false;
    for (int16_t i = 0; const Record* r = at(notebook, i); ++i) {
        if (passed && candidate(*r))
            return r->id;
        if (r->id == front) {
            if (direction < 0)
                return previous;
            passed = true;
        } else if (candidate(*r)) {
            previous = r->id;
        }
    }
    return -1;
}

}   // namespace

int16_t DoPickSheetMenus(int16_t kind, Point)
{
    Handle notebook = GetCurrentNoteBook();
    const DocWindow window = GetCurrentDocumentWindow();
    NoteBookRec* nb = NotebookHeader(notebook);
    if (!nb || !window)
        return 0;
    switch (kind) {
    case kSheetMenuData:
        if (nb->lastDataSheetId < 0)
            nb->lastDataSheetId = FirstSheet(notebook);
        return DisplaySheet(window, NotebookHeader(notebook)->lastDataSheetId, 1);
    case kSheetMenuDrawing:
        if (nb->lastPageId < 0)
            nb->lastPageId = GetFirstDrawing(0);
        return DisplaySheet(window, NotebookHeader(notebook)->lastPageId, -1);
    default:
        return 0;   // layouts show the template floater, backgrounds end background editing
    }
}

int16_t DoPickSheetMenusUp(int16_t, Point) { return 0; }

int16_t ChooseNewSheet(int16_t kind)
{
    const DocWindow window = GetCurrentDocumentWindow();
    Handle notebook = GetCurrentNoteBook();
    if (!window || !NotebookHeader(notebook))
        return 0;
    int16_t made = 0;
    switch (kind) {
    case kSheetMenuData: {
        const int16_t id = AddSheet(window, notebook, kContentData);
        if (id >= 0) {
            DisplaySheet(window, id, 1);
            made = 1;
        }
        break;
    }
    case kSheetMenuDrawing:
    case kSheetMenuBackground:
    case kSheetMenuLayout: {
        const int16_t pageKind = kind == kSheetMenuDrawing     ? kPageKindDrawing
                                 : kind == kSheetMenuBackground ? kPageKindBackground
                                                                : kPageKindLayout;
        if (MakeNewDrawingWindow(notebook, 0, pageKind) != 1)
            break;
        const NoteBookRec* nb = NotebookHeader(notebook);
        if (kind == kSheetMenuDrawing)
            AppendNewOutlineItem(notebook, window, gOut, nb->outlinerId, nb->lastDrawingId);
        DisplaySheet(window, NotebookHeader(notebook)->lastDrawingMade.id, -1);
        made = 1;
        break;
    }
    default:
        break;
    }
    if (made)
        SetDirty(true);
    return made;
}

int16_t PreviousOrNextSheet(int16_t direction)
{
    const DocWindow window = GetCurrentDocumentWindow();
    Handle notebook = GetCurrentNoteBook();
    if (!window || !NotebookHeader(notebook) || direction == 0)
        return 1;
    SheetRef front{};
    GetFrontSheet(window, &front);
    int16_t id = -1;
    if (front.kind == kSheetData || front.kind == kSheetText) {
        const bool data = front.kind == kSheetData;
        id = Neighbour<SheetRec>(notebook, NotebookSheetAt,
                                 [&](const SheetRec& s) { return data ? IsData(s) : IsText(s); }, front.id, direction);
        if (id >= 0)
            DisplaySheet(window, id, 1);
    } else if (const int32_t category = DrawingCategory(front.kind); category >= 0) {
        id = Neighbour<DrawRec>(notebook, NotebookDrawingAt,
                                [&](const DrawRec& d) { return (d.flags & kCategoryMask) == category; }, front.id,
                                direction);
        if (id >= 0)
            DisplaySheet(window, id, -1);
    }
    return 1;
}
