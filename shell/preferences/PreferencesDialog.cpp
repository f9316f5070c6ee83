// PreferencesDialog.cpp - the preferences dialog and its six panels.
//  (1) The record is changed only by the panels' save procedures (on a panel switch and on OK); Cancel
//      copies the backup taken when the dialog opened back over it.
//  (2) The update keys are written as the user clicks; the values captured when the software-updates
//      panel was first shown in this dialog are written back on Cancel.
#include "shell/preferences/PreferencesDialog.h"

#include "chart/engine/ChartData.h"
#include "chart/engine/ChartGlobals.h"
#include "chart/engine/ChartRecords.h"
#include "chart/engine/ChartTypes.h"
#include "chart/engine/Dirt.h"
#include "chart/engine/FormatList.h"
#include "chartdialogs/ChartOptionDialogs.h"
#include "core/DocList.h"
#include "core/SparseList.h"
#include "document/windows/Rulers.h"
#include "document/windows/StatusBox.h"
#include "drawing/dialogs/RulersDialog.h"
#include "drawing/dialogs/SetAllTextDialog.h"
#include "framework/Alerts.h"
#include "framework/MultiLineText.h"
#include "framework/Utilities.h"
#include "framework/WindowState.h"
#include "framework/dialogs/DialogItems.h"
#include "framework/dialogs/DialogLifeCycle.h"
#include "shell/preferences/Preferences.h"
#include "shell/Shell.h"
#include "shell/update/UpdateCheck.h"
#include "shell/update/UpdateDialogs.h"
#include "shell/WindowKinds.h"
#include "toolbox/cf/CFBundle.h"
#include "toolbox/cf/CFDate.h"
#include "toolbox/cf/CFLocale.h"
#include "toolbox/cf/CFNumber.h"
#include "toolbox/cf/CFPreferences.h"
#include "toolbox/cf/CFString.h"
#include "toolbox/controls/Controls.h"
#include "toolbox/intl/TextEncoding.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/windows/Windows.h"

#include <cstring>
#include <string>

namespace {

constexpr uint32_t kRedrawBits = kPrefsRedrawOnChange | kPrefsKeptBit | kPrefsDrawInCMYK;
constexpr int32_t kTextDialogFlags = 135;
constexpr int16_t kBadUpdateAddressMessage = 122;
constexpr int16_t kSymbolSeries = 21;   // the symbol dialog's series; the record keeps 20 of them

TextElement ChartTextInfo{};
TextElement TextObjectInfo{};

// The update settings when the software-updates panel was first shown in this dialog.
struct CapturedUpdates {
    bool captured = false;
    CFPropertyListRef autoChecking = nullptr;   // as stored: absent stays absent
    CFPropertyListRef ignoreVersion = nullptr;
    CFPropertyListRef ignoreVersionString = nullptr;
    CFPropertyListRef updateURL = nullptr;
};
CapturedUpdates gWas;

void ReleaseCaptured()
{
    for (CFPropertyListRef* p : {&gWas.autoChecking, &gWas.ignoreVersion, &gWas.ignoreVersionString, &gWas.updateURL}) {
        if (*p)
            CFRelease(*p);
        *p = nullptr;
    }
    gWas.captured = false;
}

int16_t Value(DialogDataHandle data, int16_t item)
{
    const DialogItemRec* rec = DialogItem(data, item);
    return rec ? rec->value : 0;
}

// Exclusive buttons first..last: the one clicked is on, the others off.
void Exclusive(DialogDataHandle data, int16_t first, int16_t last, int16_t on)
{
    for (int16_t i = first; i <= last; ++i)
        SetItemValue(data, i, i == on);
}

bool HaveDocumentWindow() { return GetCurrentDocumentWindow() != 0; }

// The text attributes dialog on *info; the copy is kept when it is confirmed.
void EditText(TextElement* info, int16_t level)
{
    AttribChangeRec change{};
    change.window = GetCurrentDocumentWindow();
    change.text = *info;
    (void)level;
    if (SetAllTextDialog(change.window, &change, kTextDialogFlags, false))
        CopyTextInfo(info, &change.text, change.mask);
}

// The rulers and grids dialog on a copy of the default drawing grid.
void EditDefaultGrid()
{
    if (!currentPrefs)
        return;
    RulerRec grid{};
    std::memcpy(&grid, &(**currentPrefs).drawingGrid, sizeof grid);
    if (!RulersGridsDialog(1, &grid))
        return;
    std::memcpy(&(**currentPrefs).drawingGrid, &grid, sizeof grid);
    const DocWindow window = GetCurrentDocumentWindow();
    if (WStateHandle state = window ? GetWindowState(window) : WStateHandle()) {
        static_assert(sizeof(RulerRec) == 30);
        std::memcpy(&(**state).metric, &grid, sizeof grid);
        if (DrawOrBackwindow(window)) {
            SetRuler(window, grid.flags & kRulersShown, 1);
            UpdateStatusBox(window, 0);
        }
    }
}

PrefsRec& Prefs() { return **currentPrefs; }

// ---- Panels ---------------------------------------------------------------------------------------------

Boolean InitChartViewPrefPanel(DialogDataHandle data)
{
    const uint32_t o = Prefs().optionFlags;
    SetCheckBox(data, 4, o & kPrefsAlternative3DParts, 0);
    SetCheckBox(data, 5, o & kPrefsDoubleClickDialog, 1);
    Exclusive(data, 6, 8, (o & kPrefsDefaultGraphics) ? 7 : 6);
    EnableAnItem(data, 10, HaveDocumentWindow());
    SetCheckBox(data, 13, o & kPrefsChartAdvisor, 1);
    SetCheckBox(data, 14, o & kPrefsAutoRecalc, 1);
    ChartTextInfo = Prefs().chartText;
    return true;
}

Boolean SaveChartViewPrefPanel(DialogDataHandle data)
{
    uint32_t o = Prefs().optionFlags;
    SetFlagFrom(data, 4, &o, kPrefsAlternative3DParts, 0);
    SetFlagFrom(data, 5, &o, kPrefsDoubleClickDialog, 1);
    SetFlagFrom(data, 7, &o, kPrefsDefaultGraphics, 1);
    SetFlagFrom(data, 13, &o, kPrefsChartAdvisor, 1);
    SetFlagFrom(data, 14, &o, kPrefsAutoRecalc, 1);
    Prefs().optionFlags = o;
    Prefs().chartText = ChartTextInfo;
    return true;
}

int16_t ChartViewPanelClick(DialogDataHandle data, int16_t item, ClickRec*)
{
    if (item >= 6 && item <= 8)
        Exclusive(data, 6, 8, item);
    else if (item == 10)
        EditText(&ChartTextInfo, 2);
    else if (item == 16)
        EditDefaultGrid();
    return 1;
}

Boolean InitDrawPrefPanel(DialogDataHandle data)
{
    const uint32_t o = Prefs().optionFlags;
    SetCheckBox(data, 3, o & kPrefsFullScriptSize, 0);
    SetCheckBox(data, 5, o & kPrefsRedrawOnChange, 1);
    SetCheckBox(data, 6, o & kPrefsQuartzOutlines, 0);
    EnableAnItem(data, 8, HaveDocumentWindow());
    SetCheckBox(data, 9, o & kPrefsKeptBit, 1);
    SetCheckBox(data, 10, o & kPrefsDrawInCMYK, 1);
    TextObjectInfo = Prefs().drawingText;
    return true;
}

Boolean SaveDrawPrefPanel(DialogDataHandle data)
{
    uint32_t o = Prefs().optionFlags;
    SetFlagFrom(data, 3, &o, kPrefsFullScriptSize, 0);
    SetFlagFrom(data, 5, &o, kPrefsRedrawOnChange, 1);
    SetFlagFrom(data, 6, &o, kPrefsQuartzOutlines, 0);
    SetFlagFrom(data, 10, &o, kPrefsDrawInCMYK, 1);
    Prefs().optionFlags = o;
    Prefs().drawingText = TextObjectInfo;
    return true;
}

int16_t DrawPanelClick(DialogDataHandle, int16_t item, ClickRec*)
{
    if (item == 8)
        EditText(&TextObjectInfo, 3);
    return 1;
}

Boolean InitExportPrefPanel(DialogDataHandle data)
{
    SetCheckBox(data, 3, Prefs().optionFlags & kPrefsExportPageBounds, 1);
    SetItemValue(data, 5, int16_t(Prefs().exportResolution + 1));
    const int16_t placement = Prefs().importPlacement;
    Exclusive(data, 16, 19, int16_t(15 + (placement >= 1 && placement <= 4 ? placement : 1)));
    return true;
}

Boolean SaveExportPrefPanel(DialogDataHandle data)
{
    uint32_t o = Prefs().optionFlags;
    SetFlagFrom(data, 3, &o, kPrefsExportPageBounds, 1);
    Prefs().optionFlags = o;
    const int16_t resolution = Value(data, 5);
    if (resolution >= 1 && resolution <= 7)
        Prefs().exportResolution = uint8_t(resolution - 1);
    for (int16_t i = 16; i <= 19; ++i)
        if (Value(data, i)) {
            Prefs().importPlacement = int16_t(i - 15);
            break;
        }
    return true;
}

int16_t ExportPanelClick(DialogDataHandle data, int16_t item, ClickRec*)
{
    if (item >= 16 && item <= 19)
        Exclusive(data, 16, 19, item);
    return 1;
}

Boolean InitChartPrefPanel(DialogDataHandle data)
{
    const uint32_t o = Prefs().optionFlags;
    SetCheckBox(data, 2, o & kPrefsAlternative3DParts, 0);
    Exclusive(data, 3, 4, (o & kPrefsDefaultGraphics) ? 4 : 3);
    for (int16_t i : {8, 9, 10})
        EnableAnItem(data, i, HaveDocumentWindow());
    ChartTextInfo = Prefs().chartText;
    return true;
}

Boolean SaveChartPrefPanel(DialogDataHandle data)
{
    uint32_t o = Prefs().optionFlags;
    SetFlagFrom(data, 2, &o, kPrefsAlternative3DParts, 0);
    SetFlagFrom(data, 4, &o, kPrefsDefaultGraphics, 1);
    Prefs().optionFlags = o;
    Prefs().chartText = ChartTextInfo;
    return true;
}

int16_t ChartPanelClick(DialogDataHandle data, int16_t item, ClickRec*)
{
    if (item == 3 || item == 4)
        Exclusive(data, 3, 4, item);
    else if (item == 8)
        EditText(&ChartTextInfo, 2);
    else if (item == 9)
        TickGridPrefButton();
    else if (item == 10)
        SymbolPrefButton();
    return 1;
}

Boolean InitGeneralPrefPanel(DialogDataHandle data)
{
    Exclusive(data, 5, 6, (Prefs().optionFlags & kPrefsSpecialColors) ? 6 : 5);
    const uint32_t d = Prefs().documentFlags;
    Exclusive(data, 8, 10, (d & kPrefsDocCopyLayout) ? 10 : (d & kPrefsDocTemplatePrompt) ? 9 : 8);
    SetCheckBox(data, 11, d & kPrefsDocDefaultLayout, 1);
    return true;
}

Boolean SaveGeneralPrefPanel(DialogDataHandle data)
{
    uint32_t o = Prefs().optionFlags;
    SetFlagFrom(data, 6, &o, kPrefsSpecialColors, 1);
    Prefs().optionFlags = o;
    uint32_t d = Prefs().documentFlags & ~(kPrefsDocCopyLayout | kPrefsDocTemplatePrompt);
    if (Value(data, 9))
        d |= kPrefsDocTemplatePrompt;
    else if (Value(data, 10))
        d |= kPrefsDocCopyLayout;
    SetFlagFrom(data, 11, &d, kPrefsDocDefaultLayout, 1);
    Prefs().documentFlags = d;
    return true;
}

int16_t GeneralPanelClick(DialogDataHandle data, int16_t item, ClickRec*)
{
    if (item == 5 || item == 6)
        Exclusive(data, 5, 6, item);
    else if (item >= 8 && item <= 10)
        Exclusive(data, 8, 10, item);
    return 1;
}

// The text of the address field, whole (it may be longer than an item's text).
std::string FieldText(DialogDataHandle data, int16_t item)
{
    const DialogItemRec* rec = DialogItem(data, item);
    CFStringRef s = nullptr;
    if (!rec || !rec->control ||
        GetControlData(rec->control, kControlEditTextPart, kControlEditTextCFStringTag, sizeof s, &s, nullptr) != noErr)
        return {};
    const std::string text = CFStringToUTF8(s);
    if (s)
        CFRelease(s);
    return text;
}

void SetFieldText(DialogDataHandle data, int16_t item, const std::string& text)
{
    const DialogItemRec* rec = DialogItem(data, item);
    if (!rec || !rec->control)
        return;
    CFStringRef s = CFStringCreateWithCString(nullptr, text.c_str(), kCFStringEncodingUTF8);
    SetControlData(rec->control, kControlEditTextPart, kControlEditTextCFStringTag, sizeof s, &s);
    CFRelease(s);
}

void SetStaticText(DialogDataHandle data, int16_t item, CFStringRef text)
{
    const DialogItemRec* rec = DialogItem(data, item);
    if (rec && rec->control && text) {
        SetControlData(rec->control, kControlNoPart, kControlStaticTextCFStringTag, sizeof text, &text);
        Draw1Control(rec->control);
    }
}

std::string Localized(const char* key)
{
    CFStringRef k = CFStringCreateWithCString(nullptr, key, kCFStringEncodingUTF8);
    CFStringRef s = CFCopyLocalizedString(k, nullptr);
    const std::string text = CFStringToUTF8(s);
    if (s)
        CFRelease(s);
    CFRelease(k);
    return text;
}

void SetStaticUTF8(DialogDataHandle data, int16_t item, const std::string& text)
{
    CFStringRef s = CFStringCreateWithCString(nullptr, text.c_str(), kCFStringEncodingUTF8);
    SetStaticText(data, item, s);
    CFRelease(s);
}

constexpr int16_t kPrivacyTextSize = 11;

Boolean InitSoftwareUpdatesPrefPanel(DialogDataHandle data)
{
    if (!gWas.captured) {
        ReleaseCaptured();
        gWas.captured = true;
        gWas.autoChecking = CFPreferencesCopyAppValue(kUpdateAutoUpdatingKey, kCFPreferencesCurrentApplication);
        gWas.ignoreVersion = CFPreferencesCopyAppValue(kUpdateIgnoreVersionKey, kCFPreferencesCurrentApplication);
        gWas.ignoreVersionString =
            CFPreferencesCopyAppValue(kUpdateIgnoreVersionStringKey, kCFPreferencesCurrentApplication);
        gWas.updateURL = CFPreferencesCopyAppValue(kUpdateURLKey, kCFPreferencesCurrentApplication);
    }
    SetItemValue(data, kUpdatesAutoCheck, AmAutoUpdating());
    // The privacy statement: a text the user can select and copy, but not change.
    if (DialogItemRec* privacy = DialogItem(data, kUpdatesPrivacy);
        privacy && privacy->control && mUPOpenReadOnlyControl(privacy->control) == noErr) {
        privacy->flags |= kItemFlagMultiLine;
        CFStringRef text = CFStringCreateWithCString(nullptr, Localized("Privacy Statement").c_str(),
                                                     kCFStringEncodingUTF8);
        mUPSetCFStringText(privacy->control, text);
        CFRelease(text);
        mUPSetTextFont(privacy->control, ReadOnlyTextFont());
        mUPSetTextSize(privacy->control, kPrivacyTextSize);
        mUPSetSelection(privacy->control, 0, 0);
        static const EventTypeSpec keys[] = {{kEventClassTextInput, kEventTextInputUnicodeForKeyEvent},
                                             {kEventClassCommand, kEventCommandUpdateStatus}};
        InstallControlEventHandler(privacy->control, HandlePrivacyKeyEvent, 2, keys, nullptr, nullptr);
    }
    // The address may be longer than the toolkit's field limit: the field takes it whole.
    if (const DialogItemRec* field = DialogItem(data, kUpdatesAddress); field && field->control) {
        ControlKeyFilterUPP none = nullptr;
        SetControlData(field->control, kControlEditTextPart, kControlEditTextKeyFilterTag, sizeof none, &none);
    }
    SetFieldText(data, kUpdatesAddress, CopyUpdateAddress());
    UpdateNextCheckText(data);
    UpdateIngoringUpdatesText(data);
    return true;
}

Boolean SaveSoftwareUpdatesPrefPanel(DialogDataHandle data)
{
    const std::string address = FieldText(data, kUpdatesAddress);
    if (!SetUpdateAddress(address)) {
        OKAlert(kBadUpdateAddressMessage);
        return false;   // the panel stays, the address unstored
    }
    SaveAutoCheckingState(Value(data, kUpdatesAutoCheck) != 0);
    return true;
}

int16_t SoftwareUpdatesPanelClick(DialogDataHandle data, int16_t item, ClickRec*)
{
    if (item == kUpdatesAutoCheck) {
        SaveAutoCheckingState(Value(data, kUpdatesAutoCheck) != 0);
    } else if (item == kUpdatesResetIgnore) {
        ResetIgnoreVersion();
    } else if (item == kUpdatesCheckNow) {
        // The address typed counts for the check when it is one a check may use.
        const std::string address = FieldText(data, kUpdatesAddress);
        if (address.empty() || IsAcceptedUpdateAddress(address))
            SetUpdateAddress(address);
        CheckForApplicationUpdates(false);
    } else {
        return 1;
    }
    UpdateNextCheckText(data);
    UpdateIngoringUpdatesText(data);
    return 1;
}

struct PanelProcs {
    int16_t id;
    Boolean (*init)(DialogDataHandle);
    Boolean (*save)(DialogDataHandle);
    ItemClickProc* click;
};
constexpr PanelProcs kPanels[] = {
    {kPrefPanelChartView, InitChartViewPrefPanel, SaveChartViewPrefPanel, ChartViewPanelClick},
    {kPrefPanelDrawing, InitDrawPrefPanel, SaveDrawPrefPanel, DrawPanelClick},
    {kPrefPanelExport, InitExportPrefPanel, SaveExportPrefPanel, ExportPanelClick},
    {kPrefPanelExportToo, nullptr, SaveExportPrefPanel, nullptr},
    {kPrefPanelChart, InitChartPrefPanel, SaveChartPrefPanel, ChartPanelClick},
    {kPrefPanelGeneral, InitGeneralPrefPanel, SaveGeneralPrefPanel, GeneralPanelClick},
    {kPrefPanelUpdates, InitSoftwareUpdatesPrefPanel, SaveSoftwareUpdatesPrefPanel, SoftwareUpdatesPanelClick},
};

const PanelProcs* ProcsOf(int16_t id)
{
    for (const PanelProcs& p : kPanels)
        if (p.id == id)
            return &p;
    return nullptr;
}

// A panel item's click: the toolkit has set the item's value from its control; the panel acts on it.
int16_t PanelItemClick(DialogDataHandle data, int16_t item, ClickRec* click)
{
    if (const PanelProcs* p = data ? ProcsOf((**data).dialogID) : nullptr; p && p->click)
        p->click(data, item, click);
    return 1;
}

int16_t EnterPrefPanels(WindowRef window, PanelEntry* entry)
{
    if (!DefPanelProc(window, kPanelEnter, entry))
        return 0;
    const PanelProcs* procs = ProcsOf(entry->paneID);
    if (!procs || !procs->init)
        return 0;
    if (!entry->workData && currentPrefs) {
        entry->workData = NewHandle(sizeof(PrefsRec));
        if (entry->workData)
            std::memcpy(*entry->workData, *currentPrefs, sizeof(PrefsRec));
    }
    DialogDataHandle data(entry->items);
    for (int16_t i = 1; data && i <= (**data).itemCount; ++i)
        DialogItem(data, i)->clickProc = ProcedureID(PanelItemClick);
    return procs->init(data);
}

// The privacy statement's text field gives up its text object when its panel is left or the dialog closes.
void ClosePrivacyField(PanelEntry* entry)
{
    if (!entry || entry->paneID != kPrefPanelUpdates || !entry->items)
        return;
    const DialogItemRec* privacy = DialogItem(DialogDataHandle(entry->items), kUpdatesPrivacy);
    if (privacy && privacy->control && IsmUPControl(privacy->control))
        mUPCloseControl(privacy->control);
}

int16_t ExitPrefPanels(WindowRef window, PanelEntry* entry)
{
    ClosePrivacyField(entry);
    const int16_t result = DefPanelProc(window, kPanelExit, entry);
    if (entry->workData) {
        DisposeHandle(entry->workData);
        entry->workData = nullptr;
    }
    return result;
}

}  // namespace

void SetCheckBox(DialogDataHandle data, int16_t item, uint32_t flag, int16_t sense)
{
    SetItemValue(data, item, flag ? sense : !sense);
}

void SetFlagFrom(DialogDataHandle data, int16_t item, uint32_t* word, uint32_t mask, int16_t sense)
{
    if (!word)
        return;
    *word &= ~mask;
    const bool on = Value(data, item) != 0;
    if (on == (sense != 0))
        *word |= mask;
}

void UpdateNextCheckText(DialogDataHandle data)
{
    std::string text = Localized("Next Scheduled Check: ");
    if (AmAutoUpdating()) {
        DateFormatter format(CFLocaleRef(nullptr), kDateFormatterLongStyle, kDateFormatterLongStyle);
        text += toolbox_intl::UTF8FromUTF16(format.StringFromDate(GetNextTimeToAutoCheck()));
    } else {
        text += Localized("Not Applicable");
    }
    SetStaticUTF8(data, kUpdatesNextCheck, text);
}

void UpdateIngoringUpdatesText(DialogDataHandle data)
{
    std::string text = Localized("Ignoring updates through version: ");
    CFPropertyListRef ignored = CFPreferencesCopyAppValue(kUpdateIgnoreVersionStringKey, kCFPreferencesCurrentApplication);
    if (ignored && CFGetTypeID(ignored) == CFStringGetTypeID())
        text += CFStringToUTF8(CFStringRef(ignored));
    else
        text += Localized("Not Applicable");
    if (ignored)
        CFRelease(ignored);
    SetStaticUTF8(data, kUpdatesIgnoring, text);
}

void SaveAutoCheckingState(Boolean on)
{
    CFPreferencesSetAppValue(kUpdateAutoUpdatingKey, on ? kCFBooleanTrue : kCFBooleanFalse,
                             kCFPreferencesCurrentApplication);
    CFPreferencesAppSynchronize(kCFPreferencesCurrentApplication);
}

void ResetIgnoreVersion()
{
    CFPreferencesSetAppValue(kUpdateIgnoreVersionKey, nullptr, kCFPreferencesCurrentApplication);
    CFPreferencesSetAppValue(kUpdateIgnoreVersionStringKey, nullptr, kCFPreferencesCurrentApplication);
    CFPreferencesAppSynchronize(kCFPreferencesCurrentApplication);
}

void RevertSoftwareUpdatesPrefs()
{
    if (!gWas.captured)
        return;
    CFPreferencesSetAppValue(kUpdateAutoUpdatingKey, gWas.autoChecking, kCFPreferencesCurrentApplication);
    CFPreferencesSetAppValue(kUpdateIgnoreVersionKey, gWas.ignoreVersion, kCFPreferencesCurrentApplication);
    CFPreferencesSetAppValue(kUpdateIgnoreVersionStringKey, gWas.ignoreVersionString, kCFPreferencesCurrentApplication);
    CFPreferencesSetAppValue(kUpdateURLKey, gWas.updateURL, kCFPreferencesCurrentApplication);
    CFPreferencesAppSynchronize(kCFPreferencesCurrentApplication);
}

int16_t PrefPanels(WindowRef window, int16_t message, PanelEntry* entry)
{
    if (!entry)
        return DefPanelProc(window, message, entry);
    switch (message) {
    case kPanelEnter:
        return EnterPrefPanels(window, entry);
    case kPanelRevert:
        RevertSoftwareUpdatesPrefs();
        return 1;
    case kPanelSave: {
        const PanelProcs* procs = ProcsOf(entry->paneID);
        return !procs || procs->save(DialogDataHandle(entry->items)) ? 1 : 0;
    }
    case kPanelExit:
        return ExitPrefPanels(window, entry);
    default:
        return DefPanelProc(window, message, entry);
    }
}

void TickGridPrefButton()
{
    if (!currentPrefs)
        return;
    const Handle savedList = theFormatList;
    const Handle temporary = NewListHandle(kListKindBS);
    if (!temporary)
        return;
    theFormatList = temporary;
    HLock(Handle(currentPrefs));
    theChartType = kChartTypeColumn;
    PrefsRec& p = Prefs();
    const int16_t parts[4] = {-kPartGridTick3, -kPartGridTick4, -kPartGridTick5, -kPartGridTick6};
    uint8_t general[58] = {};
    bool ok = AddDirtyItem() == noErr;
    ok = ok && GetFormat(kPartGeneral, 0, 0, general, sizeof general) <= 0 &&
         SetFormat(kPartGeneral, 0, 0, general, sizeof general) <= 0;
    for (int i = 0; i < 4 && ok; ++i)
        ok = SetFormat(parts[i], 1, 0, p.gridTick[i], sizeof p.gridTick[i]) <= 0;
    ok = ok && SetFormat(-kPartTickLength, 1, 0, p.tickLengths, sizeof p.tickLengths) <= 0;
    if (ok && ValueTicksGridsDialog(1, 1, GetCurrentDocumentWindow())) {
        // Read into a copy: a failed read leaves the record as it was.
        PrefsRec copy = Prefs();
        bool read = true;
        for (int i = 0; i < 4 && read; ++i)
            read = GetFormat(parts[i], 1, 0, copy.gridTick[i], sizeof copy.gridTick[i]) <= 0;
        read = read && GetFormat(-kPartTickLength, 1, 0, copy.tickLengths, sizeof copy.tickLengths) <= 0;
        if (read)
            Prefs() = copy;
    }
    HUnlock(Handle(currentPrefs));
    DisposeHandle(temporary);
    theFormatList = savedList;
    theChartType = -1;
}

void SymbolPrefButton()
{
    if (!currentPrefs)
        return;
    const int16_t savedType = theChartType;
    const Handle savedList = theFormatList;
    ChartListRec record{};
    if (InitChFormat(kChartTypeScatter, &record) != noErr) {
        theFormatList = savedList;
        theChartType = savedType;
        return;
    }
    const int16_t savedSeries = theNumSeries;
    theNumSeries = kSymbolSeries;
    if (SymbolDialog(GetCurrentDocumentWindow(), 1, 0, 1)) {
        for (int16_t s = 1; s < kSymbolSeries; ++s) {
            SymbolRec symbol{};
            if (GetFormat(-kPartSymbol21, s, 0, &symbol, sizeof symbol) > 0)
                continue;
            PrefsRec& p = Prefs();
            p.symbolFonts[s - 1] = symbol.text.font;
            p.symbolShapes[s - 1] = symbol.text.numberFormat;
            p.symbolSizes[s - 1] = uint8_t(symbol.text.size);
            p.symbolStyles[s - 1] = uint8_t(symbol.text.style & 0x1C);
        }
    }
    theNumSeries = savedSeries;
    DisposeHandle(record.formatList);
    DisposeHandle(record.dataTypeList);
    theFormatList = savedList;
    theChartType = savedType;
}

int16_t PrefDialog(int16_t panel)
{
    if (!currentPrefs)
        return 1;
    PrefsRec backup = Prefs();
    ReleaseCaptured();
    const uint32_t redrawBefore = backup.optionFlags & kRedrawBits;
    PanelListHandle panels(GetResource(FOUR_CHAR_CODE("PNEL"), kPrefPanelList));
    if (!panels)
        return 1;
    DetachResource(Handle(panels));
    (**panels).panelProc = ProcedureID(PrefPanels);
    const int16_t count = PanelCount(panels);
    const int16_t first = panel >= 1 && panel <= count ? int16_t(panel - 1) : 0;
    WindowRef window = 0;
    int16_t result = 2;
    auto closePrivacy = [&] {
        for (int16_t i = 0; i < count; ++i)
            ClosePrivacyField(PanelEntryOf(panels, i));
    };
    if (GetAPanelDialog(kPrefDialogID, panels, first, 0, &window)) {
        ShowADialog(window);
        RunDialog(window);
        closePrivacy();
        result = CloseAPanelDialog(window);
    } else if (window) {
        closePrivacy();
        CloseAPanelDialog(window);
    } else {
        DisposeHandle(Handle(panels));   // no dialog took it
    }
    if (result != 1) {
        RevertSoftwareUpdatesPrefs();
        Prefs() = backup;
        ReleaseCaptured();
        return 1;
    }
    ReleaseCaptured();
    SavePrefsFile();
    config.graphicsMode = (Prefs().optionFlags & kPrefsDefaultGraphics) ? 1 : 0;
    if ((Prefs().optionFlags & kRedrawBits) != redrawBefore) {
        const DocWindow front = GetCurrentDocumentWindow();
        if (front && DrawOrBackwindow(front)) {
            Rect all{};
            GetWindowPortBounds(front, &all);
            InvalWindowRect(front, &all);
        }
    }
    return 1;
}

OSStatus HandlePrivacyKeyEvent(EventHandlerCallRef, EventRef event, void*) { return HandleReadOnlyTextEvent(event); }
