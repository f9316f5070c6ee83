// SizeDialogs.cpp - the drawing size dialog and the library-item name dialog.
#include "drawing/dialogs/SizeDialogs.h"

#include "core/NumberFormat.h"
#include "core/ResourceStrings.h"
#include "document/notebook/DocumentState.h"
#include "document/notebook/Notebook.h"
#include "document/windows/library/LibraryCollect.h"
#include "document/windows/library/LibraryEditing.h"
#include "document/windows/library/LibraryRecords.h"
#include "drawing/editor/ElementTables.h"
#include "framework/Alerts.h"
#include "framework/ClassMessages.h"
#include "framework/WindowState.h"
#include "framework/dialogs/DialogItems.h"
#include "framework/dialogs/DialogLifeCycle.h"
#include "framework/dialogs/TextItems.h"
#include "toolbox/appearance/Appearance.h"
#include "toolbox/events/Events.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/resources/Resources.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

int16_t RadioIsTemplate = 1;

namespace {

// ---- The drawing size dialog ----

enum : int16_t { kOK = 1, kGridItem = 4, kCountItem = 5, kSizeItem = 6, kAllDrawingsItem = 7 };

constexpr int16_t kSizeStrings = 1299;   // formats 1 (pages), 2 (inches) and 3 (centimetres)
constexpr int16_t kPagesFormat = 1, kInchesFormat = 2, kCentimetresFormat = 3;

// The counts edited (pages down, then across) and the page height and width (1/256 point), while the size
// dialog runs.
int16_t pages[2] = {1, 1};
int32_t pageSize[2] = {0, 0};

std::string Text(const unsigned char* p) { return std::string(reinterpret_cast<const char*>(p + 1), p[0]); }

void SetItemString(DialogDataHandle data, int16_t item, const std::string& text)
{
    unsigned char shown[256] = {uint8_t(std::min<size_t>(text.size(), 255))};
    std::memcpy(shown + 1, text.data(), shown[0]);
    SetNewText(data, item, shown, 0);
}

// The format of 'STR#' 1299 with ^1 and ^2 replaced.
std::string Filled(int16_t index, const std::string& first, const std::string& second)
{
    unsigned char format[256] = {};
    QVGetIndString(format, kSizeStrings, index);
    std::string s = Text(format);
    for (auto [mark, value] : {std::pair{"^1", &first}, std::pair{"^2", &second}})
        if (const size_t at = s.find(mark); at != std::string::npos)
            s.replace(at, 2, *value);
    return s;
}

// A length to two decimals, without trailing zeros: 17, 43.18.
std::string Length(double value)
{
    char text[64] = {};
    std::snprintf(text, sizeof text, "%.2f", value);
    std::string s = text;
    while (!s.empty() && s.back() == '0')
        s.pop_back();
    if (!s.empty() && s.back() == '.')
        s.pop_back();
    return s;
}

// Inverts the chosen pages, one pixel inside the grid's top-left corner: drawn twice, it is gone.
void DrawPages(const Rect* grid)
{
    Rect chosen = {int16_t(grid->top + 1), int16_t(grid->left + 1), int16_t(grid->top + pages[0] * kPageSquare),
                   int16_t(grid->left + pages[1] * kPageSquare)};
    InvertRect(&chosen);
}

void DrawMessages(DialogDataHandle data)
{
    SetItemString(data, kCountItem, Filled(kPagesFormat, std::to_string(pages[1]), std::to_string(pages[0])));
    const double pointsPerUnit = gIsMetric ? 28.346 : 72;
    // In 1/256 point, divided by the unit's points, truncated to whole 1/256 units.
    const double width = std::trunc(double(pages[1]) * pageSize[1] / pointsPerUnit) / 256;
    const double height = std::trunc(double(pages[0]) * pageSize[0] / pointsPerUnit) / 256;
    SetItemString(data, kSizeItem, Filled(gIsMetric ? kCentimetresFormat : kInchesFormat, Length(width), Length(height)));
}

int16_t SpecialDraw(DialogDataHandle data, int16_t item, const Rect*)
{
    const DialogItemRec* grid = DialogItem(data, item);
    PicHandle picture = grid ? GetPicture(kPageGridPicture) : PicHandle();
    if (!picture)
        return 0;
    const Rect r = grid->rect;
    const Rect well = {int16_t(r.top - 10), int16_t(r.left - 10), int16_t(r.bottom + 10), int16_t(r.right + 10)};
    DrawThemeGenericWell(&well, kThemeStateActive, false);
    DrawPicture(picture, &r);
    DrawPages(&r);
    DrawMessages(data);
    ReleaseResource(Handle(picture));
    return 1;
}

int16_t SpecialClick(DialogDataHandle data, int16_t item, ClickRec*)
{
    const Rect r = DialogItem(data, item)->rect;
    const Rect inside = {r.top, r.left, int16_t(r.bottom - 2), int16_t(r.right - 2)};
    do {
        Point mouse{};
        GetMouse(&mouse);
        if (!PtInRect(mouse, &inside))
            continue;
        const int16_t down = int16_t((mouse.v - r.top) / kPageSquare + 1);
        const int16_t across = int16_t((mouse.h - r.left) / kPageSquare + 1);
        if (down == pages[0] && across == pages[1])
            continue;
        DrawPages(&r);
        pages[0] = down;
        pages[1] = across;
        DrawPages(&r);
        DrawMessages(data);
    } while (StillDown());
    InvalWindowRect((**data).window, &r);
    return 1;
}

// Every drawing of the notebook takes the counts. A drawing read lazily gets its window state by being
// shown in the window first; the window shows what it showed before afterwards.
void ApplyToAllDrawings(DocWindow window)
{
    const Handle notebook = GetNoteBookForQVWindow(window);
    if (!notebook)
        return;
    SheetRef shown = kNoSheet;
    GetFrontSheet(window, &shown);
    bool moved = false;
    const int16_t count = NotebookHeader(notebook) ? NotebookHeader(notebook)->drawingCount : 0;
    for (int16_t i = 0; i < count; ++i) {
        const DrawRec* d = NotebookDrawingAt(notebook, i);
        if (d && (d->flags & kDrawRecNotInstalled)) {
            if (!moved)
                SaveCurrentSheet(window);
            moved = true;
            const int16_t kind = (d->flags & kDrawRecTemplate) ? kSheetTemplate
                                 : (d->flags & kDrawRecBackground) ? kSheetBackground : kSheetDrawing;
            SetFrontSheet(window, notebook, SheetRef{d->id, kind});
            d = NotebookDrawingAt(notebook, i);
        }
        const Handle state = d ? d->windowState : Handle();
        if (!state || state.Id() == kNoWindowMarker || !IsValidHdl(state))
            continue;
        WStateRec& s = **WStateHandle(state);
        s.pagesDown = pages[0];
        s.pagesAcross = pages[1];
        s.docHeight = s.pageHeight * pages[0];
        s.docWidth = s.pageWidth * pages[1];
    }
    if (moved)
        SetFrontSheet(window, notebook, shown);
    if (WStateHandle state = GetWindowState(window)) {
        QVSendMessage((**state).classProc, kMsgInvalidateControls, window, nullptr);
        QVSendMessage((**state).classProc, kMsgSizeStructure, window, nullptr);
    }
    Rect all{};
    GetWindowPortBounds(window, &all);
    InvalWindowRect(window, &all);
    SetDirty(1);
}

// ---- The library-item name dialog ----

enum : int16_t { kNameItem = 4, kTemplateItem = 5, kOtherItem = 6 };

constexpr int16_t kNoNewItemsMessage = 114;
constexpr int16_t kChartInGroupMessage = 115;
constexpr int16_t kReplaceItemMessage = 88;

int16_t ClickRadProc(DialogDataHandle data, int16_t item, ClickRec*)
{
    SetItemValue(data, kTemplateItem, item == kTemplateItem);
    SetItemValue(data, kOtherItem, item == kOtherItem);
    return 1;
}

}  // namespace

int16_t SetSizeDialog(DocWindow window, int16_t* counts)
{
    const bool given = counts && counts[1] != 0;
    WStateHandle state = GetWindowState(window);
    if (!given && !state)
        return 0;
    GrafPtr saved = nullptr;
    GetPort(&saved);
    WindowRef dialog = 0;
    if (!GetADialog(kSizeDialogID, &dialog, 0) || !dialog) {
        SetPort(saved);
        return 0;
    }
    DialogDataHandle data = GetDialogData(dialog);
    DialogItem(data, kGridItem)->drawProc = ProcedureID(SpecialDraw);
    DialogItem(data, kGridItem)->clickProc = ProcedureID(SpecialClick);
    if (given) {
        pages[0] = counts[0];
        pages[1] = counts[1];
        pageSize[0] = pageSize[1] = 0;
        SetItemFlagEX(data, kSizeItem, kItemFlagHidden, 2);
    } else {
        pages[0] = (**state).pagesDown;
        pages[1] = (**state).pagesAcross;
        pageSize[0] = (**state).pageHeight;
        pageSize[1] = (**state).pageWidth;
    }
    const int16_t started[2] = {pages[0], pages[1]};
    SetPortWindowPort(dialog);
    DrawMessages(data);
    ShowADialog(dialog);
    RunDialog(dialog);
    const bool ok = GetDialogData(dialog) == data && (**data).endItem == kOK;
    const bool all = ok && DialogItem(data, kAllDrawingsItem)->value != 0;
    if (GetDialogData(dialog) == data)
        CloseADialog(dialog);
    SetPort(saved);
    if (!ok)
        return 0;
    if (given) {
        counts[0] = pages[0];
        counts[1] = pages[1];
        return 1;
    }
    if (all) {
        ApplyToAllDrawings(window);
    } else if (pages[0] != started[0] || pages[1] != started[1]) {
        Rect whole{};
        GetWindowPortBounds(window, &whole);
        InvalWindowRect(window, &whole);
        SetPageData(window, pages[1], pages[0]);
        if ((state = GetWindowState(window)))
            QVSendMessage((**state).classProc, kMsgSizeStructure, window, nullptr);
        SetDirty(1);
    }
    return 1;
}

int16_t NameLibItemDialog(DocWindow document, DocWindow library, unsigned char* name, int16_t* templateFlag,
                          int16_t wholeDrawing)
{
    if (!name)
        return 0;
    const LibHeaderRec* header = LibHeader(WindowLibrary(library));
    if (!header || header->readOnly) {
        OKAlert(kNoNewItemsMessage);
        return 0;
    }
    const int16_t charts = ScanForCharts(document, WindowDrawingTable(document), 1, nullptr, wholeDrawing ? 0 : 1);
    if (charts < 0) {
        OKAlert(kChartInGroupMessage);
        return 0;
    }
    std::memset(name, 0, 128);
    GrafPtr saved = nullptr;
    GetPort(&saved);
    WindowRef dialog = 0;
    if (!GetADialog(kNameLibItemDialogID, &dialog, 0) || !dialog) {
        SetPort(saved);
        return 0;
    }
    DialogDataHandle data = GetDialogData(dialog);
    const unsigned char empty[1] = {0};
    SetNewText(data, kNameItem, empty, 0);
    SaveTextItem(data, kNameItem);
    const bool choice = charts > 0 && !wholeDrawing;
    if (!choice) {
        RadioIsTemplate = 1;
        SetItemValue(data, kTemplateItem, 1);
        SetItemValue(data, kOtherItem, 0);
        EnableAnItem(data, kTemplateItem, 0);
        EnableAnItem(data, kOtherItem, 0);
    } else {
        SetItemValue(data, kTemplateItem, RadioIsTemplate != 0);
        SetItemValue(data, kOtherItem, RadioIsTemplate == 0);
        DialogItem(data, kTemplateItem)->clickProc = ProcedureID(ClickRadProc);
        DialogItem(data, kOtherItem)->clickProc = ProcedureID(ClickRadProc);
    }
    ShowADialog(dialog);
    bool accepted = false;
    for (;;) {
        RunDialog(dialog);
        if (GetDialogData(dialog) != data || (**data).endItem != kOK)
            break;
        SaveTextItem(data, kNameItem);
        const std::string typed = ItemTextString(DialogItem(data, kNameItem));
        size_t n = std::min<size_t>(typed.size(), 127);
        while (n > 0 && n < typed.size() && (uint8_t(typed[n]) & 0xC0) == 0x80)
            --n;   // whole UTF-8 characters only
        name[0] = uint8_t(n);
        std::memcpy(name + 1, typed.data(), n);
        int16_t same = -1;
        if (CheckForDupLibName(library, name, &same)) {
            if (!YesNoAlert(kReplaceItemMessage, typed.substr(0, n).c_str())) {
                continue;   // again, with the name typed so far
            }
            DeleteLibItem(library, same);
        }
        if (choice)
            RadioIsTemplate = int16_t(DialogItem(data, kTemplateItem)->value != 0);
        accepted = true;
        break;
    }
    if (GetDialogData(dialog) == data)
        CloseADialog(dialog);
    SetPort(saved);
    if (templateFlag)
        *templateFlag = RadioIsTemplate;
    if (!accepted)
        name[0] = 0;
    return accepted ? 1 : 0;
}
