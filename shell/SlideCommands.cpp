// SlideCommands.cpp - the slide and sorter commands.
#include "shell/SlideCommands.h"

#include "UI_Sources/UIFile/NavDialogs.h"
#include "UI_Sources/UIFile/TypeLists.h"
#include "core/ResourceStrings.h"
#include "document/notebook/DocumentState.h"
#include "document/notebook/Notebook.h"
#include "document/notebook/ShowSheets.h"
#include "document/notebook/Undo.h"
#include "document/slides/Export.h"
#include "document/slides/SlidePictures.h"
#include "document/slides/SlideView.h"
#include "document/slides/Slides.h"
#include "document/windows/DocumentWindows.h"
#include "document/windows/DrawingPages.h"
#include "document/windows/outline/OutlineEditing.h"
#include "document/windows/outline/OutlineItems.h"
#include "drawing/core/LargeCoords.h"
#include "drawing/dialogs/ValueDialogs.h"
#include "framework/StringUtilities.h"
#include "framework/WindowState.h"
#include "toolbox/memory/Procedures.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>
#include <cstring>

namespace {

// Runs the slide commands on the shared sorter in gSorterList. Editing, renaming and rebuilding
// one thumbnail act on the first slide that carries the selected flag, while exporting walks
// through all selected ones. A slide leads to its page through the sheet id in its entry;
// exporting brings that page to the front of the document window and then puts the former one
// back. Entries of the sorter and the outline are looked up again by index after calls that may
// move memory.
constexpr uint16_t kSlideSelected = 0x4;
constexpr int16_t kSlideNameDialog = 1021;
constexpr size_t kSlideNameMax = 32;
constexpr int16_t kFilingPrompts = 7777;
constexpr int16_t kExportPagePrompt = 3;

// A missing, invalid or too small handle gives null, so callers test one thing. The pointer aims
// into a relocatable block and holds only until something moves memory.
SorterRec* Sorter()
{
    Handle sorter = gSorterList;
    if (!sorter || !IsValidHdl(sorter) || GetHandleSize(sorter) < Size(sizeof(SorterRec)))
        return nullptr;
    return reinterpret_cast<SorterRec*>(*sorter);
}

// The sorter with slides whose commands are available; null otherwise.
SorterRec* UsableSorter()
{
    SorterRec* rec = Sorter();
    return rec && !(rec->flags & kSorterSlidesLocked) && SorterSlideCount(gSorterList) > 0 ? rec : nullptr;
}

// The first selected slide; -1 none.
int16_t SelectedSlide()
{
    // The walk needs no count: SorterSlideAt gives null past the last slide, which ends it. With
    // slides 2 and 5 selected the answer is 2.
    for (int16_t i = 0; const SorterSlideRec* slide = SorterSlideAt(gSorterList, i); ++i)
        if (slide->flags & kSlideSelected)
            return i;
    return -1;
}

ProcPtr ClassOfWindow(DocWindow window)
{
    const WStateHandle state = window ? GetWindowState(window) : WStateHandle();
    return state ? (**state).classProc : ProcPtr(0);
}

bool ShowsSorterView(DocWindow window)
{
    const ProcPtr proc = ClassOfWindow(window);
    return proc && (proc == ProcedureID(SorterClass) || proc == ProcedureID(SlideClass));
}

void InvalSorterContent()
{
    const DocWindow window = SlideSorterWindow;
    const WStateHandle state = window ? GetWindowState(window) : WStateHandle();
    if (!state)
        return;
    Rect content = (**state).viewRect;
    // Widened to the window's left edge, so the strip left of the view is redrawn as well.
    content.left = 0;
    InvalWindowRect(window, &content);
}

}  // namespace

int16_t SlideInSelected(MenuRef, uint32_t)
{
    return SlideSorterWindow && UsableSorter() && SelectedSlide() >= 0 ? 1 : 0;
}

// Finds the item first, then gives showing its page two tries. A page that fails to show has its
// id zeroed, which makes the second pass create an empty page in its place.
Boolean FamilyDoubleClick(Handle outline, int16_t sheetId)
{
    const int16_t count = OutlineItemCount(outline);
    int16_t index = 0;
    while (index < count && !(OutlineItemPtr(outline, index)->level == 0 && OutlineItemPtr(outline, index)->pageId == sheetId))
        ++index;
    if (index >= count)
        return true;
    const DocWindow window = GetCurrentDocumentWindow();
    Handle notebook = GetCurrentNoteBook();
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (OutlineItemPtr(outline, index)->pageId == 0) {
            DrawRec* page = MakeNewEmptyDrawingWindow(notebook, 0, 0);
            if (!page)
                return false;
            // The id is copied out before the outline is touched again, and the item is addressed
            // anew by index for each write, since making a window can move the outline's block.
            const int16_t id = page->id;
            OutlineItemPtr(outline, index)->pageId = id;
            OutlineItemPtr(outline, index)->windowState = kNoWindowMarker;
        }
        if (DisplaySheet(window, OutlineItemPtr(outline, index)->pageId, -1))
            return true;
        OutlineItemPtr(outline, index)->pageId = 0;
    }
    return false;
}

int16_t EditSlideDo(uint32_t)
{
    const int16_t index = SelectedSlide();
    if (index < 0)
        return 1;
    // Copied out before DisplaySheet runs, because the entry's pointer may not outlive that call.
    const int16_t sheetId = SorterSlideAt(gSorterList, index)->sheetId;
    if (!DisplaySheet(GetCurrentDocumentWindow(), sheetId, -1))
        FamilyDoubleClick(gOut, sheetId);
    whichSlideModified = index;
    return 1;
}

int16_t NameSlideDo(uint32_t)
{
    const DocWindow window = GetCurrentDocumentWindow();
    CommitUndo(window);
    const int16_t index = SelectedSlide();
    if (index < 0)
        return 1;
    const int16_t sheetId = SorterSlideAt(gSorterList, index)->sheetId;
    unsigned char name[64] = {};
    if (!GetOutlinerPTitle(window, sheetId, name))
        return 1;
    if (!NameDialog(kSlideNameDialog, name, int16_t(sizeof name)))
        return 1;
    SetOutlinerPTitle(window, sheetId, name);
    Handle notebook = GetCurrentNoteBook();
    SheetRef front{-1, -1};
    GetFrontSheet(window, &front);
    SetFrontSheet(window, notebook, SheetRef{sheetId, kSheetDrawing});
    if (front.id >= 0)
        SetFrontSheet(window, notebook, front);
    // The slide's entry may have moved while the dialog ran: found again by index.
    if (SorterSlideRec* slide = SorterSlideAt(gSorterList, index)) {
        // A 40-byte name is stored here as length 32 and its first 32 bytes, while
        // SetOutlinerPTitle above got all 40. Clearing the field first leaves no tail of a longer
        // old name.
        const size_t length = std::min<size_t>(name[0], kSlideNameMax);
        std::memset(slide->name, 0, sizeof slide->name);
        slide->name[0] = uint8_t(length);
        std::memcpy(slide->name + 1, name + 1, length);
    }
    InvalSorterContent();
    SetDirty(1);
    return 1;
}

int16_t RebuildChk(MenuRef, uint32_t command)
{
    if (ClassOfWindow(GetCurrentDocumentWindow()) != ProcedureID(SlideClass) || !SlideSorterWindow || !UsableSorter())
        return 0;
    if (command == FOUR_CHAR_CODE("RBPG"))
        return SelectedSlide() >= 0 ? 1 : 0;
    return 1;
}

int16_t RebuildSlideDo(uint32_t command)
{
    CommitUndo(SlideSorterWindow);
    SorterRec* rec = Sorter();
    if (!rec)
        return 1;
    if (command == FOUR_CHAR_CODE("RBPG")) {
        const int16_t index = SelectedSlide();
        if (index < 0)
            return 1;
        // The thumbnail is made from a copy because the work may move the sorter. The entry is
        // then looked up again and only the thumbnail id is written back, 0 when no picture came
        // out.
        SorterSlideRec slide = *SorterSlideAt(gSorterList, index);
        PicHandle thumb = PicHandle::FromId(slide.thumbnail);
        MakeThumbNailPict(&slide, &thumb);
        if (SorterSlideRec* again = SorterSlideAt(gSorterList, index))
            again->thumbnail = thumb ? thumb.Id() : 0;
        InvalSorterContent();
    } else if (command == FOUR_CHAR_CODE("RBAL")) {
        // Packs the scale with the denominator in the high half and the numerator in the low: 1
        // over 4 gives 0x00040001. The casts to uint16_t keep a negative numerator from spreading
        // its sign bits over the denominator.
        const int32_t viewSize = int32_t(uint32_t(uint16_t(rec->scaleDenominator)) << 16 | uint16_t(rec->scaleNumerator));
        ScaleSorterSlides(2, 1, viewSize);
    }
    return 1;
}

Boolean AlwaysSlideSorter()
{
    return ShowsSorterView(GetCurrentDocumentWindow()) && Sorter() && SelectedSlide() >= 0;
}

// name needs room for 256 bytes, the length byte and up to 255 of text. A null title counts as
// empty.
void SlideExportName(const unsigned char* title, OSType extensionOf, unsigned char* name)
{
    const size_t length = std::min<size_t>(title ? title[0] : 0, 255);
    name[0] = uint8_t(length);
    for (size_t i = 1; i <= length; ++i)
        name[i] = title[i] == '/' || title[i] == 0 ? uint8_t('-') : title[i];
    if (!extensionOf)
        return;
    Str255 extension{};
    GetExportFileNameExtensionFromFileType(extensionOf, extension);
    // Without the movie toolbox the export list names neither: the files still get their usual ends.
    const char* usual = extensionOf == FOUR_CHAR_CODE("EPSF") ? "eps" : extensionOf == FOUR_CHAR_CODE("PDF ") ? "pdf" : "";
    if (extension[0] == 0) {
        extension[0] = uint8_t(std::strlen(usual));
        std::memcpy(extension + 1, usual, extension[0]);
    }
    if (extension[0] == 0)
        return;
    // Cuts the title so that the dot and extension still fit. With 255 bytes and "pdf", at becomes
    // 251, the dot goes to 252, the extension to 253 through 255, and the length is 255. A 5-byte
    // title is not cut and ends up 9 long.
    size_t at = std::min<size_t>(name[0], 255 - 1 - size_t(extension[0]));
    name[++at] = '.';
    std::memcpy(name + at + 1, extension + 1, extension[0]);
    name[0] = uint8_t(at + extension[0]);
}

int16_t DoSlideExport(uint32_t command, FileParamRec* file, ExportRequest* request)
{
    if (command != FOUR_CHAR_CODE("EEPS") && command != FOUR_CHAR_CODE("EPDF") && command != FOUR_CHAR_CODE("EOTR"))
        return 0;
    const DocWindow window = GetCurrentDocumentWindow();
    Handle notebook = GetCurrentNoteBook();
    if (!file || !request || !window || !Sorter())
        return 0;
    GrafPtr port = nullptr;
    GetPort(&port);
    SheetRef front{-1, -1};
    GetFrontSheet(window, &front);
    request->selectedOnly = 0;
    request->useBounds = 1;
    // Slide_Pict is shared state, set for the whole run. From here on failures leave the loop by
    // break, not by return, so that the lines after it put back this value, the front sheet and
    // the port.
    const int16_t wasSlidePict = Slide_Pict;
    Slide_Pict = 1;
    QVGetIndString(file->prompt, kFilingPrompts, kExportPagePrompt);
    file->prompt[0] = std::min<uint8_t>(file->prompt[0], sizeof file->prompt - 1);
    int16_t result = 0;
    for (int16_t i = 0; i < SorterSlideCount(gSorterList); ++i) {
        const SorterSlideRec slide = *SorterSlideAt(gSorterList, i);
        if (!(slide.flags & kSlideSelected))
            continue;
        // The slide's own page in the window for the time of its export.
        SetFrontSheet(window, notebook, SheetRef{slide.sheetId, kSheetDrawing});
        SheetRef shown{};
        GetFrontSheet(window, &shown);
        const WStateHandle state = GetWindowState(window);
        // Without reading the sheet back, a page that did not come up would be exported as
        // whichever sheet is in front.
        if (shown.id != slide.sheetId || shown.kind != kSheetDrawing || !state) {
            result = 0;
            break;
        }
        const int32_t height = (**state).pageHeight, width = (**state).pageWidth;
        // Moves one page's rectangle to the slide's tile. With pages 600 wide and 800 high,
        // tileAcross 1 and tileDown 2 give left 600, top 1600, right 1200 and bottom 2400.
        request->bounds = LargeRectRec{0, 0, height, width};
        OffsetLRect(&request->bounds, width * slide.tileAcross, height * slide.tileDown);
        request->file = file;
        // Reset for each slide, so an earlier dialog's yes cannot stand in for this one.
        file->good = 0;
        if (command == FOUR_CHAR_CODE("EOTR")) {
            SlideExportName(slide.name, 0, file->utf8Name);
            // The export gets a copy of the file record aimed at a temporary file, while the real
            // destination travels in imageFile. The request must point back at the caller's record
            // before the copy goes out of scope.
            FileParamRec temporary = *file;
            request->file = &temporary;
            request->imageFile = file->spec;
            result = NewTempFileSpec(reinterpret_cast<const unsigned char*>("\006Export"), &temporary.spec)
                         ? ExportToPDF(window, request, 1, 0)
                         : int16_t(0);
            if (result)
                file->spec = request->imageFile;
            request->file = file;
        } else {
            const OSType type = command == FOUR_CHAR_CODE("EEPS") ? FOUR_CHAR_CODE("EPSF") : FOUR_CHAR_CODE("PDF ");
            SlideExportName(slide.name, type, file->utf8Name);
            file->fileType = type;
            if (NSPutFile(file, nullptr, nullptr) && file->good)
                result = type == FOUR_CHAR_CODE("EPSF") ? ExportPS(window, request, 0) : ExportToPDF(window, request, 0, 0);
            else
                result = 0;
        }
        if (front.id >= 0)
            SetFrontSheet(window, notebook, front);
        if (result == 0)
            break;
    }
    // Needed for the break taken when a page did not come up, which skips the restore inside the
    // loop.
    if (front.id >= 0)
        SetFrontSheet(window, notebook, front);
    SetPort(port);
    Slide_Pict = wasSlidePict;
    return result;
}
