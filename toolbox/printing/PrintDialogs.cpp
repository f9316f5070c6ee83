// PrintDialogs.cpp - the page-setup and print dialogs over the display backend, their appended items and the
// print-dialog extensions.
//
// The backend's dialog ends when one of the appended buttons is clicked; the button's item procedure then
// runs (it may run a dialog of its own) and the backend's dialog comes up again with the choices made so far,
// so to the caller the page-setup dialog stays up until it is confirmed or cancelled.
#include "toolbox/printing/Printing.h"

#include "toolbox/printing/PrintingPrivate.h"

#include "toolbox/display/DisplayBackend.h"

#include <algorithm>
#include <map>

using namespace toolbox_printing;

struct PMDialogRec {
    std::vector<std::string> buttons;
    PMItemUPP itemProc = nullptr;
};

namespace {

// The page-setup dialog's own items: OK, Cancel and the format pop-ups of the platform's dialog.
constexpr int16_t kOwnPageSetupItems = 9;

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

}   // namespace

int16_t PMDialogAppendButtons(PMDialog dialog, const std::vector<std::string>& labels)
{
    if (!dialog)
        return 0;
    const int16_t first = int16_t(kOwnPageSetupItems + dialog->buttons.size() + 1);
    dialog->buttons.insert(dialog->buttons.end(), labels.begin(), labels.end());
    return first;
}

PMItemUPP PMDialogGetItemProc(PMDialog dialog) { return dialog ? dialog->itemProc : nullptr; }

void PMDialogSetItemProc(PMDialog dialog, PMItemUPP proc)
{
    if (dialog)
        dialog->itemProc = proc;
}

int16_t PMDialogCountItems(PMDialog dialog) { return dialog ? kOwnPageSetupItems : 0; }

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
    if (init)
        init(settings, &dialog);
    DisplayPageSetupDialogRec shown;
    shown.page = PageSetupOf(*f);
    shown.papers = PapersOf(s->printer);
    if (const PrintSettingsRec* p = Get(settings))
        shown.settings = SettingsOf(*p);
    shown.buttons = dialog.buttons;
    for (;;) {
        if (OSStatus err = DisplayRunPageSetupDialog(&shown))
            return err;
        if (!shown.accepted)
            return noErr;
        if (shown.button == 0)
            break;
        // An appended button: its procedure, then the dialog again as the user left it.
        if (dialog.itemProc)
            dialog.itemProc(&dialog, int16_t(kOwnPageSetupItems + shown.button));
    }
    TakePageSetup(shown.page, f);
    if (PrintSettingsRec* p = Get(settings))
        TakeSettings(shown.settings, p);
    *accepted = true;
    return noErr;
}

OSStatus PMSessionPrintDialog(PMPrintSession session, PMPrintSettings settings, PMPageFormat format, Boolean* accepted)
{
    PrintSettingsRec* p = Get(settings);
    PageFormatRec* f = Get(format);
    if (!Get(session) || !p || !f || !accepted)
        return kPMInvalidParameter;
    *accepted = false;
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
    p = Get(settings);   // an extension may have changed the settings (the job's name)
    dialog.jobName = StringValue(*p, kPMJobNameKey);
    dialog.page = PageSetupOf(*f);
    dialog.settings = SettingsOf(*p);
    const OSStatus err = DisplayRunPrintDialog(&dialog);
    if (err == noErr && dialog.accepted) {
        TakePageSetup(dialog.page, f);
        TakeSettings(dialog.settings, p);
    }
    const bool confirmed = err == noErr && dialog.accepted;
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
