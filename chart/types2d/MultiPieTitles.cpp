// MultiPieTitles.cpp - the series-name title of each pie of a multi-pie chart (see the header).
#include "chart/types2d/MultiPieTitles.h"

#include "chart/engine/ChartAxes.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartStatus.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/DataPass.h"
#include "chart/engine/FormatList.h"
#include "chart/engine/ShowValues.h"
#include "chart/engine/TickLabels.h"
#include "chart/types2d/MultiPies.h"
#include "core/SparseList.h"
#include "drawing/core/ElementBounds.h"
#include "drawing/editor/ElementTables.h"
#include "drawing/elements/ChartLabels.h"
#include "drawing/elements/LabelText.h"
#include "framework/NumberText.h"

#include <cstring>

namespace {

constexpr int32_t kTitleGap = 2560;      // 10 points between the frame and the title
constexpr uint8_t kAlignCentred = 2;

// Creates the label element first and then reads the style record, so a negative index means there
// is nothing to clean up, while later failures leave an element for CleanTitles to remove.
OSErr InitTitle(const MultiPieRec* multi, MultiPieTitleRec* t)
{
    t->element = NewChartElement(kDrawingTypeLabel);
    if (t->element < 0)
        return kChartErrNoMemory;
    // A read that fails leaves the cleared record: default-looking attributes, no offset.
    GetFormat(-kPartAxisTitles42, multi->currentPie, 0, &t->title, sizeof t->title);
    StripTextTable(&t->title.text);
    t->noTitle = 0;
    return noErr;
}

// Copies the name of series currentPie into t->text. Text starts empty, so a name row that ends
// early or a cell that is neither number, date nor text gives an empty title and no error.
OSErr FormString(const MultiPieRec* multi, MultiPieTitleRec* t)
{
    t->text[0] = 0;
    CategoryCursorRec names{};
    if (OSErr err = InitGetCategory(&names, kDataKindSeriesNames, 0); err != noErr) {
        // The status is still returned to stop the build steps; BuildMultiPieTitle turns it into
        // success after cleaning up, because noTitle is set.
        t->noTitle = 1;
        return err;
    }
    if (GetDataSheetID() == -1)
        return kChartErrNoDataSheet;
    CellValueRec cell{};
    const OSErr err = GetCategory(&names, multi->currentPie, &cell);
    if (err == -1)
        return noErr;   // the name row ends before this series: an empty title
    if (err != noErr)
        return err;
    // A number or date is formatted in place, so cell.text holds the characters to copy in either
    // case.
    if (cell.flags & (kCellNumber | kCellDate)) {
        FormatNumber(&cell);
    } else if (!(cell.flags & kCellText)) {
        return noErr;
    }
    // The source is terminated before the copy, since strncpy reads up to the first NUL.
    cell.text[sizeof cell.text - 1] = 0;
    std::strncpy(t->text, cell.text, sizeof t->text - 1);
    t->text[sizeof t->text - 1] = 0;
    return noErr;
}

OSErr CreateMPTitleElement(MultiPieTitleRec* t, bool* textAdded)
{
    SetTickLabelTextInfo(t->element, &t->title.text, kAlignCentred);
    if (AddChartLabel(theEHH, t->text, t->element, theFirstTime) != noErr)
        return kChartErrNoMemory;
    *textAdded = true;
    // Cleared only once a label was really added; a failed call leaves it as it was for the next
    // label.
    theFirstTime = 0;
    return noErr;
}

// Needs the text added by CreateMPTitleElement, because the label's laid-out width and height
// decide the rectangle.
OSErr FindPosition(const MultiPieRec* multi, MultiPieTitleRec* t)
{
    LabelTextRec header{};
    if (OSErr err = GetLabelRec(t->element, &header))
        return err;
    t->labelWidth = header.width;
    t->labelHeight = header.height;
    const LargeRectRec& frame = theChart.plotFrame;
    const int64_t hc = (int64_t(frame.left) + frame.right) / 2;
    if (multi->options.titlePosition == kMultiPieTitleAbove) {
        // The title is built upward from its bottom edge: with frame.top 30000 and a height of
        // 3000, bottom is 27440 and top 24440.
        t->rect.bottom = SatLarge(int64_t(frame.top) - kTitleGap);
        t->rect.top = SatLarge(int64_t(t->rect.bottom) - t->labelHeight);
    } else {
        t->rect.top = SatLarge(int64_t(frame.bottom) + kTitleGap);
        t->rect.bottom = SatLarge(int64_t(t->rect.top) + t->labelHeight);
    }
    // Right is derived from left, so an odd width is kept whole: centre 5000 and width 1001 give
    // 4500 to 5501.
    t->rect.left = SatLarge(hc - t->labelWidth / 2);
    t->rect.right = SatLarge(int64_t(t->rect.left) + t->labelWidth);
    return noErr;
}

void FillElement(const MultiPieRec* multi, MultiPieTitleRec* t)
{
    ElementRec* e = ElementAt(theEHH, t->element);
    e->type = kDrawingTypeLabel;
    ToolToClass(kDrawingTypeLabel, &e->classProc);
    e->defRect = t->rect;
    SetRectBounds(theEHH, t->element);
    // The pie number goes in the series field and the category stays 0; MovePies relies on this to
    // find titles.
    SetChartInfo(t->element, -kPartAxisTitles42, multi->currentPie, 0);
}

// A title that could not be made leaves nothing behind: its element and the text record it was given.
void CleanTitles(MultiPieTitleRec* t, bool textAdded)
{
    if (t->element < 0)
        return;
    // The text record goes first, since its id is read from the element that is deleted next.
    if (textAdded)
        ClearListItem((*theEHH)->textList, 0, ElementAt(theEHH, t->element)->attr.text.labelTextId);
    DeleteAnElement(theEHH, t->element);
    t->element = -1;
}

}  // namespace

OSErr BuildMultiPieTitle(MultiPieRec* multi)
{
    const int16_t position = multi->options.titlePosition;
    if (position != kMultiPieTitleAbove && position != kMultiPieTitleBelow)
        return noErr;
    MultiPieTitleRec t{};
    t.element = -1;
    bool textAdded = false;
    OSErr err = InitTitle(multi, &t);
    if (err == noErr)
        err = FormString(multi, &t);
    if (err == noErr)
        err = CreateMPTitleElement(&t, &textAdded);
    if (err == noErr)
        err = FindPosition(multi, &t);
    if (err != noErr) {
        CleanTitles(&t, textAdded);
        return t.noTitle ? OSErr(noErr) : err;
    }
    FillElement(multi, &t);
    // Runs after FillElement has set the rectangle that the stored offset shifts.
    MoveText(t.element, t.title.userOffset);
    return noErr;
}
