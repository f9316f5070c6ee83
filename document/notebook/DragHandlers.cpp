// DragHandlers.cpp - drags out of and drops into a document window: the cell drag of a data sheet (its
// 'utxt' item, a drop on the trash), the drop targets' tracking (acceptance, the highlight) and the data
// sheet's receiving of text (moving or copying cells) and of files (imported at the cell dropped on).
#include "document/notebook/DragHandlers.h"

#include "UI_Sources/UIFile/CellText.h"
#include "UI_Sources/UIFile/ImportDriver.h"
#include "UI_Sources/UIFile/TypeLists.h"
#include "shell/ImportCommand.h"
#include "shell/Preferences.h"
#include "chart/engine/Dirt.h"
#include "core/CellBlock.h"
#include "document/notebook/CellCommands.h"
#include "document/notebook/CellEntry.h"
#include "document/notebook/CellUndo.h"
#include "document/notebook/DocumentState.h"
#include "document/notebook/ImportPlacement.h"
#include "document/notebook/SheetLimits.h"
#include "document/notebook/Undo.h"
#include "document/notebook/sheetwindow/SheetDrawing.h"
#include "document/notebook/sheetwindow/SheetSelection.h"
#include "document/windows/DocumentWindows.h"
#include "drawing/core/LargeCoords.h"
#include "framework/Alerts.h"
#include "framework/WindowState.h"
#include "toolbox/cursors/Cursors.h"
#include "toolbox/files/Files.h"
#include "toolbox/intl/UTF8.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

DragGlobalsRec ourDragGlobals = {};
Point mouseOffset = {0, 0};
Point localMouse = {0, 0};
DocWindow pasteWindow = 0;
int16_t pasteFileData = 0;
int32_t droppedFileServiceType = 0;
FileParamRec droppedFileFiling;
int16_t changedToFront = 0;

namespace {

constexpr int16_t kChartsUseColumnsMessage = 24;
constexpr FlavorType kFlavorUnicodeText = FOUR_CHAR_CODE("utxt");
constexpr FlavorType kFlavorText = FOUR_CHAR_CODE("TEXT");
constexpr FlavorType kFlavorStyle = FOUR_CHAR_CODE("styl");
constexpr FlavorType kFlavorFile = FOUR_CHAR_CODE("hfs ");
constexpr FlavorType kFlavorPicture = FOUR_CHAR_CODE("PICT");
constexpr FlavorType kFlavorMovie = FOUR_CHAR_CODE("MooV");
constexpr FlavorType kFlavorPDF = FOUR_CHAR_CODE("PDF ");
constexpr FlavorType kFlavorNative = FOUR_CHAR_CODE("DAZO");
constexpr FlavorType kFlavorLibraryItem = FOUR_CHAR_CODE("QLib");
constexpr DragItemRef kCellItem = 1;
constexpr int32_t kMaxDropText = 1000000;   // UTF-8 bytes of dropped text a sheet takes
constexpr int16_t kNotImportableMessage = 93;   // "“^1” is not a kind of file a data sheet can import."

DragTrackingHandlerUPP theTrackingHandlerUPP = nullptr;
DragReceiveHandlerUPP theDragHandlerUPP = nullptr;

// The window-state flags of a drop target.
int16_t& DragAccepted(WStateHandle state) { return (**state).dragState[0]; }
int16_t& HiliteShown(WStateHandle state) { return (**state).dragState[1]; }

bool EveryItemCarriesOneOf(DragRef drag, std::initializer_list<FlavorType> accepted)
{
    uint16_t items = 0;
    if (CountDragItems(drag, &items) != noErr)
        return false;
    for (uint16_t i = 1; i <= items; i++) {
        DragItemRef item = 0;
        GetDragItemReferenceNumber(drag, i, &item);
        bool carries = false;
        for (FlavorType type : accepted) {
            FlavorFlags flags = 0;
            if (GetFlavorFlags(drag, item, type, &flags) == noErr) {
                carries = true;
                break;
            }
        }
        if (!carries)
            return false;
    }
    return true;
}

bool IsSplitWindow(DocWindow window)
{
    WStateHandle state = GetWindowState(window);
    return state && (**state).classProc == ProcedureID(SplitWindClass);
}

// Makes the window's document current for a handler, and back at the end.
struct DocumentOfWindow {
    explicit DocumentOfWindow(DocWindow window)
    {
        const int16_t index = GetDocumentIndexForQVDocWindow(window);
        if (index >= 0) {
            PushDoc();
            SwitchToDoc(index);
            pushed = true;
        }
        GetPort(&savedPort);
        SetPortWindowPort(window);
    }
    ~DocumentOfWindow()
    {
        SetPort(savedPort);
        if (pushed)
            PopDoc();
    }
    DocumentOfWindow(const DocumentOfWindow&) = delete;
    DocumentOfWindow& operator=(const DocumentOfWindow&) = delete;
    bool pushed = false;
    GrafPtr savedPort = nullptr;
};

// The drag's pointer in window coordinates.
Point LocalMouse(DocWindow window, DragRef drag)
{
    Point mouse{}, pinned{};
    GetDragMouse(drag, &mouse, &pinned);
    WindowGlobalToLocal(window, &pinned);
    return pinned;
}

void ShowHilite(DocWindow window, WStateHandle state, DragRef drag)
{
    RgnHandle area = NewRgn();
    const Rect active = (**state).activeRect;
    RectRgn(area, &active);
    SetPortWindowPort(window);
    ShowDragHilite(drag, area, true);
    DisposeRgn(area);
    HiliteShown(state) = 1;
}

void HideHilite(WStateHandle state, DragRef drag)
{
    HideDragHilite(drag);
    HiliteShown(state) = 0;
}

// The drag has left the window it began in (the highlight then shows where it would land).
bool OutsideItsSource(DragRef drag)
{
    DragAttributes attributes = 0;
    GetDragAttributes(drag, &attributes);
    return (attributes & kDragHasLeftSenderWindow) && !(attributes & kDragInsideSenderWindow);
}

// Every item's 'utxt', end to end, as UTF-8 (at most kMaxDropText bytes, cut on a character boundary).
std::string DroppedText(DragRef drag, OSErr* error)
{
    std::u16string units;
    uint16_t items = 0;
    CountDragItems(drag, &items);
    *error = noErr;
    for (uint16_t i = 1; i <= items; i++) {
        DragItemRef item = 0;
        GetDragItemReferenceNumber(drag, i, &item);
        Size size = 0;
        const OSErr err = GetFlavorDataSize(drag, item, kFlavorUnicodeText, &size);
        if (err == badDragFlavorErr)
            continue;   // no text in this item: on to the next
        if (err != noErr) {
            *error = err;
            break;
        }
        std::vector<char16_t> piece(size_t(size) / 2);
        Size got = Size(piece.size() * 2);
        if (got > 0 && GetFlavorData(drag, item, kFlavorUnicodeText, piece.data(), &got, 0) == noErr)
            units.append(piece.data(), size_t(got) / 2);
    }
    std::string text;
    toolbox_intl::AppendUTF8FromUTF16(units, text);
    if (text.size() > size_t(kMaxDropText)) {
        size_t end = kMaxDropText;
        while (end > 0 && (uint8_t(text[end]) & 0xC0) == 0x80)
            end--;
        text.resize(end);
    }
    return text;
}

// The cell under point (window coordinates), kept on the sheet.
CellPos CellUnder(DocWindow window, SheetRec* sheet, Point point)
{
    LargePointRec at{};
    LocalToLarge(window, point, &at);
    CellPos cell = sheet->currentCell;
    LPointToCell(window, at.v, at.h, &cell);
    cell.row = std::clamp<int16_t>(cell.row, 0, kSheetLastKeyRow);
    cell.column = std::clamp<int16_t>(cell.column, 0, kSheetLastKeyColumn);
    return cell;
}

// The service of an item's file on a data sheet: its type's, or for a file without a type its extension's
// in the data list; 0 when it has none. The flavour takes the type the extension gives.
int32_t DataServiceOf(HFSFlavor* file)
{
    if (file->fileType != 0)
        return getServiceTypeFromFileType(file);
    return getFileAndServiceTypeFromExtentsion(file, kTypeListData);
}

// The dropped file's name as the user knows it (UTF-8), for the refusal.
void FileNameOf(const FSSpec& spec, Str255 name)
{
    std::string leaf(reinterpret_cast<const char*>(spec.name + 1), spec.name[0]);
    FSRef ref{};
    UInt8 path[4096];
    if (FSpMakeFSRef(&spec, &ref) == noErr && FSRefMakePath(&ref, path, sizeof path) == noErr) {
        leaf = reinterpret_cast<const char*>(path);
        leaf = leaf.substr(leaf.rfind('/') + 1);
    }
    size_t n = std::min<size_t>(leaf.size(), 255);
    while (n > 0 && n < leaf.size() && (uint8_t(leaf[n]) & 0xC0) == 0x80)
        --n;
    name[0] = uint8_t(n);
    std::memcpy(name + 1, leaf.data(), n);
}

// Imports every item's file a data sheet takes at the cell under the drop point, one after the other.
// A file of no kind the sheet imports is told (the first one's name) and skipped. *taken: whether any file
// was imported (its import may still have failed, and said so).
OSErr ReceiveFilesOnDataSheet(DocWindow window, WStateHandle state, DragRef drag, bool* taken)
{
    *taken = false;
    uint16_t items = 0;
    CountDragItems(drag, &items);
    bool refused = false;
    Str255 refusedName{};
    for (uint16_t i = 1; i <= items; i++) {
        DragItemRef item = 0;
        GetDragItemReferenceNumber(drag, i, &item);
        HFSFlavor file{};
        Size size = Size(sizeof file);
        const OSErr err = GetFlavorData(drag, item, flavorTypeHFS, &file, &size, 0);
        if (err == badDragFlavorErr)
            continue;
        if (err != noErr || size != Size(sizeof file))
            continue;   // an unreadable file flavour: this item is skipped
        const int32_t service = DataServiceOf(&file);
        if (service < 1 || service > 10) {
            if (!refused)
                FileNameOf(file.fileSpec, refusedName);
            refused = true;
            continue;
        }
        if (OutsideItsSource(drag) && HiliteShown(state))
            HideHilite(state, drag);   // before the import draws: the highlight is inverted back over nothing
        SheetRec* sheet = WindowSheet(window);
        if (!sheet)
            break;
        const CellPos cell = CellUnder(window, sheet, localMouse);
        const CellRect one = {cell.row, cell.column, cell.row, cell.column};
        SetPortWindowPort(window);
        MoveCellSelectionTo(&one, true, true);
        droppedFileFiling = FileParamRec{};
        droppedFileFiling.spec = file.fileSpec;
        droppedFileFiling.fileType = file.fileType;
        droppedFileFiling.fileFlags = kFileNoByteOrder;
        droppedFileServiceType = service;
        pasteFileData = 1;
        pasteWindow = window;
        ReceiveDrop();
        *taken = true;
    }
    if (refused)
        OK3Alert(kNotImportableMessage, refusedName, nullptr, nullptr);
    return noErr;
}

OSErr ReceiveOnDataSheet(DocWindow window, WStateHandle state, DragRef drag, Point localMouse)
{
    DragAttributes attributes = 0;
    int16_t downModifiers = 0, upModifiers = 0;
    GetDragAttributes(drag, &attributes);
    GetDragModifiers(drag, nullptr, &downModifiers, &upModifiers);
    const bool optionHeld = ((downModifiers | upModifiers) & optionKey) != 0;
    const bool move = (attributes & kDragInsideSenderWindow) && !optionHeld;

    OSErr error = noErr;
    const std::string text = DroppedText(drag, &error);
    if (error != noErr)
        return error;
    bool imported = false;
    ReceiveFilesOnDataSheet(window, state, drag, &imported);
    if (!text.empty()) {
        if (OutsideItsSource(drag) && HiliteShown(state))
            HideHilite(state, drag);
        SetDirty(1);
        CommitUndo(window);
        const CellRect source = {ourDragGlobals.sourceTopLeft.row, ourDragGlobals.sourceTopLeft.column,
                                 ourDragGlobals.sourceBottomRight.row, ourDragGlobals.sourceBottomRight.column};
        DataViewDropText(window, text.data(), int32_t(text.size()), localMouse, move, &source);
    }
    // A drop that gave the sheet nothing (only files it cannot import) was refused.
    return imported || !text.empty() ? OSErr{noErr} : OSErr{dragNotAcceptedErr};
}

}  // namespace

void InstallDrapUPPs()
{
    theTrackingHandlerUPP = MyTrackingHandler;
    theDragHandlerUPP = MyReceiveDropHandler;
}

OSErr InstallDragWindowHandlers(DocWindow window)
{
    if (!theTrackingHandlerUPP)
        InstallDrapUPPs();
    WStateHandle state = GetWindowState(window);
    if (!state)
        return paramErr;
    if (!(**state).dragRegion)
        (**state).dragRegion = NewRgn();
    ourDragGlobals.sourceKind = kDragSourceNone;
    ourDragGlobals.handlerContext = 0;
    OSErr err = InstallTrackingHandler(theTrackingHandlerUPP, window, &ourDragGlobals);
    if (err == duplicateHandlerErr) {
        RemoveTrackingHandler(theTrackingHandlerUPP, window);
        err = InstallTrackingHandler(theTrackingHandlerUPP, window, &ourDragGlobals);
    }
    if (err == noErr) {
        err = InstallReceiveHandler(theDragHandlerUPP, window, &ourDragGlobals);
        if (err == duplicateHandlerErr) {
            RemoveReceiveHandler(theDragHandlerUPP, window);
            err = InstallReceiveHandler(theDragHandlerUPP, window, &ourDragGlobals);
        }
    }
    mouseOffset = Point{0, 0};
    return err;
}

void RemoveDragWindowHandlers(DocWindow window)
{
    RemoveTrackingHandler(theTrackingHandlerUPP, window);
    RemoveReceiveHandler(theDragHandlerUPP, window);
    if (WStateHandle state = GetWindowState(window)) {
        if ((**state).dragRegion)
            DisposeRgn((**state).dragRegion);
        (**state).dragRegion = nullptr;
    }
}

Boolean IsDataPageTypeAvailable(DragRef drag)
{
    return EveryItemCarriesOneOf(drag, {kFlavorText, kFlavorUnicodeText, kFlavorStyle, kFlavorFile});
}

Boolean IsDrawPageTypeAvailable(DragRef drag)
{
    return EveryItemCarriesOneOf(drag, {kFlavorPicture, kFlavorMovie, kFlavorText, kFlavorStyle, kFlavorPDF,
                                        kFlavorNative, kFlavorFile, kFlavorLibraryItem});
}

Boolean IsLibraryTypeAvailable(DragRef drag)
{
    return EveryItemCarriesOneOf(drag, {kFlavorNative, kFlavorLibraryItem});
}

Boolean IsBackgroundTypeAvailable(DragRef drag)
{
    return EveryItemCarriesOneOf(drag, {kFlavorPicture, kFlavorPDF, kFlavorText, kFlavorFile, kFlavorLibraryItem});
}

Handle GetSelectedText()
{
    InitCursor();
    SheetRec* sheet = CurrentSheet(GetCurrentNoteBook());
    if (!sheet)
        return nullptr;
    const CellRect selection = sheet->selection;
    Handle block = CellsToBlock(&selection);
    if (!block)
        return nullptr;
    Handle text = CellToText(block);
    DisposeHandle(block);
    return text;
}

Boolean DropLocationIsFinderTrash(const AEDesc* dropLocation)
{
    if (!dropLocation || dropLocation->descriptorType == typeNull || !dropLocation->dataHandle)
        return false;
    AEDesc asSpec{typeNull, nullptr};
    if (AECoerceDesc(dropLocation, typeFSS, &asSpec) != noErr)
        return false;
    FSSpec spec{};
    const bool read = AEGetDescDataSize(&asSpec) == Size(sizeof spec) && AEGetDescData(&asSpec, &spec, sizeof spec) == noErr;
    AEDisposeDesc(&asSpec);
    FSRef ref{};
    FSCatalogInfo info{};
    if (!read || FSpMakeFSRef(&spec, &ref) != noErr ||
        FSGetCatalogInfo(&ref, kFSCatInfoNodeFlags | kFSCatInfoNodeID | kFSCatInfoVolume, &info, nullptr, nullptr,
                         nullptr) != noErr)
        return false;
    if (!(info.nodeFlags & kFSNodeIsDirectoryMask))
        return false;
    FSVolumeRefNum trashVolume = 0;
    int32_t trashFolder = 0;
    if (FindFolder(info.volume, kTrashFolderType, kCreateFolder, &trashVolume, &trashFolder) != noErr)
        return false;
    return trashVolume == info.volume && uint32_t(trashFolder) == info.nodeID;
}

int16_t DragStuff(DocWindow window, RgnHandle outline, int16_t isCells, Handle, const LargeRectRec*,
                  ClickRec* click)
{
    if (!click || !outline || !IsValidWindowRef(window))
        return 0;
    // The press, in window and in global coordinates.
    const Point local = click->where;
    Point global = local;
    WindowLocalToGlobal(window, &global);
    if (!WaitMouseMoved(global))
        return 0;
    if (!isCells)
        return 0;   // element drags start from the drawing editor's own drag (not built here yet)

    DragRef drag = nullptr;
    if (NewDrag(&drag) != noErr)
        return 1;
    RgnHandle globalOutline = NewRgn();
    SheetRec* sheet = CurrentSheet(GetCurrentNoteBook());
    const CellRect selection = sheet ? sheet->selection : CellRect{0, 0, 0, 0};
    Handle text = sheet ? GetSelectedText() : nullptr;
    if (text) {
        ourDragGlobals.sourceTopLeft = {selection.top, selection.left};
        ourDragGlobals.sourceBottomRight = {selection.bottom, selection.right};
        ourDragGlobals.sourceKind = kDragSourceCells;
        Rect bounds{};
        GetRegionBounds(outline, &bounds);
        mouseOffset = Point{int16_t(local.v - bounds.top), int16_t(local.h - bounds.left)};
        CopyRgn(outline, globalOutline);
        OffsetRgn(globalOutline, int16_t(global.h - local.h), int16_t(global.v - local.v));
        HLock(text);
        const OSErr added = AddDragItemFlavor(drag, kCellItem, kFlavorUnicodeText, *text, GetHandleSize(text), 0);
        DisposeHandle(text);
        if (added == noErr) {
            Rect itemBounds{};
            GetRegionBounds(globalOutline, &itemBounds);
            SetDragItemBounds(drag, kCellItem, &itemBounds);
            EventRecord event = click->event;
            event.what = mouseDown;
            event.where = global;
            event.modifiers = click->modifiers;
            const OSErr tracked = TrackDrag(drag, &event, globalOutline);
            DragAttributes attributes = 0;
            GetDragAttributes(drag, &attributes);
            if ((tracked == noErr || tracked == userCanceledErr) && !(attributes & kDragInsideSenderApplication)) {
                AEDesc location{typeNull, nullptr};
                int16_t downModifiers = 0, upModifiers = 0;
                GetDropLocation(drag, &location);
                GetDragModifiers(drag, nullptr, &downModifiers, &upModifiers);
                if (DropLocationIsFinderTrash(&location) && !((downModifiers | upModifiers) & optionKey)) {
                    SetPortWindowPort(window);
                    CommitUndo(window);
                    sheet = CurrentSheet(GetCurrentNoteBook());
                    const bool allowed =
                        sheet && (ChartColumnCheck(sheet->id, sheet->selection.left, sheet->selection.right) <= 0 ||
                                  YesNoAlert(kChartsUseColumnsMessage, "") != 0);
                    if (allowed) {
                        CutData();
                        SetDirty(1);
                    }
                }
                AEDisposeDesc(&location);
            }
        }
    }
    ourDragGlobals.sourceKind = kDragSourceNone;
    DisposeDrag(drag);
    DisposeRgn(globalOutline);
    mouseOffset = Point{0, 0};
    return 1;
}

OSErr MyTrackingHandler(DragTrackingMessage message, WindowRef window, void*, DragRef drag)
{
    WStateHandle state = GetWindowState(window);
    if (!state)
        return noErr;
    DocumentOfWindow current(window);
    // Only unsplit data sheets take drops until the other kinds' receiving exists.
    const bool dataSheet = IsDataWindow(window) && !IsSplitWindow(window);
    switch (message) {
    case kDragTrackingEnterHandler:
        DragAccepted(state) = 0;
        break;
    case kDragTrackingEnterWindow:
        DragAccepted(state) = 0;
        ourDragGlobals.inOtherPane = 0;
        HiliteShown(state) = 0;
        if (dataSheet)
            DragAccepted(state) = IsDataPageTypeAvailable(drag) ? 1 : 0;
        break;
    case kDragTrackingInWindow: {
        if (!DragAccepted(state))
            return dragNotAcceptedErr;
        if (!dataSheet || !OutsideItsSource(drag))
            break;
        const Point mouse = LocalMouse(window, drag);
        const Rect active = (**state).activeRect;
        const bool inside = PtInRect(mouse, &active);
        if (inside && !HiliteShown(state))
            ShowHilite(window, state, drag);
        else if (!inside && HiliteShown(state))
            HideHilite(state, drag);
        break;
    }
    case kDragTrackingLeaveWindow:
        if (HiliteShown(state) && DragAccepted(state))
            HideHilite(state, drag);
        DragAccepted(state) = 0;
        ourDragGlobals.inOtherPane = 0;
        break;
    default: break;
    }
    return noErr;
}

OSErr MyReceiveDropHandler(WindowRef window, void*, DragRef drag)
{
    WStateHandle state = GetWindowState(window);
    if (!state || !DragAccepted(state))
        return dragNotAcceptedErr;
    DocumentOfWindow current(window);
    if (!IsDataWindow(window) || IsSplitWindow(window))
        return dragNotAcceptedErr;
    localMouse = LocalMouse(window, drag);
    const OSErr result = ReceiveOnDataSheet(window, state, drag, localMouse);
    HiliteShown(state) = 0;
    return result;
}

Handle ConvertDragTextToCells(const char* text, int32_t length)
{
    if (!text || length < 0)
        return nullptr;
    Handle h = NewHandle(length);
    if (!h)
        return nullptr;
    if (length > 0)
        std::memcpy(*h, text, size_t(length));
    Handle block = TextToCell(h, '\t');
    DisposeHandle(h);
    return block;
}

void PutandPasteData(DocWindow window, Point point, const CellRect* sourceRect, const char* text, int32_t length,
                     Boolean saveUndo)
{
    SheetRec* sheet = WindowSheet(window);
    if (!sheet || !sourceRect)
        return;
    const CellPos cell = CellUnder(window, sheet, point);
    const int32_t rows = std::max(0, sourceRect->bottom - sourceRect->top);
    const int32_t columns = std::max(0, sourceRect->right - sourceRect->left);
    const CellRect target = {cell.row, cell.column, int16_t(std::min<int32_t>(cell.row + rows, kSheetLastKeyRow)),
                             int16_t(std::min<int32_t>(cell.column + columns, kSheetLastKeyColumn))};
    MoveCellSelectionTo(&target, true, true);
    Handle block = ConvertDragTextToCells(text, length);
    if (!block)
        return;
    PasteData(block, true, saveUndo);
    DisposeHandle(block);
    InvalSelection(window);
}

int16_t DataViewDropText(DocWindow window, const char* text, int32_t length, Point point, Boolean move,
                         const CellRect* sourceRect)
{
    WStateHandle state = GetWindowState(window);
    SheetRec* sheet = WindowSheet(window);
    if (!state || !sheet)
        return 1;
    const Rect active = (**state).activeRect;
    if (PtInRect(point, &active)) {
        if (sheet->flags & kSheetFlagPendingEdit) {
            if (MoveEditToCell(window) == 0)
                UpdateCurrentCell(window);
        }
        const CellRect source = sourceRect ? *sourceRect : CellRect{0, 0, 0, 0};
        if (move) {
            SaveRectUndo(window, nullptr, kUndoDrop);
            // The source is cleared only when its cells can be copied at all: short of memory, the drop
            // pastes without clearing and nothing is lost.
            if (Handle probe = CellsToBlock(&source)) {
                DisposeHandle(probe);
                ClearSelectedCells(&source, true);
            }
            MoveCellToEdit(window);
        } else {
            const Point shifted = {int16_t(point.v - mouseOffset.v), int16_t(point.h - mouseOffset.h)};
            if (shifted.v >= active.top && shifted.h >= active.left)
                point = shifted;
        }
        PutandPasteData(window, point, &source, text, length, !move);
        MoveCellToEdit(window);
        SetDirty(1);
    }
    ClipRect(&wideOpen);
    return 1;
}

int32_t getServiceTypeFromFileType(const HFSFlavor* file)
{
    if (!file)
        return 0;
    switch (file->fileType) {
    case FOUR_CHAR_CODE("CGDW"): return 9;
    case FOUR_CHAR_CODE("EPSF"): return kImportEPS;
    case FOUR_CHAR_CODE("JPEG"): return kImportJPEG;
    case FOUR_CHAR_CODE("MooV"): return kImportMovie;
    case FOUR_CHAR_CODE("PDF "): return kImportPDF;
    case FOUR_CHAR_CODE("PICT"): return kImportPicture;
    case FOUR_CHAR_CODE("TIFF"): return kImportTIFF;
    case FOUR_CHAR_CODE("XCEL"):
    case FOUR_CHAR_CODE("XLS "):
    case FOUR_CHAR_CODE("XLS3"):
    case FOUR_CHAR_CODE("XLS4"):
    case FOUR_CHAR_CODE("XLS5"):
    case FOUR_CHAR_CODE("XLS8"):
    case FOUR_CHAR_CODE("XLSX"):   // the zipped workbooks the file layer names by their extensions
        return kImportExcel;
    case FOUR_CHAR_CODE("TEXT"): {
        FSIORefNum ref = 0;
        if (FSpOpenDF(&file->fileSpec, fsRdPerm, &ref) != noErr)
            return 0;
        const int16_t kind = GetTextFileType(ref, 0);
        FSClose(ref);
        // The text kinds the data say, as the import services that read them.
        switch (kind) {
        case kImportTextTab: return kImportTab;
        case kImportTextComma: return kImportComma;
        case kImportTextSpace: return kImportSpace;
        case kImportTextMultiSpace: return kImportMultiSpace;
        case kImportTextSylk: return kImportSYLK;
        case kImportTextBinary: return kImportWKS;
        default: return kImportTab;
        }
    }
    default: return 0;
    }
}

int32_t getFileAndServiceTypeFromExtentsion(HFSFlavor* file, int16_t listKind)
{
    if (!file)
        return 0;
    const unsigned char* name = file->fileSpec.name;
    const int length = name[0];
    if (length < 4 || name[length - 3] != '.')
        return 0;
    QVTypeList* list = GetQVTypeList(listKind);
    if (!list)
        return 0;
    int32_t service = 0;
    for (int32_t i = 0; i < list->count; i++) {
        OSType type = 0;
        char extension[8] = {};
        if (GetQVTypeElem(list, i, &type, extension) != noErr)
            continue;
        if (std::memcmp(extension, name + length - 2, 3) == 0) {
            file->fileType = type;
            service = int32_t(list->elements[i].service);
            break;
        }
    }
    DisposeQVTypeList(&list);
    if (file->fileType == FOUR_CHAR_CODE("TEXT"))
        service = getServiceTypeFromFileType(file);
    return service;
}

void ReceiveDrop()
{
    changedToFront = 0;
    // Pictographs and movies dropped on drawings are not deferred here yet: only files come this way.
    if (pasteFileData) {
        pasteFileData = 0;
        int16_t placement = kImportPlaceAtSelection;
        if (currentPrefs)
            std::swap(placement, (**currentPrefs).importPlacement);
        DoImports(pasteWindow, int16_t(droppedFileServiceType), &droppedFileFiling);
        if (currentPrefs)
            (**currentPrefs).importPlacement = placement;
    }
}
