// SorterRecord.cpp - the sorter record's creation and defaults, the sorter sheet found or added, and the
// slide view's grid laid out over the slides' pages.
#include "document/slides/Slides.h"

#include "core/ResourceStrings.h"
#include "document/notebook/Notebook.h"
#include "document/windows/DocumentWindows.h"
#include "framework/WindowState.h"
#include "framework/InterfaceUtilities.h"
#include "framework/Utilities.h"
#include "shell/Shell.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>
#include <cstring>

int16_t gCharWidth = 0;
Handle gTransInfo = nullptr;

namespace {

constexpr int16_t kHandoutFont = 21;
constexpr int16_t kSystemFont = 0;
constexpr int32_t kListRowSlack = 5;   // points below a list row's text
constexpr int32_t kCellMargin = 12800;  // a slide's grid cell: its scaled page and 25 points each side

// 'STR#' 6022: slide texts; 3 the default transition's name, 5 its sound's name.
constexpr int16_t kSlideStrings = 6022;
constexpr int16_t kTransitionName = 3;
constexpr int16_t kTransitionSound = 5;

// The transition record (100 bytes): name (33-byte Pascal string) at 0, four 16-bit settings at 34, the
// sound (16-bit id, 32-bit handle, 33-byte name) at 42, its name at 48; the rest is not used here.
constexpr size_t kTransitionNameAt = 0;
constexpr size_t kTransitionSettingsAt = 34;
constexpr size_t kTransitionSoundNameAt = 48;
constexpr size_t kTransitionNameSize = 33;
constexpr Size kTransitionHeadSize = 4;
constexpr int16_t kTransitionSettings[4] = {110, 1, 1, 10};

SheetRec* SorterSheet(Handle notebook, int16_t id)
{
    SheetRec* sheet = SheetToPtr(notebook, id);
    return sheet && (sheet->flags & kSheetFlagSorter) ? sheet : nullptr;
}

SorterRec* Record(Handle sorter) { return reinterpret_cast<SorterRec*>(*sorter); }

// A string of a list into a Pascal field of size bytes (length byte included), cut to fit.
void CopyListString(uint8_t* field, size_t size, int16_t list, int16_t index)
{
    unsigned char text[256] = {};
    QVGetIndString(text, list, index);
    const size_t length = std::min<size_t>(text[0], size - 1);
    field[0] = uint8_t(length);
    std::memcpy(field + 1, text + 1, length);
}

// The default transition appended to the sheet's transition list, unless the list holds one already (a
// sorter initialised again keeps one default transition, not two).
void AddDefaultTransition(Handle list)
{
    if (!list || !IsValidHdl(list) || GetHandleSize(list) < kTransitionHeadSize)
        return;
    int16_t count = 0;
    std::memcpy(&count, *list + 2, sizeof count);
    if (count != 0)
        return;
    uint8_t record[kTransitionRecordSize] = {};
    CopyListString(record + kTransitionNameAt, kTransitionNameSize, kSlideStrings, kTransitionName);
    std::memcpy(record + kTransitionSettingsAt, kTransitionSettings, sizeof kTransitionSettings);
    CopyListString(record + kTransitionSoundNameAt, kTransitionNameSize, kSlideStrings, kTransitionSound);
    const Size at = GetHandleSize(list);
    SetHandleSize(list, at + kTransitionRecordSize);
    if (MemError() != noErr || GetHandleSize(list) != at + kTransitionRecordSize)
        return;
    std::memcpy(*list + at, record, sizeof record);
    count = int16_t(count + 1);
    std::memcpy(*list + 2, &count, sizeof count);
}

// The list style's metrics measured in window's port, which is left as it was.
void MeasureListStyle(DocWindow window, ListViewDataRec* style)
{
    GrafPtr savedPort = nullptr;
    GetPort(&savedPort);
    SetPortWindowPort(window);
    CGrafPtr port = GetWindowPort(window);
    const int16_t font = GetPortTextFont(port), size = GetPortTextSize(port);
    const Style face = GetPortTextFace(port);
    TextFont(style->font);
    TextSize(style->size);
    TextFace(style->style);
    FontInfo info{};
    GetFontInfo(&info);
    style->ascent = info.ascent;
    style->descent = info.descent;
    style->widMax = info.widMax;
    style->leading = info.leading;
    gCharWidth = CharWidth('n');
    style->rowHeight = (int32_t(info.ascent) + info.descent + kListRowSlack) * kLargeUnitsPerPoint;
    TextFont(font);
    TextSize(size);
    TextFace(face);
    SetPort(savedPort);
}

}   // namespace

void InitDefaultHandoutInfo(HandoutInfoRec* info)
{
    if (!info)
        return;
    *info = HandoutInfoRec{};
    info->layout = 8;
    info->options = 0x2B;
    const int16_t font = Features && Features->scriptFlag ? kSystemFont : kHandoutFont;
    info->label = {font, 9, 0, 0x22, 1};
    info->titleStyle = {font, 18, 0, 0x0A, 1};
    info->pageNumber = {font, 12, 0, 0x22, 1};
}

int16_t InitNewSorter(DocWindow window, Handle notebook, int16_t id, int16_t clear)
{
    SheetRec* sheet = SorterSheet(notebook, id);
    if (!sheet)
        return 0;
    Handle sorter = sheet->extra;
    if (!IsValidHdl(sorter) || GetHandleSize(sorter) < Size(sizeof(SorterRec)))
        return 0;   // no whole record to initialise: never write past the handle
    gSorterList = sorter;
    if (clear)
        std::memset(*sorter, 0, sizeof(SorterRec));
    SorterRec* rec = Record(sorter);
    rec->scaleNumerator = 1;
    rec->scaleDenominator = 8;
    rec->currentSlide = 0;
    rec->slidesPerRow = 1;
    rec->printChoice = 2;
    rec->flags = kSorterInitialFlags;

    ListViewDataRec style = rec->listStyle;
    if (!(Features && Features->scriptFlag))
        style.font = IntlSmallFont();
    style.size = uint8_t(IntlSmallFontSize());
    style.color = 1;
    if (window && IsValidWindowRef(window))
        MeasureListStyle(window, &style);
    rec = Record(sorter);
    rec->listStyle = style;
    if (window && IsValidWindowRef(window))
        if ((sheet = SorterSheet(notebook, id)))
            sheet->rowHeight = style.rowHeight;

    InitDefaultHandoutInfo(&rec->handout);

    if ((sheet = SorterSheet(notebook, id))) {
        gTransInfo = sheet->content;
        AddDefaultTransition(gTransInfo);
    }
    return 0;
}

int16_t GetASorter(int16_t initialise)
{
    Handle notebook = GetCurrentNoteBook();
    NoteBookRec* nb = NotebookHeader(notebook);
    if (!nb)
        return 0;
    int16_t id = GetSorterID(notebook);
    if (id >= 1) {
        nb->sorterId = id;
        return id;
    }
    const DocWindow window = GetCurrentDocumentWindow();
    id = AddSheet(window, notebook, kContentSorter);
    if (id >= 0 && initialise)
        InitNewSorter(window, notebook, id, 1);
    if ((nb = NotebookHeader(notebook)))
        nb->sorterId = id >= 1 ? id : int16_t(0);
    return id >= 1 ? id : int16_t(0);
}

void UpdateSlideBounds()
{
    Handle sorter = gSorterList;
    if (!sorter || !IsValidHdl(sorter) || GetHandleSize(sorter) < Size(sizeof(SorterRec)))
        return;
    const int16_t count = SorterSlideCount(sorter);
    const int16_t num = Record(sorter)->scaleNumerator, den = Record(sorter)->scaleDenominator;
    const bool scaled = num > 0 && den > 0;   // a damaged scale leaves the pages at their size
    Handle notebook = GetCurrentNoteBook();
    int32_t tallest = 0, widest = 0;
    for (int16_t i = 0; i < count; ++i) {
        uint32_t page = SorterSlideAt(sorter, i)->pageWindow;
        if (page == 0)
            continue;
        if (page == kNoWindowMarker) {
            // The page read lazily gets its window state now.
            DrawRec copy{};
            if (!IDtoDrawHandle(notebook, SorterSlideAt(sorter, i)->sheetId, &copy))
                continue;
            if (copy.flags & kDrawRecNotInstalled)
                InstallNewDrawWindow(&copy);
            page = copy.windowState.Id();
            SorterSlideRec* slide = SorterSlideAt(sorter, i);
            if (!slide)
                return;
            slide->pageWindow = page;
        }
        const Handle state = Handle::FromId(page);
        if (page == kNoWindowMarker || !IsWindowState(state))
            continue;
        const int32_t height = (**WStateHandle(state)).pageHeight, width = (**WStateHandle(state)).pageWidth;
        SorterSlideRec* slide = SorterSlideAt(sorter, i);
        slide->pageRect[2] = int16_t(height / kLargeUnitsPerPoint);
        slide->pageRect[3] = int16_t(width / kLargeUnitsPerPoint);
        const int32_t h = scaled ? int32_t(int64_t(height) * num / den) : height;
        const int32_t w = scaled ? int32_t(int64_t(width) * num / den) : width;
        tallest = std::max(tallest, h);
        widest = std::max(widest, w);
        const int32_t frame[4] = {0, 0, h, w};
        std::memcpy(slide->frame, frame, sizeof frame);
    }
    SorterRec* rec = Record(sorter);
    const int32_t cell[4] = {0, 0, tallest + kCellMargin, widest + kCellMargin};
    std::memcpy(rec->cellRect, cell, sizeof cell);
    const int16_t perRow = rec->slidesPerRow > 0 ? rec->slidesPerRow : int16_t(1);
    for (int16_t i = 0; i < count; ++i) {
        const int32_t row = i / perRow, column = i % perRow;
        const int32_t frame[4] = {row * cell[2], column * cell[3], (row + 1) * cell[2], (column + 1) * cell[3]};
        std::memcpy(SorterSlideAt(sorter, i)->frame, frame, sizeof frame);
    }
}
