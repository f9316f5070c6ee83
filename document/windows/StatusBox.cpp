// StatusBox.cpp - writing the status fields and the texts of the message line and the zoom.
#include "document/windows/StatusBox.h"

#include "core/ResourceStrings.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/Rulers.h"
#include "drawing/core/ElementTable.h"
#include "drawing/editor/Tracking.h"
#include "framework/ClassMessages.h"
#include "framework/NumberText.h"
#include "framework/WindowState.h"
#include "toolbox/events/Events.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/cf/CFBundle.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/controls/Controls.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// Fills the status fields of a document window with short texts about the selection, the mouse
// position, the current drag, the ruler units, the mode and the zoom. UpdateStatusBox takes a
// field code, has a getter build a Pascal string and hands it to SetBox, which finds the control
// by its id and sets style and text. Messages and the mode text skip the getters and go to SetBox
// directly. The getters start by emptying their output, so an early return means nothing to show.
// Drag readings come from the shared CurrentTracker and exist only while it is set.
constexpr int16_t kPercentFormat = 0x0200;   // percent, no decimals
constexpr int16_t kStyleFlags = 0x4A;        // face, foreground colour and justification
constexpr RGBColor kRed = {0xFFFF, 0, 0};
constexpr RGBColor kBlack = {0, 0, 0};

// Control ids do not follow the order of the cases here, so the mapping is spelled out. It expects
// a bare field without modifier bits; 0 means no control, and SetBox then does nothing.
int16_t ControlIdOfField(int16_t field)
{
    switch (field) {
    case kStatusObject: return 1;
    case kStatusLocation: return 4;
    case kStatusUnits: return 2;
    case kStatusMode: return 5;
    case kStatusSize: return 3;
    case kStatusZoom: return 6;
    default: return 0;
    }
}

void SetText(unsigned char* out, const char* text)
{
    // The length must fit the single leading byte of a Pascal string, so longer text is cut to 255
    // bytes. The output needs room for 256 bytes and gets no terminating zero.
    const size_t length = std::min<size_t>(std::strlen(text), 255);
    out[0] = uint8_t(length);
    std::memcpy(out + 1, text, length);
}

constexpr int16_t kElementKinds = 1050, kSeveralSelected = 1051, kMasterNames = 1052, kPlaceholderNames = 1053;
constexpr int16_t kChartNames = 1600, kUnitNames = 1774, kModeTexts = 6065;
constexpr uint32_t kElemFlagLinked = 0x20000;   // stands for a master of the page's layout

// The page's ruler units, inch when it has no state.
int16_t Units(DocWindow window)
{
    RulerRec ruler;
    WindowRuler(window, &ruler);
    // Unit codes above kRulerCicero are treated as ciceros.
    return std::min<int16_t>(ruler.units, kRulerCicero);
}

// Two lengths in the window's units by the column of the table: location, size or offset. Whole numbers for
// points and ciceros, and for centimetres in the location; two decimals otherwise.
enum Column { kLocationColumn, kSizeColumn, kOffsetColumn };
// Both lengths arrive in large units and are converted before formatting. In the size column,
// converted values 2 and 1.5 read "2.00 X 1.50" in inches, while 144 and 36 points read "144 X
// 36". The offset texts contain a non-ASCII delta, which has to reach SetBox as UTF-8.
void FormatPair(DocWindow window, Column column, int32_t h, int32_t v, unsigned char* out)
{
    const int16_t units = Units(window);
    const bool whole = units == kRulerPoint || units == kRulerCicero
                       || (column == kLocationColumn && units == kRulerCentimetre);
    const double x = LCSToRuler(h, units), y = LCSToRuler(v, units);
    char text[256];
    switch (column) {
    case kLocationColumn:
        std::snprintf(text, 255, whole ? "X:%.0lf Y:%.0lf" : "X:%0.2lf Y:%0.2lf", x, y);
        break;
    case kSizeColumn:
        std::snprintf(text, 255, whole ? "%.0lf X %.0lf" : "%0.2lf X %0.2lf", x, y);
        break;
    case kOffsetColumn:
        std::snprintf(text, 255, whole ? "\u2206X%.0lf \u2206Y%.0lf" : "\u2206X%0.2lf \u2206Y%0.2lf", x, y);
        break;
    }
    SetText(out, text);
}

const OtherInfoRec* DrawingInfo(DocWindow window)
{
    WStateHandle state = GetWindowState(window);
    // The size test keeps a smaller block from being read as an OtherInfoRec. The pointer returned
    // points into the handle's block, so it must not be kept across anything that may move or
    // resize that block.
    if (!state || !IsValidHdl((**state).otherInfo) || GetHandleSize((**state).otherInfo) < Size(sizeof(OtherInfoRec)))
        return nullptr;
    return reinterpret_cast<const OtherInfoRec*>(*(**state).otherInfo);
}

// The page's element at index, or null outside its table.
const ElementRec* PageElement(DocWindow window, int16_t index)
{
    WStateHandle state = GetWindowState(window);
    if (!state || index < 0 || !IsElementTable((**state).classData))
        return nullptr;
    ElementTableHandle table((**state).classData);
    // The capacity counts slots, not elements in use, so an index within it can still name a free
    // slot; that also answers null.
    if (index >= (**table).capacity || ElementAt(table, index)->type == kDrawingTypeFree)
        return nullptr;
    return ElementAt(table, index);
}

}   // namespace

// With one element selected, its type picks the string list; with several, a fixed text is used;
// with neither, the output stays empty. The order of the tests matters: charts are named by
// category rather than type, and the higher placeholder range must be tested before the master
// range, since both tests are open upwards.
void GetObject(DocWindow window, unsigned char* out)
{
    out[0] = 0;
    const OtherInfoRec* info = DrawingInfo(window);
    if (!info)
        return;
    if (info->oneSelected) {
        const ElementRec* e = PageElement(window, info->selElement);
        if (!e)
            return;
        const int16_t t = e->type;
        if (t == kDrawingTypeChart || t == kDrawingTypeChart3D || t == kDrawingTypeMultiChart)
            QVGetIndString(out, kChartNames, e->category);   // a chart element's category is its chart type
        else if (t >= kDrawingTypeProto)
            QVGetIndString(out, kPlaceholderNames, int16_t(t - 119));
        else if (t >= kDrawingTypeMaster)
            QVGetIndString(out, kMasterNames, int16_t(t - 99));
        else if (e->flags & kElemFlagLinked)
            // the low byte of the master-origin word (the 32 bits at offset 4) is the master kind
            QVGetIndString(out, kPlaceholderNames, int16_t((e->reserved2 & 0xFF) - 99));
        else
            QVGetIndString(out, kElementKinds, t);
    } else if (info->severalSelected) {
        QVGetIndString(out, kSeveralSelected, 1);
    }
}

void GetLocation(DocWindow window, unsigned char* out)
{
    out[0] = 0;
    WStateHandle state = GetWindowState(window);
    if (!state)
        return;
    GrafPtr saved = nullptr;
    GetPort(&saved);
    // GetMouse answers in the local coordinates of the current port, so the window's port has to
    // be current for the call; the caller's port is put back right after.
    SetPortWindowPort(window);
    Point mouse{};
    GetMouse(&mouse);
    SetPort(saved);
    LargePointRec p{};
    LocalToLarge(window, mouse, &p);
    const WStateRec& s = **state;
    // The position on the page under the mouse in a view of several pages.
    int32_t h = s.pageWidth > 0 ? p.h % s.pageWidth : p.h;
    // With a page height of 1000, a position of 2300 becomes 300. The remainder keeps the sign of
    // a negative position, which is why the clamps to 0 follow.
    int32_t v = s.pageHeight > 0 ? p.v % s.pageHeight : p.v;
    // A negative horizontal position is kept when the split query answers non-zero; otherwise it
    // becomes 0. The vertical one is clamped in either case.
    if (!QVSendMessage(ProcedureID(SplitWindClass), kMsgCheckForSplit, window, nullptr) && h < 0)
        h = 0;
    if (v < 0)
        v = 0;
    FormatPair(window, kLocationColumn, h, v, out);
}

void GetObjectOffset(DocWindow window, unsigned char* out)
{
    out[0] = 0;
    if (!CurrentTracker)
        return;
    const TrackerRec& t = *CurrentTracker;
    // The offset is signed: a drag from (100, 100) to h 160, v 70 gives 60 and -30 before
    // conversion to ruler units.
    FormatPair(window, kOffsetColumn, t.current.h - t.startPoint.h, t.current.v - t.startPoint.v, out);
}

void GetTrackedSize(DocWindow window, unsigned char* out)
{
    out[0] = 0;
    if (!CurrentTracker)
        return;
    // Normalizing a copy leaves the tracker's own rectangle as the drag set it.
    LargeRectRec r = CurrentTracker->currentRect;
    NormalLRect(&r);
    FormatPair(window, kSizeColumn, r.right - r.left, r.bottom - r.top, out);
}

void GetObjectSize(DocWindow window, unsigned char* out)
{
    out[0] = 0;
    const OtherInfoRec* info = DrawingInfo(window);
    if (!info || !info->oneSelected)
        return;
    int16_t index = info->selElement;
    // Without a selected element index, the chart element's index is used and also stored as
    // selElement. This getter therefore changes the selection record, and a later GetObject reads
    // the stored index.
    if (index == -1) {
        index = info->selChartElem;
        if (index == -1)
            return;
        WStateHandle state = GetWindowState(window);
        reinterpret_cast<OtherInfoRec*>(*(**state).otherInfo)->selElement = index;
    }
    const ElementRec* e = PageElement(window, index);
    if (!e)
        return;
    FormatPair(window, kSizeColumn, e->bounds.right - e->bounds.left, e->bounds.bottom - e->bounds.top, out);
}

void DrawModeStatus()
{
    const DocWindow window = GetCurrentDocumentWindow();
    WStateHandle state = GetWindowState(window);
    if (!state)
        return;
    // Starts empty, so for a class other than the two tested the mode field is cleared.
    Str255 text{};
    const ProcPtr cls = (**state).classProc;
    if (cls == ProcedureID(TemplateWindClass))
        QVGetIndString(text, kModeTexts, 1);
    else if (cls == ProcedureID(BackgroundWindClass))
        QVGetIndString(text, kModeTexts, int16_t(EditingBackground + 2));
    SetBox(window, kStatusMode, text, 1, 1);
}

void ShowSizeProc(DocWindow window, void*)
{
    // The modifier has to lie outside the low four bits, which UpdateStatusBox takes as the field.
    // It selects the tracked size instead of the selected element's.
    UpdateStatusBox(window, kStatusSize | kStatusTracked);
    UpdateStatusBox(window, kStatusLocation);
}

void ShowOffsetProc(DocWindow window, void*)
{
    UpdateStatusBox(window, kStatusSize | kStatusOffset);
    UpdateStatusBox(window, kStatusLocation);
}

void SetBox(DocWindow window, int16_t field, const unsigned char* text, uint8_t emphasis, uint8_t redraw)
{
    const int16_t id = ControlIdOfField(field);
    // An unknown field, a null text or an unusable window is ignored silently, as is a window
    // without the control, so callers need not check first.
    if (!id || !window || !text || !IsValidWindowRef(window))
        return;
    ControlRef control = 0;
    const ControlID controlId = {kStatusControlSignature, id};
    if (GetControlByID(window, &controlId, &control) != noErr || !control)
        return;
    ControlFontStyleRec style{};
    Size got = 0;
    // The present style is read first so that its justification survives; face and colour are then
    // replaced on every call, which also ends an earlier emphasis.
    GetControlData(control, 0, kControlFontStyleTag, sizeof style, &style, &got);
    style.flags = kStyleFlags;
    style.style = emphasis ? bold : normal;
    style.foreColor = emphasis ? kRed : kBlack;
    SetControlData(control, 0, kControlFontStyleTag, sizeof style, &style);
    // Bytes that are not valid UTF-8 give no string; the old text then stays, though the new style
    // is already set. A string made here is owned here, hence the release below.
    CFStringRef string = CFStringCreateWithPascalString(nullptr, text, kCFStringEncodingUTF8);
    if (!string)
        return;
    SetControlData(control, 0, kControlStaticTextCFStringTag, sizeof string, &string);
    const Boolean multiline = false;
    SetControlData(control, 0, kControlStaticTextIsMultilineTag, sizeof multiline, &multiline);
    CFRelease(string);
    // Redrawn at once by itself (a static text erases its own bounds): hiding and showing it would repaint
    // the whole window under it at every mouse movement, and a field hidden (a data sheet in front) stays
    // hidden.
    if (redraw && IsControlVisible(control)) {
        Draw1Control(control);
    }
}

void GetWindowZoom(DocWindow window, unsigned char* out)
{
    out[0] = 0;
    WStateHandle state = GetWindowState(window);
    if (!state)
        return;
    const int16_t num = (**state).scaleNum, den = (**state).scaleDen;
    // A scale of -1 over -1 marks fit to window and must be caught before the division, which
    // would otherwise yield 100 percent.
    if (num == -1 && den == -1) {
        CFStringRef key = CFStringCreateWithCString(nullptr, "Fit to Window", kCFStringEncodingUTF8);
        // The key doubles as the default value, so the English words appear when there is no
        // translation.
        CFStringRef text = CFBundleCopyLocalizedString(CFBundleGetMainBundle(), key, key, nullptr);
        Str255 bytes{};
        if (text && CFStringGetPascalString(text, bytes, sizeof bytes, kCFStringEncodingUTF8))
            std::memcpy(out, bytes, size_t(bytes[0]) + 1);
        if (text)
            CFRelease(text);
        CFRelease(key);
        return;
    }
    if (den == 0)
        return;
    // A scale of 3 over 2 gives 1.5, shown as 150 percent.
    const double ratio = double(num) / den;
    char text[256] = {};
    FormatValue(&ratio, kPercentFormat, text);
    SetText(out, text);
}

void UpdateStatusBox(DocWindow window, int16_t code)
{
    // The low four bits are the field, the rest modifiers that matter only for the size. If both
    // are set, the offset wins over the tracked size.
    const int16_t field = int16_t(code & 0x0F);
    if (field < kStatusObject || field > kStatusZoom)
        return;
    Str255 text{};
    switch (field) {
    case kStatusObject: GetObject(window, text); break;
    case kStatusLocation: GetLocation(window, text); break;
    case kStatusUnits: QVGetIndString(text, kUnitNames, int16_t(Units(window) + 1)); break;
    case kStatusSize:
        if (code & kStatusOffset)
            GetObjectOffset(window, text);
        else if (code & kStatusTracked)
            GetTrackedSize(window, text);
        else
            GetObjectSize(window, text);
        break;
    case kStatusZoom: GetWindowZoom(window, text); break;
    default: break;
    }
    // A getter with nothing to show leads to a single space, which overwrites the previous
    // reading. The same happens for kStatusMode, which has no case above; its real text comes from
    // DrawModeStatus.
    if (text[0] == 0)
        SetText(text, " ");
    SetBox(window, field, text, 0, 1);
}

int16_t DrawDrawInfo(DocWindow window)
{
    // Relies on the field codes being consecutive. No modifiers are passed, so the size shown is
    // that of the selection, not of a drag.
    for (int16_t field = kStatusObject; field <= kStatusZoom; field++)
        UpdateStatusBox(window, field);
    return 1;
}

void ClearStatusBar(DocWindow window)
{
    const unsigned char empty[1] = {0};
    for (int16_t field = kStatusObject; field <= kStatusZoom; field++)
        SetBox(window, field, empty, 0, 1);
}

void DrawMessageText(const unsigned char* text, const void* flag, int16_t restoreMode)
{
    // A restore request takes precedence: text and flag are then ignored.
    if (restoreMode) {
        DrawModeStatus();
        return;
    }
    // A first byte of 255 means no message, so a Pascal string of the full 255 bytes is not shown
    // either.
    if (!text || text[0] == 255)
        return;
    // The flag is only compared with null, never read through; any non-null pointer gives bold
    // red. The message shares the object field and is replaced by that field's next update.
    SetBox(GetCurrentDocumentWindow(), kStatusObject, text, flag != nullptr, 1);
}

void DrawStrMessage(int16_t list, int16_t item)
{
    Str255 text{};
    QVGetIndString(text, list, item);
    DrawMessageText(text, nullptr, 0);
}
