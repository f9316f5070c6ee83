// ColorEditor.cpp - the colour editor: its panels, clicks, swatches and example boxes.
//
// The working arrays of ColorData.h hold the colours of the panel on show. Screens here are never indexed,
// so no dialog palette is animated: the swatches are drawn in their matched colours directly.
#include "drawing/dialogs/ColorEditor.h"

#include "core/DocList.h"
#include "core/ResourceStrings.h"
#include "document/notebook/DocumentState.h"
#include "document/notebook/Notebook.h"
#include "document/windows/DocumentWindows.h"
#include "drawing/core/color/CMYKMode.h"
#include "drawing/core/color/ColorEntries.h"
#include "drawing/core/color/PaletteOptimize.h"
#include "drawing/dialogs/ColorData.h"
#include "drawing/dialogs/FillDialog.h"
#include "drawing/dialogs/PopupChoice.h"
#include "drawing/editor/EditorState.h"
#include "framework/ClassMessages.h"
#include "framework/FileClass.h"
#include "framework/WindowTable.h"
#include "framework/dialogs/Counters.h"
#include "framework/dialogs/DialogItems.h"
#include "framework/dialogs/DialogLifeCycle.h"
#include "framework/dialogs/TextItems.h"
#include "shell/preferences/Preferences.h"
#include "toolbox/menus/Menus.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/resources/Resources.h"

#include <algorithm>
#include <cstring>
#include <vector>

// Runs a two-panel dialog over a block of 32 document colours. Entering a panel copies its 16
// colours into the shared working arrays, clicks change those arrays at the index CurColor, and
// the panel's save message copies them back into the document. Since saving a panel already writes
// to the document, the whole block is backed up before the dialog opens and put back unless it
// ends with item 1. Drawing goes through invalidation: handlers change the arrays or the model,
// UpdateColorDisplay marks the items, and the draw procedures read the arrays later.
int16_t ColorEditMode = kModelRGB;
int16_t FirstColorToEdit = 106;

namespace {

// Loops run over these numbers, so the counters must stay consecutive from 3 to 6 and the labels
// from 22 to 24; a label's counter is its own number less 19.
enum : int16_t {
    kLoadButton = 1,
    kSaveButton = 2,
    kFirstCounter = 3,   // 3 to 6
    kBlackCounter = 6,
    kExampleItem = 7,
    kSwatchItem = 8,
    kModelPopup = 9,
    kPickerButton = 14,
    kSpotName = 18,
    kCMYKBox = 19,
    kSpotButton = 20,
    kCMYKExample = 21,
    kFirstLabel = 22,    // labels of counters 3, 4 and 5
};

constexpr int16_t kEditorStrings = 1876;
constexpr int16_t kNotSpotString = 11;
constexpr int16_t kPromptList = 6060, kPickerPrompt = 17;
constexpr int16_t kCounterFormat = 1538;
constexpr int16_t kUpperPicture = 1100, kLowerPicture = 1101;

std::vector<uint8_t> gBackups[3];   // entries 90-121, extended colours, spot records as the editor opened

Handle Notebook() { return GetCurrentNoteBook(); }
// Points into the notebook's handle, so the result holds only until memory moves. Callers ask
// again rather than keep it.
NoteBookRec* Book() { return Notebook() ? NotebookHeader(Notebook()) : nullptr; }

// The colour list's first entry, indexed by colour number, or null. Both the count and the
// handle's real size must reach the last user colour: a list with a count of 121 ends at entry 120
// and is refused. The pointer goes into an unlocked handle, so use it at once.
ColorEntryRec* DocumentEntries()
{
    NoteBookRec* book = Book();
    const auto list = book ? THandle<ColorListRec>(book->colorList) : THandle<ColorListRec>();
    if (!list || (**list).count <= kLastUserColor ||
        GetHandleSize(list) < Size(2 + sizeof(ColorEntryRec) * (kLastUserColor + 1)))
        return nullptr;
    return &(**list).entries[0];
}

// The document's handle of n records of size bytes each, or null when it has none that big.
uint8_t* DocumentRecords(Handle h, size_t size)
{
    // The 32 covers both panels, so a caller may add an offset of 0 or 16 records and still copy
    // 16 of them inside the block.
    return h && GetHandleSize(h) >= Size(size * 32) ? reinterpret_cast<uint8_t*>(*h) : nullptr;
}
uint8_t* DocumentExtended() { return Book() ? DocumentRecords(Book()->customColors, sizeof(CMColor)) : nullptr; }
uint8_t* DocumentSpots() { return Book() ? DocumentRecords(Book()->spotColors, sizeof(ExtendedPantoneColor)) : nullptr; }

// Must run before any panel is entered, since SavePanel overwrites the document directly. A block
// the document lacks is kept as an empty vector, which RestoreBackups takes as nothing to put
// back.
void KeepBackups()
{
    ColorEntryRec* entries = DocumentEntries();
    uint8_t* sources[3] = {entries ? reinterpret_cast<uint8_t*>(entries + kFirstUserColor) : nullptr,
                           DocumentExtended(), DocumentSpots()};
    const size_t sizes[3] = {32 * sizeof(ColorEntryRec), 32 * sizeof(CMColor), 32 * sizeof(ExtendedPantoneColor)};
    for (int i = 0; i < 3; ++i)
        gBackups[i] = sources[i] ? std::vector<uint8_t>(sources[i], sources[i] + sizes[i]) : std::vector<uint8_t>();
}

void RestoreBackups()
{
    // The addresses are fetched afresh, because the handles may have moved while the dialog ran.
    ColorEntryRec* entries = DocumentEntries();
    uint8_t* targets[3] = {entries ? reinterpret_cast<uint8_t*>(entries + kFirstUserColor) : nullptr,
                           DocumentExtended(), DocumentSpots()};
    for (int i = 0; i < 3; ++i)
        if (targets[i] && !gBackups[i].empty())
            std::memcpy(targets[i], gBackups[i].data(), gBackups[i].size());
}

// ---- The working arrays and the document ----

void BuildMyPalette()
{
    // Entries are indexed by colour number, but the extended colours and spot records start at the
    // first user colour. Panel 106 therefore reads entries from 106 on, and records from 106 - 90
    // = 16 on.
    const int16_t at = int16_t(FirstColorToEdit - kFirstUserColor);
    if (ColorEntryRec* entries = DocumentEntries())
        std::memcpy(WorkColors, entries + FirstColorToEdit, sizeof WorkColors);
    // A document without extended colours or spot records has none: nothing of another document's stays.
    if (uint8_t* extended = DocumentExtended())
        std::memcpy(WorkExtended, extended + sizeof(CMColor) * at, sizeof WorkExtended);
    else
        std::memset(WorkExtended, 0, sizeof WorkExtended);
    if (uint8_t* spots = DocumentSpots())
        std::memcpy(WorkSpots, spots + sizeof(ExtendedPantoneColor) * at, sizeof WorkSpots);
    else
        std::memset(WorkSpots, 0, sizeof WorkSpots);
}

// The reverse of BuildMyPalette, with the same offsets. FirstColorToEdit must still be that of the
// panel being left, or its colours would land in the other panel's half.
void SavePanel()
{
    const int16_t at = int16_t(FirstColorToEdit - kFirstUserColor);
    if (uint8_t* extended = DocumentExtended())
        std::memcpy(extended + sizeof(CMColor) * at, WorkExtended, sizeof WorkExtended);
    if (uint8_t* spots = DocumentSpots())
        std::memcpy(spots + sizeof(ExtendedPantoneColor) * at, WorkSpots, sizeof WorkSpots);
    if (ColorEntryRec* entries = DocumentEntries())
        std::memcpy(entries + FirstColorToEdit, WorkColors, sizeof WorkColors);
}

// ---- Showing the current colour ----

double ColorToPercent(int16_t value) { return value / 100.0; }

// A missing item gives an empty rectangle, so invalidating or painting it touches nothing.
Rect ItemRect(DialogDataHandle data, int16_t item)
{
    const DialogItemRec* i = DialogItem(data, item);
    return i ? i->rect : Rect{0, 0, 0, 0};
}

void Invalidate(DialogDataHandle data, int16_t item)
{
    const Rect r = ItemRect(data, item);
    InvalWindowRect((**data).window, &r);
}

Rect GetPickItemRect(DialogDataHandle data, int16_t i)
{
    const Rect area = ItemRect(data, kSwatchItem);
    // Swatches run upwards in columns of eight: index 0 is at the bottom left, 7 at the top left,
    // 8 at the bottom of the second column. Index 10 gives column 1, row 5, so its corner is 110
    // right of and 110 below the item's.
    const int16_t column = int16_t(i / 8), row = int16_t(7 - i % 8);
    const int16_t left = int16_t(area.left + 90 + 20 * column), top = int16_t(area.top + 10 + 20 * row);
    // Cells are 21 wide on a pitch of 20, so neighbours share a one-pixel line.
    return Rect{top, left, int16_t(top + 21), int16_t(left + 21)};
}

void SetPantoneNameString(DialogDataHandle data)
{
    const ExtendedPantoneColor& spot = WorkSpots[CurColor];
    unsigned char text[256] = {};
    const uint8_t length = PantoneNameLength(spot.color);
    // A spot record can hold a name while the entry was set some other way, so the entry's marker
    // decides whether the name is shown.
    if (WorkColors[CurColor].marker == kSpotColorMarker && length > 0) {
        text[0] = length;
        // Byte 0 of the record's name is its own length byte; the text takes the length
        // PantoneNameLength answered instead, and the characters start at 1.
        std::memcpy(text + 1, spot.color.name + 1, length);
    } else {
        QVGetIndString(text, kEditorStrings, kNotSpotString);
    }
    SetNewText(data, kSpotName, text, 0);
}

// The current swatch, both example boxes and the spot name, drawn anew.
void SetAPaletteEntry(DialogDataHandle data)
{
    Invalidate(data, kSwatchItem);
    Invalidate(data, kExampleItem);
    Invalidate(data, kCMYKExample);
    SetPantoneNameString(data);
}

// Turns the current entry into counter values of 0 to 100 for the chosen model. The entry itself
// is not changed, so switching models back and forth loses nothing. The fourth counter stays 0
// except in CMYK.
void UpdateColorDisplay(DialogDataHandle data)
{
    const ColorEntryRec& e = WorkColors[CurColor];
    double v[4] = {0, 0, 0, 0};
    const double k = ColorToPercent(e.black);
    switch (ColorEditMode) {
    case kModelCMY:
        // Black is folded into the three inks, as this model has no black of its own. Cyan 5000
        // with black 2000 shows 50 x 80 / 100 + 20 = 60; full black shows 100 for all three.
        v[0] = ColorToPercent(e.cyan) * (100 - k) / 100 + k;
        v[1] = ColorToPercent(e.magenta) * (100 - k) / 100 + k;
        v[2] = ColorToPercent(e.yellow) * (100 - k) / 100 + k;
        break;
    case kModelCMYK:
        // Full black shows as 0, 0, 0, 100 whatever other inks the entry holds.
        if (e.black >= 10000) {
            v[3] = 100;
        } else {
            v[0] = ColorToPercent(e.cyan);
            v[1] = ColorToPercent(e.magenta);
            v[2] = ColorToPercent(e.yellow);
            v[3] = k;
        }
        break;
    case kModelHSL: {
        double h = 0, s = 0, l = 0;
        // RGB_to_HSL is given fractions, so percentages are divided by 100 going in and its
        // results multiplied by 100 for the counters.
        RGB_to_HSL(ColorToPercent(e.red) / 100, ColorToPercent(e.green) / 100, ColorToPercent(e.blue) / 100, &h, &s, &l);
        v[0] = h * 100;
        v[1] = s * 100;
        v[2] = l * 100;
        break;
    }
    default:
        v[0] = ColorToPercent(e.red);
        v[1] = ColorToPercent(e.green);
        v[2] = ColorToPercent(e.blue);
        break;
    }
    SetAPaletteEntry(data);
    for (int16_t i = 0; i < 4; ++i)
        SetCounterValue(data, int16_t(kFirstCounter + i), &v[i]);
}

void SetModeItems(DialogDataHandle data)
{
    EnableAnItem(data, kBlackCounter, ColorEditMode == kModelCMYK);
    // Labels are consecutive strings: 1 to 3 for RGB, 4 to 6 shared by CMY and CMYK, 7 to 9 for
    // HSL. CMYK differs from CMY only in the enabled black counter and the values shown.
    const int16_t first = ColorEditMode == kModelRGB ? 1 : ColorEditMode == kModelHSL ? 7 : 4;
    for (int16_t i = 0; i < 3; ++i) {
        unsigned char label[256] = {};
        QVGetIndString(label, kEditorStrings, int16_t(first + i));
        SetNewText(data, int16_t(kFirstLabel + i), label, 0);
    }
    UpdateColorDisplay(data);
}

// ---- Drawing ----

void DrawPickItem(DialogDataHandle data, int16_t i, bool marked)
{
    Rect r = GetPickItemRect(data, i);
    // Keeps the paint off the line shared with the neighbouring swatches.
    InsetRect(&r, 1, 1);
    // The palette numbering starts at 2, so working index 0 is swatch 2.
    SetPaletteColor(int16_t(i + 2));
    PaintRect(&r);
    if (marked) {
        // Two contrasting frames inside the swatch.
        InsetRect(&r, 1, 1);
        ForeColor(blackColor);
        FrameRect(&r);
        InsetRect(&r, 1, 1);
        ForeColor(whiteColor);
        FrameRect(&r);
    }
    PenNormal();
    // The swatch colour was set as the port's foreground colour; black is put back so later
    // drawing does not take it on.
    ForeColor(blackColor);
}

int16_t PickDraw(DialogDataHandle data, int16_t item, const Rect*)
{
    const Rect area = ItemRect(data, item);
    // The background picture goes down before the swatches, which would otherwise be covered. Its
    // frame is shifted so that its top left corner meets the item's, at its own size. If the
    // picture is missing, the swatches are still drawn.
    if (PicHandle picture = GetPicture(FirstColorToEdit == 106 ? kUpperPicture : kLowerPicture)) {
        Rect frame = QDGetPictureFrame(picture);
        OffsetRect(&frame, int16_t(area.left - frame.left), int16_t(area.top - frame.top));
        DrawPicture(picture, &frame);
        ReleaseResource(Handle(picture));
    }
    for (int16_t i = 0; i < kPaletteColorCount; ++i)
        DrawPickItem(data, i, i == CurColor);
    return 1;
}

void PaintExample(DialogDataHandle data, int16_t item, bool fromCMYK)
{
    Rect r = ItemRect(data, item);
    InsetRect(&r, 1, 1);
    // Both example boxes show the same working colour, one from its RGB and the other from its
    // CMYK, so the user can compare screen and print.
    fromCMYK ? SetPaletteColorFromCMYK(int16_t(CurColor + 2)) : SetPaletteColor(int16_t(CurColor + 2));
    PaintRect(&r);
    ForeColor(blackColor);
    // The full rectangle is taken again because the paint used the inset one; the frame lies just
    // outside the painted area.
    r = ItemRect(data, item);
    FrameRect(&r);
}

int16_t ExampleDraw(DialogDataHandle data, int16_t item, const Rect*)
{
    PaintExample(data, item, false);
    return 1;
}

int16_t CMYKExampleDraw(DialogDataHandle data, int16_t item, const Rect*)
{
    PaintExample(data, item, true);
    return 1;
}

// ---- Clicks ----

void DoClickInLoad(DialogDataHandle data)
{
    FileParamRec record{};
    record.typeCount = 1;
    record.typeList[0] = kPaletteFileType;
    record.fileType = kPaletteFileType;
    // Nothing has been touched yet, so a cancelled file dialog leaves without a redraw.
    if (!FileClass(kMsgGetFile, 0, &record))
        return;
    const OSErr err = LoadColors(&record, WorkColors, WorkExtended, WorkSpots);
    if (err != noErr)
        ReportPaletteLoadError(&record, err);   // the colours stay as they were
    // Loading replaces all 16 colours of the panel, hence the whole swatch item is redrawn. The
    // document gets them only when the panel is saved.
    Invalidate(data, kSwatchItem);
    Invalidate(data, kExampleItem);
    UpdateColorDisplay(data);
}

int16_t DoClickInPicker(DialogDataHandle data, Point where)
{
    // On a line shared by two cells the first match wins, so the lower index is chosen. A click
    // beside the swatches answers 0 and keeps the current colour.
    for (int16_t i = 0; i < kPaletteColorCount; ++i) {
        const Rect r = GetPickItemRect(data, i);
        if (!PtInRect(where, &r))
            continue;
        CurColor = uint8_t(i);
        UpdateColorDisplay(data);
        return 1;
    }
    return 0;
}

void DoClickInColorPicker(DialogDataHandle data)
{
    ColorPickRequestRec request{};
    Boolean cmyk = false;
    // Sets cmyk along with the start colour. The same flag must go to CMColorToData, as it tells
    // which form the picked colour is read in.
    ColorsToCMColor(CurColor, &request.startColor, &cmyk);
    QVGetIndString(request.prompt, kPromptList, kPickerPrompt);
    request.pickerType = EditCMYK ? FOUR_CHAR_CODE("CMYK") : FOUR_CHAR_CODE("RGB ");
    request.cmyk = cmyk;
    if (PickAColorWithColorPicker(&request))
        CMColorToData(CurColor, &request.pickedColor, cmyk);
    UpdateColorDisplay(data);
}

int16_t PantoneButtonClickHandler(DialogDataHandle data, int16_t, ClickRec*)
{
    // The picker works on a copy, so a cancelled choice leaves the working spot record alone;
    // PantoneColorToData stores the accepted one.
    ExtendedPantoneColor spot = WorkSpots[CurColor];
    if (PickAPantoneColor(&spot))
        PantoneColorToData(&spot, &WorkColors[CurColor]);
    UpdateColorDisplay(data);
    return 1;
}

int16_t ColorClick(DialogDataHandle data, int16_t item, ClickRec* click)
{
    switch (item) {
    case kModelPopup:
        if (GenericPopupClick(data, item, click)) {
            // The pop-up's item numbers are the model constants themselves, so the menu's order
            // must match kModelRGB to kModelHSL.
            ColorEditMode = int16_t(DialogItem(data, kModelPopup)->value);
            SetModeItems(data);
        }
        return 1;
    case kSaveButton:
        SavePaletteWithDialog();   // DoClickInSave: a failure is shown there
        return 1;
    case kLoadButton:
        DoClickInLoad(data);
        return 1;
    case kSwatchItem:
        return click ? DoClickInPicker(data, click->where) : 0;
    case kCMYKBox:
        // Changes only how the system picker opens next; the current colour keeps its values.
        EditCMYK = int16_t(DialogItem(data, kCMYKBox)->value != 0);
        return 1;
    case kPickerButton:
        DoClickInColorPicker(data);
        return 1;
    default:
        return CounterClick(data, item, click);
    }
}

// Item pointers are used here without a test, so the caller must first make sure that the panel
// holds the editor's items.
void InitBasicItems(DialogDataHandle data)
{
    for (int16_t item = kFirstCounter; item <= kBlackCounter; ++item) {
        CounterRec setup{};
        setup.format = kCounterFormat;
        setup.increment = 2;
        setup.maximum = 100;
        InitCounter(data, item, &setup);
        // Counter clicks go through ColorClick as well, whose default case hands them on to
        // CounterClick.
        DialogItem(data, item)->clickProc = ProcedureID(ColorClick);
    }
    for (int16_t item : {kLoadButton, kSaveButton, kSwatchItem, kModelPopup, kPickerButton, kCMYKBox})
        DialogItem(data, item)->clickProc = ProcedureID(ColorClick);
    DialogItem(data, kSwatchItem)->drawProc = ProcedureID(PickDraw);
    DialogItem(data, kExampleItem)->drawProc = ProcedureID(ExampleDraw);
    DialogItem(data, kCMYKExample)->drawProc = ProcedureID(CMYKExampleDraw);
    DialogItem(data, kModelPopup)->drawProc = ProcedureID(DrawMenuChoice);
    DialogItem(data, kSpotButton)->clickProc = ProcedureID(PantoneButtonClickHandler);
}

int16_t EnterPanels(WindowRef window, PanelEntry* entry)
{
    if (!DefPanelProc(window, kPanelEnter, entry))
        return 0;
    // The items are read only after DefPanelProc has handled the entry. The item looked for next,
    // 24, is the highest number used here and stands for the whole set.
    DialogDataHandle data(entry->items);
    if (!data || !DialogItem(data, kFirstLabel + 2))
        return 1;   // a panel without the editor's items: left as the toolkit made it
    if (entry->paneID == kUpperColorsPanel) {
        FirstColorToEdit = 106;
        CurColor = 0;
    } else {
        FirstColorToEdit = 90;
    }
    SetItemValue(data, kCMYKBox, EditCMYK);
    InitBasicItems(data);
    // Needs FirstColorToEdit to be set already, and must precede SetModeItems, which fills the
    // counters from the working arrays.
    BuildMyPalette();
    InstallAMenu(DialogItem(data, kModelPopup)->resID);
    SetItemValue(data, kModelPopup, ColorEditMode);
    SetModeItems(data);
    return 1;
}

int16_t ExitPanels(WindowRef window, PanelEntry* entry)
{
    return DefPanelProc(window, kPanelExit, entry);
}

// Every window of the application drawn anew.
void RedrawAllWindows()
{
    // The table is dereferenced anew on each pass, so it may move between calls. Null and free
    // slots are skipped.
    for (int16_t i = 0; Windows && i < WindowsAllocated; ++i) {
        const WindowRef w = (*Windows)[i].window;
        if (!w || w == kFreeWindowSlot)
            continue;
        Rect all{};
        GetWindowPortBounds(w, &all);
        InvalWindowRect(w, &all);
    }
}

void RecheckColorEnvironment(DocWindow window, bool rebuild)
{
    if (!window)
        return;
    // Starts from 1 so that a depth found for an earlier window cannot linger.
    PixelDepth = 1;
    ColorEnvirons(window);
    // The colour table is rebuilt only for depths outside 4 to 8: at 32 it is remade, at 8 it is
    // left alone.
    if (!rebuild || (PixelDepth >= 4 && PixelDepth <= 8))
        return;
    NoteBookRec* book = Book();
    if (!book)
        return;
    if (CTabHandle table = ColorListToColorTable(THandle<ColorListRec>(book->colorList))) {
        // Building the table may move memory, so the header is fetched again before it is written.
        // The old table is deleted only once a new one exists.
        book = Book();
        DeleteHandle(book->colorTable);
        book->colorTable = table;
    }
}

}  // namespace

int16_t Panels(WindowRef window, int16_t message, PanelEntry* entry)
{
    // The pane number is needed below, so a message without an entry goes straight to the default
    // procedure.
    if (!entry)
        return DefPanelProc(window, message, entry);
    const bool ours = entry->paneID == kUpperColorsPanel || entry->paneID == kLowerColorsPanel;
    switch (message) {
    case kPanelEnter:
        return EnterPanels(window, entry);
    case kPanelSave:
        if (ours)
            SavePanel();
        return 1;
    case kPanelExit:
        return ExitPanels(window, entry);
    default:
        return DefPanelProc(window, message, entry);
    }
}

int16_t ColorEditor(uint32_t)
{
    EditCMYK = currentPrefs && ((**currentPrefs).optionFlags & kPrefsColorEditorCMYK) ? 1 : 0;
    ColorEditorInFront = 1;
    KeepBackups();
    // Taken before the dialog opens, so the later steps work on the document's window and not on
    // the dialog.
    const DocWindow front = GetCurrentDocumentWindow();
    // Stays 2 if the panel list or the dialog cannot be had, which then takes the same path as
    // Cancel.
    int16_t ended = 2;
    if (PanelListHandle panels{GetResource(FOUR_CHAR_CODE("PNEL"), kColorPanelList)}) {
        // Once detached, the list is an ordinary handle that the dialog can own and dispose; it
        // must not be purged either, as panelProc is written into it.
        DetachResource(Handle(panels));
        HNoPurge(Handle(panels));
        (**panels).panelProc = ProcedureID(Panels);
        WindowRef window = 0;
        if (GetAPanelDialog(kColorEditorDialogID, panels, 0, 0, &window)) {
            SilenceWindows(true, window);
            ShowADialog(window);
            RunDialog(window);
            ended = CloseAPanelDialog(window);
            SilenceWindows(false, window);
        } else if (window) {
            CloseAPanelDialog(window);
        } else {
            DisposeHandle(Handle(panels));   // no dialog took it
        }
    }
    ColorEditorInFront = 0;
    if (ended == 1) {
        SetDirty(1);
        RecheckColorEnvironment(front, true);
    } else {
        // Comes after the dialog has closed, so the panels' own writes to the document are undone
        // as well.
        RestoreBackups();
        RecheckColorEnvironment(front, false);
    }
    if (front && IsDrawWindow(front))
        OptimizeColors(front, 0, nullptr);
    // Any open window may show the edited colours, and after a cancel the restored ones.
    RedrawAllWindows();
    // The picker mode is remembered after Cancel too, unlike the colours.
    if (currentPrefs) {
        const uint32_t flags = (**currentPrefs).optionFlags;   // a packed field: read and written whole
        (**currentPrefs).optionFlags = EditCMYK ? (flags | kPrefsColorEditorCMYK) : (flags & ~kPrefsColorEditorCMYK);
    }
    // The conversion worlds stay made for the display they serve (they are remade when it changes):
    // making the CMYK one again would be most of the next opening's time.
    for (std::vector<uint8_t>& b : gBackups)
        b.clear();
    return 1;
}
