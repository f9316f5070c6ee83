// SorterViews.cpp - the sorter's selection, its list view's rows, and the view buttons (see the header).
#include "document/slides/SorterViews.h"

#include "core/ResourceStrings.h"
#include "core/UnicodeText.h"
#include "document/notebook/DocumentState.h"
#include "document/notebook/Notebook.h"
#include "document/slides/SlideView.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/outline/OutlineView.h"
#include "drawing/core/DrawingSetup.h"
#include "drawing/core/color/ColorEntries.h"
#include "drawing/dialogs/ValueDialogs.h"
#include "framework/Alerts.h"
#include "framework/ClassMessages.h"
#include "framework/InterfaceUtilities.h"
#include "framework/ScrollWindows.h"
#include "framework/WindowEvents.h"
#include "framework/WindowTable.h"
#include "toolbox/controls/Controls.h"
#include "framework/WindowState.h"
#include "shell/ViewCommands.h"
#include "toolbox/events/Events.h"
#include "toolbox/menus/Menus.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

// Keeps the sorter's selection and draws and scrolls its slides, working on the slide list in
// gSorterList and on window-wide globals for rectangles, clip and character width. Slide frames
// are held in LCS, 256 units to a pixel, and converted to window pixels just before drawing, hit
// testing or invalidating. MeasureListView supplies the font metrics that the row and heading
// drawing use for baselines and columns, and drawing the rows stores the frames that hilites,
// scrolling and invalidation read later. Selection rests on three things that change together:
// each slide's selected bit, its rank, and the selectOrder counter holding the next rank. Renaming
// goes through the outline title, and the view buttons switch views by sending messages to the
// window classes.
int16_t gCursor = 0;

bool WholeSorterRecord(Handle sorter)
{
    return sorter && IsValidHdl(sorter) && GetHandleSize(sorter) >= Size(sizeof(SorterRec));
}

// The pointer leads straight into a relocatable block, so it holds only until something moves
// memory. Methods here that draw or measure text call this again before writing to the record.
SorterRec* CurrentSorterRecord()
{
    return WholeSorterRecord(gSorterList) ? reinterpret_cast<SorterRec*>(*gSorterList) : nullptr;
}

namespace {

constexpr int16_t kViewSizeMenu = 131;
constexpr int16_t kSorterViewMenu = 138;
constexpr int16_t kViewSizeHoldTicks = 30;
constexpr int16_t kNameDialog = 1021;
constexpr size_t kSlideNameChars = 32;

// Copies the frame out bytewise, so the caller owns a value that survives the slide list moving.
// slide must not be null.
LargeRectRec FrameOf(const SorterSlideRec* slide)
{
    LargeRectRec r;
    std::memcpy(&r, slide->frame, sizeof r);
    return r;
}

// A window without a state counts as not being the list view, so callers then take the slide
// view's branch.
bool IsListView(DocWindow window)
{
    WStateHandle state = GetWindowState(window);
    return state && (**state).classProc == ProcedureID(SorterClass);
}

// The slide's frame in window coordinates as the selection draws it: inset, and with an inset its bottom
// moved down 1.
Rect HiliteRect(DocWindow window, const SorterSlideRec* slide, int16_t inset)
{
    const LargeRectRec frame = FrameOf(slide);
    Rect r{};
    LargeRectToRect(window, &frame, &r);
    if (inset) {
        InsetRect(&r, inset, inset);
        // HiliteSlide takes 1 off the bottom again, so for an inset hilite the two cancel out.
        r.bottom = int16_t(r.bottom + 1);
    }
    return r;
}

// The baseline of text in the band top..bottom with the list font's metrics.
int16_t Baseline(int16_t top, int16_t bottom)
{
    // Centres ascent minus descent in the band and then lifts the text by the leading. With ascent
    // 12, descent 3 and leading 2, a band from 100 to 126 gives 126 - (26 - 9) / 2 - 2 = 116, the
    // halving rounded down to 8.
    const SorterRec* rec = CurrentSorterRecord();
    const int16_t a = rec ? rec->listStyle.ascent : 0, d = rec ? rec->listStyle.descent : 0;
    const int16_t l = rec ? rec->listStyle.leading : 0;
    return int16_t(bottom - ((bottom - top) - (a - d)) / 2 - l);
}

void UseListStyle()
{
    if (const SorterRec* rec = CurrentSorterRecord()) {
        TextFont(rec->listStyle.font);
        TextSize(rec->listStyle.size);
        TextFace(Style(rec->listStyle.style));
    }
}

// Draws text flush right ending at right, on baseline.
void DrawFlushRight(const unsigned char* text, int16_t right, int16_t baseline)
{
    // The width is measured in the port's current font, size and face, so these must be set before
    // the call.
    MoveTo(int16_t(right - StringWidth(text)), baseline);
    DrawString(text);
}

void DrawExcludeMark(const Rect* box)
{
    // The picture is a resource and stays with the Resource Manager, so it is not disposed here.
    // Drawing scales it to the box.
    if (PicHandle mark = GetPicture(kExcludePicture))
        DrawPicture(mark, box);
}

void GreyLine(int16_t v, int16_t fromH, int16_t toH)
{
    const RGBColor grey = {0x7777, 0x7777, 0x7777};
    RGBForeColor(&grey);
    MoveTo(fromH, v);
    LineTo(toH, v);
    // Back to black, because the separators and text that callers draw next do not set a colour of
    // their own.
    ForeColor(blackColor);
}

}   // namespace

void SetSorterClip(const Rect* r)
{
    if (!r)
        return;
    // ClipRect replaces the port's clip and does not narrow it, so each call undoes the one
    // before. A null r leaves the clip alone.
    const Rect copy = *r;
    ClipRect(&copy);
}

bool SlideIsExcluded(Handle notebook, const SorterSlideRec* slide)
{
    DrawRec* draw = nullptr;
    if (!slide || !IDtoPDrawHandle(notebook, slide->sheetId, &draw) || !draw)
        return true;
    return (draw->flags & kDrawExcludedFromShow) != 0;
}

void SetSelectOrder()
{
    int16_t selected = 0;
    for (int16_t i = 0; i < SorterSlideCount(gSorterList); ++i)
        if (SorterSlideAt(gSorterList, i)->flags & kSlideSelected)
            ++selected;
    // The counter is the rank the next selected slide will get: 1 with nothing selected, 4 with
    // three slides selected.
    selectOrder = int16_t(selected + 1);
}

void HiliteSlide(const Rect* rect, int16_t inset, int16_t selected)
{
    if (!rect)
        return;
    // The list hilite is an XOR frame, so selected is not consulted: a second call on the same
    // rectangle removes the first. Callers must therefore draw it only when the state really
    // changes.
    if (inset == 0) {
        Rect r = *rect;
        // Stops the frame one pixel short of the row's last line, where DrawHViewLine puts the
        // grey separator, so inverting does not disturb it.
        r.bottom = int16_t(r.bottom - 1);
        PenSize(2, 2);
        PenMode(patXor);
        FrameRect(&r);
        PenNormal();
        return;
    }
    Rect r = *rect;
    r.bottom = int16_t(r.bottom - 1);
    Rect grown = r;
    InsetRect(&grown, -3, -3);
    const int16_t gw = int16_t(grown.right - grown.left), gh = int16_t(grown.bottom - grown.top);
    // The notch at the top right is an eighth of the grown outline's shorter side. For r 100 wide
    // and 70 high the grown size is 106 by 76, so k is 9 and the notch corner lies at r.right -
    // 10, r.top + 9.
    const int16_t k = int16_t((r.right - r.left) > (r.bottom - r.top) ? gh / 8 : gw / 8);
    const int16_t depth = GetDevicePixelDepth(GetMainDevice());
    if (selected) {
        // At 1 or 2 bits per pixel no colour is set for a selected slide, and the outline takes
        // the port's current foreground colour.
        if (depth > 2) {
            const RGBColor blue = {0, 0, 65535};
            RGBForeColor(&blue);
        }
    } else if (depth > 2) {
        const RGBColor white = {65535, 65535, 65535};
        RGBForeColor(&white);
    } else {
        ForeColor(whiteColor);
    }
    // The pen hangs below and to the right of its position, which is why the right side is drawn
    // at r.right - 2. Copy mode makes a repeated call harmless, unlike the list view's frame.
    PenSize(2, 2);
    PenMode(patCopy);
    MoveTo(r.left, r.top);
    LineTo(int16_t(grown.right - k - 4), r.top);
    LineTo(int16_t(grown.right - k - 4), int16_t(grown.top + k + 3));
    LineTo(int16_t(r.right - 2), int16_t(grown.top + k + 3));
    LineTo(int16_t(r.right - 2), int16_t(r.bottom - 3));
    LineTo(r.left, int16_t(r.bottom - 3));
    LineTo(r.left, r.top);
    PenNormal();
    ForeColor(blackColor);
    BackColor(whiteColor);
}

void ClearHilites(DocWindow window, int16_t inset)
{
    SorterRec* rec = CurrentSorterRecord();
    if (!rec)
        return;
    SetSorterClip(&gContentRect);
    const int16_t count = SorterSlideCount(gSorterList);
    const int16_t current = rec->currentSlide;
    const auto deselect = [&](int16_t i) {
        SorterSlideRec* slide = SorterSlideAt(gSorterList, i);
        // Skipping unselected slides matters in the list view, where drawing the inverted frame on
        // one would make a hilite appear.
        if (!(slide->flags & kSlideSelected))
            return;
        slide->flags &= uint16_t(~kSlideSelected);
        slide->selectOrder = 0;
        const Rect r = HiliteRect(window, slide, inset);
        HiliteSlide(&r, inset, 0);
    };
    // selectOrder is one more than the last rank given, so 2 or less means at most one slide is
    // selected and the current one is enough. A current slide of -1, or one outside the list,
    // forces the full walk.
    if (current >= 0 && current < count && selectOrder <= 2) {
        deselect(current);
    } else {
        for (int16_t i = 0; i < count; ++i)
            deselect(i);
    }
    // The record is fetched again because the drawing above may have moved it.
    if ((rec = CurrentSorterRecord()))
        rec->currentSlide = -1;
    selectOrder = 1;
}

void SelectAllSlides(DocWindow window, int16_t inset)
{
    SorterRec* rec = CurrentSorterRecord();
    if (!rec)
        return;
    // Saved first, since ClearHilites sets the current slide to -1. The clearing is also needed to
    // start ranks at 1 and to keep inverted frames from being drawn twice.
    const int16_t current = rec->currentSlide;
    ClearHilites(window, inset);
    for (int16_t i = 0; i < SorterSlideCount(gSorterList); ++i) {
        SorterSlideRec* slide = SorterSlideAt(gSorterList, i);
        const Rect r = HiliteRect(window, slide, inset);
        slide->flags |= kSlideSelected;
        HiliteSlide(&r, inset, 1);
        slide->selectOrder = selectOrder++;
    }
    if ((rec = CurrentSorterRecord()))
        rec->currentSlide = current;
}

void SetHilites(DocWindow window, int16_t index, int16_t inset)
{
    const int16_t count = SorterSlideCount(gSorterList);
    if (index < 0 || index >= count)
        return;
    // Without Shift everything is deselected first, so the toggles below can only select. With
    // Shift each slide flips from its own state, and a mixed branch stays mixed.
    if (!(GetCurrentKeyModifiers() & shiftKey))
        ClearHilites(window, inset);
    const int8_t level = SorterSlideAt(gSorterList, index)->level;
    for (int16_t i = index; i < SorterSlideCount(gSorterList); ++i) {
        // Ends the branch at the first slide that is not deeper. With levels 1, 2, 3, 2, 1 and
        // index 1, slides 1 and 2 toggle and slide 3, again at level 2, stops the loop.
        if (i > index && SorterSlideAt(gSorterList, i)->level <= level)
            break;
        const LargeRectRec frame = FrameOf(SorterSlideAt(gSorterList, i));
        // Scrolling comes before the hilite rectangle is computed, because it changes where the
        // frame lies in the window. It also changes the clip, so that is set again, and the slide
        // is looked up anew.
        ScrollSorter(window, &frame, i);
        SetSorterClip(&gContentRect);
        SorterSlideRec* slide = SorterSlideAt(gSorterList, i);
        if (!slide)
            break;
        const Rect r = HiliteRect(window, slide, inset);
        slide->flags ^= kSlideSelected;
        const bool selected = (slide->flags & kSlideSelected) != 0;
        // The list view's hilite is inverted: drawing it again takes it away.
        HiliteSlide(&r, inset, selected ? 1 : 0);
        // Deselecting does not lower selectOrder, so ranks may have gaps and the counter may run
        // high. That only sends ClearHilites through its full walk; SetSelectOrder brings the
        // counter back to the count.
        slide->selectOrder = selected ? selectOrder++ : int16_t(0);
    }
    if (SorterRec* rec = CurrentSorterRecord())
        rec->currentSlide = index;
}

// ---- List view ---------------------------------------------------------------------------------------------

void MeasureListView(DocWindow window, int16_t* rowHeight, int16_t* labelWidth)
{
    SorterRec* rec = CurrentSorterRecord();
    if (!rec)
        return;
    // With a null window the measuring happens in whatever port is current.
    if (window)
        SetPortWindowPort(window);
    UseListStyle();
    FontInfo info{};
    GetFontInfo(&info);
    // Baseline reads these stored metrics, so they must be refreshed whenever the list font
    // changes. The record is fetched again after the font calls.
    if ((rec = CurrentSorterRecord())) {
        rec->listStyle.ascent = info.ascent;
        rec->listStyle.descent = info.descent;
        rec->listStyle.widMax = info.widMax;
        rec->listStyle.leading = info.leading;
    }
    const unsigned char n[2] = {1, 'n'};
    gCharWidth = StringWidth(n);
    unsigned char heading[256] = {};
    QVGetIndString(heading, kSorterStrings, 11);
    // With ascent 12 and leading 2 a row is 26 pixels high.
    if (rowHeight)
        *rowHeight = int16_t(2 * info.ascent + info.leading);
    if (labelWidth)
        *labelWidth = int16_t(StringWidth(heading) * 4 + 2);
}

int32_t ListDocumentHeight(int16_t rowHeight, int16_t count)
{
    // Widening before multiplying keeps the product out of 16 bits. The document ends one pixel
    // short of the last row's bottom: 4 rows of 26 pixels give 26624 - 256 = 26368, or 103 pixels.
    return int32_t(rowHeight) * 256 * count - 256;
}

int16_t DrawListViewHeading(DocWindow window)
{
    WStateHandle state = GetWindowState(window);
    if (!CurrentSorterRecord() || !state)
        return 1;
    UseListStyle();
    const int16_t e = gSubViewSize.v, l = gSubViewSize.h;
    Rect heading = {int16_t(gActiveRect.top - e), gActiveRect.left, gActiveRect.top,
                    int16_t(LCStoQD(window, (**state).docWidth) + l)};
    if (!IAmPrinting) {
        Rect clip = gContentRect;
        // The heading lies above the content and its label part to the left of it, so the clip is
        // opened to the window's top and left edges. When printing, the clip is left as the caller
        // set it.
        clip.top = 0;
        clip.left = 0;
        SetSorterClip(&clip);
    }
    const int16_t baseline = Baseline(heading.top, heading.bottom);
    unsigned char text[256] = {};
    TextFace(bold);
    QVGetIndString(text, kSorterStrings, 12);
    Point nameAt{};
    // Only the horizontal result is used. Going through LCS makes the name heading follow
    // horizontal scrolling, while the label column is placed from gSubViewSize and stays put.
    LargeToLocal(window, 0, int32_t(gCharWidth) * 256, &nameAt);
    MoveTo(nameAt.h, baseline);
    DrawString(text);
    QVGetIndString(text, kSorterStrings, 11);
    DrawFlushRight(text, int16_t(l - e - 5), baseline);
    // Restores the list style after the bold headings.
    UseListStyle();
    // With l 80 and e 26 the number heading ends at 49, the first separator is at 53, the mark
    // spans 55 to 78 and the second separator is at 79. DrawViewRowLabel uses the same offsets, so
    // the columns line up.
    const Rect mark = {int16_t(heading.top + 1), int16_t(l - e + 1), int16_t(heading.bottom - 2), int16_t(l - 2)};
    DrawExcludeMark(&mark);
    MoveTo(int16_t(l - e - 1), heading.top);
    LineTo(int16_t(l - e - 1), int16_t(heading.bottom - 1));
    MoveTo(int16_t(l - 1), heading.top);
    LineTo(int16_t(l - 1), int16_t(heading.bottom - 1));
    MoveTo(0, int16_t(heading.bottom - 1));
    LineTo(int16_t(heading.right - 1), int16_t(heading.bottom - 1));
    return 1;
}

int16_t DrawListViewRowContents(DocWindow window)
{
    SorterRec* rec = CurrentSorterRecord();
    const int16_t count = SorterSlideCount(gSorterList);
    if (!rec || count == 0 || LUpdateRect.top >= LUpdateRect.bottom)
        return 0;
    WStateHandle state = GetWindowState(window);
    if (!state)
        return 0;
    if (!IAmPrinting)
        SetSorterClip(&gContentRect);
    // Only face and colour are set here; font and size are those the port already has.
    TextFace(Style(rec->listStyle.style));
    SetForeColor(rec->listStyle.color, 1.0f, 0.0f, nullptr);
    // A style without a row height falls back to rows of 12 pixels.
    const int32_t h = rec->listStyle.rowHeight > 0 ? rec->listStyle.rowHeight : 256 * 12;
    const int32_t width = (**state).docWidth;
    int16_t drawn = 0;
    for (int16_t i = 0; i < count; ++i) {
        const LargeRectRec large = {int32_t(i) * h, 0, int32_t(i + 1) * h, width};
        // With rows of 6656 units and an update band from 10000 to 14000, row 0 ends at 6656 and
        // is skipped. Rows 1 and 2 are drawn, and row 3, starting at 19968, is drawn before the
        // loop ends.
        if (large.bottom < LUpdateRect.top)
            continue;
        Rect row{};
        LargeRectToRect(window, &large, &row);
        if (row.bottom - 1 < gActiveRect.top)
            continue;
        SorterSlideRec* slide = SorterSlideAt(gSorterList, i);
        // This refreshes the frame that hilites, scrolling and InvalSlide rely on. Rows skipped
        // above keep the frame they had.
        std::memcpy(slide->frame, &large, sizeof large);
        DrawViewRowLabel(window, &row, gSubViewSize.h, int16_t(i + 1));
        // A copy on the stack stays valid for DrawSlideList even if drawing moves the slide list.
        SorterSlideRec copy = *SorterSlideAt(gSorterList, i);
        DrawSlideList(window, i, &large, &row, &copy);
        if (i + 1 < count || IAmPrinting)
            DrawHViewLine(&row);
        drawn = 1;
        // The row whose top passes the update rect's bottom is the last one drawn: a printed list page
        // names its last row by its top.
        if (large.top > LUpdateRect.bottom)
            break;
    }
    ForeColor(blackColor);
    return drawn;
}

int16_t DrawViewRowLabel(DocWindow, const Rect* row, int16_t labelRight, int16_t number)
{
    if (!row)
        return 1;
    // The label column lies outside the content rectangle, so the wider gClipRect is used;
    // DrawSlideList narrows the clip again for the name.
    if (!IAmPrinting)
        SetSorterClip(&gClipRect);
    const int16_t e = gSubViewSize.v;
    unsigned char text[16] = {};
    text[0] = uint8_t(std::snprintf(reinterpret_cast<char*>(text + 1), sizeof text - 1, "%d", int(number)));
    DrawFlushRight(text, int16_t(labelRight - e - 5), Baseline(row->top, row->bottom));
    // number counts from 1, the slide list from 0.
    const SorterSlideRec* slide = SorterSlideAt(gSorterList, int16_t(number - 1));
    const bool excluded = SlideIsExcluded(GetCurrentNoteBook(), slide);
    if (number < SorterSlideCount(gSorterList) || IAmPrinting)
        GreyLine(int16_t(row->bottom - 1), 0, int16_t(labelRight - 1));
    ForeColor(blackColor);
    if (excluded) {
        const Rect mark = {int16_t(row->top + 1), int16_t(labelRight - e + 1), int16_t(row->bottom - 2),
                           int16_t(labelRight - 2)};
        DrawExcludeMark(&mark);
    }
    // Both separators run to row->bottom, one pixel into the next row, so they join up from row to
    // row.
    MoveTo(int16_t(labelRight - e - 1), row->top);
    LineTo(int16_t(labelRight - e - 1), row->bottom);
    MoveTo(int16_t(labelRight - 1), row->top);
    LineTo(int16_t(labelRight - 1), row->bottom);
    return 1;
}

int16_t DrawSlideList(DocWindow window, int16_t index, const LargeRectRec*, const Rect* row, const SorterSlideRec* slide)
{
    if (!row || !slide)
        return 1;
    if (!IAmPrinting)
        SetSorterClip(&gContentRect);
    unsigned char text[256] = {};
    BuildViewString(text, index, 12);
    Point at{};
    LargeToLocal(window, 0, int32_t(gCharWidth) * kListColumnStarts[0] * 256, &at);
    // A box of its own, because DrawViewString changes the right edge and the hilite below still
    // needs the full row.
    Rect box = {row->top, at.h, row->bottom, row->right};
    DrawViewString(text, 12, &box);
    // The frame is inverted, so the row must have been erased before this runs; over an existing
    // hilite it would take it away.
    if (!IAmPrinting && (slide->flags & kSlideSelected))
        HiliteSlide(row, 0, kSlideSelected);
    return 1;
}

int16_t DrawHViewLine(const Rect* row)
{
    if (row)
        GreyLine(int16_t(row->bottom - 1), row->left, row->right);
    return 1;
}

int16_t BuildViewString(unsigned char* text, int16_t index, int16_t column)
{
    if (!text)
        return 1;
    if (column == 12) {
        const SorterSlideRec* slide = SorterSlideAt(gSorterList, index);
        // The length byte is limited to what the name field can hold, so a bad length cannot read
        // past the record.
        const size_t length = slide ? std::min<size_t>(slide->name[0], sizeof slide->name - 1) : 0;
        text[0] = uint8_t(length);
        if (length)
            std::memcpy(text + 1, slide->name + 1, length);
    } else if (column >= 13 && column <= 17) {
        text[0] = 0;
    }
    return 1;
}

int16_t DrawViewString(const unsigned char* text, int16_t column, Rect* rect)
{
    if (!text || !rect)
        return 1;
    // left is one character width in from the list's origin, so that width is taken off before
    // adding 98. With a width of 7 and left at 87, right becomes 87 - 7 + 686 = 766.
    if (column == 12)
        rect->right = int16_t(rect->left - gCharWidth + gCharWidth * kListColumnStarts[6]);
    const int16_t baseline = Baseline(rect->top, rect->bottom);
    RgnHandle clip = NewRgn();
    GetClip(clip);
    Rect box = *rect;
    Rect bounds{};
    if (clip)
        bounds = (**clip).rgnBBox;
    // Intersecting with the old clip's bounds keeps a long name inside both its column and the
    // area the caller allowed. The old clip is put back afterwards.
    SectRect(&box, &bounds, &box);
    ClipRect(&box);
    MoveTo(rect->left, baseline);
    DrawString(text);
    if (clip) {
        SetClip(clip);
        DisposeRgn(clip);
    }
    return 1;
}

void GetSorterExcludeRect(int16_t index, Rect* out)
{
    if (!out)
        return;
    *out = Rect{0, 0, 0, 0};
    const SorterSlideRec* slide = SorterSlideAt(gSorterList, index);
    const DocWindow window = GetCurrentDocumentWindow();
    if (!slide || !window)
        return;
    const LargeRectRec frame = FrameOf(slide);
    Rect r{};
    LargeRectToRect(window, &frame, &r);
    if (IsListView(window)) {
        // These are the offsets DrawViewRowLabel draws the mark with; change both together, or the
        // box reported here no longer matches the one on screen.
        const int16_t e = gSubViewSize.v, l = gSubViewSize.h;
        *out = Rect{int16_t(r.top + 1), int16_t(l - e + 1), int16_t(r.bottom - 2), int16_t(l - 2)};
        return;
    }
    Rect outer = r;
    InsetRect(&outer, 1, 1);
    GetExcludedRect(out, &outer, int16_t(index + 1));
    InsetRect(out, -2, -2);
}

// ---- Scrolling and invalidation -------------------------------------------------------------------------------

int16_t ScrollSorter(DocWindow window, const LargeRectRec* frame, int16_t index)
{
    WStateHandle state = GetWindowState(window);
    if (!state || !frame)
        return 1;
    Rect clip = gContentRect;
    // The label column has to scroll along with the rows, so the clip reaches the window's left
    // edge.
    clip.left = 0;
    Rect r{};
    LargeRectToRect(window, frame, &r);
    ControlRef bar = FindAControl(window, 1);
    const int32_t barWas = bar ? GetControl32BitValue(bar) : 0;
    ScrollRec scroll{};
    scroll.window = window;
    // For the item scroll directions the control field carries the slide's index, not a control.
    scroll.control = ControlRef(uint32_t(int32_t(index)));
    // A bottom exactly on the content's bottom edge already counts as out of view. A slide taller
    // than the content therefore scrolls by its bottom when that reaches past the edge, even if
    // its top is also hidden.
    if (r.bottom < gContentRect.bottom) {
        if (r.top < gContentRect.top) {
            SetSorterClip(&clip);
            scroll.direction = kScrollItemToTop;
            SorterClass(kMsgScroll, window, &scroll);
        } else {
            SetAScrollBar(window, true, false);
        }
    } else {
        SetSorterClip(&clip);
        scroll.direction = kScrollItemToBottom;
        SorterClass(kMsgScroll, window, &scroll);
    }
    if (bar && GetControl32BitValue(bar) != barWas) {
        // The scroll bar lies outside the clip set above. The clip stays wide open afterwards, so
        // callers must set their own before drawing.
        ClipRect(&wideOpen);
        Draw1Control(bar);
    }
    // Scrolling can change the window's active rectangle, and the global copy used for drawing is
    // brought up to date from the state.
    if ((state = GetWindowState(window)))
        gActiveRect = (**state).activeRect;
    return 1;
}

Rect DoSorterScroll(DocWindow window, const Rect* r, int16_t distance)
{
    Rect bounds = {0, 0, 0, 0};
    if (!r)
        return bounds;
    RgnHandle uncovered = NewRgn();
    ScrollRect(r, 0, distance, uncovered);
    if (uncovered) {
        InvalWindowRgn(window, uncovered);
        // The bounds are read before the region is disposed of.
        bounds = (**uncovered).rgnBBox;
        DisposeRgn(uncovered);
    }
    return bounds;
}

void InvalSlide(DocWindow window, int16_t a, int16_t b, int16_t mode)
{
    const int16_t count = SorterSlideCount(gSorterList);
    if (b < 0 || b >= count || a < 0 || a >= count)
        return;
    if (mode == 1) {
        const auto united = [&](int16_t i) {
            const LargeRectRec frame = FrameOf(SorterSlideAt(gSorterList, i));
            Rect r{}, exclude{};
            LargeRectToRect(window, &frame, &r);
            GetSorterExcludeRect(i, &exclude);
            // Takes the exclude mark in with the frame, so the two move as one.
            UnionRect(&r, &exclude, &r);
            return r;
        };
        const Rect ra = united(a);
        Rect all = united(b);
        UnionRect(&ra, &all, &all);
        SectRect(&all, &gContentRect, &all);
        // The step is slide a's full height, taken before clipping, so a partly visible slide
        // still shifts the others by a whole place.
        const int16_t height = int16_t(ra.bottom - ra.top);
        DoSorterScroll(window, &all, b > a ? height : int16_t(-height));
        return;
    }
    for (int16_t i = std::min(a, b); i <= std::max(a, b); ++i) {
        LargeRectRec frame = FrameOf(SorterSlideAt(gSorterList, i));
        Rect r{};
        LargeRectToRect(window, &frame, &r);
        // Grown by a pixel on each side to take in what is drawn just outside the frame.
        InsetRect(&r, -1, -1);
        InvalWindowRect(window, &r);
    }
}

// ---- Renaming ------------------------------------------------------------------------------------------------

int16_t TrackCursor(DocWindow window, const SorterSlideRec* slide, int16_t cursor)
{
    if (cursor != kNameCursor || !slide)
        return 0;
    LargeRectRec frame = FrameOf(slide);
    // Narrows the frame to the name column, 25 character widths from its left edge: 175 pixels
    // when gCharWidth is 7.
    frame.right = frame.left + int32_t(kListColumnStarts[1]) * gCharWidth * 256;
    Rect name{};
    LargeRectToRect(window, &frame, &name);
    InsetRect(&name, 2, 2);
    name.bottom = int16_t(name.bottom - 1);
    Point mouse{};
    GetMouse(&mouse);
    // Tested once before the loop, so a button already released still gets a proper answer.
    bool inside = PtInRect(mouse, &name);
    while (StillDown()) {
        GetMouse(&mouse);
        inside = PtInRect(mouse, &name);
    }
    return inside ? 1 : 0;
}

bool SetSlideName(DocWindow window, int16_t index)
{
    if (gCursor != kNameCursor)
        return false;
    const SorterSlideRec* slide = SorterSlideAt(gSorterList, index);
    if (!slide)
        return false;
    // The page id is copied out because the slide pointer may not survive the dialog; the entry is
    // looked up again afterwards.
    const int16_t page = slide->sheetId;
    unsigned char title[256] = {};
    if (!GetOutlinerPTitle(window, page, title))
        title[0] = 0;
    unsigned char name[64] = {};
    // 63 characters and the length byte fill the 64-byte buffer exactly.
    const size_t length = std::min<size_t>(title[0], 63);
    name[0] = uint8_t(length);
    std::memcpy(name + 1, title + 1, length);
    if (!NameDialog(kNameDialog, name, 64))
        return false;
    SetOutlinerPTitle(window, page, name);
    SorterSlideRec* entry = SorterSlideAt(gSorterList, index);
    if (!entry)
        return true;
    // The outline title gets the whole name while the slide record keeps 32 characters: a name of
    // 40 is stored as 40 there and cut to 32 here.
    const size_t kept = std::min<size_t>(name[0], kSlideNameChars);
    std::memset(entry->name, 0, sizeof entry->name);
    entry->name[0] = uint8_t(kept);
    std::memcpy(entry->name + 1, name + 1, kept);
    return true;
}

int16_t ChangeSlideAttributes(DocWindow window, int16_t index, int16_t cursor)
{
    // SetSlideName also checks the global gCursor, so both it and the argument must be the name
    // cursor. A cancelled dialog neither invalidates nor marks the document dirty.
    if (cursor == kNameCursor && SetSlideName(window, index)) {
        if (const SorterSlideRec* slide = SorterSlideAt(gSorterList, index)) {
            const LargeRectRec frame = FrameOf(slide);
            InvalLRect(window, &frame);
        }
        SetDirty(1);
    }
    return 1;
}

// ---- View buttons ---------------------------------------------------------------------------------------------

namespace {

Rect ButtonsBox(DocWindow window)
{
    WStateHandle state = GetWindowState(window);
    Rect port{};
    GetWindowPortBounds(window, &port);
    const int16_t top = state ? (**state).topInset : int16_t(0);
    return Rect{top, int16_t(port.right - 15), int16_t(top + 30), port.right};
}

}   // namespace

int16_t DrawSorterButtons(DocWindow window)
{
    PicHandle buttons = GetPicture(kViewButtonsPicture);
    if (!buttons)
        return 1;
    const Rect box = ButtonsBox(window);
    const Rect frame = QDGetPictureFrame(buttons);
    // The picture is drawn at its natural size but starts 16 pixels above the box, and the clip
    // lets only the box's 30 rows show.
    Rect dst = {int16_t(box.top - 16), box.left, int16_t(box.top - 16 + (frame.bottom - frame.top)),
                int16_t(box.left + (frame.right - frame.left))};
    RgnHandle clip = NewRgn();
    GetClip(clip);
    ClipRect(&box);
    DrawPicture(buttons, &dst);
    if (clip) {
        SetClip(clip);
        DisposeRgn(clip);
    }
    return 1;
}

int16_t SorterChange(DocWindow window, Point where)
{
    const Rect box = ButtonsBox(window);
    // Only the vertical position chooses the button. With the box's top at 20, v 38 gives 18 / 15
    // = 1, the slide view's button, covering 35 to 49.
    const int16_t which = int16_t((where.v - box.top) / 15);
    if (which < 0 || which > 1)
        return 0;
    Rect button = {int16_t(box.top + which * 15), int16_t(box.right - 14), int16_t(box.top + which * 15 + 14), box.right};
    InvertRect(&button);
    // inside also records whether the button is inverted now, so every change of it goes with one
    // InvertRect and the last one restores the button.
    bool inside = true, popped = false, chosen = false;
    const uint32_t start = TickCount();
    while (StillDown()) {
        Point mouse{};
        GetMouse(&mouse);
        const bool now = PtInRect(mouse, &button);
        if (now != inside) {
            InvertRect(&button);
            inside = now;
        }
        // A hold of over 30 ticks, about half a second, opens the size menu, and only on the slide
        // view's button.
        if (which == 1 && inside && !popped && TickCount() - start > uint32_t(kViewSizeHoldTicks)) {
            popped = true;
            MenuRef menu = GetMenu(kViewSizeMenu);
            if (menu) {
                // Position -1 puts the menu in the submenu and pop-up part of the menu list, where
                // PopUpMenuSelect needs it.
                InsertMenu(menu, -1);
                int16_t item = ViewSizeChk();
                if (item <= 0 || item > CountMenuItems(menu))
                    item = 3;
                Point at = {int16_t(button.top - 1), int16_t(button.left - 1)};
                LocalToGlobal(&at);
                const SInt32 choice = PopUpMenuSelect(menu, at.v, at.h, MenuItemIndex(item));
                // The low word is the chosen item, 0 when the menu was dismissed.
                if (choice & 0xFFFF) {
                    chosen = true;
                    ChangeViewSize(int16_t(choice & 0xFFFF));
                }
                DeleteMenu(kViewSizeMenu);
                DisposeMenu(menu);
            }
            break;
        }
    }
    if (inside)
        InvertRect(&button);
    // Released outside answers 0. A size menu closed without a choice answers 1 but leaves the
    // view alone.
    if (!inside || (popped && !chosen))
        return inside ? 1 : 0;
    if (popped)
        return 1;
    WStateHandle state = GetWindowState(window);
    const ProcPtr wanted = which == 1 ? ProcedureID(SlideClass) : ProcedureID(SorterClass);
    if (state && (**state).classProc != wanted) {
        const ProcPtr leaving = (**state).classProc;
        // The old class is told to leave before the new one enters. The palettes come last, since
        // HandlePalettesInSorter reads the view from the window's class at that moment.
        QVSendMessage(leaving, kMsgOut, window, nullptr);
        QVSendMessage(wanted, kMsgIn, window, nullptr);
        HandlePalettesInSorter(window);
    }
    (void)kSorterViewMenu;
    return 1;
}

void HandlePalettesInSorter(DocWindow window)
{
    const bool slideView = !IsListView(window);
    if (TheTemplateFloater) {
        WStateHandle floater = GetWindowState(TheTemplateFloater);
        if (const ProcPtr cls = floater ? (**floater).classProc : ProcPtr(0))
            QVSendMessage(cls, slideView ? kMsgShowPalette : kMsgHidePalette, TheTemplateFloater, nullptr);
    }
    HideShowLibraries(slideView);
}
