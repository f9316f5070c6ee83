// LinkFile.cpp - re-linking a document just read (see the header).
#include "UI_Sources/UIFile/LinkFile.h"

#include "UI_Sources/UIFile/NotebookFile.h"
#include "chart/engine/ChartData.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartList.h"
#include "chart/objects/Chart3D.h"
#include "chart/objects/ChartLists.h"
#include "chart/objects/ChartObjects.h"
#include "chart/objects/Gather.h"
#include "drawing/elements/ChartLabels.h"
#include "core/SparseList.h"
#include "document/notebook/EpsPdfList.h"
#include "document/notebook/PageSetup.h"
#include "document/notebook/DocumentState.h"
#include "document/notebook/sheetwindow/SheetDrawing.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/DrawingPages.h"
#include "document/windows/outline/OutlineItems.h"
#include "drawing/core/FontRefs.h"
#include "core/MemReserve.h"
#include "drawing/editor/ElementTables.h"
#include "document/windows/OldTextElements.h"
#include "fileio/documents/NotebookImage.h"
#include "framework/ClassMessages.h"
#include "framework/InterfaceUtilities.h"
#include "framework/Utilities.h"
#include "shell/MenuBar.h"
#include "shell/preferences/Preferences.h"
#include "shell/WindowPositioning.h"
#include "framework/Alerts.h"
#include "shell/printing/Printing.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Window block offsets (memory form).
constexpr size_t kBlockCreationFlags = 0;
// The fields follow one another without gaps: 22 custom-page bytes fill 4 to 25, the page counts
// 26 to 29, the ruler run 30 to 59, and so on up to the 46 signature bytes that end at 125.
// MakeWindRecord writes and UpdateWindRecord reads through these same offsets, so changing one
// changes the stored form.
constexpr size_t kBlockCustomPage = 4;
// Two int16 values, pages down first and pages across second.
constexpr size_t kBlockPoint = 26;
constexpr size_t kBlockRuler = 30;
// Two int32 values, page height first and page width second.
constexpr size_t kBlockLargePoint = 60;
constexpr size_t kBlockBounds = 68;
constexpr size_t kBlockScale = 76;
constexpr size_t kBlockSignature = 80;
constexpr size_t kCustomPageSize = 22;
constexpr size_t kRulerSize = 30;
constexpr size_t kSignatureSize = 46;
// A bit of the window state's flags, not of the block: UpdateWindRecord sets it when bit 0 of the
// block's first word is set.
constexpr uint32_t kCreationZoomed = 0x400;
constexpr uint32_t kHeaderCurrentLayout = 0x10000000;
constexpr int16_t kSmallestWindow = 100;
constexpr int16_t kPrefsGridVersion = 22;   // preferences from this version on hold the ruler and grid defaults

// Reads through memcpy because the packed offsets need not suit T's alignment; the custom page's
// width, for example, is a double at byte 6 of the block. The caller must already have checked
// that offset plus sizeof(T) lies inside the block.
template <typename T>
T At(const char* p, size_t offset)
{
    T v;
    std::memcpy(&v, p + offset, sizeof v);
    return v;
}

// A window block of at least kWindowBlockSize bytes: a shorter one is padded with zeros in place.
bool UsableBlock(Handle block)
{
    if (!block || !IsValidHdl(block))
        return false;
    const Size size = GetHandleSize(block);
    if (size < Size(kWindowBlockSize)) {
        // MemError must be asked directly after the resize. The block may move while it grows, so
        // the fill below dereferences the handle again. Zeroed fields then read as not set, for
        // example a scale whose high word is 0.
        SetHandleSize(block, kWindowBlockSize);
        if (MemError() != noErr)
            return false;
        std::memset(*block + size, 0, size_t(kWindowBlockSize - size));
    }
    return true;
}

// The window-block handle of entry i of the notebook's window blocks, or null.
Handle& WindowBlocksOf(NoteBookRec* nb) { return *reinterpret_cast<Handle*>(&nb->reserved9[0]); }

// Entry 0 belongs to the data window and entry i + 1 to drawing page i. The list holds 4-byte
// handle ids, so entry 2 needs a list of at least 12 bytes; a shorter list answers null, which
// callers take as no stored block.
Handle WindowBlockAt(Handle blocks, int32_t i)
{
    if (!blocks || !IsValidHdl(blocks) || GetHandleSize(blocks) < Size((i + 1) * 4))
        return nullptr;
    const Handle block = Handle::FromId(At<uint32_t>(*blocks, size_t(i) * 4));
    return UsableBlock(block) ? block : Handle();
}

// Walks the table and its group tables depth first, restoring the references that elements hold to
// their table. One NestedTables is shared by the whole recursion: when Enter refuses a table, that
// table is skipped, and Leave is called only after an Enter that succeeded.
void Hookup(ElementTableHandle table, NestedTables* nest)
{
    if (nest->Enter(table) != noErr)
        return;
    const Handle polyList = (*table)->polyList;
    ForEachLinked(table, [&](int16_t i) {
        ElementRec* e = ElementAt(table, i);
        if ((e->flags & kElemFlagGroupTable) && HoldsSubTable(e->flags) && IsElementTable(ElementTableHandle(e->subTable))) {
            Hookup(ElementTableHandle(e->subTable), nest);
            // The element pointer is not kept across the nested walk; it is looked up again before
            // its flags are used.
            e = ElementAt(table, i);
        }
        if (e->flags & kElemFlagChartLabel) {
            const uint32_t owner = uint32_t(table.Id());
            std::memcpy(reinterpret_cast<char*>(e) + 66, &owner, sizeof owner);   // the label's owner table
        }
        // For such an element subTable holds the table's shared poly list rather than a nested
        // table, so each one is pointed at the handle the table has now.
        if (e->flags & kElemFlagPolyList)
            e->subTable = polyList;
        e->flags &= ~uint32_t(kElemFlagSelected);
    });
    nest->Leave();
}

// Brings stored element types up to date and gives each linked element its class procedure for
// this run, nested tables first. The stored procedure value is always overwritten, since a
// procedure address from an earlier run means nothing here.
void Fixup(ElementTableHandle table, bool windows5, NestedTables* nest)
{
    if (nest->Enter(table) != noErr)
        return;
    ForEachLinked(table, [&](int16_t i) {
        ElementRec* e = ElementAt(table, i);
        if (HoldsSubTable(e->flags) && (e->flags & (kElemFlagSubTable | kElemFlagGroupTable))
            && IsElementTable(ElementTableHandle(e->subTable))) {
            Fixup(ElementTableHandle(e->subTable), windows5, nest);
            e = ElementAt(table, i);
        }
        // Types are replaced before the class lookup, so the procedure belongs to the new type. A
        // type 30 element becomes type 1 and so ends with a null procedure; a type 55 element
        // becomes a metafile when windows5 is set and a PDF otherwise.
        if (e->type == 30)
            e->type = 1;
        else if (e->type == 55)
            e->type = windows5 ? kDrawingTypeMetaFile : kDrawingTypePDF;
        ProcPtr proc = 0;
        if (e->type != 1)
            ToolToClass(e->type, &proc);
        // The element is looked up again because ToolToClass ran since e was fetched. A type 1
        // element gets null.
        ElementAt(table, i)->classProc = proc;
    });
    nest->Leave();
}

// Legacy chart types and the types that replaced them.
int16_t NewChartType(int16_t type)
{
    // An answer of 0 means the type needs no conversion, and Seek leaves such a chart alone.
    switch (type) {
    case kChartTypeOldSurfaceFill: return kChartTypeSurfaceFill;
    case kChartTypeOldContourFill: return kChartTypeContourFill;
    case kChartTypeOldTable: return kChartTypeTable2;
    default: return 0;
    }
}

// Replaces the list records of legacy charts in this table and its group tables, keeping each
// chart's id. The answer is 1 if at least one chart was converted at any depth, 0 if none was or
// if Enter refused the table.
int16_t Seek(DocWindow window, ElementTableHandle table, NestedTables* nest)
{
    if (nest->Enter(table) != noErr)
        return 0;
    int16_t converted = 0;
    ForEachLinked(table, [&](int16_t i) {
        ElementRec* e = ElementAt(table, i);
        if ((e->flags & kElemFlagGroupTable) && HoldsSubTable(e->flags) && IsElementTable(ElementTableHandle(e->subTable))) {
            converted |= Seek(window, ElementTableHandle(e->subTable), nest);
            // This return ends the callback for the group element only; the walk goes on with the
            // next element.
            return;
        }
        if (!IsItAChart(e->type))
            return;
        const int16_t oldType = e->category, chartId = e->series;
        const int16_t newType = NewChartType(oldType);
        if (!newType)
            return;
        // The new record is built before the old one is touched, so a failure up to here leaves
        // the chart as it was.
        ChartListRec fresh{};
        if (InitChFormat(newType, &fresh) != noErr)
            return;
        ChartListRec old{};
        if (GetListItem(GetChartList(), 0, chartId, &old, sizeof old) != noErr) {
            // The fresh record was not stored, so the two handles it carries still belong to this
            // function and must be released here.
            DeleteHandle(fresh.formatList);
            DeleteHandle(fresh.dataTypeList);
            return;
        }
        uint8_t options[144]{};
        // The 3D options are read while the old record is still in the list and set again once the
        // new one has replaced it. Only an old surface fill has them carried over; the other
        // converted types keep their plot frame instead.
        const bool threeD = oldType == kChartTypeOldSurfaceFill && Get3dOpt(chartId, options) == noErr;
        if (oldType != kChartTypeOldSurfaceFill)
            fresh.plotFrame = old.plotFrame;
        SetListItem(GetChartList(), 0, chartId, &fresh, sizeof fresh);
        // Disposed of only after SetListItem has replaced the record that named these handles; the
        // other order would leave the list pointing at freed memory for a time.
        DeleteHandle(old.formatList);
        DeleteHandle(old.dataTypeList);
        e = ElementAt(table, i);
        // The element's category must change together with the list record, because the category
        // is what marks the chart as legacy. Once it is new, another pass finds nothing to
        // convert.
        e->category = newType;
        if (threeD)
            Set3dOpt(chartId, options);
        SetChartDirty(chartId);
        converted = 1;
    });
    nest->Leave();
    return converted;
}

// Re-attaches one link of a page's drawing information to the window state of the page it names.
void Reattach(Handle notebook, Handle* state, int16_t* id)
{
    // Page ids start at 1: a link of id 0 (a page made without a background) names none, as -1 does.
    if (*id <= 0)
        return;
    // When the named page cannot be found, both halves of the link are reset, so no stored handle
    // value from the file stays behind as if it were live.
    const Handle found = WindowIDToWindow(notebook, *id);
    if (!found) {
        *id = -1;
        *state = nullptr;
    } else {
        *state = found;
    }
}

}  // namespace

namespace {

// The outline header: base indent (int32) at 0, current item (int16) at 12, edit text (handle) at 14, text
// list (handle) at 18, item count (int16) at 24; items of 22 bytes from 26, the id (int16) at 0 and the
// level (int8) at 2.
constexpr Size kOutlineCurrentItem = 12;
constexpr Size kOutlineEditText = 14;
constexpr Size kOutlineTextList = 18;
constexpr Size kOutlineItemCount = 24;

}  // namespace

// Readies an outline just read for use: the handles stored in its header are replaced, no item is
// current and no edit text is open. The size check covers the header writes. The caller's handle
// may be changed, since a version 1 outline is handed on to FixupOutlineIndents, which stores the
// handle it works on through the same pointer.
void FixupOutline(Handle notebook, int16_t index, Handle* outline, Handle textList)
{
    if (!outline || !IsValidHdl(*outline) || GetHandleSize(*outline) < kOutlineHeaderSize)
        return;
    char* header = **outline;
    const int16_t none = -1;
    const int32_t noHandle = 0;
    std::memcpy(header + kOutlineCurrentItem, &none, sizeof none);
    std::memcpy(header + kOutlineEditText, &noHandle, sizeof noHandle);
    std::memcpy(header + kOutlineTextList, &textList, sizeof textList);
    std::memcpy(header, &kOutlineLevelIndent, sizeof kOutlineLevelIndent);
    // Done last, as the outline handle may be another one afterwards and header must not be used
    // again.
    if (GetOutlineHandleVersion(*outline) == 1)
        FixupOutlineIndents(notebook, index, outline, textList);
}

// Works on the handle GetOutlineHandleV2 answers, not on the one passed in; outline only receives
// the result and may be null. Without such a handle nothing is changed.
void FixupOutlineIndents(Handle notebook, int16_t index, Handle* outline, Handle textList)
{
    Handle current = GetOutlineHandleV2(notebook, index);
    if (!current)
        return;
    if (outline)
        *outline = current;
    int32_t base = 0;
    std::memcpy(&base, *current, sizeof base);
    // The base is at least one level's indent. With the base at that minimum, an item of level 0
    // starts one indent in and an item of level 2 starts three indents in.
    if (base < kOutlineLevelIndent) {
        base = kOutlineLevelIndent;
        std::memcpy(*current, &base, sizeof base);
    }
    int16_t count = 0;
    std::memcpy(&count, *current + kOutlineItemCount, sizeof count);
    const SignedByte state = HGetState(current);
    // Locked because the loop reads items inside the block while the text calls may move memory.
    // The earlier state is put back at the end, so a caller's own lock survives.
    HLock(current);
    for (int16_t i = 0; i < count; ++i) {
        const char* item = *current + kOutlineHeaderSize + kOutlineItemSize * i;
        int16_t id = 0;
        std::memcpy(&id, item, sizeof id);
        const int8_t level = static_cast<int8_t>(item[2]);
        TXHandle text = GetTxItem(0, id, textList);
        if (!text)
            continue;
        // A stored base may lie anywhere: the sum wraps as coordinate offsets do, never overflowing.
        const int32_t left = int32_t(int64_t(base) + int64_t(level) * kOutlineLevelIndent);
        (**text).destRect.left = left;
        (**text).frameRect.left = left;
        // Moving the left edge changes the width of the text, so its lines are broken anew before
        // the item is stored under the same id. The text is disposed of only after it has been
        // stored.
        TXRewrap(text, nullptr);
        SetTxItem(id, text, textList);
        TXDispose(text);
    }
    HSetState(current, state);
}

void HookupRefValues(ElementTableHandle table)
{
    if (!IsElementTable(table))
        return;
    NestedTables nest;
    Hookup(table, &nest);
}

// Answers 1 even when the handle is not an element table, so the result does not tell whether
// anything was fixed.
int16_t FixupTable(ElementTableHandle table, bool windows5)
{
    if (!IsElementTable(table))
        return 1;
    NestedTables nest;
    Fixup(table, windows5, &nest);
    return 1;
}

Boolean checkForGoodPrintRecord(Handle printRecord)
{
    // An old print record: the version and three words of printer information, then the page rectangle (8)
    // and the paper rectangle (16).
    if (!printRecord || !IsValidHdl(printRecord) || GetHandleSize(printRecord) < 24)
        return false;
    // Both rectangles must have a positive width and height. A record of zeros therefore fails,
    // and ConvertOldPrintRecords then asks for a default page setup instead of converting it.
    const Rect page = At<Rect>(*printRecord, 8), paper = At<Rect>(*printRecord, 16);
    return page.right > page.left && page.bottom > page.top && paper.right > paper.left && paper.bottom > paper.top;
}

namespace {

// The print objects of one old record into the notebook's pair (the notebook takes the record's references),
// the old record disposed of.
void TakePrintObjects(Handle notebook, QVPrintInfo* info, bool drawings)
{
    NoteBookRec* nb = NotebookHeader(notebook);
    // References into the notebook header, so the assignments below write straight to the pair
    // chosen by drawings. They are not used after ClosePrinter.
    PMPrintSettings& settings = drawings ? nb->drawPrintSettings : nb->dataPrintSettings;
    PMPageFormat& format = drawings ? nb->drawPageFormat : nb->dataPageFormat;
    // The pair held until now is released before it is overwritten, or its references would be
    // lost. An id of 0 means there is none.
    for (PMObject o : {PMObject(settings), PMObject(format)})
        if (o.Id())
            PMRelease(o);
    settings = info->printSettings;
    format = info->pageFormat;
    ClosePrinter(info);
}

void DisposeOld(Handle* field)
{
    // Clearing the field after disposal makes a second call on it do nothing, which
    // ConvertOldPrintRecords relies on.
    if (*field && IsValidHdl(*field))
        DisposeHandle(*field);
    *field = nullptr;
}

}  // namespace

// Converts the data record first and the drawing record only when there are pages. The header
// pointer is fetched again after the printing calls, because it points into a handle that may
// move. If a printer record cannot be opened, the notebook's current print objects stay, but the
// old record is still disposed of.
void ConvertOldPrintRecords(Handle notebook)
{
    NoteBookRec* nb = NotebookHeader(notebook);
    if (!nb)
        return;
    QVPrintInfo data;
    if (OpenPrinter(&data) == noErr) {
        if (IsValidHdl(nb->dataPrintRecord))
            SetPrintInfoWithTHPrint(&data, nb->dataPrintRecord);
        TakePrintObjects(notebook, &data, false);
    }
    nb = NotebookHeader(notebook);
    DisposeOld(&nb->dataPrintRecord);
    if (nb->drawingCount > 0) {
        QVPrintInfo drawings;
        if (OpenPrinter(&drawings) == noErr) {
            nb = NotebookHeader(notebook);
            if (checkForGoodPrintRecord(nb->drawPrintRecord)) {
                SetPrintInfoWithTHPrint(&drawings, nb->drawPrintRecord);
                nb = NotebookHeader(notebook);
                DisposeOld(&nb->drawPrintRecord);
                // The user is told only when a drawing record was really converted; a record that
                // fails the check is replaced silently by a validated default.
                OKAlert(kConvertedPageSetupMessage);
            } else {
                DisposeOld(&nb->drawPrintRecord);
                ValidatePrintRecord(&drawings);
            }
            TakePrintObjects(notebook, &drawings, true);
        }
    }
    nb = NotebookHeader(notebook);
    // Reached with the field still set when there are no pages or the printer record could not be
    // opened; otherwise it is already null.
    DisposeOld(&nb->drawPrintRecord);
    for (Handle& h : nb->legacyPrint)
        DisposeOld(&h);
}

// Carries a stored custom page size into the notebook's page setup. The second custom-page byte
// tells whether there is one; when it is 0, or the block cannot be used, the page setup stays as
// it is.
void UpdateWindPage(NoteBookRec* nb, Handle block)
{
    if (!nb || !UsableBlock(block))
        return;
    const char* p = *block + kBlockCustomPage;
    if (p[1] == 0)
        return;
    const double width = At<double>(p, 2), height = At<double>(p, 12);
    // The stored size is multiplied by 72 and cut to a whole number, then scaled by 256 and
    // rounded down to a multiple of 1024, that is, of 4 points. A width of 8.5 gives 612 and
    // 156672; a width of 8.27 gives 595, then 152320, which rounds down to 151552, or 592 points.
    const int32_t h = int16_t(height * 72), w = int16_t(width * 72);
    nb->pageSetup.pageHeight = (h * 256 / 1024) * 1024;
    nb->pageSetup.pageWidth = (w * 256 / 1024) * 1024;
    nb->pageSetup.pageScale = (3u << 16) | 2u;
}

// Copies the stored view of one window into its live state; the reverse of MakeWindRecord. The raw
// pointers p and s are held throughout, so a call that can move memory must not be added between
// here and the end.
void UpdateWindRecord(WStateHandle state, Handle block)
{
    if (!state || !UsableBlock(block))
        return;
    const char* p = *block;
    WStateRec& s = **state;
    if (At<uint32_t>(p, kBlockCreationFlags) & 1)
        s.flags |= kCreationZoomed;
    std::memcpy(s.customPage, p + kBlockCustomPage, kCustomPageSize);
    s.pagesDown = At<int16_t>(p, kBlockPoint);
    s.pagesAcross = At<int16_t>(p, kBlockPoint + 2);
    // One run of 30 bytes starting at metric, so the members there must keep their order and
    // packing to match the stored form.
    std::memcpy(&s.metric, p + kBlockRuler, kRulerSize);
    s.pageHeight = At<int32_t>(p, kBlockLargePoint);
    s.pageWidth = At<int32_t>(p, kBlockLargePoint + 4);
    std::memcpy(s.signature, p + kBlockSignature, kSignatureSize);
    // A high word of 0 counts as no stored scale, and the state keeps its own; a block padded with
    // zeros ends up here. The value 0x00030002 has a high word of 3 and is taken.
    if (const uint32_t scale = At<uint32_t>(p, kBlockScale); (scale >> 16) != 0)
        s.scale = int32_t(scale);
    // Grid values out of range show that the stored run is not usable, so all 30 bytes come from
    // the preferences, not just the two values. Without preferences of a suitable version, the
    // values read from the block remain.
    if (std::fabs(s.gridVReal) > kLargestGridValue || std::fabs(s.gridHReal) > kLargestGridValue)
        if (currentPrefs && (**currentPrefs).version >= kPrefsGridVersion)
            std::memcpy(&s.metric, &(**currentPrefs).drawingGrid, kRulerSize);
}

void SetWindowPosition(DocWindow window, Rect r)
{
    const WindowRef ref = WindowRef(window);
    // A rectangle without width counts as no stored position, and the window stays where it is.
    if (!window || !IsValidWindowRef(ref) || r.left == r.right)
        return;
    Rect bounds{};
    QVGetAvailableWindowPositioningBounds(nullptr, ref, &bounds);
    // r is the window's stored frame (its structure region): the frame is set as it stands, so a document
    // reopened on the same screen lies exactly where it was saved. A frame off the available area moves to
    // its top-left; one that overlaps it is cut to it.
    Rect frame = r;
    Rect within{};
    if (SectRect(&frame, &bounds, &within))
        frame = within;
    else
        OffsetRect(&frame, int16_t(bounds.left - frame.left), int16_t(bounds.top - frame.top));
    // Cutting can leave a sliver, so the smallest size is applied after it. With an area 0 to 1000
    // wide, a frame from 950 to 1300 is cut to 950 to 1000 and widened to 950 to 1050; the
    // overhang of 50 is left for ConstrainWindowToScreen to move back.
    if (frame.right - frame.left < kSmallestWindow)
        frame.right = int16_t(frame.left + kSmallestWindow);
    if (frame.bottom - frame.top < kSmallestWindow)
        frame.bottom = int16_t(frame.top + kSmallestWindow);
    if (frame.top < bounds.top)
        OffsetRect(&frame, 0, int16_t(bounds.top - frame.top));
    SetWindowBounds(ref, kWindowStructureRgn, &frame);
    ConstrainWindowToScreen(ref, kWindowStructureRgn, kWindowConstrainMoveRegardlessOfFit, nullptr, nullptr);
}

// Gives page index its window state and moves the stored layout into it. An answer of 0 means the
// page could not be linked, and LinkFile then ends the notebook's pages there. The block may be
// null.
int16_t LinkDrawWindow(DocWindow dataWindow, int16_t index, Handle block)
{
    Handle notebook = GetCurrentNoteBook();
    DrawRec* page = NotebookDrawingAt(notebook, index);
    if (!page || !IsValidHdl(page->elements) || !IsValidHdl(page->drawInfo))
        return 0;
    // The page-layout values: kept in the drawing information when flag 2 says so, else one page.
    int16_t down = 1, across = 1;
    // Must be read before flag 2 is cleared below, since the flag is the only sign that the first
    // four bytes hold the page counts.
    if ((page->flags & 0x2) && GetHandleSize(page->drawInfo) >= 4) {
        down = At<int16_t>(*page->drawInfo, 0);
        across = At<int16_t>(*page->drawInfo, 2);
    }
    // The stored drawing information is shorter than the one a page works with (its last members are made
    // afresh): it is grown, zero-filled, so that the page keeps what it stored (its background and layout
    // links above all) rather than getting the new window's defaults.
    if (const Size stored = GetHandleSize(page->drawInfo); stored < Size(sizeof(OtherInfoRec))) {
        SetHandleSize(page->drawInfo, Size(sizeof(OtherInfoRec)));
        page = NotebookDrawingAt(notebook, index);
        if (MemError() == noErr && GetHandleSize(page->drawInfo) >= Size(sizeof(OtherInfoRec)))
            std::memset(*page->drawInfo + stored, 0, size_t(Size(sizeof(OtherInfoRec)) - stored));
    }
    ClearPageSelection(page, nullptr);   // a document opens with nothing selected
    // The not-installed flag is set on purpose: InstallNewDrawWindow works on a copy, and the flag
    // still standing in that copy afterwards is taken as failure.
    page->flags = uint16_t((page->flags & ~0x2) | kDrawRecNotInstalled);
    page->window = dataWindow;
    page->windowState = Handle::FromId(kNoWindowMarker);
    DrawRec copy = *page;
    if (!InstallNewDrawWindow(&copy) || (copy.flags & kDrawRecNotInstalled))
        return 0;
    // The window state is read from the notebook's own record, not from the copy, and the pointer
    // is fetched again because installing the window may have moved things.
    page = NotebookDrawingAt(notebook, index);
    WStateHandle state(page->windowState);
    if (!state || !IsValidHdl(state))
        return 0;
    // Counts from a window block take precedence over those kept in the drawing information.
    // Whichever are used, each is raised to at least 1, so a zero-padded block gives a single page
    // and not an empty drawing.
    if (block) {
        UpdateWindRecord(state, block);
        down = (**state).pagesDown;
        across = (**state).pagesAcross;
    }
    (**state).pagesDown = std::max<int16_t>(down, 1);
    (**state).pagesAcross = std::max<int16_t>(across, 1);
    (**state).drawingID = page->id;
    return 1;
}

// Clears the selection in two places that must agree: the drawing information and the flags of the
// page's own elements. Elements inside group tables are not visited. With saved given, the earlier
// state is kept for RestorePageSelection; null discards it.
void ClearPageSelection(DrawRec* page, PageSelection* saved)
{
    if (!page)
        return;
    if (IsValidHdl(page->drawInfo) && GetHandleSize(page->drawInfo) >= Size(sizeof(OtherInfoRec))) {
        OtherInfoRec* info = *OtherInfoHandle(page->drawInfo);
        // Copied before the fields are reset, as these bytes are what RestorePageSelection puts
        // back.
        if (saved)
            std::memcpy(saved->info, info, sizeof saved->info);
        info->selTableChartElem = info->selElement = info->selChartId = info->selChartElem = -1;
        info->selPart = 0;
        info->oneSelected = info->specialKinds = info->severalSelected = 0;
    }
    const ElementTableHandle table(page->elements);
    if (!IsElementTable(table))
        return;
    ForEachLinked(table, [&](int16_t i) {
        ElementRec* e = ElementAt(table, i);
        if (e->flags & kElemFlagSelected) {
            if (saved)
                saved->selected.push_back(i);
            e->flags &= ~uint32_t(kElemFlagSelected);
        }
    });
}

// Undoes ClearPageSelection. The saved bytes are written back whole, so changes made to that part
// of the drawing information between the two calls are lost.
void RestorePageSelection(DrawRec* page, const PageSelection& saved)
{
    if (!page)
        return;
    if (IsValidHdl(page->drawInfo) && GetHandleSize(page->drawInfo) >= Size(sizeof(OtherInfoRec)))
        std::memcpy(*page->drawInfo, saved.info, sizeof saved.info);
    const ElementTableHandle table(page->elements);
    if (!IsElementTable(table))
        return;
    // The table may have changed since the indexes were saved, so each is checked against its
    // present capacity.
    for (const int16_t i : saved.selected)
        if (i >= 0 && i < (*table)->capacity)
            ElementAt(table, i)->flags |= kElemFlagSelected;
}

void GrowPagesForElements(const DrawRec& page)
{
    constexpr int32_t kMostPages = 10;
    const ElementTableHandle table(page.elements);
    if (!IsElementTable(table) || !IsWindowState(page.windowState))
        return;
    int32_t right = 0, bottom = 0;
    ForEachLinked(table, [&](int16_t i) {
        const LargeRectRec& b = ElementAt(table, i)->bounds;
        right = std::max(right, b.right);
        bottom = std::max(bottom, b.bottom);
    });
    WStateRec& s = **WStateHandle(page.windowState);
    // Nothing is done while all elements fit, so the page counts change only when an element
    // reaches beyond the drawing.
    if (right <= s.docWidth && bottom <= s.docHeight)
        return;
    // Pages needed for an edge: the edge / page size + 1, never fewer than there are; past 10, 10.
    auto pages = [&](int32_t edge, int32_t size, int16_t present) {
        // With pages 600 wide, an edge at 1300 needs 1300 / 600 + 1 = 3 pages. An edge exactly on
        // a boundary counts the page after it: 1200 also gives 3. A page size of 0 or less keeps
        // the present count, which avoids a division by zero.
        const int32_t needed = std::max<int32_t>(size > 0 ? edge / size + 1 : present, present);
        return int16_t(needed > kMostPages || needed < 1 ? kMostPages : needed);
    };
    const int16_t across = pages(right, s.pageWidth, s.pagesAcross);
    const int16_t down = pages(bottom, s.pageHeight, s.pagesDown);
    if (across == s.pagesAcross && down == s.pagesDown)
        return;
    s.pagesAcross = across;
    s.pagesDown = down;
    // The document size is the page size times the count, so both are updated together with the
    // counts.
    s.docWidth = s.pageWidth * across;
    s.docHeight = s.pageHeight * down;
}

// Must run after every page has been linked: a page may name a background or layout that comes
// later in the list, and that one has no window state until LinkDrawWindow has dealt with it.
void ReattachBackgrounds(Handle notebook)
{
    for (int16_t i = 0; i < (NotebookHeader(notebook) ? NotebookHeader(notebook)->drawingCount : 0); ++i) {
        DrawRec* page = NotebookDrawingAt(notebook, i);
        if (!page || !IsValidHdl(page->drawInfo) || GetHandleSize(page->drawInfo) < Size(sizeof(OtherInfoRec)))
            continue;
        OtherInfoHandle info(page->drawInfo);
        // Local copies are passed, so no pointer into the drawing information is held across the
        // lookup.
        Handle state = (**info).backgroundState;
        int16_t id = (**info).backgroundId;
        Reattach(notebook, &state, &id);
        (**info).backgroundState = state;
        (**info).backgroundId = id;
        // Background pages have no layout link to restore. For other pages the stored handle
        // serves only as a yes or no here; a null one, as in zero-filled information, means there
        // is no layout, and the id is not looked up.
        if (!(page->flags & kDrawRecBackground) && (**info).masterState) {
            int16_t layout = (**info).masterId;
            Handle master = (**info).masterState;
            Reattach(notebook, &master, &layout);
            (**info).masterState = master;
            (**info).masterId = layout;
        }
    }
}

// Turns the notebook just loaded into an open document in window. The order matters: old headers
// and print records are converted first, then the data window, the pages and the links between
// pages are set up, and the stored window blocks are disposed of last, once nothing reads them.
// Answers 1 also when no notebook is loaded.
int16_t LinkFile(DocWindow window)
{
    Handle notebook = LoadedNoteBook;
    NoteBookRec* nb = NotebookHeader(notebook);
    if (!nb)
        return 1;
    const SignedByte lock = HGetState(notebook);
    // Locked for the whole function because header pointers are used across many calls; the state
    // found on entry is restored at the end.
    HLock(notebook);
    nb = NotebookHeader(notebook);
    if (!(nb->options & kHeaderCurrentLayout)) {
        // A header of an older layout: only its title, the word before it and the colour and rendering
        // handles survive the clearing of its extra data.
        const uint32_t before = nb->reserved5[1];
        Str255 title;
        std::memcpy(title, nb->title, sizeof title);
        const Handle custom = nb->customColors, spot = nb->spotColors, pdf = nb->pdfData;
        // Clears bytes 130 to 1811 of the header. What must survive is copied out just above and
        // put back just below, so a field added to that range has to be saved here too if older
        // files hold it.
        std::memset(reinterpret_cast<char*>(nb) + 130, 0, 1682);
        nb->reserved5[1] = before;
        std::memcpy(nb->title, title, sizeof title);
        nb->customColors = custom;
        nb->spotColors = spot;
        nb->pdfData = pdf;
        // These ids use -1 for none, so the zeros left by the clearing have to be replaced.
        nb->backgroundId = nb->outlinerId = nb->sorterId = -1;
        InitIndexTable(notebook, -1);
    }
    if (!(head.optionalParts & kHeadNoOldPrintRecords)) {
        ConvertOldPrintRecords(notebook);
        nb = NotebookHeader(notebook);
        if (Handle blocks = WindowBlocksOf(nb))
            UpdateWindPage(nb, WindowBlockAt(blocks, 1));
    }
    SetIndexTable(notebook);
    const Handle blocks = WindowBlocksOf(nb);
    WStateHandle dataState = GetWindowState(window);
    if (blocks && dataState)
        UpdateWindRecord(dataState, WindowBlockAt(blocks, 0));
    SetWindowPosition(window, nb->reservedRect);
    if (dataState)
        (**dataState).classData = notebook;
    QVIntlSetWTitle(window, nb->title);
    InitDefaultPageStuff(window, notebook);
    if (dataState) {
        (**dataState).printSettings = NotebookHeader(notebook)->dataPrintSettings;
        (**dataState).pageFormat = NotebookHeader(notebook)->dataPageFormat;
    }
    SetCurrentSheet(window, notebook, 0);

    nb = NotebookHeader(notebook);
    // Linking stops at the first page that fails, and the count is cut to the pages done. If index
    // 2 of five pages fails, the count becomes 2, and the later loops see only the two linked
    // pages.
    for (int16_t i = 0; i < NotebookHeader(notebook)->drawingCount; ++i) {
        const Handle block = blocks ? WindowBlockAt(blocks, i + 1) : Handle();
        if (!LinkDrawWindow(window, i, block)) {
            NotebookHeader(notebook)->drawingCount = i;
            break;
        }
    }
    ReattachBackgrounds(notebook);
    // Text elements of older versions become text objects, unless memory is short; the page grid then
    // holds every element.
    if (MemOK() == 0)
        for (int16_t i = 0; i < NotebookHeader(notebook)->drawingCount; ++i)
            if (const DrawRec* page = NotebookDrawingAt(notebook, i); page && IsElementTable(page->elements)) {
                ConvertOldStuff(0, ElementTableHandle(page->elements));
                // The page is fetched again because the conversion may have moved it. Growing
                // comes afterwards so that it measures the converted elements.
                if ((page = NotebookDrawingAt(notebook, i)))
                    GrowPagesForElements(*page);
            }
    // Stops at a missing sheet or at the sheet count, whichever comes first. Each sheet opens with
    // an empty selection and its first cell current.
    for (int16_t i = 0; SheetRec* sheet = NotebookSheetAt(notebook, i); ++i) {
        if (i >= NotebookHeader(notebook)->sheetCount)
            break;
        Rect empty{};
        std::memcpy(&sheet->selection, &empty, sizeof sheet->selection);
        sheet->currentCell = CellPos{0, 0};
    }
    // Linking alone must not mark the document as changed. This comes before the EPS and PDF pass,
    // whose changes do count and would be wiped out by a later reset.
    SetDirty(0);
    RestoreFonts();
    if (FixupEPSPDFList())
        SetDirty(1);
    SetPortWindowPort(window);
    nb = NotebookHeader(notebook);
    // The blocks have been copied into the window states by now. Each block is freed before the
    // list that names it, and the header field is then cleared even if the list was not valid, so
    // no dead handle remains in the notebook.
    if (Handle list = WindowBlocksOf(nb)) {
        if (IsValidHdl(list)) {
            const Size count = GetHandleSize(list) / 4;
            for (Size i = 0; i < count; ++i)
                if (Handle block = Handle::FromId(At<uint32_t>(*list, size_t(i) * 4)); block && IsValidHdl(block))
                    DisposeHandle(block);
            DisposeHandle(list);
        }
        WindowBlocksOf(NotebookHeader(notebook)) = nullptr;
    }
    HSetState(notebook, lock);
    return 1;
}

int16_t SeekOldCharts(DocWindow window, ElementTableHandle table)
{
    if (!IsElementTable(table))
        return 0;
    NestedTables nest;
    return Seek(window, table, &nest);
}

// Runs SeekOldCharts over all pages of the current notebook and restores the caller's port.
// Answers 1 whether or not a chart was converted.
int16_t ConvertOldChartTypes()
{
    GrafPtr saved = nullptr;
    GetPort(&saved);
    Handle notebook = GetCurrentNoteBook();
    const DocWindow window = GetCurrentDocumentWindow();
    for (int16_t i = 0; NotebookHeader(notebook) && i < NotebookHeader(notebook)->drawingCount; ++i)
        if (DrawRec* page = NotebookDrawingAt(notebook, i))
            SeekOldCharts(window, ElementTableHandle(page->elements));
    SetPort(saved);
    return 1;
}

// Builds the block that UpdateWindRecord reads. A negative id stands for the data window, any
// other for a drawing page. The caller owns the new handle; null means no memory or no usable
// window state. Bytes not written here stay zero, the creation flags at offset 0 among them.
Handle MakeWindRecord(int16_t drawingId)
{
    Handle block = NewHandleClear(kWindowBlockSize);
    if (!block)
        return nullptr;
    WStateHandle state;
    DocWindow window = 0;
    uint32_t scale = 0;
    if (drawingId < 0) {
        window = GetCurrentDocumentWindow();
        const NoteBookRec* nb = NotebookHeader(GetCurrentNoteBook());
        state = WStateHandle(nb ? nb->sheetViewState : Handle());
        scale = (3u << 16) | 2u;
    } else {
        DrawRec* page = nullptr;
        if (IDtoPDrawHandle(GetCurrentNoteBook(), drawingId, &page) && page) {
            if (page->flags & kDrawRecNotInstalled) {
                // A page that has no window yet has no state to store, so it is installed first.
                // The copy goes to the installer and the page is then looked up again for its new
                // window and state.
                DrawRec copy = *page;
                InstallNewDrawWindow(&copy);
                IDtoPDrawHandle(GetCurrentNoteBook(), drawingId, &page);
            }
            window = page ? page->window : 0;
            state = WStateHandle(page ? page->windowState : Handle());
        }
        if (state && IsValidHdl(state))
            scale = uint32_t((**state).scale);
    }
    if (!state || !IsValidHdl(state) || GetHandleSize(state) < Size(sizeof(WStateRec))) {
        DisposeHandle(block);
        return nullptr;
    }
    // Stays all zero when there is no valid window. UpdateWindRecord does not read this field
    // back; LinkFile places the data window from the notebook header instead.
    Rect bounds{};
    if (window && IsValidWindowRef(WindowRef(window)))
        GetWindowBounds(WindowRef(window), kWindowStructureRgn, &bounds);
    // Raw pointers are taken only now, after the calls that could move memory.
    char* p = *block;
    const WStateRec& s = **state;
    std::memcpy(p + kBlockCustomPage, s.customPage, kCustomPageSize);
    const int16_t point[2] = {s.pagesDown, s.pagesAcross};
    std::memcpy(p + kBlockPoint, point, sizeof point);
    std::memcpy(p + kBlockRuler, &s.metric, kRulerSize);
    const int32_t size[2] = {s.pageHeight, s.pageWidth};
    std::memcpy(p + kBlockLargePoint, size, sizeof size);
    std::memcpy(p + kBlockBounds, &bounds, sizeof bounds);
    std::memcpy(p + kBlockScale, &scale, sizeof scale);
    std::memcpy(p + kBlockSignature, s.signature, kSignatureSize);
    return block;
}

// Rebuilds sorter data with a 152-byte header into the form with a 374-byte header; the 90-byte
// entries keep their layout. On success the old handle is disposed of and the caller owns the new
// one. On null the old handle is untouched and still the caller's.
Handle FixupSorterData(Handle old, bool swap)
{
    if (!old || !IsValidHdl(old) || GetHandleSize(old) < 152)
        return nullptr;
    uint16_t count = At<uint16_t>(*old, 36);
    // The swap affects only the count used for sizes here, for example 0x0300 read as 3; the bytes
    // themselves are copied as they stand, the stored count included.
    if (swap)
        count = uint16_t((count >> 8) | (count << 8));
    // Guards the entry copy against a count larger than the data. Three entries need 152 + 270 =
    // 422 bytes.
    if (GetHandleSize(old) < Size(152 + size_t(count) * 90))
        return nullptr;
    // The size is the 374-byte header, the entries and one further zeroed entry of 90 bytes: 734
    // bytes for three entries.
    Handle fresh = NewHandleClear(Size(size_t(count) * 90 + 464));
    if (!fresh)
        return nullptr;
    const char* from = *old;
    char* to = *fresh;
    struct Move {
        size_t from, to, bytes;
    };
    // Bytes 0 to 34 keep their place, and everything copied from byte 36 on moves up by 222, as
    // the entries do from 152 to 374. The gap leaves bytes 35 to 257 of the new header zero. Old
    // bytes 35 and 142 to 151 are not carried over.
    for (const Move m : {Move{0, 0, 2}, Move{36, 258, 2}, Move{42, 264, 2}, Move{2, 2, 33}, Move{38, 260, 4},
                         Move{44, 266, 20}, Move{64, 286, 54}, Move{118, 340, 24}})
        std::memcpy(to + m.to, from + m.from, m.bytes);
    std::memcpy(to + 374, from + 152, size_t(count) * 90);
    DisposeHandle(old);
    return fresh;
}

int16_t LinkSlides() { return 1; }
int16_t ConvertTXSheets() { return 1; }
int16_t LoadLetter() { return 0; }
