// WindowScaling.cpp - zoom steps, setting and fitting a window's scale, and the scaling text procedures.
//
// Text: QuickDraw draws text at numer/denom. Every application window's port shares myProcs, whose text
// procedures turn a caller's 1:1 request into the zoom of the window being drawn, so text is measured and
// drawn at the same scale as the rest of the page. The printer's procedures are chained to while a print
// job has them intercepted.
#include "framework/WindowScaling.h"

#include "document/notebook/Notebook.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/StatusBox.h"
#include "drawing/core/LargeCoords.h"
#include "drawing/core/graphics/OffWorld.h"
#include "framework/ClassMessages.h"
#include "framework/InterfaceUtilities.h"
#include "framework/ScrollWindows.h"
#include "framework/WindowState.h"
#include "toolbox/events/Events.h"
#include "toolbox/quickdraw/FixMath.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>

// Keeps a window's zoom as one ratio word and applies it in two ways: a zoom change redraws the
// window, and text calls look the ratio up as they are made. Stepping picks an entry of this table
// and hands it to ScaleWindow, which stores the word before it sends the size message. The text
// procedures reach window ports through one shared record. Stepping relies on the table's order,
// so entries 0 to 7 must stay ascending.
const uint32_t Scalings[9] = {0x00010004, 0x00010002, 0x00020003, 0x00030004, 0x00010001,
                              0x00030002, 0x00020001, 0x00040001, 0x00010001};

QDTextUPP MyStdTextUPP = MyStdText;
QDTxMeasUPP MyStdTextMeasUPP = MyStdTextMeas;
int16_t DoingStdText = 0;

namespace {

constexpr int16_t kLastStep = 7;        // stepping uses Scalings[0..7]
constexpr int16_t kStepDownStart = 6;   // 200 %: stepping down from 400 % lands there first
constexpr int16_t kNotebookFullRedraw = 0x40;

QDTextUPP printersTextProc = nullptr;
QDTxMeasUPP printersMeasureProc = nullptr;
// Ports keep a pointer to this record, not a copy, so it must outlive them.
CQDProcs myProcs{};

int16_t Num(uint32_t scale) { return int16_t(scale >> 16); }
int16_t Den(uint32_t scale) { return int16_t(scale & 0xFFFF); }
// Integer division drops the fraction, so 2/3 gives 66; a zero denominator gives 0.
int32_t Percent(uint32_t scale) { return Den(scale) ? int32_t(Num(scale)) * 100 / Den(scale) : 0; }

// A ratio a:b of two positive lengths brought into 16 bits each (halving both keeps the ratio close).
uint32_t ScaleWord(int32_t a, int32_t b)
{
    // The limit is 0x7FFF because Num and Den read the halves as signed. 40000:30000 becomes
    // 20000:15000 in one pass.
    while (a > 0x7FFF || b > 0x7FFF) {
        a = (a + 1) / 2;
        b = (b + 1) / 2;
    }
    return uint32_t(std::max<int32_t>(a, 1)) << 16 | uint32_t(std::max<int32_t>(b, 1));
}

// numer/denom multiplied by the further factors m/d, reduced so both stay in 16 bits.
void Multiply(int16_t* numer, int16_t* denom, int32_t m, int32_t d)
{
    // A zero or negative factor leaves the ratio as it was, so an empty side of a page mapping has
    // no effect on that axis.
    if (m <= 0 || d <= 0)
        return;
    int64_t n = int64_t(*numer) * m, k = int64_t(*denom) * d;
    // Reducing comes before halving because halving rounds: 3/2 times 200/300 is 600/600 and
    // becomes exactly 1/1.
    const int64_t g = std::gcd(n, k);
    if (g > 1) {
        n /= g;
        k /= g;
    }
    while (n > 0x7FFF || k > 0x7FFF) {
        n = (n + 1) / 2;
        k = (k + 1) / 2;
    }
    *numer = int16_t(std::max<int64_t>(n, 1));
    *denom = int16_t(std::max<int64_t>(k, 1));
}

bool IsUnscaled(Point numer, Point denom)
{
    return numer.v == 1 && numer.h == 1 && denom.v == 1 && denom.h == 1;
}

// Replaces a 1:1 request by the zoom of what is being drawn: the off-screen world in use, else the window
// being drawn (with its page mapping), else nothing changes.
void ApplyScale(Point* numer, Point* denom)
{
    if (NeedFullText || !IsUnscaled(*numer, *denom))
        return;
    uint32_t scale = kScaleOneToOne;
    // Stays null when an off-screen world supplies the scale, so the window's page mapping is then
    // skipped.
    WStateHandle state;
    if (const OffWorldRec* world = GetOffWorldGlobal())
        scale = uint32_t(world->scale);
    else if ((state = GetWindowState(CurrentWindowDrawn)))
        scale = uint32_t((**state).scale);
    int16_t nv = Num(scale), nh = Num(scale), dv = Den(scale), dh = Den(scale);
    if (nv <= 0 || dv <= 0)
        nv = nh = dv = dh = 1;
    if (state && !GetOffWorldGlobal() && (**state).mapping) {
        const WStateRec& s = **state;
        // Both lengths drop to whole units first: 51200 over 25600 becomes 200/100 and doubles the
        // vertical ratio. Each axis has its own factors, so the two ratios may differ.
        Multiply(&nv, &dv, (s.mapDest.bottom - s.mapDest.top) / 256, (s.mapSource.bottom - s.mapSource.top) / 256);
        Multiply(&nh, &dh, (s.mapDest.right - s.mapDest.left) / 256, (s.mapSource.right - s.mapSource.left) / 256);
    }
    *numer = Point{nv, nh};
    *denom = Point{dv, dh};
}

// The area ScaleWindow redraws.
Rect RedrawArea(DocWindow window, uint32_t newScale, uint32_t oldScale)
{
    // The window must have a state record; ScaleWindow has tested for it before calling.
    const WStateRec& s = **GetWindowState(window);
    Rect area = s.viewRect;
    if (SplitWindClass(kMsgCheckForSplit, window, nullptr)) {
        // The class goes in through cls and the pane's rectangle comes back over the same bytes.
        union {
            ProcPtr cls;
            Rect rect;
        } pane{};
        pane.cls = ProcedureID(DrawWindClass);
        SplitWindClass(kMsgGetPaneRect, window, &pane);
        area = pane.rect;
    } else {
        const NoteBookRec* nb = NotebookHeader(GetCurrentNoteBook());
        // A shrinking page needs only its old rectangle redrawn, unless the notebook option asks
        // for the whole view. activeRect is still the old one here, because the size message has
        // not been sent yet.
        if (!ScalingUp(newScale, oldScale) && !(nb && (nb->options & kNotebookFullRedraw))) {
            area = s.activeRect;
            area.bottom++;
            area.right++;
        }
    }
    if (s.guideFlags & 0x01) {
        area.top = int16_t(area.top - s.labelHeight);
        area.left = int16_t(area.left - s.labelWidth);
    }
    return area;
}

// The grey right of the page runs up past the page's top, beside what lies above the page: where the page's
// right edge moves, that strip between its old and new places changes too.
void InvalidateMovedEdge(DocWindow window, const Rect& before)
{
    if (SplitWindClass(kMsgCheckForSplit, window, nullptr))
        return;
    const Rect after = (**GetWindowState(window)).activeRect;
    // If the right edge goes from 400 to 300, the strip runs from 300 to 401 and ends at the
    // higher of the two page tops.
    const Rect strip = {GreySurroundTop(window), std::min(before.right, after.right), std::min(before.top, after.top),
                        int16_t(std::max(before.right, after.right) + 1)};
    if (strip.top < strip.bottom && strip.left < strip.right)
        InvalWindowRect(window, &strip);
}

// Every drawing of the current notebook that has a saved window state takes scale.
void ShareScale(uint32_t scale)
{
    Handle notebook = GetCurrentNoteBook();
    const NoteBookRec* nb = NotebookHeader(notebook);
    for (int16_t i = 0; nb && i < nb->drawingCount; i++) {
        const DrawRec* record = NotebookDrawingAt(notebook, i);
        if (!record)
            continue;
        // The saved state is a plain Handle, so it is checked before it is used as a window state.
        // Only the stored scale changes; nothing is redrawn here.
        const Handle saved = record->windowState;
        if (IsWindowState(saved))
            (**WStateHandle(saved)).scale = int32_t(scale);
    }
}

}   // namespace

// Compares whole words, not ratios: 0x00020004 is no step although it equals 1/2.
bool IsScaleStep(uint32_t scale)
{
    for (int16_t i = 0; i < sNumScaleItems; ++i)
        if (Scalings[i] == scale)
            return true;
    return false;
}

// Equal ratios answer 0, and so does a zero or negative denominator on either side.
int16_t ScalingUp(uint32_t newScale, uint32_t oldScale)
{
    if (Den(newScale) <= 0 || Den(oldScale) <= 0)
        return 0;
    return double(Num(newScale)) / Den(newScale) > double(Num(oldScale)) / Den(oldScale) ? 1 : 0;
}

uint32_t ScaleWindowToFit(DocWindow window)
{
    WStateHandle state = GetWindowState(window);
    if (!state)
        return kScaleOneToOne;
    const WStateRec& s = **state;
    const int32_t viewHeight = s.viewRect.bottom - s.viewRect.top, viewWidth = s.viewRect.right - s.viewRect.left;
    // Document sizes are held in 256ths. For a view 600 wide and 500 high and a document 800 by
    // 500, 300000 is less than 400000, so the width decides and the answer is 600:800, left
    // unreduced.
    const int32_t docHeight = s.docHeight / 256, docWidth = s.docWidth / 256;
    if (viewHeight <= 0 || viewWidth <= 0 || docHeight <= 0 || docWidth <= 0)
        return kScaleOneToOne;
    // viewWidth / docWidth < viewHeight / docHeight, without 16-bit limits on the operands.
    if (int64_t(viewWidth) * docHeight < int64_t(viewHeight) * docWidth)
        return ScaleWord(viewWidth, docWidth);
    return ScaleWord(viewHeight, docHeight);
}

int16_t ScaleWindow(DocWindow window, int32_t scale)
{
    WStateHandle state = GetWindowState(window);
    if (!state)
        return 0;
    const uint32_t old = uint32_t((**state).scale);
    if (scale == 0 || uint32_t(scale) == old)
        return 0;
    // The fitted scale is known only now, so it needs its own comparison with the old one.
    if (scale == kScaleFit) {
        scale = int32_t(ScaleWindowToFit(window));
        if (uint32_t(scale) == old)
            return 0;
    }
    (**state).scale = scale;
    GrafPtr savedPort = nullptr;
    GetPort(&savedPort);
    SetPortWindowPort(window);
    RgnHandle savedClip = NewRgn();
    GetClip(savedClip);
    (**state).updateInterrupted = 0;

    const Rect area = RedrawArea(window, uint32_t(scale), old);
    // Copied before the size message, because InvalidateMovedEdge compares it with the activeRect
    // it reads afterwards.
    const Rect pageBefore = (**state).activeRect;
    ClipRect(&area);
    InvalWindowRect(window, &area);
    EraseRect(&area);
    QVSendMessage((**state).classProc, kMsgSizeStructure, window, nullptr);
    InvalidateMovedEdge(window, pageBefore);
    // The clip belongs to the current port, so it is put back before the port is switched.
    SetClip(savedClip);
    DisposeRgn(savedClip);
    SetPort(savedPort);
    UpdateStatusBox(window, kStatusZoom);

    if (!(GetCurrentKeyModifiers() & shiftKey))
        ShareScale(uint32_t(scale));
    return 1;
}

int16_t ShiftScale(int16_t direction, const Point* where)
{
    const DocWindow window = GetCurrentDocumentWindow();
    WStateHandle state = GetWindowState(window);
    if (!state || direction == 0)
        return -1;
    const uint32_t old = uint32_t((**state).scale);
    // The point is converted while the old scale still holds; after ScaleWindow the same pixel
    // would mean another place in the document.
    LargePointRec at{};
    if (where)
        LocalToLarge(window, *where, &at);

    // Steps are compared by whole percent, so a fitted 600:1000 counts as 60: up finds 66, down
    // finds 50.
    const int32_t current = Percent(old);
    int16_t found = -1;
    if (direction > 0) {
        for (int16_t i = 0; i <= kLastStep && found < 0; i++)
            if (Percent(Scalings[i]) > current)
                found = i;
    } else {
        for (int16_t i = kStepDownStart; i >= 0 && found < 0; i--)
            if (Percent(Scalings[i]) < current)
                found = i;
    }
    if (found < 0)
        return -1;
    if (old == kScaleOneToOne)
        (**state).previousScale = kScaleOneToOne;
    const int16_t changed = ScaleWindow(window, int32_t(Scalings[found]));
    if (!where)
        return changed;

    LargeRectRec view{};
    const Rect viewRect = (**state).viewRect;
    RectToLargeRect(window, &viewRect, &view);
    WStateRec& s = **state;
    // Shifts the origin by the distance from the view's centre to the point: with a view from 400
    // to 1200 and the point at 1000, it moves by 200. The origin never goes below 0.
    s.originV = std::max<int32_t>(0, s.originV + at.v - (view.top + view.bottom) / 2);
    s.originH = std::max<int32_t>(0, s.originH + at.h - (view.left + view.right) / 2);
    return SetAScrollBar(window, true, true) ? 1 : 0;
}

void MyStdText(int16_t byteCount, const void* text, Point numer, Point denom)
{
    ApplyScale(&numer, &denom);
    if (GetOffWorldGlobal() || !printersTextProc) {
        StdText(byteCount, text, numer, denom);
        return;
    }
    // While this is set, MyStdTextMeas leaves ratios alone, so measuring done inside the printer's
    // procedure does not pick up the zoom again.
    DoingStdText = 1;
    printersTextProc(byteCount, text, numer, denom);
    DoingStdText = 0;
}

int16_t MyStdTextMeas(int16_t byteCount, const void* text, Point* numer, Point* denom, FontInfo* info)
{
    // numer and denom are the caller's own points, so the scale set here is visible to the caller
    // afterwards. During a recalculation the requested ratio is kept.
    if (!Recalcing && !DoingStdText)
        ApplyScale(numer, denom);
    if (!GetOffWorldGlobal() && printersMeasureProc)
        return printersMeasureProc(byteCount, text, numer, denom, info);
    return StdTxMeas(byteCount, text, numer, denom, info);
}

void InterceptPrintProcs(CGrafPtr port, int16_t install)
{
    CQDProcs* procs = port ? GetPortGrafProcs(port) : nullptr;
    // Each install needs a removal before the next one: a second install on the same port would
    // remember MyStdText as the printer's procedure, and it would then call itself.
    if (install && procs) {
        printersTextProc = procs->textProc;
        printersMeasureProc = procs->txMeasProc;
        procs->textProc = MyStdTextUPP;
        procs->txMeasProc = MyStdTextMeasUPP;
        SetPortGrafProcs(port, procs);
        return;
    }
    // The port's record is edited in place, so its pointer need not be set again. Pass the port
    // used at install, since the remembered pair is cleared below whichever port is given.
    if (!install && procs && printersTextProc) {
        procs->textProc = printersTextProc;
        procs->txMeasProc = printersMeasureProc;
    }
    printersTextProc = nullptr;
    printersMeasureProc = nullptr;
}

void ReplaceQDProcs(DocWindow window)
{
    CGrafPtr port = GetWindowPort(window);
    if (!port)
        return;
    // Fills every entry with the standard procedures, so it must run before the two text entries
    // are replaced.
    SetStdCProcs(&myProcs);
    myProcs.textProc = MyStdTextUPP;
    myProcs.txMeasProc = MyStdTextMeasUPP;
    SetPortGrafProcs(port, &myProcs);
}

void SetUpQDProcPtrs()
{
    // Records copy these references when they are filled, so a port set up earlier keeps the
    // previous ones until its record is filled again.
    MyStdTextUPP = NewQDTextUPP(MyStdText);
    MyStdTextMeasUPP = NewQDTxMeasUPP(MyStdTextMeas);
}
