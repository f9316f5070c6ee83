// Printing.cpp - the print record's session calls, the Page Setup and Print dialogs, old print records, the
// progress dialog and the small routines that share them.
#include "shell/printing/Printing.h"

#include "chart/objects/ChartAppend.h"
#include "chart/objects/NewChart.h"
#include "document/notebook/Notebook.h"
#include "document/notebook/sheetwindow/DataWindow.h"
#include "document/notebook/ShowSheets.h"
#include "document/slides/Slides.h"
#include "document/windows/DocumentWindows.h"
#include "drawing/core/LargeCoords.h"
#include "framework/AppendWindow.h"
#include "framework/ClassMessages.h"
#include "framework/InputUtilities.h"
#include "framework/WindowState.h"
#include "framework/WindowTable.h"
#include "shell/preferences/Preferences.h"
#include "shell/ShellUtilities.h"
#include "toolbox/cf/CFNumber.h"
#include "toolbox/cursors/Cursors.h"
#include "toolbox/dialogs/Dialogs.h"
#include "toolbox/display/DisplayBackend.h"
#include "toolbox/events/Events.h"
#include "toolbox/intl/ScriptManager.h"
#include "toolbox/intl/TextEncoding.h"
#include "toolbox/intl/UTF8.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/windows/Windows.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

// Runs a print job around one QVPrintInfo record, whose session, settings and page format are made
// or validated by OpenPrinter and then used by the dialogs, the page calls and the conversion of
// old records. A job goes from OpenPrinter through the dialogs to POpenDocument, then POpenPage
// and PClosePage for each page, then PCloseDocument. What the user ticks travels outside the
// record, in handOutFlags and printOptions. The progress dialog is a single shared window, and
// POpenPage polls it for a cancel before it begins a page. The rest derives page rectangles and
// output file names, and prepares a new chart window.
int16_t handOutFlags = 0;
// Narrowed result of the page format check in ValidatePrintRecord; a failure in the settings check
// there does not reach it.
int16_t PrinterError = 0;

namespace {

constexpr int16_t kProgressDialog = 485;
constexpr int16_t kProgressCancelItem = 2;
constexpr int16_t kProgressStatusItem = 3;
constexpr int16_t kSlidePageSetupItems = 2004;
constexpr int16_t kDrawJobItems = 2000;
constexpr int16_t kDataJobItems = 2001;
constexpr int16_t kSlideJobItems = 2003;
constexpr int16_t kOldRecordSize = 120;

// True from a successful POpenDocument until PCloseDocument, which clears it even when ending the
// document fails.
bool gInPrintingLoop = false;
// Keeps the full status of the last document open or close, which the int16_t results of those
// calls may have clamped.
OSStatus gLastDocumentError = noErr;
DialogRef gProgressDialog = 0;
// The port that was current when the dialog went up. Hide_Pr_Dlg goes back to this one, not to
// whichever port is current when it is called.
GrafPtr gProgressSavedPort = nullptr;

// The page-setup dialog's slide item: the procedure it replaced, its first item and the count after it.
PMItemUPP gSlideOldItemProc = nullptr;
int16_t gSlideFirstItem = 0;
int16_t gSlideItemEnd = 0;

// Clamps instead of cutting off the high bits, so a failure can't turn into success: a plain cast
// makes 65536 into 0, which is noErr, while this gives 32767.
int16_t Narrow(OSStatus status) { return int16_t(std::clamp<OSStatus>(status, INT16_MIN, INT16_MAX)); }

bool IsSlideClass(ProcPtr windowClass)
{
    return windowClass == ProcedureID(SorterClass) || windowClass == ProcedureID(SlideClass);
}

// The print dialog's context prefix for a window of windowClass, or null.
const char* JobPrefix(ProcPtr windowClass)
{
    if (windowClass == ProcedureID(DrawWindClass) || windowClass == ProcedureID(BackgroundWindClass) ||
        windowClass == ProcedureID(TemplateWindClass))
        return kDrawingJobPrefix;
    if (windowClass == ProcedureID(DataWindClass))
        return kDataJobPrefix;
    return nullptr;
}

// Sets or clears one mask in printOptions and leaves the other bits alone. The work is done
// unsigned, and the result is stored back as int32_t.
void SetOption(uint32_t bit, bool on)
{
    printOptions = on ? int32_t(uint32_t(printOptions) | bit) : int32_t(uint32_t(printOptions) & ~bit);
}

// The items of a 'DITL' resource, in item order: its buttons, check boxes and texts (others as texts).
std::vector<PMDialogItem> ItemsOf(int16_t id)
{
    std::vector<PMDialogItem> result;
    Handle ditl = GetResource(FOUR_CHAR_CODE("DITL"), id);
    std::vector<DITLItemDesc> items;
    if (ditl && ParseDITL(reinterpret_cast<const uint8_t*>(*ditl), size_t(GetHandleSize(ditl)), &items))
        for (const DITLItemDesc& item : items) {
            PMDialogItem appended;
            // The disable flag shares the type byte, so it is masked off first; otherwise a
            // disabled button would match neither control type and would be appended as text.
            const DialogItemType type = DialogItemType(item.type & ~itemDisable);
            appended.kind = type == ctrlItem + btnCtrl   ? PMDialogItemKind::Button
                            : type == ctrlItem + chkCtrl ? PMDialogItemKind::CheckBox
                                                         : PMDialogItemKind::Text;
            // Resource text is MacRoman, one byte to a character, while the label is UTF-8, so
            // each byte is converted on its own and may grow to several.
            for (unsigned char c : item.text)
                toolbox_intl::AppendUTF8(toolbox_intl::MacRomanToUnicode(c), appended.label);
            result.push_back(appended);
        }
    return result;
}

// A print dialog's appended items: the procedure they replaced, the first and the count after the last.
struct AppendedItems {
    PMItemUPP oldItemProc = nullptr;
    int16_t first = 0;
    int16_t end = 0;

    void Append(PMDialog dialog, int16_t ditl, PMItemUPP itemProc)
    {
        // The old procedure must be read before the new one is installed, or Place would hand
        // earlier items back to the new procedure and recurse.
        oldItemProc = PMDialogGetItemProc(dialog);
        PMDialogSetItemProc(dialog, itemProc);
        const std::vector<PMDialogItem> items = ItemsOf(ditl);
        first = PMDialogAppendItems(dialog, items);
        // One past the last appended item. With an empty list end equals first, so Place finds no
        // item of ours.
        end = int16_t(first + items.size());
    }
    // The item's place among the appended ones (from 0), or -1 after the remembered procedure was told of
    // an item before them (an item after them is nobody's).
    int Place(PMDialog dialog, int16_t item) const
    {
        if (item >= first && item < end)
            return item - first;
        if (item < first && oldItemProc)
            oldItemProc(dialog, item);
        return -1;
    }
};
AppendedItems gDrawJobItems, gDataJobItems, gSlideJobItems;

void ShowBit(PMDialog dialog, int16_t item, uint32_t word, uint32_t bit)
{
    PMDialogSetItemValue(dialog, item, (word & bit) ? 1 : 0);
}

// The Print dialog's tab of a slide window's job: what it prints, as the print choice's bits.
struct SlideJobBox {
    int16_t bit;
    const char* key;
    const char* label;
};
// One table serves both directions: SlideJobPrepare turns bits into ticks and SlideJobFinish turns
// ticks back into bits, so a new choice needs just one row here.
constexpr SlideJobBox kSlideJobBoxes[] = {
    {0x1, kPrintSlidesKey, "Slides"},
    {0x2, kPrintHandoutsKey, "Handouts"},
    {0x4, kPrintSpeakerNotesKey, "Speaker notes"},
};

bool SlideJobPrepare(void*, PMPrintSettings, std::vector<PMPrintCheckBox>* boxes)
{
    for (const SlideJobBox& box : kSlideJobBoxes)
        boxes->push_back({box.key, box.label, (handOutFlags & box.bit) != 0});
    return true;
}

// Builds the choice from zero, so bits of handOutFlags outside the table are dropped on
// acceptance. Handouts and Speaker notes ticked give 0x2 | 0x4 = 0x6. A cancelled dialog leaves
// handOutFlags as it was.
void SlideJobFinish(void*, PMPrintSettings, const std::vector<PMPrintCheckBox>& boxes, Boolean accepted)
{
    if (!accepted)
        return;
    int16_t chosen = 0;
    for (const SlideJobBox& box : kSlideJobBoxes)
        for (const PMPrintCheckBox& shown : boxes)
            if (shown.key == box.key && shown.value)
                chosen = int16_t(chosen | box.bit);
    handOutFlags = chosen ? chosen : int16_t(0x1);   // nothing ticked prints the slides
}

}   // namespace

// A key that is missing, or whose value is not a CFBoolean, counts as false. The type is checked
// before the cast because a settings value may be any CF type. The value is not released here; the
// key string is ours and is.
Boolean PrintSettingsKeyIsTrue(PMPrintSettings settings, const char* key)
{
    CFStringRef k = CFStringCreateWithUTF8(key);
    CFTypeRef value = nullptr;
    PMPrintSettingsGetValue(settings, k, &value);
    CFRelease(k);
    return value && CFGetTypeID(value) == CFBooleanGetTypeID() && CFBooleanGetValue(static_cast<CFBooleanRef>(value));
}

// ---- Sessions ------------------------------------------------------------------------------------------

OSStatus OpenPrinter(QVPrintInfo* info)
{
    if (!info)
        return paramErr;
    OSStatus err = PMCreateSession(&info->session);
    bool madeSettings = false, madeFormat = false;
    if (err == noErr) {
        if (info->printSettings) {
            err = PMSessionValidatePrintSettings(info->session, info->printSettings, nullptr);
        } else if ((err = PMCreatePrintSettings(&info->printSettings)) == noErr) {
            madeSettings = true;
            err = PMSessionDefaultPrintSettings(info->session, info->printSettings);
        }
    }
    if (err == noErr) {
        if (info->pageFormat) {
            err = PMSessionValidatePageFormat(info->session, info->pageFormat, nullptr);
        } else if ((err = PMCreatePageFormat(&info->pageFormat)) == noErr) {
            madeFormat = true;
            err = PMSessionDefaultPageFormat(info->session, info->pageFormat);
        }
    }
    // On failure the session and the objects made by this call are released, while a format or
    // settings object the caller brought is not. All three fields are cleared either way, so a
    // caller who still needs its own objects must hold them elsewhere.
    if (err != noErr) {
        if (madeFormat)
            PMRelease(info->pageFormat);
        if (madeSettings)
            PMRelease(info->printSettings);
        if (info->session)
            PMRelease(info->session);
        info->pageFormat = nullptr;
        info->printSettings = nullptr;
        info->session = nullptr;
    }
    return err;
}

// Releases all three objects and clears the fields, so a second call finds nothing to release. A
// null record is accepted and reported as success.
OSStatus ReleasePrintInfo(QVPrintInfo* info)
{
    if (!info)
        return noErr;
    for (PMObject o : {PMObject(info->session), PMObject(info->pageFormat), PMObject(info->printSettings)})
        if (o.Id())
            PMRelease(o);
    info->session = nullptr;
    info->pageFormat = nullptr;
    info->printSettings = nullptr;
    return noErr;
}

// Unlike ReleasePrintInfo, this releases the session alone; the page format and settings are
// cleared from the record with no PMRelease.
OSStatus ClosePrinter(QVPrintInfo* info)
{
    if (!info)
        return noErr;
    if (info->session)
        PMRelease(info->session);
    info->session = nullptr;
    info->pageFormat = nullptr;
    info->printSettings = nullptr;
    return noErr;
}

// Needs a record that OpenPrinter has filled. The result is recorded twice: in full for
// LastPrintDocumentError and narrowed for the caller.
int16_t POpenDocument(QVPrintInfo* info)
{
    if (!info)
        return paramErr;
    const OSStatus err = PMSessionBeginCGDocumentNoDialog(info->session, info->printSettings, info->pageFormat);
    gInPrintingLoop = err == noErr;
    gLastDocumentError = err;
    return Narrow(err);
}

int16_t POpenPage(QVPrintInfo* info)
{
    if (!info)
        return paramErr;
    // Cancelling is noticed here, between pages. The error is also put on the session, so the
    // print system learns of it as well as the caller, and no page is begun.
    if (PrintCancelled()) {
        PMSessionSetError(info->session, kPMCancel);
        return kPMCancel;
    }
    return Narrow(PMSessionBeginPageNoDialog(info->session, info->pageFormat, nullptr));
}

int16_t PClosePage(QVPrintInfo* info)
{
    return info ? Narrow(PMSessionEndPageNoDialog(info->session)) : int16_t(paramErr);
}

int16_t PCloseDocument(QVPrintInfo* info)
{
    // Cleared before anything can fail, so GetInPrintingLoop can't stay true after a job has been
    // closed.
    gInPrintingLoop = false;
    gLastDocumentError = info ? PMSessionEndDocumentNoDialog(info->session) : OSStatus(paramErr);
    return Narrow(gLastDocumentError);
}

OSStatus LastPrintDocumentError() { return gLastDocumentError; }

// True means that validation altered the format or the settings, not that the record is good.
// False covers a null record, a failed check and a record that needed no change.
Boolean ValidatePrintRecord(QVPrintInfo* info)
{
    if (!info)
        return false;
    Boolean formatChanged = false, settingsChanged = false;
    PrinterError = Narrow(PMSessionValidatePageFormat(info->session, info->pageFormat, &formatChanged));
    if (PrinterError != noErr)
        return false;
    if (PMSessionValidatePrintSettings(info->session, info->printSettings, &settingsChanged) != noErr)
        return false;
    return formatChanged || settingsChanged;
}

Boolean ForceDefaultRes(QVPrintInfo* info)
{
    if (!info)
        return false;
    PMPrinter printer;
    PMResolution resolution;
    // The three steps depend on each other: the printer gives its default resolution, and that is
    // put into the page format. The first failure stops the chain, so the format is not set from
    // an unfilled resolution.
    if (PMSessionGetCurrentPrinter(info->session, &printer) != noErr ||
        PMPrinterGetPrinterResolution(printer, kPMDefaultResolution, &resolution) != noErr ||
        PMSetResolution(info->pageFormat, &resolution) != noErr)
        return false;
    // Changing the resolution alters the format, so it is validated again for the session before
    // success is reported.
    return PMSessionValidatePageFormat(info->session, info->pageFormat, nullptr) == noErr;
}

// ---- Dialogs -------------------------------------------------------------------------------------------

void SlideStlDlgInit(PMPrintSettings, PMDialog dialog)
{
    gSlideOldItemProc = PMDialogGetItemProc(dialog);
    PMDialogSetItemProc(dialog, SlideStlItems);
    const std::vector<PMDialogItem> items = ItemsOf(kSlidePageSetupItems);
    gSlideFirstItem = PMDialogAppendItems(dialog, items);
    gSlideItemEnd = int16_t(gSlideFirstItem + items.size());
}

void SlideStlItems(PMDialog dialog, int16_t item)
{
    // Items below the first appended one belong to the standard dialog and go to its procedure;
    // swallowing them would leave its own buttons dead.
    if (item < gSlideFirstItem) {
        if (gSlideOldItemProc)
            gSlideOldItemProc(dialog, item);
        return;
    }
    if (item == gSlideFirstItem)
        HandoutSetupDlg();
}

void DrawWinJobDlgInit(PMPrintSettings, PMDialog dialog)
{
    gDrawJobItems.Append(dialog, kDrawJobItems, DrawWinJobItems);
    // The bit is turned on each time the dialog is set up, whatever was chosen last time, and the
    // check box is then drawn from it.
    SetOption(kPrintOptionCurrentPage, true);
    ShowBit(dialog, gDrawJobItems.first, uint32_t(printOptions), kPrintOptionCurrentPage);
}

void DrawWinJobItems(PMDialog dialog, int16_t item)
{
    // Place also forwards standard items to the old procedure, so this call must come first even
    // when the hit is not ours.
    if (gDrawJobItems.Place(dialog, item) != 0)
        return;
    SetOption(kPrintOptionCurrentPage, !(uint32_t(printOptions) & kPrintOptionCurrentPage));
    ShowBit(dialog, item, uint32_t(printOptions), kPrintOptionCurrentPage);
}

void DataWinJobDlgInit(PMPrintSettings, PMDialog dialog)
{
    gDataJobItems.Append(dialog, kDataJobItems, DataWinJobItems);
    ShowBit(dialog, gDataJobItems.first, uint32_t(printOptions), kPrintOptionGridLabels);
    ShowBit(dialog, int16_t(gDataJobItems.first + 1), uint32_t(printOptions), kPrintOptionGridLines);
}

void DataWinJobItems(PMDialog dialog, int16_t item)
{
    const int place = gDataJobItems.Place(dialog, item);
    if (place != 0 && place != 1)
        return;
    // Place 0 is the labels box and place 1 the lines box, the same order in which
    // DataWinJobDlgInit shows them. The bit is flipped first and the box redrawn from it, so the
    // two agree.
    const uint32_t bit = place == 0 ? kPrintOptionGridLabels : kPrintOptionGridLines;
    SetOption(bit, !(uint32_t(printOptions) & bit));
    ShowBit(dialog, item, uint32_t(printOptions), bit);
}

void SlideWinJobDlgInit(PMPrintSettings, PMDialog dialog)
{
    gSlideJobItems.Append(dialog, kSlideJobItems, SlideWinJobItems);
    const int16_t first = gSlideJobItems.first;
    // Place i stands for bit 1 << i, so places 0, 1 and 2 show 0x1, 0x2 and 0x4, matching the
    // toggling in SlideWinJobItems.
    for (int i = 0; i < 3; ++i)
        ShowBit(dialog, int16_t(first + i), uint16_t(handOutFlags), 1u << i);
    ShowBit(dialog, int16_t(first + 4), uint16_t(handOutFlags), 0x8);
}

void SlideWinJobItems(PMDialog dialog, int16_t item)
{
    const int place = gSlideJobItems.Place(dialog, item);
    if (place >= 0 && place < 3) {
        // Exclusive or flips just the one bit: with handOutFlags at 0x3, a click at place 1 gives
        // 0x3 ^ 0x2 = 0x1.
        handOutFlags = int16_t(uint16_t(handOutFlags) ^ (1u << place));
        ShowBit(dialog, item, uint16_t(handOutFlags), 1u << place);
    } else if (place == 4) {
        HandoutSetupDlg();
    }
}

// Slide windows get the dialog extended by SlideStlDlgInit, and there a failure does not stop it.
// For other windows a failed settings check returns false before any dialog is shown.
Boolean PrintStyleDialog(QVPrintInfo* info, ProcPtr windowClass)
{
    if (!info)
        return false;
    Boolean accepted = false;
    if (IsSlideClass(windowClass)) {
        // Each failing step beeps once and the dialog goes on.
        if (PMSessionValidatePrintSettings(info->session, info->printSettings, nullptr) != noErr)
            SysBeep(1);
        if (PMSessionPageSetupDialogMain(info->session, info->printSettings, info->pageFormat, &accepted,
                                         SlideStlDlgInit) != noErr)
            SysBeep(1);
        return accepted;
    }
    if (PMSessionValidatePrintSettings(info->session, info->printSettings, nullptr) != noErr)
        return false;
    PMSessionPageSetupDialog(info->session, info->pageFormat, &accepted);
    return accepted;
}

Boolean PrintJobDialog(QVPrintInfo* info, ProcPtr windowClass)
{
    if (!info)
        return false;
    // The title goes in with its colons replaced, so "Report: May" becomes "Report- May". It must
    // be set before the prefix step below, which reads the job name back.
    if (info->jobTitle) {
        std::string title = CFStringToUTF8(info->jobTitle);
        std::replace(title.begin(), title.end(), ':', '-');
        CFStringRef name = CFStringCreateWithUTF8(title);
        if (name) {
            PMPrintSettingsSetJobName(info->printSettings, name);
            CFRelease(name);
        }
    }
    const char* prefix = JobPrefix(windowClass);
    // Each slide job starts with slides alone chosen. This has to precede the dialog, since
    // SlideJobPrepare ticks its boxes from handOutFlags; after a cancel the value stays 1.
    if (IsSlideClass(windowClass))
        handOutFlags = 1;
    // Range, first and last page and copies are reset each time, so choices from an earlier job
    // don't carry over into this dialog.
    PMSetPageRange(info->printSettings, 1, kPMPrintAllPages);
    PMSetFirstPage(info->printSettings, 1, false);
    PMSetLastPage(info->printSettings, kPMPrintAllPages, false);
    PMSetCopies(info->printSettings, 1, false);
    const int32_t script = GetScriptManagerVariable(smKeyScript);
    // The keyboard is Roman while the dialog is up. No path returns between here and the KeyScript
    // call that puts the user's script back; keep it so when adding an early exit.
    KeyScript(smRoman);
    if (prefix) {
        CFStringRef name = nullptr;
        PMPrintSettingsGetJobName(info->printSettings, &name);
        CFStringRef prefixed = CFStringCreateWithUTF8(prefix + CFStringToUTF8(name));
        if (prefixed) {
            PMPrintSettingsSetJobName(info->printSettings, prefixed);
            CFRelease(prefixed);
        }
    }
    Boolean accepted = false;
    uint32_t slideTab = 0;
    if (IsSlideClass(windowClass)) {
        PMPrintDialogExtensionRec tab;
        tab.tabLabel = "Slides";
        tab.Prepare = SlideJobPrepare;
        tab.Finish = SlideJobFinish;
        // The tab is registered for this one dialog and removed straight after it, so it can't
        // turn up when another kind of window prints. An id of 0 means there is nothing to remove.
        slideTab = PMAddPrintDialogExtension(tab);
    }
    PMSessionPrintDialog(info->session, info->printSettings, info->pageFormat, &accepted);
    if (slideTab)
        PMRemovePrintDialogExtension(slideTab);
    KeyScript(int16_t(script));
    if (!accepted)
        return false;
    // This compares addresses, not text, which works because JobPrefix returns one of these
    // constants or null. The option bits are taken from the settings after acceptance, so a
    // cancelled dialog leaves printOptions unchanged.
    if (prefix == kDrawingJobPrefix) {
        SetOption(kPrintOptionCurrentPage, PrintSettingsKeyIsTrue(info->printSettings, kPrintOnlyCurrentKey));
    } else if (prefix == kDataJobPrefix) {
        SetOption(kPrintOptionGridLabels, PrintSettingsKeyIsTrue(info->printSettings, kPrintGridLabelsKey));
        SetOption(kPrintOptionGridLines, PrintSettingsKeyIsTrue(info->printSettings, kPrintGridLinesKey));
    } else if (IsSlideClass(windowClass)) {
        // The size is checked before the cast, so a missing or short sorter block is skipped
        // rather than written past its end.
        if (Handle sorter = GetSorterHandle(); sorter && GetHandleSize(sorter) >= Size(sizeof(SorterRec)))
            reinterpret_cast<SorterRec*>(*sorter)->printChoice = handOutFlags;
    }
    return true;
}

// ---- The progress dialog -------------------------------------------------------------------------------

Boolean Show_Pr_Dlg(int16_t mode, ConstStr255Param title)
{
    // Any dialog already up is taken down first, so there is one at a time. That also restores its
    // saved port before GetPort overwrites the variable.
    Hide_Pr_Dlg();
    InitCursor();
    GetPort(&gProgressSavedPort);
    gProgressDialog = GetNewDialog(kProgressDialog, nullptr, WindowRef(-1));
    // A dialog that can't be made does not stop the job: the result is still true, and
    // PrintCancelled then relies on Command-period alone.
    if (!gProgressDialog) {
        SetPort(gProgressSavedPort);
        return true;
    }
    const WindowRef window = GetDialogWindow(gProgressDialog);
    std::string shown;
    const DocWindow front = GetCurrentDocumentWindow();
    // A title given by the caller wins. Otherwise the visible front document's title is used up to
    // its first colon, so "Budget:Sheet 1" shows as "Budget". If the result is empty, the window
    // keeps the title it was created with.
    if (title || !front || !IsWindowVisible(WindowRef(front))) {
        if (title)
            shown.assign(reinterpret_cast<const char*>(title + 1), title[0]);
    } else {
        shown = WindowTitleUTF8(WindowRef(front));
        shown = shown.substr(0, shown.find(':'));
    }
    if (!shown.empty())
        if (CFStringRef text = CFStringCreateWithUTF8(shown)) {
            SetWindowTitleWithCFString(window, text);
            CFRelease(text);
        }
    // Centred across the main screen, a third of the way down the space below the menu bar.
    Rect screen{};
    GetDeviceRect(GetMainDevice(), &screen);
    Rect bounds{};
    GetWindowBounds(window, kWindowStructureRgn, &bounds);
    const int16_t width = int16_t(bounds.right - bounds.left), height = int16_t(bounds.bottom - bounds.top);
    const int16_t top = int16_t(screen.top + GetMBarHeight());
    // On a 1440 by 900 screen with a 24-point menu bar, a 400 by 126 dialog goes to left (1440 -
    // 400) / 2 = 520 and top 24 + (900 - 24 - 126) / 3 = 274.
    MoveWindow(window, int16_t(screen.left + (screen.right - screen.left - width) / 2),
               int16_t(top + (screen.bottom - top - height) / 3), false);
    ControlRef control = 0;
    if (GetDialogItemAsControl(gProgressDialog, kProgressStatusItem, &control) == noErr)
        DeactivateControl(control);
    // In mode 3 the Cancel button is dimmed. PrintCancelled checks for that and ignores clicks on
    // it, though Escape and Command-period still cancel.
    if (mode == 3 && GetDialogItemAsControl(gProgressDialog, kProgressCancelItem, &control) == noErr)
        DeactivateControl(control);
    ShowWindow(window);
    SelectWindow(window);
    SetPortWindowPort(window);
    // Draws the contents at once instead of waiting for an update event, then returns to the
    // caller's port so that later drawing doesn't land in the dialog.
    DrawDialog(gProgressDialog);
    SetPort(gProgressSavedPort);
    return true;
}

Boolean Hide_Pr_Dlg()
{
    if (!gProgressDialog)
        return true;
    // The port is switched back before the dialog is disposed of, so the current port is not left
    // pointing at a window that is gone.
    SetPort(gProgressSavedPort);
    HideWindow(GetDialogWindow(gProgressDialog));
    DisposeDialog(gProgressDialog);
    gProgressDialog = 0;
    return true;
}

// Polls without blocking. Command-period is tested first and works with no dialog up; Escape and
// clicks on Cancel count only while the dialog exists.
Boolean PrintCancelled()
{
    if (CommandPeriod())
        return true;
    if (!gProgressDialog)
        return false;
    EventRecord event{};
    // EventAvail only peeks. An event that doesn't concern the dialog stays in the queue for the
    // program to handle later.
    if (!EventAvail(mDownMask | keyDownMask, &event))
        return false;
    const WindowRef window = GetDialogWindow(gProgressDialog);
    if (event.what == keyDown) {
        const char c = char(event.message & charCodeMask);
        if (c != 0x1B && !(c == '.' && (event.modifiers & cmdKey)))
            return false;
        GetNextEvent(keyDownMask, &event);
        return true;
    }
    WindowRef hit = 0;
    if (FindWindow(event.where, &hit) != inContent || hit != window)
        return false;
    // A click inside the dialog is removed from the queue even if it misses Cancel; left there, it
    // would be the event seen at each later poll.
    GetNextEvent(mDownMask, &event);
    Point local = event.where;
    GrafPtr saved = nullptr;
    GetPort(&saved);
    // GlobalToLocal converts for the current port, so the dialog's port is set just for the
    // conversion and the caller's is put back.
    SetPortWindowPort(window);
    GlobalToLocal(&local);
    SetPort(saved);
    Rect cancel{};
    GetDialogItem(gProgressDialog, kProgressCancelItem, nullptr, nullptr, &cancel);
    ControlRef control = 0;
    // An item that can't be fetched as a control counts as active, so the click is then judged by
    // the item's rectangle alone.
    const bool active = GetDialogItemAsControl(gProgressDialog, kProgressCancelItem, &control) != noErr ||
                        IsControlActive(control);
    return active && PtInRect(local, &cancel);
}

// ---- Page geometry and old records ----------------------------------------------------------------------

void PageFromPrintInfo(PMPageFormat format, Rect* rect)
{
    if (!rect || !format)
        return;
    PMRect page{};
    if (PMGetAdjustedPageRect(format, &page) != noErr)
        return;
    PMResolution resolution;
    PMGetResolution(format, &resolution);
    auto side = [](double v) { return int16_t(std::clamp(v, -32768.0, 32767.0)); };
    rect->top = side(page.top);
    rect->left = side(page.left);
    // Converts from the format's resolution to 72 per inch: a bottom of 3300 at 300 dpi becomes
    // 3300 * 72 / 300 = 792. The clamp keeps the value within int16_t.
    rect->bottom = side(side(page.bottom) * 72 / resolution.vRes);
    rect->right = side(side(page.right) * 72 / resolution.hRes);
}

Boolean GetInPrintingLoop() { return gInPrintingLoop; }

// Needs an open session in the record. The old format and settings are released before the handle
// is examined, so when it is unusable or the conversion fails, they are not restored.
void SetPrintInfoWithTHPrint(QVPrintInfo* info, Handle oldRecord)
{
    if (!info || !oldRecord)
        return;
    for (PMObject o : {PMObject(info->pageFormat), PMObject(info->printSettings)})
        if (o.Id())
            PMRelease(o);
    info->pageFormat = nullptr;
    info->printSettings = nullptr;
    if (!IsValidHdl(oldRecord) || GetHandleSize(oldRecord) < kOldRecordSize)
        return;
    // The record is in memory order already: the document file library translated it field by field.
    Handle copy = oldRecord;
    // HandToHand replaces the handle in copy with a new one, so the last-page change below doesn't
    // touch the caller's record.
    if (HandToHand(&copy) != noErr)
        return;
    constexpr int32_t kLastPageOffset = 64;
    int16_t last = 0;
    std::memcpy(&last, *copy + kLastPageOffset, 2);
    // Both 32767 and 9999 are rewritten as -1 before the conversion; any other last page goes
    // through as stored.
    if (last == 32767 || last == 9999) {
        last = -1;
        std::memcpy(*copy + kLastPageOffset, &last, 2);
    }
    const OSStatus err =
        PMSessionConvertOldPrintRecord(info->session, copy, &info->printSettings, &info->pageFormat);
    // Disposed of before the error test, so the copy is freed whether or not the conversion
    // worked.
    DisposeHandle(copy);
    if (err != noErr)
        return;
    PMSessionValidatePageFormat(info->session, info->pageFormat, nullptr);
    PMSessionValidatePrintSettings(info->session, info->printSettings, nullptr);
}

// Judges by the first document format the session lists; a matching format further down doesn't
// count. A null record, an error or an empty list gives false.
Boolean IsAPostScriptDevice(QVPrintInfo* info)
{
    CFArrayRef formats = nullptr;
    if (!info || PMSessionCreateDocumentFormatGeneration(info->session, &formats) != noErr || !formats)
        return false;
    bool postscript = false;
    if (CFArrayGetCount(formats) > 0) {
        const auto first = static_cast<CFStringRef>(CFArrayGetValueAtIndex(formats, 0));
        postscript = CFStringCompare(first, CFSTR("application/vnd.apple.printing-pict-ps"), kCFCompareCaseInsensitive) ==
                     kCFCompareEqualTo;
    }
    // The array came from a Create call and is ours to release. The string taken from it is only
    // borrowed, so the comparison must come before this.
    CFRelease(formats);
    return postscript;
}

namespace {

// text inserted before the last "." of the name that ends path, or appended when it has none.
std::string Inserted(std::string path, const std::string& text)
{
    const std::string::size_type dot = path.rfind('.');
    const std::string::size_type slash = path.rfind('/');
    // A dot before the last slash belongs to a folder. "/a/Report.pdf" with " 2" gives "/a/Report
    // 2.pdf", while "/a/v1.0/Report" gives "/a/v1.0/Report 2".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        path += text;
    else
        path.insert(dot, text);
    return path;
}

// url with text inserted into its file name: a file URL by its path, any other by its text.
CFURLRef WithInserted(CFURLRef url, const std::string& text)
{
    if (!url)
        return nullptr;
    const std::string path = CFURLPathUTF8(url);
    if (!path.empty()) {
        const std::string made = Inserted(path, text);
        return CFURLCreateFromFileSystemRepresentation(nullptr, reinterpret_cast<const UInt8*>(made.data()),
                                                       CFIndex(made.size()), false);
    }
    // URL text can't hold a raw space, so spaces in the inserted part become %20; its other
    // characters go in unchanged. The path branch needs no escaping because it starts from a plain
    // file system path.
    std::string encoded;
    for (char c : text)
        encoded += c == ' ' ? std::string("%20") : std::string(1, c);
    CFStringRef string = CFStringCreateWithUTF8(Inserted(CFStringToUTF8(CFURLGetString(url)), encoded));
    CFURLRef made = string ? CFURLCreateWithString(nullptr, string, nullptr) : nullptr;
    if (string)
        CFRelease(string);
    return made;
}

}   // namespace

// The caller owns the returned URL and keeps the counter between calls. Pass the original URL each
// time: "Report.pdf" gives "Report 2.pdf" and then "Report 3.pdf", whereas passing the previous
// result would give "Report 2 3.pdf".
CFURLRef CopyIncrementedPrintDest(CFURLRef url, int16_t* counter)
{
    if (!counter)
        return nullptr;
    // Zero means not started and counts as 1, the unnumbered original, so the first name made
    // carries 2.
    if (*counter == 0)
        *counter = 1;
    *counter = int16_t(uint16_t(*counter) + 1);
    // Zero is kept for the unstarted state, so a step that lands on it yields null instead of a
    // name.
    if (*counter == 0)
        return nullptr;
    return WithInserted(url, " " + std::to_string(*counter));
}

// Puts a space and the text before the extension, by the same rules as the numbered names. The
// caller releases the result.
CFURLRef CopyAppendedPrintDest(CFURLRef url, CFStringRef text)
{
    return WithInserted(url, " " + CFStringToUTF8(text));
}

void UpdatePageFormat(Handle notebook, PMPageFormat format, Boolean first)
{
    NoteBookRec* nb = NotebookHeader(notebook);
    PMPaper paper;
    if (!nb || PMGetPageFormatPaper(format, &paper) != noErr)
        return;
    const SignedByte lock = HGetState(notebook);
    double height = 0, width = 0;
    PMPaperMargins margins;
    PMPaperGetHeight(paper, &height);
    PMPaperGetWidth(paper, &width);
    PMPaperGetMargins(paper, &margins);
    PMOrientation orientation = kPMPortrait;
    PMGetOrientation(format, &orientation);
    // Fractions are dropped, not rounded: a width of 595.28 is stored as 595.
    auto points = [](double v) { return int16_t(std::clamp(v, -32768.0, 32767.0)); };   // truncated
    PaperRecordRec record{};
    record.paperHeight = points(height);
    record.paperWidth = points(width);
    record.leftMargin = points(margins.left);
    record.topMargin = points(margins.top);
    // The right and bottom values are positions on the sheet, not margin widths: a 612-point width
    // with an 18-point right margin gives 594.
    record.rightEdge = points(width - margins.right);
    record.bottomEdge = points(height - margins.bottom);
    record.landscape = orientation == kPMLandscape || orientation == kPMReverseLandscape ? 1 : 0;
    // The header is fetched again because the notebook is a handle whose block may have moved
    // during the calls above, which would leave the earlier pointer stale.
    nb = NotebookHeader(notebook);
    std::memcpy(first ? nb->winDrawPageFormat : nb->winDataPageFormat, &record, sizeof record);
    HSetState(notebook, lock);
}

int16_t PrintPicFile() { return -9072; }

Boolean CheckForChartAppend(Boolean setPlotOptions)
{
    const DocWindow window = GetCurrentDocumentWindow();
    Handle notebook = GetCurrentNoteBook();
    if (NoteBookRec* nb = NotebookHeader(notebook)) {
        SheetRef front{};
        GetFrontSheet(window, &front);
        // A chart needs a data sheet behind it, so from an outliner or sorter the window first
        // moves to the last data sheet, else to the first sheet, else to a newly added one. Ids
        // from 0 up are valid; a negative id means none.
        if (front.kind == kSheetOutliner || front.kind == kSheetSorter) {
            int16_t id = nb->lastDataSheetId >= 0 ? nb->lastDataSheetId : FirstSheet(notebook);
            if (id < 0)
                id = AddSheet(window, notebook, kContentData);
            DisplaySheet(window, id, 0);
        } else if (const SheetRec* current = NotebookSheetAt(notebook, nb->currentSheetIndex)) {
            DisplaySheet(window, current->id, front.kind == kSheetData ? 0 : -1);
        }
    }
    if (setPlotOptions)
        NewChartToPlotOptions = int16_t(NewChartToPlotOptions | kPlotAtDefaultFrame);
    // Set before the message is sent, so that it is already in place while AppDataWindClass
    // handles kMsgNew.
    AppendingType = 3;
    AppDataWindClass(kMsgNew, 0, nullptr);
    return true;
}

// Compares raw unsigned bytes with no regard to case or language, so "Z" (90) sorts before "a"
// (97). When one string begins the other, the shorter comes first: "Ab" against "Abc" gives -1.
int16_t pstrcmp(ConstStr255Param a, ConstStr255Param b)
{
    const int common = std::min(a[0], b[0]);
    // Byte 0 holds the length, so the text runs from index 1 up to and including the shorter
    // length.
    for (int i = 1; i <= common; ++i)
        if (a[i] != b[i])
            return a[i] < b[i] ? -1 : 1;
    return a[0] < b[0] ? -1 : a[0] > b[0] ? 1 : 0;
}
