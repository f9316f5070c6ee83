// PrintDialogs.cpp - the page-setup and print dialogs over the display backend, their appended items and the
// print-dialog extensions.
//
// The backend's dialog ends when one of the appended buttons is clicked; the button's item procedure then
// runs (it may run a dialog of its own) and the backend's dialog comes up again with the choices made so far,
// so to the caller either dialog stays up until it is confirmed or cancelled.
#include "toolbox/printing/Printing.h"

#include "toolbox/printing/PrintingPrivate.h"

#include "toolbox/display/DisplayBackend.h"

#include <algorithm>
#include <cstdlib>
#include <map>

using namespace toolbox_printing;

struct PMDialogRec {
    int16_t ownItems = 0;
    std::vector<PMDialogItem> items;
    std::vector<int16_t> values;
    PMItemUPP itemProc = nullptr;

    // The appended item of number item, or null.
    size_t Index(int16_t item) const { return size_t(item - ownItems - 1); }
    bool Appended(int16_t item) const { return item > ownItems && Index(item) < items.size(); }
    int16_t Number(size_t index) const { return int16_t(ownItems + 1 + index); }
};

namespace {

// The dialogs' own items: OK, Cancel and the format pop-ups of the page-setup dialog; OK, Cancel, the
// printer, copies, pages and the page set-up of the print dialog.
constexpr int16_t kOwnPageSetupItems = kPMOwnPageSetupItems;
constexpr int16_t kOwnPrintItems = kPMOwnPrintItems;
// The key an appended check box goes by in the backend's tab.
const char kItemKeyPrefix[] = "item:";

std::map<uint32_t, PMPrintDialogExtensionRec>& Extensions()
{
    static std::map<uint32_t, PMPrintDialogExtensionRec> extensions;
    return extensions;
}

std::vector<DisplayPaperRec> PapersOf(PMPrinter printer)
{
    std::vector<DisplayPaperRec> papers;
    CFArrayRef list = nullptr;
    if (PMPrinterGetPaperList(printer, &list) != noErr)
        return papers;
    for (CFIndex i = 0; i < CFArrayGetCount(list); ++i)
        if (const PaperRec* p = Get(PMPaperFromArrayValue(CFArrayGetValueAtIndex(list, i))))
            papers.push_back({p->id, p->name, p->width, p->height, p->margins.top, p->margins.left,
                              p->margins.bottom, p->margins.right});
    return papers;
}

// The appended buttons' labels, and the item number of each.
std::vector<std::string> ButtonsOf(const PMDialogRec& dialog, std::vector<int16_t>* numbers)
{
    std::vector<std::string> labels;
    for (size_t i = 0; i < dialog.items.size(); ++i)
        if (dialog.items[i].kind == PMDialogItemKind::Button) {
            labels.push_back(dialog.items[i].label);
            numbers->push_back(dialog.Number(i));
        }
    return labels;
}

// The appended check boxes as a tab of the print dialog (none: no tab).
bool TabOf(const PMDialogRec& dialog, DisplayPrintTabRec* tab)
{
    tab->label = "Options";
    tab->checks.clear();
    for (size_t i = 0; i < dialog.items.size(); ++i)
        if (dialog.items[i].kind == PMDialogItemKind::CheckBox)
            tab->checks.push_back({kItemKeyPrefix + std::to_string(dialog.Number(i)), dialog.items[i].label,
                                   dialog.values[i] != 0});
    return !tab->checks.empty();
}

// Each check box of tab the user changed, told to the item procedure as a click.
void ClickChanged(PMDialogRec* dialog, const DisplayPrintTabRec& tab)
{
    for (const DisplayPrintCheckRec& check : tab.checks) {
        const int16_t item = int16_t(std::atoi(check.key.c_str() + sizeof kItemKeyPrefix - 1));
        if (dialog->Appended(item) && (dialog->values[dialog->Index(item)] != 0) != check.value && dialog->itemProc)
            dialog->itemProc(dialog, item);
    }
}

}   // namespace

int16_t PMDialogAppendItems(PMDialog dialog, const std::vector<PMDialogItem>& items)
{
    if (!dialog)
        return 0;
    const int16_t first = dialog->Number(dialog->items.size());
    dialog->items.insert(dialog->items.end(), items.begin(), items.end());
    dialog->values.resize(dialog->items.size(), 0);
    return first;
}

int16_t PMDialogAppendButtons(PMDialog dialog, const std::vector<std::string>& labels)
{
    std::vector<PMDialogItem> items;
    for (const std::string& label : labels)
        items.push_back({PMDialogItemKind::Button, label});
    return PMDialogAppendItems(dialog, items);
}

void PMDialogSetItemValue(PMDialog dialog, int16_t item, int16_t value)
{
    if (dialog && dialog->Appended(item))
        dialog->values[dialog->Index(item)] = value;
}

int16_t PMDialogGetItemValue(PMDialog dialog, int16_t item)
{
    return dialog && dialog->Appended(item) ? dialog->values[dialog->Index(item)] : 0;
}

PMItemUPP PMDialogGetItemProc(PMDialog dialog) { return dialog ? dialog->itemProc : nullptr; }

void PMDialogSetItemProc(PMDialog dialog, PMItemUPP proc)
{
    if (dialog)
        dialog->itemProc = proc;
}

int16_t PMDialogCountItems(PMDialog dialog) { return dialog ? dialog->ownItems : 0; }

OSStatus PMSessionPageSetupDialog(PMPrintSession session, PMPageFormat format, Boolean* accepted)
{
    return PMSessionPageSetupDialogMain(session, kPMNoPrintSettings, format, accepted, nullptr);
}

OSStatus PMSessionPageSetupDialogMain(PMPrintSession session, PMPrintSettings settings, PMPageFormat format,
                                      Boolean* accepted, PMPageSetupDialogInitUPP init)
{
    SessionRec* s = Get(session);
    PageFormatRec* f = Get(format);
    if (!s || !f || !accepted)
        return kPMInvalidParameter;
    *accepted = false;
    PMDialogRec dialog;
    dialog.ownItems = kOwnPageSetupItems;
    if (init)
        init(settings, &dialog);
    DisplayPageSetupDialogRec shown;
    shown.page = PageSetupOf(*f);
    shown.papers = PapersOf(s->printer);
    if (const PrintSettingsRec* p = Get(settings))
        shown.settings = SettingsOf(*p);
    std::vector<int16_t> numbers;
    shown.buttons = ButtonsOf(dialog, &numbers);
    for (;;) {
        shown.button = 0;
        if (OSStatus err = DisplayRunPageSetupDialog(&shown))
            return err;
        if (!shown.accepted)
            return noErr;
        if (shown.button <= 0 || size_t(shown.button) > numbers.size())
            break;
        // An appended button: its procedure, then the dialog again as the user left it.
        if (dialog.itemProc)
            dialog.itemProc(&dialog, numbers[size_t(shown.button - 1)]);
    }
    TakePageSetup(shown.page, f);
    if (PrintSettingsRec* p = Get(settings))
        TakeSettings(shown.settings, p);
    *accepted = true;
    return noErr;
}

OSStatus PMSessionPrintDialog(PMPrintSession session, PMPrintSettings settings, PMPageFormat format, Boolean* accepted)
{
    return PMSessionPrintDialogMain(session, settings, format, accepted, nullptr);
}

OSStatus PMSessionPrintDialogMain(PMPrintSession session, PMPrintSettings settings, PMPageFormat format,
                                  Boolean* accepted, PMPrintDialogInitUPP init)
{
    if (!Get(session) || !Get(settings) || !Get(format) || !accepted)
        return kPMInvalidParameter;
    *accepted = false;
    PMDialogRec appended;
    appended.ownItems = kOwnPrintItems;
    if (init)
        init(settings, &appended);
    // The extensions that show a panel for this job, in the order they were added.
    std::vector<const PMPrintDialogExtensionRec*> shownBy;
    DisplayPrintDialogRec dialog;
    for (const auto& [id, extension] : Extensions()) {
        std::vector<PMPrintCheckBox> boxes;
        if (!extension.Prepare || !extension.Prepare(extension.refcon, settings, &boxes))
            continue;
        DisplayPrintTabRec tab{extension.tabLabel, {}};
        for (const PMPrintCheckBox& box : boxes)
            tab.checks.push_back({box.key, box.label, box.value});
        dialog.tabs.push_back(tab);
        shownBy.push_back(&extension);
    }
    PrintSettingsRec* p = Get(settings);   // an extension or init may have changed the settings (the job's name)
    PageFormatRec* f = Get(format);
    if (!p || !f)
        return kPMInvalidParameter;
    dialog.jobName = StringValue(*p, kPMJobNameKey);
    dialog.page = PageSetupOf(*f);
    dialog.settings = SettingsOf(*p);
    std::vector<int16_t> numbers;
    dialog.buttons = ButtonsOf(appended, &numbers);
    OSStatus err = noErr;
    for (;;) {
        DisplayPrintTabRec items;
        const bool hasTab = TabOf(appended, &items);
        if (hasTab)
            dialog.tabs.push_back(items);
        dialog.button = 0;
        dialog.accepted = false;
        err = DisplayRunPrintDialog(&dialog);
        if (hasTab) {
            items = dialog.tabs.back();
            dialog.tabs.pop_back();
        }
        if (err != noErr || !dialog.accepted)
            break;
        if (hasTab)
            ClickChanged(&appended, items);
        if (dialog.button <= 0 || size_t(dialog.button) > numbers.size())
            break;
        // An appended button: its procedure, then the dialog again as the user left it.
        if (appended.itemProc)
            appended.itemProc(&appended, numbers[size_t(dialog.button - 1)]);
    }
    const bool confirmed = err == noErr && dialog.accepted;
    if (confirmed) {
        TakePageSetup(dialog.page, f);
        TakeSettings(dialog.settings, p);
    }
    for (size_t i = 0; i < shownBy.size(); ++i) {
        std::vector<PMPrintCheckBox> boxes;
        for (const DisplayPrintCheckRec& check : dialog.tabs[i].checks)
            boxes.push_back({check.key, check.label, check.value});
        if (shownBy[i]->Finish)
            shownBy[i]->Finish(shownBy[i]->refcon, settings, boxes, confirmed);
    }
    *accepted = confirmed;
    return err;
}

uint32_t PMAddPrintDialogExtension(const PMPrintDialogExtensionRec& extension)
{
    static uint32_t lastId = 0;
    Extensions()[++lastId] = extension;
    return lastId;
}

void PMRemovePrintDialogExtension(uint32_t id) { Extensions().erase(id); }
