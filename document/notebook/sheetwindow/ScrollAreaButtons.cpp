// ScrollAreaButtons.cpp - enabling and performing the scroll-area buttons of a document window.
#include "document/notebook/sheetwindow/ScrollAreaButtons.h"

#include "document/notebook/Notebook.h"
#include "document/notebook/ShowSheets.h"
#include "document/notebook/Undo.h"
#include "document/notebook/sheetwindow/ViewPopups.h"
#include "document/windows/DocumentWindows.h"
#include "framework/ClassMessages.h"
#include "framework/WindowScaling.h"
#include "shell/ChartCommands.h"
#include "shell/DataMenus.h"
#include "shell/EditCommands.h"
#include "shell/ImportCommand.h"
#include "shell/ViewCommands.h"
#include "shell/WindowKinds.h"

namespace {

// Decides, by numeric button id, whether a scroll-area button is enabled and what pressing it
// does. Enabling runs in two layers: the data sheet's check answers its own ids and hands the rest
// to the shared check, which other document classes can use directly. Performing is one separate
// switch that does not repeat the enable test, so an id added to one side needs a matching case on
// the other. The window's front sheet kind links the two sides, as it both enables the title
// button and picks the menu that button opens.
enum : int16_t {
    kDataSheetButton = 0x2800,
    kDataButton2801 = 0x2801,
    kPlotButton = 0x2802,
    kPageSheetButton = 0x2803,
    kAlwaysButton = 0x2804,
    kButton2805 = 0x2805,
    kButton2806 = 0x2806,
    kStyleButton = 0x2807,
    kNeverButton = 0x2808,
    kUpdateButton = 0x280a,
    kScalePopupButton = 0x280b,
    kSizeButton = 0x280c,
    kFontButton = 0x280d,
    kFormatButton = 0x280e,
    kColumnButton = 0x280f,
    kNotebookButton = 0x2810,
    kTransposeButton = 0x2811,
    kSeriesButton = 0x2812,
    kSorterPopupButton = 0x2822,
    kButton2823 = 0x2823,
    kImportButton = 0x2825,
    kLibraryButton = 0x2827,
    kLayoutSheetButton = 0x2829,
    kBackgroundSheetButton = 0x282a,
    kButton2a02 = 0x2a02,
    kSorterViewPopup = 0x2a03,
    kZoomInButton = 0x2c00,
    kZoomOutButton = 0x2c01,
};

// The scale pop-up and both zoom buttons share this test, so the three are enabled and disabled
// together.
bool ZoomsOrScales(DocWindow window) { return DrawOrBackwindow(window) || SlideWindow(window); }

// The pop-up point: one pixel right of the button's left edge and one below its bottom.
Point PopupPoint(const ButtonRec* button)
{
    // Point takes the vertical coordinate first: a button with bottom 40 and left 100 gives v 41,
    // h 101.
    return Point{int16_t(button->rect.bottom + 1), int16_t(button->rect.left + 1)};
}

}   // namespace

SheetMenuKind ReturnSheetItemType(DocWindow window)
{
    // Zeroed first, so the switch never reads an unset kind.
    SheetRef front{};
    GetFrontSheet(window, &front);
    switch (front.kind) {
    case kSheetDrawing: return kSheetMenuDrawing;
    case kSheetBackground: return kSheetMenuBackground;
    case kSheetData: return kSheetMenuData;
    case kSheetText: return kSheetMenuText;
    case kSheetTemplate: return kSheetMenuLayout;
    default: return kSheetMenuNone;
    }
}

// Most cases reuse a menu item's check with null arguments, so the window passed here does not
// affect those answers. An id handled here must not rely on a case in DefaultCheckButton, which is
// never reached for it.
Boolean CheckButtonProc(DocWindow window, const ButtonRec* button)
{
    if (!button)
        return false;
    switch (button->id) {
    case kDataButton2801: return window != 0;
    case kPlotButton: return PlotItemCheck(nullptr, 0) != 0;
    case kUpdateButton: return UpdateCheck(nullptr, 0) != 0;
    case kFormatButton: return FormatItemCheck(nullptr, 0) != 0;
    case kColumnButton: return ColumnSelected(nullptr, 0) != 0;
    case kNotebookButton: return AlwaysNotebook(nullptr, 0) != 0;
    case kTransposeButton: return TransposeItemCheck(nullptr, 0) != 0;
    case kSeriesButton: return SeriesItemCheck(nullptr, 0) != 0;
    // Not one of the data sheet's own ids, so the shared answer holds.
    default: return DefaultCheckButton(window, button);
    }
}

Boolean DefaultCheckButton(DocWindow window, const ButtonRec* button)
{
    if (!button)
        return false;
    const bool given = window != 0;
    switch (button->id) {
    // The one id enabled even when no window is given.
    case kAlwaysButton:
        return true;
    case kDataSheetButton:
    case kPageSheetButton:
    case kButton2805:
    case kButton2806:
    case kSorterPopupButton:
    case kButton2823:
    case kLayoutSheetButton:
    case kBackgroundSheetButton:
    case kNewDrawingButton:
    case kNewDataButton:
    case kNewLayoutButton:
    case kNewBackgroundButton:
    case kDataViewButton:
    case kPageViewButton:
    case kButton2a02:
    case kSorterViewPopup:
    case kPreviousSheetButton:
    case kNextSheetButton:
    case kSplitButton:
        // A window is enough for this group. The data and page view buttons need no existing
        // sheet, because their action offers to create one.
        return given;
    case kStyleButton: return StyleItemCheck(nullptr, 0) != 0;
    case kScalePopupButton:
    case kZoomInButton:
    case kZoomOutButton:
        return ZoomsOrScales(window);
    case kSizeButton: return SizeItemCheck(nullptr, 0) != 0;
    case kFontButton: return FontItemCheck(nullptr, 0) != 0;
    case kImportButton: return ImportItemCheck(nullptr, 0) != 0;
    case kLibraryButton: return OpenLibraryCheck(nullptr, 0) != 0;
    // The window test comes first, so the front sheet is not asked for without a window.
    case kTitleButton: return given && ReturnSheetItemType(window) != kSheetMenuNone;
    default: return false;   // 0x2808, 0x2902, the data sheet's own buttons and unknown ids
    }
}

Boolean DefaultDoButton(DocWindow window, const ButtonRec* button)
{
    // Comes before the null test, so pending undo is committed even when no button is given or the
    // id has no action.
    CommitUndo(window);
    if (!button)
        return false;
    const Point at = PopupPoint(button);
    Handle notebook = GetCurrentNoteBook();
    switch (button->id) {
    case kDataSheetButton: DoPickSheetMenus(kSheetMenuData, at); return true;
    case kPageSheetButton: DoPickSheetMenus(kSheetMenuDrawing, at); return true;
    case kLayoutSheetButton: DoPickSheetMenus(kSheetMenuLayout, at); return true;
    case kBackgroundSheetButton: DoPickSheetMenus(kSheetMenuBackground, at); return true;
    case kScalePopupButton: DoScalePopUp(window, at, &button->rect); return true;
    case kSorterPopupButton:
    case kSorterViewPopup: DoSorterPopUp(0, at); return true;
    case kNewDrawingButton: ChooseNewSheet(kSheetMenuDrawing); return true;
    case kNewDataButton: ChooseNewSheet(kSheetMenuData); return true;
    case kNewLayoutButton: ChooseNewSheet(kSheetMenuLayout); return true;
    case kNewBackgroundButton: ChooseNewSheet(kSheetMenuBackground); return true;
    case kDataViewButton: {
        const NoteBookRec* nb = NotebookHeader(notebook);
        // -1 stands for no remembered sheet, and a missing notebook header gives the same value.
        // With -1 remembered and FirstSheet answering 3, sheet 3 is displayed; if that answer is
        // negative too, the new-sheet choice opens instead.
        int16_t id = nb ? nb->lastDataSheetId : -1;
        if (id == -1)
            id = FirstSheet(notebook);
        if (id < 0)
            ChooseNewSheet(kSheetMenuData);
        else
            DisplaySheet(GetCurrentDocumentWindow(), id, 1);
        return true;
    }
    case kPageViewButton: {
        const NoteBookRec* nb = NotebookHeader(notebook);
        // Same fallback as the data view, but the search is limited to the page category and the
        // new sheet offered is a drawing.
        int16_t id = nb ? nb->lastPageId : -1;
        if (id == -1)
            id = GetFirstDrawing(kCategoryPage);
        if (id < 0)
            ChooseNewSheet(kSheetMenuDrawing);
        else
            DisplaySheet(GetCurrentDocumentWindow(), id, -1);
        return true;
    }
    case kPreviousSheetButton: PreviousOrNextSheet(-1); return true;
    case kNextSheetButton: PreviousOrNextSheet(1); return true;
    case kSplitButton: return SplitWindClass(kMsgNew, window, nullptr) != 0;
    case kTitleButton:
        // This menu is anchored at the button's exact top-left corner, not at the shared point
        // below it.
        DoPickSheetMenusUp(ReturnSheetItemType(window), Point{button->rect.top, button->rect.left});
        return true;
    case kZoomInButton: ShiftScale(1, nullptr); return true;
    case kZoomOutButton: ShiftScale(-1, nullptr); return true;
    default: return false;
    }
}
