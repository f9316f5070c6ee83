// LayoutApplicator.cpp - the layout applicator palette: its window, header pop-up, preview, apply-to-all
// checkbox, and the drag of the preview onto the document window that gives pages the layout.
#include "document/windows/layout/LayoutApplicator.h"

#include "core/ResourceStrings.h"
#include "document/notebook/DocumentState.h"
#include "document/notebook/MenuCommands.h"
#include "document/notebook/Notebook.h"
#include "document/notebook/SheetMenus.h"
#include "document/notebook/ShowSheets.h"
#include "document/slides/SlidePictures.h"
#include "document/slides/SlideManagement.h"
#include "document/slides/SlideView.h"
#include "document/slides/Slides.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/DrawingPages.h"
#include "document/windows/layout/LayoutApply.h"
#include "document/windows/library/LibraryWindows.h"
#include "document/windows/SplitWindows.h"
#include "document/windows/StatusBox.h"
#include "drawing/core/DrawingSetup.h"
#include "drawing/core/ElementTable.h"
#include "drawing/core/color/ColorEntries.h"
#include "drawing/core/color/PaletteOptimize.h"
#include "drawing/editor/ElementChanges.h"
#include "drawing/editor/Pictographs.h"
#include "drawing/editor/ToolPalette.h"
#include "drawing/editor/WindowUpdate.h"
#include "framework/Alerts.h"
#include "framework/ClassMessages.h"
#include "framework/InterfaceUtilities.h"
#include "framework/WindowClasses.h"
#include "framework/WindowEvents.h"
#include "framework/WindowScaling.h"
#include "framework/WindowState.h"
#include "framework/WindowTable.h"
#include "shell/MenuBar.h"
#include "shell/preferences/Preferences.h"
#include "shell/WindowKinds.h"
#include "shell/WindowPositioning.h"
#include "toolbox/appearance/Appearance.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/menus/Menus.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>
#include <cstring>

// One until ShowProc has shown the palette for the first time. That first show moves the window
// beside the current document; later shows leave it where the user put it.
uint8_t firstShow = 1;
// Zero until MakeApplicator has created the control, and zero again if the creation fails.
// ClickProc and ToggleApplyToAll test it, so the palette still works without a checkbox.
ControlRef LayoutApplChkBox = 0;
// While nonzero, a completed drop on a window other than the slide sorter also closes the palette,
// after which ContentDragProc clears it.
uint8_t PromptingForTemplate = 0;

namespace {

constexpr int16_t kSheetTexts = 1299, kApplicatorTitleItem = 28, kNoLayoutItem = 29;
constexpr int16_t kCheckBoxTexts = 2081, kApplyToAllItem = 10;
constexpr int16_t kDropMessages = 1900, kDropOnPageItem = 1, kDropOnAllItem = 2;
constexpr int16_t kNoLayoutAlert = 1007;
constexpr MenuID kApplicatorMenuID = 200;
// Marks stored as control references. SizeStructure moves the placard only if it still carries its
// mark.
constexpr uintptr_t kPlacardReference = 9990, kCheckBoxReference = 9999;

SRefCon Reference(uintptr_t n) { return reinterpret_cast<SRefCon>(n); }
constexpr uint32_t kApplicatorCreationFlags = 0x180;
constexpr int16_t kGrowBoxSize = 17;
constexpr uint16_t kDrawRecGivenLayout = 0x40;   // a page given its first layout by the applicator

// The bottom strip holding the checkbox, and its window (one applicator is made).
ControlRef gPlacard = 0;
DocWindow gPlacardWindow = 0;

// The class procedure installed in the window's state, or null without a window or state. Messages
// are sent through it, so they reach the class the window was made with, and Lists takes the same
// value to choose between layouts and backgrounds.
ProcPtr ClassOf(DocWindow window)
{
    WStateHandle state = window ? GetWindowState(window) : WStateHandle();
    return state ? (**state).classProc : ProcPtr();
}

// Whether the filter class lists the drawing record: layouts for TempApplicClass, backgrounds for BackClass.
bool Lists(ProcPtr filter, const DrawRec& d)
{
    if (filter == ProcedureID(TempApplicClass))
        return (d.flags & kDrawRecTemplate) != 0;
    if (filter == ProcedureID(BackClass))
        return (d.flags & kDrawRecBackground) != 0;
    return false;
}

// The length byte is cleared first, so out holds an empty string if the lookup writes nothing.
void PutString(unsigned char* out, int16_t list, int16_t item)
{
    out[0] = 0;
    QVGetIndString(out, list, item);
}

// The caller owns the result and must release it. Core Foundation returns null when the bytes are
// not valid UTF-8, so the result needs a test before CFRelease.
CFStringRef CFFromPascal(const unsigned char* text)
{
    return CFStringCreateWithBytes(nullptr, text + 1, text[0], kCFStringEncodingUTF8, false);
}

// The content extended upward over the header.
Rect HeaderAndContent(DocWindow window)
{
    WStateHandle state = GetWindowState(window);
    Rect r = state ? (**state).viewRect : Rect{};
    r.top = int16_t(r.top - kApplicatorHeaderHeight);
    return r;
}

// Leaves out the bottom strip with the checkbox: a new selection changes just the title in the
// header and the preview.
void InvalidateHeaderAndContent(DocWindow window)
{
    const Rect r = HeaderAndContent(window);
    InvalWindowRect(window, &r);
}

// The id of the drawing listed at position (0-based) by the filter; kApplicatorNone when none is.
int16_t ListedAt(ProcPtr filter, int16_t position)
{
    // n advances only past drawings the filter lists, because the right side of && is not
    // evaluated for the others. Position 0 is the first listed drawing, whatever its index in the
    // notebook. A negative position matches nothing, which ChangeSelection relies on for menu item
    // 2.
    Handle notebook = GetCurrentNoteBook();
    int16_t n = 0;
    for (int16_t i = 0; const DrawRec* d = NotebookDrawingAt(notebook, i); ++i)
        if (Lists(filter, *d) && n++ == position)
            return d->id;
    return kApplicatorNone;
}

int16_t DefaultBackgroundId()
{
    const NoteBookRec* nb = NotebookHeader(GetCurrentNoteBook());
    return nb ? nb->backgroundId : int16_t(-1);
}

// The window state of the drawing id, installing it first when the drawing was read lazily; null when
// the id names no drawing or it cannot be installed.
Handle InstalledState(Handle notebook, int16_t id)
{
    DrawRec* d = nullptr;
    if (!IDtoPDrawHandle(notebook, id, &d) || !d)
        return nullptr;
    // d points into the notebook's own storage. The record is copied before the installation and
    // looked up again after it, so neither step depends on d staying valid while the window is
    // installed.
    if (d->flags & kDrawRecNotInstalled) {
        DrawRec copy = *d;
        if (!InstallNewDrawWindow(&copy))
            return nullptr;
        if (!IDtoPDrawHandle(notebook, id, &d) || !d)
            return nullptr;
    }
    return IsWindowState(d->windowState) ? d->windowState : nullptr;
}

// ---- Messages --------------------------------------------------------------------------------------------

int16_t SizeStructure(DocWindow window)
{
    WStateHandle state = GetWindowState(window);
    if (!state)
        return 0;
    Rect port{};
    GetWindowPortBounds(window, &port);
    // The size is kept in the preferences, where MakeApplicator reads it when it next creates the
    // palette.
    if (currentPrefs) {
        (**currentPrefs).applicatorWidth = int16_t(port.right - port.left);
        (**currentPrefs).applicatorHeight = int16_t(port.bottom - port.top);
    }
    Rect content = port;
    content.top = int16_t(port.top + (**state).topInset);
    // The content ends one pixel above the placard. In a window too short for header and placard
    // together, the maximum pulls the bottom up to the top, giving an empty rectangle instead of
    // an inverted one.
    content.bottom = int16_t(std::max<int>(content.top, port.bottom - (kApplicatorPlacardHeight + 1)));
    (**state).viewRect = content;
    (**state).activeRect = content;
    if (gPlacard && window == gPlacardWindow && GetControlReference(gPlacard) == Reference(kPlacardReference)) {
        MoveControl(gPlacard, port.left, int16_t(port.bottom - kApplicatorPlacardHeight));
        SizeControl(gPlacard, int16_t(port.right - port.left), kApplicatorPlacardHeight);
    }
    return 1;
}

// One pass over the notebook does three things: it finds the first listed drawing, takes the page
// size from that drawing, and checks that the selected id is still listed. If it is not, or
// nothing was selected, the first listed drawing becomes the selection, or none when the list is
// empty.
int16_t SetupProc(DocWindow window)
{
    ApplicatorRec* rec = ApplicatorData(window);
    if (!rec)
        return 0;
    Handle notebook = GetCurrentNoteBook();
    ProcPtr filter = ClassOf(window);
    const int16_t selected = rec->selectedId;
    // The last item of the pop-up selects the document's default background, which is not a
    // layout. Listing backgrounds in that case lets the loop find the id; with the layout filter
    // it would count as gone and be replaced by the first layout.
    if (DrawRec* d = nullptr; selected != kApplicatorNone && IDtoPDrawHandle(notebook, selected, &d) && d &&
                              (d->flags & kDrawRecBackground))
        filter = ProcedureID(BackClass);
    int16_t first = kApplicatorNone;
    bool found = false;
    for (int16_t i = 0; const DrawRec* d = NotebookDrawingAt(notebook, i); ++i) {
        if (!Lists(filter, *d))
            continue;
        const int16_t id = d->id;
        if (first == kApplicatorNone) {
            first = id;
            if (Handle state = InstalledState(notebook, id)) {
                // The page size is copied to locals and rec is fetched again, because rec points
                // into a relocatable handle and InstalledState may have created a window since it
                // was last read.
                const WStateRec& s = **WStateHandle(state);
                const int32_t height = s.pageHeight, width = s.pageWidth;
                if ((rec = ApplicatorData(window))) {
                    rec->pageHeight = height;
                    rec->pageWidth = width;
                }
            }
        }
        if (id == selected)
            found = true;
    }
    SetPortWindowPort(window);
    if ((rec = ApplicatorData(window)) && !found)
        rec->selectedId = first;
    InvalidateHeaderAndContent(window);
    return 1;
}

int16_t ShowProc(DocWindow window)
{
    // The palette goes 20 below the top of the document's frame, against its right edge. If it
    // would run off the screen area it is pulled back to 4 pixels inside. With a width of 175, a
    // document ending at 900 and an area ending at 1024, 900 + 175 passes 1024, so the left edge
    // becomes 1024 - 175 - 4 = 845.
    if (firstShow) {
        const DocWindow document = GetCurrentDocumentWindow();
        if (document && document != kTossedDocWindow) {
            Rect frame{}, own{}, available{};
            GetWindowBounds(WindowRef(document), kWindowStructureRgn, &frame);
            GetWindowBounds(WindowRef(window), kWindowStructureRgn, &own);
            QVGetAvailableWindowPositioningBounds(nullptr, WindowRef(window), &available);
            const int16_t width = int16_t(own.right - own.left);
            Point at{int16_t(frame.top + 20), frame.right};
            if (at.h + width > available.right)
                at.h = int16_t(available.right - width - 4);
            MoveWindow(WindowRef(window), at.h, at.v, false);
        }
    }
    ShowWindow(WindowRef(window));
    SelectWindow(WindowRef(window));
    if (firstShow) {
        SetUserRect(window);
        firstShow = 0;
    }
    return 1;
}

// Runs on activation and deactivation of a document alike. documentIndex remembers the document
// last handled, so repeated messages for the same one return 0 at once and keep the user's
// selection.
int16_t DocumentChanged(DocWindow window)
{
    ApplicatorRec* rec = ApplicatorData(window);
    if (!rec || !GlobalDocList)
        return 0;
    const int16_t current = (*GlobalDocList)->current;
    if (current == rec->documentIndex)
        return 0;
    rec->documentIndex = current;
    SetPortWindowPort(window);
    // No document is open, so there is nothing to list: the selection is emptied directly and the
    // setup pass is skipped.
    if (current == -1) {
        rec->selectedId = kApplicatorNone;
        return 1;
    }
    return QVSendMessage(ClassOf(window), kMsgSetup, window, nullptr);
}

// The name of the drawing shown, or the none item's text; false when the id names no drawing.
bool SelectionTitle(const ApplicatorRec& rec, unsigned char* title)
{
    if (rec.selectedId == kApplicatorNone) {
        PutString(title, kSheetTexts, kNoLayoutItem);
        return true;
    }
    DrawRec d{};
    if (!IDtoDrawHandle(GetCurrentNoteBook(), rec.selectedId, &d))
        return false;
    std::memcpy(title, d.name, size_t(std::min<uint8_t>(d.name[0], 63)) + 1);
    return true;
}

// The base class draws its frame first and the header goes over it. The title is left out when the
// selected id no longer names a drawing. The lower separator lies on the placard's top row, just
// below the content rectangle computed by SizeStructure.
int16_t DrawTopBottom(DocWindow window, void* data)
{
    FloatWindClass(kMsgDrawFrame, window, data);
    const ApplicatorRec* rec = ApplicatorData(window);
    if (!rec)
        return 1;
    SetPortWindowPort(window);
    Rect port{};
    GetWindowPortBounds(window, &port);
    Rect header = port;
    header.top = 0;
    header.bottom = kApplicatorHeaderHeight;
    DrawThemeWindowHeader(&header, kThemeStateActive);
    const Rect rule{int16_t(kApplicatorHeaderHeight - 2), header.left, kApplicatorHeaderHeight, header.right};
    DrawThemeSeparator(&rule, kThemeStateActive);
    unsigned char title[256] = {};
    if (SelectionTitle(*rec, title))
        DrawPixMenuTitle(title, &header);
    const Rect bottom{int16_t(port.bottom - kApplicatorPlacardHeight), port.left,
                      int16_t(port.bottom - kApplicatorPlacardHeight + 1), port.right};
    DrawThemeSeparator(&bottom, kThemeStateActive);
    return 1;
}

int16_t DrawProc(DocWindow window)
{
    WStateHandle state = GetWindowState(window);
    if (!state)
        return 0;
    SetPortWindowPort(window);
    Rect port{};
    GetWindowPortBounds(window, &port);
    ClipRect(&port);
    // A window being drawn is on screen, so this withdraws the mark that CloseProc sets.
    HiddenApplicator = 0;
    DrawControls(WindowRef(window));
    Rect visible{};
    RgnHandle region = NewRgn();
    GetPortVisibleRegion(GetWindowPort(WindowRef(window)), region);
    GetRegionBounds(region, &visible);
    DisposeRgn(region);
    const Rect active = (**state).activeRect;
    Rect meet{};
    // The preview is drawn only where the active area meets the visible part of the window; when
    // they don't meet, kMsgDraw is not sent. CurrentWindowDrawn names the window just for the
    // length of that message, and the clip is widened to the port again afterwards so that later
    // drawing is not cut off.
    if (SectRect(&active, &visible, &meet)) {
        ClipRect(&meet);
        CurrentWindowDrawn = window;
        QVSendMessage(ClassOf(window), kMsgDraw, window, nullptr);
        CurrentWindowDrawn = 0;
        ClipRect(&port);
        StandardGraphics(nullptr);
    }
    return 1;
}

// The preview: the layout's background and then its own items, mapped from the page onto the preview.
int16_t DrawBackgroundPix(DocWindow window)
{
    WStateHandle state = GetWindowState(window);
    const ApplicatorRec* rec = ApplicatorData(window);
    if (!state || !rec)
        return 1;
    Rect active = (**state).activeRect;
    FrameRect(&active);
    InsetRect(&active, 1, 1);
    EraseRect(&active);
    // No layout is shown as a crossed box. The QuickDraw pen hangs below and to the right of its
    // coordinates, so the lines stop at right - 1 and bottom - 1 to stay inside the frame.
    if (rec->selectedId == kApplicatorNone) {
        Rect box = (**state).activeRect;
        InsetRect(&box, 2, 2);
        FrameRect(&box);
        MoveTo(box.left, box.top);
        LineTo(int16_t(box.right - 1), int16_t(box.bottom - 1));
        MoveTo(int16_t(box.right - 1), box.top);
        LineTo(box.left, int16_t(box.bottom - 1));
        return 1;
    }
    Handle notebook = GetCurrentNoteBook();
    DrawRec layout{};
    if (!IDtoDrawHandle(notebook, rec->selectedId, &layout) || !IsElementTable(layout.elements))
        return 1;
    Rect preview{};
    LargeRectRec page{}, previewLarge{};
    CalcDrawRects(window, &preview, &page, &previewLarge);
    RgnHandle savedClip = NewRgn();
    GetClip(savedClip);
    ClipRect(&preview);
    // The item drawing reads its mapping from the window state and its update area from globals.
    // Both are saved here, pointed at the whole page and the preview, and put back once the items
    // are drawn; otherwise the next update of a document window would run with the palette's
    // values.
    WindStuffRec saved{};
    SaveWindStuff(window, &saved);
    const LargeRectRec savedUpdate = LUpdateRect;
    RgnHandle savedRegion = gUpdateRgn;
    const DocWindow savedWhat = whatWindow;
    LUpdateRect = page;
    gUpdateRgn = nullptr;
    {
        WStateRec& s = **state;
        s.mapSource = page;
        s.mapDest = previewLarge;
        s.previousScale = uint32_t(s.scale);
        s.scale = 0x00010001;
        s.mapping = 1;
    }
    whatWindow = window;
    Handle background = nullptr;
    // The size is checked before the record is read, so a layout with absent or short drawing info
    // is drawn without a background. The background's table goes first because later items cover
    // earlier ones.
    if (IsValidHdl(layout.drawInfo) && GetHandleSize(layout.drawInfo) >= Size(sizeof(OtherInfoRec)))
        background = reinterpret_cast<const OtherInfoRec*>(*layout.drawInfo)->backgroundState;
    if (Handle table = background ? StateClassData(background) : Handle(); IsElementTable(table))
        UpdateATable(window, ElementTableHandle(table));
    UpdateATable(window, ElementTableHandle(layout.elements));
    whatWindow = savedWhat;
    LUpdateRect = savedUpdate;
    gUpdateRgn = savedRegion;
    RestoreWindStuff(window, &saved);
    // SetClip copies the region, so savedClip can be disposed of right after it.
    SetClip(savedClip);
    DisposeRgn(savedClip);
    FrameRect(&preview);
    return 1;
}

void ShowPopUp(DocWindow window)
{
    const ApplicatorRec* rec = ApplicatorData(window);
    if (!rec)
        return;
    MenuRef menu = NewMenu(kApplicatorMenuID, reinterpret_cast<const unsigned char*>("\0"));
    if (!menu)
        return;
    // PopUpMenuSelect needs the menu in the menu list, and -1 puts it there without a title in the
    // menu bar. For the same reason it is taken out of the list below before it is disposed of.
    InsertMenu(menu, -1);
    BuildASheetMenu(kSheetMenuLayoutList, menu, 1);
    Str255 none{};
    PutString(none, kSheetTexts, kNoLayoutItem);
    // After this renaming and the deletion of item 2, item 1 stands for no layout, layouts start
    // at item 3 and the last item is the default background. IDToIndex and ChangeSelection count
    // on this order, so the three have to change together.
    SetMenuItemText(menu, 1, none);
    DeleteMenuItem(menu, 2);
    Point at{1, 0};
    WindowLocalToGlobal(WindowRef(window), &at);
    const int16_t current = IDToIndex(window, rec->selectedId);
    const int16_t count = int16_t(CountMenuItems(menu));
    const SInt32 choice = PopUpMenuSelect(menu, at.v, at.h, MenuItemIndex(current));
    DeleteMenu(kApplicatorMenuID);
    DisposeMenu(menu);
    // The result holds the menu id in the high word and the item in the low word, and is zero when
    // nothing was chosen. For example 0x00C80004 is menu 200, item 4, which is the second layout
    // listed.
    const int16_t item = int16_t(choice & 0xFFFF);
    if ((choice >> 16) == kApplicatorMenuID && item > 0)
        ChangeSelection(window, item, count);
}

// The control is created without automatic toggling, so its value is flipped here. The record and
// the control get the same new value; the record is what the drag reads when it decides between
// one page and the whole document.
void ToggleApplyToAll(DocWindow window)
{
    ApplicatorRec* rec = ApplicatorData(window);
    if (!rec || !LayoutApplChkBox)
        return;
    rec->applyToAll = GetControl32BitValue(LayoutApplChkBox) ? 0 : 1;
    SetControl32BitValue(LayoutApplChkBox, rec->applyToAll);
}

// The user data is the palette's window, cast to a pointer when MakeApplicator installed this
// handler.
OSStatus HandleCheckBoxHit(EventHandlerCallRef, EventRef, void* data)
{
    ToggleApplyToAll(static_cast<DocWindow>(reinterpret_cast<uintptr_t>(data)));
    return noErr;
}

// The tests run in order and the first match takes the click: the base class, the checkbox, the
// grow corner, the header, the content. Zero means that nobody wanted it. The point arrives in
// global coordinates.
int16_t ClickProc(DocWindow window, ClickRec* click)
{
    if (!click)
        return 0;
    if (FloatWindClass(kMsgClick, window, click) != 0)
        return 1;
    SetPortWindowPort(window);
    Point local = click->where;
    WindowGlobalToLocal(WindowRef(window), &local);
    TextFont(IntlSmallFont());
    TextSize(IntlSmallFontSize());
    TextFace(0);
    ControlRef control = 0;
    const ControlPartCode part = FindControl(local, WindowRef(window), &control);
    if (control && control == LayoutApplChkBox && part == kControlCheckBoxPart) {
        if (TrackControl(control, local, nullptr) == kControlCheckBoxPart)
            ToggleApplyToAll(window);
        return 1;
    }
    Rect port{};
    GetWindowPortBounds(window, &port);
    // A square of 17 pixels in the lower right corner. For a port of 175 by 181 it runs from 158,
    // 164 to 175, 181. It is tested before the content because the placard area below the content
    // is not handled otherwise.
    const Rect grow{int16_t(port.bottom - kGrowBoxSize), int16_t(port.right - kGrowBoxSize), port.bottom, port.right};
    if (PtInRect(local, &grow)) {
        // The click is copied, so the caller's record keeps its global point. The grow and content
        // messages receive local coordinates this way, unlike kMsgMouseDragged, whose handler
        // converts the point itself.
        ClickRec inPort = *click;
        inPort.where = local;
        return QVSendMessage(ClassOf(window), kMsgGrow, window, &inPort);
    }
    if (local.v >= port.top && local.v < port.top + kApplicatorHeaderHeight) {
        ShowPopUp(window);
        return 1;
    }
    WStateHandle state = GetWindowState(window);
    const Rect content = state ? (**state).viewRect : Rect{};
    if (PtInRect(local, &content)) {
        ClickRec inside = *click;
        inside.where = local;
        return QVSendMessage(ClassOf(window), kMsgContentClick, window, &inside);
    }
    return 0;
}

// A double click opens the selected drawing for editing in the document window. Other clicks in
// the preview, and double clicks with nothing selected, are accepted without effect.
int16_t ContentClickProc(DocWindow window, const ClickRec* click)
{
    const ApplicatorRec* rec = ApplicatorData(window);
    if (!click || !rec || click->clickCount != 2 || rec->selectedId == kApplicatorNone)
        return 1;
    const int16_t id = rec->selectedId;
    const DocWindow document = GetCurrentDocumentWindow();
    if (!document || document == kTossedDocWindow)
        return 1;
    // The sheet in front is recorded before DisplaySheet replaces it, since it could not be read
    // from the window afterwards.
    if (id == DefaultBackgroundId()) {
        SheetRef front{};
        GetFrontSheet(document, &front);
        fromSheet = SheetToken(front);
        EditingBackground = 3;
        BackgroundID = id;
    }
    DisplaySheet(document, id, -1);
    return 1;
}

// Closing merely hides the palette. The window, its record and its controls stay, so the globals
// that refer to them remain valid and a later show needs no new window.
int16_t CloseProc(DocWindow window)
{
    HiddenApplicator = 1;
    return QVSendMessage(ClassOf(window), kMsgHidePalette, window, nullptr);
}

// Slide s's thumbnail made again from its page.
void RebuildThumbnail(int16_t s)
{
    const SignedByte lock = LockSorter();
    if (SorterSlideRec* slide = SorterSlideAt(gSorterList, s)) {
        PicHandle thumb = PicHandle::FromId(slide->thumbnail);
        // A stale picture id is turned into an empty handle before it is handed on.
        if (thumb && !IsValidHdl(thumb))
            thumb = PicHandle();
        MakeThumbNailPict(slide, &thumb);
        // The slide is looked up again because making the picture may have changed the sorter's
        // list; the new id is stored only if the slide is still there.
        if ((slide = SorterSlideAt(gSorterList, s)))
            slide->thumbnail = thumb.Id();
    }
    UnlockSorter(lock);
}

// The drop on the slide sorter: each selected slide's page takes the layout (with apply to all, every page
// at once, on the first selected slide) and the sorter is shown again with the thumbnails made anew.
void ApplyToSlides(DocWindow applicator, DocWindow document, int16_t id, int16_t all)
{
    Handle notebook = GetNoteBookForQVWindow(document);
    SetSorterGlobals(document);
    // The search goes on from the slide after the one just handled. With slides 1 and 4 selected,
    // n is 0 and finds 1, then 2 and finds 4, then 5 and finds none, which ends the loop.
    for (int16_t n = 0;;) {
        const int16_t s = FindTheSlide(document, n);
        if (s < 0)
            break;
        ApplyTheTemplate(ProcedureID(SlideClass), id, all);
        // Applying the layout works on the document's pages, so the sorter is put in front and its
        // globals are set again before thumbnails are made and the next selected slide is searched
        // for.
        if (const NoteBookRec* nb = NotebookHeader(notebook))
            SetFrontSheet(document, notebook, SheetRef{nb->sorterId, kSheetSorter});
        SetSorterGlobals(document);
        SetPortWindowPort(document);
        if (all)
            UpdateSlideThumbNails(1);
        else
            RebuildThumbnail(s);
        if (WStateHandle state = GetWindowState(document)) {
            const Rect content = (**state).viewRect;
            InvalWindowRect(document, &content);
        }
        SetPortWindowPort(applicator);
        if (all)
            break;
        n = int16_t(s + 1);
    }
}

// The layout id and the apply-to-all choice are copied out of the record before the drag, since
// the record can move while windows and pages change. The document's class is taken early for the
// same reason: a new page may come to the front before the layout is applied.
int16_t ContentDragProc(DocWindow window, const ClickRec* click)
{
    const ApplicatorRec* rec = ApplicatorData(window);
    const DocWindow document = GetCurrentDocumentWindow();
    if (!click || !rec || !document || document == kTossedDocWindow)
        return 1;
    const ProcPtr documentClass = ClassOf(document);
    const int16_t id = rec->selectedId;
    const int16_t all = rec->applyToAll;
    SetPortWindowPort(window);
    Point local = click->where;
    WindowGlobalToLocal(WindowRef(window), &local);
    WStateHandle state = GetWindowState(window);
    const Rect content = state ? (**state).viewRect : Rect{};
    if (!PtInRect(local, &content))
        return 1;
    const int16_t shift = (click->modifiers & shiftKey) ? 1 : 0;
    Rect preview{};
    LargeRectRec page{}, previewLarge{};
    CalcDrawRects(window, &preview, &page, &previewLarge);
    if (!DragABack(window, &local, &preview, shift))
        return 1;
    // With shift held the layout goes to a new drawing page, which has to exist before
    // ApplyTheTemplate picks its target. If no page is made, the drop ends here and the current
    // page stays as it was.
    if (id != kApplicatorNone && shift && !ChooseNewSheet(kSheetMenuDrawing))
        return 1;
    if (documentClass == ProcedureID(SlideClass)) {
        ApplyToSlides(window, document, id, all);
    } else {
        ApplyTheTemplate(documentClass, id, all);
        // The current window is asked for again, because applying the layout may have changed what
        // is current.
        const DocWindow now = GetCurrentDocumentWindow();
        if (documentClass == ProcedureID(DrawWindClass) && now) {
            OptimizeColors(now, 0, nullptr);
            GetSelectedInfo(now);
            UpdatePaletteFor(now);
        }
        if (PromptingForTemplate) {
            CloseProc(window);
            PromptingForTemplate = 0;
        }
    }
    SetDirty(1);
    return 1;
}

// The base class does the tracking. The rectangles are recomputed before the setup message because
// SetupProc invalidates through viewRect and would otherwise mark the old area.
int16_t GrowProc(DocWindow window, void* data)
{
    FloatWindClass(kMsgGrow, window, data);
    SetPortWindowPort(window);
    Rect port{};
    GetWindowPortBounds(window, &port);
    InvalWindowRect(window, &port);
    QVSendMessage(ClassOf(window), kMsgSizeStructure, window, nullptr);
    return QVSendMessage(ClassOf(window), kMsgSetup, window, nullptr);
}

int16_t JustChangedSizeProc(DocWindow window, void* data)
{
    FloatWindClass(kMsgJustChangedSize, window, data);
    Rect port{};
    GetWindowPortBounds(window, &port);
    // A window that was made too narrow is widened to the minimum with its height kept. The port
    // is read again below, so the invalidated area matches the corrected size.
    if (port.right - port.left < kApplicatorMinWidth) {
        SizeWindow(WindowRef(window), kApplicatorMinWidth, int16_t(port.bottom - port.top), true);
        BackClass(kMsgInvalidateControls, window, nullptr);
        BackClass(kMsgSizeStructure, window, nullptr);
    }
    GetWindowPortBounds(window, &port);
    InvalWindowRect(window, &port);
    QVSendMessage(ClassOf(window), kMsgSizeStructure, window, nullptr);
    return 1;
}

// The saved point is the global position of the port's corner, not of the window frame;
// MakeApplicator hands it to PositionWindow.
int16_t DragProc(DocWindow window, void* data)
{
    WindClass(kMsgDragWindow, window, data);
    if (currentPrefs) {
        Point topLeft{0, 0};
        WindowLocalToGlobal(WindowRef(window), &topLeft);
        (**currentPrefs).applicatorPosition = topLeft;
    }
    return 1;
}

int16_t GetMouseProc(DocWindow window, MouseTrackRec* track)
{
    if (!track)
        return 0;
    Point p{};
    GetGlobalMouse(&p);
    WindowGlobalToLocal(WindowRef(window), &p);
    track->mouse = p;
    return 1;
}

// Gives one page (the window's front sheet, made so by the caller) the layout; false when it is skipped.
bool ApplyToPage(Handle pageState, int16_t layoutId, Handle layoutState, Handle backgroundState,
                 int16_t backgroundId, int16_t* previous)
{
    WStateHandle page(pageState);
    if (!IsWindowState(pageState))
        return false;
    OtherInfoHandle info((**page).otherInfo);
    if (!IsValidHdl(info) || GetHandleSize(info) < Size(sizeof(OtherInfoRec)))
        return false;
    // Three cases follow from this value: 0 for a page without any layout so far, -1 for a page
    // set to no layout, otherwise the id of its layout. It is reported even when the page is then
    // skipped.
    const int16_t prev = (**info).masterId;   // 0: the page never had a layout
    *previous = prev;
    // Giving no layout to a page already set to none changes nothing. A page still at 0 goes on,
    // so it is linked to the background and its id becomes -1.
    if (prev == -1 && layoutId == -1)
        return false;
    (**info).masterState = layoutState;
    (**info).masterId = layoutId;
    (**info).backgroundState = backgroundState;
    (**info).backgroundId = backgroundId;
    // The links are set before the layout's items are copied. The last argument is 1 only for a
    // page getting its first layout.
    if (layoutState)
        CopyTemplateTo(pageState, layoutState, prev == 0 ? 1 : 0);
    return true;
}

}  // namespace

// ---- Interfaces ------------------------------------------------------------------------------------------

ApplicatorRec* ApplicatorData(DocWindow window)
{
    // Accepts only windows of the two applicator classes whose class data is large enough for the
    // record, and returns null for others. The pointer leads into a relocatable handle: fetch it
    // again after a call that may allocate memory or send messages.
    WStateHandle state = window ? GetWindowState(window) : WStateHandle();
    if (!state)
        return nullptr;
    const ProcPtr cls = (**state).classProc;
    if (cls != ProcedureID(TempApplicClass) && cls != ProcedureID(BackClass))
        return nullptr;
    Handle data = (**state).classData;
    if (!IsValidHdl(data) || GetHandleSize(data) < Size(sizeof(ApplicatorRec)))
        return nullptr;
    return reinterpret_cast<ApplicatorRec*>(*data);
}

// Builds the window as a plain floating one, then attaches the record and the class procedure, and
// last creates the controls and positions it. Returns 0 when the window or its record cannot be
// made; a control that fails to be created is tolerated.
DocWindow MakeApplicator(int16_t (*classProc)(int16_t, DocWindow, void*))
{
    WindowCreationRec creation{};
    creation.kind = kWindowKindFloat;
    creation.flags = kFloatZoomBox;
    if (!classProc || FloatWindClass(kMsgNew, 0, &creation) != 1 || !creation.window)
        return 0;
    const DocWindow window = creation.window;
    const WindowRef ref = WindowRef(window);
    ChangeWindowAttributes(ref, kWindowResizableAttribute, 0);
    Handle data = NewHandleClear(Size(sizeof(ApplicatorRec)));
    if (!data) {
        // The window still belongs to the base class here, so the close message goes there
        // directly. BackClass would hide the window instead of closing it.
        FloatWindClass(kMsgClose, window, nullptr);
        return 0;
    }
    ApplicatorRec* rec = reinterpret_cast<ApplicatorRec*>(*data);
    rec->documentIndex = kApplicatorMade;
    rec->selectedId = kApplicatorNone;
    WStateHandle state = GetWindowState(window);
    (**state).classData = data;
    ReplaceQDProcs(window);
    // The state is fetched again after ReplaceQDProcs. Adding the header height to topInset makes
    // SizeStructure start the content below the header.
    state = GetWindowState(window);
    (**state).topInset = int16_t((**state).topInset + kApplicatorHeaderHeight);
    (**state).classProc = ProcedureID(classProc);
    (**state).flags |= kApplicatorCreationFlags;

    // A saved width below the minimum is raised to it, and a saved height of zero or less is
    // replaced by 181. Without preferences the window is 175 by 181.
    const int16_t width = currentPrefs ? std::max<int16_t>((**currentPrefs).applicatorWidth, kApplicatorMinWidth) : 175;
    const int16_t height = currentPrefs && (**currentPrefs).applicatorHeight > 0 ? (**currentPrefs).applicatorHeight
                                                                                 : int16_t(181);
    SizeWindow(ref, width, height, false);
    Rect port{};
    GetWindowPortBounds(ref, &port);
    Rect placardBounds = port;
    placardBounds.top = int16_t(port.bottom - kApplicatorPlacardHeight);
    ControlRef placard = 0;
    if (CreatePlacardControl(ref, &placardBounds, &placard) == noErr && placard)
        SetControlReference(placard, Reference(kPlacardReference));
    gPlacard = placard;
    gPlacardWindow = window;
    Str255 text{};
    PutString(text, kCheckBoxTexts, kApplyToAllItem);
    const Rect box{int16_t(port.bottom - 15), 2, int16_t(port.bottom - 3), 200};
    CFStringRef title = CFFromPascal(text);
    LayoutApplChkBox = 0;
    if (CreateCheckBoxControl(ref, &box, title, rec->applyToAll, false, &LayoutApplChkBox) == noErr &&
        LayoutApplChkBox) {
        // SizeStructure moves the placard and not the checkbox, so the checkbox has to be embedded
        // to follow when the window is resized.
        if (placard)
            EmbedControl(LayoutApplChkBox, placard);
        ControlFontStyleRec style{};
        style.flags = kControlUseFontMask;
        style.font = kControlFontSmallSystemFont;
        SetControlFontStyle(LayoutApplChkBox, &style);
        SetControlReference(LayoutApplChkBox, Reference(kCheckBoxReference));
        const EventTypeSpec hit = {kEventClassControl, kEventControlHit};
        InstallControlEventHandler(LayoutApplChkBox, HandleCheckBoxHit, 1, &hit,
                                   reinterpret_cast<void*>(uintptr_t(window)), nullptr);
    }
    // CFRelease must not be given null, which CFFromPascal can return.
    if (title)
        CFRelease(title);
    PutString(text, kSheetTexts, kApplicatorTitleItem);
    QVIntlSetWTitle(window, text);

    Rect available{};
    QVGetAvailableWindowPositioningBounds(nullptr, ref, &available);
    // 54 below the top of the available area and 4 in from its right edge; it also serves as the
    // wanted position when there are no preferences.
    const Point fallback{int16_t(available.top + 54), int16_t(available.right - width - 4)};
    PositionWindow(ref, currentPrefs ? (**currentPrefs).applicatorPosition : fallback, fallback);
    // This first computes the content rectangles and stores the final size, so it has to come
    // after SizeWindow and after the placard exists.
    QVSendMessage(ProcedureID(classProc), kMsgSizeStructure, window, nullptr);
    if (LayoutApplChkBox)
        ShowControl(LayoutApplChkBox);
    return window;   // hidden until shown
}

// Behaves as BackClass does, but its different procedure id in the window state makes Lists choose
// layouts instead of backgrounds.
int16_t TempApplicClass(int16_t message, DocWindow window, void* data) { return BackClass(message, window, data); }

int16_t BackClass(int16_t message, DocWindow window, void* data)
{
    // During creation, before the record is attached, and for a window that is not an applicator,
    // messages go to the base class. Show and hide return 0 instead, since there is no palette to
    // act on.
    if (!window || !ApplicatorData(window))
        return message == kMsgShowPalette || message == kMsgHidePalette ? int16_t(0)
                                                                         : FloatWindClass(message, window, data);
    switch (message) {
    case kMsgClose:
        return CloseProc(window);
    case kMsgDrawContent:
        return DrawProc(window);
    case kMsgDrawFrame:
        return DrawTopBottom(window, data);
    case kMsgClick:
        return ClickProc(window, static_cast<ClickRec*>(data));
    case kMsgDragWindow:
        return DragProc(window, data);
    case kMsgGrow:
        return GrowProc(window, data);
    case kMsgSizeStructure:
        return SizeStructure(window);
    case kMsgContentClick:
        return ContentClickProc(window, static_cast<const ClickRec*>(data));
    case kMsgDraw:
        DrawBackgroundPix(window);
        return 1;
    case kMsgShowPalette:
        return ShowProc(window);
    case kMsgHidePalette:
        HideWindow(WindowRef(window));
        return 1;
    case kMsgSetup:
        return SetupProc(window);
    case kMsgGetMouse:
        return GetMouseProc(window, static_cast<MouseTrackRec*>(data));
    case kMsgZoom:
        DoZoom(window, 8);
        Stop_Watch(0);
        return QVSendMessage(ClassOf(window), kMsgSetup, window, nullptr);
    case kMsgInvalidateWindow:
        InvalMe(window, data ? 1 : 0);
        return 1;
    case kMsgJustChangedSize:
        return JustChangedSizeProc(window, data);
    case kMsgDocumentActivated:
    case kMsgDocumentDeactivated:
        return DocumentChanged(window);
    case kMsgMouseDragged:
        return ContentDragProc(window, static_cast<const ClickRec*>(data));
    default:
        return FloatWindClass(message, window, data);
    }
}

// The id survives the setup only if the notebook still lists it; otherwise SetupProc selects the
// first listed drawing. The caller's port is restored because the setup switches to the palette's
// port. Without a palette nothing happens.
void SetPickerToID(int16_t id)
{
    ApplicatorRec* rec = ApplicatorData(TheTemplateFloater);
    if (!rec)
        return;
    rec->selectedId = id;
    GrafPtr saved = nullptr;
    GetPort(&saved);
    QVSendMessage(ClassOf(TheTemplateFloater), kMsgSetup, TheTemplateFloater, nullptr);
    InvalMe(TheTemplateFloater, 0);
    SetPort(saved);
}

void InvalMe(DocWindow window, int16_t relevantOnly)
{
    const ApplicatorRec* rec = ApplicatorData(window);
    if (!rec || !IsWindowVisible(WindowRef(window)))
        return;
    // With relevantOnly set, the preview is redrawn only if the sheet in front can affect it: a
    // background, or the very layout shown. Editing layout 12 while the palette shows layout 15
    // causes no redraw. With no document open the test is skipped and the palette is redrawn.
    if (relevantOnly) {
        const DocWindow document = GetCurrentDocumentWindow();
        if (document && document != kTossedDocWindow) {
            SheetRef front{};
            GetFrontSheet(document, &front);
            const bool relevant = front.kind == kSheetBackground ||
                                  (front.kind == kSheetTemplate && front.id == rec->selectedId);
            if (!relevant)
                return;
        }
    }
    GrafPtr saved = nullptr;
    GetPort(&saved);
    SetPortWindowPort(window);
    InvalidateHeaderAndContent(window);
    SetPort(saved);
}

// The pop-up item for an id, the inverse of the lookup in ChangeSelection. Layouts start at item
// 3, so the third one listed gives 5; an id that is not listed gives 1, the item for no layout.
int16_t IDToIndex(DocWindow window, int16_t id)
{
    const ProcPtr filter = ClassOf(window);
    int16_t n = 0;
    for (int16_t i = 0; const DrawRec* d = NotebookDrawingAt(GetCurrentNoteBook(), i); ++i) {
        if (!Lists(filter, *d))
            continue;
        if (d->id == id)
            return int16_t(3 + n);
        ++n;
    }
    return 1;
}

// The last item is tested first because by its number alone it would look like one more layout.
// With three layouts and seven items, item 4 is position 1, the second layout; item 6 asks for
// position 3, finds nothing and leaves the selection alone; item 7 is the default background.
void ChangeSelection(DocWindow window, int16_t item, int16_t count)
{
    ApplicatorRec* rec = ApplicatorData(window);
    if (!rec)
        return;
    if (item == count) {
        // Replaces the remembered document, so DocumentChanged can run the setup again even though
        // the document has not changed.
        rec->documentIndex = kApplicatorAskSetup;
        rec->selectedId = DefaultBackgroundId();
    } else if (item == 1) {
        rec->selectedId = kApplicatorNone;
    } else if (item >= 2) {
        const int16_t id = ListedAt(ClassOf(window), int16_t(item - 3));
        if (id == kApplicatorNone)
            return;   // a separator
        rec->selectedId = id;
    } else {
        return;
    }
    InvalMe(window, 0);
}

// Insets the active area by 2, which keeps the preview clear of the frame, then fits that
// rectangle to the page's proportions. DrawBackgroundPix draws with the result and ContentDragProc
// drags its outline, so both agree. Null outputs are skipped, and without a record none is
// written, so callers start with empty rectangles.
void CalcDrawRects(DocWindow window, Rect* preview, LargeRectRec* page, LargeRectRec* previewLarge)
{
    const ApplicatorRec* rec = ApplicatorData(window);
    WStateHandle state = GetWindowState(window);
    if (!rec || !state)
        return;
    const LargeRectRec pageRect{0, 0, rec->pageHeight, rec->pageWidth};
    Rect inner = (**state).activeRect;
    InsetRect(&inner, 2, 2);
    LargeRectRec large{};
    RectToLargeRect(window, &inner, &large);
    MakePropScale(&large, &pageRect);
    Rect back{};
    LargeRectToRect(window, &large, &back);
    if (preview)
        *preview = back;
    if (page)
        *page = pageRect;
    if (previewLarge)
        *previewLarge = large;
}

// Drags the preview's outline and tells whether the drop may be applied. point comes in as local
// to the palette and is overwritten with the global drop position, even when the window under it
// then refuses the drop.
int16_t DragABack(DocWindow window, Point* point, const Rect* preview, int16_t shift)
{
    const ApplicatorRec* rec = ApplicatorData(window);
    if (!rec || !point || !preview)
        return 0;
    DrawStrMessage(kDropMessages, rec->applyToAll ? kDropOnAllItem : kDropOnPageItem);
    GrafPtr saved = nullptr;
    GetPort(&saved);
    Point start = *point;
    WindowLocalToGlobal(WindowRef(window), &start);
    Point topLeft{preview->top, preview->left}, bottomRight{preview->bottom, preview->right};
    WindowLocalToGlobal(WindowRef(window), &topLeft);
    WindowLocalToGlobal(WindowRef(window), &bottomRight);
    const Rect global{topLeft.v, topLeft.h, bottomRight.v, bottomRight.h};
    RgnHandle outline = NewRgn();
    RectRgn(outline, &global);
    // The outline and the start point are both global, since the drag leaves the palette's window.
    const int32_t moved = DragGrayRgn(outline, start, nullptr, nullptr, noConstraint, nullptr);
    DisposeRgn(outline);
    SetPort(saved);
    // The drop hint is taken down before the result is tested, so it goes away after a cancelled
    // drag as well.
    DrawMessageText(nullptr, nullptr, 1);
    if (uint32_t(moved) == 0x80008000u)
        return 0;
    // The high word is the vertical distance and the low word the horizontal one, both signed.
    // 0x0010FFF0 means 16 down and 16 to the left; without the 16-bit casts the low word would
    // count as 65520.
    Point at{int16_t(start.v + int16_t(uint32_t(moved) >> 16)), int16_t(start.h + int16_t(moved & 0xFFFF))};
    *point = at;
    WindowRef under = 0;
    const DocWindow document = GetCurrentDocumentWindow();
    if (!FindActiveWindowAtPoint(at, &under) || !under || !document || DocWindow(under) != document)
        return 0;
    // The page shown, or the slides selected in the slide view, take the layout; with shift held a new page
    // is made for it, from any view.
    if (IsDrawWindow(document) || ClassOf(document) == ProcedureID(SlideClass))
        return 1;
    if (!shift)
        return 0;
    // Layout and background windows are refused even with shift held.
    const ProcPtr cls = ClassOf(document);
    return cls != ProcedureID(TemplateWindClass) && cls != ProcedureID(BackgroundWindClass) ? int16_t(1) : int16_t(0);
}

// Works on the current document window and notebook; documentClass decides only what is redrawn
// afterwards. Layout and background are resolved once, before the pages are visited, so they share
// the same links.
void ApplyTheTemplate(ProcPtr documentClass, int16_t layoutId, int16_t allPages)
{
    const DocWindow window = GetCurrentDocumentWindow();
    Handle notebook = GetCurrentNoteBook();
    if (!window || window == kTossedDocWindow || !NotebookHeader(notebook))
        return;
    int16_t backgroundId = DefaultBackgroundId();
    Handle layoutState = nullptr;
    // Pages store -1 for no layout, so the palette's own value for none is translated. An id that
    // names no drawing brings an alert and is then treated the same way.
    if (layoutId == kApplicatorNone) {
        layoutId = -1;
    } else if (layoutId != -1 && !IDtoPDrawHandle(notebook, layoutId, nullptr)) {
        OKAlert(kNoLayoutAlert);
        layoutId = -1;
    } else if (layoutId != -1) {
        layoutState = InstalledState(notebook, layoutId);
    }
    // The pages take the layout's own background, or the document's when it has none; the id kept with
    // the link is the one of the background linked, so that the page opens linked to it again.
    Handle backgroundState = nullptr;
    if (layoutState) {
        OtherInfoHandle info((**WStateHandle(layoutState)).otherInfo);
        // The layout's background wins only if its id is positive and its window can be found.
        // With document background 3 and layout background 8 the pages are linked to 8; if 8 has
        // no window, id and state both stay with 3.
        if (IsValidHdl(info) && GetHandleSize(info) >= Size(sizeof(OtherInfoRec)) && (**info).backgroundId > 0)
            if (Handle own = WindowIDToWindow(notebook, (**info).backgroundId)) {
                backgroundState = own;
                backgroundId = (**info).backgroundId;
            }
    }
    if (!backgroundState)
        backgroundState = WindowIDToWindow(notebook, backgroundId);

    if (allPages) {
        SheetRef front{};
        GetFrontSheet(window, &front);
        for (int16_t i = 0; DrawRec* d = NotebookDrawingAt(notebook, i); ++i) {
            if (d->flags & (kDrawRecBackground | kDrawRecTemplate))
                continue;
            // The id is copied because d may no longer be valid once the page has been installed
            // and brought to the front. The flag below is therefore set through a fresh lookup.
            const int16_t id = d->id;
            Handle pageState = InstalledState(notebook, id);
            if (!pageState)
                continue;
            SetFrontSheet(window, notebook, SheetRef{id, kSheetDrawing});
            int16_t prev = 0;
            const bool applied = ApplyToPage(pageState, layoutId, layoutState, backgroundState, backgroundId, &prev);
            if (applied && prev == 0)
                if (DrawRec* again = nullptr; IDtoPDrawHandle(notebook, id, &again) && again)
                    again->flags |= kDrawRecGivenLayout;
        }
        // The loop brought one page after another to the front, so the sheet the user was looking
        // at is shown again.
        SetFrontSheet(window, notebook, front);
    } else {
        WStateHandle state = GetWindowState(window);
        if (!state)
            return;
        int16_t prev = 0;
        if (!ApplyToPage(Handle(state), layoutId, layoutState, backgroundState, backgroundId, &prev))
            return;
    }
    // A single page changed from the sorter is not redrawn here, because ApplyToSlides redraws the
    // sorter after each slide. In the other cases the active area is invalidated between
    // PreparePane and UnpreparePane, which have to stay paired.
    if (!(documentClass == ProcedureID(SlideClass) && !allPages)) {
        SetPortWindowPort(window);
        Handle pane = PreparePane(ProcedureID(DrawWindClass), window);
        if (WStateHandle state = GetWindowState(window)) {
            const Rect active = (**state).activeRect;
            InvalWindowRect(window, &active);
        }
        UnpreparePane(ProcedureID(DrawWindClass), window, pane);
        if (documentClass != ProcedureID(SlideClass))
            OptimizeColors(window, 0, nullptr);
    }
    if (TheTemplateFloater)
        SetPortWindowPort(TheTemplateFloater);
}
