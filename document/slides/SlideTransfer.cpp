// SlideTransfer.cpp - slides copied to other documents and to chart libraries.
#include "document/slides/SlideTransfer.h"

#include "core/SparseList.h"
#include "document/notebook/DocumentState.h"
#include "document/notebook/ShowSheets.h"
#include "document/slides/SlideManagement.h"
#include "document/slides/Slides.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/DrawingPages.h"
#include "document/windows/library/LibraryCollect.h"
#include "document/windows/library/LibraryItems.h"
#include "document/windows/library/LibraryPlacing.h"
#include "document/windows/library/LibraryRecords.h"
#include "document/windows/outline/OutlineEditing.h"
#include "document/windows/outline/OutlineItems.h"
#include "drawing/core/ElementCopy.h"
#include "drawing/dialogs/SizeDialogs.h"
#include "drawing/editor/ElementTables.h"
#include "framework/ClassMessages.h"
#include "framework/WindowState.h"
#include "toolbox/events/Events.h"
#include "toolbox/memory/Procedures.h"
#include "toolbox/windows/Windows.h"

#include <cstring>
#include <vector>

// Copies slides by taking them apart into handles in the source document and rebuilding them in
// the target. CopySlide picks the library or the document path by the target window's class. The
// document path collects each selected slide's outline lines, layout, background and objects,
// switches to the target, lets PutSlideInDoc make the page and PutTempAndBackInDoc attach layout
// and background, then adds the objects and switches back. The helpers work on the current
// notebook, gOut and gSorterList, so the right document has to be current before they run. The
// building functions take over the handles passed to them.
int16_t libraryItem = -1;

namespace {

constexpr uint16_t kSlideSelected = 0x4;
// At about 60 ticks a second this is roughly a quarter of a second.
constexpr uint32_t kCopyDelayTicks = 15;
constexpr int16_t kToLibraryFlags = 0x15;    // whole page, charts, layout and master items, a preview
constexpr int16_t kToDocumentFlags = 0x1D;   // the same without the preview
constexpr int8_t kIconNote = 5;
constexpr int8_t kIconTextObject = 7;
// Element flags that say nothing of what an element is: the selection and the editing marks.
constexpr uint32_t kTransientElementFlags = kElemFlagSelected | 0x10000u | 0x80000000u;

// Null for window 0 or a window without state; callers compare the result with a class's
// ProcedureID.
ProcPtr ClassOfWindow(DocWindow window)
{
    const WStateHandle state = window ? GetWindowState(window) : WStateHandle();
    return state ? (**state).classProc : ProcPtr(0);
}

// Marks the whole port for redrawing; the drawing itself follows with the window's next update.
void InvalContent(DocWindow window)
{
    if (!window || !IsValidWindowRef(window))
        return;
    Rect r{};
    GetWindowPortBounds(window, &r);
    InvalWindowRect(window, &r);
}

// Null when the record has no info handle or one too small for OtherInfoRec. The pointer goes into
// a relocatable block, so use it at once and do not keep it across calls that may move memory.
OtherInfoRec* InfoOf(DrawRec* rec)
{
    return rec && IsValidHdl(rec->drawInfo) && GetHandleSize(rec->drawInfo) >= Size(sizeof(OtherInfoRec))
               ? reinterpret_cast<OtherInfoRec*>(*rec->drawInfo) : nullptr;
}

// Two missing handles count as the same and one missing handle as a difference; otherwise size and
// contents must both match.
bool SameBytes(Handle a, Handle b)
{
    const bool va = a && IsValidHdl(a), vb = b && IsValidHdl(b);
    if (!va || !vb)
        return va == vb;
    const Size n = GetHandleSize(a);
    return n == GetHandleSize(b) && std::memcmp(*a, *b, size_t(n)) == 0;
}

bool SameTables(ElementTableHandle a, ElementTableHandle b, int depth);

// Two handle fields of elements: nested tables compared as tables, other handles by their bytes.
bool SameHandles(Handle a, Handle b, int depth)
{
    if (IsElementTable(a) && IsElementTable(b))
        return SameTables(ElementTableHandle(a), ElementTableHandle(b), depth + 1);
    // One valid handle is enough to come here; SameBytes then answers false if the other is not
    // valid, so data never equals a plain value.
    if (IsValidHdl(a) || IsValidHdl(b))
        return SameBytes(a, b);
    return a.Id() == b.Id();   // plain values kept in a handle field
}

// Compares an element's own fields. The data and subTable handles are left to SameTables, since
// copies hold equal contents under different handles.
bool SameElements(const ElementRec& x, const ElementRec& y)
{
    return x.type == y.type && x.rotation == y.rotation &&
           (x.flags & ~kTransientElementFlags) == (y.flags & ~kTransientElementFlags) &&
           std::memcmp(&x.bounds, &y.bounds, sizeof x.bounds) == 0 &&
           std::memcmp(&x.defRect, &y.defRect, sizeof x.defRect) == 0 &&
           std::memcmp(&x.origin, &y.origin, sizeof x.origin) == 0 &&
           std::memcmp(&x.attr, &y.attr, sizeof x.attr) == 0 && x.partId == y.partId && x.series == y.series &&
           x.category == y.category && x.polyOffset == y.polyOffset &&
           std::memcmp(x.typeData, y.typeData, sizeof x.typeData) == 0;
}

// Element indexes in link order, so two tables can be compared by sequence even if their elements
// sit in different slots. A failed walk gives an empty list, not a partial one.
std::vector<int16_t> Linked(ElementTableHandle table)
{
    std::vector<int16_t> order;
    if (ForEachLinked(table, [&](int16_t i) { order.push_back(i); }) != noErr)
        order.clear();
    return order;
}

bool SameTables(ElementTableHandle a, ElementTableHandle b, int depth)
{
    // The top table is depth 0 and each nested table adds 1, so a ninth nested level counts as
    // different. This bounds the recursion, and the cost of a wrong "different" is just one more
    // layout page.
    if (depth > 8 || !IsElementTable(a) || !IsElementTable(b))
        return false;
    const std::vector<int16_t> ea = Linked(a), eb = Linked(b);
    if (ea.size() != eb.size() || !SameBytes((*a)->textList, (*b)->textList) || !SameBytes((*a)->polyList, (*b)->polyList))
        return false;
    for (size_t k = 0; k < ea.size(); ++k) {
        // The elements are paired by place in the links: the third of one table is held against
        // the third of the other, whatever their indexes.
        const ElementRec x = *ElementAt(a, ea[k]), y = *ElementAt(b, eb[k]);
        if (!SameElements(x, y) || !SameHandles(x.data, y.data, depth) || !SameHandles(x.subTable, y.subTable, depth))
            return false;
    }
    return true;
}

// The first selected slide entry; -1 none.
int16_t FirstSelected()
{
    // Reads gSorterList, which the caller must have set to the right document's sorter; the walk
    // ends at the first index without an entry.
    for (int16_t i = 0; const SorterSlideRec* slide = SorterSlideAt(gSorterList, i); ++i)
        if (slide->flags & kSlideSelected)
            return i;
    return -1;
}

// Clears each caller's variable after freeing its handle, so that a later disposal cannot free the
// same block again.
void DisposeAll(std::initializer_list<Handle*> handles)
{
    for (Handle* h : handles) {
        TerminateHandle(*h);
        *h = nullptr;
    }
}

}  // namespace

int16_t CopySlide(DocWindow from, DocWindow to)
{
    uint32_t ticks = 0;
    Delay(kCopyDelayTicks, &ticks);
    return ClassOfWindow(to) == ProcedureID(LibClass) ? CopyDocToLib(from, to) : CopyDocToDoc(from, to);
}

// Stores one slide, the first selected one, under the name given in the dialog. Returns 1 when the
// library took it, and 0 when nothing is selected, the dialog is cancelled, or collecting or
// storing fails.
int16_t CopyDocToLib(DocWindow document, DocWindow library)
{
    // The slides are the dragging document's, whichever document the drop made current.
    if (const int16_t index = GetDocumentIndexForQVDocWindow(document); index >= 0)
        SwitchToDoc(index);
    Handle notebook = GetCurrentNoteBook();
    SheetRef front{-1, -1};
    GetFrontSheet(document, &front);
    // Must follow the switch above, because GetSorterHandle takes no document.
    gSorterList = GetSorterHandle();
    int16_t stored = 0;
    const int16_t index = FirstSelected();
    if (index >= 0) {
        // CollectDrawingData is given a window and no page, so the slide has to be the window's
        // front sheet by then.
        SetFrontSheet(document, notebook, SheetRef{SorterSlideAt(gSorterList, index)->sheetId, kSheetDrawing});
        unsigned char name[128] = {};
        int16_t templateFlag = 0;
        if (NameLibItemDialog(document, library, name, &templateFlag, 1)) {
            Handle charts, objects, data, gather, fonts;
            PicHandle picture;
            Boolean elaborate = false;
            if (CollectDrawingData(document, &charts, &picture, &objects, &data, &gather, &fonts, 0, &elaborate,
                                   kToLibraryFlags)) {
                // The library keeps copies of what it stores: the collected parts are freed either way.
                if (StuffIntoLibrary(library, libraryItem, charts, picture, objects, data, gather, fonts, name,
                                     elaborate ? 1 : 0))
                    stored = 1;
                Handle pict = picture;
                DisposeAll({&charts, &pict, &objects, &data, &gather, &fonts});
            }
        }
    }
    // Reached after success, cancel and failure alike, so the document shows the sheet it had
    // before. The id is still -1 if no front sheet was reported.
    if (front.id >= 0)
        SetFrontSheet(document, notebook, front);
    SetPortWindowPort(document);
    InvalContent(document);
    return stored;
}

// Copies the selected slides in sorter order. Each pass begins and ends with the source document
// current; the first failure ends the loop, and slides copied before it stay in the target.
int16_t CopyDocToDoc(DocWindow from, DocWindow to)
{
    const int16_t fromDoc = GetDocumentIndexForQVDocWindow(from), toDoc = GetDocumentIndexForQVDocWindow(to);
    if (fromDoc >= 0)
        SwitchToDoc(fromDoc);
    Handle fromBook = GetCurrentNoteBook();
    const WStateHandle fromState = GetWindowState(from);
    // Both windows must belong to documents, and to different ones: the loop relies on switching
    // between two.
    if (!fromBook || fromDoc < 0 || toDoc < 0 || fromDoc == toDoc || !fromState)
        return 0;
    SaveCurrentSheet(from);
    SheetRef fromFront{-1, -1};
    GetFrontSheet(from, &fromFront);
    gSorterList = GetSorterHandle();
    bool going = true;
    for (int16_t i = 0; going && i < SorterSlideCount(gSorterList); ++i) {
        const SorterSlideRec slide = *SorterSlideAt(gSorterList, i);
        if (!(slide.flags & kSlideSelected))
            continue;
        // PutSlideInDoc frees slideList whatever its result, and PutTempAndBackInDoc takes over
        // layout and background. Until those calls are reached, the handles must be freed here.
        Handle slideList, layout, background;
        if (!CollectSlideData(from, slide.sheetId, &slideList, &layout, &background))
            break;
        SetFrontSheet(from, fromBook, SheetRef{slide.sheetId, kSheetDrawing});
        Handle charts, objects, data, gather, fonts;
        PicHandle picture;
        Boolean elaborate = false;
        // A page without objects is copied as its outline lines, layout and background alone.
        const ElementTableHandle table = WindowDrawingTable(from);
        const bool hasObjects = IsElementTable(table) && CountTable(table, 0) > 0;
        if (!hasObjects) {
            charts = objects = data = gather = fonts = nullptr;
        } else if (!CollectDrawingData(from, &charts, &picture, &objects, &data, &gather, &fonts, 0, &elaborate,
                                       kToDocumentFlags)) {
            DisposeAll({&slideList, &layout, &background});
            break;
        } else if (picture) {
            KillPicture(picture);
        }

        // From here to the switch back the target is current, because PutSlideInDoc and
        // PutTempAndBackInDoc find their notebook through GetCurrentNoteBook.
        SwitchToDoc(toDoc);
        Handle toBook = GetCurrentNoteBook();
        SheetRef toFront{-1, -1};
        // Taken before PutSlideInDoc, which leaves the new page in front.
        GetFrontSheet(to, &toFront);
        SetPortWindowPort(to);
        int16_t page = 0;
        going = PutSlideInDoc(to, slideList, &page) && PutTempAndBackInDoc(to, page, layout, background);
        if (!going) {
            // Page 0 means PutSlideInDoc failed and the && skipped PutTempAndBackInDoc, so layout
            // and background still belong to this function. With a page id set, the second call
            // ran and has already dealt with them.
            if (page == 0) {
                TerminateHandle(layout);
                TerminateHandle(background);
            }
            DisposeAll({&charts, &objects, &data, &gather, &fonts});
        } else if (hasObjects) {
            int16_t selected = -1, firstChart = 0;
            // No page is passed: the objects are meant for the new page, which PutTempAndBackInDoc
            // has just left in front.
            going = PutTemplateIntoWindow(to, -1, -1, &selected, &firstChart, 0, fonts, objects, charts, data, gather);
        }
        if (toFront.id >= 0)
            SetFrontSheet(to, toBook, toFront);
        UpdateTheToDocWindow(to);
        InvalContent(to);
        // Comes before the switch back, since the call does not name the document it marks.
        SetDirty(1);
        SwitchToDoc(fromDoc);
        SetPortWindowPort(from);
        // The loop's test and its next entry read gSorterList, so it has to be the source's sorter
        // again.
        gSorterList = GetSorterHandle();
    }
    if (fromFront.id >= 0)
        SetFrontSheet(from, fromBook, fromFront);
    return 0;
}

// Makes a drawing page and adds the slide's lines to the end of the outline, the first line
// standing for the page. slideList is freed on every path. newId stays 0 unless the whole call
// succeeds, which callers use to tell how far it got. On success the new page is left in front.
int16_t PutSlideInDoc(DocWindow window, Handle slideList, int16_t* newId)
{
    *newId = 0;
    Handle notebook = GetCurrentNoteBook();
    NoteBookRec* nb = NotebookHeader(notebook);
    SheetRef front{-1, -1};
    GetFrontSheet(window, &front);
    if (!nb || !gOut || !slideList || !IsValidHdl(slideList) || !MakeNewDrawingWindow(notebook, 0, kPageKindDrawing)) {
        TerminateHandle(slideList);
        return 0;
    }
    const int16_t id = NotebookHeader(notebook)->lastDrawingId;
    DrawRec copy{};
    if (!IDtoDrawHandle(notebook, id, &copy)) {
        TerminateHandle(slideList);
        return 0;
    }
    const SheetRec* outliner = NotebookSheetAt(notebook, GetOutlinerIndex(notebook));
    // The old item count is the index of the first added line: with 12 lines there, the new ones
    // start at 12.
    const int16_t firstNew = OutlineItemCount(gOut);
    bool pageItem = false;
    int8_t base = 0;
    // List items count from 1. An entry holds the level in byte 0, the icon in byte 1 and the text
    // from byte 2, ending at a zero byte or at the entry's end.
    for (int16_t k = 1; GetItemOffset(slideList, 0, k) > 0; ++k) {
        const int32_t size = GetItemSize(slideList, 0, k);
        std::vector<char> entry(size_t(size > 0 ? size : 0));
        if (size < 3 || GetListItem(slideList, 0, k, entry.data(), size) != noErr)
            continue;
        const int8_t level = int8_t(entry[0]), icon = int8_t(entry[1]);
        // Levels are taken relative to the page line: with the first entry at level 2, an entry at
        // level 3 is inserted at level 1.
        if (k == 1)
            base = level;
        const size_t length = strnlen(entry.data() + 2, entry.size() - 2);
        const int16_t count = OutlineItemCount(gOut);
        int32_t top = 0;
        // The new line starts where the last one ends: a last line with start 200 and height 16
        // gives 216. An empty outline gives 0.
        if (const OutlineItemRec* last = OutlineItemPtr(gOut, int16_t(count - 1)))
            top = last->start + last->height;
        NewOutlineItemRec request{};
        SetNewItem(&request, outliner, int16_t(-count - 1), top, int16_t(level - base));
        SetDefaultFormat(outliner);
        // Points into entry, which must therefore live until InsertNewOutlineItem has returned.
        request.text = entry.data() + 2;
        request.textLength = int32_t(length);
        if (!InsertNewOutlineItem(window, &request)) {
            if (k == 1)
                break;   // no page item: the slide cannot be placed
            continue;    // a line that cannot be inserted is left out
        }
        OutlineItemRec* fresh = OutlineItemPtr(gOut, int16_t(OutlineItemCount(gOut) - 1));
        fresh->icon = icon;
        // The kind bits are cleared together before one is set, so the line has a single kind:
        // icon 5 makes a note, 7 a text object, any other value a bullet.
        fresh->flags &= ~kOutlineItemKinds;
        fresh->flags |= icon == kIconNote ? kOutlineItemNote : icon == kIconTextObject ? kOutlineItemTextObject
                                                                                       : kOutlineItemBullet;
        // Ties the outline line to the page through both its id and its window state.
        if (k == 1) {
            fresh->pageId = id;
            fresh->windowState = copy.windowState.Id();
            pageItem = true;
        }
    }
    TerminateHandle(slideList);
    if (!pageItem) {
        // Nothing names the page: it goes again rather than stay behind empty.
        if (front.id >= 0 && front.id != id)
            SetFrontSheet(window, notebook, front);
        DeleteDrawingSheetID(notebook, id);
        return 0;
    }
    // Done once after all lines are in, as these calls take the whole outline; the last also gets
    // the index of the first new line.
    InitOutlineLeafFlags(gOut);
    FixupOutlineStarts(gOut);
    CleanOutlineFlags(window, gOut, firstNew);
    SetOutlinerDirty(1);
    SetFrontSheet(window, notebook, SheetRef{id, kSheetDrawing});
    *newId = id;
    return 1;
}

// Makes a layout or background page in the current notebook and fills it from table, which is
// freed on every path. Returns the page id, or 0 when no page could be made. A table that cannot
// be rebuilt still yields the id, of a page without those elements.
int16_t SetUpNewWindow(DocWindow window, int16_t kind, Handle table)
{
    Handle notebook = GetCurrentNoteBook();
    int16_t id = 0;
    if (notebook && MakeNewDrawingWindow(notebook, 0, kind)) {
        id = NotebookHeader(notebook)->lastDrawingId;
        DrawRec copy{};
        if (!IDtoDrawHandle(notebook, id, &copy)) {
            id = 0;
        } else {
            SetFrontSheet(window, notebook, SheetRef{id, kind == kPageKindBackground ? kSheetBackground : kSheetTemplate});
            if (table && IsValidHdl(table)) {
                ElementTableHandle rebuilt = MakeTableFromHandle(table, window, id);
                if (rebuilt && IsElementTable(copy.elements)) {
                    LargeRectRec bounds{};
                    // copy is a snapshot of the record, but its elements handle is the page's own
                    // table, so the appended elements land in the page.
                    AppendTable(window, rebuilt, ElementTableHandle(copy.elements), &bounds);
                    // Elements may have been collected while selected; the new page should not
                    // start with a selection.
                    ForEachLinked(ElementTableHandle(copy.elements),
                                  [&](int16_t i) { ElementAt(ElementTableHandle(copy.elements), i)->flags &= ~kElemFlagSelected; });
                }
                if (rebuilt)
                    DeleteATable(window, rebuilt, 0);
            }
        }
    }
    TerminateHandle(table);
    return id;
}

// Returns the id of an installed layout with the same background and equal elements, or 0. table
// stays the caller's and unchanged.
int16_t IsDuplicateTemplate(DocWindow window, Handle table, int16_t backgroundId)
{
    Handle notebook = GetCurrentNoteBook();
    if (!table || !IsValidHdl(table) || !notebook)
        return 0;
    Handle copy = table;
    // The table is built from a duplicate, because the caller still needs the original for
    // SetUpNewWindow when nothing matches.
    if (HandToHand(&copy) != noErr)
        return 0;
    ElementTableHandle wanted = MakeTableFromHandle(copy, window, 0);
    if (IsValidHdl(copy))
        DisposeHandle(copy);
    if (!wanted)
        return 0;
    int16_t found = 0;
    for (int16_t i = 0; DrawRec* rec = NotebookDrawingAt(notebook, i); ++i) {
        if (!(rec->flags & kDrawRecTemplate) || (rec->flags & kDrawRecNotInstalled))
            continue;
        const OtherInfoRec* info = InfoOf(rec);
        // A layout on another background must not be shared: PutTempAndBackInDoc writes the
        // background into the layout it uses, which would change it for the slides already on that
        // layout.
        if (!info || info->backgroundId != backgroundId)
            continue;
        const int16_t id = rec->id;
        if (SameTables(ElementTableHandle(rec->elements), wanted, 0)) {
            found = id;
            break;
        }
    }
    DeleteATable(window, wanted, 0);
    return found;
}

// Gives the page its background and, if there is one, its layout, reusing an equal layout. Both
// handles are used up whatever the result. On success the page is left in front.
int16_t PutTempAndBackInDoc(DocWindow window, int16_t pageId, Handle layout, Handle background)
{
    Handle notebook = GetCurrentNoteBook();
    NoteBookRec* nb = NotebookHeader(notebook);
    if (!nb) {
        TerminateHandle(layout);
        TerminateHandle(background);
        return 0;
    }
    // Without a background of its own, the slide takes the target notebook's.
    const int16_t backgroundId = background ? SetUpNewWindow(window, kPageKindBackground, background)
                                            : NotebookHeader(notebook)->backgroundId;
    DrawRec back{};
    if (!IDtoDrawHandle(notebook, backgroundId, &back)) {
        // Only layout is left to free, as SetUpNewWindow has already disposed of background.
        TerminateHandle(layout);
        return 0;
    }
    int16_t layoutId = 0;
    if (layout) {
        layoutId = IsDuplicateTemplate(window, layout, backgroundId);
        if (layoutId)
            TerminateHandle(layout);
        else
            layoutId = SetUpNewWindow(window, kPageKindLayout, layout);
        DrawRec* rec = nullptr;
        if (!layoutId || !IDtoPDrawHandle(notebook, layoutId, &rec))
            return 0;
        if (OtherInfoRec* info = InfoOf(rec)) {
            info->backgroundState = back.windowState;
            info->backgroundId = backgroundId;
        }
    }
    DrawRec* layoutRec = nullptr;
    // The state is copied out of the layout's record before the page's record is looked up.
    const Handle layoutState = layoutId && IDtoPDrawHandle(notebook, layoutId, &layoutRec) ? layoutRec->windowState : Handle();
    DrawRec* page = nullptr;
    if (!IDtoPDrawHandle(notebook, pageId, &page))
        return 0;
    if (OtherInfoRec* info = InfoOf(page)) {
        info->backgroundState = back.windowState;
        info->backgroundId = backgroundId;
        // With no layout, the page keeps the master it was created with.
        if (layoutId) {
            info->masterState = layoutState;
            info->masterId = layoutId;
        }
    }
    SetFrontSheet(window, notebook, SheetRef{pageId, kSheetDrawing});
    return 1;
}

// Places the given parts of a library slide. Without slideList, layout and background go to the
// page named by sheet. All four handles are used up; on success sheet names the page now showing.
int16_t CopyLibToDoc(DocWindow window, Handle slideList, Handle layout, Handle background, Handle extra,
                     SheetRef* sheet)
{
    int16_t result = 1;
    int16_t id = sheet ? sheet->id : 0;
    if (slideList) {
        result = PutSlideInDoc(window, slideList, &id);
        // PutSlideInDoc has freed the handle; layout and background are cleared below for the same
        // reason, or the closing calls would free them twice.
        slideList = nullptr;
    }
    Handle notebook = GetCurrentNoteBook();
    NoteBookRec* nb = NotebookHeader(notebook);
    // Saved after the slide's page is made and put back after the layout and background pages, so
    // that making those does not change which drawing counts as the last one made.
    const SheetRef current = nb ? nb->lastDrawingMade : SheetRef{};
    if (result && (layout || background)) {
        result = PutTempAndBackInDoc(window, id, layout, background);
        layout = background = nullptr;
    }
    if ((nb = NotebookHeader(notebook)))
        nb->lastDrawingMade = current;
    // The earlier steps left the new page in front. The old sheet is set again first, so
    // DisplaySheet changes from the sheet that was showing: from 4 to a new page 9, for example.
    if (sheet && result && (id != sheet->id || sheet->kind != kSheetDrawing)) {
        SetFrontSheet(window, notebook, *sheet);
        DisplaySheet(window, id, -1);
        *sheet = SheetRef{id, kSheetDrawing};
    }
    TerminateHandle(layout);
    TerminateHandle(background);
    TerminateHandle(extra);
    return result;
}

// Refreshes the target according to the view its window shows; windows of other classes are left
// alone.
void UpdateTheToDocWindow(DocWindow window)
{
    const ProcPtr proc = ClassOfWindow(window);
    if (!proc)
        return;
    if (proc == ProcedureID(OutlinerClass)) {
        QVSendMessage(proc, kMsgIn, window, nullptr);
        InvalContent(window);
    } else if (proc == ProcedureID(SorterClass)) {
        QVSendMessage(proc, kMsgIn, window, nullptr);
    } else if (proc == ProcedureID(SlideClass)) {
        // Points at the last slide, index 5 of 6, and is set before the message so the window's
        // handler can already read it.
        if (gSorterList && IsValidHdl(gSorterList))
            whichSlideModified = int16_t(SorterSlideCount(gSorterList) - 1);
        QVSendMessage(proc, kMsgIn, window, nullptr);
    }
}
