// LibraryWindow.cpp - the chart-library windows (LibClass): opening and closing libraries, the grid of
// item cells, selection, scrolling, and the libraries opened at start-up (see LibraryWindows.h).
#include "document/windows/library/LibraryWindows.h"

#include "core/ResourceStrings.h"
#include "document/windows/DocumentWindows.h"
#include "document/notebook/DragHandlers.h"
#include "document/windows/library/LibraryDrags.h"
#include "document/windows/library/LibraryOldFiles.h"
#include "document/windows/library/LibraryRecords.h"
#include "drawing/core/ElementTable.h"
#include "fileio/library/LibraryFiles.h"
#include "chart/objects/ChartAppend.h"
#include "framework/Alerts.h"
#include "framework/FileClass.h"
#include "shell/WindowKinds.h"
#include "framework/ClassMessages.h"
#include "framework/WindowClasses.h"
#include "framework/WindowEvents.h"
#include "framework/WindowState.h"
#include "framework/WindowTable.h"
#include "shell/TemplateMenus.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/controls/Controls.h"
#include "toolbox/files/Files.h"
#include "toolbox/memory/Procedures.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/resources/ShareFolder.h"
#include "toolbox/windows/Windows.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

// Runs the library windows through one message handler, LibClass, which dispatches to the procs
// here and hands messages it doesn't know to FloatWindClass. Opening runs from OpenALibraryAt
// through OpenALibrary to kMsgNew, where NewProc hangs a library handle on the window state's
// classData; the other procs find their items there. SizeStructure derives the column count and
// document size from the window, then SetScrollProc clamps the scroll origin, so drawing and hit
// testing, which both use GetLibItemRect, agree. The selection is an index in the library header,
// shown by an XOR frame that a second drawing erases.
DocWindow StandardLibraryWindow = 0;
// Counts the windows NewProc has finished; closing one does not lower it here. Only its remainder
// by 3 matters, for staggering new windows.
int16_t LibraryOffset = 0;
// Index of the item under the latest content click, or -1 when the click met none. It is set
// before the drag starts.
int16_t StartLibItem = -1;

namespace {

constexpr int16_t kSheetTexts = 1299;
constexpr int16_t kStandardLibraryName = 21;
constexpr int16_t kLibraryFolderName = 22;
constexpr int16_t kOldItemsAlert = 2007;
constexpr int16_t kLibraryDamagedAlert = 82;
constexpr int16_t kTopBar = 18;
constexpr int16_t kScrollBarWidth = 11;
constexpr int16_t kWindowWidth = 93;
// Height below the top inset; NewProc adds the inset when it sizes the window.
constexpr int16_t kWindowHeight = 234;
// Reference value given to the scroll bar so that ScrollBarOf can tell it from other controls.
constexpr int16_t kScrollReference = 1;
constexpr int16_t kItemInset = 6;
// Bit in the window state's flags that keeps HideShowLibraries from touching a library opened as
// hidden.
constexpr uint32_t kLibHiddenFlag = 0x400;
constexpr int kMaxFolderLevels = 8;

// Looks the bar up by its reference value on each call, so no control handle is stored. Control
// indexes start at 1, and 0 comes back when there is no root control or no match.
ControlRef ScrollBarOf(DocWindow window)
{
    ControlRef root = 0;
    if (GetRootControl(window, &root) != noErr || !root)
        return 0;
    UInt16 n = 0;
    CountSubControls(root, &n);
    for (UInt16 i = 1; i <= n; ++i) {
        ControlRef c = 0;
        if (GetIndexedSubControl(root, i, &c) == noErr
            && reinterpret_cast<intptr_t>(GetControlReference(c)) == kScrollReference)
            return c;
    }
    return 0;
}

int16_t TopOf(DocWindow window)
{
    WStateHandle state = GetWindowState(window);
    return state ? (**state).topInset : int16_t(0);
}

// The scroll origin in pixels.
int32_t OriginOf(DocWindow window)
{
    WStateHandle state = GetWindowState(window);
    // originV holds 256 units to the pixel, so a stored 2560 is an origin of 10 pixels. Code that
    // writes it must multiply by 256 again.
    return state ? (**state).originV / 256 : 0;
}

// The result is at least 1, even without a header, so callers can divide by it.
int16_t ColumnsOf(Handle library)
{
    const LibHeaderRec* header = LibHeader(library);
    return header && header->columns > 0 ? header->columns : int16_t(1);
}

int16_t RowsOf(Handle library)
{
    const LibHeaderRec* header = LibHeader(library);
    const int16_t columns = ColumnsOf(library);
    // Rounds up so that a part-filled last row counts: 7 items in 3 columns give (7 + 2) / 3 = 3
    // rows.
    return header ? int16_t((header->count + columns - 1) / columns) : int16_t(0);
}

// Returns 1 when the window is complete. On 0 any window made here is gone again, but the file is
// still open and the caller must close it.
int16_t NewProc(LibOpenRec* open)
{
    if (!open)
        return 0;
    WindowCreationRec rec{};
    rec.kind = kWindowKindFloat;
    rec.flags = 0x100;
    if (FloatWindClass(kMsgNew, 0, &rec) != 1 || !rec.window)
        return 0;
    const DocWindow window = rec.window;
    WStateHandle state = GetWindowState(window);
    (**state).classProc = ProcPtr(ProcedureID(LibClass));
    ChangeWindowAttributes(window, kWindowResizableAttribute, 0);
    // The title is a length byte followed by UTF-8 text. Bytes that are not valid UTF-8 give no
    // string, and the title is then left alone.
    if (CFStringRef title = CFStringCreateWithBytes(nullptr, open->title + 1, open->title[0], kCFStringEncodingUTF8,
                                                    false)) {
        SetWindowTitleWithCFString(window, title);
        CFRelease(title);
    }

    // The block starts as a cleared header, so it holds no items until one of the builders below
    // fills it.
    Handle library = NewHandleClear(kLibHeaderSize);
    if (!library) {
        FloatWindClass(kMsgClose, window, nullptr);
        return 0;
    }
    LibHeaderRec* header = LibHeader(library);
    header->ownerWindow = window;
    header->columns = 1;
    header->fileRef = open->refNum;
    // -1 means that no item is selected; HiliteLibItem draws nothing for it.
    header->selected = -1;
    header->readOnly = open->readOnly;
    header->oldFormat = open->oldFormat;
    if (!open->oldFormat)
        header->spec = open->spec;
    (**GetWindowState(window)).classData = library;
    // The builders get only the window, so classData must already hold the header when they run.
    bool oldItems = false;
    const bool built = open->oldFormat ? BuildLibraryStuff(window, &oldItems) : BuildNewLibraryStuff(window);
    if (!built) {
        // The caller closes the file; the window and what was read go.
        Handle read = (**GetWindowState(window)).classData;
        (**GetWindowState(window)).classData = nullptr;
        // Frees the handle read back from classData instead of the local one, so whatever handle
        // the builder left there is the one released.
        DisposeV7Library(read);
        // Goes straight to FloatWindClass because the drag handlers that CloseProc removes have
        // not been installed yet.
        FloatWindClass(kMsgClose, window, nullptr);
        return 0;
    }

    const int16_t t = TopOf(window);
    SizeWindow(window, kWindowWidth, int16_t(t + kWindowHeight), false);
    (**GetWindowState(window)).flags |= 0x80;
    const Rect bar{int16_t(t + kTopBar), int16_t(kWindowWidth - kScrollBarWidth), int16_t(t + kWindowHeight),
                   kWindowWidth};
    // The range starts as 0 to 0; the kMsgSizeStructure call below places the bar and sets its
    // real maximum.
    NewControl(window, &bar, nullptr, true, 0, 0, 0, kControlScrollBarLiveProc, kScrollReference);
    Rect bounds{};
    GetAvailableWindowPositioningBounds(GetMainDevice(), &bounds);
    // Staggers windows in a cycle of three. With a top inset of 18 the steps are 0, 20 and 40
    // pixels, so the third window has its left edge 93 + 40 + 10 = 143 pixels from the right
    // bound, and the fourth starts again at step 0.
    const int16_t step = int16_t((LibraryOffset % 3) * std::max<int16_t>(t, 20));
    MoveWindow(window, int16_t(bounds.right - kWindowWidth - step - 10), int16_t(bounds.top + 10 + t + step), false);
    ++LibraryOffset;
    // Must follow NewControl, since it positions the bar, and come before ShowWindow, since it
    // sets the view rectangle and columns that drawing uses.
    LibClass(kMsgSizeStructure, window, nullptr);

    InstallDragWindowHandlers(window);
    if (open->standard)
        StandardLibraryWindow = window;
    // A library that is not hidden is still left unshown when no document window is current;
    // HideShowLibraries can show it later.
    if (open->hidden) {
        (**GetWindowState(window)).flags |= kLibHiddenFlag;
    } else if (GetCurrentDocumentWindow() != 0) {
        ShowWindow(window);
        // Items of an older program make the library read-only: the alert tells why nothing can be changed.
        if (oldItems)
            OKAlert(kOldItemsAlert);
    }
    return 1;
}

int16_t CloseProc(DocWindow window)
{
    Handle library = WindowLibrary(window);
    if (LibHeaderRec* header = LibHeader(library)) {
        // fileRef comes from one of two openers, so oldFormat has to choose the matching way to
        // close it.
        if (header->oldFormat)
            CloseOldLibrary(header->fileRef);
        else
            FSCloseFork(header->fileRef);
        (**GetWindowState(window)).classData = nullptr;
        DisposeV7Library(library);
    }
    // Clears the global so that it does not go on naming a closed window.
    if (window == StandardLibraryWindow)
        StandardLibraryWindow = 0;
    RemoveDragWindowHandlers(window);
    return FloatWindClass(kMsgClose, window, nullptr);
}

// Recomputes everything that depends on the window's size: the bar's place, the view, the columns
// and the document size. It has to run after each change of size, because GetLibItemRect relies on
// the stored results.
int16_t SizeStructure(DocWindow window)
{
    Handle library = WindowLibrary(window);
    WStateHandle state = GetWindowState(window);
    if (!library || !state)
        return 0;
    Rect port{};
    GetWindowPortBounds(window, &port);
    Rect view = port;
    view.top = int16_t(port.top + TopOf(window) + kTopBar);
    if (ControlRef bar = ScrollBarOf(window)) {
        HideControl(bar);
        // The bar ends short of the bottom edge, where ClickProc looks for the grow corner. The
        // lower limit of 0 keeps a very low window from giving a negative height.
        SizeControl(bar, kScrollBarWidth, int16_t(std::max(0, view.bottom - view.top - 8)));
        MoveControl(bar, int16_t(view.right - 10), int16_t(view.top - 1));
        ShowControl(bar);
    }
    view.right = int16_t(view.right - 10);
    (**state).viewRect = view;
    (**state).activeRect = view;
    // Only whole cells count as columns, with one as the minimum for a view narrower than a cell.
    LibHeader(library)->columns = int16_t(std::max(1, (view.right - view.left) / kTemplateCellWidth));
    // RowsOf reads the column count from the header, so this must come after the line above.
    const int32_t rows = RowsOf(library);
    // The 6 extra pixels leave the same gap under the last row as above the first. Taking at least
    // the view's height less one gives a short library a scroll range of 0.
    const int32_t height = std::max<int32_t>(rows * kTemplateCellHeight + 6, view.bottom - view.top - 1);
    (**state).docHeight = height * 256;
    (**state).docWidth = std::max<int32_t>(LibHeader(library)->columns * kTemplateCellWidth + 6,
                                           view.right - view.left - 1) * 256;
    // A larger view or fewer rows can leave the old origin past the end, so the scroll position is
    // settled last.
    return LibClass(kMsgSetScroll, window, nullptr);
}

// Brings the origin into range and copies it to the bar. With a document of 500 pixels and a view
// of 216 the largest origin is 284, so an origin of 300 becomes 284 and is stored as 72704.
int16_t SetScrollProc(DocWindow window)
{
    WStateHandle state = GetWindowState(window);
    ControlRef bar = ScrollBarOf(window);
    if (!state || !bar)
        return 0;
    const Rect view = (**state).viewRect;
    const int32_t maxOrigin = std::max<int32_t>(0, (**state).docHeight / 256 - (view.bottom - view.top));
    const int32_t origin = std::clamp<int32_t>(OriginOf(window), 0, maxOrigin);
    // Compared before the new origin and maximum are written; afterwards both tests would find no
    // difference and the view would not be redrawn.
    const bool changed = origin != OriginOf(window) || GetControl32BitMaximum(bar) != std::min<int32_t>(maxOrigin, 15000);
    (**state).originV = origin * 256;
    // The cap of 15000 keeps the maximum within the 16-bit argument.
    SetControlMaximum(bar, int16_t(std::min<int32_t>(maxOrigin, 15000)));
    SetControlValue(bar, int16_t(origin));
    if (changed)
        InvalWindowRect(window, &view);
    return 1;
}

int16_t DrawProc(DocWindow window)
{
    Handle library = WindowLibrary(window);
    WStateHandle state = GetWindowState(window);
    if (!library || !state)
        return 0;
    SetPortWindowPort(window);
    Rect port{};
    GetWindowPortBounds(window, &port);
    DrawTopArea(window);
    DrawControls(window);
    const Rect active = (**state).activeRect;
    // Cells scrolled partly out of view would otherwise paint over the top bar and the scroll bar.
    // The clip goes back to the whole port at the end.
    ClipRect(&active);
    const int16_t count = LibHeader(library)->count;
    for (int16_t i = 0; i < count; ++i) {
        Rect r{};
        GetLibItemRect(window, library, i, &r);
        Rect meet{};
        if (!SectRect(&r, &active, &meet))
            continue;
        // Works on local copies, so drawing does not depend on a pointer into the library's block.
        const LibItemDescRec desc = *LibItem(library, i);
        TemplateDesc cell;
        static_assert(sizeof cell == sizeof desc);
        // The assertion compares sizes only; the two structures must also keep the same field
        // layout for this copy to mean anything.
        std::memcpy(&cell, &desc, sizeof cell);
        DrawTheTemplate(&cell, &r, 0);
    }
    // Comes after the cells because the frame is XORed onto them; drawn earlier, it would be
    // painted over.
    HiliteLibItem(window, LibHeader(library)->selected);
    ClipRect(&port);
    PenNormal();
    return 1;
}

// Serves both kMsgGrow and kMsgJustChangedSize. The base class acts first, then a window narrower
// than one cell is widened to a cell with its height kept.
int16_t GrowProc(DocWindow window, void* data, int16_t message)
{
    FloatWindClass(message, window, data);
    Rect port{};
    GetWindowPortBounds(window, &port);
    if (port.right - port.left < kTemplateCellWidth)
        SizeWindow(window, kTemplateCellWidth, int16_t(port.bottom - port.top), true);
    // Read again because the size may just have been corrected.
    GetWindowPortBounds(window, &port);
    InvalWindowRect(window, &port);
    return SizeStructure(window);
}

// Scrolls by rows (parts 1, 5 up; 2, 6 down) or to the thumb (9).
int16_t ScrollProc(DocWindow window, int16_t part)
{
    WStateHandle state = GetWindowState(window);
    ControlRef bar = ScrollBarOf(window);
    if (!state || !bar)
        return 0;
    int32_t origin = OriginOf(window);
    switch (part) {
    case 1: case 5: origin -= kTemplateCellHeight; break;
    case 2: case 6: origin += kTemplateCellHeight; break;
    // For the thumb the bar's own value is the new origin in pixels.
    case 9: origin = GetControlValue(bar); break;
    default: return 0;
    }
    (**state).originV = std::max<int32_t>(0, origin) * 256;
    const Rect view = (**state).viewRect;
    // Needed here because the new origin is already stored: SetScrollProc sees a change only if it
    // has to clamp the origin or alter the range, so a plain scroll would not be redrawn.
    InvalWindowRect(window, &view);
    return SetScrollProc(window);
}

// Expects click->where in window coordinates, as ClickProc prepares it.
int16_t ContentClickProc(DocWindow window, ClickRec* click)
{
    if (!click)
        return 0;
    Point local = click->where;
    if (local.v < TopOf(window) + kTopBar) {
        ClickLibMenu(window);
        return 1;
    }
    const int16_t index = FindLibItem(window, local);
    StartLibItem = index;
    // An index of -1 clears the selection, so a click between items deselects.
    SelectLibItem(window, index);
    if (index < 0)
        return 1;
    Rect r{};
    GetLibItemRect(window, WindowLibrary(window), index, &r);
    // Takes one pixel off the right and bottom for the drag outline.
    r.right = int16_t(r.right - 1);
    r.bottom = int16_t(r.bottom - 1);
    RgnHandle outline = NewRgn();
    RectRgn(outline, &r);
    DragLibStuff(window, outline, index, click);
    // The region belongs to this function and goes as soon as the drag returns, so DragLibStuff
    // must not keep it.
    DisposeRgn(outline);
    return 1;
}

int16_t ClickProc(DocWindow window, ClickRec* click)
{
    // The base class sees the click first, and a nonzero answer means it has dealt with it.
    if (FloatWindClass(kMsgClick, window, click) != 0)
        return 1;
    if (!click)
        return 0;
    WStateHandle state = GetWindowState(window);
    Point local = click->where;
    // The click arrives in global coordinates, while the control, corner and view tests below need
    // local ones.
    WindowGlobalToLocal(window, &local);
    ControlRef control = 0;
    const ControlPartCode part = FindControl(local, window, &control);
    if (control && control == ScrollBarOf(window) && part != 0) {
        const ControlPartCode hit = TrackControl(control, local, nullptr);
        switch (hit) {
        case kControlUpButtonPart: return ScrollProc(window, 1);
        case kControlDownButtonPart: return ScrollProc(window, 2);
        case kControlPageUpPart: return ScrollProc(window, 5);
        case kControlPageDownPart: return ScrollProc(window, 6);
        case kControlIndicatorPart: return ScrollProc(window, 9);
        default: return 1;
        }
    }
    Rect port{};
    GetWindowPortBounds(window, &port);
    // The grow corner is the 11 by 11 pixel square at the bottom right.
    const Rect grow{int16_t(port.bottom - 11), int16_t(port.right - 11), port.bottom, port.right};
    if (PtInRect(local, &grow))
        return LibClass(kMsgGrow, window, click);
    const Rect active = (**state).activeRect;
    if (PtInRect(local, &active)) {
        // While AppendingData is set, clicks on the items are swallowed, so neither the selection
        // nor a drag can start.
        if (AppendingData)
            return 1;
        // Changes a copy, so the caller's record keeps its global point.
        ClickRec inside = *click;
        inside.where = local;
        return LibClass(kMsgContentClick, window, &inside);
    }
    const Rect tiny = GetTinyMenuRect(window);
    if (PtInRect(local, &tiny))
        ClickLibMenu(window);
    return 1;
}

// While something is dragged over the window: the item under the mouse (clipped to the view) selected; the
// view scrolled down when the mouse is below it, up when above it and the tracking allows.
int16_t GetMouseProc(DocWindow window, MouseTrackRec* track)
{
    WStateHandle state = GetWindowState(window);
    if (!state || !track)
        return 0;
    const Rect view = (**state).viewRect;
    Point inside = track->mouse;
    // Rectangles exclude their bottom and right edges, hence the 1 taken off: in a view from 38 to
    // 254 a mouse at 300 is treated as 253.
    inside.v = std::clamp<int16_t>(inside.v, view.top, int16_t(view.bottom - 1));
    inside.h = std::clamp<int16_t>(inside.h, view.left, int16_t(view.right - 1));
    // In a gap between items FindLibItem gives -1, which removes the selection.
    SelectLibItem(window, FindLibItem(window, inside));
    if (track->mouse.v >= view.bottom)
        return ScrollProc(window, 2);
    if (track->mouse.v < view.top && !track->noUp)
        return ScrollProc(window, 1);
    return PtInRect(track->mouse, &view) ? 1 : 0;
}

// Compares two length-prefixed UTF-8 names without regard to case. A name that is not valid UTF-8
// yields no string and so equals nothing, itself included.
bool EqualNames(const unsigned char* a, const unsigned char* b)
{
    CFStringRef x = CFStringCreateWithBytes(nullptr, a + 1, a[0], kCFStringEncodingUTF8, false);
    CFStringRef y = CFStringCreateWithBytes(nullptr, b + 1, b[0], kCFStringEncodingUTF8, false);
    const bool same = x && y && CFStringCompare(x, y, kCFCompareCaseInsensitive) == kCFCompareEqualTo;
    if (x)
        CFRelease(x);
    if (y)
        CFRelease(y);
    return same;
}

// Judges by the text after the last dot in any case: "Rings.LB7" passes, while "Rings.lb7.bak" and
// ".lb7" do not.
bool HasLibraryName(const std::string& name)
{
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos || name[0] == '.')
        return false;
    std::string ext = name.substr(dot + 1);
    for (char& c : ext)
        c = char(std::tolower(uint8_t(c)));
    return ext == "lb7" || ext == "lb6" || ext == "lb2" || ext == "lbr";
}

// Opens the libraries of folder and of its folders, at most 8 levels down; links are never followed.
void OpenLibrariesIn(const std::string& folder, int level)
{
    if (level >= kMaxFolderLevels)
        return;
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return;
    std::vector<std::string> names;
    // Besides hidden files this drops "." and "..", which would send the recursion back into the
    // same folder or its parent.
    while (dirent* entry = readdir(dir))
        if (entry->d_name[0] != '.')
            names.emplace_back(entry->d_name);
    // The names are all collected first, so no directory stays open while subfolders are read and
    // libraries opened.
    closedir(dir);
    // readdir promises no order; sorting makes the windows open in the same sequence each time.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        const std::string path = folder + "/" + name;
        struct stat st{};
        // lstat reports on a link itself; stat would report on its target and the link test could
        // never succeed.
        if (lstat(path.c_str(), &st) != 0 || S_ISLNK(st.st_mode))
            continue;
        if (S_ISDIR(st.st_mode))
            OpenLibrariesIn(path, level + 1);
        else if (S_ISREG(st.st_mode) && HasLibraryName(name))
            OpenALibraryAt(path.c_str());
    }
}

}  // namespace

// kMsgNew and kMsgGetFilingInfo work without a window; the other messages handled here answer 0
// when there is none.
int16_t LibClass(int16_t message, DocWindow window, void* data)
{
    switch (message) {
    case kMsgNew: return NewProc(static_cast<LibOpenRec*>(data));
    case kMsgClose: return window ? CloseProc(window) : 0;
    case kMsgDrawContent: return window ? DrawProc(window) : 0;
    case kMsgClick: return window ? ClickProc(window, static_cast<ClickRec*>(data)) : 0;
    case kMsgGrow:
    case kMsgJustChangedSize: return window ? GrowProc(window, data, message) : 0;
    case kMsgSizeStructure: return window ? SizeStructure(window) : 0;
    case kMsgContentClick: return window ? ContentClickProc(window, static_cast<ClickRec*>(data)) : 0;
    // The data points to a 16-bit part code, one of those ScrollProc knows.
    case kMsgScroll: return window && data ? ScrollProc(window, *static_cast<int16_t*>(data)) : 0;
    case kMsgSetScroll: return window ? SetScrollProc(window) : 0;
    case kMsgGetFilingInfo: return LibraryFilingInfo(static_cast<FileParamRec*>(data));
    case kMsgGetMouse: return window ? GetMouseProc(window, static_cast<MouseTrackRec*>(data)) : 0;
    case kMsgShowPalette:
        if (!window)
            return 0;
        ShowWindow(window);
        return 1;
    case kMsgHidePalette:
        if (!window)
            return 0;
        HideWindow(window);
        return 1;
    default: return FloatWindClass(message, window, data);
    }
}

// Gives the item's place in window coordinates with scrolling applied, or an empty rectangle for a
// negative index or a window without state. The index is not checked against the item count.
void GetLibItemRect(DocWindow window, Handle library, int16_t index, Rect* r)
{
    WStateHandle state = GetWindowState(window);
    *r = Rect{};
    if (!state || index < 0)
        return;
    const int16_t columns = ColumnsOf(library);
    const Rect view = (**state).viewRect;
    // Items fill row by row: with 3 columns, index 7 lies in row 7 / 3 = 2 and column 7 % 3 = 1,
    // both counted from 0.
    const int32_t top = view.top + (index / columns) * kTemplateCellHeight - OriginOf(window);
    const int32_t left = view.left + (index % columns) * kTemplateCellWidth;
    // In a long library a far row can lie beyond 16 bits; the clamp keeps it from wrapping round
    // into the view.
    r->top = int16_t(std::clamp<int32_t>(top + kItemInset, -32000, 32000));
    r->left = int16_t(left + kItemInset);
    r->bottom = int16_t(std::clamp<int32_t>(top + kTemplateCellHeight, -32000, 32000));
    r->right = int16_t(left + kTemplateCellWidth);
}

int16_t FindLibItem(DocWindow window, Point where)
{
    Handle library = WindowLibrary(window);
    const LibHeaderRec* header = LibHeader(library);
    if (!header)
        return -1;
    for (int16_t i = 0; i < header->count; ++i) {
        Rect r{};
        GetLibItemRect(window, library, i, &r);
        // Widens the target by 2 pixels on each side. Neighbours stand 6 pixels apart, so 2 pixels
        // that hit neither remain between them.
        InsetRect(&r, -2, -2);
        if (PtInRect(where, &r))
            return i;
    }
    return -1;
}

// Toggles the frame, so calls for one item must come in pairs unless the cell is redrawn between
// them.
void HiliteLibItem(DocWindow window, int16_t index)
{
    Handle library = WindowLibrary(window);
    if (!library || index < 0)
        return;
    Rect r{};
    GetLibItemRect(window, library, index, &r);
    InsetRect(&r, -3, -3);
    r.right = int16_t(r.right - 1);
    r.bottom = int16_t(r.bottom - 1);
    SetPortWindowPort(window);
    PenSize(2, 2);
    PenMode(patXor);
    FrameRect(&r);
    PenNormal();
}

void SelectLibItem(DocWindow window, int16_t index)
{
    LibHeaderRec* header = LibHeader(WindowLibrary(window));
    // Tracking calls this repeatedly for the same item; leaving early avoids erasing and redrawing
    // the same frame.
    if (!header || header->selected == index)
        return;
    const int16_t old = header->selected;
    header->selected = index;
    // The old item's frame is on screen, so this second XOR removes it.
    HiliteLibItem(window, old);
    HiliteLibItem(window, index);
}

void InvalLibraryView(DocWindow window)
{
    if (WStateHandle state = GetWindowState(window)) {
        const Rect view = (**state).viewRect;
        InvalWindowRect(window, &view);
    }
}

// True means the library is open afterwards, including when it was open before the call.
bool OpenALibrary(const unsigned char* name, FSVolumeRefNum vRefNum, int32_t dirID)
{
    if (!name || name[0] == 0)
        return false;
    // The test goes by window title, so a library with the same name from another folder also
    // counts as open and is not loaded.
    if (IsLibraryOpen(name))
        return true;
    FileParamRec record{};
    if (FSMakeFSSpec(vRefNum, dirID, name, &record.spec) != noErr)
        return false;
    FSRef ref{};
    if (FSpMakeFSRef(&record.spec, &ref) != noErr || FillFileNames(ref, &record) != noErr)
        return false;
    const bool version7 = IsVersion7Library(&record);
    record.quiet = 1;
    record.fileFlags |= kFileNoByteOrder;
    LibOpenRec open{};
    open.oldFormat = version7 ? 0 : 1;
    if (version7) {
        if (!FileClass(kMsgOpenFile, 0, &record))
            return false;
        open.refNum = record.refNum;
        open.readOnly = record.readOnly;
    } else {
        if (OpenOldLibraryFile(record.spec, &open.refNum, &open.readOnly) != noErr) {
            OKAlert(kLibraryDamagedAlert);
            return false;
        }
    }
    open.spec = record.spec;
    // Copies the length byte along with the text it counts.
    std::memcpy(open.title, record.utf8Name, size_t(record.utf8Name[0]) + 1);
    Str255 standard{};
    QVGetIndString(standard, kSheetTexts, kStandardLibraryName);
    // The library whose name matches the resource string, in any case, is opened hidden and
    // becomes StandardLibraryWindow.
    if (standard[0] > 0 && EqualNames(open.title, standard))
        open.hidden = open.standard = 1;
    // On success the window owns the open file and CloseProc closes it; on failure it is closed
    // below by the routine that fits its format.
    if (LibClass(kMsgNew, 0, &open))
        return true;
    if (version7)
        FileClass(kMsgCloseFile, 0, &record);
    else
        CloseOldLibrary(open.refNum);
    OKAlert(kLibraryDamagedAlert);
    return false;
}

bool OpenALibraryAt(const char* path)
{
    FSSpec spec{};
    if (!path || FSPathMakeFSSpec(path, &spec) != noErr)
        return false;
    Str255 name{};
    std::memcpy(name, spec.name, size_t(spec.name[0]) + 1);
    return OpenALibrary(name, spec.vRefNum, spec.parID);
}

// A window that holds no library is refused and stays open.
bool CloseALibrary(DocWindow window)
{
    if (!WindowLibrary(window))
        return false;
    return LibClass(kMsgClose, window, nullptr) != 0;
}

void LoadAnyLibraries()
{
    Str255 folderName{};
    QVGetIndString(folderName, kSheetTexts, kLibraryFolderName);
    std::string folder(reinterpret_cast<const char*>(folderName + 1), folderName[0]);
    // The name becomes one path component, so an empty name, a slash, "." or ".." is replaced
    // rather than allowed to lead to another folder.
    if (folder.empty() || folder.find('/') != std::string::npos || folder == "." || folder == "..")
        folder = "Libraries";
    // The shared folder comes first, so when both places hold a library of the same name, the
    // shared one is kept.
    OpenLibrariesIn(ShareFolderPath() + "/" + folder, 0);
    std::string data;
    // A relative XDG_DATA_HOME is ignored. With only HOME=/home/user the base is
    // /home/user/.local/share; with neither variable usable the second search is left out.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
        data = xdg;
    else if (const char* home = std::getenv("HOME"); home && home[0] == '/')
        data = std::string(home) + "/.local/share";
    if (!data.empty())
        OpenLibrariesIn(data + "/corvantine/" + folder, 0);
}

void HideShowLibraries(Boolean show)
{
    bool wanted = false;
    if (show) {
        const DocWindow front = DocWindow(GetFrontWindowOfClass(kDocumentWindowClass, true));
        // Libraries are wanted only when the front document window is a drawing, background or
        // slide window; for another kind they are hidden even if show is true.
        wanted = front && (DrawOrBackwindow(front) || SlideWindow(front));
    }
    for (int16_t i = 0; Windows && i < WindowsAllocated; ++i) {
        const DocWindow window = DocWindow((*Windows)[i].window);
        // Skips empty and freed slots before asking for a library, as a freed slot holds a marker
        // and not a window.
        if (!window || window == DocWindow(kFreeWindowSlot) || !WindowLibrary(window))
            continue;
        WStateHandle state = GetWindowState(window);
        if ((**state).flags & kLibHiddenFlag)
            continue;
        if (wanted && !IsWindowVisible(window))
            ShowWindow(window);
        else if (!wanted && IsWindowVisible(window))
            HideWindow(window);
    }
}
