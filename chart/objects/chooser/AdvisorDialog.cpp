// AdvisorDialog.cpp - the chart advisor's five answers and its dialog (see ChartAdvisor.h).
#include "chart/objects/chooser/ChartAdvisor.h"

#include "chart/objects/NewChart.h"
#include "chart/objects/chooser/PlotDialog.h"
#include "chart/objects/chooser/TemplateCollection.h"
#include "framework/Alerts.h"
#include "framework/InterfaceUtilities.h"
#include "framework/dialogs/DialogItems.h"
#include "framework/dialogs/DialogLifeCycle.h"
#include "framework/dialogs/Panels.h"
#include "shell/preferences/Preferences.h"
#include "toolbox/events/Events.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

// Items 7-10, 12-14, 16-18, 20-22 and 24-26 are the five groups; 7, 12, 16, 20 and 25 start on.
int16_t radioData[27] = {0, 0, 0, 0, 0, 0, 2, 1, 1, 1, 0, 2, 1, 1, 0, 2, 1, 1, 0, 2, 1, 1, 0, 1, 2, 1, -1};
ChartAdvisorSettings caData = {};
DialogDataHandle caDialogData;
WindowRef caWindow = 0;
ListerHandle caList;
// Zero-based row of the suggestion now in the preview. List rows count from 1, so its readers add
// 1; at -1 that gives row 0, which Suggested answers with null.
int16_t lastSuggestedChartSelection = -1;
PlotRec plotInfo = {kInitialPlotFlags, {-1, -1}, {}, 0, 1};

namespace {

constexpr int16_t kEmptyPicture = 1000;
constexpr int16_t kNameMax = 49;
uint32_t lastClickTime = 0;

// Item 1 sits at index 0. An item outside 1 to 26 reads as -1, which ends a walk over a group just
// as the 0 of an item between two groups does.
int16_t Entry(int16_t item) { return item >= 1 && item <= 26 ? radioData[item - 1] : -1; }

// The buttons of the group holding item.
void GroupOf(int16_t item, int16_t* first, int16_t* last)
{
    *first = item;
    // A group is known only by its neighbours: from item 17 this goes back to 16 and the next loop
    // on to 18, stopped by the zeros of items 15 and 19. Two groups without a zero between them
    // would act as one.
    while (*first > 1 && Entry(int16_t(*first - 1)) > 0)
        --*first;
    *last = item;
    while (Entry(int16_t(*last + 1)) > 0)
        ++*last;
}

// Any button of the group will do as first. radioData changes even when no dialog is open, so
// answers can be set beforehand and InitChartAdvisorDialog copies them to the items.
void TurnOn(int16_t first, int16_t on)
{
    int16_t a = 0, z = 0;
    GroupOf(first, &a, &z);
    for (int16_t n = a; n <= z; ++n) {
        radioData[n - 1] = n == on ? 2 : 1;
        if (caDialogData)
            SetItemValue(caDialogData, n, n == on);
    }
}

// The lister's row bytes follow its ListerRec, one per row, row 1 first. The pointer leads into
// the handle's block, so it is fetched again after each SetListerSize.
uint8_t* RowByte(ListerHandle list, int16_t row)
{
    if (!list || row < 1 || row > (**list).rowCount)
        return nullptr;
    return reinterpret_cast<uint8_t*>(*Handle(list)) + sizeof(ListerRec) + (row - 1);
}

// Goes from a rank, 1 being the best, through sugChartIndex to the collected record. The result
// points into the block of ChartFiller.handle: copy the record or use it at once.
const TemplateDesc* Suggested(int16_t r)
{
    if (r < 1 || r > numOfSuggestions || !ChartFiller.handle)
        return nullptr;
    const int16_t index = sugChartIndex[r - 1];
    if (index < 0 || index >= ChartFiller.count)
        return nullptr;
    return reinterpret_cast<const TemplateDesc*>(*ChartFiller.handle) + index;
}

void InvalItem(DialogDataHandle data, int16_t n, int16_t inset)
{
    if (const DialogItemRec* item = DialogItem(data, n))
        if ((**data).window) {
            Rect r = item->rect;
            InsetRect(&r, inset, inset);
            InvalWindowRect((**data).window, &r);
        }
}

// The suggestion's template into the plot dialog's settings and the panels dialog accepted.
void AcceptInPanel(int16_t r)
{
    const TemplateDesc* chosen = Suggested(r);
    if (!chosen || !caWindow)
        return;
    // The record is copied before PanelOK, so the settings are complete when the panels dialog
    // takes over.
    plotInfo.plotTemplate = *chosen;
    plotInfo.lastCell[0] = plotInfo.lastCell[1] = -1;
    PanelOK(caWindow);
}

// A button of the five groups: it alone in its group is on, and a changed answer re-ranks at once.
int16_t RadioButtonClick(DialogDataHandle data, int16_t item, ClickRec* click)
{
    if (!GenericButtonClick(data, item, click))
        return 0;
    TurnOn(item, item);
    // A click on the button that is already on changes no answer and ranks nothing. The second
    // argument is 0 because 1 would let UpdateCAS replace the user's answers with those drawn from
    // the data.
    if (ReadChartAdvisorSettings(&caData))
        return UpdateChartAdvisorDialog(&caData, 0);
    return 0;
}

}  // namespace

void SetChartAdvisorButton(int16_t value, int16_t first)
{
    // The first group has four buttons, which the user may choose: a stored 4 shows as 4.
    const int16_t most = first == kAnswerFirstItems[0] ? 4 : 3;
    // The clamp keeps a stored answer inside its group: with first 24, a value of 2 turns on item
    // 25, 0 counts as 1 and 4 as 3.
    value = std::clamp<int16_t>(value, 1, most);
    TurnOn(first, int16_t(first + value - 1));
}

int16_t ReadChartAdvisorButton(int16_t* answer, int16_t first)
{
    // The answer is the button's place in the group: item 25 on with first 24 gives 2. With no
    // button on, *answer keeps its value and 0 is returned.
    for (int16_t n = first; Entry(n) > 0; ++n)
        if (Entry(n) == 2) {
            *answer = int16_t(n - first + 1);
            return *answer;
        }
    return 0;
}

int16_t ReadChartAdvisorSettings(ChartAdvisorSettings* settings)
{
    // The earlier answers are kept to tell the caller whether a new ranking is needed. extra is
    // cleared but takes no part in the comparison.
    const ChartAdvisorSettings before = *settings;
    for (int k = 0; k < 5; ++k)
        ReadChartAdvisorButton(&settings->answers[k], kAnswerFirstItems[k]);
    settings->extra = 0;
    return std::memcmp(before.answers, settings->answers, sizeof before.answers) != 0 ? 1 : 0;
}

void InitChartAdvisorSettings(const ChartAdvisorSettings* settings)
{
    if (!settings)
        return;
    for (int k = 0; k < 5; ++k)
        SetChartAdvisorButton(settings->answers[k], kAnswerFirstItems[k]);
}

void UpdateChartAdvisorPrefs(const ChartAdvisorSettings* settings)
{
    if (currentPrefs)
        std::memcpy((**currentPrefs).advisorAnswers, settings->answers, sizeof settings->answers);
}

void UpdateCAS(ChartAdvisorSettings* s, const ChartDataInfo* d)
{
    // Style 8 and grouping 3 leave the present answer standing; the last three answers are
    // overwritten whatever they were.
    if (d->style != 8)
        s->answers[0] = d->style;
    if (d->grouping != 3)
        s->answers[1] = d->grouping;
    s->answers[2] = d->sizeClass;
    s->answers[3] = 1;
    s->answers[4] = d->shape == 1 || d->timeKind == 3 ? 1 : 2;
    if (caDialogData)
        for (int k = 0; k < 5; ++k)
            SetChartAdvisorButton(s->answers[k], kAnswerFirstItems[k]);
}

int16_t UpdateChartAdvisorDialog(ChartAdvisorSettings* settings, int16_t update)
{
    // CalcChartAdvisor gives 0 when count and pictures of the suggestions stay the same, so the
    // list is then neither redrawn nor reselected. It is called before caDialogData is tested, so
    // the ranking is renewed without a dialog too.
    if (!CalcChartAdvisor(settings, update) || !caDialogData)
        return 0;
    InvalItem(caDialogData, kSuggestionList, 1);
    InvalItem(caDialogData, kSuggestionPreview, 0);
    if (caList) {
        SetListerSize(caList, numOfSuggestions);
        for (int16_t r = 1; r <= numOfSuggestions; ++r)
            if (uint8_t* b = RowByte(caList, r))
                *b = r == 1 ? 3 : 0;
    }
    lastSuggestedChartSelection = 0;
    return 1;
}

void InitSuggestedChartList(DialogDataHandle)
{
    if (!caList)
        return;
    (**caList).drawProc = ProcedureID(DrawSuggestedChartList);
    (**caList).clickProc = ProcedureID(ClickAfterSuggestedChartList);
    // Sized and marked here as well, because UpdateChartAdvisorDialog leaves the list alone when
    // the ranking did not change. Bit 0x2 in the 3 given to row 1 makes DrawSuggestedChartList set
    // the best suggestion in bold.
    SetListerSize(caList, numOfSuggestions);
    for (int16_t r = 1; r <= numOfSuggestions; ++r)
        if (uint8_t* b = RowByte(caList, r))
            *b = r == 1 ? 3 : 0;
    lastSuggestedChartSelection = -1;
}

int16_t DrawSuggestedChartList(ListerHandle list, int16_t row)
{
    const TemplateDesc* t = Suggested(row);
    const uint8_t* b = RowByte(list, row);
    if (!t || !b)
        return 0;
    TextFont(IntlSmallFont());
    TextSize(IntlSmallFontSize());
    TextFace((*b & 0x2) ? bold : normal);
    Str255 name{};
    // Pascal string: byte 0 is the length, cut to 49 here, and the text starts at byte 1.
    name[0] = std::min<uint8_t>(t->name[0], kNameMax);
    std::memcpy(name + 1, t->name + 1, name[0]);
    DrawListerText(list, name, row);
    TextFont(0);
    TextSize(0);
    TextFace(normal);
    return 1;
}

int16_t ClickAfterSuggestedChartList(ListerHandle list, int16_t row)
{
    // The sign of row tells the callers apart: a positive row is a click, a negative one comes
    // from DrawChartType and forces drawing without ever accepting. Row 0 stands for an empty list
    // and selects the kEmptyPicture picture.
    const int16_t r = int16_t(std::abs(row));
    const int16_t rows = list ? (**list).rowCount : 0;
    bool owned = false;
    PicHandle picture;
    const TemplateDesc* shown = r >= 1 && r <= rows ? Suggested(r) : nullptr;
    if (shown)
        picture = TemplateExamplePicture(shown, &owned);
    else
        picture = GetPicture(kEmptyPicture);
    const DialogItemRec* item = caDialogData ? DialogItem(caDialogData, kSuggestionPreview) : nullptr;
    if (item && (r != lastSuggestedChartSelection + 1 || row < 0)) {
        GrafPtr saved = nullptr;
        GetPort(&saved);
        if ((**caDialogData).window)
            SetPortWindowPort((**caDialogData).window);
        Rect area = item->rect;
        InsetRect(&area, 1, 1);
        RGBColor white{65535, 65535, 65535};
        RGBBackColor(&white);
        EraseRect(&area);
        if (picture) {
            Rect frame = QDGetPictureFrame(picture);
            const int16_t w = int16_t(frame.right - frame.left), h = int16_t(frame.bottom - frame.top);
            Rect at{};
            // Centred without scaling: an item from 100 to 300 and a picture 120 wide give 100 +
            // (200 - 120) / 2 = 140. A larger picture sticks out equally on both sides.
            at.left = int16_t(item->rect.left + (item->rect.right - item->rect.left - w) / 2);
            at.top = int16_t(item->rect.top + (item->rect.bottom - item->rect.top - h) / 2);
            at.right = int16_t(at.left + w);
            at.bottom = int16_t(at.top + h);
            DrawPicture(picture, &at);
        }
        RGBColor black{0, 0, 0};
        RGBForeColor(&black);
        lastSuggestedChartSelection = int16_t(r - 1);
        SetPort(saved);
    } else if (row > 0 && caWindow && TickCount() - lastClickTime <= GetDblTime()) {
        // Reached only when row r is already in the preview, so both clicks must hit the same row.
        // InitChartAdvisorDialog sets caWindow only for a panel.
        AcceptInPanel(r);
    }
    // Only a picture that TemplateExamplePicture reports as owned is disposed of; the one from
    // GetPicture is a resource and stays with the Resource Manager.
    if (owned)
        DisposeHandle(Handle(picture));
    lastClickTime = TickCount();
    return 1;
}

int16_t DrawChartType(DialogDataHandle, int16_t, const Rect*)
{
    if (!caList)
        return 0;
    if ((**caList).rowCount == 0)
        return ClickAfterSuggestedChartList(caList, 0);
    const int16_t r = GetFirstSelected(caList);
    if (r == 0)
        return 0;
    lastSuggestedChartSelection = -1;   // drawn again whatever was shown
    return ClickAfterSuggestedChartList(caList, int16_t(-r));
}

int16_t ClickChartType(DialogDataHandle, int16_t, ClickRec*)
{
    // lastClickTime is shared with the list, so a click there followed quickly by one on the
    // preview counts as a pair.
    if (caWindow && caList && TickCount() - lastClickTime <= GetDblTime())
        AcceptInPanel(int16_t(lastSuggestedChartSelection + 1));
    lastClickTime = TickCount();
    return 1;
}

void GetClassAndItem(int16_t* chartClass, int16_t* item)
{
    if (!caList || !ChartFiller.handle)
        return;
    const int16_t r = GetFirstSelected(caList);
    if (r < 1 || r > numOfSuggestions)
        return;
    const TemplateDesc* all = reinterpret_cast<const TemplateDesc*>(*ChartFiller.handle);
    const int16_t index = sugChartIndex[r - 1];
    if (index < 0 || index >= ChartFiller.count)
        return;
    // The item is the number of records of the same class directly before this one, so records of
    // a class must be adjacent. With classes 2, 2, 5, 5, 5 and index 4, the result is class 5,
    // item 2.
    int16_t before = 0;
    for (int16_t k = int16_t(index - 1); k >= 0 && all[k].chartClass == all[index].chartClass; --k)
        ++before;
    *chartClass = all[index].chartClass;
    *item = before;
}

int16_t InitChartAdvisorDialog(DialogDataHandle dialog, WindowRef window, int16_t restricted, int16_t asPanel)
{
    // Without a dialog the call only prepares the tables and the answers, and returns before any
    // item is touched.
    if (!dialog)
        caDialogData = DialogDataHandle();
    if (dialog && asPanel) {
        for (int16_t n : {1, 2, 3})
            SetItemFlagEX(dialog, n, kItemFlagHidden, 2);
        caDialogData = dialog;
        caWindow = window;
    }
    const bool loaded = static_cast<bool>(bctaHdl);
    // The two loaders report in opposite ways: ReadQVBaseChartAttributes returns 0 for success,
    // UseDefaultCAS 1. The resource is tried only after the file has failed, and tables already
    // loaded are kept.
    if (!loaded && ReadQVBaseChartAttributes() != 0 && !UseDefaultCAS()) {
        OKAlert(kAdvisorNoTableAlert);
        return 0;
    }
    // On failure the base table has to go too: bctaHdl alone decides whether the tables count as
    // loaded, and the next call would otherwise go on without a list of chart types.
    if (!loaded && !InitChartAdvisor()) {
        DeleteChartAdvisor();
        return 0;
    }
    cadi.source = 0;
    ReadChartAdvisorSettings(&caData);
    if (!dialog)
        return 1;
    caList = ListerOf(dialog, kSuggestionList);
    for (int16_t n = 1; n <= 26; ++n)
        if (Entry(n) > 0) {
            if (DialogItemRec* item = DialogItem(dialog, n))
                item->clickProc = ProcedureID(RadioButtonClick);
            SetItemValue(dialog, n, Entry(n) == 2);
        }
    if (DialogItemRec* preview = DialogItem(dialog, kSuggestionPreview)) {
        preview->drawProc = ProcedureID(DrawChartType);
        preview->clickProc = ProcedureID(ClickChartType);
    }
    // Passing 1 takes the answers from the data first, so the buttons just set may move.
    // InitSuggestedChartList comes after it because it needs the new numOfSuggestions.
    UpdateChartAdvisorDialog(&caData, 1);
    InitSuggestedChartList(dialog);
    // Items 8 and 10 stay enabled in the first group, 12 in the second and 25 in the fifth; the
    // buttons turned on below are among these.
    if (restricted) {
        for (int16_t n : {7, 9, 13, 14, 24, 26})
            EnableAnItem(dialog, n, 0);
        SetChartAdvisorButton(2, kAnswerFirstItems[0]);
        SetChartAdvisorButton(1, kAnswerFirstItems[1]);
        SetChartAdvisorButton(2, kAnswerFirstItems[4]);
    }
    return 1;
}

int16_t SaveChartAdvisorDialog(DialogDataHandle, int16_t)
{
    // With nothing shown the rank is 0, Suggested gives null and plotInfo keeps its earlier
    // template.
    if (const TemplateDesc* chosen = Suggested(int16_t(lastSuggestedChartSelection + 1))) {
        plotInfo.plotTemplate = *chosen;
        plotInfo.lastCell[0] = plotInfo.lastCell[1] = -1;
    }
    return 1;
}

int16_t DeleteChartAdvisorDialog(DialogDataHandle)
{
    // Only the references to the closing dialog are dropped. The tables stay loaded for the next
    // opening until DeleteChartAdvisor is called.
    caWindow = 0;
    caList = ListerHandle();
    caDialogData = DialogDataHandle();
    RemoveAMenu(kChartWindowMenu);
    return 1;
}

int16_t RunChartAdvisorDialog(int16_t restricted)
{
    GrafPtr saved = nullptr;
    GetPort(&saved);
    WindowRef dialog = 0;
    if (!GetADialog(kAdvisorDialog, &dialog, 0) || !dialog) {
        SetPort(saved);
        return 1;
    }
    caDialogData = GetDialogData(dialog);
    int16_t end = 1;
    if (InitChartAdvisorDialog(caDialogData, dialog, restricted, 0)) {
        ShowADialog(dialog);
        do {
            RunDialog(dialog);
            end = (**caDialogData).endItem;
            // Items 1 and 3 store the choice and the answers, item 2 ends without storing, and
            // higher items keep the dialog running. The selection is read from the list, so this
            // must happen before CloseADialog.
            if (end == 1 || end == 3) {
                GetClassAndItem(&CurrentClass, &CurrentItem);
                UpdateChartAdvisorPrefs(&caData);
            }
        } while (end > 3);
    }
    CloseADialog(dialog);
    caDialogData = DialogDataHandle();
    caList = ListerHandle();
    SetPort(saved);
    return end;
}
