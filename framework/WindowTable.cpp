// WindowTable.cpp - the window table, window creation and the small window utilities.
#include "framework/WindowTable.h"

#include "core/NumberFormat.h"
#include "framework/WindowEvents.h"
#include "shell/MenuBar.h"
#include "shell/preferences/Preferences.h"
#include "shell/Shell.h"
#include "shell/WindowPositioning.h"
#include "toolbox/ByteOrder.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/controls/Controls.h"
#include "toolbox/dialogs/Dialogs.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/windows/Nibs.h"

#include <cstring>
#include <string>

// Makes the application's windows and records each one in a growable array held in a relocatable
// handle. GetANewWindow turns a kind into a style, reserves a slot, has TGetNewWindow build the
// window from a 'WIND' resource and often a nib, and only then fills the slot; DisposeOfAWindow
// undoes this. InitWindowStorage has to run first: while the table handle is null, creation is
// refused and lookups find nothing. The remaining routines walk either this table or the system's
// window list, and two of them fill or read a window's state record.
THandle<WindowTableEntry> Windows;
int16_t WindowsAllocated = 0;
int16_t windowCount = 0;
// Outlives its table entries: DisposeOfAWindow drops the entry but keeps this window, and
// TGetNewWindow hands it out again.
WindowRef gSharedDrawingWindow = 0;

namespace {

constexpr int16_t kTableGrowth = 5;
constexpr WindowAttributes kDocumentClassAttributes = 0x1A00001F;
constexpr WindowAttributes kFloatingClassAttributes = 0x12000009;
constexpr WindowAttributes kToolbarClassAttributes = 0x02000000;
constexpr int16_t kFloatingWindID = 129;
constexpr int16_t kToolPaletteWindID = 2003;
constexpr int16_t kClassicDialogItems = 1100;
constexpr const char* kDataToolbar = "com.fenholtsw.corvantine.datatoolbar";

// The fields of a 'WIND' resource (big-endian): bounds 8, proc id 2, visible 2, go-away 2, refCon 4,
// title (length-prefixed).
struct WindFields {
    Rect bounds;
    int16_t procID;
    bool visible;
    bool goAway;
    uint32_t refCon;
    Str255 title;
};

// The 18 fixed bytes and the title's length byte make 19 the smallest acceptable size, and the
// title must fit in what follows: a 24-byte resource allows at most 5 title bytes. The title is
// copied out, so nothing in out points into the resource once it is released. On failure out keeps
// its earlier contents.
bool ReadWIND(int16_t id, WindFields* out)
{
    Handle h = GetResource(FOUR_CHAR_CODE("WIND"), id);
    if (!h)
        return false;
    const Size size = GetHandleSize(h);
    const auto* p = reinterpret_cast<const uint8_t*>(*h);
    bool ok = size >= 19 && p[18] <= size - 19;
    if (ok) {
        out->bounds = {ReadBE16(p), ReadBE16(p + 2), ReadBE16(p + 4), ReadBE16(p + 6)};
        out->procID = ReadBE16(p + 8);
        // Only the first byte of each two-byte flag counts, so 0x0100 reads as set.
        out->visible = p[10] != 0;
        out->goAway = p[12] != 0;
        out->refCon = ReadBEU32(p + 14);
        std::memcpy(out->title, p + 18, size_t(p[18]) + 1);
    }
    ReleaseResource(h);
    return ok;
}

// A result of 0 makes GetANewWindow refuse the kind. That includes kWindowKindFloatSmall, which
// has no case here.
int16_t StyleOfKind(int16_t kind)
{
    switch (kind) {
    case kWindowKindData:
    case kWindowKindData2: return kStyleDocument;
    case kWindowKindDrawing: return kStyleDrawing;
    case kWindowKindDialog: return kStyleDialog;
    case kWindowKindFloat: return kStyleFloat;
    case kWindowKindPlain: return kStylePlain;
    case kWindowKindBullet: return kStyleBullet;
    case kWindowKindToolPalette: return kStyleToolPalette;
    case kWindowKindPlain2: return kStylePlain2;
    default: return 0;
    }
}

// Both strings and the nib reference are released here on every path; the window does not depend
// on them once created. Any failure gives 0, which lets MakeDialogWindow try its next source.
WindowRef WindowFromNib(const char* nib, const char* name)
{
    IBNibRef ref = nullptr;
    CFStringRef nibName = CFStringCreateWithCString(nullptr, nib, kCFStringEncodingUTF8);
    OSStatus err = CreateNibReference(nibName, &ref);
    CFRelease(nibName);
    if (err != noErr)
        return 0;
    WindowRef window = 0;
    CFStringRef windowName = CFStringCreateWithCString(nullptr, name, kCFStringEncodingUTF8);
    if (CreateWindowFromNib(ref, windowName, &window) != noErr)
        window = 0;
    CFRelease(windowName);
    DisposeNibReference(ref);
    return window;
}

WindowRef MakeClassWindow(WindowClass cls, WindowAttributes attributes, const Rect& bounds)
{
    WindowRef window = 0;
    return CreateNewWindow(cls, attributes, &bounds, &window) == noErr ? window : 0;
}

// Only 'WIND' 129 becomes a true floating-class window. Every other id becomes a toolbar-class
// window with independent activation scope, so it can be active without taking activation from the
// document window.
WindowRef MakeFloatingWindow(int16_t resID, const Rect& bounds)
{
    if (resID == kFloatingWindID)
        return MakeClassWindow(kFloatingWindowClass, kFloatingClassAttributes, bounds);
    WindowRef window = MakeClassWindow(kToolbarWindowClass, kToolbarClassAttributes, bounds);
    if (window)
        SetWindowActivationScope(window, kWindowActivationScopeIndependent);
    return window;
}

// A dialog: the nib named by its number, else the "dialogs" nib, else a classic dialog from the 'WIND'
// fields and the item list 'DITL' 1100.
WindowRef MakeDialogWindow(int16_t number, const WindFields& w, WindowRef behind)
{
    // Number 8006, for example, is looked for first as window "8006" in nib "8006", then as window
    // "8006" in nib "dialogs".
    const std::string name = std::to_string(number);
    WindowRef window = WindowFromNib(name.c_str(), name.c_str());
    if (!window)
        window = WindowFromNib("dialogs", name.c_str());
    if (window)
        return window;
    Handle items = GetResource(FOUR_CHAR_CODE("DITL"), kClassicDialogItems);
    if (!items)
        return 0;
    // Detaching turns the loaded resource into an ordinary handle that the Resource Manager no
    // longer tracks. HNoPurge then keeps the item list from being discarded while the dialog is
    // built.
    DetachResource(items);
    HNoPurge(items);
    // Created hidden whatever the resource says; TGetNewWindow shows it after the handlers and
    // window kind are set.
    DialogRef dialog = NewColorDialog(nullptr, &w.bounds, w.title, false, w.procID, behind, w.goAway, w.refCon, items);
    DisposeHandle(items);
    return dialog ? GetDialogWindow(dialog) : 0;
}

// Bullet and tool palette windows get no handler here. Both dialog cases use the same event list
// and differ only in how many of its leading entries are registered. The window itself travels as
// the handler's user data.
void InstallEventList(WindowRef window, int16_t style, int16_t dialogNumber)
{
    if (style == kStyleBullet || style == kStyleToolPalette)
        return;
    void* user = reinterpret_cast<void*>(uintptr_t(window));
    if (style == kStyleDialog)
        InstallWindowEventHandler(window, HandleWindowEvents,
                                  dialogNumber == 8006 ? kDialog8006EventCount : kDialogEventCount,
                                  kDialogWindowEvents, user, nullptr);
    else
        InstallWindowEventHandler(window, HandleWindowEvents, kStandardEventCount, kStandardWindowEvents, user,
                                  nullptr);
}

// Fetches the pointer afresh on each call because the handle's block can move when it is resized
// or other memory is allocated. Do not keep the result across such calls.
WindowTableEntry* Entries() { return Windows ? *Windows : nullptr; }

// Answers the lowest free slot at or after from, or -1 when there is none.
int16_t FindFreeSlot(int16_t from)
{
    for (int16_t i = from; i < WindowsAllocated; ++i)
        if (Entries()[i].window == kFreeWindowSlot)
            return i;
    return -1;
}

}  // namespace

// Only the table is discarded; windows recorded in an earlier one are not closed. The first growth
// gives the six fixed slots and four packed ones.
int16_t InitWindowStorage()
{
    if (Windows)
        DisposeHandle(Windows);
    Windows = THandle<WindowTableEntry>(NewHandle(0));
    WindowsAllocated = 0;
    windowCount = 0;
    return Windows ? ExpandWindowStorage(10) : 0;
}

int16_t ExpandWindowStorage(int16_t count)
{
    if (!Windows || count <= 0)
        return 0;
    // Added in 32 bits so that the limit test sees the true sum: 32765 + 5 gives 32770, which is
    // refused, where 16 bits would wrap negative.
    const int32_t total = int32_t(WindowsAllocated) + count;
    if (total > INT16_MAX)
        return 0;
    SetHandleSize(Windows, Size(total * sizeof(WindowTableEntry)));
    if (MemError() != noErr)
        return 0;
    // The added bytes have no defined contents, so they are marked free before WindowsAllocated
    // takes them in. The count changes last, which leaves the old table usable if resizing fails.
    for (int32_t i = WindowsAllocated; i < total; ++i)
        Entries()[i] = WindowTableEntry{kFreeWindowSlot, 0, 0};
    WindowsAllocated = int16_t(total);
    return 1;
}

// Answers 1 without looking at the table; whether there is room is settled when GetANewWindow
// needs a slot.
int16_t WindowsAvail() { return 1; }

int16_t GetANewWindow(int16_t resID, int16_t kind, WindowRef* out)
{
    if (out)
        *out = 0;
    const int16_t style = StyleOfKind(kind);
    if (!style || !Windows)
        return 0;
    // Other kinds search from slot 0 and so move on to the packed slots once the fixed ones are
    // taken.
    const int16_t from = kind == kWindowKindDrawing ? kFixedWindowSlots : 0;
    int16_t slot = FindFreeSlot(from);
    // The slot is secured before the window is made, so a window is never created without a place
    // to record it. With 10 entries all in use, the table grows to 15 and the search finds slot
    // 10.
    if (slot < 0) {
        if (!ExpandWindowStorage(kTableGrowth))
            return 0;
        slot = FindFreeSlot(from);
        if (slot < 0)
            return 0;
    }
    WindowRef window = TGetNewWindow(style, resID, kFirstWindowOfClass);
    if (!window)
        return 0;
    // For the drawing kind the window may be the shared one already in the table, so one reference
    // can stand in several entries; windowCount counts entries, not distinct windows.
    Entries()[slot] = WindowTableEntry{window, uint8_t(kind), 0};
    ++windowCount;
    if (out)
        *out = window;
    return 1;
}

// For dialogs resID is the dialog number, and the 'WIND' resource is 132 for number 9999 and 140
// for the rest. behind has an effect only on the classic dialog route; the other routes ignore it.
WindowRef TGetNewWindow(int16_t style, int16_t resID, WindowRef behind)
{
    int16_t dialogNumber = 0;
    if (style == kStyleDialog) {
        dialogNumber = resID;
        resID = dialogNumber == 9999 ? 132 : 140;
    }
    // Comes before the resource is read, so a reused window keeps its reference constant, handlers
    // and visibility. The validity check makes a new window when the remembered one no longer
    // exists.
    if (style == kStyleDrawing && gSharedDrawingWindow && IsValidWindowRef(gSharedDrawingWindow))
        return gSharedDrawingWindow;
    WindFields w{};
    if (!ReadWIND(resID, &w))
        return 0;

    WindowRef window = 0;
    switch (style) {
    case kStyleDialog:
        window = MakeDialogWindow(dialogNumber, w, behind);
        break;
    case kStyleDocument:
        window = WindowFromNib("DocumentWindow", "DocumentWindow");
        if (window)
            InstallToolbar(window, kDataToolbar, true);
        break;
    case kStyleFloat:
        window = MakeFloatingWindow(resID, w.bounds);
        break;
    case kStyleBullet:
        window = WindowFromNib("bulletwindow", "bulletwindow");
        break;
    case kStyleToolPalette:
        window = resID == kToolPaletteWindID ? WindowFromNib("toolpalette", "toolpalette")
                                             : MakeFloatingWindow(resID, w.bounds);
        break;
    default:
        window = MakeClassWindow(kDocumentWindowClass, kDocumentClassAttributes, w.bounds);
        break;
    }
    if (!window)
        return 0;
    // Dialogs are left out; the classic route has already passed refCon to NewColorDialog. A
    // window can have only one root control, so one is created only if the lookup fails.
    if (style != kStyleDialog) {
        SetWRefCon(window, w.refCon);
        ControlRef root = 0;
        if (GetRootControl(window, &root) != noErr)
            CreateRootControl(window, &root);
    }
    InstallEventList(window, style, dialogNumber);
    // A drawing window carries toolbox kind 8, the ordinary application kind, and not its style
    // value 2, which the toolbox uses for dialogs.
    int16_t carbonKind = style;
    if (style == kStyleDrawing) {
        gSharedDrawingWindow = window;
        carbonKind = kStyleDocument;
    }
    SetWindowKind(window, carbonKind);
    // Showing comes last, so events caused by showing or selecting reach a window whose handlers
    // and kind are in place.
    if (w.visible) {
        ShowWindow(window);
        SelectWindow(window);
    }
    return window;
}

int16_t DisposeOfAWindow(WindowRef window)
{
    int16_t slot = -1;
    if (!IsMyWindow(window, &slot))
        return 0;
    if (window != gSharedDrawingWindow) {
        if (GetDialogFromWindow(window))
            DisposeDialog(window);
        else
            DisposeWindow(window);
    }
    // Fetched after the window is disposed of, since that can move the table's block.
    WindowTableEntry* e = Entries();
    if (slot >= kFixedWindowSlots) {
        // The ranges overlap, hence memmove. Closing slot 7 of 10 moves entries 8 and 9 to 7 and 8
        // and frees entry 9, so slot numbers from 6 up that were remembered earlier may now name
        // another window.
        std::memmove(e + slot, e + slot + 1, size_t(WindowsAllocated - slot - 1) * sizeof(WindowTableEntry));
        e[WindowsAllocated - 1] = WindowTableEntry{kFreeWindowSlot, 0, 0};
    } else {
        e[slot] = WindowTableEntry{kFreeWindowSlot, 0, 0};
    }
    --windowCount;
    return 1;
}

int16_t IsMyWindow(WindowRef window, int16_t* index)
{
    // The free marker is refused first; otherwise it would match the first empty slot.
    if (!Windows || window == kFreeWindowSlot)
        return 0;
    for (int16_t i = 0; i < WindowsAllocated; ++i) {
        if (Entries()[i].window == window) {
            if (index)
                *index = i;
            return Entries()[i].kind;
        }
    }
    return 0;
}

// Searches in table order, not front to back, and the first match wins. Without a match *out is
// left as it was.
int16_t NameToWindow(const unsigned char* title, WindowRef* out)
{
    if (!title || !Windows)
        return 0;
    const std::string wanted(reinterpret_cast<const char*>(title + 1), title[0]);
    for (int16_t i = 0; i < WindowsAllocated; ++i) {
        WindowRef w = Entries()[i].window;
        if (w != kFreeWindowSlot && WindowTitleUTF8(w) == wanted) {
            if (out)
                *out = w;
            return 1;
        }
    }
    return 0;
}

ControlRef FindAControl(WindowRef window, uint32_t value)
{
    ControlRef root = 0;
    uint16_t count = 0;
    if (GetRootControl(window, &root) != noErr || CountSubControls(root, &count) != noErr)
        return 0;
    // Sub-control indexes start at 1, so the countdown stops before 0. Only direct children of the
    // root are examined, and their references are compared by the low 32 bits.
    for (uint16_t i = count; i >= 1; --i) {
        ControlRef c = 0;
        if (GetIndexedSubControl(root, i, &c) == noErr &&
            uint32_t(reinterpret_cast<uintptr_t>(GetControlReference(c))) == value)
            return c;
    }
    return 0;
}

void ActivateControls(WindowRef window, Boolean active)
{
    ControlRef root = 0;
    uint16_t count = 0;
    if (!IsMyWindow(window, nullptr) || GetRootControl(window, &root) != noErr ||
        CountSubControls(root, &count) != noErr)
        return;
    for (uint16_t i = 1; i <= count; ++i) {
        ControlRef c = 0;
        if (GetIndexedSubControl(root, i, &c) == noErr)
            HiliteControl(c, active ? 0 : 255);
    }
}

void InitWStateData(WStateHandle state, const WindowCreationRec* rec)
{
    WStateRec& s = **state;
    s.flags = rec->flags;
    s.topInset = rec->topInset;
    s.leftInset = rec->leftInset;
    s.labelHeight = rec->labelHeight;
    s.labelWidth = rec->labelWidth;
    s.docHeight = rec->docHeight;
    s.docWidth = rec->docWidth;
    // One over one. A zero-filled record would otherwise have a scale denominator of 0.
    s.scale = 0x00010001;
    s.previousScale = 0x00010001;
    s.lineAmount = 5120;   // 20 points
    // Index 0 could name a real document, so the zero fill cannot stand for none.
    s.docIndex = -1;
    // Without preferences the grid spacing and guide flags keep the record's zeros, and metric
    // stays 0, meaning inches.
    if (!currentPrefs)
        return;
    // Sets bits 3 and 4 and leaves bit 0, rulers shown, clear.
    if (!((**currentPrefs).optionFlags & kPrefsPlainGridFlags))
        s.guideFlags = 24;
    const bool metric = gIsMetric || Features->scriptFlag;
    s.metric = metric ? 1 : 0;
    // At 256 LCS a point, 4608 is 18 points, while 3629 is about 14.18 points, close to half a
    // centimetre. The integer fields hold the metric spacing rounded up from the 3628.5 kept in
    // the real fields.
    s.gridV = s.gridH = metric ? 3629 : 4608;   // a centimetre or a quarter inch, LCS
    s.gridVReal = s.gridHReal = metric ? 3628.5 : 4608.0;
}

void GetWindowLooks(WindowRef window, WindowLooksRec* out)
{
    WStateHandle state = GetWindowState(window);
    if (!state || !out)
        return;
    // A copy, not a reference: the calls below could move the handle's block and leave a reference
    // dangling.
    const WStateRec s = **state;
    out->docHeight = s.docHeight;
    out->docWidth = s.docWidth;
    out->originV = s.originV;
    out->originH = s.originH;
    out->pageHeight = s.pageHeight;
    out->pageWidth = s.pageWidth;
    out->pagesDown = s.pagesDown;
    out->pagesAcross = s.pagesAcross;
    out->viewRect = s.viewRect;
    GetActiveRect(window, &out->activeRect, 0);
    // Scroll origin plus the view edge converted to LCS: an origin of 25600 and an edge at 102400
    // give 128000.
    out->bottomV = s.originV + QDtoLCS(window, s.viewRect.bottom);
    out->rightH = s.originH + QDtoLCS(window, s.viewRect.right);
}

void SetWindowRect(WindowRef window, int16_t top, int16_t left, int16_t bottom, int16_t right)
{
    Rect avail{};
    QVGetAvailableWindowPositioningBounds(GetMainDevice(), 0, &avail);
    // The arguments are inward margins, not coordinates: an available area from 40 to 800 with top
    // 10 and bottom 20 gives 50 to 780, a height of 730.
    const Rect r = {int16_t(avail.top + top), int16_t(avail.left + left), int16_t(avail.bottom - bottom),
                    int16_t(avail.right - right)};
    MoveWindow(window, r.left, r.top, false);
    SizeWindow(window, int16_t(r.right - r.left), int16_t(r.bottom - r.top), false);
    // Moving and sizing place the content area; constraining by the structure region also brings
    // the title bar and frame on screen.
    ConstrainWindowToScreen(window, kWindowStructureRgn, kWindowConstrainStandardOptions, nullptr, nullptr);
}

int16_t FindActiveWindowAtPoint(Point global, WindowRef* out)
{
    RgnHandle rgn = NewRgn();
    CGrafPtr savedPort = nullptr;
    GetPort(&savedPort);
    int16_t found = 0;
    // The system list runs front to back, so the first hit is the frontmost. The loop ends through
    // found instead of returning, so the port is restored and the region disposed of on every
    // path.
    for (WindowRef w = GetWindowList(); w && !found; w = GetNextWindow(w)) {
        if (!IsMyWindow(w, nullptr) || !IsWindowVisible(w))
            continue;
        Point local = global;
        WindowGlobalToLocal(w, &local);
        // The visible region leaves out parts covered by other windows and is in the window's
        // local coordinates, hence the converted point.
        GetPortVisibleRegion(GetWindowPort(w), rgn);
        if (PtInRgn(local, rgn)) {
            if (out)
                *out = w;
            found = 1;
        }
    }
    SetPort(savedPort);
    DisposeRgn(rgn);
    return found;
}

void InvalidateAllWindows()
{
    if (!Windows)
        return;
    for (int16_t i = 0; i < WindowsAllocated; ++i) {
        WindowRef w = Entries()[i].window;
        if (w == kFreeWindowSlot || !IsWindowVisible(w))
            continue;
        Rect bounds{};
        GetWindowPortBounds(w, &bounds);
        InvalWindowRect(w, &bounds);
    }
}

// The reference is only compared, never passed to a toolbox call, so a window that has already
// been closed can be asked about.
Boolean WindowExists(WindowRef window)
{
    for (WindowRef w = GetWindowList(); w; w = GetNextWindow(w))
        if (w == window)
            return true;
    return false;
}

// Does nothing; the table is set up by InitWindowStorage.
void TInitWindows() {}
void ClearTWindows() {}
