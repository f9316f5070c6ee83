// DragHandlers.cpp - drags out of and drops into a document window: the cell drag of a data sheet (its
// 'utxt' item, a drop on the trash), the drop targets' tracking (acceptance, the highlight) and the data
// sheet's receiving of text (moving or copying cells) and of files (imported at the cell dropped on).
#include "document/notebook/DragHandlers.h"

#include "UI_Sources/UIFile/CellText.h"
#include "UI_Sources/UIFile/ImportDriver.h"
#include "UI_Sources/UIFile/TypeLists.h"
#include "shell/ImportCommand.h"
#include "shell/preferences/Preferences.h"
#include "shell/Shell.h"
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
#include "document/windows/SplitWindows.h"
#include "document/windows/library/LibraryDrags.h"
#include "framework/ClassMessages.h"
#include "framework/WindowClasses.h"
#include "document/windows/library/LibraryPlacing.h"
#include "document/windows/library/LibraryRecords.h"
#include "document/windows/library/LibraryWindows.h"
#include "document/windows/DrawingWindow.h"
#include "document/windows/Rulers.h"
#include "document/slides/Export.h"
#include "drawing/core/DrawingSetup.h"
#include "drawing/core/FontNumbers.h"
#include "drawing/core/LargeCoords.h"
#include "drawing/core/graphics/OffWorld.h"
#include "drawing/editor/DrawClipboard.h"
#include "drawing/editor/ObjectTracking.h"
#include "drawing/editor/Pictographs.h"
#include "drawing/editor/Selection.h"
#include "drawing/editor/WindowDrags.h"
#include "drawing/editor/WindowUpdate.h"
#include "drawing/elements/DrawUndo.h"
#include "shell/WindowKinds.h"
#include "text/TextDropInsert.h"
#include "text/TextElementClass.h"
#include "text/TextEngine.h"
#include "text/richtext/AttributedText.h"
#include "text/richtext/RichText.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/elements/placed/MovieClass.h"
#include "drawing/elements/placed/PlacedPDF.h"
#include "drawing/elements/placed/PlacedPicture.h"
#include "toolbox/movies/Movies.h"
#include "toolbox/quartz/CGPDFDocument.h"
#include "framework/Alerts.h"
#include "framework/MemoryWarnings.h"
#include "framework/AppendWindow.h"
#include "drawing/core/color/ColorEntries.h"
#include "framework/WindowState.h"
#include "toolbox/cursors/Cursors.h"
#include "toolbox/events/CarbonEvents.h"
#include "toolbox/files/Files.h"
#include "toolbox/intl/UTF8.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

DragGlobalsRec ourDragGlobals = {};
Point mouseOffset = {0, 0};
Point localMouse = {0, 0};
DocWindow pasteWindow = 0;
int16_t pasteFileData = 0;
bool droppedFileImported = false;   // what the last dropped file's import came to
int32_t droppedFileServiceType = 0;
FileParamRec droppedFileFiling;
int16_t changedToFront = 0;
int16_t pasteDraggedPicto = 0;
ElementTableHandle pastePictTable;
int16_t pasteDraggedMovie = 0;
Movie pasteMovie = 0;
Point pasteMoviePoint = {0, 0};

namespace {

bool ApplicationInFront()
{
    return gSuspendEvtReceived == 0;
}

// What a drop left waiting for the application to be in front, carried out now that it is.
void CarryOutWaitingDrops()
{
    if (pasteDraggedPicto || pasteDraggedMovie) {
        changedToFront = 1;
        ReceiveDrop();
    }
}

// The application coming to the front (after the rest of the application's handling of it).
OSStatus LiveReceiveOnActivation(EventHandlerCallRef call, EventRef event, void*)
{
    const OSStatus rest = CallNextEventHandler(call, event);
    CarryOutWaitingDrops();
    return rest;
}

// Imports a dropped file into window through its service (ReceiveDrop reads what is set here); true when
// the import placed it (a failed import has said why).
bool ImportDroppedFile(const HFSFlavor& file, int32_t service, DocWindow window)
{
    // What an earlier drop left waiting goes to its own window first.
    if (pasteDraggedPicto || pasteDraggedMovie)
        ReceiveDrop();
    droppedFileFiling = FileParamRec{};
    droppedFileFiling.spec = file.fileSpec;
    droppedFileFiling.fileType = file.fileType;
    droppedFileFiling.fileFlags = kFileNoByteOrder;
    droppedFileServiceType = service;
    pasteFileData = 1;
    pasteWindow = window;
    droppedFileImported = false;
    ReceiveDrop();
    return droppedFileImported;
}

constexpr int16_t kChartsUseColumnsMessage = 24;
constexpr FlavorType kFlavorUnicodeText = FOUR_CHAR_CODE("utxt");
constexpr FlavorType kFlavorText = FOUR_CHAR_CODE("TEXT");
constexpr FlavorType kFlavorStyle = FOUR_CHAR_CODE("styl");
constexpr FlavorType kFlavorRTF = FOUR_CHAR_CODE("RTF ");
constexpr FlavorType kFlavorFile = FOUR_CHAR_CODE("hfs ");
constexpr FlavorType kFlavorPicture = FOUR_CHAR_CODE("PICT");
constexpr FlavorType kFlavorMovie = FOUR_CHAR_CODE("MooV");
constexpr FlavorType kFlavorPDF = FOUR_CHAR_CODE("PDF ");
constexpr FlavorType kFlavorNative = FOUR_CHAR_CODE("DAZO");
constexpr FlavorType kFlavorLibraryItem = FOUR_CHAR_CODE("QLib");
constexpr DragItemRef kCellItem = 1;
constexpr int32_t kMaxDropText = 1000000;   // UTF-8 bytes of dropped text a sheet takes
constexpr int16_t kNotImportableMessage = 93;   // "“^1” is not a kind of file that can be imported here."
constexpr int16_t kTextTooLargeMessage = 105;   // "The dropped text is larger than 1,000,000 bytes ..."
constexpr int16_t kNotLocalMessage = 107;       // "“^1” was not taken: it is not a file on this computer."
constexpr int16_t kGoneMessage = 113;           // "“^1” was not taken: it no longer exists."
constexpr int16_t kFolderMessage = 117;         // "“^1” was not taken: it is a folder."
constexpr int16_t kNotAFileMessage = 120;       // "“^1” was not taken: it is not a plain file."
constexpr int16_t kUnreadableDataMessage = 101; // "What was dropped was not placed: ^1."
constexpr int16_t kNoPDFPageMessage = 102;      // "The dropped PDF document was not placed: it holds no page ..."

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
    if (state && (**state).classProc == ProcedureID(SplitWindClass))
        return true;
    SplitInfoHandle info = GetSplitInfo(window);
    return state && info && (**info).splitOn;   // a pane just given back may still show its own class
}

// The kinds of window a drop lands in; a split window's panes each take what their kind takes.
enum class DropKind { None, DataSheet, Drawing, Background, Library, Split };

DropKind DropKindOf(DocWindow window)
{
    WStateHandle state = GetWindowState(window);
    if (!state)
        return DropKind::None;
    if (IsSplitWindow(window))
        return GetSplitInfo(window) ? DropKind::Split : DropKind::None;
    const ProcPtr cls = (**state).classProc;
    if (IsDataWindow(window))
        return DropKind::DataSheet;
    if (IsDrawWindow(window))
        return DropKind::Drawing;
    if (cls == ProcedureID(BackgroundWindClass) || cls == ProcedureID(TemplateWindClass))
        return DropKind::Background;
    if (WindowLibrary(window))
        return DropKind::Library;
    return DropKind::None;
}

bool Accepts(DropKind kind, DragRef drag)
{
    switch (kind) {
    case DropKind::DataSheet: return IsDataPageTypeAvailable(drag);
    case DropKind::Drawing: return IsDrawPageTypeAvailable(drag);
    case DropKind::Background: return IsBackgroundTypeAvailable(drag);
    case DropKind::Library: return IsLibraryTypeAvailable(drag);
    default: return false;
    }
}

// The pane of a split window under local (window coordinates): 1 the data pane, 2 the drawing pane, its
// class and rectangle; 0 over neither.
int16_t PaneUnder(DocWindow window, Point local, ProcPtr* cls, Rect* rect)
{
    for (int16_t which = 0; which < 2; which++) {
        Rect r{};
        if (GetSplitPaneRect(window, which, &r) && PtInRect(local, &r)) {
            if (cls)
                *cls = which == 0 ? ProcedureID(DataWindClass) : ProcedureID(DrawWindClass);
            if (rect)
                *rect = r;
            return int16_t(which + 1);
        }
    }
    return 0;
}

// The window's grid snapping for the length of a drag step: with the command key down it is inverted
// (both directions when neither snaps, none otherwise), and put back afterwards.
struct DragGrid {
    DragGrid(DocWindow w, DragRef drag) : window(w)
    {
        int16_t modifiers = 0;
        GetDragModifiers(drag, &modifiers, nullptr, nullptr);
        held = WindowRuler(window, &saved);
        if (held && (modifiers & cmdKey)) {
            RulerRec inverted = saved;
            constexpr uint8_t kSnaps = kSnapHorizontal | kSnapVertical;
            inverted.flags = uint8_t((saved.flags & ~kSnaps) | ((saved.flags & kSnaps) ? 0 : kSnaps));
            SetWindowRuler(window, inverted);
            changed = true;
        }
    }
    ~DragGrid()
    {
        if (changed)
            SetWindowRuler(window, saved);
    }
    DragGrid(const DragGrid&) = delete;
    DragGrid& operator=(const DragGrid&) = delete;
    RulerRec Ruler() const
    {
        RulerRec now{};
        WindowRuler(window, &now);
        return now;
    }
    DocWindow window;
    RulerRec saved{};
    bool held = false;
    bool changed = false;
};

// A global point of the drag in the window's large coordinates.
LargePointRec GlobalToLarge(DocWindow window, Point global)
{
    WindowGlobalToLocal(window, &global);
    LargePointRec at{};
    LocalToLarge(window, global, &at);
    return at;
}
// The global point moved by as much as the large point went from from to to.
Point MovedBy(DocWindow window, Point global, const LargePointRec& from, const LargePointRec& to)
{
    return Point{int16_t(global.v + LCStoQD(window, to.v - from.v)), int16_t(global.h + LCStoQD(window, to.h - from.h))};
}

// Entering a drawing: the dragged position goes to the nearest grid point.
void SnapDragToGrid(DocWindow window, DragRef drag)
{
    const DragGrid grid(window, drag);
    Point mouse{}, pinned{};
    GetDragMouse(drag, &mouse, &pinned);
    const LargePointRec at = GlobalToLarge(window, pinned);
    LargePointRec snapped = at;
    LargeToGrid(window, &snapped);
    SetDragMouse(drag, MovedBy(window, pinned, at, snapped));
}

// Over a drawing: on each snapping axis the dragged position moves from the drag's origin by whole grid
// steps only.
void ConstrainDragToGrid(DocWindow window, DragRef drag)
{
    const DragGrid grid(window, drag);
    const RulerRec ruler = grid.Ruler();
    if (!(ruler.flags & (kSnapHorizontal | kSnapVertical)))
        return;
    Point mouse{}, pinned{}, origin{};
    GetDragMouse(drag, &mouse, &pinned);
    GetDragOrigin(drag, &origin);
    const LargePointRec pointer = GlobalToLarge(window, mouse);
    LargePointRec at = pointer;
    const LargePointRec from = GlobalToLarge(window, origin);
    auto constrain = [](int32_t x, int32_t start, int32_t offset, double step) {
        if (!(step >= 1))
            return x;
        const auto index = [&](int32_t c) { return std::trunc(double(int64_t(c) - offset / 2) / step); };
        return int32_t(int64_t(start) + int64_t(std::trunc((index(x) - index(start)) * std::trunc(step))));
    };
    if (ruler.flags & kSnapHorizontal)
        at.h = constrain(at.h, from.h, ruler.spacing.h, ruler.hSpacing);
    if (ruler.flags & kSnapVertical)
        at.v = constrain(at.v, from.v, ruler.spacing.v, ruler.vSpacing);
    SetDragMouse(drag, MovedBy(window, mouse, pointer, at));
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

// Over a split window: the pane under the pointer decides, by what its kind takes; its area is
// highlighted while the drag could land there from elsewhere (another window, or the other pane).
OSErr TrackOverPanes(DocWindow window, WStateHandle state, DragRef drag)
{
    const Point mouse = LocalMouse(window, drag);
    ProcPtr cls = 0;
    Rect area{};
    const int16_t pane = PaneUnder(window, mouse, &cls, &area);
    const DropKind kind = pane == 1 ? DropKind::DataSheet : DropKind::Drawing;
    const bool accepted = pane != 0 && (kind == DropKind::DataSheet ? IsDataPageTypeAvailable(drag)
                                                                    : IsDrawPageTypeAvailable(drag));
    DragAccepted(state) = accepted ? 1 : 0;
    ProcPtr current = 0;
    SplitWindClass(kMsgCheckForSplit, window, &current);
    ourDragGlobals.inOtherPane = pane != 0 && cls != current ? 1 : 0;
    const int16_t wanted = accepted && (OutsideItsSource(drag) || ourDragGlobals.inOtherPane) ? pane : int16_t(0);
    if (HiliteShown(state) != wanted) {
        if (HiliteShown(state))
            HideHilite(state, drag);
        if (wanted) {
            RgnHandle frame = NewRgn();
            RectRgn(frame, &area);
            SetPortWindowPort(window);
            ShowDragHilite(drag, frame, true);
            DisposeRgn(frame);
            HiliteShown(state) = wanted;
        }
    }
    return accepted ? OSErr{noErr} : OSErr{dragNotAcceptedErr};
}

// Whether bytes are well-formed UTF-8.
bool IsUTF8(const std::string& bytes)
{
    size_t i = 0;
    while (i < bytes.size()) {
        const uint8_t c = uint8_t(bytes[i]);
        const int more = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (more < 0 || (more == 1 && c < 0xC2) || i + size_t(more) >= bytes.size() + (more == 0 ? 1 : 0))
            return false;
        for (int k = 1; k <= more; k++)
            if ((uint8_t(bytes[i + size_t(k)]) & 0xC0) != 0x80)
                return false;
        i += size_t(more) + 1;
    }
    return true;
}

// Every item's text, end to end, as UTF-8: its 'utxt', or its 'TEXT' when it has none (UTF-8, or Latin-1
// when its bytes are not). More than kMaxDropText bytes are refused whole (*tooLarge set, the text empty):
// a cut would silently lose the rest.
std::string DroppedText(DragRef drag, OSErr* error, bool* tooLarge)
{
    *tooLarge = false;
    *error = noErr;
    std::string text;
    uint16_t items = 0;
    CountDragItems(drag, &items);
    for (uint16_t i = 1; i <= items; i++) {
        DragItemRef item = 0;
        GetDragItemReferenceNumber(drag, i, &item);
        FlavorType type = kFlavorUnicodeText;
        Size size = 0;
        OSErr err = GetFlavorDataSize(drag, item, type, &size);
        if (err == badDragFlavorErr) {
            type = kFlavorText;
            err = GetFlavorDataSize(drag, item, type, &size);
        }
        if (err == badDragFlavorErr)
            continue;   // no text in this item: on to the next
        if (err != noErr) {
            *error = err;
            break;
        }
        // Every UTF-16 unit and every byte gives at least one byte: too large whatever they are.
        const size_t least = type == kFlavorUnicodeText ? size_t(size) / 2 : size_t(size);
        if (least + text.size() > size_t(kMaxDropText)) {
            *tooLarge = true;
            return {};
        }
        std::vector<char> piece(static_cast<size_t>(size));
        Size got = size;
        if (got <= 0 || GetFlavorData(drag, item, type, piece.data(), &got, 0) != noErr)
            continue;
        piece.resize(size_t(got));
        if (type == kFlavorUnicodeText) {
            std::u16string units(piece.size() / 2, u'\0');
            std::memcpy(units.data(), piece.data(), units.size() * 2);
            toolbox_intl::AppendUTF8FromUTF16(units, text);
        } else {
            const std::string bytes(piece.begin(), piece.end());
            if (IsUTF8(bytes))
                text += bytes;
            else
                toolbox_intl::AppendUTF8FromLatin1(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), text);
        }
        if (text.size() > size_t(kMaxDropText)) {
            *tooLarge = true;
            return {};
        }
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
        // Text typed into the edit field and not entered yet goes into its cell before the selection moves.
        if ((sheet->flags & kSheetFlagPendingEdit) && MoveEditToCell(window) == 0)
            UpdateCurrentCell(window);
        sheet = WindowSheet(window);
        const CellPos cell = CellUnder(window, sheet, localMouse);
        const CellRect one = {cell.row, cell.column, cell.row, cell.column};
        SetPortWindowPort(window);
        MoveCellSelectionTo(&one, true, true);
        ImportDroppedFile(file, service, window);
        *taken = true;
    }
    if (refused)
        OK3Alert(kNotImportableMessage, refusedName, nullptr, nullptr);
    return noErr;
}

// The flavour's data in a new handle: noErr, badDragFlavorErr when the item has none, memFullErr.
OSErr FlavorHandle(DragRef drag, DragItemRef item, FlavorType type, Handle* out)
{
    *out = nullptr;
    Size size = 0;
    if (OSErr err = GetFlavorDataSize(drag, item, type, &size))
        return err;
    Handle h = NewHandle(size);
    if (!h)
        return memFullErr;
    HLock(h);
    const OSErr err = size > 0 ? GetFlavorData(drag, item, type, *h, &size, 0) : OSErr{noErr};
    HUnlock(h);
    if (err != noErr) {
        DisposeHandle(h);
        return err;
    }
    *out = h;
    return noErr;
}

// Where a dropped item of size (points) goes, as the top-left corner in pixels of the page that the
// element makers take: the top-left of the item's own bounds when the drag gives them, else centred on
// the drop point (window coordinates).
Point PlaceOf(DocWindow window, DragRef drag, DragItemRef item, int32_t height, int32_t width, Point drop)
{
    Rect bounds{};
    LargePointRec at{};
    if (GetDragItemBounds(drag, item, &bounds) == noErr && !EmptyRect(&bounds)) {
        Point topLeft = {bounds.top, bounds.left};
        WindowGlobalToLocal(window, &topLeft);
        LocalToLarge(window, topLeft, &at);
    } else {
        LocalToLarge(window, drop, &at);
        at.v -= height * kLargeUnitsPerPoint / 2;
        at.h -= width * kLargeUnitsPerPoint / 2;
    }
    const auto pixels = [](int32_t large) {
        return int16_t(std::clamp<int32_t>(large / kLargeUnitsPerPoint, -32767, 32767));
    };
    return Point{pixels(at.v), pixels(at.h)};
}

// A file dropped on a drawing: its service by type, or by extension among the pictures, then the movies.
int32_t DrawingServiceOf(HFSFlavor* file)
{
    if (file->fileType != 0)
        return getServiceTypeFromFileType(file);
    const int32_t picture = getFileAndServiceTypeFromExtentsion(file, kTypeListPictures);
    return file->fileType != 0 ? picture : getFileAndServiceTypeFromExtentsion(file, kTypeListMovies);
}

constexpr DragItemRef kElementItem = 1;
constexpr uint32_t kTextKeepsItsBox = 0x40000 | 0x80000;   // rotated text boxes: dragged as pictures

// The first selected element of table (in drawing order), and how many are selected.
int16_t FirstSelected(ElementTableHandle table, int16_t* count)
{
    int16_t first = -1, n = 0;
    if (IsElementTable(table))
        ForEachLinked(table, [&](int16_t i) {
            if (ElementAt(table, i)->flags & kElemFlagSelected) {
                if (first < 0)
                    first = i;
                ++n;
            }
        });
    if (count)
        *count = n;
    return first;
}

// The whole text of a text element as UTF-8; false when it cannot be read.
bool TextOfElement(DocWindow window, const ElementRec* element, std::string* out)
{
    TXHandle text = ExtractTX(window, element, 0);
    if (!text)
        return false;
    const char* chars = nullptr;
    int32_t length = 0;
    bool read = TXGetText(text, &chars, &length);
    if (read) {
        if ((**text).flags & kTXFlagRichText) {
            AttributedText rich;
            std::string error;
            read = ReadRTF(reinterpret_cast<const uint8_t*>(chars), size_t(length), &rich, &error);
            if (read)
                toolbox_intl::AppendUTF8FromUTF16(rich.text, *out);
        } else {
            out->assign(chars, size_t(length));
        }
    }
    TXDispose(text);
    return read;
}

// The RTF a rich text element holds; false for any other text.
bool RichTextOfElement(DocWindow window, const ElementRec* element, std::string* out)
{
    TXHandle text = ExtractTX(window, element, 0);
    if (!text)
        return false;
    const char* chars = nullptr;
    int32_t length = 0;
    const bool rich = ((**text).flags & kTXFlagRichText) && TXGetText(text, &chars, &length) && length > 0;
    if (rich)
        out->assign(chars, size_t(length));
    TXDispose(text);
    return rich;
}

// The text element's style runs as a style scrap ('styl': a 16-bit count, then 20 bytes a run, in the
// machine's order), their starts counted in the bytes of the text TextOfElement gives; null when the text
// cannot be read or has no runs.
Handle StyleScrapOfElement(DocWindow window, const ElementRec* element)
{
    TXHandle text = ExtractTX(window, element, 0);
    if (!text)
        return nullptr;
    std::vector<FmtRecord> runs;
    const char* chars = nullptr;
    int32_t length = 0;
    if (TXGetText(text, &chars, &length)) {
        if ((**text).flags & kTXFlagRichText) {
            AttributedText rich;
            std::string error;
            if (ReadRTF(reinterpret_cast<const uint8_t*>(chars), size_t(length), &rich, &error)) {
                std::string utf8;
                size_t done = 0;
                for (const RichRun& run : rich.runs) {
                    const size_t start = std::min<size_t>(run.start, rich.text.size());
                    toolbox_intl::AppendUTF8FromUTF16(std::u16string_view(rich.text).substr(done, start - done), utf8);
                    done = start;
                    const RichAttributes& a = run.attributes;
                    FmtRecord f{};
                    f.start = int32_t(utf8.size());
                    Str255 family{};
                    family[0] = uint8_t(std::min<size_t>(a.family.size(), 255));
                    std::memcpy(family + 1, a.family.data(), family[0]);
                    if (!GetFontNumber(family, &f.font))
                        f.font = 0;
                    f.size = int16_t(std::clamp(std::lround(a.size), 1L, 32767L));
                    f.face = uint8_t(((a.traits & kRichBold) ? bold : 0) | ((a.traits & kRichItalic) ? italic : 0) |
                                     (a.underline ? underline : 0) | ((a.traits & kRichCondensed) ? condense : 0) |
                                     ((a.traits & kRichExpanded) ? extend : 0));
                    const auto component = [](float c) { return uint16_t(std::lround(std::clamp(c, 0.0f, 1.0f) * 65535)); };
                    const RGBColor rgb = a.hasColor ? RGBColor{component(a.color.red), component(a.color.green),
                                                               component(a.color.blue)}
                                                    : RGBColor{0, 0, 0};
                    f.color = MatchRGB(&rgb);
                    runs.push_back(f);
                }
            }
        } else {
            for (int16_t k = 0; k + 1 < (**text).formatCount; k++)
                if (TXFormatAt(text, k).start < length)
                    runs.push_back(TXFormatAt(text, k));
        }
    }
    TXDispose(text);
    if (runs.empty() || runs.size() > 32767)
        return nullptr;
    Handle frmt = NewHandle(Size(4 + sizeof(FmtRecord) * runs.size()));
    Handle styl = frmt ? NewHandle(0) : nullptr;
    if (styl) {
        const int16_t head[2] = {0, int16_t(runs.size())};
        std::memcpy(*frmt, head, sizeof head);
        std::memcpy(*frmt + 4, runs.data(), sizeof(FmtRecord) * runs.size());
        if (ConvertQVStylToTEStyl(frmt, styl) != 0) {
            DisposeHandle(styl);
            styl = nullptr;
        }
    }
    if (frmt)
        DisposeHandle(frmt);
    return styl;
}

// The drawing window a 'DAZO' record names: an open drawing, layout or background page with elements,
// and its record; false for anything else.
bool NativeDragSource(DragRef drag, DragItemRef item, NativeDragRec* rec, DocWindow* source)
{
    Size size = Size(sizeof *rec);
    if (GetFlavorData(drag, item, kNativeDragFlavor, rec, &size, 0) != noErr || size != Size(sizeof *rec))
        return false;
    const DocWindow window = DocWindow(rec->window);
    if (!window || !IsValidWindowRef(window) || !GetWindowState(window) || !DrawOrBackwindow(window)
        || !IsElementTable(WindowDrawingTable(window)))
        return false;
    *source = window;
    return true;
}

// The window a drop copied elements onto: its document stays the current one after the drop.
DocWindow elementsCopiedTo = 0;
// The item a library had selected when the drag came over it, and the library that took the drop.
int16_t libraryStartItem = -1;
DocWindow libraryDroppedOn = 0;

// A drop within the page the drag began on: the selection moves by as far as the pointer went from the
// press, both on the grid (which the command key lifts, or sets when it is off). One undo step.
void MoveWithinPage(DocWindow window, DragRef drag)
{
    ElementTableHandle table = WindowDrawingTable(window);
    LargeRectRec bounds{};
    if (!IsElementTable(table) || TableLRect(window, table, &bounds, 1, nullptr) < 0)
        return;
    const DragGrid grid(window, drag);
    Point origin{}, mouse{}, pinned{};
    GetDragOrigin(drag, &origin);
    GetDragMouse(drag, &mouse, &pinned);
    LargePointRec from = GlobalToLarge(window, origin), to = GlobalToLarge(window, pinned);
    LargeToGrid(window, &from);
    LargeToGrid(window, &to);
    const int32_t dv = to.v - from.v, dh = to.h - from.h;
    if (dv == 0 && dh == 0)
        return;
    SaveDrawUndo(window, kUndoMove);
    InvalXRect(window, &bounds);
    OffsetATable(window, table, 1, dv, dh);
    OffsetLRect(&bounds, dh, dv);
    InvalXRect(window, &bounds);
    SetDirty(1);
}

// Elements dragged from a page of this application ('DAZO') copied onto window: where the dragged outline
// was let go, or centred on the drop point when the drag gives no outline. True when something was placed.
bool CopyNativeElements(DocWindow window, DragRef drag, DragItemRef item, Point drop)
{
    NativeDragRec rec{};
    DocWindow source = 0;
    if (!NativeDragSource(drag, item, &rec, &source))
        return false;
    TrackerRec tracker = rec.tracker;
    const int32_t height = tracker.currentRect.bottom - tracker.currentRect.top;
    const int32_t width = tracker.currentRect.right - tracker.currentRect.left;
    LargePointRec at{};
    Rect bounds{};
    if (GetDragItemBounds(drag, item, &bounds) == noErr && !EmptyRect(&bounds)) {
        // The outline went with the pointer from the press to the release.
        Point origin{}, mouse{}, pinned{};
        GetDragOrigin(drag, &origin);
        GetDragMouse(drag, &mouse, &pinned);
        Point topLeft = {int16_t(bounds.top + pinned.v - origin.v), int16_t(bounds.left + pinned.h - origin.h)};
        WindowGlobalToLocal(window, &topLeft);
        LocalToLarge(window, topLeft, &at);
    } else {
        LocalToLarge(window, drop, &at);
        at.v -= height / 2;
        at.h -= width / 2;
    }
    tracker.currentRect = {at.v, at.h, at.v + height, at.h + width};
    // The source's document is current while its selection is collected.
    const int16_t sourceDoc = GetDocumentIndexForQVDocWindow(source);
    const bool pushed = sourceDoc >= 0;
    if (pushed) {
        PushDoc();
        SwitchToDoc(sourceDoc);
    }
    GrafPtr port = nullptr;
    GetPort(&port);
    SetPortWindowPort(source);
    const int16_t placed = CopyFromWindToWind(source, window, &tracker);
    SetPort(port);
    if (pushed)
        PopDoc();
    SetPortWindowPort(window);
    if (placed)
        elementsCopiedTo = window;
    return placed != 0;
}

// Text dropped while a text box of window is edited in place goes into it: at the character under the
// drop point when it lies in the box, else where its insertion point is. False when none is edited.
bool DropTextIntoEditedBox(DocWindow window, const std::string& text, Point drop, bool* taken)
{
    ElementTableHandle table;
    const int16_t index = TXEditedElement(window, &table);
    ElementRec* element = index >= 0 && IsElementTable(table) ? ElementAt(table, index) : nullptr;
    TXHandle live = element ? TXLiveRecord(element) : TXHandle();
    if (!live || ((**live).flags & kTXFlagRichText))
        return false;
    LargePointRec at{};
    LocalToLarge(window, drop, &at);
    if (LPtInRect(&element->bounds, &at)) {
        const int32_t offset = TXOffsetAtPoint(live, at);
        TXSetSelect(live, offset, offset);
    }
    *taken = TXInsertDropped(live, text) != 0;
    InvalXRect(window, &ElementAt(table, index)->bounds);
    return true;
}

// Dropped text goes into the text box edited in place, or else makes a new text element at the drop
// point, selected; the clipboard is left as it was.
bool DropTextOnDrawing(DocWindow window, std::string text, Point drop)
{
    CancelAppendWind();
    text.erase(std::remove(text.begin(), text.end(), '\0'), text.end());
    if (!IsUTF8(text)) {
        std::string converted;
        toolbox_intl::AppendUTF8FromLatin1(reinterpret_cast<const uint8_t*>(text.data()), text.size(), converted);
        text.swap(converted);
    }
    bool taken = false;
    if (DropTextIntoEditedBox(window, text, drop, &taken))
        return taken;
    TrackerRec t{};
    NewTrackerObject(&t);
    t.creating = 1;
    t.image.type = kDrawingTypeTX;
    t.image.classProc = ProcedureID(TXClass);
    LargePointRec at{};
    LocalToLarge(window, drop, &at);
    t.anchor = t.current = t.startPoint = at;
    t.image.defRect = t.image.bounds = t.startRect = t.currentRect = {at.v, at.h, at.v, at.h};
    const int16_t number = QVSendMessage(ProcedureID(TXClass), kMsgCreate, window, &t);
    ElementTableHandle table = WindowDrawingTable(window);
    if (number <= 0 || !IsElementTable(table))
        return false;
    const int16_t index = int16_t(number - 1);
    if (!InitATXClassObject(window, table, index, text.c_str())) {
        DeleteAnElement(table, index);
        return false;
    }
    UnHiliteAll(window, table);
    SelectNewOne(window, table, index);
    InvalXRect(window, &ElementAt(table, index)->bounds);
    return true;
}

// The copy of a drop on a drawing, item by item: files imported, PDF, pictures and movies made elements.
OSErr ReceiveOnDrawing(DocWindow window, WStateHandle state, DragRef drag, Point drop)
{
    DragAttributes attributes = 0;
    int16_t downModifiers = 0, upModifiers = 0;
    GetDragAttributes(drag, &attributes);
    GetDragModifiers(drag, nullptr, &downModifiers, &upModifiers);
    if ((attributes & kDragInsideSenderWindow) && !((downModifiers | upModifiers) & optionKey)) {
        MoveWithinPage(window, drag);
        return noErr;
    }
    CommitUndo(window);
    uint16_t items = 0;
    CountDragItems(drag, &items);
    int16_t modifiers = 0;
    GetDragModifiers(drag, &modifiers, nullptr, nullptr);
    bool taken = false, refused = false;
    Str255 refusedName{};
    OSErr error = noErr;
    for (uint16_t i = 1; i <= items && error == noErr; i++) {
        DragItemRef item = 0;
        GetDragItemReferenceNumber(drag, i, &item);
        HFSFlavor file{};
        Size size = Size(sizeof file);
        if (GetFlavorData(drag, item, flavorTypeHFS, &file, &size, 0) == noErr && size == Size(sizeof file)) {
            const int32_t service = DrawingServiceOf(&file);
            if (service == 0) {
                if (!refused)
                    FileNameOf(file.fileSpec, refusedName);
                refused = true;
            } else if (file.fileType != 0) {
                taken = ImportDroppedFile(file, service, window) || taken;
            }
        }
        // A library item: a drawing becomes the pictograph of the selected chart or element when it applies
        // as one; otherwise the item is placed with its top-left at the drop point.
        DocWindow library = 0;
        int16_t libraryItem = -1;
        if (LibraryDragSource(drag, item, &library, &libraryItem)) {
            const LibItemDescRec desc = GetLibraryItem(library, libraryItem);
            LargePointRec at{};
            LocalToLarge(window, drop, &at);
            if (DropTemplate(&desc, window, at.h, at.v)) {
                taken = true;
                continue;
            }
            UnHiliteAll(window, ElementTableHandle());
            taken = DropTemplateIntoWindow(&desc, window, std::max<int32_t>(at.h, 0), std::max<int32_t>(at.v, 0),
                                           nullptr, nullptr, 0)
                || taken;
            continue;
        }
        // Elements of one of the application's pages: copied here.
        {
            FlavorFlags flags = 0;
            if (GetFlavorFlags(drag, item, kNativeDragFlavor, &flags) == noErr) {
                taken = CopyNativeElements(window, drag, item, drop) || taken;
                continue;
            }
        }
        // The first of these flavours the item carries; no memory for it, or a flavour that cannot be read,
        // ends the drop with that error.
        Handle data = nullptr;
        FlavorType kind = 0;
        for (FlavorType type : {kFlavorPDF, kFlavorPicture, kFlavorMovie}) {
            const OSErr err = FlavorHandle(drag, item, type, &data);
            if (err == badDragFlavorErr)
                continue;
            if (err != noErr)
                error = err;
            else
                kind = type;
            break;
        }
        if (kind == kFlavorPDF) {
            const Size length = GetHandleSize(data);
            Ptr block = NewPtr(length);
            CGPDFDocumentRef document = nullptr;
            if (block) {
                std::memcpy(block, *data, size_t(length));
                document = CreatePDFDocument(block, size_t(length));
            }
            CGPDFPageRef page = document ? CGPDFDocumentGetPage(document, 1) : nullptr;
            if (!page) {
                CGPDFDocumentRelease(document);
                DisposeHandle(data);
                OKAlert(kNoPDFPageMessage);
                continue;   // no page to place: the item is left
            }
            const CGRect box = CGPDFPageGetBoxRect(page, kCGPDFMediaBox);
            CGPDFDocumentRelease(document);
            PDFPlaceRec place{};
            place.pdf = data;
            place.dataSize = int32_t(length);
            const int32_t height = int32_t(std::lround(box.size.height)), width = int32_t(std::lround(box.size.width));
            place.pageRect = {0, 0, height * kLargeUnitsPerPoint, width * kLargeUnitsPerPoint};
            const Point at = PlaceOf(window, drag, item, height, width, drop);
            taken = MakePDFObject(window, &place, nullptr, &at) || taken;   // takes the data handle
        } else if (kind == kFlavorPicture) {
            if (GetHandleSize(data) < Size(sizeof(Picture))) {
                DisposeHandle(data);
                continue;
            }
            ElementTableHandle table = WindowDrawingTable(window);
            LargeRectRec selection{};
            const bool oneSelected = table && TableLRect(window, table, &selection, 1, nullptr) == 0;
            if (GraphicTemplateSelected(window) || ((modifiers & shiftKey) && oneSelected)) {
                // The picture fills the selection as a pictograph once the drop is over.
                ElementTableHandle picto;
                if (MakePicObjectTable(window, PicHandle(data), &picto) && picto) {
                    if (pasteDraggedPicto && pastePictTable)
                        DeleteATable(pasteWindow, pastePictTable, 0);
                    pasteDraggedPicto = 1;
                    pasteWindow = window;
                    pastePictTable = picto;
                    changedToFront = ApplicationInFront() ? 1 : 0;
                    taken = true;
                }
                DisposeHandle(data);
                continue;
            }
            const Rect frame = QDGetPictureFrame(PicHandle(data));   // the picture's bytes are big-endian
            const Point at = PlaceOf(window, drag, item, frame.bottom - frame.top, frame.right - frame.left, drop);
            taken = MakePictureObject(window, PicHandle(data), &at, 0, 0) || taken;
            DisposeHandle(data);
        } else if (kind == kFlavorMovie) {
            Movie movie = 0;
            const OSErr made = NewMovieFromHandle(&movie, data, 0, nullptr);
            DisposeHandle(data);
            if (made != noErr || !movie) {
                // A movie that cannot be made ends the drop; with a movie engine its reason is told.
                const std::string why = GetMoviesErrorText();
                if (QuickTimeAvail && !why.empty()) {
                    Str255 shown{};
                    shown[0] = uint8_t(toolbox_intl::UTF8CutLength(why.data(), why.size(), 255));
                    std::memcpy(shown + 1, why.data(), shown[0]);
                    OK3Alert(kUnreadableDataMessage, shown, nullptr, nullptr);
                }
                break;
            }
            if (ApplicationInFront()) {
                taken = MakeMovieObjectFromScrap(window, movie, drop) || taken;
            } else {
                // Placing it asks where to keep the movie: that waits until the application is in front.
                if (pasteDraggedMovie && pasteMovie)
                    DisposeMovie(pasteMovie);
                pasteDraggedMovie = 1;
                pasteWindow = window;
                pasteMovie = movie;
                pasteMoviePoint = drop;
                taken = true;
            }
        } else if (error == noErr) {
            // Text: a new text element holding it.
            Handle text = nullptr;
            const OSErr err = FlavorHandle(drag, item, kFlavorText, &text);
            if (err == noErr) {
                const std::string chars(*text, size_t(GetHandleSize(text)));
                DisposeHandle(text);
                taken = DropTextOnDrawing(window, chars, drop) || taken;
            } else if (err != badDragFlavorErr) {
                error = err;
            }
        }
    }
    if (OutsideItsSource(drag) && HiliteShown(state))
        HideHilite(state, drag);
    if (refused)
        OK3Alert(kNotImportableMessage, refusedName, nullptr, nullptr);
    if (taken)
        SetDirty(1);
    if (pasteDraggedPicto && changedToFront)
        ReceiveDrop();   // the application is in front: the pictograph's dialog may ask now
    if (error != noErr)
        return error;
    return taken ? OSErr{noErr} : OSErr{dragNotAcceptedErr};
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
    bool tooLarge = false;
    const std::string text = DroppedText(drag, &error, &tooLarge);
    if (error != noErr)
        return error;
    if (tooLarge) {
        if (OutsideItsSource(drag) && HiliteShown(state))
            HideHilite(state, drag);
        SysBeep(1);
        OKAlert(kTextTooLargeMessage);
        return dragNotAcceptedErr;
    }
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

// The drop on window, its document current while it is taken.
OSErr ReceiveDropOn(WindowRef window, void* refCon, DragRef drag);

}  // namespace

namespace {

// A path or address of a desktop drop that was left out, told by name: the last part of a path, an
// address as it was written (at most 255 bytes, cut on a character).
void TellRefusedDrop(const std::string& what, DesktopDropRefusal why)
{
    std::string name = what;
    if (why != DesktopDropRefusal::NotLocal && why != DesktopDropRefusal::Unreadable) {
        std::string trimmed = what;
        while (trimmed.size() > 1 && trimmed.back() == '/')
            trimmed.pop_back();
        const size_t slash = trimmed.rfind('/');
        name = slash == std::string::npos ? trimmed : trimmed.substr(slash + 1);
    }
    Str255 shown{};
    const size_t n = toolbox_intl::UTF8CutLength(name.data(), name.size(), 255);
    shown[0] = uint8_t(n);
    std::memcpy(shown + 1, name.data(), n);
    int16_t message = kGoneMessage;
    switch (why) {
    case DesktopDropRefusal::Missing: message = kGoneMessage; break;
    case DesktopDropRefusal::Folder: message = kFolderMessage; break;
    case DesktopDropRefusal::NotAFile: message = kNotAFileMessage; break;
    case DesktopDropRefusal::NotLocal: message = kNotLocalMessage; break;
    case DesktopDropRefusal::Unreadable: message = kUnreadableDataMessage; break;
    }
    OK3Alert(message, shown, nullptr, nullptr);
}

}  // namespace

void InstallDrapUPPs()
{
    theTrackingHandlerUPP = MyTrackingHandler;
    theDragHandlerUPP = MyReceiveDropHandler;
    SetDesktopDropRefusalProc(TellRefusedDrop);
    static const EventTypeSpec kActivated[] = {{kEventClassApplication, kEventAppActivated}};
    static EventHandlerRef activation = nullptr;
    if (!activation)
        InstallApplicationEventHandler(LiveReceiveOnActivation, 1, kActivated, nullptr, &activation);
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

Boolean colorSearchProc(const RGBColor* rgb, int32_t* result)
{
    if (result)
        *result = rgb && rgb->red == 0xFFFF && rgb->green == 0xFFFF && rgb->blue == 0xFFFF ? 0 : 1;
    return true;
}

int16_t makeDragData(DragRef drag, DocWindow window)
{
    ElementTableHandle table = WindowDrawingTable(window);
    int16_t count = 0;
    const int16_t first = FirstSelected(table, &count);
    if (first < 0)
        return -1;
    const ElementRec element = *ElementAt(table, first);
    auto addNative = [&]() {
        NativeDragRec rec{};
        rec.window = uint32_t(window);
        rec.documentIndex = GetDocumentIndexForQVDocWindow(window);
        NewTrackerObject(&rec.tracker);
        rec.tracker.moving = 1;
        rec.tracker.currentRect = element.defRect;
        return AddDragItemFlavor(drag, kElementItem, kNativeDragFlavor, &rec, Size(sizeof rec), flavorSenderOnly);
    };
    if (count == 1 && element.type == kDrawingTypeMoov && QuickTimeAvail) {
        // The movie itself, flattened: a page it is dropped on makes a movie element of it.
        const MovieHandle record(element.data);
        Handle flat = NewHandle(0);
        const OSErr err = flat && record && *record && (**record).movie ? PutMovieIntoHandle((**record).movie, flat)
                                                                        : OSErr(invalidMovie);
        if (err != noErr || GetHandleSize(flat) <= 0) {
            if (flat)
                DisposeHandle(flat);
            SysBeep(20);
            return 1;
        }
        HLock(flat);
        const OSErr added = AddDragItemFlavor(drag, kElementItem, kFlavorMovie, *flat, GetHandleSize(flat), 0);
        DisposeHandle(flat);
        return added == noErr ? int16_t(0) : int16_t(1);
    }
    if (count == 1 && IsClassTX(element.classProc) && !(element.flags & kTextKeepsItsBox)) {
        std::string text;
        if (!TextOfElement(window, &element, &text))
            return -1;
        addNative();
        AddDragItemFlavor(drag, kElementItem, kFlavorText, text.data(), Size(text.size()), 0);
        if (Handle styl = StyleScrapOfElement(window, &element)) {
            HLock(styl);
            AddDragItemFlavor(drag, kElementItem, kFlavorStyle, *styl, GetHandleSize(styl), 0);
            DisposeHandle(styl);
        }
        // Rich text also as its RTF, which other programs take as styled text.
        std::string rtf;
        if (RichTextOfElement(window, &element, &rtf))
            AddDragItemFlavor(drag, kElementItem, kFlavorRTF, rtf.data(), Size(rtf.size()), 0);
        return 0;
    }
    // The receiver asks for what it takes; the rendering waits until then.
    SetDragSendProc(drag, QVSendDataProc, reinterpret_cast<void*>(uintptr_t(uint32_t(window))));
    AddDragItemFlavor(drag, kElementItem, kFlavorPDF, nullptr, 0, 0);
    AddDragItemFlavor(drag, kElementItem, kFlavorPicture, nullptr, 0, 0);
    addNative();
    return 0;
}

OSErr QVSendDataProc(FlavorType flavor, void* refCon, DragItemRef item, DragRef drag)
{
    const DocWindow window = DocWindow(uint32_t(reinterpret_cast<uintptr_t>(refCon)));
    if (!IsValidWindowRef(window) || !GetWindowState(window))
        return noErr;
    Handle data = nullptr;
    if (flavor == kFlavorPDF) {
        data = MakePDFData(window, 1);
    } else if (flavor == kFlavorPicture) {
        ExportRequest request;
        request.selectedOnly = 1;
        ExportAPICT(window, &request);
        data = request.pictResult;
        if (request.psResult)
            DisposeHandle(request.psResult);
    }
    if (data) {
        HLock(data);
        SetDragItemFlavorData(drag, item, flavor, *data, GetHandleSize(data), 0);
        DisposeHandle(data);
    }
    return noErr;
}

GWorldPtr makeDragWorld(DocWindow window, ElementTableHandle table, const LargeRectRec* selectionLRect, int16_t)
{
    WStateHandle state = GetWindowState(window);
    if (!state || !selectionLRect || !IsElementTable(table))
        return nullptr;
    // The selection's extent in pixels at the window's scale, from (0, 0), a pixel larger right and down.
    Point topLeft{}, bottomRight{};
    LargeToLocal(window, selectionLRect->top, selectionLRect->left, &topLeft);
    LargeToLocal(window, selectionLRect->bottom, selectionLRect->right, &bottomRight);
    const int32_t height = int32_t(bottomRight.v) - topLeft.v + 1, width = int32_t(bottomRight.h) - topLeft.h + 1;
    if (height <= 1 || width <= 1 || height > 4096 || width > 4096)
        return nullptr;   // nothing to show, or too large an image to carry under the pointer
    const Rect r = {0, 0, int16_t(height), int16_t(width)};
    OffWorldRec world;
    if (!CreateOffWorld(&world, &r, 32, CTabHandle(), 1))
        return nullptr;
    WStateRec& ws = **state;
    const int32_t savedV = ws.originV, savedH = ws.originH;
    const int16_t insets[4] = {ws.topInset, ws.leftInset, ws.labelHeight, ws.labelWidth};
    const LargeRectRec savedUpdate = LUpdateRect;
    const DocWindow savedWhat = whatWindow;
    ws.originV = selectionLRect->top;
    ws.originH = selectionLRect->left;
    ws.topInset = ws.leftInset = ws.labelHeight = ws.labelWidth = 0;
    LUpdateRect = *selectionLRect;
    whatWindow = window;
    LockOffWorld(&world, 0);
    SetOffWorldGlobal(&world);
    ForEachLinked(table, [&](int16_t i) {
        ElementRec* e = ElementAt(table, i);
        if (!(e->flags & kElemFlagSelected) || (e->flags & kElemFlagHidden))
            return;
        e->flags |= kElemFlagInDragImage;
        QVSendMessage(e->classProc, kMsgDraw, window, e);
        StandardGraphics(nullptr);
    });
    SetOffWorldGlobal(nullptr);
    UnlockOffWorld(&world, 0);
    (**state).originV = savedV;
    (**state).originH = savedH;
    (**state).topInset = insets[0];
    (**state).leftInset = insets[1];
    (**state).labelHeight = insets[2];
    (**state).labelWidth = insets[3];
    LUpdateRect = savedUpdate;
    whatWindow = savedWhat;
    ForEachLinked(table, [&](int16_t i) {
        if (ElementAt(table, i)->flags & kElemFlagSelected)
            ElementAt(table, i)->flags &= ~kElemFlagInDragImage;
    });
    return world.world;
}

RgnHandle makeDragImageMask(PixMapHandle image)
{
    if (!image || !*image)
        return nullptr;
    const PixMap pm = **image;
    const int16_t height = int16_t(pm.bounds.bottom - pm.bounds.top), width = int16_t(pm.bounds.right - pm.bounds.left);
    if (height <= 0 || width <= 0 || pm.pixelSize != 32 || !pm.baseAddr)
        return nullptr;
    const int32_t rowBytes = GetPixRowBytes(image);
    const int16_t maskRow = int16_t(((width + 15) / 16) * 2);
    std::vector<uint8_t> bits(size_t(maskRow) * size_t(height), 0);
    const bool argbBytes = pm.pixelFormat == k32ARGBPixelFormat;
    for (int16_t v = 0; v < height; v++) {
        const uint8_t* row = reinterpret_cast<const uint8_t*>(pm.baseAddr) + size_t(v) * size_t(rowBytes);
        for (int16_t h = 0; h < width; h++) {
            uint32_t word = 0;
            std::memcpy(&word, row + size_t(h) * 4, 4);
            RGBColor rgb{};
            if (argbBytes) {
                const uint8_t* p = row + size_t(h) * 4;
                rgb = {uint16_t(p[1] * 257), uint16_t(p[2] * 257), uint16_t(p[3] * 257)};
            } else {
                rgb = {uint16_t(((word >> 16) & 0xFF) * 257), uint16_t(((word >> 8) & 0xFF) * 257),
                       uint16_t((word & 0xFF) * 257)};
            }
            int32_t on = 0;
            colorSearchProc(&rgb, &on);
            if (on)
                bits[size_t(v) * size_t(maskRow) + size_t(h / 8)] |= uint8_t(0x80 >> (h % 8));
        }
    }
    BitMap map{};
    map.baseAddr = reinterpret_cast<Ptr>(bits.data());
    map.rowBytes = maskRow;
    map.bounds = {0, 0, height, width};
    RgnHandle mask = NewRgn();
    if (mask && BitMapToRegion(mask, &map) != noErr) {
        DisposeRgn(mask);
        return nullptr;
    }
    return mask;
}

namespace {

// Runs the drag of window's selected elements from the press (local), outline (window coordinates)
// being what moves; after it a drop on the desktop's trash cuts them.
void DragSelectedElements(DocWindow window, RgnHandle outline, ElementTableHandle table, const LargeRectRec& bounds,
                          Point local, const EventRecord& pressEvent)
{
    const int16_t first = FirstSelected(table, nullptr);
    if (first < 0 || (ElementAt(table, first)->flags & kElemFlagLocked))
        return;
    DragRef drag = nullptr;
    if (NewDrag(&drag) != noErr)
        return;
    ourDragGlobals.sourceKind = kDragSourceElements;
    if (makeDragData(drag, window) != 0) {
        ourDragGlobals.sourceKind = kDragSourceNone;
        DisposeDrag(drag);
        return;
    }
    Point global = local;
    WindowLocalToGlobal(window, &global);
    GWorldPtr image = makeDragWorld(window, table, &bounds, 1);
    RgnHandle mask = image ? makeDragImageMask(GetGWorldPixMap(image)) : nullptr;
    RgnHandle globalOutline = NewRgn();
    CopyRgn(outline, globalOutline);
    OffsetRgn(globalOutline, int16_t(global.h - local.h), int16_t(global.v - local.v));
    ChangeDragBehaviors(drag, 0, kDragBehaviorZoomBackAnimation);
    Rect itemBounds{};
    GetRegionBounds(globalOutline, &itemBounds);
    SetDragItemBounds(drag, kElementItem, &itemBounds);
    if (image)
        SetDragImage(drag, GetGWorldPixMap(image), mask, Point{itemBounds.top, itemBounds.left}, kDragRegionAndImage);
    EventRecord event = pressEvent;
    event.what = mouseDown;
    event.where = global;
    const OSErr tracked = TrackDrag(drag, &event, globalOutline);
    if (image)
        DisposeGWorld(image);
    if (IsValidWindowRef(window))
        InvalXRect(window, &bounds);
    if (mask)
        DisposeRgn(mask);
    DragAttributes attributes = 0;
    GetDragAttributes(drag, &attributes);
    if ((tracked == noErr || tracked == userCanceledErr) && !(attributes & kDragInsideSenderApplication)) {
        AEDesc location{typeNull, nullptr};
        GetDropLocation(drag, &location);
        if (DropLocationIsFinderTrash(&location) && IsValidWindowRef(window)) {
            CutDraw(window);
            SetDirty(1);
        }
        AEDisposeDesc(&location);
    }
    ourDragGlobals.sourceKind = kDragSourceNone;
    DisposeDrag(drag);
    DisposeRgn(globalOutline);
    mouseOffset = Point{0, 0};
}

}  // namespace

int16_t DragStuff(DocWindow window, RgnHandle outline, int16_t isCells, Handle elementTable,
                  const LargeRectRec* selectionLRect, ClickRec* click)
{
    if (!click || !outline || !IsValidWindowRef(window))
        return 0;
    // The press, in window and in global coordinates.
    const Point local = click->where;
    Point global = local;
    WindowLocalToGlobal(window, &global);
    if (!WaitMouseMoved(global))
        return 0;
    if (!isCells) {
        ElementTableHandle table(elementTable);
        LargeRectRec bounds{};
        if (IsElementTable(table) && TableLRect(window, table, &bounds, 1, nullptr) >= 0)
            DragSelectedElements(window, outline, table, selectionLRect ? *selectionLRect : bounds, local,
                                 click->event);
        return 1;
    }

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
    const DropKind kind = DropKindOf(window);
    const bool drawing = kind == DropKind::Drawing || kind == DropKind::Background;
    switch (message) {
    case kDragTrackingEnterHandler:
        DragAccepted(state) = 0;
        break;
    case kDragTrackingEnterWindow:
        DragAccepted(state) = 0;
        ourDragGlobals.inOtherPane = 0;
        HiliteShown(state) = 0;
        if (kind == DropKind::Library) {
            libraryStartItem = LibHeader(WindowLibrary(window))->selected;
            libraryDroppedOn = 0;
        }
        if (kind != DropKind::None)
            DragAccepted(state) = Accepts(kind, drag) ? 1 : 0;
        if (drawing)
            SnapDragToGrid(window, drag);
        break;
    case kDragTrackingInWindow: {
        if (kind == DropKind::Split)
            return TrackOverPanes(window, state, drag);
        if (!DragAccepted(state))
            return dragNotAcceptedErr;
        if (drawing)
            ConstrainDragToGrid(window, drag);
        if (kind == DropKind::Library) {
            // The library selects the item under the mouse and scrolls at its edges.
            MouseTrackRec track{};
            track.mouse = LocalMouse(window, drag);
            QVSendMessage((**state).classProc, kMsgGetMouse, window, &track);
            break;
        }
        if (kind == DropKind::None || !OutsideItsSource(drag))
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
        // Passed over and left, a library shows again the item it had selected when the drag came in.
        if (kind == DropKind::Library && libraryDroppedOn != window && LibHeader(WindowLibrary(window))
            && LibHeader(WindowLibrary(window))->selected != libraryStartItem)
            SelectLibItem(window, libraryStartItem);
        DragAccepted(state) = 0;
        ourDragGlobals.inOtherPane = 0;
        break;
    default: break;
    }
    return noErr;
}

OSErr MyReceiveDropHandler(WindowRef window, void* refCon, DragRef drag)
{
    elementsCopiedTo = 0;
    const OSErr result = ReceiveDropOn(window, refCon, drag);
    if (elementsCopiedTo && IsValidWindowRef(elementsCopiedTo)) {
        const int16_t index = GetDocumentIndexForQVDocWindow(elementsCopiedTo);
        if (index >= 0)
            SwitchToDoc(index);
    }
    elementsCopiedTo = 0;
    return result;
}

namespace {

OSErr ReceiveDropOn(WindowRef window, void*, DragRef drag)
{
    WStateHandle state = GetWindowState(window);
    if (!state || !DragAccepted(state))
        return dragNotAcceptedErr;
    DocumentOfWindow current(window);
    const DropKind kind = DropKindOf(window);
    if (kind == DropKind::None)
        return dragNotAcceptedErr;
    localMouse = LocalMouse(window, drag);
    if (kind == DropKind::Split) {
        // The pane under the drop takes it as a window of its kind would.
        ProcPtr cls = 0;
        const int16_t pane = PaneUnder(window, localMouse, &cls, nullptr);
        if (HiliteShown(state))
            HideHilite(state, drag);
        ourDragGlobals.inOtherPane = 0;
        Handle info = pane ? PreparePane(cls, window) : Handle();
        if (!info)
            return dragNotAcceptedErr;
        WStateHandle paneState = GetWindowState(window);
        const OSErr result = pane == 1 ? ReceiveOnDataSheet(window, paneState, drag, localMouse)
                                       : ReceiveOnDrawing(window, paneState, drag, localMouse);
        UnpreparePane(cls, window, info);
        // Both panes drawn again, through the window's routing (which leaves it split as it was).
        SplitWindClass(kMsgDrawContent, window, nullptr);
        return result;
    }
    if (kind == DropKind::Library) {
        HiliteShown(state) = 0;
        libraryDroppedOn = window;   // the drop sets the selection it leaves
        return ReceiveLibraryDrop(window, drag, localMouse);
    }
    const OSErr result = kind == DropKind::DataSheet ? ReceiveOnDataSheet(window, state, drag, localMouse)
                                                     : ReceiveOnDrawing(window, state, drag, localMouse);
    HiliteShown(state) = 0;
    return result;
}

}  // namespace

Handle ConvertDragTextToCells(const char* text, int32_t length, TextCutRec* cut)
{
    if (!text || length < 0)
        return nullptr;
    Handle h = NewHandle(length);
    if (!h)
        return nullptr;
    if (length > 0)
        std::memcpy(*h, text, size_t(length));
    Handle block = TextToCell(h, '\t', cut);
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
    TextCutRec cut;
    Handle block = ConvertDragTextToCells(text, length, &cut);
    if (!block)
        return;
    // What the sheet cannot hold is told, as a paste tells it: never dropped unseen.
    if (PasteData(block, true, saveUndo)) {
        TellWhatTheTextLeftOut(cut);
        TellWhatThePasteLeftOut(block, target);
    }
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
    case FOUR_CHAR_CODE("PNGf"): return kImportPicture;   // read by the graphics importers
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
    default: {
        // Any other picture the graphics importers read (PNG, GIF, bitmaps ...): its entry in the picture list.
        QVTypeList* list = GetQVTypeList(kTypeListPictures);
        int32_t service = 0;
        for (int32_t i = 0; list && i < list->count && !service; i++)
            if (list->elements[i].fileType == file->fileType && list->elements[i].service == kImportPicture)
                service = kImportPicture;
        DisposeQVTypeList(&list);
        return service;
    }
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
    if (pasteDraggedPicto) {
        pasteDraggedPicto = 0;
        ElementTableHandle table = pastePictTable;
        pastePictTable = ElementTableHandle();
        if (IsValidWindowRef(pasteWindow) && GetWindowState(pasteWindow) && IsElementTable(table))
            PastePicto(pasteWindow, table);
        if (IsElementTable(table))
            DeleteATable(pasteWindow, table, 0);
    }
    if (pasteDraggedMovie) {
        pasteDraggedMovie = 0;
        const Movie movie = pasteMovie;
        pasteMovie = 0;
        if (IsValidWindowRef(pasteWindow) && GetWindowState(pasteWindow) && DrawOrBackwindow(pasteWindow)) {
            if (MakeMovieObjectFromScrap(pasteWindow, movie, pasteMoviePoint))
                SetDirty(1);
        } else {
            DisposeMovie(movie);
        }
    }
    if (pasteFileData) {
        pasteFileData = 0;
        int16_t placement = kImportPlaceAtSelection;
        if (currentPrefs)
            std::swap(placement, (**currentPrefs).importPlacement);
        droppedFileImported = DoImports(pasteWindow, int16_t(droppedFileServiceType), &droppedFileFiling) != 0;
        if (currentPrefs)
            (**currentPrefs).importPlacement = placement;
    }
}

void myLiveReceiveHandler()
{
    if (ApplicationInFront())
        CarryOutWaitingDrops();
}
